/*
 * Moves an owner and its existing weapons over to another definition, matching weapons to weapon
 * definitions by slot.
 */
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/weapon_owner.h"

namespace Zorv {

void IWeaponOwner::SetDefinition(const IWeaponOwnerDefinition* definition) {
    if (definition == nullptr || definition == m_definition) return;
    if (m_definition != nullptr) {
        ZV_ASSERT_MSG(m_definition->weapons.size() == definition->weapons.size(),
                      u"m_pDefinition->m_weaponDefs.Size() == newDef->m_weaponDefs.Size()");
    }
    m_definition = definition;
    ForgetAlwaysFiringWeapon();
    for (size_t i = 0; i < m_Weapons.size(); ++i) {
        IWeapon* weapon = m_Weapons[i] != nullptr ? m_Weapons[i]->GetIWeaponPtr() : nullptr;
        if (weapon == nullptr) continue;
        // The weapon points into the definition's own vector, so that vector must stay unchanged
        // while in use. A slot beyond it gets null, which GetTotalWeaponDamage skips.
        weapon->m_def = i < definition->weapons.size() ? &definition->weapons[i] : nullptr;
    }
}

}  // namespace Zorv

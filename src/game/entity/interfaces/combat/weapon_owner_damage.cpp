/*
 * Adds up the damage per bank of the weapons an owner currently holds, reading it from each
 * weapon's definition.
 */
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/weapon.h"
#include "game/entity/interfaces/combat/weapon_definition.h"
#include "game/entity/interfaces/combat/weapon_owner.h"

namespace Zorv {

float IWeaponOwner::GetTotalWeaponDamage() const {
    float total = 0.0f;
    for (Entity* entity : m_Weapons) {
        const IWeapon* weapon = entity != nullptr ? entity->GetIWeaponPtr() : nullptr;
        const IWeaponDefinition* def = weapon != nullptr ? weapon->m_def : nullptr;
        // Empty slots, entities that are no weapon and weapons without a definition add nothing.
        if (def == nullptr) continue;
        for (float damage : def->damagePerBank) total += damage;
    }
    return total;
}

}  // namespace Zorv

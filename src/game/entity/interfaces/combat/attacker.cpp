#include "game/entity/interfaces/combat/attacker.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"

namespace Zorv {

IAttacker::IAttacker(Entity* owner, const IAttackerDefinition* definition, const IWeaponOwnerDefinition* weapons,
                     bool canMoveToAttack)
    : m_owner(owner), m_definition(definition), m_weapons(weapons), m_canMoveToAttack(canMoveToAttack) {}

int IAttacker::GetAttackType() const { return m_weapons != nullptr ? m_weapons->mainAttackType : -1; }

bool IAttacker::IsInCombat() const {
    const IDamage* damage = m_owner != nullptr ? m_owner->GetIDamagePtr() : nullptr;
    return damage != nullptr && damage->WasRecentlyDamaged();
}

int GetEntityMainAttackType(const Entity* entity) {
    const IAttacker* attacker = entity != nullptr ? entity->GetIAttackerPtr() : nullptr;
    return attacker != nullptr ? attacker->GetAttackType() : -1;
}

}  // namespace Zorv

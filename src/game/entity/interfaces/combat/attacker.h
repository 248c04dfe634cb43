// The attacker part of an armed entity: what it attacks. Here: its main attack type and the
// in-combat test.
#pragma once

namespace Zorv {

class Entity;
class IAttackerDefinition;
class IWeaponOwnerDefinition;

class IAttacker {
public:
    // The weapon owner definition gives the main attack type of the types that answer from it.
    IAttacker(Entity* owner, const IAttackerDefinition* definition, const IWeaponOwnerDefinition* weapons,
              bool canMoveToAttack);
    virtual ~IAttacker() = default;
    IAttacker(const IAttacker&) = delete;
    IAttacker& operator=(const IAttacker&) = delete;

    // The main attack type; by default that of the weapon owner definition, -1 without one.
    virtual int GetAttackType() const;
    virtual bool UsesSecondaryTargets() const { return true; }

    // The owner was damaged recently (the weapon cooldowns and bombing join with them).
    bool IsInCombat() const;

    Entity* GetOwner() const { return m_owner; }
    bool CanMoveToAttack() const { return m_canMoveToAttack; }

private:
    Entity* m_owner;
    const IAttackerDefinition* m_definition;
    const IWeaponOwnerDefinition* m_weapons;
    bool m_canMoveToAttack;
};

// The main attack type of an entity's attacker part; -1 without one.
int GetEntityMainAttackType(const Entity* entity);

}  // namespace Zorv

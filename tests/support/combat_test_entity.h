// An entity for the combat tests: damage, buffs, owner, galaxy tree (a squad's fighters are
// its children), position, statistics, attacker, weapon owner, order queue and the kind markers that the damage pipeline asks for, each answered or not as
// the test sets it. It records the deaths its damage part reports.
#pragma once

#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/damage_definition.h"
#include "game/entity/interfaces/combat/stats.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv::Testing {

// Which kind the entity answers as; the other parts are answered unless switched off.
struct CombatKind {
    bool capitalShip = true, frigate = false, titan = false, squad = false, fighter = false;
};

// The definition parts, built before the entity's parts read them and gone after them.
struct CombatTestDefinitions {
    IDamageDefinition damageDefinition;
    IAttackerDefinition attackerDefinition;
    IWeaponOwnerDefinition weaponOwnerDefinition;
    IWeaponOwnerMeshDefData layout;
};

class CombatTestEntity : public CombatTestDefinitions,
                         public Entity,
                         public IDamage,
                         public IBuffContainer,
                         public IPlayerOwned,
                         public IChild,
                         public IParent,
                         public ISpatial,
                         public IStats,
                         public IAttacker,
                         public IWeaponOwner,
                         public IHyperspace,
                         public IOrder,
                         public ICapitalShip,
                         public IFrigate,
                         public ITitan,
                         public ISquad,
                         public IFighter {
public:
    explicit CombatTestEntity(int id = 0, CombatKind kind = {})
        : IDamage(this, &damageDefinition),
          IBuffContainer(this, this),
          IPlayerOwned(this),
          IChild(this),
          IParent(this),
          IAttacker(this, &attackerDefinition, &weaponOwnerDefinition, true),
          IWeaponOwner(this, &weaponOwnerDefinition),
          IOrder(this),
          m_kind(kind) {
        SetEntityID(id);
    }
    ~CombatTestEntity() override {
        // Leave the tree and drop the weapons before the parts go.
        if (GetParent() != nullptr) SetParent(nullptr);
        ClearWeapons(false);
        ReleaseWeaponSetup();
        DetachFromEntity(this);
    }

    IDamage* GetIDamagePtr() override { return hasDamage ? static_cast<IDamage*>(this) : nullptr; }
    IBuffContainer* GetIBuffContainerPtr() override { return hasBuffs ? static_cast<IBuffContainer*>(this) : nullptr; }
    IPlayerOwned* GetIPlayerOwnedPtr() override { return static_cast<IPlayerOwned*>(this); }
    IChild* GetIChildPtr() override { return static_cast<IChild*>(this); }
    IParent* GetIParentPtr() override { return static_cast<IParent*>(this); }
    IWeaponOwner* GetIWeaponOwnerPtr() override { return hasWeapons ? static_cast<IWeaponOwner*>(this) : nullptr; }
    ISpatial* GetISpatialPtr() override { return static_cast<ISpatial*>(this); }
    IStats* GetIStatsPtr() override { return hasStats ? static_cast<IStats*>(this) : nullptr; }
    IAttacker* GetIAttackerPtr() override { return hasAttacker ? static_cast<IAttacker*>(this) : nullptr; }
    IHyperspace* GetIHyperspacePtr() override { return static_cast<IHyperspace*>(this); }
    IOrder* GetIOrderPtr() override { return hasOrders ? static_cast<IOrder*>(this) : nullptr; }
    ICapitalShip* GetICapitalShipPtr() override { return m_kind.capitalShip ? static_cast<ICapitalShip*>(this) : nullptr; }
    IFrigate* GetIFrigatePtr() override { return m_kind.frigate ? static_cast<IFrigate*>(this) : nullptr; }
    ITitan* GetITitanPtr() override { return m_kind.titan ? static_cast<ITitan*>(this) : nullptr; }
    ISquad* GetISquadPtr() override { return m_kind.squad ? static_cast<ISquad*>(this) : nullptr; }
    IFighter* GetIFighterPtr() override { return m_kind.fighter ? static_cast<IFighter*>(this) : nullptr; }
    using Entity::GetIAttackerPtr;
    using Entity::GetIBuffContainerPtr;
    using Entity::GetICapitalShipPtr;
    using Entity::GetIChildPtr;
    using Entity::GetIParentPtr;
    using Entity::GetIWeaponOwnerPtr;
    using Entity::GetIDamagePtr;
    using Entity::GetIFighterPtr;
    using Entity::GetIFrigatePtr;
    using Entity::GetIHyperspacePtr;
    using Entity::GetIOrderPtr;
    using Entity::GetIPlayerOwnedPtr;
    using Entity::GetISpatialPtr;
    using Entity::GetISquadPtr;
    using Entity::GetIStatsPtr;
    using Entity::GetITitanPtr;
    // The damage update is what the combat tests drive; the order queue's own is reached
    // through IOrder.
    using IDamage::FastUpdate;

    float GetUpgradePropertyTotal(TitanUpgradePropertyType::Enum) const override { return 0.0f; }
    bool CanRegenerate() const override { return canRegenerate; }
    bool CanHavePersistentDamageEffects() const override { return hasPersistentEffects; }
    IWeaponOwnerMeshDefData* GetWeaponOwnerMeshDefData() override { return &layout; }
    int GetBonusTargetsPerBank() const override { return bonusTargetsPerBank; }
    void OnDeath(Entity* killer) override { deaths.push_back(killer); }

    bool hasDamage = true;
    bool hasBuffs = true;
    bool hasStats = true;
    bool hasAttacker = true;
    bool hasWeapons = true;
    // The order queue keeps the attack anchor (at first none: the owner's own position).
    bool hasOrders = true;
    int bonusTargetsPerBank = 0;
    bool canRegenerate = true;
    bool hasPersistentEffects = true;
    std::vector<Entity*> deaths;

private:
    CombatKind m_kind;
};

}  // namespace Zorv::Testing

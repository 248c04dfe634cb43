// A small starbase for the tests of the starbase part and its upgrade tracks: owner, place in
// the galaxy tree, name, damage and antimatter, whose maxima add the upgrades' hull, shield
// and antimatter values to fixed bases.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/damage_definition.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv::Testing {

// Kept in a base of its own that the entity lists first: bases are constructed in the order
// listed, so both definitions exist before IStarBase and IDamage are handed their addresses, and
// they outlive those parts on destruction.
struct StarBaseTestDefinitions {
    IStarBaseDef starBaseDefinition;
    IDamageDefinition damageDefinition;
};

class StarBaseTestEntity : public StarBaseTestDefinitions,
                           public Entity,
                           public IStarBase,
                           public IPlayerOwned,
                           public IChild,
                           public ISpatial,
                           public IName,
                           public IDamage,
                           public IAntiMatterPool {
public:
    explicit StarBaseTestEntity(int id)
        : IStarBase(this, &starBaseDefinition), IPlayerOwned(this), IChild(this), IName(this),
          IDamage(this, &damageDefinition), IAntiMatterPool(this, this) {
        SetEntityID(id);
    }
    // Both steps run in the destructor body, while the parts and this class's overrides are still
    // in place. An entity that has no parent skips the detaching.
    ~StarBaseTestEntity() override {
        IStarBase::upgrades.Clear();
        if (GetParent() != nullptr) SetParent(nullptr);
    }

    ZV_ENTITY_PART(StarBase, IStarBase)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ZV_ENTITY_PART(Name, IName)
    ZV_ENTITY_PART(Damage, IDamage)
    ZV_ENTITY_PART(AntiMatterPool, IAntiMatterPool)

    float GetBaseMaxHullPoints() const override {
        // The sum is formed on every call and not stored here: with baseHull at 1000 and an
        // upgrade value of 200 it gives 1200.
        return baseHull + GetUpgradePropertyValue(StarBaseUpgradePropertyType::MaxHullPoints);
    }
    float GetBaseMaxShieldPoints() const override {
        return baseShield + GetUpgradePropertyValue(StarBaseUpgradePropertyType::MaxShieldPoints);
    }
    float GetBaseMaxAntiMatter() const override {
        // Unlike hull and shield there is no fixed base, so an upgrade value of 0 means a maximum
        // of 0.
        return GetUpgradePropertyValue(StarBaseUpgradePropertyType::MaxAntiMatterPoints);
    }
    float GetBaseAntiMatterRestoreRate() const override { return 0.0f; }
    bool CanRestoreAntiMatter() const override { return true; }
    bool HasAntiMatterCapacity() const override { return true; }

    // Initialized only after all the base parts are constructed, so their constructors cannot draw
    // on it; a test may change it later.
    float baseHull = 1000.0f;
    float baseShield = 500.0f;
};

}  // namespace Zorv::Testing

// The titan part of an entity: experience, level (0 to 9), unspent upgrade points and the
// titan's upgrade entities (one per upgrade type of its definition, created with the titan and
// released with it). Derived values of the titan add the totals of the upgrades' current stages
// to its definition tables.
#pragma once

#include <cstdint>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_vector.h"
#include "game/entity/support/entity_enums.h"

namespace Zorv {

class Archive;
class Entity;
class ITitanDefinition;

class ITitan {
public:
    static constexpr int kMaxUpgrades = 8;

    explicit ITitan(Entity* owner = nullptr, const ITitanDefinition* definition = nullptr)
        : owner(owner), definition(definition) {}
    // Releases the upgrades.
    virtual ~ITitan();
    ITitan(const ITitan&) = delete;
    ITitan& operator=(const ITitan&) = delete;

    // The set-up of a newly created titan: full hull, shields and antimatter, two points, the
    // abilities, the mesh and one upgrade entity per named upgrade type.
    void OnCreated();
    // Nothing at level 9; otherwise adds the amount and raises the level, one at a time,
    // while the experience reaches the threshold of the level.
    void AddExperience(float amount);
    void RaiseExperienceLevel(int level);
    // The level change: two points per level, the event for the local player, the rescaling
    // and the level-up effect.
    void SetExperienceLevel(int level);
    float GetExperienceNeededForNextLevel() const;

    // Hands every upgrade entity to the owner's galaxy for release and empties the list.
    void ReleaseUpgrades();

    // The upgrade entity at the index; null at or past the number of upgrades.
    Entity* GetUpgrade(int index) const;
    // The sum over the upgrades of the property's value at each upgrade's current stage; 0
    // without upgrades. (Virtual so that tests may stand in for a titan.)
    virtual float GetUpgradePropertyTotal(TitanUpgradePropertyType::Enum property) const;

    // "ExperiencePoints", "ExperienceLevel", "UnspentAbilityPoints",
    // "m_IsAutoSpendAbilityPointsEnabled", "titanUpgrades". Once the references resolve, the
    // upgrades hold only titan upgrades: none of them null, none of another kind (reported).
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive) const;
    // Fletcher-32 of the experience, the auto-spend flag, the points, the level and the
    // identifiers of the upgrades.
    uint32_t GetCheckSum() const;

    // A test of the missions' code on the owner player and an orbit body.
    using ThreatPlanetTest = bool (*)(const Entity* ownerPlayer, const Entity* orbitBody);
    // In a gravity well whose enemies last seen deal 10 or more damage per second, at a planet
    // that passes either of the missions' two tests (tried in order), with 40 % of its hull
    // or less.
    bool IsBadlyDamagedUnderThreat(ThreatPlanetTest first, ThreatPlanetTest second) const;
    // The missions' test whether the titan must stay to defend its owner's home: badly
    // damaged under threat at a threatened home planet or only planet.
    bool IsNeededForHomeDefence() const;

    int GetExperienceLevel() const { return m_ExperienceLevel; }
    const ITitanDefinition* GetTitanDefinition() const { return definition; }

    FixedVector<Entity*, kMaxUpgrades> upgrades;
    Entity* owner;
    const ITitanDefinition* definition;
    float ExperiencePoints = 0.0f;
    int m_ExperienceLevel = 0;
    int m_UnspentUpgradePoints = 0;
    DynamicVector<int> queuedPointChanges;
    bool m_IsAutoSpendAbilityPointsEnabled = false;
};

}  // namespace Zorv

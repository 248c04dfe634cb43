// The starbase part of an entity: the set-up of a new starbase (owner, gravity well, place,
// upgrade tracks, name, weapons), the upgrade-track entities it owns (one per named upgrade
// type of its definition, released with it) and the answers about them: summed property
// values, granted flags, held levels, the invested price and how fast upgrades progress in
// the well the starbase stands in. The starbase pass drives the upgrades' progress.
#pragma once

#include <cstdint>

#include "engine/datastructures/fixed_vector.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/price.h"
#include "game/entity/support/queued_values.h"

namespace Zorv {

class Entity;
class IStarBaseDef;

class IStarBase {
public:
    static constexpr int kMaxUpgrades = 9;

    // The build-time scalars of the gameplay constants' starbase section and the build
    // speed's module scalar, as the game session serves them (installed with the other
    // constant sources when a game starts; a test may install its own).
    struct BuildConstants {
        float friendlyOrbitBodyBuildTimeScalar = 1.0f;
        float neutralOrbitBodyBuildTimeScalar = 1.0f;
        float enemyOrbitBodyBuildTimeScalar = 1.0f;
        float moduleBuildRateGameSpeedScalar = 0.0f;
    };
    using BuildConstantsSource = BuildConstants (*)(const Entity* starBase);
    // Without a source every scalar is 1 and the game speed scalar 0.
    static void SetBuildConstantsSource(BuildConstantsSource source);
    static BuildConstants GetBuildConstants(const Entity* starBase);

    // The text of a name string identifier of the owner's starbase name list; without a
    // source, the string table's entry at that position (no name while the table is not
    // loaded).
    using NameSource = const char16_t* (*)(const Entity* starBase, int nameIndex);
    static void SetNameSource(NameSource source);

    explicit IStarBase(Entity* owner = nullptr, const IStarBaseDef* def = nullptr) : owner(owner), def(def) {}
    // Releases the upgrades.
    virtual ~IStarBase();
    IStarBase(const IStarBase&) = delete;
    IStarBase& operator=(const IStarBase&) = delete;

    // A starbase built by another entity: the creator's owner and gravity well, its position,
    // its heading levelled into the well's plane, then the common set-up.
    void InitializeFromCreator(Entity* creator);
    // A starbase with an explicit owner and well (the caller places it), then the common
    // set-up.
    void Initialize(int ownerIndex, Entity* orbitBody);

    // The upgrade entity at the index; null at or past the count.
    Entity* GetUpgrade(int index) const;
    // The sum over the upgrades of the current stages, with the queued ones in the view.
    int GetUpgradeLevelCount(bool includeQueued, UISimulationContext::Enum context) const;
    // The sum over the upgrades of the property at their current (or last queued) stages; for
    // MaxShieldMitigation the largest value instead, never below 0.
    virtual float GetUpgradePropertyValue(StarBaseUpgradePropertyType::Enum property, bool includeQueued = false) const;
    // Whether the current stage of any upgrade grants the flag.
    bool HasUpgradeBoolProperty(StarBaseUpgradeBoolPropertyType::Enum property) const;
    // The creation ability's resource price (when it is paid in resources) plus what the
    // upgrades hold invested.
    Price GetTotalPrice() const;
    // Neutral in an unowned well, friendly in its owner's or a friend's, otherwise the enemy
    // scalar divided by the owner's research factor for building at enemy wells.
    float GetBuildTimeScalar() const;
    // The sum of the upgrades' entity identifiers.
    uint32_t GetUpgradesCheckSum() const;
    // One progress step: of the upgrades with stages queued, the one whose next stage was
    // queued first (the earlier in the list on a tie) advances by the elapsed game time.
    void UpdateUpgrades(float elapsedSeconds);
    // Hands every upgrade entity to the owner's galaxy for release and empties the list.
    void ReleaseUpgrades();

    Entity* GetOwner() const { return owner; }
    const IStarBaseDef* GetDef() const { return def; }

    Entity* owner;
    const IStarBaseDef* def;
    FixedVector<Entity*, kMaxUpgrades> upgrades;

private:
    void MoveToGravityWell(Entity* gravityWell);
    void FinishInitialize();
};

}  // namespace Zorv

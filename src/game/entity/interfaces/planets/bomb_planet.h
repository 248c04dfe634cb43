// The planet-bombing part of a bomber (capital ships, titans, frigates): the planet it bombs
// and when it last did, its bombing range, damage, population killed and cooldown from the
// definition, its owner's research and its buffs, and the "Bomb" points of its mesh from which
// the visible bombs leave.
#pragma once

#include "engine/datastructures/fixed_vector.h"

namespace Zorv {

class Archive;
class Entity;
class GalaxyOrientation;
class GalaxyPositionOffset;
class IBombPlanetDefinition;
class IPlayerResearchLookup;
class Mesh;

// Shared by every bomber of one mesh definition: the indices of the mesh's bomb points and
// how many bombers are attached.
struct IBombPlanetMeshDefData {
    static constexpr int kMaxBombEffectPoints = 10;
    FixedVector<int, kMaxBombEffectPoints> bombEffectPointIndices;
    int setupReferenceCount = 0;
};

class IBombPlanet {
public:
    // The name of a bomb point, compared exactly.
    static constexpr const char16_t* kBombPointName = u"Bomb";

    IBombPlanet(Entity* owner, const IBombPlanetDefinition* definition) : owner(owner), def(definition) {}
    virtual ~IBombPlanet() = default;
    IBombPlanet(const IBombPlanet&) = delete;
    IBombPlanet& operator=(const IBombPlanet&) = delete;

    // The index into the per-level tables: 0 unless the bomber has levels.
    virtual int GetBombingLevel() const { return 0; }

    // "baseRange" × the scalar of the owner's BombingRangeAdjustment research.
    float GetBombingRange() const;
    // The level's "baseDamage" × the scalar of the owner's damage research plus the buffs'
    // bombing damage.
    float GetBombingDamage() const;
    // The level's "basePopulationKilled" × the scalar of the owner's population research.
    float GetBombingPopulationKilled() const;
    // The game time since the last hit over the period, at most 1: the period is
    // "bombingFreqTime" × (the buffs' cooldown scalar − the owner's cooldown research).
    float GetBombingCooldownProgress() const;
    // How far the bombing period since the last hit has run, at most 1: below 1 the bomber is
    // still on its bombing run.
    float IsBombingRecently() const { return GetBombingCooldownProgress(); }
    // The seconds between the bombs of one hit: they leave over the first half of the period.
    float GetBombEffectInterval() const;

    // Whether the bomber may bomb the planet: it can bomb, reaches the planet (moving there,
    // or in its well when it cannot move), the planet's owner (as the bomber's player knows it
    // when asked and the planet is not detected) is an enemy, and with checkRange it lies in
    // the auto-attack area widened by the bombing range.
    static bool CanBomb(const Entity* bomber, const Entity* planet, bool useKnownOwner, bool checkRange);
    // The check of a player's order to attack a planet: a bomber that cannot bomb at all is
    // refused with "AttackTargetInvalidAsNoWeaponsToBombPlanet", one that may not bomb this
    // planet (the owner as its player knows it, no range test) with
    // "AttackTargetInvalidAsPlanetCantBeBombed"; the notice only when asked.
    static bool CheckBombOrder(const Entity* bomber, const Entity* planet, bool showMessage);
    // One bombing hit on the target: its damage and population to the planet, the tutorial
    // notice, the buffs' weapon-fired actions and the visible bombs; nothing while the buffs
    // disable the weapons.
    void DropBombs();
    // Bomb i's source: the i-th bomb point (cyclically) of the bomber's mesh in its frame, or
    // the bomber's origin when the mesh has none.
    void GetBombEffectPoint(int index, GalaxyPositionOffset& offset, GalaxyOrientation& orientation) const;
    // The bombs of one hit, each towards a random point of the planet's surface facing the
    // bomber, leaving one interval apart and arriving after the transit time.
    void SpawnBombEffects();

    // Attaches the mesh definition's record, collecting the mesh's bomb points when the
    // record is new; the mesh given is the bomber's (null: none found).
    void SetupBombEffectPoints(IBombPlanetMeshDefData* record, const Mesh* mesh);
    void ReleaseBombEffectPoints();
    const IBombPlanetMeshDefData* GetBombEffectPoints() const { return meshDefData; }

    // "target" (the planet's entity identifier, -1 for none), "lastTimeBombed".
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive) const;

    Entity* GetOwner() const { return owner; }
    const IBombPlanetDefinition* GetDefinition() const { return def; }

    Entity* target = nullptr;
    float lastTimeBombed = 0.0f;

private:
    // The owner player's research value of the type; 0 without a player or galaxy.
    float ResearchValue(int modifierType) const;
    // The sum of the owner's buffs of the type; 0 without buffs.
    float BuffSum(int modifierType) const;

    Entity* owner;
    const IBombPlanetDefinition* def;
    IBombPlanetMeshDefData* meshDefData = nullptr;
};

// The entity has a bombing part whose definition can bomb.
bool IsBomber(const Entity* entity);

}  // namespace Zorv

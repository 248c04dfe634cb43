// The records a planet keeps with its state beside its modules, bonuses, artifact and upgrade
// paths (their own files): its resource asteroids and population, its strip to the core and
// its envoy bonuses, each with its saved form and its share of the planet's checksum. Entity references are saved by identifier and
// resolved after the load.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "game/entity/entity_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/per_player_arrays.h"

namespace Zorv {

class Entity;
class IPlanet;
class PlanetResourceAsteroidSetupInfo;
class PlanetResourceSetupInfo;
struct Vector3;

// The sum of the identifiers of the listed entities.
uint32_t CheckSumOfEntities(const Galaxy::EntityList& entities);

// The terms of a planet's tax income; an unowned planet's record is all 0 but for the two
// scalars, which are 1.
struct PlanetTaxIncomeInfo {
    const Entity* planet = nullptr;
    float baseTaxIncome = 0.0f;
    float taxRateScalar = 0.0f;
    float incomeBonus = 0.0f;
    float bonusTaxIncome = 0.0f;
    float allegiance = 0.0f;
    float corruptionScalar = 0.0f;
    float productionNotStolenScalar = 1.0f;
    float minorFactionIncomeScalar = 1.0f;
};

class PlanetResources : public Archivable {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    uint32_t GetCheckSum() const;

    // The asteroids of the resource without an extractor: how many, and the first in list
    // order (null when there is none).
    int CountFreeResourceAsteroids(int resource) const;
    Entity* FindFreeResourceAsteroid(int resource) const;
    // The planet's income of the resource for the player: the upgrade paths' bonus plus the
    // extraction of the player's extractors of that resource here, times "planetIncomeScalar"
    // on a minor faction's planet.
    float GetResourceIncomeRate(int resource, const Entity* player) const;
    // The terms of the planet's tax income (the default record without an owner).
    PlanetTaxIncomeInfo GetTaxIncomeInfo() const;

    // The generator's set-up of a new planet: the starting population, then metal, crystal,
    // neutral metal and neutral crystal asteroids within the cap on all four, each kind taking
    // its draws from the simulation stream in turn (the count, then per asteroid one in its
    // construction, four per placement attempt and one for its spin).
    void SpawnResourceAsteroids(const PlanetResourceSetupInfo& setupInfo);
    // One kind: the drawn count within its bounds and the remaining cap; each asteroid placed
    // in the planet's ring after at most 1001 attempts (the last taken even when it collides);
    // a neutral kind's asteroids get an unowned extractor with the neutral capture buff.
    int SpawnResourceAsteroidsOfKind(const EntityDefName& asteroidDefName, const PlanetResourceAsteroidSetupInfo& kind,
                                     bool isNeutral, int remaining, float angleVariance);
    // A scenario's asteroid at the offset from the planet, lifted by one drawn height, with no
    // collision test and no extractor.
    Entity* AddResourceAsteroid(const EntityDefName& asteroidDefName, const Vector3& offset, float extractionRate,
                                float refineryRate, int maxRefineryCount);

    // The planet whose record this is; set by its planet part.
    Entity* planet = nullptr;
    Galaxy::EntityList resourceAsteroids;
    float population = 0.0f;
};

class PlanetRuin : public Archivable {
public:
    class ProgressInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override {
            archive.ReadBool(u"isStarted", isStarted);
            archive.ReadFloat(u"timeRemaining", timeRemaining);
        }
        void WriteContents(Archive& archive) override {
            archive.WriteBool(u"isStarted", isStarted);
            archive.WriteFloat(u"timeRemaining", timeRemaining);
        }
        bool isStarted = false;
        float timeRemaining = 0.0f;
    };

    // What one step of the count-down did.
    struct Step {
        bool effectStarted = false;
        bool finished = false;
    };

    // Starts stripping the planet to the core with the count-down of the duration and pays the
    // player (when given) the amounts of the planet's current definition, booked as a refund.
    // A count-down of 0 or less ends at once, before the payment, so the ruin type's amounts
    // are paid. A ruin already counting down is left as it is and pays nothing.
    void Start(Entity* rewardPlayerEntity, float duration);
    // The count-down of a started ruin: the strip effect starts in the step that passes or
    // lands on the definition's start time; when it runs out the remaining time becomes -1, the
    // ruin stops and the planet changes to its ruin type. Nothing happens before the ruin is
    // started. The planet's current definition is looked up on every step.
    Step Update(float elapsedSeconds);

    // Saved games before version 38 hold an older form, read and dropped.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    uint32_t GetCheckSum() const;

    // The planet whose ruin this is; set by its planet part.
    IPlanet* planet = nullptr;
    ProgressInfo progressInfo;
    Entity* rewardPlayer = nullptr;
};

class PlanetaryEnvoyBonusInfo final : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"bonus", bonus);
        io.Float(u"lastDecayTime", lastDecayTime);
        io.Float(u"lastUpdateTime", lastUpdateTime);
        io.Int(u"playerIndex", playerIndex);
    }
    uint32_t GetCheckSum() const;

    float lastUpdateTime = 0.0f;
    float lastDecayTime = 0.0f;
    float bonus = 0.0f;
    int playerIndex = 0;
};

}  // namespace Zorv

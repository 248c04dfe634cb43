// The flat sections of the gameplay constants file and the sections of the research, the
// non-player factions, the occupation victory and the attack planning's counter table. Each is
// read and written as a nested object of "Gameplay.constants" with one key sequence.
#pragma once

#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "game/ai/player_ai_shared_def.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/abilities/ability_container_definition.h"
#include "game/entity/support/spawn_ships.h"
#include "game/render/particle/particle_simulation_definition_ref.h"
#include "game/core/npc_icon_offset.h"

namespace Zorv {

// Reading and writing both run the one Transfer defined below the classes, so a key added there is
// loaded and saved alike.
class PlanetData : public Archivable {
public:
    // Distances 0 to 10 inclusive make 11 entries, so the last valid index is 10.
    static constexpr int kAllegianceDistanceCount = 11;
    // Needed only for the allegiance array; the scalar members have initializers of their own.
    PlanetData();
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    // The definition has to stay in this header, because the inline ReadContents and WriteContents
    // instantiate it in every source file that uses them.
    template <class Io>
    void Transfer(Io& io);

    float allegiancePassiveGainRate = 0.0f;
    float allegiancePassiveLossRate = 0.0f;
    float allegianceFriendlyMaxGainRate = 0.0f;
    float allegianceEnemyMaxLossRate = 0.0f;
    float allegianceGainFromCultureMax = 0.0f;
    float startingPopulationPercOfMax = 0.0f;
    float healthOnColonize = 0.0f;
    // Starts at -1 while its neighbours start at 0, so an unread section does not hold a plain
    // zero rate here.
    float healthRegenRatePercWhenBombed = -1.0f;
    float considerBeingBombedTimeForHealthRegen = 0.0f;
    float considerBeingBombedTimeForPopulationGrowth = 0.0f;
    float populationGrowthPercWhenBombed = 0.0f;
    float moduleConstructorRespawnTime = 0.0f;
    float moduleConstructorRespawnTimeWithEnemies = 0.0f;
    float baseTaxRatePerPopulation = 0.0f;
    // The base allegiance of a planet at distance 0..10 from its owner's culture.
    FixedArray<float, kAllegianceDistanceCount> planetBaseAllegianceAtDistance;
    float planetCultureTakeOverPercWarning = 0.0f;
    float experienceGainedForDestroying = 0.0f;
    float scuttleTime = 0.0f;
    float stripTime = 0.0f;
};

class CultureData : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        // The string is the key in the file and the member beside it is where the value lives.
        // Renaming the member is harmless to existing data, but changing the string changes the
        // file format.
        io.Float(u"minPropagatedCultureRate", minPropagatedCultureRate);
        io.Float(u"culturePropagationPerc", culturePropagationPerc);
        io.Float(u"cultureDecayRate", cultureDecayRate);
        io.Float(u"neutralOrbitBodyCultureRepelRateMultiplier", neutralOrbitBodyCultureRepelRateMultiplier);
        io.Float(u"enemyOrbitBodyCultureRepelRateMultiplier", enemyOrbitBodyCultureRepelRateMultiplier);
    }
    float minPropagatedCultureRate = 0.0f;
    float culturePropagationPerc = 0.0f;
    float cultureDecayRate = 0.0f;
    float neutralOrbitBodyCultureRepelRateMultiplier = 0.0f;
    float enemyOrbitBodyCultureRepelRateMultiplier = 0.0f;
};

class EffectData : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        // Effects are references held by name, so they go through SingleLine, the same call this
        // header uses for entity names, rather than a number call.
        io.SingleLine(u"pingEffect", pingEffect);
        io.SingleLine(u"rallyPointEffect", rallyPointEffect);
    }
    ParticleSimulationDefinitionRef pingEffect;
    ParticleSimulationDefinitionRef rallyPointEffect;
};

class OrbitBodyData : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        // These keys begin with a capital letter, unlike those of the neighbouring sections, and
        // the spelling is part of the file format.
        io.Float(u"MinStarToPlanetGravityDistance", MinStarToPlanetGravityDistance);
        io.Float(u"MinInterPlanetGravityDistance", MinInterPlanetGravityDistance);
        io.Float(u"MaxInterPlanetGravityDistance", MaxInterPlanetGravityDistance);
    }
    // The three distances start at -1, a value no real distance has, so an unread section differs
    // from one that was read as 0.
    float MinStarToPlanetGravityDistance = -1.0f;
    float MinInterPlanetGravityDistance = -1.0f;
    float MaxInterPlanetGravityDistance = -1.0f;
};

class StarBaseData : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        // One factor for each relation to the owner of the orbit body. The call order is also the
        // order in which the keys are written.
        io.Float(u"friendlyOrbitBodyBuildTimeScalar", friendlyOrbitBodyBuildTimeScalar);
        io.Float(u"neutralOrbitBodyBuildTimeScalar", neutralOrbitBodyBuildTimeScalar);
        io.Float(u"enemyOrbitBodyBuildTimeScalar", enemyOrbitBodyBuildTimeScalar);
    }
    // Negative until read, like the distances in OrbitBodyData; a factor of -1 means that no value
    // has been loaded yet.
    float friendlyOrbitBodyBuildTimeScalar = -1.0f;
    float neutralOrbitBodyBuildTimeScalar = -1.0f;
    float enemyOrbitBodyBuildTimeScalar = -1.0f;
};

// How far away each kind of entity is shown, as a multiple of its radius, and the icon fades.
class VisibilityDistanceData : public Archivable {
public:
    // Defined out of line because it does more than the other sections' reads: after the transfer
    // it runs CheckConsistency.
    void ReadContents(Archive& archive) override;
    // Writing does not repeat the checks, so values that were reported at load are saved just as
    // they were read.
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);
    // The three checks made after a read: a planet, asteroid or star is shown at least as far
    // as its children's icons. A failing one is reported; the values stay as read.
    void CheckConsistency() const;

    // The members carry an "m_" prefix that the file keys lack. The report texts in
    // CheckConsistency spell out member names, so a renamed member needs its text changed there
    // too.
    float m_capitalShipRadiusMultiplier = 0.0f;
    float m_entryVehicleRadiusMultiplier = 0.0f;
    float m_frigateRadiusMultiplier = 0.0f;
    float m_planetRadiusMultiplier = 0.0f;
    float m_asteroidRadiusMultiplier = 0.0f;
    float m_resourceAsteroidRadiusMultiplier = 0.0f;
    float m_debrisRadiusMultiplier = 0.0f;
    float m_cannonShellRadiusMultiplier = 0.0f;
    float m_starRadiusMultiplier = 0.0f;
    float m_planetModuleRadiusMultiplier = 0.0f;
    float m_starBaseRadiusMultiplier = 0.0f;
    float m_spaceMineRadiusMultiplier = 0.0f;
    float m_fighterRadiusMultiplier = 0.0f;
    float m_maxFighterMeshDistanceToCamera = 0.0f;
    // This and the next two are the lower sides of the checks, paired with the planet, asteroid
    // and star multipliers above. With a planet at 20 and its children at 25 the check reports 20
    // >= 25 as failed, and both numbers stay in use.
    float m_mainViewIconChildrenPlanetRadiusMultiplier = 0.0f;
    float m_mainViewIconChildrenAsteroidRadiusMultiplier = 0.0f;
    float m_mainViewIconChildrenStarRadiusMultiplier = 0.0f;
    // The two fade distances, near and far, take no part in CheckConsistency and are kept exactly
    // as read.
    float m_veryDistantIconFadeNearThresholdDistance = 0.0f;
    float m_veryDistantIconFadeFarThresholdDistance = 0.0f;
};

class PhysicsData : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"shipLinearMaxSpeedWhileSafeScalar", shipLinearMaxSpeedWhileSafeScalar);
        io.Float(u"shipLinearAccelerationWhileSafeScalar", shipLinearAccelerationWhileSafeScalar);
        io.Float(u"shipLinearDecelerationWhileSafeScalar", shipLinearDecelerationWhileSafeScalar);
    }
    // The starting value of these factors is 0 and not the neutral 1, so they mean something only
    // once the section has been read.
    float shipLinearMaxSpeedWhileSafeScalar = 0.0f;
    float shipLinearAccelerationWhileSafeScalar = 0.0f;
    float shipLinearDecelerationWhileSafeScalar = 0.0f;
};

class AIData : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"aiRetreatThreshold", aiRetreatThreshold);
    }
    // Starts at a nonzero 0.25, so a reader that comes before any file has been loaded still sees
    // a threshold above zero.
    float aiRetreatThreshold = 0.25f;
};

// The labs each research tier needs and the attack waves research unlocks.
class ResearchData : public Archivable {
public:
    // Tiers are numbered 0 to 7. Raising the number adds a "tierLabCount-" key to the file, and
    // the constructor's loop follows by itself.
    static constexpr int kTierCount = 8;
    // Serves both as the capacity of mutinanceInfo and as the limit given to its transfer, so the
    // two cannot drift apart.
    static constexpr int kMaxMutinanceLevels = 3;

    // One record type with two uses: the entries of the mutinanceInfo list and the single
    // pirateMercenariesInfo. Each record is a nested object, so the same four keys can appear in
    // every one of them.
    class MutinanceInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Float(u"minTimeBetweenAttacks", minTimeBetweenAttacks);
            io.Float(u"maxTimeBetweenAttacks", maxTimeBetweenAttacks);
            io.Float(u"arrivalDelayTime", arrivalDelayTime);
            // The ships to spawn are an object inside this object, with keys of their own that are
            // laid out by the spawn ships class.
            io.Object(u"spawnShips", spawnShips);
        }
        float minTimeBetweenAttacks = 0.0f;
        float maxTimeBetweenAttacks = 0.0f;
        float arrivalDelayTime = 0.0f;
        SpawnShipsWithInternalFleetPoints spawnShips;
    };

    // Zeroes the lab counts, which have no initializer at their declaration; the list starts out
    // empty without help.
    ResearchData();
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        // The keys run from "tierLabCount-0" to "tierLabCount-7" with no count before them, since
        // the number of tiers is fixed. The longest key has 14 characters and fits the 32 of the
        // buffer.
        for (int i = 0; i < kTierCount; ++i) {
            FixedString<32> key;
            key.Format(u"tierLabCount-%d", i);
            io.Int(key.CStr(), tierLabCount[i]);
        }
        // Unlike the tiers, this list has a count key, and its entries then share one key. The
        // lambda transfers a single entry; its "auto&" parameter lets the same code serve reading
        // and writing.
        io.LenientFixedList(u"mutinanceInfoCount", mutinanceInfo, kMaxMutinanceLevels,
                     [](auto& each, MutinanceInfo& info) { each.Object(u"mutinanceInfo", info); });
        // There is exactly one such record, so it is a plain object without a count.
        io.Object(u"pirateMercenariesInfo", pirateMercenariesInfo);
    }

    FixedArray<int, kTierCount> tierLabCount;
    // Holds between 0 and 3 records; its size, and not the capacity, tells how many there are.
    FixedVector<MutinanceInfo, kMaxMutinanceLevels> mutinanceInfo;
    MutinanceInfo pirateMercenariesInfo;
};

// The outlaws: their icon offsets, the fleets their planets spawn and how size and timing
// follow the galaxy, and two pirate scalars.
class DriftmarchData : public Archivable {
public:
    // A plain enum inside a struct keeps the names scoped while the values still convert to int,
    // which is how outlawSpawnShipsType stores them.
    struct OutlawSpawnShipsType {
        // Count comes right after Random and so equals 2, the number of real choices without
        // Invalid. A new choice belongs before Count and also needs its case in NameOf, or
        // ToString will report it.
        enum Enum : int { Invalid = -1, MatchPlayerRace = 0, Random = 1, Count };
        // The names; any other value is reported ("false") and gives null.
        static const Char* ToString(int value);
        // The quiet lookup: null for an unknown value and no report. Invalid has a name and is
        // therefore not treated as unknown.
        static const Char* NameOf(int value);
        // Passed to the archive when the type is read. It refers to NameOf rather than ToString,
        // so it offers the lookup that makes no report.
        static const EnumNames kNames;
    };

    // One fleet choice: a race together with the ships to spawn for it. It is stored as a list
    // entry under the key "outlawSpawnShipsOptions".
    class OutlawSpawnShipsOption final : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            // This key exists in the current form only; for an old file the outer ReadContents
            // sets the name itself and reads just the ships.
            io.SingleLine(u"raceEntityName", raceEntityName);
            io.Object(u"spawnShips", spawnShips);
        }
        EntityDefName raceEntityName;
        SpawnShipsWithInternalFleetPoints spawnShips;
    };

    // The current form from archive version 193 on; older files (and files without a version)
    // carry eight militia values and one "spawnShips" record, read as one "PlayerTechRebel"
    // option chosen at random.
    void ReadContents(Archive& archive) override;
    // Writes the current form whatever was read, so the option built from an old file is saved as
    // an ordinary list entry. The key order has to match the current branch of ReadContents.
    void WriteContents(Archive& archive) override;

    // Indexed by the NPCIconType value, 0 to Count - 1. Reading an old file leaves these entries
    // untouched.
    FixedArray<NPCIconOffset, NPCIconType::Count> npcIconOffsets;
    // An int can hold a value outside the enum; WriteContents then stores the name "Invalid" for
    // it.
    int outlawSpawnShipsType = OutlawSpawnShipsType::MatchPlayerRace;
    // Grows as needed, with no fixed capacity like that of the mutinance list.
    std::vector<OutlawSpawnShipsOption> outlawSpawnShipsOptions;
    float baseFleetCapacity = 0.0f;
    float maxFleetSupplyPerPlanetPopulation = 0.0f;
    // The supply, timing and planet members below mostly come in pairs for the low and the high
    // end of a range. Only the ends are kept here; nothing in this class works out a value in
    // between.
    float fleetSupplyMin = 0.0f;
    float fleetSupplyMax = 0.0f;
    float fleetSupplyScalarAtMinFleetSupply = 0.0f;
    float fleetSupplyScalarAtMaxFleetSupply = 0.0f;
    float timeBetweenSpawnShipsAtMinFleetSupply = 0.0f;
    float timeBetweenSpawnShipsAtMaxFleetSupply = 0.0f;
    float timeBetweenSpawnShipsVariancePercent = 0.0f;
    float planetsAtMinFleetSupplyScalar = 0.0f;
    float planetsAtMaxFleetSupplyScalar = 0.0f;
    float minPlanetsFleetSupplyScalar = 0.0f;
    float maxPlanetsFleetSupplyScalar = 0.0f;
    float pirateBountyBonusScalar = 0.0f;
    float pirateRaidRaidTimeScalar = 0.0f;

private:
    // These two helpers replace the usual single Transfer, because the two file forms share only
    // part of their keys. Their definitions can live in the source file, since only ReadContents
    // and WriteContents call them.
    template <class Io>
    void TransferIconOffsets(Io& io);
    // Used by both file forms, whereas the icon offsets belong to the current form alone.
    template <class Io>
    void TransferValues(Io& io);
};

// The minor factions: icon offsets, where they settle, how strong their planets are, when
// they appear and their player definitions.
class LesserholdsData : public Archivable {
public:
    // A named player definition with its planet abilities; an ability container nested in the
    // record brings its own keys.
    class MinorFactionPlayerDef final : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            // The name is free text in a fixed buffer and goes through String, while entity names
            // go through SingleLine.
            io.String(u"name", name);
            io.Object(u"planetAbilities", planetAbilities);
        }
        FixedString<256> name;
        IAbilityContainerDef planetAbilities;
    };

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    // Defined at the end of this header, where its key order can be read in one piece.
    template <class Io>
    void Transfer(Io& io);

    FixedArray<NPCIconOffset, NPCIconType::Count> npcIconOffsets;
    // Entity names without a fixed limit; in the file a count comes first and then one "planet"
    // key per name.
    std::vector<EntityDefName> colonizePlanetBlackList;
    float colonizablePlanetsWithLesserholdsPercent = 0.0f;
    int minConnectionDistanceToColonizedPlanets = 0;
    int minConnectionDistanceToSameFactionPlanets = 0;
    int minAdjacentPlanetCount = 0;
    int infrastructurePlanetUpgradeLevel = 0;
    int populationPlanetUpgradeLevel = 0;
    int civilianModulesUpgradeLevel = 0;
    int tacticalModulesUpgradeLevel = 0;
    float planetIncomeScalar = 0.0f;
    float planetCultureRepelAdditiveBonus = 0.0f;
    // Starts at -1, not 0, so a section that was never read does not ask for a spawn at time zero.
    // The variance beside it starts at 0, which means no spread.
    float spawnTime = -1.0f;
    float spawnTimeVariance = 0.0f;
    std::vector<MinorFactionPlayerDef> minorFactionPlayerDefs;
};

// The star and planet of an occupation victory and how long the planet must be held.
class VictoryData : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        // The types are entity names and use SingleLine; the star and planet names and the
        // template are text and use String. Swapping the calls would not fit the member types.
        io.SingleLine(u"occupationVictoryStarType", occupationVictoryStarType);
        io.String(u"occupationVictoryStarName", occupationVictoryStarName);
        io.SingleLine(u"occupationVictoryPlanetType", occupationVictoryPlanetType);
        io.String(u"occupationVictoryPlanetName", occupationVictoryPlanetName);
        io.String(u"occupationVictoryPlanetTemplate", occupationVictoryPlanetTemplate);
        io.Float(u"occupationVictoryTime", occupationVictoryTime);
    }
    EntityDefName occupationVictoryStarType;
    FixedString<256> occupationVictoryStarName;
    EntityDefName occupationVictoryPlanetType;
    FixedString<256> occupationVictoryPlanetName;
    FixedString<256> occupationVictoryPlanetTemplate;
    // The start value is large, so an unread section does not describe a victory that needs no
    // holding time at all.
    float occupationVictoryTime = 10000.0f;
};

// The frigate roles the attack planning counters each of its 16 target kinds with. Built in:
// the file carries an empty object that changes nothing.
class TargetTypeCounterData : public Archivable {
public:
    // Fills the whole table, so every instance is complete as soon as it exists and needs no read.
    TargetTypeCounterData();
    // Both overrides are empty on purpose: the section can be handled like any other nested
    // object, yet a reload cannot alter the counters.
    void ReadContents(Archive&) override {}
    void WriteContents(Archive&) override {}
    // Indexed by target kind, 0 to 15. The last kind has no roles, so a reader has to cope with an
    // empty entry.
    FixedArray<PlayerAttackAI::TargetTypeCounters, PlayerAttackAI::kTargetTypeCount> counters;
};

template <class Io>
void PlanetData::Transfer(Io& io) {
    // The sequence of calls is the sequence of keys in the file, for both directions. A new key
    // has to go in at the place where the data files carry it.
    io.Float(u"allegiancePassiveGainRate", allegiancePassiveGainRate);
    io.Float(u"allegiancePassiveLossRate", allegiancePassiveLossRate);
    io.Float(u"allegianceFriendlyMaxGainRate", allegianceFriendlyMaxGainRate);
    io.Float(u"allegianceEnemyMaxLossRate", allegianceEnemyMaxLossRate);
    io.Float(u"allegianceGainFromCultureMax", allegianceGainFromCultureMax);
    io.Float(u"startingPopulationPercOfMax", startingPopulationPercOfMax);
    io.Float(u"healthOnColonize", healthOnColonize);
    io.Float(u"healthRegenRatePercWhenBombed", healthRegenRatePercWhenBombed);
    io.Float(u"considerBeingBombedTimeForHealthRegen", considerBeingBombedTimeForHealthRegen);
    io.Float(u"considerBeingBombedTimeForPopulationGrowth", considerBeingBombedTimeForPopulationGrowth);
    io.Float(u"populationGrowthPercWhenBombed", populationGrowthPercWhenBombed);
    io.Float(u"moduleConstructorRespawnTime", moduleConstructorRespawnTime);
    io.Float(u"moduleConstructorRespawnTimeWithEnemies", moduleConstructorRespawnTimeWithEnemies);
    io.Float(u"baseTaxRatePerPopulation", baseTaxRatePerPopulation);
    // Surplus entries are read and dropped, so the keys after the list stay in step.
    io.FixedArray(u"planetBaseAllegianceAtDistanceCount", planetBaseAllegianceAtDistance,
                  [](auto& each, float& value) { each.Float(u"allegiance", value); });
    // The first key after the allegiance list, and so the first to suffer if that list were not
    // read through to its end.
    io.Float(u"planetCultureTakeOverPercWarning", planetCultureTakeOverPercWarning);
    io.Float(u"experienceGainedForDestroying", experienceGainedForDestroying);
    io.Float(u"scuttleTime", scuttleTime);
    io.Float(u"stripTime", stripTime);
}

template <class Io>
void VisibilityDistanceData::Transfer(Io& io) {
    // The keys leave out the "m_" of the members, and the order follows the declarations, which
    // makes a forgotten member easy to spot.
    io.Float(u"capitalShipRadiusMultiplier", m_capitalShipRadiusMultiplier);
    io.Float(u"entryVehicleRadiusMultiplier", m_entryVehicleRadiusMultiplier);
    io.Float(u"frigateRadiusMultiplier", m_frigateRadiusMultiplier);
    io.Float(u"planetRadiusMultiplier", m_planetRadiusMultiplier);
    io.Float(u"asteroidRadiusMultiplier", m_asteroidRadiusMultiplier);
    io.Float(u"resourceAsteroidRadiusMultiplier", m_resourceAsteroidRadiusMultiplier);
    io.Float(u"debrisRadiusMultiplier", m_debrisRadiusMultiplier);
    io.Float(u"cannonShellRadiusMultiplier", m_cannonShellRadiusMultiplier);
    io.Float(u"starRadiusMultiplier", m_starRadiusMultiplier);
    io.Float(u"planetModuleRadiusMultiplier", m_planetModuleRadiusMultiplier);
    io.Float(u"starBaseRadiusMultiplier", m_starBaseRadiusMultiplier);
    io.Float(u"spaceMineRadiusMultiplier", m_spaceMineRadiusMultiplier);
    io.Float(u"fighterRadiusMultiplier", m_fighterRadiusMultiplier);
    io.Float(u"maxFighterMeshDistanceToCamera", m_maxFighterMeshDistanceToCamera);
    // From here on come the values compared against the planet, asteroid and star multipliers; the
    // comparison waits until the whole section is in, so key order does not affect it.
    io.Float(u"mainViewIconChildrenPlanetRadiusMultiplier", m_mainViewIconChildrenPlanetRadiusMultiplier);
    io.Float(u"mainViewIconChildrenAsteroidRadiusMultiplier", m_mainViewIconChildrenAsteroidRadiusMultiplier);
    io.Float(u"mainViewIconChildrenStarRadiusMultiplier", m_mainViewIconChildrenStarRadiusMultiplier);
    io.Float(u"veryDistantIconFadeNearThresholdDistance", m_veryDistantIconFadeNearThresholdDistance);
    io.Float(u"veryDistantIconFadeFarThresholdDistance", m_veryDistantIconFadeFarThresholdDistance);
}

template <class Io>
void LesserholdsData::Transfer(Io& io) {
    // Uses the same key form as the outlaw section, "npcIconOffset:" and the type's name. The two
    // sections are separate objects, so the equal keys do not clash.
    for (int t = 0; t < NPCIconType::Count; ++t) {
        FixedString<64> key;
        key.Format(u"npcIconOffset:%s", NPCIconType::ToString(t));
        io.Object(key.CStr(), npcIconOffsets[t]);
    }
    // The count key is followed by the entries, each under the same key. The lambda sees one entry
    // at a time and works for a reader and a writer alike.
    io.LenientList(u"colonizePlanetBlackListCount", colonizePlanetBlackList,
            [](auto& each, EntityDefName& name) { each.SingleLine(u"planet", name); });
    io.Float(u"colonizablePlanetsWithLesserholdsPercent", colonizablePlanetsWithLesserholdsPercent);
    // Distances, counts and upgrade levels are whole numbers and use Int; the percentage, scalar,
    // bonus and time values use Float. The call has to agree with the member's type.
    io.Int(u"minConnectionDistanceToColonizedPlanets", minConnectionDistanceToColonizedPlanets);
    io.Int(u"minConnectionDistanceToSameFactionPlanets", minConnectionDistanceToSameFactionPlanets);
    io.Int(u"minAdjacentPlanetCount", minAdjacentPlanetCount);
    io.Int(u"infrastructurePlanetUpgradeLevel", infrastructurePlanetUpgradeLevel);
    io.Int(u"populationPlanetUpgradeLevel", populationPlanetUpgradeLevel);
    io.Int(u"civilianModulesUpgradeLevel", civilianModulesUpgradeLevel);
    io.Int(u"tacticalModulesUpgradeLevel", tacticalModulesUpgradeLevel);
    io.Float(u"planetIncomeScalar", planetIncomeScalar);
    io.Float(u"planetCultureRepelAdditiveBonus", planetCultureRepelAdditiveBonus);
    io.Float(u"spawnTime", spawnTime);
    io.Float(u"spawnTimeVariance", spawnTimeVariance);
    // Each definition is a nested object with its own name and abilities, so entries can repeat
    // the same keys without getting mixed up.
    io.LenientList(u"minorFactionPlayerDefCount", minorFactionPlayerDefs,
            [](auto& each, MinorFactionPlayerDef& def) { each.Object(u"minorFactionPlayerDef", def); });
}

}  // namespace Zorv

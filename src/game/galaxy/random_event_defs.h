// The catalogue of random events, "RandomEventDefs.randomeventdefs" in "GameInfo": global
// timing values and one record per event naming what to spawn, where, for whom, what starts
// it and how often. Read once at start-up; the program never writes it.
#pragma once

#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/string/string_library.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class Archive;

struct RandomEventSpawnRequirementType {
    enum Enum : int { Invalid = -1, Timer = 0, TriggerCultureFlip, TriggerLowAllegiance, Count };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};
struct RandomEventSpawnType {
    enum Enum : int { Invalid = -1, Projectile = 0, BuffAtLocation, RacialBuffAtLocation, PeriodicBuffAtLocation, Count };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};
struct RandomEventSpawnLocation {
    enum Enum : int {
        Invalid = -1,
        RandomStar = 0,
        RandomLocation,
        RandomPirateBase,
        TriggerLocation,
        AllLocations,
        RandomPlayerAllLocations,
        RandomNonHomeworld,
        RandomLocationSpace,
        Count
    };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};
struct RandomEventProjectileTarget {
    enum Enum : int { Invalid = -1, RandomConnectedLocation = 0, Count };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};
struct RandomEventPlayerOwnerType {
    enum Enum : int { Invalid = -1, LocationOwner = 0, Pirate, Rebel, Occupation, MadQuorath, Null, Count };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class RandomEventDef final : public Archivable {
public:
    // The keys of the record's kind in order; a key the kind does not carry keeps its default.
    void ReadContents(Archive& archive) override;
    // The catalogue is data of the game: writing is reported ("false") and writes nothing.
    void WriteContents(Archive& archive) override;

    FixedString<256> id;
    FixedString<256> nameID;
    FixedString<256> warningID;
    int spawnType = RandomEventSpawnType::Invalid;
    int spawnLocation = RandomEventSpawnLocation::Invalid;
    std::vector<EntityDefName> excludedSpawnLocations;
    int projectileTarget = RandomEventProjectileTarget::Invalid;
    EntityDefName spawnEntity;
    int spawnRequirement = RandomEventSpawnRequirementType::Timer;
    float spawnWeight = 0.0f;
    int respawnCount = 0;
    float nextSpawnTimeMin = 0.0f;
    float nextSpawnTimeMax = 0.0f;
    // One entry per player definition (race), in the registry's order; empty for no buff.
    std::vector<EntityDefName> racialBuffs;
    float triggerWeight = 0.0f;
    float duration = 0.0f;
    float period = 0.0f;
    int playerOwnerType = RandomEventPlayerOwnerType::Invalid;
};

class RandomEventDefs {
public:
    // Finds and reads the file; without one (or unreadable) the catalogue stays as it was
    // and "loadOk" is reported. Replaces any catalogue read before.
    bool Load();
    // Reads the catalogue from an open archive; false when the archive failed.
    bool Read(Archive& archive);

    int GetCount() const { return static_cast<int>(randomEventDefs.size()); }
    const RandomEventDef& Get(int i) const { return randomEventDefs[static_cast<size_t>(i)]; }
    // The definition with the id; null when none has it.
    const RandomEventDef* Find(const Char* id) const;

    float initialSpawnTimeMin = 0.0f;
    float initialSpawnTimeMax = 0.0f;
    float failedRespawnTimeMin = 0.0f;
    float failedRespawnTimeMax = 0.0f;
    float lowAllegianceCheckPeriod = 0.0f;
    float lowAllegianceThreshold = 0.0f;
    std::vector<RandomEventDef> randomEventDefs;
};

// The catalogue the game loaded (null before); the game's start-up installs it.
RandomEventDefs* GetRandomEventDefs();
void SetRandomEventDefs(RandomEventDefs* defs);

}  // namespace Zorv

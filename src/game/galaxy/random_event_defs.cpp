/*
 * Reads the random event catalogue from its data file into memory and converts its enum values to
 * and from their names. Load finds and opens the file, Read takes the global timings and then the
 * records, and RandomEventDef::ReadContents reads one record, with the spawn type, location and
 * requirement deciding which keys come next. Key order is therefore part of the file format. The
 * name tables serve both the ToString functions and the archive's enum lookup. The installed
 * catalogue is a plain global pointer that this code neither creates nor deletes.
 */
#include "game/galaxy/random_event_defs.h"

#include "engine/archive/archive.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "game/entity/entity_system.h"
#include "game/entity/entity_system_lists.h"
#include "game/entity/game_entity_services.h"

namespace Zorv {

namespace {

// Not owned here: whoever installs a catalogue must keep it alive until another pointer, or null,
// is set.
RandomEventDefs* g_RandomEventDefs = nullptr;

// The strict lookup behind the ToString functions. With the three requirement names, 0 to 2 give a
// name, -1 gives "Invalid", and 3 is reported and gives null, so callers must be ready for null.
template <int N>
const Char* NameIn(const Char* const (&names)[N], int value) {
    if (value == -1) return u"Invalid";
    if (value >= 0 && value < N) return names[value];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

// The conversion's lookup must not report for values it only probes.
template <int N>
const Char* ProbeIn(const Char* const (&names)[N], int value) {
    // Same answers as NameIn, but a value outside the table gives null silently.
    if (value == -1) return u"Invalid";
    return value >= 0 && value < N ? names[value] : nullptr;
}

// A name's position is its enum value, so each table must keep the order of its enum in the
// header, and a new value needs its name at the same place. "TriggerLowAllegiance" at index 2 is
// read as 2, for example.
const Char* const kRequirements[] = {u"Timer", u"TriggerCultureFlip", u"TriggerLowAllegiance"};
const Char* const kSpawnTypes[] = {u"Projectile", u"BuffAtLocation", u"RacialBuffAtLocation", u"PeriodicBuffAtLocation"};
const Char* const kLocations[] = {u"RandomStar",      u"RandomLocation",           u"RandomPirateBase",
                                  u"TriggerLocation", u"AllLocations",             u"RandomPlayerAllLocations",
                                  u"RandomNonHomeworld", u"RandomLocationSpace"};
const Char* const kTargets[] = {u"RandomConnectedLocation"};
// "Null" is an ordinary name with value 5, distinct from the null pointer returned for values out
// of range.
const Char* const kOwners[] = {u"LocationOwner", u"Pirate", u"Rebel", u"Occupation", u"MadQuorath", u"Null"};

// EnumNames stores a plain function address, so each table gets its own small function that binds
// it to the shared template.
const Char* ProbeRequirement(int v) { return ProbeIn(kRequirements, v); }
const Char* ProbeSpawnType(int v) { return ProbeIn(kSpawnTypes, v); }
const Char* ProbeLocation(int v) { return ProbeIn(kLocations, v); }
const Char* ProbeTarget(int v) { return ProbeIn(kTargets, v); }
const Char* ProbeOwner(int v) { return ProbeIn(kOwners, v); }

// The player definitions of the registry, the races' order.
const EntityDefNameList* PlayerDefNames() {
    // Null without a registry; ReadContents then treats the list of races as empty.
    const EntitySystem* registry = GetGameEntitySystem();
    return registry != nullptr ? &registry->GetAllDefNames().allPlayerDefNames : nullptr;
}

}  // namespace

const Char* RandomEventSpawnRequirementType::ToString(int v) { return NameIn(kRequirements, v); }
const Char* RandomEventSpawnType::ToString(int v) { return NameIn(kSpawnTypes, v); }
const Char* RandomEventSpawnLocation::ToString(int v) { return NameIn(kLocations, v); }
const Char* RandomEventProjectileTarget::ToString(int v) { return NameIn(kTargets, v); }
const Char* RandomEventPlayerOwnerType::ToString(int v) { return NameIn(kOwners, v); }

// Count is the enum's last entry and so equals the number of names in the table as long as both
// are extended together.
const EnumNames RandomEventSpawnRequirementType::kNames = {&ProbeRequirement, Count, "RandomEventSpawnRequirementType"};
const EnumNames RandomEventSpawnType::kNames = {&ProbeSpawnType, Count, "RandomEventSpawnType"};
const EnumNames RandomEventSpawnLocation::kNames = {&ProbeLocation, Count, "RandomEventSpawnLocation"};
const EnumNames RandomEventProjectileTarget::kNames = {&ProbeTarget, Count, "RandomEventProjectileTarget"};
const EnumNames RandomEventPlayerOwnerType::kNames = {&ProbeOwner, Count, "RandomEventPlayerOwnerType"};

void RandomEventDef::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.String(u"id", id);
    io.String(u"nameID", nameID);
    io.String(u"warningID", warningID);
    io.Enum(u"spawnType", spawnType, RandomEventSpawnType::kNames);
    // The spawn type has to be read before this point, because it selects the keys that follow.
    // Fields of the other kinds keep the values they had.
    switch (spawnType) {
        case RandomEventSpawnType::Projectile:
            io.Enum(u"projectileTarget", projectileTarget, RandomEventProjectileTarget::kNames);
            io.SingleLine(u"spawnEntity", spawnEntity);
            break;
        case RandomEventSpawnType::BuffAtLocation: io.SingleLine(u"spawnEntity", spawnEntity); break;
        case RandomEventSpawnType::RacialBuffAtLocation: {
            const EntityDefNameList* races = PlayerDefNames();
            // Sized by the registry and not by the file, so a race the file leaves out keeps an
            // empty entry and the index always means the same race.
            racialBuffs.assign(races != nullptr ? static_cast<size_t>(races->Size()) : 0u, EntityDefName());
            int count = 0;
            io.Count(u"racialBuffCount", count);
            for (int i = 0; i < count && !archive.HasFailed(); ++i) {
                // Both keys are read into locals first, because the slot is known only after the
                // race name is matched. An unknown race thus still consumes its two keys and the
                // next pair lines up.
                FixedString<256> race;
                EntityDefName buff;
                io.String(u"race", race);
                io.SingleLine(u"buff", buff);
                int index = -1;
                for (int r = 0; races != nullptr && r < races->Size(); ++r) {
                    // The position in the registry's list becomes the slot: a race matching the
                    // second definition stores its buff at index 1. If the file names a race
                    // twice, the later buff overwrites the earlier one.
                    if ((*races)[r].IsValid() && StringLibrary::Compare((*races)[r].GetName(), race.CStr()) == 0) {
                        index = r;
                        break;
                    }
                }
                // Without a match index is still -1, so the pair is reported and dropped instead
                // of written outside the vector.
                const bool known = index > -1 && index < static_cast<int>(racialBuffs.size());
                ZV_ASSERT_MSG(known, u"index > -1 && index < racialBuffs.Size()");
                if (known) racialBuffs[static_cast<size_t>(index)] = buff;
            }
            break;
        }
        case RandomEventSpawnType::PeriodicBuffAtLocation:
            io.SingleLine(u"spawnEntity", spawnEntity);
            io.Float(u"duration", duration);
            io.Float(u"period", period);
            break;
        default: break;
    }
    io.Enum(u"playerOwnerType", playerOwnerType, RandomEventPlayerOwnerType::kNames);
    io.Enum(u"spawnLocation", spawnLocation, RandomEventSpawnLocation::kNames);
    io.List(u"excludedSpawnLocationCount", excludedSpawnLocations,
            [](auto& each, EntityDefName& name) { each.SingleLine(u"excludedSpawnLocation", name); });
    io.Enum(u"spawnRequirement", spawnRequirement, RandomEventSpawnRequirementType::kNames);
    // A timer has no triggering place, so a location taken from the trigger needs one of the
    // trigger requirements.
    ZV_ASSERT_MSG(spawnLocation != RandomEventSpawnLocation::TriggerLocation ||
                      spawnRequirement != RandomEventSpawnRequirementType::Timer,
                  u"spawnLocation != RandomEventSpawnLocation::TriggerLocation || spawnRequirement != "
                  u"RandomEventSpawnRequirementType::Timer");
    // A location in open space is accepted for projectiles only; the buff kinds are reported.
    ZV_ASSERT_MSG(spawnLocation != RandomEventSpawnLocation::RandomLocationSpace ||
                      spawnType == RandomEventSpawnType::Projectile,
                  u"spawnLocation != RandomEventSpawnLocation::RandomLocationSpace || spawnType == "
                  u"RandomEventSpawnType::Projectile");
    switch (spawnRequirement) {
        case RandomEventSpawnRequirementType::Timer:
            // The count is present only for a timer that picks a single location and is not
            // periodic. A timed projectile at RandomStar reads respawnCount; the same event at
            // AllLocations goes straight to nextSpawnTimeMin and respawnCount keeps its value.
            if (spawnLocation != RandomEventSpawnLocation::AllLocations &&
                spawnLocation != RandomEventSpawnLocation::RandomPlayerAllLocations &&
                spawnType != RandomEventSpawnType::PeriodicBuffAtLocation) {
                io.Int(u"respawnCount", respawnCount);
            }
            io.Float(u"nextSpawnTimeMin", nextSpawnTimeMin);
            io.Float(u"nextSpawnTimeMax", nextSpawnTimeMax);
            break;
        case RandomEventSpawnRequirementType::TriggerCultureFlip:
        case RandomEventSpawnRequirementType::TriggerLowAllegiance: io.Float(u"triggerWeight", triggerWeight); break;
        default: break;
    }
    io.Float(u"spawnWeight", spawnWeight);
}

void RandomEventDef::WriteContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

bool RandomEventDefs::Read(Archive& archive) {
    ArchiveReader io(archive);
    io.Float(u"initialSpawnTimeMin", initialSpawnTimeMin);
    io.Float(u"initialSpawnTimeMax", initialSpawnTimeMax);
    io.Float(u"failedRespawnTimeMin", failedRespawnTimeMin);
    io.Float(u"failedRespawnTimeMax", failedRespawnTimeMax);
    io.Float(u"lowAllegianceCheckPeriod", lowAllegianceCheckPeriod);
    io.Float(u"lowAllegianceThreshold", lowAllegianceThreshold);
    // Each record takes several keys: the count is checked against the bytes left before the
    // catalogue is replaced.
    int count = 0;
    io.Count(u"randomEventDefCount", count, 4);
    // Starts every record from its defaults, so nothing of an earlier catalogue shows through in
    // keys a record doesn't carry. Pointers handed out by Find or Get before this are no longer
    // valid.
    randomEventDefs.assign(static_cast<size_t>(count), RandomEventDef());
    // Stops at the first failure. The list keeps its full length with the unread records at their
    // defaults, so the return value has to be checked, not the count.
    for (int i = 0; i < count && !archive.HasFailed(); ++i) archive.ReadObject(u"randomEventDef", randomEventDefs[static_cast<size_t>(i)]);
    return !archive.HasFailed();
}

bool RandomEventDefs::Load() {
    bool loadOk = false;
    FixedString<260> path;
    DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    if (files != nullptr && files->FindDataFile(path.GetBuffer(), u"RandomEventDefs.randomeventdefs",
                                                Directories::GetPath(Directories::GameInfo), true, true)) {
        // g_Core can't be null here, since files would have been null and the condition false.
        FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
        Archive* archive = archives != nullptr ? archives->OpenReadArchive(path.CStr(), false) : nullptr;
        if (archive != nullptr) {
            loadOk = Read(*archive);
            // Closed whether or not Read succeeded; only an archive that was opened gets here.
            archives->CloseArchive(archive);
        }
    }
    // One report covers each way to fail: no core or file system, no file found, no archive
    // opened, or a failed read.
    ZV_ASSERT_MSG(loadOk, u"loadOk");
    return loadOk;
}

// A linear search in file order, so the first of two equal ids wins. The result points into the
// vector and lasts only until the catalogue is read again.
const RandomEventDef* RandomEventDefs::Find(const Char* id) const {
    if (id == nullptr) return nullptr;
    for (const RandomEventDef& def : randomEventDefs) {
        if (StringLibrary::Compare(def.id.CStr(), id) == 0) return &def;
    }
    return nullptr;
}

RandomEventDefs* GetRandomEventDefs() { return g_RandomEventDefs; }
void SetRandomEventDefs(RandomEventDefs* defs) { g_RandomEventDefs = defs; }

}  // namespace Zorv

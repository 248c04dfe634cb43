/*
 * Reads, writes and compares the match options, and supplies the names of their enumerations.
 * Reading picks one of several key layouts from g_SaveGameVersion, which the saved game's header
 * sets before it reads its options; writing knows only the current layout. A new option therefore
 * needs a place in ReadContents behind a version check, in WriteContents, and in the comparison if
 * it makes two matches differ.
 */
#include "game/core/game_options.h"

#include "game/core/game_save_system.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {

// A name's position is its enum value, from Slow at 0 to Faster at 3, so the order here must
// follow the enum in the header.
const Char* const kGameSpeedNames[] = {u"Slow", u"Normal", u"Fast", u"Faster"};
// Indexed in the same way by FleetSupplyScalar: Small is 0, Normal 1 and Large 2.
const Char* const kFleetSupplyNames[] = {u"Small", u"Normal", u"Large"};

// An option stored as a number: a missing key gives -1, not the value held before.
void ReadOption(Archive& archive, const Char* key, int32_t& value) {
    // Reading into a local that starts at -1 is what replaces the old value when the key is
    // absent; -1 is Invalid in each of the option enumerations.
    int read = -1;
    archive.ReadInt(key, read);
    value = read;
}

}  // namespace

// Defines both static members of one speed type over the shared name table. The # operator turns
// the type's name into text, so BuildSpeed is registered as "BuildSpeed", and renaming a type also
// changes that text.
#define ZV_DEFINE_GAME_SPEED(TypeName)                                                           \
    const Char* TypeName::ToString(int value) { return ZV_ENUM_NAME(kGameSpeedNames, value); } \
    const EnumNames TypeName::kNames = {&TypeName::ToString, TypeName::Count, "" #TypeName};

// The macro body already ends in a semicolon, so these lines carry none.
ZV_DEFINE_GAME_SPEED(BuildSpeed)
ZV_DEFINE_GAME_SPEED(CultureSpeed)
ZV_DEFINE_GAME_SPEED(ResearchSpeed)
ZV_DEFINE_GAME_SPEED(IncomeSpeed)
ZV_DEFINE_GAME_SPEED(ShipPhysicsSpeed)
ZV_DEFINE_GAME_SPEED(VictorySpeed)

#undef ZV_DEFINE_GAME_SPEED

const Char* FleetSupplyScalar::ToString(int value) { return ZV_ENUM_NAME(kFleetSupplyNames, value); }
const EnumNames FleetSupplyScalar::kNames = {&FleetSupplyScalar::ToString, FleetSupplyScalar::Count,
                                             "FleetSupplyScalar"};

// Three layouts are told apart: the current one (193 and up, or no version), 39 to 192, and
// anything below 39. Version 100, for example, reads areDriftmarchActive near the top, then the
// common keys, then the four keys of the middle branch.
void GameOptions::ReadContents(Archive& archive) {
    // -1 outside a saved-game read: the current layout.
    const int version = g_SaveGameVersion;
    // Without the test for -1, a read outside a saved game would fall through to the last branch,
    // the one for the oldest files, because -1 is also below 39.
    const bool current = version == -1 || version >= 193;
    archive.ReadBool(u"arePiratesActive", arePiratesActive);
    // These versions store the militia switch under another key and at this earlier place; it
    // lands in the same field that the current layout fills further down.
    if (version >= 39 && version <= 192) archive.ReadBool(u"areDriftmarchActive", areDriftmarchMilitiaActive);
    archive.ReadBool(u"areTeamsLocked", areTeamsLocked);
    archive.ReadBool(u"useQuickStart", useQuickStart);
    ReadOption(archive, u"buildSpeed", buildSpeed);
    ReadOption(archive, u"cultureSpeed", cultureSpeed);
    ReadOption(archive, u"researchSpeed", researchSpeed);
    ReadOption(archive, u"incomeSpeed", incomeSpeed);
    ReadOption(archive, u"shipPhysicsSpeed", shipPhysicsSpeed);
    ReadOption(archive, u"fleetSupplyScalar", fleetSupplyScalar);
    archive.ReadBool(u"diplomaticVictoryEnabled", diplomaticVictoryEnabled);
    archive.ReadBool(u"flagshipVictoryEnabled", flagshipVictoryEnabled);
    archive.ReadBool(u"homeworldVictoryEnabled", homeworldVictoryEnabled);
    archive.ReadBool(u"researchVictoryEnabled", researchVictoryEnabled);
    archive.ReadBool(u"occupationVictoryEnabled", occupationVictoryEnabled);
    archive.ReadBool(u"alliedVictoryEnabled", alliedVictoryEnabled);
    ReadOption(archive, u"victorySpeed", victorySpeed);
    if (current) {
        archive.ReadBool(u"hollowreachDLCEnabled", hollowreachDLCEnabled);
        archive.ReadBool(u"glimmerfallDLCEnabled", glimmerfallDLCEnabled);
        archive.ReadBool(u"driftmarchDLCEnabled", driftmarchDLCEnabled);
        archive.ReadBool(u"lesserholdsDLCEnabled", lesserholdsDLCEnabled);
        archive.ReadBool(u"areDriftmarchMilitiaActive", areDriftmarchMilitiaActive);
        archive.ReadBool(u"areLesserholdsActive", areLesserholdsActive);
        archive.ReadBool(u"areSuperWeaponsActive", areSuperWeaponsActive);
        archive.ReadBool(u"isAISurrenderActive", isAISurrenderActive);
        archive.ReadBool(u"areRandomEventsActive", areRandomEventsActive);
    } else if (version >= 39) {
        // The Lesserholds switches, the super weapons and the AI surrender have no key in these
        // versions. In a freshly built object they keep their defaults: Lesserholds off, the other
        // two on.
        archive.ReadBool(u"hollowreachDLCEnabled", hollowreachDLCEnabled);
        archive.ReadBool(u"glimmerfallDLCEnabled", glimmerfallDLCEnabled);
        archive.ReadBool(u"driftmarchDLCEnabled", driftmarchDLCEnabled);
        archive.ReadBool(u"areRandomEventsActive", areRandomEventsActive);
    } else {
        // Files below 39 name the content switches differently, but the values go to the same
        // fields. Version 38 reads all three keys of this branch, version 36 only this first one.
        archive.ReadBool(u"planetDLC1Enabled", hollowreachDLCEnabled);
        if (version >= 37) {
            archive.ReadBool(u"phenomenaDLC1Enabled", glimmerfallDLCEnabled);
            archive.ReadBool(u"areRandomEventsActive", areRandomEventsActive);
        } else {
            // Cleared by hand because leaving the fields alone would not do: areRandomEventsActive
            // starts as true, so a version 36 game would otherwise gain random events.
            glimmerfallDLCEnabled = false;
            areRandomEventsActive = false;
        }
    }
}

// Keys go out in the order in which the current layout of ReadContents takes them, and the two
// must change together. No version is written here; in a saved game GameSaveInfo has stored it
// ahead of the options.
void GameOptions::WriteContents(Archive& archive) {
    archive.WriteBool(u"arePiratesActive", arePiratesActive);
    archive.WriteBool(u"areTeamsLocked", areTeamsLocked);
    archive.WriteBool(u"useQuickStart", useQuickStart);
    archive.WriteInt(u"buildSpeed", buildSpeed);
    archive.WriteInt(u"cultureSpeed", cultureSpeed);
    archive.WriteInt(u"researchSpeed", researchSpeed);
    archive.WriteInt(u"incomeSpeed", incomeSpeed);
    archive.WriteInt(u"shipPhysicsSpeed", shipPhysicsSpeed);
    archive.WriteInt(u"fleetSupplyScalar", fleetSupplyScalar);
    archive.WriteBool(u"diplomaticVictoryEnabled", diplomaticVictoryEnabled);
    archive.WriteBool(u"flagshipVictoryEnabled", flagshipVictoryEnabled);
    archive.WriteBool(u"homeworldVictoryEnabled", homeworldVictoryEnabled);
    archive.WriteBool(u"researchVictoryEnabled", researchVictoryEnabled);
    archive.WriteBool(u"occupationVictoryEnabled", occupationVictoryEnabled);
    archive.WriteBool(u"alliedVictoryEnabled", alliedVictoryEnabled);
    archive.WriteInt(u"victorySpeed", victorySpeed);
    // From here on these are the nine keys of the reader's current branch.
    archive.WriteBool(u"hollowreachDLCEnabled", hollowreachDLCEnabled);
    archive.WriteBool(u"glimmerfallDLCEnabled", glimmerfallDLCEnabled);
    archive.WriteBool(u"driftmarchDLCEnabled", driftmarchDLCEnabled);
    archive.WriteBool(u"lesserholdsDLCEnabled", lesserholdsDLCEnabled);
    archive.WriteBool(u"areDriftmarchMilitiaActive", areDriftmarchMilitiaActive);
    archive.WriteBool(u"areLesserholdsActive", areLesserholdsActive);
    archive.WriteBool(u"areSuperWeaponsActive", areSuperWeaponsActive);
    archive.WriteBool(u"isAISurrenderActive", isAISurrenderActive);
    archive.WriteBool(u"areRandomEventsActive", areRandomEventsActive);
}

// Fields are compared as stored, whether or not they have an effect: two setups with different
// victorySpeed are unequal even when no victory condition is enabled. An option read as -1 from a
// missing key also differs from the default Normal, which is 1.
bool GameOptions::operator==(const GameOptions& o) const {
    return arePiratesActive == o.arePiratesActive && areTeamsLocked == o.areTeamsLocked &&
           buildSpeed == o.buildSpeed && cultureSpeed == o.cultureSpeed && researchSpeed == o.researchSpeed &&
           incomeSpeed == o.incomeSpeed && shipPhysicsSpeed == o.shipPhysicsSpeed &&
           fleetSupplyScalar == o.fleetSupplyScalar && diplomaticVictoryEnabled == o.diplomaticVictoryEnabled &&
           flagshipVictoryEnabled == o.flagshipVictoryEnabled && homeworldVictoryEnabled == o.homeworldVictoryEnabled &&
           researchVictoryEnabled == o.researchVictoryEnabled &&
           occupationVictoryEnabled == o.occupationVictoryEnabled && alliedVictoryEnabled == o.alliedVictoryEnabled &&
           victorySpeed == o.victorySpeed && hollowreachDLCEnabled == o.hollowreachDLCEnabled &&
           glimmerfallDLCEnabled == o.glimmerfallDLCEnabled && driftmarchDLCEnabled == o.driftmarchDLCEnabled &&
           lesserholdsDLCEnabled == o.lesserholdsDLCEnabled &&
           areDriftmarchMilitiaActive == o.areDriftmarchMilitiaActive &&
           areLesserholdsActive == o.areLesserholdsActive && areSuperWeaponsActive == o.areSuperWeaponsActive &&
           isAISurrenderActive == o.isAISurrenderActive && areRandomEventsActive == o.areRandomEventsActive;
}

}  // namespace Zorv

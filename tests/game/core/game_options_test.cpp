// The game options: the option enumerations' names, the stored record in both forms, the
// keys of older saved games and the comparison that leaves the quick start out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_options.h"
#include "game/core/game_save_system.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// One enumeration to check. The names are indexed by value, and the type text only labels a
// failure.
struct NameCase {
    const char* type;
    const Char* (*toString)(int);
    int count;
    std::vector<std::u16string> names;
};

TEST(GameOptionEnumerations, NameEveryValueAndReportOthers) {
    const std::vector<std::u16string> speeds = {u"Slow", u"Normal", u"Fast", u"Faster"};
    const NameCase cases[] = {
        {"BuildSpeed", &BuildSpeed::ToString, BuildSpeed::Count, speeds},
        {"CultureSpeed", &CultureSpeed::ToString, CultureSpeed::Count, speeds},
        {"ResearchSpeed", &ResearchSpeed::ToString, ResearchSpeed::Count, speeds},
        {"IncomeSpeed", &IncomeSpeed::ToString, IncomeSpeed::Count, speeds},
        {"ShipPhysicsSpeed", &ShipPhysicsSpeed::ToString, ShipPhysicsSpeed::Count, speeds},
        {"VictorySpeed", &VictorySpeed::ToString, VictorySpeed::Count, speeds},
        {"FleetSupplyScalar", &FleetSupplyScalar::ToString, FleetSupplyScalar::Count, {u"Small", u"Normal", u"Large"}},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_EQ(c.count, static_cast<int>(c.names.size()));
        // -1 is a named value with a text of its own, so asking for it is not an error, unlike the
        // other values outside the range.
        EXPECT_EQ(std::u16string(c.toString(-1)), u"Invalid");
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(std::u16string(c.toString(i)), c.names[i]);
        // The recorder starts after the valid lookups and so counts just the two bad ones. Count
        // and -2 are the nearest values beyond either end; for BuildSpeed these are 4 and -2. Each
        // returns null and reports once.
        ReportRecorder reports;
        EXPECT_EQ(c.toString(c.count), nullptr);
        EXPECT_EQ(c.toString(-2), nullptr);
        EXPECT_EQ(reports.CountAsserts(u"false"), 2);
    }
}

TEST(GameOptions, StartAtTheirDefaultsAndWriteEveryFieldInOrder) {
    GameOptions options;
    // The comparison with the whole text fixes the key names, their order and the defaults at
    // once. Flags are stored as words and enumerations as numbers, so buildSpeed 1 is Normal. A
    // renamed or moved key changes the stored form and fails here.
    EXPECT_EQ(Testing::TextOf(options),
              "arePiratesActive TRUE\nareTeamsLocked FALSE\nuseQuickStart TRUE\nbuildSpeed 1\ncultureSpeed 1\n"
              "researchSpeed 1\nincomeSpeed 1\nshipPhysicsSpeed 1\nfleetSupplyScalar 1\ndiplomaticVictoryEnabled FALSE\n"
              "flagshipVictoryEnabled FALSE\nhomeworldVictoryEnabled FALSE\nresearchVictoryEnabled FALSE\n"
              "occupationVictoryEnabled FALSE\nalliedVictoryEnabled FALSE\nvictorySpeed 1\nhollowreachDLCEnabled FALSE\n"
              "glimmerfallDLCEnabled FALSE\ndriftmarchDLCEnabled FALSE\nlesserholdsDLCEnabled FALSE\n"
              "areDriftmarchMilitiaActive FALSE\nareLesserholdsActive FALSE\nareSuperWeaponsActive TRUE\n"
              "isAISurrenderActive TRUE\nareRandomEventsActive TRUE\n");
}

TEST(GameOptions, SurviveTextAndBinaryWithEveryFieldChanged) {
    GameOptions options;
    // Each field gets a value other than its default. A field left out of the writing or the
    // reading would come back with its default and so show up in the comparison.
    options.arePiratesActive = false;
    options.areTeamsLocked = true;
    options.buildSpeed = BuildSpeed::Faster;
    options.cultureSpeed = CultureSpeed::Slow;
    options.researchSpeed = ResearchSpeed::Fast;
    // An option can hold Invalid after a record without its key has been read, so this value has
    // to survive storing too.
    options.incomeSpeed = IncomeSpeed::Invalid;
    options.shipPhysicsSpeed = ShipPhysicsSpeed::Slow;
    options.fleetSupplyScalar = FleetSupplyScalar::Large;
    options.useQuickStart = false;
    options.diplomaticVictoryEnabled = options.flagshipVictoryEnabled = options.homeworldVictoryEnabled = true;
    options.researchVictoryEnabled = options.occupationVictoryEnabled = options.alliedVictoryEnabled = true;
    options.victorySpeed = VictorySpeed::Fast;
    options.hollowreachDLCEnabled = options.glimmerfallDLCEnabled = true;
    options.driftmarchDLCEnabled = options.lesserholdsDLCEnabled = true;
    options.areDriftmarchMilitiaActive = options.areLesserholdsActive = true;
    options.areSuperWeaponsActive = options.isAISurrenderActive = options.areRandomEventsActive = false;
    EXPECT_TRUE(Testing::RecordRoundTrips(options));

    // The equality below says nothing about useQuickStart, which is why it has a check of its own.
    // The new object starts with TRUE, so FALSE can only have come from the text.
    GameOptions read;
    ASSERT_TRUE(Testing::ReadRecordFromText(read, Testing::TextOf(options)));
    EXPECT_TRUE(read == options);
    EXPECT_FALSE(read.useQuickStart) << "the quick start is stored although the comparison leaves it out";
}

TEST(GameOptions, CompareEveryFieldButTheQuickStart) {
    GameOptions a, b;
    b.useQuickStart = false;
    EXPECT_TRUE(a == b);
    // The quick start of b still differs from that of a, so the random events flag alone turns the
    // result to unequal.
    b.areRandomEventsActive = false;
    EXPECT_FALSE(a == b);
    GameOptions c;
    c.victorySpeed = VictorySpeed::Slow;
    EXPECT_FALSE(a == c);
    // The copy is compared with c, whose victorySpeed differs from the default; a copy that lost
    // it would equal a instead.
    GameOptions copy(c);
    EXPECT_TRUE(copy == c);
}

// The options under the layout of a saved-game version: read with that version published as
// it is while a header is read.
GameOptions ReadAtVersion(int version, const std::string& body, GameOptions start = GameOptions()) {
    // The reader takes the layout from this global, so it has to be set before the read. It goes
    // back to -1 afterwards, or later reads in the same process would follow the old layout. The
    // start object comes in by value, which lets a caller choose what the fields hold before the
    // read.
    g_SaveGameVersion = version;
    EXPECT_TRUE(Testing::ReadRecordFromText(start, body)) << "version " << version;
    g_SaveGameVersion = -1;
    return start;
}

// The run of keys shared by the versions tested below; each test puts its own keys before and
// after it. Values such as buildSpeed 3 and fleetSupplyScalar 2 differ from the defaults, so a
// check can tell a value that was read from one that was left alone.
const char* const kCommonKeys =
    "areTeamsLocked TRUE\nuseQuickStart FALSE\nbuildSpeed 3\ncultureSpeed 0\nresearchSpeed 2\nincomeSpeed 1\n"
    "shipPhysicsSpeed 0\nfleetSupplyScalar 2\ndiplomaticVictoryEnabled TRUE\nflagshipVictoryEnabled FALSE\n"
    "homeworldVictoryEnabled FALSE\nresearchVictoryEnabled FALSE\noccupationVictoryEnabled FALSE\n"
    "alliedVictoryEnabled FALSE\nvictorySpeed 0\n";

TEST(GameOptions, OlderSavedGamesCarryTheirOwnKeys) {
    // One recorder spans all three reads. The check at the end that it is empty shows that no old
    // layout asks for a key its record lacks.
    ReportRecorder reports;
    // Version 38: the planet and phenomena content under their old names, the random events.
    GameOptions v38 = ReadAtVersion(38, std::string("arePiratesActive FALSE\n") + kCommonKeys +
                                            "planetDLC1Enabled TRUE\nphenomenaDLC1Enabled TRUE\nareRandomEventsActive FALSE\n");
    // planetDLC1Enabled fills hollowreachDLCEnabled and phenomenaDLC1Enabled fills
    // glimmerfallDLCEnabled. Both fields start as false, so TRUE shows that the old keys reached
    // them.
    EXPECT_TRUE(v38.hollowreachDLCEnabled);
    EXPECT_TRUE(v38.glimmerfallDLCEnabled);
    EXPECT_FALSE(v38.areRandomEventsActive);
    EXPECT_EQ(v38.buildSpeed, BuildSpeed::Faster);
    EXPECT_EQ(v38.fleetSupplyScalar, FleetSupplyScalar::Large);
    EXPECT_TRUE(v38.areTeamsLocked);

    // Version 36: no phenomena key; both cleared whatever the record held.
    GameOptions start;
    // Both flags start as true on purpose: a reader that merely skipped the absent keys would
    // leave them true.
    start.glimmerfallDLCEnabled = true;
    start.areRandomEventsActive = true;
    GameOptions v36 = ReadAtVersion(36, std::string("arePiratesActive FALSE\n") + kCommonKeys + "planetDLC1Enabled FALSE\n",
                                    start);
    EXPECT_FALSE(v36.glimmerfallDLCEnabled);
    EXPECT_FALSE(v36.areRandomEventsActive);

    // Version 100: the militia under its old key; no minor factions, super weapons or
    // surrender keys, which keep their defaults.
    GameOptions v100 = ReadAtVersion(100, std::string("arePiratesActive TRUE\nareDriftmarchActive TRUE\n") + kCommonKeys +
                                              "hollowreachDLCEnabled TRUE\nglimmerfallDLCEnabled FALSE\n"
                                              "driftmarchDLCEnabled TRUE\nareRandomEventsActive FALSE\n");
    // areDriftmarchActive is the old key of this field. It stands right after arePiratesActive,
    // whereas the current record keeps the militia flag behind the content flags.
    EXPECT_TRUE(v100.areDriftmarchMilitiaActive);
    EXPECT_TRUE(v100.driftmarchDLCEnabled);
    EXPECT_FALSE(v100.areLesserholdsActive);
    EXPECT_TRUE(v100.areSuperWeaponsActive);
    EXPECT_TRUE(v100.isAISurrenderActive);
    EXPECT_FALSE(v100.areRandomEventsActive);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(GameOptions, AMissingOptionReadsAsInvalid) {
    ReportRecorder reports;
    GameOptions options;
    // The missing keys are reported by the archive; the values are what matters here.
    Testing::ReadRecordFromText(options, "arePiratesActive TRUE\n");
    // A missing key acts differently on the two kinds of field: buildSpeed drops from Normal to
    // Invalid, while a flag keeps what the object held before the read.
    EXPECT_EQ(options.buildSpeed, BuildSpeed::Invalid);
    EXPECT_EQ(options.fleetSupplyScalar, FleetSupplyScalar::Invalid);
    EXPECT_EQ(options.victorySpeed, VictorySpeed::Invalid);
    EXPECT_TRUE(options.areTeamsLocked == false) << "a missing flag keeps its value";
    EXPECT_TRUE(options.areSuperWeaponsActive);
    // Drops the reports that the missing keys are expected to cause.
    reports.Clear();
}

}  // namespace
}  // namespace Zorv

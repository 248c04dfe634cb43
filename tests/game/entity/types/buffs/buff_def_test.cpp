// Buff definitions: the stacking keys, the six lists and their limits.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/types/buffs/buff_def.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "support/round_trip.h"

namespace Zorv {
namespace {

using Testing::ReadRecordFromText;
using Testing::ReportRecorder;
using Testing::TextOf;

const std::string kMakeDead =
    "instantAction\n\tbuffInstantActionType \"MakeDead\"\n\tinstantActionTriggerType \"AlwaysPerform\"\n";
// The action's own keys sit at the same depth as the count type and interval, not in a block of
// their own; only the level lines go one tab deeper.
const std::string kPeriodic =
    "periodicAction\n\tactionCountType \"Infinite\"\n\tactionIntervalTime\n\t\tLevel:0 1.000000\n"
    "\t\tLevel:1 1.000000\n\t\tLevel:2 1.000000\n\t\tLevel:3 1.000000\n"
    "\tbuffInstantActionType \"MakeDead\"\n\tinstantActionTriggerType \"AlwaysPerform\"\n";

// A count of 0 gives an empty string, so an empty list is just its count line.
std::string Repeat(const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

// The count lines and the repeated blocks come from the same numbers, so they cannot disagree. The
// stacking argument may hold one or two lines, and the four lists not under test are written with
// count 0.
std::string Buff(const std::string& stacking, int instant, int periodic) {
    return "onReapplyDuplicateType \"PrioritizeOldBuffs\"\nbuffStackingLimitType \"ForAllPlayers\"\n" + stacking +
           "buffExclusivityForAIType \"Invalid\"\nisInterruptable FALSE\nisChannelling FALSE\n" +
           "numInstantActions " + std::to_string(instant) + "\n" + Repeat(kMakeDead, instant) +
           "numPeriodicActions " + std::to_string(periodic) + "\n" + Repeat(kPeriodic, periodic) +
           "numOverTimeActions 0\nnumEntityModifiers 0\nnumEntityBoolModifiers 0\nnumFinishConditions 0\n";
}

// Limits 0 and -1 are followed directly by the exclusivity key, and only 1 brings the extra flag.
// Comparing the written text checks the same condition in the writer.
TEST(BuffDefTest, AllowFirstSpawnerToStackOnlyWithAPositiveLimit) {
    for (const std::string& stacking :
         {std::string("stackingLimit 0\n"), std::string("stackingLimit -1\n"),
          std::string("stackingLimit 1\nallowFirstSpawnerToStack TRUE\n")}) {
        ReportRecorder reports;
        IBuffDef def;
        ASSERT_TRUE(ReadRecordFromText(def, Buff(stacking, 0, 0)));
        EXPECT_TRUE(reports.IsEmpty()) << stacking;  // "Invalid" reads silently
        EXPECT_EQ(def.buffExclusivityForAIType, BuffExclusivityForAIType::Invalid);
        EXPECT_EQ(TextOf(def), Buff(stacking, 0, 0));
    }
}

TEST(BuffDefTest, TooManyActionsAreReportedAndAllKept) {
    ReportRecorder reports;
    IBuffDef def;
    // Six and four are each one over the limits of 5 and 3. Going over is reported once per list,
    // not once per extra action, and the read still succeeds.
    ASSERT_TRUE(ReadRecordFromText(def, Buff("stackingLimit 0\n", 6, 4)));
    EXPECT_EQ(def.instantActions.Size(), 6);
    EXPECT_EQ(def.periodicActions.Size(), 4);
    const std::vector<std::u16string> expected = {u"Too many instant actions (6). Can only support 5\n",
                                                  u"Too many periodic actions (4). Can only support 3\n"};
    EXPECT_EQ(reports.Errors(), expected);
    // The writer does not cut the lists to the limits either, so the file keeps its counts of 6
    // and 4.
    EXPECT_EQ(TextOf(def), Buff("stackingLimit 0\n", 6, 4));
}

TEST(BuffDefTest, TheBoolModifiersAreAListOfNames) {
    // Each bool modifier is a single line with a name, with no nested block as the actions have.
    const std::string body = "onReapplyDuplicateType \"PrioritizeNewBuffs\"\nbuffStackingLimitType \"PerPlayer\"\n"
                             "stackingLimit 0\nbuffExclusivityForAIType \"NotExclusive\"\nisInterruptable TRUE\n"
                             "isChannelling TRUE\nnumInstantActions 0\nnumPeriodicActions 0\nnumOverTimeActions 0\n"
                             "numEntityModifiers 0\nnumEntityBoolModifiers 2\nentityBoolModifier \"PhaseOut\"\n"
                             "entityBoolModifier \"Boarded\"\nnumFinishConditions 0\n";
    IBuffDef def;
    ASSERT_TRUE(ReadRecordFromText(def, body));
    ASSERT_EQ(def.entityBoolModifiers.Size(), 2);
    EXPECT_EQ(def.entityBoolModifiers[0], BuffEntityBoolModifierType::PhaseOut);
    EXPECT_EQ(def.entityBoolModifiers[1], BuffEntityBoolModifierType::Boarded);
    EXPECT_EQ(TextOf(def), body);
}

TEST(BuffDefTest, ANegativeCountInABinaryFileFailsCleanly) {
    IBuffDef def;
    // One action makes the stored count 1, which gives the byte pattern searched for below.
    def.instantActions.Add(BuffInstantAction());
    std::string binary = Testing::WriteRecordFile(true, [&](Archive& a) { def.WriteContents(a); });
    // After the three names, the limit and the flags comes "numInstantActions" 1.
    const size_t at = binary.find(std::string("\x01\x00\x00\x00", 4), 30);
    // Stops the test if the pattern is missing, since replace would throw on npos.
    ASSERT_NE(at, std::string::npos);
    // In little-endian order these bytes are -2 as a signed 32-bit count. Four bytes replace four,
    // so the data after them keeps its place.
    binary.replace(at, 4, std::string("\xfe\xff\xff\xff", 4));
    ReportRecorder reports;
    IBuffDef read;
    // The read has to report failure, and the list stays empty although the bytes of one action
    // still follow the count.
    EXPECT_FALSE(Testing::ReadRecordFile(binary, [&](Archive& a) { read.ReadContents(a); }));
    EXPECT_EQ(read.instantActions.Size(), 0);
}

TEST(BuffDefTest, TheSamplesConvertBothWays) {
    for (const char* sample : {"entity/BuffArcStorm.entity", "entity/BuffArcTether.entity"}) {
        EXPECT_TRUE(Testing::EntityRoundTrips(Testing::SampleFile(sample)));
    }
}

}  // namespace
}  // namespace Zorv

// The fleet strength summary: its stored form (two hit-point tables under the same labels,
// the frigate role added in version 193), its sums and the strength ratio without damage.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/core/game_save_system.h"
#include "game/player/fleet_info.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// The search resumes one character after each hit, so overlapping matches count as well: "aa" is
// found twice in "aaa".
int CountOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class FleetInfoTest : public HeadlessGameTest {
protected:
    // The save version is a global, so it goes back to -1 here even when a test stops at a failed
    // ASSERT. The recorder must be empty by now: a test whose steps may report something has to
    // clear it itself.
    void TearDown() override {
        g_SaveGameVersion = -1;
        EXPECT_TRUE(reports.IsEmpty());
    }
    ReportRecorder reports;
};

TEST_F(FleetInfoTest, TheTextFormHoldsBothHitPointTablesUnderTheSameLabels) {
    FleetInfo info;
    info.combatHitPoints[ArmorType::Light] = 100.0f;
    info.nonCombatHitPoints[ArmorType::Light] = 40.0f;
    info.frigateRoleWeights[FrigateRoleType::MinorFactionCapturer] = 3.0f;
    const std::string text = game.RecordText([&](Archive& a) { info.WriteContents(a); });
    EXPECT_EQ(CountOf(text, "-hp "), 18);
    // The leading newline ties the match to the start of a line, so a longer label that merely
    // ends in "Light" would not be counted.
    EXPECT_EQ(CountOf(text, "\nLight-hp "), 2);
    EXPECT_EQ(CountOf(text, "-dps "), 11);
    EXPECT_EQ(CountOf(text, "-tt "), 16);
    // Twenty older roles and MinorFactionCapturer make 21.
    EXPECT_EQ(CountOf(text, "-frt "), 21);
    FleetInfo a, b;
    // The steps form a chain: info is written and read into a, a is written and read into b, then
    // b is written. The checks below use b, the copy furthest from info.
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& x) { info.WriteContents(x); }, [&](Archive& x) { a.ReadContents(x); },
                                      [&](Archive& x) { a.WriteContents(x); }, [&](Archive& x) { b.ReadContents(x); },
                                      [&](Archive& x) { b.WriteContents(x); }));
    EXPECT_EQ(b.nonCombatHitPoints[ArmorType::Light], 40.0f);
    EXPECT_EQ(b.combatHitPoints[ArmorType::Light], 100.0f);
    EXPECT_EQ(b.ComputeCheckSum(), info.ComputeCheckSum());
}

TEST_F(FleetInfoTest, ASaveOfVersion192ReadsTwentyFrigateRoles) {
    FleetInfo saved;
    for (float& v : saved.frigateRoleWeights) v = 1.0f;
    const std::string text = game.RecordText([&](Archive& a) { saved.WriteContents(a); });
    // A version-192 save ends its frigate roles before "MinorFactionCapturer".
    std::string older = "TXT2\nVyreArchiveVersion 194\n" + text;
    const std::size_t last = older.find("MinorFactionCapturer-frt");
    ASSERT_NE(last, std::string::npos);
    // The + 1 takes the line's newline along with it, so no blank line stays behind in the table.
    older.erase(last, older.find('\n', last) - last + 1);
    FleetInfo read;
    // 7 appears nowhere in the text, so finding it after the read shows that the reader leaves a
    // role the save lacks untouched instead of zeroing it.
    read.frigateRoleWeights[FrigateRoleType::MinorFactionCapturer] = 7.0f;
    // ReadContents takes no version argument; the global must be set before the read. The 194 in
    // the header is the archive's version, a separate number.
    g_SaveGameVersion = 192;
    game.ReadRecord(older, [&](Archive& a) { read.ReadContents(a); });
    g_SaveGameVersion = -1;
    EXPECT_EQ(read.frigateRoleWeights[FrigateRoleType::Envoy], 1.0f);
    EXPECT_EQ(read.frigateRoleWeights[FrigateRoleType::MinorFactionCapturer], 7.0f);
    // Drops whatever the read reported, since TearDown expects an empty recorder.
    reports.Clear();
}

TEST_F(FleetInfoTest, WithoutAnyDamageTheStrengthRatioIsTheLargestFloat) {
    FleetInfo a, b;
    EXPECT_EQ(a.GetStrengthRatio(b), std::numeric_limits<float>::max());
    EXPECT_EQ(a.GetStrengthRatio(b), 3.4028235e38f);
    a.combatHitPoints[ArmorType::Heavy] = 500.0f;
    b.combatHitPoints[ArmorType::Heavy] = 500.0f;
    // Hit points that neither side can damage take the largest time on both sides.
    EXPECT_EQ(a.GetTimeToDestroy(b.combatHitPoints), std::numeric_limits<float>::max());
    EXPECT_FALSE(a.HasAnyDps());
    // No hit points take no time: the result is 0 even though a deals no damage yet.
    EXPECT_EQ(a.GetTimeToDestroy(FleetInfo().combatHitPoints), 0.0f);
    a.dps[AttackType::ANTIHEAVY] = 2.0f;
    a.dps[AttackType::ANTILIGHT] = 3.0f;
    EXPECT_TRUE(a.HasAnyDps());
    EXPECT_EQ(a.GetTotalDps(), 5.0f);
    b.targetTypeWeights[FleetTargetType::Mine] = 1.0f;
    a.Add(b);
    EXPECT_TRUE(a.HasMines());
    EXPECT_EQ(a.combatHitPoints[ArmorType::Heavy], 1000.0f);
    // Set by hand so that Reset has a count and a player index to clear; both are otherwise still
    // empty here and the checks would prove nothing.
    a.unitCount = 4;
    a.playerIndexes.Add(2);
    a.Reset();
    EXPECT_EQ(a.GetTotalDps(), 0.0f);
    EXPECT_EQ(a.unitCount, 0);
    EXPECT_TRUE(a.playerIndexes.IsEmpty());
    EXPECT_EQ(std::u16string(FleetTargetType::ToString(FleetTargetType::AbilityCreated)), u"AbilityCreated");
}

}  // namespace
}  // namespace Zorv::Testing

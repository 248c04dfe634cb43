// The combat statistics: booking on the entity or a fighter's squad, the 15-second window of
// recent damage, the saved record and the checksum.
#include <gtest/gtest.h>

#include "engine/archive/checksum.h"
#include "engine/time/time_system.h"
#include "game/entity/interfaces/combat/stats.h"
#include "support/combat_test_entity.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// The first argument carries the same time in hundredths: 25 seconds go in as 2500 and 25.0f. It
// sets the global clock, and the tests that call it build a HeadlessGame before the first call.
void SetSeconds(float seconds) { g_TimeSystem->SetGameTime(static_cast<int>(seconds * 100.0f), seconds); }

// Damage done gathers in the back buffer. The hits at 0 and 5 seconds add up to 200 there; the one
// at 25 comes more than 15 seconds after the window began, so the 200 moves to the front buffer,
// the back starts over with 50 and the window's time becomes 25. The running total has no window
// and reaches 250.
TEST(CombatStats, AFighterBooksOnItsSquadAndTheWindowRollsAfterFifteenSeconds) {
    HeadlessGame game;
    CombatTestEntity squad(1, CombatKind{false, false, false, true, false});
    CombatTestEntity fighter(2, CombatKind{false, false, false, false, true});
    fighter.hasStats = false;
    fighter.squad = &squad;
    CombatTestEntity target(3);
    SetSeconds(0.0f);
    IStats::AddDamageStats(&target, &fighter, IStats::StatType::HullDamageTaken, IStats::StatType::HullDamageDone, 100.0f);
    SetSeconds(5.0f);
    IStats::AddDamageStats(&target, &fighter, IStats::StatType::HullDamageTaken, IStats::StatType::HullDamageDone, 100.0f);
    SetSeconds(25.0f);
    IStats::AddDamageStats(&target, &fighter, IStats::StatType::HullDamageTaken, IStats::StatType::HullDamageDone, 50.0f);
    EXPECT_EQ(squad.recentDamageDoneFrontBuffer, 200.0f);
    EXPECT_EQ(squad.recentDamageDoneBackBuffer, 50.0f);
    EXPECT_EQ(squad.recentDamageTime, 25.0f);
    EXPECT_EQ(squad.GetStat(IStats::StatType::HullDamageDone), 250.0f);
    EXPECT_EQ(target.GetStat(IStats::StatType::HullDamageTaken), 250.0f);
    // Taking damage does not feed the window: the target's total grew to 250 while its buffer
    // stays at zero.
    EXPECT_EQ(target.recentDamageDoneBackBuffer, 0.0f);

    // A fighter without a squad and a null entity book nothing.
    fighter.squad = nullptr;
    IStats::IncrementStat(&fighter, IStats::StatType::NumFightersKilled);
    IStats::IncrementStat(nullptr, IStats::StatType::NumFightersKilled);
    IStats::IncrementStat(&squad, IStats::StatType::NumFrigatesKilled);
    EXPECT_EQ(squad.GetStat(IStats::StatType::NumFightersKilled), 0.0f);
    EXPECT_EQ(squad.GetStat(IStats::StatType::NumFrigatesKilled), 1.0f);
}

TEST(CombatStats, TheFirstDamageLateInTheGameRollsAnEmptyWindow) {
    HeadlessGame game;
    CombatTestEntity ship(1);
    SetSeconds(40.0f);
    // A null target is accepted and the dealer still books. At 40 seconds the untouched window is
    // already over 15 seconds old, so its empty back buffer rolls to the front before the 30 is
    // added.
    IStats::AddDamageStats(nullptr, &ship, 0, IStats::StatType::ShieldDamageDone, 30.0f);
    EXPECT_EQ(ship.recentDamageDoneFrontBuffer, 0.0f);
    EXPECT_EQ(ship.recentDamageDoneBackBuffer, 30.0f);
}

TEST(CombatStats, TheRecordKeepsAllFourteenValuesAndTheChecksumSumsThem) {
    IStats stats;
    for (int i = 0; i < IStats::StatType::Count; ++i) stats.stats[i] = 1.5f * static_cast<float>(i);
    stats.recentDamageDoneBackBuffer = 0.125f;
    stats.recentDamageDoneFrontBuffer = 0.375f;
    stats.recentDamageTime = 12.75f;
    EXPECT_TRUE(RecordRoundTrips(stats));
    IStats copy;
    ASSERT_TRUE(ReadRecordFromText(copy, TextOf(stats)));
    // The checksum is a sum, so two swapped values would leave it unchanged; the round trip and
    // the key order checks are what hold each value to its place.
    EXPECT_EQ(copy.GetCheckSum(), stats.GetCheckSum());
    EXPECT_EQ(copy.recentDamageDoneFrontBuffer, stats.recentDamageDoneFrontBuffer);
    IStats fresh;
    EXPECT_EQ(fresh.GetCheckSum(), 14u * CheckSum::Fletcher32(0.0f));
    const std::string text = TextOf(stats);
    EXPECT_LT(text.find("NumFightersBuilt"), text.find("NumStarBasesKilled"));
    EXPECT_LT(text.find("NumStarBasesKilled"), text.find("recentDamageTime"));
    ReportRecorder reports;
    EXPECT_EQ(IStats::StatType::ToString(11), nullptr);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"false"});
}

}  // namespace
}  // namespace Zorv::Testing

// Four computer players of the four styles on the sample game's generated four-player galaxy:
// by game minute 20 each has grown from its home world (three planets or more, research
// done, modules and a capital ship built), at least one fight has cost both sides ships, and
// the game raised no assertion.
#include <gtest/gtest.h>

#include <string>

#include "game/ai/sample_ai_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

TEST(SampleComputerPlayers, DISABLED_ByMinuteTwentyEveryPlayerHasGrownAndFought) {
    ReportRecorder reports;
    SampleAIGame game;
    ASSERT_TRUE(game.IsStartedUp());
    ASSERT_TRUE(game.Start(3));
    std::string timeline = SampleAIGame::TimelineHeader();
    std::vector<SampleAIGame::PlayerSample> samples;
    for (int minute = 5; minute <= 20; minute += 5) {
        game.PlayUntil(minute * SampleAIGame::kTicksPerMinute);
        samples = game.Sample();
        for (int i = 0; i < SampleAIGame::kPlayers; ++i) timeline += SampleAIGame::TimelineLine(game.Minute(), i, samples[i]);
    }
    SCOPED_TRACE(timeline);
    int playersWithLosses = 0;
    for (int i = 0; i < SampleAIGame::kPlayers; ++i) {
        const SampleAIGame::PlayerSample& s = samples[i];
        if (s.lost) continue;
        EXPECT_GE(s.planets, 3) << "player " << i;
        EXPECT_GT(s.researchLevels, 0) << "player " << i;
        EXPECT_GT(s.modulesBuilt, 0) << "player " << i;
        EXPECT_GT(s.capitalShipsBuilt, 0) << "player " << i;
        if (s.shipsLost > 0) ++playersWithLosses;
    }
    EXPECT_GE(playersWithLosses, 2) << "a fight costs both sides ships";
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
}

}  // namespace
}  // namespace Zorv::Testing

// Four computer players of the four styles on the sample game's generated four-player galaxy:
// by game minute 20 each has grown from its home world (its explorers found planets and its
// colony frigates settled them, three planets or more; research raised; modules placed and
// finished by its planets' constructors; a capital ship built beyond the one it started with),
// and the game raised no assertion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ai/sample_ai_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

TEST(SampleComputerPlayers, ByMinuteTwentyEveryPlayerHasSettledResearchedAndBuilt) {
    ReportRecorder reports;
    SampleAIGame game;
    ASSERT_TRUE(game.IsStartedUp());
    ASSERT_TRUE(game.Start(1));
    const std::vector<SampleAIGame::PlayerSample> start = game.Sample();
    std::string timeline = SampleAIGame::TimelineHeader();
    std::vector<SampleAIGame::PlayerSample> samples;
    for (int minute = 5; minute <= 20; minute += 5) {
        game.PlayUntil(minute * SampleAIGame::kTicksPerMinute);
        samples = game.Sample();
        for (int i = 0; i < SampleAIGame::kPlayers; ++i) timeline += SampleAIGame::TimelineLine(game.Minute(), i, samples[i]);
    }
    SCOPED_TRACE(timeline);
    EXPECT_EQ(game.Minute(), 20);
    for (int i = 0; i < SampleAIGame::kPlayers; ++i) {
        const SampleAIGame::PlayerSample& s = samples[i];
        EXPECT_FALSE(s.lost) << "player " << i;
        EXPECT_GE(s.planets, 3) << "player " << i;
        EXPECT_GT(s.researchLevels, start[i].researchLevels) << "player " << i;
        EXPECT_GT(s.modulesBuilt, start[i].modulesBuilt) << "player " << i;
        EXPECT_GT(s.modulesFinished, start[i].modulesFinished) << "player " << i << ": no module completed";
        EXPECT_GT(s.capitalShipsBuilt, start[i].capitalShipsBuilt) << "player " << i << ": no capital ship built";
    }
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
}

}  // namespace
}  // namespace Zorv::Testing

// Games started one after another in one process: a game plays by its own start, never by what
// an earlier game left in the process (a player that quits to the front end and starts again,
// or loads the save it made, plays the game a fresh program would).
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/galaxy/galaxy.h"
#include "game/session/game.h"
#include "support/report_recorder.h"
#include "support/sample_fight.h"

namespace Zorv {
namespace {

// The whole state's checksum and the simulation stream after the ticks of a sample game.
uint32_t PlaySampleGame(int seed, int ticks) {
    Testing::ReportRecorder reports;
    Testing::SampleFight game;
    if (!game.Start(seed)) {
        ADD_FAILURE() << "the sample game did not start";
        return 0;
    }
    game.headless->RunGlobalGameTicks(ticks);
    EXPECT_TRUE(reports.Asserts().empty());
    return g_Game->GetGalaxy().GetCheckSum(true) + static_cast<uint32_t>(g_Core->GetRandomStream(0).GetState());
}

TEST(GamesInOneProcess, ASecondGameOfTheSameSeedEndsAsTheFirst) {
    const uint32_t first = PlaySampleGame(3, 300);
    const uint32_t second = PlaySampleGame(3, 300);
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace Zorv

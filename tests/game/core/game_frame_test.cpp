// The game object's frame update, pauses, single steps and game speed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/network/network_system.h"
#include "game/core/game.h"
#include "support/fake_network.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Runs no ticks itself; it only counts how often Update asks for them.
class CountingTickDriver : public ITickDriver {
public:
    void RunDueTicks() override { ++calls; }
    int calls = 0;
};

TEST(GameFrame, SpeedsStepAlongTheListAndStopAtTheEnds) {
    Game game;
    const struct {
        bool faster;
        int expected;
    } steps[] = {{false, 1}, {true, 2}, {true, 4}, {true, 6}, {true, 8}, {true, 8}, {false, 6}};
    // One game object goes through all the rows, so each expected speed depends on the rows before
    // it. At 8 a further faster step stays at 8, and the slower step after it gives 6.
    for (const auto& step : steps) {
        game.ChangeGameSpeed(step.faster);
        EXPECT_EQ(game.gameSpeed, step.expected);
    }
    // 3 is not one of the speeds stepped through above, so there is no neighbour to move to and it
    // stays as it is.
    game.gameSpeed = 3;
    game.ChangeGameSpeed(true);
    EXPECT_EQ(game.gameSpeed, 3);
}

TEST(GameFrame, TwoPausesNeedTwoUnpausesAndSingleStepsCountOnlyWhilePaused) {
    Game game;
    // An unpause without a pause has to leave the count at 0. At -1 the next pause would only
    // bring it back to 0 and the game would run on.
    game.ChangeLocalPause(false, false);
    EXPECT_EQ(game.localPauseCount, 0);
    EXPECT_FALSE(game.IsPaused());
    EXPECT_FALSE(game.RequestSingleStep());
    EXPECT_EQ(game.pendingSingleSteps, 0);
    game.ChangeLocalPause(true, true);
    game.ChangeLocalPause(true, false);
    EXPECT_TRUE(game.RequestSingleStep());
    EXPECT_EQ(game.pendingSingleSteps, 1);
    game.ChangeLocalPause(false, false);
    EXPECT_TRUE(game.IsPaused());
    game.ChangeLocalPause(false, false);
    EXPECT_FALSE(game.IsPaused());
}

TEST(GameFrame, ANetworkedGameFollowsTheMultiplayerPause) {
    Game game;
    FakeNetwork fake(*game.networkSystem);
    fake.ConnectClient(5, 1, GameClient::Connecting);
    // With a client present, even one still connecting, the local pause count no longer decides.
    game.ChangeLocalPause(true, false);
    EXPECT_FALSE(game.IsPaused());
    game.isMultiPlayerPaused = true;
    EXPECT_TRUE(game.IsPaused());
}

TEST(GameFrame, AConnectedGameCallsTheTickDriverOncePerFrame) {
    Game game;
    CountingTickDriver driver;
    game.tickDriver = &driver;
    game.gameSpeed = 4;
    game.Update();
    // Without clients Update calls the driver gameSpeed times, here 4. A connected client makes it
    // one call whatever the speed, so the total becomes 5.
    EXPECT_EQ(driver.calls, 4);
    FakeNetwork fake(*game.networkSystem);
    fake.ConnectClient(5, 1);
    game.Update();
    EXPECT_EQ(driver.calls, 5);
    game.gameSpeed = 0;
    fake.ConnectClient(5, 1, GameClient::Connecting);
    game.Update();
    EXPECT_EQ(driver.calls, 5);
    // The driver is declared after the game and so is destroyed before it; clearing the pointer
    // keeps the game from holding a dead object.
    game.tickDriver = nullptr;
}

}  // namespace
}  // namespace Zorv::Testing

// The game object's life of a game (creation, start, stop, release), its frame update,
// pauses, single steps and game speed.
#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "engine/network/network_system.h"
#include "engine/time/time_system.h"
#include "game/command/command_system.h"
#include "game/session/game.h"
#include "game/player/game_setup.h"
#include "support/headless_game.h"
#include "support/fake_network.h"
#include "support/recording_game_end_notices.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Drives a Game object directly: first its speed, its pauses, single steps and the tick driver
// called from Update, then its creation, simulation start and release. The tests build a local
// Game, set its public fields by hand and compare fields, chat lines or logs afterwards. The
// driver here only counts its calls, so the work of a frame can be read as a number. Game time and
// the random streams are globals outside the Game, which is why one test saves the clock and puts
// it back.
class CountingTickDriver : public ITickDriver {
public:
    void RunDueTicks() override { ++calls; }
    int calls = 0;
};

TEST(GameFrame, SpeedsStepAlongTheListAndStopAtTheEnds) {
    Game game;
    RecordingGameEndNotices notices;
    // The steps run in order on one Game, so each expected speed is where the next step starts. Of
    // the seven, the first (slower at 1) and the sixth (faster at 8) hit an end, which leaves five
    // chat lines.
    const struct {
        bool faster;
        int expected;
    } steps[] = {{false, 1}, {true, 2}, {true, 4}, {true, 6}, {true, 8}, {true, 8}, {false, 6}};
    for (const auto& step : steps) {
        game.ChangeGameSpeed(step.faster);
        EXPECT_EQ(game.gameSpeed, step.expected);
    }
    // Each change is told in the chat window; the ends change nothing and say nothing.
    EXPECT_EQ(notices.chat, (std::vector<std::u16string>{u"IDS_CHANGEGAMESPEED 2", u"IDS_CHANGEGAMESPEED 4",
                                                         u"IDS_CHANGEGAMESPEED 6", u"IDS_CHANGEGAMESPEED 8",
                                                         u"IDS_CHANGEGAMESPEED 6"}));
    // 3 is not one of the listed speeds 1, 2, 4, 6 and 8. Such a speed stays as it is instead of
    // moving to a neighbour.
    game.gameSpeed = 3;
    game.ChangeGameSpeed(true);
    EXPECT_EQ(game.gameSpeed, 3);
}

TEST(GameFrame, TwoPausesNeedTwoUnpausesAndSingleStepsCountOnlyWhilePaused) {
    Game game;
    // An unpause without a pause must leave the count at 0. At -1 the next pause would only bring
    // it back to 0 and the game would run on.
    game.ChangeLocalPause(false, false);
    EXPECT_EQ(game.localPauseCount, 0);
    EXPECT_FALSE(game.IsPaused());
    EXPECT_FALSE(game.RequestSingleStep());
    EXPECT_EQ(game.pendingSingleSteps, 0);
    RecordingGameEndNotices notices;
    game.ChangeLocalPause(true, true);
    game.ChangeLocalPause(true, false);
    EXPECT_TRUE(game.RequestSingleStep());
    EXPECT_EQ(game.pendingSingleSteps, 1);
    // The count goes from 2 to 1, so the game is still paused and this unpause is told as
    // "IDSPaused ". Only the next one reaches 0.
    game.ChangeLocalPause(false, true);
    EXPECT_TRUE(game.IsPaused());
    game.ChangeLocalPause(false, true);
    EXPECT_FALSE(game.IsPaused());
    // The line tells the state after the change, only when asked to.
    EXPECT_EQ(notices.chat, (std::vector<std::u16string>{u"IDSPaused ", u"IDSPaused ", u"IDSUnpaused "}));
}

// A pause change that is told starts the single-step screenshots' numbering again at the
// current tick; a silent change leaves the numbering alone.
TEST(GameFrame, AToldPauseChangeRestartsTheStepScreenshotNumberingAtTheTick) {
    Game game;
    RecordingGameEndNotices notices;
    const int savedTick = g_TimeSystem->GetGameTick();
    const double savedSeconds = g_TimeSystem->GetGameTime();
    // 7 and 3 differ from the values expected after a restart, 0 and 37, so both the silent and
    // the told change can be told apart.
    game.singleStepScreenShotIndex = 7;
    game.pauseChangeTick = 3;
    g_TimeSystem->SetGameTime(37, 0.37);
    game.ChangeLocalPause(true, false);
    EXPECT_EQ(game.singleStepScreenShotIndex, 7);
    EXPECT_EQ(game.pauseChangeTick, 3);
    game.ChangeLocalPause(false, true);
    EXPECT_EQ(game.singleStepScreenShotIndex, 0);
    EXPECT_EQ(game.pauseChangeTick, 37);
    EXPECT_EQ(notices.chat, (std::vector<std::u16string>{u"IDSUnpaused "}));
    g_TimeSystem->SetGameTime(savedTick, savedSeconds);
}

TEST(GameFrame, ANetworkedGameFollowsTheMultiplayerPause) {
    Game game;
    FakeNetwork fake(*game.networkSystem);
    // A client that is still connecting is enough for the local pause to stop counting;
    // isMultiPlayerPaused decides instead.
    fake.ConnectClient(5, 1, GameClient::Connecting);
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
    // Without a connection the driver is called once per unit of game speed, here 4 times.
    EXPECT_EQ(driver.calls, 4);
    FakeNetwork fake(*game.networkSystem);
    fake.ConnectClient(5, 1);
    game.Update();
    // Once connected, the speed of 4 no longer matters: one call is added, 4 + 1 = 5.
    EXPECT_EQ(driver.calls, 5);
    // Speed 0 separates the two cases. While the client is only connecting, the speed still counts
    // and no call is added; a connected game would have reached 6.
    game.gameSpeed = 0;
    fake.ConnectClient(5, 1, GameClient::Connecting);
    game.Update();
    EXPECT_EQ(driver.calls, 5);
    // The driver is declared after the game and so destroyed first; the game must not keep a
    // pointer to it.
    game.tickDriver = nullptr;
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

TEST(GameLife, ReleasingAGameThatNeverStartedStopsNothing) {
    Game game;
    ReportRecorder reports;
    game.CreateGame();
    EXPECT_TRUE(game.m_IsGameCreated);
    EXPECT_EQ(game.commandSystem->GetGalaxy(), &game.GetGalaxy());
    // A pause left over from play must not carry past the release.
    game.localPauseCount = 2;
    game.ReleaseGame(false);
    // The whole log is compared, so a "Game: StopSimulation." line would fail here.
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{u"Game: CreateGame.\n", u"Game: ReleaseGame.\n"}));
    EXPECT_FALSE(game.m_IsGameCreated);
    EXPECT_EQ(game.localPauseCount, 0);
    EXPECT_EQ(game.commandSystem->GetGalaxy(), nullptr);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST(GameLife, ANewGameStartsSeededAndStopsWhenReleased) {
    HeadlessGame headless;
    Game game;
    ReportRecorder reports;
    game.CreateGame();
    // Speed 4 and tick 500 are leftovers that the start has to bring back to 1 and 0.
    game.gameSpeed = 4;
    headless.SetGameTick(500);
    ASSERT_TRUE(game.StartSimulation(7, GalaxySetup()));
    EXPECT_TRUE(game.isSimulationStarted);
    EXPECT_EQ(game.gameSpeed, 1);
    EXPECT_EQ(g_TimeSystem->GetGameTick(), 0);
    RandomStream seeded;
    seeded.Seed(7);
    // The galaxy's start-up draws once: the random events' first timer spawn.
    seeded.GetRandomFloat();
    // Compares the whole state of the stream, so one draw more or less during start-up fails, as
    // does another seed.
    EXPECT_TRUE(g_Core->GetRandomStream(0) == seeded);
    EXPECT_TRUE(game.GetGalaxy().IsStartedUp());
    MultiplayerUpdate& pacing = game.multiplayerUpdate;
    // Each pacing field checked below first gets a value other than its reset one, so a field that
    // the reset skips shows up.
    pacing.serverUpdateTicksQueued = 9;
    pacing.totalTicksQueued = 40;
    pacing.ticksQueuedHistory.AddLooping(3);
    pacing.waitingForQueuedUpdates = 7;
    pacing.isWaitingForLaggingPlayers = pacing.isWaitingDisplayShown = pacing.hasRunGrantedTicks = true;
    pacing.nextClientInfoTime = 12.0f;
    game.tickUpdateTimes.startTime = 3.0f;
    game.tickUpdateTimes.durations.AddLooping(0.5f);
    game.ReleaseGame(true);
    EXPECT_FALSE(game.isSimulationStarted);
    EXPECT_FALSE(game.GetGalaxy().IsStartedUp());
    // Stopping the simulation leaves the pacing and the tick durations as a new game has them.
    EXPECT_EQ(pacing.serverUpdateTicksQueued, 0);
    EXPECT_EQ(pacing.totalTicksQueued, 0);
    EXPECT_EQ(pacing.ticksQueuedHistory.Size(), 0);
    // The capacity is checked apart from the size: emptying the ring must not take away its room
    // for 1000 entries.
    EXPECT_EQ(pacing.ticksQueuedHistory.MaxSize(), 1000);
    EXPECT_EQ(pacing.waitingForQueuedUpdates, 0);
    EXPECT_FALSE(pacing.isWaitingForLaggingPlayers || pacing.isWaitingDisplayShown || pacing.hasRunGrantedTicks);
    EXPECT_EQ(pacing.nextClientInfoTime, 0.0f);
    EXPECT_EQ(game.tickUpdateTimes.startTime, 0.0f);
    EXPECT_EQ(game.tickUpdateTimes.durations.Size(), 0);
    EXPECT_EQ(game.tickUpdateTimes.durations.MaxSize(), 100);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Game: StopSimulation.\n"), 1);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST(GameLife, ASavedGameThatCannotBeReadDoesNotStart) {
    Game game;
    ReportRecorder reports;
    game.CreateGame();
    GalaxySetup setup;
    // Together with the file name this makes the start read a saved game. The test writes no such
    // file, so the read fails with one error.
    setup.savedGameType = 0;
    setup.savedGameFileName = u"Broken.sav";
    EXPECT_FALSE(game.StartSimulation(7, setup));
    EXPECT_FALSE(game.isSimulationStarted);
    EXPECT_EQ(reports.Errors().size(), 1u);
    game.ReleaseGame(false);
    // The failed start left isSimulationStarted false, so the release has nothing to stop.
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Game: StopSimulation.\n"), 0);
}

}  // namespace
}  // namespace Zorv::Testing

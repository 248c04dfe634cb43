// The record system's way through a game: a start that finds leftovers reports each and
// starts all the same, a playback logs its file and length and never records, and the
// simulation's stop brings every value back to idle but the reveal toggle.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/settings.h"
#include "engine/time/time_system.h"
#include "game/command/command_system.h"
#include "game/command/game_record_system.h"
#include "game/core/game_save_system.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/session/game.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Runs whole local games to follow the global record system from start to stop. StartGame builds a
// fresh Game and starts its simulation, either plain, which records, or from a setup naming a
// saved recording, which plays back; RunTicks then advances it and ReleaseGame ends it. The record
// system, the settings and the game tick outlive a single Game, so SetUp and TearDown bring them
// back to a known state around each test.
class RecordingLifecycle : public HeadlessGameTest {
protected:
    void SetUp() override {
        g_Settings->SetIsSetup(true);
        g_GameRecordSystem->Reset();
    }
    void TearDown() override {
        // A test may have released its game already, as the playback test does, so the flag is
        // checked before releasing again.
        if (running != nullptr && running->m_IsGameCreated) running->ReleaseGame(false);
        running.reset();
        g_GameRecordSystem->Reset();
        // The simulation's stop leaves this toggle alone and the playback test sets it, so it is
        // put back by hand.
        g_GameRecordSystem->isRevealingEverything = false;
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(false);
        game.SetGameTick(0);
    }
    void StartGame(const GalaxySetup& setup = GalaxySetup()) {
        // The assignment below constructs the new Game before it destroys the old one, so a game
        // still running is released first.
        if (running != nullptr && running->m_IsGameCreated) running->ReleaseGame(false);
        running = std::make_unique<Game>();
        running->CreateGame();
        ASSERT_TRUE(running->StartSimulation(7, setup));
    }
    void RunTicks(int count) {
        // One pass is one simulation update: five passes before a save give a recording whose
        // playback count is 5.
        for (int i = 0; i < count; ++i) running->UpdateLocalSimulation();
    }
    std::unique_ptr<Game> running;
};

TEST_F(RecordingLifecycle, AStartThatFindsLeftoversReportsEachAndStartsAllTheSame) {
    StartGame();
    RunTicks(4);
    // These three checks establish the leftovers that the second start must find: a mode in use,
    // saved checksums and a start tick other than -1.
    ASSERT_EQ(g_GameRecordSystem->GetMode(), GameRecordMode::Recording);
    ASSERT_FALSE(g_GameRecordSystem->savedTickCheckSums.empty());
    ASSERT_EQ(g_GameRecordSystem->startTick, 0);
    const int tick = g_TimeSystem->GetGameTick();
    // Created after the first start, so the asserts counted below come from the second one alone.
    ReportRecorder reports;
    EXPECT_TRUE(g_GameRecordSystem->StartRecord(running->GetGalaxy(), running->commandSystem));
    EXPECT_EQ(reports.CountAsserts(u"mode == GameRecordMode::Invalid"), 1);
    EXPECT_EQ(reports.CountAsserts(u"savedTickCheckSums.Size() == 0"), 1);
    EXPECT_EQ(reports.CountAsserts(u"startTick == -1"), 1);
    EXPECT_EQ(g_GameRecordSystem->GetMode(), GameRecordMode::Recording);
    // The old start tick of 0 is overwritten with the current one, so the reported leftovers do
    // not hold the new recording back.
    EXPECT_EQ(g_GameRecordSystem->startTick, tick);
}

TEST_F(RecordingLifecycle, APlaybackLogsItsFileAndLengthAndTheStopLeavesOnlyTheRevealToggle) {
    StartGame();
    RunTicks(5);
    ASSERT_TRUE(GameSaveSystem::Save(u"Short", GameSaveType::RecordSinglePlayer, running->GetGalaxy()));
    FixedString<260> path;
    // The same name and type as the save give the path that the log line is compared with.
    GameSaveSystem::GetFullFileName(path.GetBuffer(), u"Short", GameSaveType::RecordSinglePlayer, false);
    running->ReleaseGame(false);
    // The tick still stands where the recorded game ended; playback is expected to start at 0.
    game.SetGameTick(0);

    ReportRecorder reports;
    GalaxySetup setup;
    setup.savedGameType = GameSaveType::RecordSinglePlayer;
    setup.savedGameFileName = u"Short";
    StartGame(setup);
    EXPECT_EQ(g_GameRecordSystem->GetMode(), GameRecordMode::Playing) << "a loaded recording is not recorded again";
    EXPECT_EQ(g_GameRecordSystem->startTick, 0);
    EXPECT_EQ(g_GameRecordSystem->playbackSimulationUpdateCount, 5);
    const std::u16string line = u"GameRecordSystem: StartUp PlayBack [" + std::u16string(path.CStr()) + u"][NumTicks=5]\n";
    int logged = 0;
    // Counts exact matches among all logged lines, so other lines may be logged but this one must
    // appear once.
    for (const std::u16string& log : reports.Logs()) logged += log == line ? 1 : 0;
    EXPECT_EQ(logged, 1);

    // Set before the stop so that a reset of the toggle would be noticed. Two of the five recorded
    // updates are then played, which makes the game end in the middle of the playback.
    g_GameRecordSystem->isRevealingEverything = true;
    RunTicks(2);
    running->ReleaseGame(false);
    EXPECT_EQ(g_GameRecordSystem->GetMode(), GameRecordMode::Invalid);
    EXPECT_EQ(g_GameRecordSystem->startTick, -1);
    EXPECT_TRUE(g_GameRecordSystem->savedTickCheckSums.empty());
    EXPECT_EQ(g_GameRecordSystem->playbackSimulationUpdateCount, 0);
    EXPECT_EQ(std::u16string(g_GameRecordSystem->GetAutoRecordTimeStamp()), u"");
    EXPECT_EQ(std::u16string(g_GameRecordSystem->GetRecordFileName()), u"");
    EXPECT_TRUE(g_GameRecordSystem->isRevealingEverything) << "the stop leaves the reveal toggle as it is";
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing

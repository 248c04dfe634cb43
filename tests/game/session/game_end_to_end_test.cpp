// Whole games on the headless harness: the ticks after loading a save give the checksums of
// the same ticks played straight on, and the checksums of every tick agree with the
// optimisations on and off and with one worker or several.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/parallel_loop.h"
#include "engine/core/settings.h"
#include "engine/time/time_system.h"
#include "game/command/command.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/core/exe_stats.h"
#include "game/session/game.h"
#include "game/core/game_save_system.h"
#include "game/core/simulation_debug_values.h"
#include "game/galaxy/galaxy_setup.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Each test starts a whole game through HeadlessGame, runs a fixed number of ticks and compares
// what was recorded on the way. The fixture's settings make every tick yield a checksum, and
// TearDown puts back the global state that the tests change. Play is one complete run from start
// to stop, so two runs differ only in what a test changes between them. The save test steps the
// game itself because it has to save partway, and the command test compares execution ticks in
// place of checksums.
constexpr int kSettingSavedGameFileFormat = 141;

class GameEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.LoadRegistry();
        // Stand-in meshes: a loaded planet finds its shield mesh.
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        g_Settings->SetIsSetup(true);
        g_Settings->SetInt(kSettingCalculateCheckSumTickFrequency, 1);
        g_Settings->SetInt(kSettingCalculateCheckSumDetail, 3);
        g_Settings->SetBool(kSettingIsAutoSaveOn, false);
    }
    // The game stops first, while the mock meshes are still installed. The mesh pointer must go
    // back here because it points at a member that dies with the fixture. Resetting the toggle and
    // worker count here also covers a test that ends early.
    void TearDown() override {
        game.StopGlobalGame();
        GetUseOptimizationsToggle().value = true;
        ParallelLoop::SetWorkerCount(0);
        g_MeshSystem = previousMeshes;
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(false);
    }
    // A started game with a few planets; the checksums of its ticks.
    std::vector<int32_t> Play(int ticks) {
        // EXPECT is used because a fatal ASSERT can't stand in a function that returns a value.
        EXPECT_TRUE(game.StartGlobalGame(11));
        for (int i = 0; i < 4; ++i) game.CreateInGlobalGame("PlanetA");
        std::vector<int32_t> sums = game.RunGlobalGameTicks(ticks);
        game.StopGlobalGame();
        return sums;
    }
    HeadlessGame game;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
};

TEST_F(GameEndToEnd, TicksAfterALoadGiveTheChecksumsOfTheSameTicksPlayedStraightOn) {
    for (bool binary : {false, true}) {
        ReportRecorder reports;
        g_Settings->SetInt(kSettingSavedGameFileFormat, binary ? 1 : 0);
        ASSERT_TRUE(game.StartGlobalGame(11));
        for (int i = 0; i < 4; ++i) game.CreateInGlobalGame("PlanetA");
        game.RunGlobalGameTicks(40);
        ASSERT_TRUE(GameSaveSystem::Save(u"Middle", GameSaveType::SinglePlayer, g_Game->GetGalaxy()));
        // Saving doesn't end the run: the same game plays on from tick 40 for 60 more ticks, and
        // these sums are what the loaded game must repeat in the same order.
        const std::vector<int32_t> straight = game.RunGlobalGameTicks(60);
        game.StopGlobalGame();

        GalaxySetup fromSave;
        fromSave.savedGameType = GameSaveType::SinglePlayer;
        fromSave.savedGameFileName = u"Middle";
        ASSERT_TRUE(game.StartGlobalGame(11, fromSave)) << binary;
        const std::vector<int32_t> loaded = game.RunGlobalGameTicks(60);
        game.StopGlobalGame();
        EXPECT_EQ(loaded, straight) << (binary ? "binary" : "text");
        for (const auto& a : reports.Asserts()) ADD_FAILURE() << StringConvert::ToUtf8(a);
    }
}

TEST_F(GameEndToEnd, ChecksumsAgreeWithOptimisationsOnAndOffAndAnyWorkerCount) {
    const std::vector<int32_t> reference = Play(120);
    ASSERT_EQ(reference.size(), 120u);
    // If the checksum never changed, the comparisons below would hold without showing anything.
    EXPECT_NE(reference.front(), reference.back());
    GetUseOptimizationsToggle().value = false;
    EXPECT_EQ(Play(120), reference);
    // The toggle goes back on before the worker count changes, so each run differs from the
    // reference in one thing.
    GetUseOptimizationsToggle().value = true;
    ParallelLoop::SetWorkerCount(4);
    EXPECT_EQ(Play(120), reference);
    ParallelLoop::SetWorkerCount(1);
    EXPECT_EQ(Play(120), reference);
}

// A queued command that notes the tick it executes at.
class TickProbe : public Command {
public:
    TickProbe() : Command(CommandId::RenameEntity) {}
    void ReadContents(Archive&) override {}
    void WriteContents(Archive&) override {}
    void Execute(Galaxy*) override { Ticks().push_back(g_TimeSystem->GetGameTick()); }
    // The list is static because the test has no hold on the probes once they are queued; it
    // outlives a game, hence the clear before use.
    static std::vector<int>& Ticks() {
        static std::vector<int> ticks;
        return ticks;
    }
};

TEST_F(GameEndToEnd, ACommandQueuedForATickExecutesTwoTicksLaterOnEveryRun) {
    const CommandCreator saved = GetCommandClass(CommandId::RenameEntity);
    // Commands created by this id are now probes too, until the saved creator is put back at the
    // end.
    RegisterCommandClass(CommandId::RenameEntity, [] { return static_cast<Command*>(new TickProbe()); });
    TickProbe::Ticks().clear();
    ASSERT_TRUE(game.StartGlobalGame(11));
    game.QueueCommandAt(5, new TickProbe());
    game.QueueCommandAt(20, new TickProbe());
    game.RunGlobalGameTicks(30);
    game.StopGlobalGame();
    // Queued at 5 and 20, executed at 5 + 2 = 7 and 20 + 2 = 22.
    EXPECT_EQ(TickProbe::Ticks(), (std::vector<int>{7, 22}));
    RegisterCommandClass(CommandId::RenameEntity, saved);
}

}  // namespace
}  // namespace Zorv::Testing

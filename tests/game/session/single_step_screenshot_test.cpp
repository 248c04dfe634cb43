// The debug switch that saves a screenshot of every single step of a paused game: each step
// asks the device for a picture of the next frame, named by the tick of the pause and the
// step's running number in the screenshot folder; nothing is saved while the switch is off
// or the game runs on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/debug_menu.h"
#include "engine/file/directories.h"
#include "engine/time/time_system.h"
#include "game/debug/game_debug_menu.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/session/game.h"
#include "support/fake_device.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class SingleStepScreenShotTest : public testing::Test {
protected:
    void SetUp() override {
        g_Settings->SetIsSetup(true);
        game.CreateGame();
        ASSERT_TRUE(game.StartSimulation(7, GalaxySetup()));
        ASSERT_TRUE(device.Create());
        Direct3D::ClearSavedSurfaceFiles();
        ASSERT_NE(game.GetDebugMenu(), nullptr);
        toggle = game.GetDebugMenu()->FindToggle(u"Take ScreenShot On SingleStep");
        ASSERT_NE(toggle, nullptr);
        reports.Clear();
    }
    void TearDown() override {
        if (toggle != nullptr) toggle->value = false;
        device.Shutdown();
        Direct3D::ClearSavedSurfaceFiles();
        game.ReleaseGame(false);
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(false);
    }
    // The names of the pictures saved since the last call (folder cut off).
    std::vector<std::string> Saved() {
        std::vector<std::string> names;
        const std::u16string folder = Directories::GetPath(Directories::ScreenShot);
        for (const std::u16string& file : Direct3D::GetSavedSurfaceFiles()) {
            EXPECT_EQ(file.rfind(folder, 0), 0u) << StringConvert::ToUtf8(file);
            const size_t slash = file.find_last_of(u"\\/");
            names.push_back(StringConvert::ToUtf8(slash == std::u16string::npos ? file : file.substr(slash + 1)));
        }
        Direct3D::ClearSavedSurfaceFiles();
        return names;
    }
    void Step() {
        ASSERT_TRUE(game.RequestSingleStep());
        game.UpdateSimulation();
        device.Layer().Render();
    }

    HeadlessGame headless;
    Game game;
    FakeDevice device{{StandardAdapter()}, nullptr};
    ReportRecorder reports;
    BoolDebugMenuItem* toggle = nullptr;
};

TEST_F(SingleStepScreenShotTest, EachStepOfAPausedGameSavesTheNextFrameByThePausesTickAndItsNumber) {
    // Three ticks run, then the game pauses at tick 3.
    for (int i = 0; i < 3; ++i) game.UpdateSimulation();
    ASSERT_EQ(g_TimeSystem->GetGameTick(), 3);
    game.ChangeLocalPause(true, true);
    toggle->value = true;
    Step();
    Step();
    EXPECT_EQ(g_TimeSystem->GetGameTick(), 5);
    EXPECT_EQ(Saved(), (std::vector<std::string>{"SSSS-3-0000.bmp", "SSSS-3-0001.bmp"}));

    // Switched off: the step runs, nothing is saved.
    toggle->value = false;
    Step();
    EXPECT_EQ(g_TimeSystem->GetGameTick(), 6);
    EXPECT_TRUE(Saved().empty());

    // A new pause starts the numbering again at its own tick.
    toggle->value = true;
    game.ChangeLocalPause(false, true);
    game.UpdateSimulation();
    device.Layer().Render();
    EXPECT_TRUE(Saved().empty()) << "a running game saves nothing";
    game.ChangeLocalPause(true, true);
    Step();
    EXPECT_EQ(Saved(), (std::vector<std::string>{"SSSS-7-0000.bmp"}));
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing

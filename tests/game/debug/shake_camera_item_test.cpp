// The debug menu's "Shake Camera" line shakes the main camera at the sub-selected entity, its
// duration taken from the camera's distance since the line gives none; without a selection
// nothing shakes.
#include <gtest/gtest.h>

#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/debug/game_debug_menu_items.h"
#include "game/entity/entity.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/session/game.h"
#include "game/userinput/selection.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class ShakeCameraItemTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
        // The camera system is the scene the game's effects and debug lines shake.
        g_CameraSystem.StartUp(&game.GetGalaxy());
    }
    void TearDown() override {
        g_Selection.SelectOnly(nullptr);
        g_CameraSystem.GetCameraController(0).shakeInfo.Reset();
        g_CameraSystem.ShutDown();
        game.StopGlobalGame();
        reports.Clear();
    }

    HeadlessGame game;
    GameDebugMenu menu;
    GameDebug overlay{&menu};
    RecordingChatWindow chat;
    ReportRecorder reports;
};

TEST_F(ShakeCameraItemTest, TheMainCameraShakesAtTheSubSelectedEntityOverItsRange) {
    DebugMenuItem2* item = menu.FindItem(u"Shake Camera");
    ASSERT_NE(item, nullptr);
    CameraController& controller = g_CameraSystem.GetCameraController(0);
    controller.shakeInfo.Reset();
    // Nothing selected: no shake.
    g_Selection.SelectOnly(nullptr);
    item->Activate(true);
    EXPECT_EQ(controller.shakeInfo.originEntity, nullptr);
    EXPECT_EQ(controller.shakeInfo.duration, 0.0f);

    Entity* planet = game.CreateInGlobalGame("PlanetA");
    ASSERT_NE(planet, nullptr);
    g_Selection.SelectOnly(planet);
    ASSERT_EQ(g_Selection.GetSubSelectedEntity(), planet);
    item->Activate(true);
    EXPECT_EQ(controller.shakeInfo.originEntity, planet);
    EXPECT_EQ(controller.shakeInfo.range, 40000.0f);
    // Strength 1 and no duration of its own: between the shortest and the longest shake.
    EXPECT_GE(controller.shakeInfo.duration, controller.constants.shakeMinDuration);
    EXPECT_LE(controller.shakeInfo.duration, controller.constants.shakeMaxDuration);
    EXPECT_GT(controller.shakeInfo.duration, 0.0f);
}

}  // namespace
}  // namespace Zorv::Testing

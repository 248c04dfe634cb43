// The instant zoom keys, through the input update: each sets the main camera's zoom distance
// to its level's distance, stops the zoom and tells the tutorial which level was used; the
// context key goes to the near level while the camera is beyond the near-far threshold and to
// the far one otherwise (at the threshold itself too).
#include <gtest/gtest.h>

#include "game/core/user_input_id.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/session/game.h"
#include "game/userinput/user_input_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/scripted_input.h"

namespace Zorv::Testing {
namespace {

using U = UserInputID;
using Device = UserInputSystem::Device;

class ZoomLevelKeysTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
        ASSERT_NE(g_GameplayConstants, nullptr);
        constants = g_GameplayConstants;
        saved[0] = constants->zoomDistanceLevel0;
        saved[1] = constants->zoomDistanceLevel1;
        saved[2] = constants->zoomDistanceLevel2;
        saved[3] = constants->nearFarThreshold;
        constants->zoomDistanceLevel0 = 500.0f;
        constants->zoomDistanceLevel1 = 4000.0f;
        constants->zoomDistanceLevel2 = 90000.0f;
        constants->nearFarThreshold = 10000.0f;
        controller = &g_CameraSystem.GetCameraController(0);
        savedDistance = controller->distanceToTarget;
        system.SetChangeHandler(&system);
        g_Game->GetGalaxy().GetTutorial().ClearEvents();
    }
    void TearDown() override {
        constants->zoomDistanceLevel0 = saved[0];
        constants->zoomDistanceLevel1 = saved[1];
        constants->zoomDistanceLevel2 = saved[2];
        constants->nearFarThreshold = saved[3];
        controller->distanceToTarget = savedDistance;
        controller->zoomSpeed = 0.0f;
        game.StopGlobalGame();
    }
    void Tap(int id) {
        constexpr int kKey = 0x3B;
        system.m_UserInputMappings[id].m_Mappings.Clear();
        system.m_UserInputMappings[id].AddMapping(Device::KEYBOARD, kKey, false, false, false);
        input.Press(kKey);
        system.Update();
        input.Release(kKey);
        system.Update();
        system.m_UserInputMappings[id].m_Mappings.Clear();
    }
    bool Told(int kind) { return g_Game->GetGalaxy().GetTutorial().GetEvents().happened[kind]; }

    HeadlessGame game;
    ScriptedInput input;
    UserInputSystem system;
    GameplayConstantsSystem* constants = nullptr;
    CameraController* controller = nullptr;
    float saved[4] = {};
    float savedDistance = 0.0f;
};

TEST_F(ZoomLevelKeysTest, EachLevelKeySetsItsDistanceAndTellsTheTutorialAndTheContextKeyAlternates) {
    const struct {
        int id;
        float distance;
        int tutorialKind;
    } levels[] = {
        // Nothing to look at: the plain near distance.
        {U::ActionCameraZoomInstant0, 500.0f, 5},
        {U::ActionCameraZoomInstant1, 4000.0f, 6},
        {U::ActionCameraZoomInstant2, 90000.0f, 7},
    };
    for (const auto& level : levels) {
        controller->zoomSpeed = 3.0f;
        Tap(level.id);
        EXPECT_FLOAT_EQ(controller->distanceToTarget, level.distance) << level.id;
        EXPECT_EQ(controller->zoomSpeed, 0.0f) << level.id;
        EXPECT_TRUE(Told(level.tutorialKind)) << level.id;
    }

    // Far away: the context key comes near; near: it goes far; at the threshold: far.
    Tap(U::ActionCameraZoomInstantWithContext);
    EXPECT_FLOAT_EQ(controller->distanceToTarget, 4000.0f);
    Tap(U::ActionCameraZoomInstantWithContext);
    EXPECT_FLOAT_EQ(controller->distanceToTarget, 90000.0f);
    controller->distanceToTarget = 10000.0f;
    Tap(U::ActionCameraZoomInstantWithContext);
    EXPECT_FLOAT_EQ(controller->distanceToTarget, 90000.0f);
}

}  // namespace
}  // namespace Zorv::Testing

// The camera input the tutorial watches: a turn by the held right button marks the rotation
// flag, a strafe key held or the cursor at a screen edge marks the strafe flag, and input that
// moves nothing marks neither.
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "engine/string/string_library.h"
#include "game/core/user_input_id.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/userinput/cursor.h"
#include "game/userinput/user_input_system.h"
#include "game/window/support/hud.h"
#include "game/session/game.h"
#include "support/report_recorder.h"
#include "support/selection_fixture.h"

namespace Zorv::Testing {
namespace {

constexpr int kRotated = 2;
constexpr int kStrafed = 3;

int SettingIndex(const Char* key) {
    for (int i = 0; i < Settings::MAX_SIZE; ++i) {
        if (StringLibrary::Compare(Settings::GetKeyName(i), key) == 0) return i;
    }
    return -1;
}

class CameraInputTutorialEvents : public SelectionFixture {
protected:
    void AddDefinitions() override {}
    void SetUpGame() override {
        ASSERT_NE(g_Game, nullptr);
        savedHUDArea = g_HUD->GetArea();
        g_HUD->SetArea(Rectangle{0, 0, 800, 600});
        savedRotation = controller.rotationVelocity;
        savedStrafe[0] = controller.strafeVelocity[0];
        savedStrafe[1] = controller.strafeVelocity[1];
        g_Cursor->position = Point{400, 300};
        // The camera shows the game's galaxy, as a running game attaches it.
        savedConstants = controller.constants;
        attached = controller.GetGalaxy() == nullptr;
        if (attached) controller.AttachGalaxy(&Galaxy());
        controller.constants = savedConstants;
        Tutorial().ClearEvents();
    }
    void TearDown() override {
        for (int b = 0; b < 3; ++b) g_Cursor->m_InputStateArray[b] = Cursor::InputState::Up;
        for (int id : {UserInputID::ActionCameraStrafeLeft, UserInputID::ActionCameraStrafeRight,
                       UserInputID::ActionCameraStrafeUp, UserInputID::ActionCameraStrafeDown}) {
            g_UserInputSystem.m_UserInputs[id].isDown = false;
        }
        g_Settings->SetDefaults(0);
        g_HUD->SetArea(savedHUDArea);
        controller.rotationVelocity = savedRotation;
        controller.strafeVelocity[0] = savedStrafe[0];
        controller.strafeVelocity[1] = savedStrafe[1];
        Tutorial().ClearEvents();
        if (attached) controller.ReleaseGalaxy();
        controller.constants = savedConstants;
        SelectionFixture::TearDown();
    }
    static Zorv::Galaxy& Galaxy() { return g_Game->GetGalaxy(); }
    GalaxyTutorial& Tutorial() { return Galaxy().GetTutorial(); }
    bool Marked(int kind) { return Tutorial().GetEvents().happened[kind]; }

    CameraController& controller = g_CameraSystem.GetCameraController(0);
    CameraController::Constants savedConstants;
    bool attached = false;
    // The settings this fixture reads are not set up: their reports are not what is tested.
    ReportRecorder quiet;
    Rectangle savedHUDArea;
    Vector3 savedRotation;
    float savedStrafe[2] = {};
};

TEST_F(CameraInputTutorialEvents, ATurnMarksTheRotationFlagOnlyWhileTheRightButtonIsHeld) {
    UserInterface::RotateCameraByCursorX(10.0f);
    UserInterface::RotateCameraByCursorY(10.0f);
    EXPECT_FALSE(Marked(kRotated)) << "no button held";
    struct Case {
        bool left;
        bool vertical;
    };
    // Sideways and up or down with the right button; the roll with both buttons.
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
        Tutorial().ClearEvents();
        g_Cursor->m_InputStateArray[0] = c.left ? Cursor::InputState::Down : Cursor::InputState::Up;
        g_Cursor->m_InputStateArray[1] = Cursor::InputState::Down;
        if (c.vertical) {
            UserInterface::RotateCameraByCursorY(10.0f);
        } else {
            UserInterface::RotateCameraByCursorX(10.0f);
        }
        EXPECT_TRUE(Marked(kRotated)) << c.left << c.vertical;
        EXPECT_FALSE(Marked(kStrafed)) << c.left << c.vertical;
    }
}

TEST_F(CameraInputTutorialEvents, AStrafeKeyOrTheScreensEdgeMarksTheStrafeFlag) {
    UserInterface::UpdateCameraKeys();
    EXPECT_FALSE(Marked(kStrafed)) << "nothing held, the cursor in the middle";
    for (int id : {UserInputID::ActionCameraStrafeLeft, UserInputID::ActionCameraStrafeRight,
                   UserInputID::ActionCameraStrafeUp, UserInputID::ActionCameraStrafeDown}) {
        Tutorial().ClearEvents();
        g_UserInputSystem.m_UserInputs[id].isDown = true;
        UserInterface::UpdateCameraKeys();
        g_UserInputSystem.m_UserInputs[id].isDown = false;
        EXPECT_TRUE(Marked(kStrafed)) << id;
        EXPECT_FALSE(Marked(kRotated)) << id;
    }
    // The cursor at the left edge with edge strafing on.
    g_Settings->SetInt(SettingIndex(u"AutoStrafeAreaSize"), 10);
    g_Settings->SetBool(SettingIndex(u"EnableAutoStrafe"), true);
    Tutorial().ClearEvents();
    g_Cursor->position = Point{5, 300};
    UserInterface::UpdateCameraKeys();
    EXPECT_TRUE(Marked(kStrafed));
}

}  // namespace
}  // namespace Zorv::Testing

// The camera focus key moves the main camera to the sub-selected entity (not merely the first
// selected one); with nothing selected the camera stays where it is.
#include <gtest/gtest.h>

#include "game/core/user_input_id.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/userinput/user_input_system.h"
#include "support/report_recorder.h"
#include "support/scripted_input.h"
#include "support/selection_fixture.h"

namespace Zorv {
namespace {

using Device = UserInputSystem::Device;
constexpr int kKeyF = 0x21;

// Drives a real input system with scripted key presses and reads the result from the main camera's
// controller. That controller is reached through a global and outlives the test, so its zoom focus
// is saved in the setup and put back in the teardown.
class CameraFocusKeyTest : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("Carrier", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
    }
    void SetUpGame() override {
        game.AttachCommandSystem();
        system.SetChangeHandler(&system);
        system.m_UserInputMappings[UserInputID::ActionCameraFocus].AddMapping(Device::KEYBOARD, kKeyF, false, false, false);
        saved = Controller().zoomFocusPosition;
    }
    void TearDown() override {
        Controller().zoomFocusPosition = saved;
        SelectionFixture::TearDown();
    }
    static CameraController& Controller() { return g_CameraSystem.GetCameraController(0); }
    // Updates once with the key down and once with it up, so the system sees both changes and the
    // next tap is a new press.
    void Tap() {
        input.Press(kKeyF);
        system.Update();
        input.Release(kKeyF);
        system.Update();
    }

    // Declared before the input system, so it is constructed first and destroyed after it.
    Testing::ScriptedInput input;
    UserInputSystem system;
    Testing::ReportRecorder reports;
    CameraController::ZoomFocusPos saved;
};

TEST_F(CameraFocusKeyTest, TheKeyFocusesTheSubSelectedEntityAndNothingWithoutASelection) {
    Entity* first = Make("Carrier", 0);
    Entity* second = Make("Carrier", 0);
    // Nothing selected: the camera keeps its focus.
    Controller().zoomFocusPosition.zoomTarget = nullptr;
    Tap();
    EXPECT_EQ(Controller().zoomFocusPosition.zoomTarget, nullptr);
    selection.AddEntity(first);
    selection.AddEntity(second);
    // One step forward moves the sub-selection from the first ship to the second, so focusing the
    // first selected ship would fail the test.
    selection.CycleSubSelected(true);
    ASSERT_EQ(selection.GetSubSelectedEntity(), second);
    // Cleared again so that only the coming tap can set the target.
    Controller().zoomFocusPosition.zoomTarget = nullptr;
    Tap();
    EXPECT_EQ(Controller().zoomFocusPosition.zoomTarget, second);
    // The controller may still hold a pointer to a ship of this test, so it is told that both are
    // going.
    Controller().OnEntityRemoved(first);
    Controller().OnEntityRemoved(second);
    selection.SelectOnly(nullptr);
    reports.Clear();
}

}  // namespace
}  // namespace Zorv

// A zoom step of the camera: the impulse it starts (slowed while Shift is held, never added to
// the rest of the previous one), whether it aims at the cursor, and the tutorial's note that
// the player zoomed; the nearest the camera comes to a target; a focus set at a position.
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "engine/directx/direct_input.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/render/camera_controller.h"
#include "game/render/galaxy_camera.h"
#include "support/fake_clock.h"
#include "support/headless_game.h"
#include "support/render_test_entity.h"
#include "support/scripted_input.h"

namespace Zorv::Testing {
namespace {

// Index into the tutorial's `happened` flags of the entry that a zoom step sets.
constexpr int kZoomedEvent = 4;

// Ignores every input event. HoldShift needs a functor to run the keyboard update, but only the
// refreshed key state matters.
class NoInputChanges : public DirectInput::UpdateFunctor {
public:
    void OnKeyboardKey(int, int, bool) override {}
    void OnMouseButton(int, int, bool) override {}
    void OnMouseAxis(int, int, float) override {}
    void OnGamePadButton(int, int, bool) override {}
    void OnGamePadAxis(int, int, float) override {}
    void OnGamePadPad(int, int, int32_t, int32_t) override {}
};

// A controller on a camera of its own, with scripted input. The controller keeps a pointer to the
// camera, so the camera is declared before it and outlives it. The settings are global, hence the
// saved values.
class CameraZoomStepTest : public testing::Test {
protected:
    CameraZoomStepTest() : controller(0, &camera) {
        camera.SetProjection(0.7853982f, 10.0f, 10000000.0f);
        Direct3D::Viewport viewport;
        viewport.Width = 800;
        viewport.Height = 600;
        viewport.MaxZ = 1.0f;
        camera.SetViewport(viewport);
        controller.AttachGalaxy(&game.GetGalaxy());
        wasSetup = g_Settings->IsSetup();
        g_Settings->SetIsSetup(true);
        wasZoomToCursor = g_Settings->GetBool(CameraController::kZoomToCursorSetting);
    }
    // Runs even after a failed ASSERT, so neither a held Shift nor a changed setting reaches the
    // next test. The setup flag goes back last, after the setting has been written.
    ~CameraZoomStepTest() override {
        HoldShift(false);
        g_Settings->SetBool(CameraController::kZoomToCursorSetting, wasZoomToCursor);
        controller.ReleaseGalaxy();
        g_Settings->SetIsSetup(wasSetup);
    }
    // Works in two steps: the script changes the key, then the keyboard update makes g_DirectInput
    // take it over. Without the second step the controller would go on seeing the previous state.
    void HoldShift(bool held) {
        if (held) {
            input.Press(DirectInput::kLeftShift);
        } else {
            input.Release(DirectInput::kLeftShift);
        }
        NoInputChanges none;
        g_DirectInput.UpdateKeyboard(&none);
    }
    const GalaxyTutorial::Events& Events() { return game.GetGalaxy().GetTutorial().GetEvents(); }

    HeadlessGame game;
    ScriptedInput input;
    GalaxyCamera camera;
    CameraController controller;
    bool wasSetup = false;
    bool wasZoomToCursor = false;
};

TEST_F(CameraZoomStepTest, EachStepStartsAFreshImpulseAimsByItsDirectionAndTellsTheTutorial) {
    struct Case {
        const char* what;
        bool zoomIn;
        bool zoomToCursorSetting;
        bool shift;
        bool stepFlagBefore;
        float speedBefore;
        float speed;
        bool stepFlag;
    };
    // zoomMult 1 x secondsPerZoom 1, times slowZoomMult 0.2 with Shift; Shift also turns the
    // zoom-to-cursor setting round.
    const Case cases[] = {
        {"in, aimed at the cursor", true, true, false, false, 0.0f, 1.0f, true},
        {"in, not aimed: the flag keeps being set", true, false, false, true, 0.0f, 1.0f, true},
        {"in, not aimed: the flag keeps being clear", true, false, false, false, 0.0f, 1.0f, false},
        {"out clears the flag", false, true, false, true, 0.0f, 1.0f, false},
        {"a new step replaces what is left", true, true, false, false, 0.6f, 1.0f, true},
        {"Shift slows and turns the setting off", true, true, true, false, 0.0f, 0.2f, false},
        {"Shift slows and turns the setting on", true, false, true, false, 0.0f, 0.2f, true},
        {"Shift slows a step out", false, false, true, true, 0.0f, 0.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_Settings->SetBool(CameraController::kZoomToCursorSetting, c.zoomToCursorSetting);
        HoldShift(c.shift);
        // Cleared for each row, otherwise the flag set by an earlier row would satisfy the check.
        game.GetGalaxy().GetTutorial().ClearEvents();
        // The state before the step is set up by hand. The direction starts as the opposite of the
        // one asked for, so Zoom has to write it.
        controller.isZoomToCursorStep = c.stepFlagBefore;
        controller.zoomSpeed = c.speedBefore;
        controller.isZoomingIn = !c.zoomIn;

        controller.Zoom(c.zoomIn);

        // With 0.6 left over the result is 1.0 and not 1.6; with Shift it is 1 x 1 x 0.2 = 0.2.
        EXPECT_FLOAT_EQ(controller.zoomSpeed, c.speed);
        EXPECT_EQ(controller.isZoomingIn, c.zoomIn);
        // A step in that aims at the cursor sets the flag, a step in that does not aim leaves it
        // as it was, and a step out clears it. In the row where Shift turns the setting off, the
        // false is therefore the value from before.
        EXPECT_EQ(controller.isZoomToCursorStep, c.stepFlag);
        EXPECT_TRUE(Events().happened[kZoomedEvent]) << "the tutorial hears of every zoom step";
        HoldShift(false);
    }
}

TEST_F(CameraZoomStepTest, ATargetIsNeverNearerThanItsZoomMinimumOrItsRadius) {
    struct Case {
        const char* what;
        bool hasUserInterface;
        float minZoom;
        float radius;
        bool minDistanceDisabled;
        float expected;
    };
    // With an interface part the larger value wins: 500 against 100 gives 500, and 50 against 300
    // gives 300. The last two rows keep 500 and 300 but ignore both, and the debug toggle
    // overrides even an entity that has an interface part.
    const Case cases[] = {
        {"the zoom minimum when larger", true, 500.0f, 100.0f, false, 500.0f},
        {"the radius when larger", true, 50.0f, 300.0f, false, 300.0f},
        {"no interface part: 20", false, 500.0f, 300.0f, false, 20.0f},
        {"the debug toggle: 1", true, 500.0f, 300.0f, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderTestEntity target;
        target.hasUserInterface = c.hasUserInterface;
        target.minZoomDistance = c.minZoom;
        // Qualified to name the radius of the ISpatial base.
        target.ISpatial::radius = c.radius;
        GetMinDistanceDisabledToggle().value = c.minDistanceDisabled;
        EXPECT_FLOAT_EQ(controller.GetMinDistanceToTarget(&target), c.expected);
        // The getter also stores its result in the controller, so calling it changes state.
        EXPECT_FLOAT_EQ(controller.minDistanceToTarget, c.expected);
        // The toggle is shared, so it is switched off again before the next row.
        GetMinDistanceDisabledToggle().value = false;
    }
}

// A focus locked on an entity goes with the entity when it moves more than 0.1, and so does
// the point the camera looks at; while zoom to cursor is on it does so only when the
// constants lock zoom to cursor on moving entities.
TEST_F(CameraZoomStepTest, ALockedFocusFollowsItsMovingEntityUnlessZoomToCursorLetsItGo) {
    struct Case {
        const char* what;
        bool locksOnMovingEntities;
        bool zoomToCursor;
        float move;
        bool follows;
    };
    const Case cases[] = {
        {"zoom to cursor that locks on", true, true, 500.0f, true},
        {"zoom to cursor that does not lock on", false, true, 500.0f, false},
        {"no zoom to cursor", false, false, 500.0f, true},
        {"a move of no more than 0.1", true, false, 0.05f, false},
    };
    // The clock moves only when the test advances it, so each Update sees a known step of time.
    ScopedFakeTime time(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderTestEntity ship;
        ship.PlaceAt({100.0f, 0.0f, 200.0f});
        controller.constants.zoomToCursorLocksOnMovingEntities = c.locksOnMovingEntities;
        g_Settings->SetBool(CameraController::kZoomToCursorSetting, c.zoomToCursor);
        // No impulse is left, so any movement of the target comes from following the ship and not
        // from zooming.
        controller.zoomSpeed = 0.0f;
        controller.distanceToTarget = 1000.0f;
        controller.SetZoomFocusOnEntity(&ship, controller.zoomFocusPosition);
        ASSERT_TRUE(controller.IsLockedOnEntity());
        controller.targetBasis = GalaxyBasis();
        // The look-at point starts on the ship, so both the focus and the target are expected to
        // shift by the same amount.
        controller.targetBasis.Pos.SetSectorPosition({100.0f, 0.0f, 200.0f});
        // Copies, not references: Update changes the originals, and the difference is measured
        // against these.
        const GalaxyPosition targetBefore = controller.targetBasis.Pos;
        const GalaxyPosition focusBefore = controller.zoomFocusPosition.pos;

        // Moves along x only, by 500 or by 0.05, which lies under the threshold of 0.1; comparing
        // x alone is then enough.
        ship.PlaceAt({100.0f + c.move, 0.0f, 200.0f});
        time.clock.Advance(10);
        controller.Update();

        const GalaxyPosition& focus = controller.zoomFocusPosition.pos;
        const float focusMoved = focusBefore.GetVectorTo(focus).x;
        const float targetMoved = targetBefore.GetVectorTo(controller.targetBasis.Pos).x;
        EXPECT_NEAR(focusMoved, c.follows ? c.move : 0.0f, 1e-3f);
        EXPECT_NEAR(targetMoved, c.follows ? c.move : 0.0f, 1e-3f);
        // The ship dies with this pass of the loop, so the controller must drop its pointer first.
        controller.OnEntityRemoved(&ship);
    }
    controller.constants.zoomToCursorLocksOnMovingEntities = true;
}

// Every frame, zooming or not, the camera keeps at least the nearest distance its focus's
// entity allows.
TEST_F(CameraZoomStepTest, EveryFrameKeepsTheFocusEntitysNearestDistance) {
    ScopedFakeTime time(1000);
    RenderTestEntity planet;
    planet.hasUserInterface = true;
    planet.minZoomDistance = 300.0f;
    planet.PlaceAt({0.0f, 0.0f, 0.0f});
    controller.SetZoomFocusOnEntity(&planet, controller.zoomFocusPosition);
    // Without an impulse, the correction can only come from the ordinary frame update.
    controller.zoomSpeed = 0.0f;
    // Far nearer than the planet's minimum of 300, so Update has to push the camera out from 5 to
    // 300.
    controller.distanceToTarget = 5.0f;
    time.clock.Advance(10);
    controller.Update();
    EXPECT_FLOAT_EQ(controller.distanceToTarget, 300.0f);
    // Makes the controller forget the planet before this local is destroyed; the fixture's
    // controller lives longer.
    controller.OnEntityRemoved(&planet);
}

}  // namespace
}  // namespace Zorv::Testing

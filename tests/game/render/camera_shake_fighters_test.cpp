// A camera locked on a fighter or a squad shakes less: both translation offsets of a shake
// frame are cut to the constants' fighter factor; any other target, or a focus that is not
// locked on its entity, shakes in full.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/math/random_stream.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/render/camera_controller.h"
#include "game/render/galaxy_camera.h"
#include "support/fake_clock.h"
#include "support/headless_game.h"
#include "support/render_test_entity.h"

namespace Zorv::Testing {
namespace {

// Stands in for a squad: the override hands out this object where a squad is asked for. The
// using-declaration keeps the base overloads of the same name visible, since the override would
// otherwise hide them.
class ShakeSquadEntity : public RenderTestEntity, public ISquad {
public:
    ISquad* GetISquadPtr() override { return static_cast<ISquad*>(this); }
    using RenderTestEntity::GetISquadPtr;
};
class ShakeFighterEntity : public RenderTestEntity, public IFighter {
public:
    IFighter* GetIFighterPtr() override { return static_cast<IFighter*>(this); }
    using RenderTestEntity::GetIFighterPtr;
};

class CameraShakeFightersTest : public testing::Test {
protected:
    // The body runs after all members are initialised, so shakeWasOn already holds the earlier
    // setting when shaking is switched on here.
    CameraShakeFightersTest() : controller(0, &camera) {
        g_Settings->SetBool(CameraController::kShakeCameraSetting, true);
    }
    ~CameraShakeFightersTest() override { g_Settings->SetBool(CameraController::kShakeCameraSetting, shakeWasOn); }

    // The translation pass of the first shake frame, with the focus on the target.
    std::pair<Vector3, Vector3> FirstFrame(Entity* target, CameraController::ZoomFocusType type) {
        // Start from a fresh focus so nothing from the previous case carries over; type and target
        // are then the only focus inputs that differ between calls.
        controller.zoomFocusPosition = CameraController::ZoomFocusPos();
        controller.zoomFocusPosition.isValid = true;
        controller.zoomFocusPosition.type = type;
        controller.zoomFocusPosition.zoomTarget = target;
        origin.PlaceAt({0.0f, 0.0f, 0.0f});
        controller.StartShake(&origin, Vector3(), 1.0f, 0.0f, 40000.0f);
        // Reseeding on every call gives each frame the same random sequence, so frames can be
        // compared axis by axis. It comes after StartShake, so draws made there cannot shift the
        // sequence.
        g_Core->GetRandomStream(1).Seed(21);
        // The clock runs on between calls, but each shake is started just before this step and so
        // is always 40 old when applied.
        time.clock.Advance(40);
        GalaxyBasis basis;
        controller.ApplyShake(basis, true, false, false);
        return {controller.shakeInfo.shakeTranslation, controller.shakeInfo.destabiliseTranslation};
    }

    // Members are built in this order: the fake time is in place before the game and controller,
    // and the camera exists before the controller takes its address.
    ScopedFakeTime time{1000};
    HeadlessGame game;
    bool shakeWasOn = g_Settings->GetBool(CameraController::kShakeCameraSetting);
    GalaxyCamera camera;
    CameraController controller;
    RenderTestEntity origin;
};

TEST_F(CameraShakeFightersTest, LockedOnAFighterOrASquadTheOffsetsAreCutToTheFighterFactor) {
    using Type = CameraController::ZoomFocusType;
    RenderTestEntity ship;
    // The uncut baseline, taken with a target that is neither fighter nor squad.
    const auto full = FirstFrame(&ship, Type::Entity);
    // With a zero baseline, every factor would match and the cases below would prove nothing.
    ASSERT_GT(full.first.GetLength(), 0.0f);
    ASSERT_GT(full.second.GetLength(), 0.0f);

    ShakeFighterEntity fighter;
    ShakeSquadEntity squad;
    struct Case {
        const char* what;
        Entity* target;
        Type type;
        float factor;
    };
    // The last case reuses the fighter with another focus type, so only the lock can explain the
    // difference from the first.
    const Case cases[] = {
        {"locked on a fighter", &fighter, Type::Entity, 0.3f},
        {"locked on a squad", &squad, Type::Entity, 0.3f},
        {"a ship", &ship, Type::Entity, 1.0f},
        {"a fighter the focus is not locked on", &fighter, Type::Close, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto frame = FirstFrame(c.target, c.type);
        // Each row pairs the case's component with the baseline's.
        const float shake[3][2] = {{frame.first.x, full.first.x}, {frame.first.y, full.first.y},
                                   {frame.first.z, full.first.z}};
        const float drift[3][2] = {{frame.second.x, full.second.x}, {frame.second.y, full.second.y},
                                   {frame.second.z, full.second.z}};
        for (int axis = 0; axis < 3; ++axis) {
            // For example, a baseline component of 2.0 must come out as 0.6 under factor 0.3.
            EXPECT_NEAR(shake[axis][0], shake[axis][1] * c.factor, 1e-4f) << axis;
            EXPECT_NEAR(drift[axis][0], drift[axis][1] * c.factor, 1e-6f) << axis;
        }
    }
}

}  // namespace
}  // namespace Zorv::Testing

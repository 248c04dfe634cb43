// When the user interface moves the main camera to an entity, the icons that were fading out
// vanish at the next frame instead of fading on; icons fading in go on fading in.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/galaxy/galaxy.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/userinput/user_interface.h"
#include "support/fake_clock.h"
#include "support/headless_game.h"
#include "support/render_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Runs the visibility and icon systems of view 0 frame by frame on a fake clock, so that an icon's
// fade can be read at a chosen moment. Add registers an entity with the galaxy's spatial system
// and with the candidate list, and Frame builds the visible lists from those candidates and then
// the icons from the lists. The test brings one icon halfway out and the other partway in, moves
// the camera, and compares the fades across one short frame. The camera system is global, so
// TearDown takes the entities out of it and puts the saved focus back before shutting it down.
class CameraJumpFadingIcons : public testing::Test {
protected:
    void SetUp() override {
        g_CameraSystem.StartUp(&game.GetGalaxy());
        Direct3D::Viewport viewport;
        viewport.Width = 800;
        viewport.Height = 600;
        viewport.MaxZ = 1.0f;
        g_CameraSystem.SetViewport(0, viewport);
        CameraController& controller = g_CameraSystem.GetCameraController(0);
        savedFocus = controller.zoomFocusPosition;
        controller.distanceToTarget = 100.0f;
        controller.verticalAngle = 0.0f;
    }
    void TearDown() override {
        CameraController& controller = g_CameraSystem.GetCameraController(0);
        // The entities die with the fixture, and the jump leaves zoomTarget pointing at one of
        // them, so the controller is told of each removal while the entity still exists.
        for (auto& e : entities) controller.OnEntityRemoved(e.get());
        controller.zoomFocusPosition = savedFocus;
        g_CameraSystem.EndFrame();
        for (auto& e : entities) game.GetGalaxy().m_SpatialSystem.RemoveEntity(e.get(), EntityRemovalReason::Released);
        game.GetGalaxy().m_SensorSystem.Update();
        g_CameraSystem.ShutDown();
    }
    RenderTestEntity& Add(const Vector3& position) {
        entities.push_back(std::make_unique<RenderTestEntity>());
        RenderTestEntity& e = *entities.back();
        e.PlaceAt(position);
        e.SetGalaxy(&game.GetGalaxy());
        // The test later clears iconWanted alone to send an icon away; hasIcon stays true
        // throughout.
        e.hasIcon = e.iconWanted = true;
        e.hasUserInterface = true;
        candidates.push_back(&e);
        game.GetGalaxy().m_SpatialSystem.AddEntity(&e);
        return e;
    }
    // Every candidate passes through the frame; the entity given only chooses whose fade is
    // returned. The fade is read after the icons are built and before the frame is closed.
    float Frame(RenderTestEntity& entity, uint32_t milliseconds) {
        time.clock.Advance(milliseconds);
        VisibilitySystem& lists = g_CameraSystem.GetVisibilitySystem(0);
        ++lists.FrameCounter();
        lists.BuildFrom(g_CameraSystem.GetCameraController(0), candidates);
        g_CameraSystem.GetMainViewIconSystem(0).Build(lists);
        const float value = entity.IMainViewIcon::GetVisibility(0).fade.value;
        g_CameraSystem.EndFrame();
        return value;
    }

    ScopedFakeTime time;
    HeadlessGame game;
    std::vector<std::unique_ptr<RenderTestEntity>> entities;
    VisibilitySystem::EntityList candidates;
    CameraController::ZoomFocusPos savedFocus;
};

TEST_F(CameraJumpFadingIcons, AFocusJumpDropsTheIconsFadingOutAndKeepsThoseFadingIn) {
    RenderTestEntity& leaving = Add({0.0f, 0.0f, 500.0f});
    RenderTestEntity& target = Add({50.0f, 0.0f, 500.0f});
    game.GetGalaxy().m_SensorSystem.Update();
    ASSERT_TRUE(UserInterface::CanFocusCameraOnEntity(&target));
    // A frame of 0 ms lets the icons appear first, so the next 500 ms count wholly towards fading
    // in and end at 1.
    Frame(leaving, 0);
    EXPECT_NEAR(Frame(leaving, 500), 1.0f, 1e-4f);
    // The target's icon goes, then comes back while the other one starts to fade out.
    target.iconWanted = false;
    // Two frames of 600 ms take the target's icon away, so that it has to fade in afresh once it
    // is wanted again.
    Frame(target, 600);
    Frame(target, 600);
    target.iconWanted = true;
    leaving.iconWanted = false;
    Frame(leaving, 250);
    EXPECT_NEAR(Frame(leaving, 250), 0.5f, 1e-4f);
    const float arriving = target.IMainViewIcon::GetVisibility(0).fade.value;
    EXPECT_LT(arriving, 1.0f) << "still fading in";
    UserInterface::FocusCameraOnEntity(0, &target);
    EXPECT_EQ(g_CameraSystem.GetCameraController(0).zoomFocusPosition.zoomTarget, &target);
    // Ten milliseconds of ordinary fading would take only a little off the 0.5 reached before, so
    // an exact 0 can come only from the jump.
    EXPECT_EQ(Frame(leaving, 10), 0.0f);
    // The frame just run for the leaving entity has moved the target's fade too, so it is read
    // directly. It may have grown in those 10 ms but must not have dropped or started over.
    EXPECT_GE(target.IMainViewIcon::GetVisibility(0).fade.value, arriving);
}

}  // namespace
}  // namespace Zorv::Testing

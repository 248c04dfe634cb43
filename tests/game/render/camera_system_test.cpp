/*
 * Drives a CameraSystem inside a headless game and checks what the rest of the engine sees of
 * camera 0. StartUp hands the system out through process-wide pointers (the render scene, the
 * viewport access and the game events' camera view), and ShutDown takes it back out, so the tests
 * that start it up also shut it down. Between the two, calls made through those pointers must end
 * in camera 0 or its controller. UpdateFrame and EndFrame bracket a frame, and the data gathered
 * for drawing lasts no longer than that. The archive tests need no start-up: they write the
 * cameras as text and compare the text or the values read back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/entity/support/entity_archive.h"
#include "game/render/camera_system.h"
#include "game/render/effect/exhaust_trail_effect.h"
#include "support/headless_game.h"
#include "support/render_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// The lines of a text record without their leading blanks.
std::string Squeezed(const std::string& text) {
    std::string out;
    // Starts true so that blanks before the very first line are dropped as well.
    bool lineStart = true;
    for (char c : text) {
        // Skipping leaves lineStart set, so a whole run of blanks goes: "\t\tpos 1" becomes "pos
        // 1", while the blank inside the line stays.
        if (lineStart && (c == ' ' || c == '\t')) continue;
        lineStart = c == '\n';
        // Carriage returns are dropped, so line ends come out as a bare newline whichever way the
        // record was written.
        if (c != '\r') out += c;
    }
    return out;
}

// Gives each test a CameraSystem of its own. The game is declared first, so it is built before the
// cameras and destroyed after them.
class CameraSystemTest : public testing::Test {
protected:
    // Runs while both members still exist, so the controller lets go of the galaxy before the game
    // that owns it is destroyed. It also covers tests that never call ShutDown or that stop early
    // at a failed ASSERT.
    ~CameraSystemTest() override { cameras.GetCameraController(0).ReleaseGalaxy(); }
    HeadlessGame game;
    CameraSystem cameras;
};

TEST_F(CameraSystemTest, FrameCounterAdvancesOnlyWithAGalaxy) {
    cameras.UpdateFrame(nullptr);
    EXPECT_EQ(cameras.GetFrameCounter(0), 0);
    // Not yet active: the counter still advances.
    cameras.UpdateFrame(&game.GetGalaxy());
    EXPECT_EQ(cameras.GetFrameCounter(0), 1);
    EXPECT_FALSE(cameras.IsCameraActive(0));
    // Set by hand so that the reset in EndFrame shows; left at 0 the check would pass without any
    // reset.
    cameras.GetCameraInfo(0).numEffectItems = 2;
    cameras.EndFrame();
    EXPECT_EQ(cameras.GetCameraInfo(0).numEffectItems, 0);

    cameras.ActivateCamera(0);
    EXPECT_TRUE(cameras.IsCameraActive(0));
    EXPECT_EQ(cameras.GetNumEnabledCameras(), 1);
    EXPECT_EQ(cameras.GetEnabledCamera(0), 0);
    cameras.UpdateFrame(&game.GetGalaxy());
    // Two updates had a galaxy, one before and one after activation, and the null one added
    // nothing: 0, 1, 2.
    EXPECT_EQ(cameras.GetCameraFrameStamp(0), 2);
    cameras.EndFrame();
}

// The exhaust trails camera 0 draws are the frame's: listed as the ships add them (a ship
// updated twice in a frame is listed twice), emptied with the frame's end, and a trail that
// goes away before it is drawn leaves every entry it had.
TEST_F(CameraSystemTest, CameraZerosExhaustTrailsLastOneFrame) {
    cameras.StartUp(&game.GetGalaxy());
    ExhaustTrailEffectSystem* trails = cameras.GetExhaustTrailEffectSystem(0);
    ASSERT_NE(trails, nullptr);
    auto kept = std::make_unique<ExhaustTrailEffect>(nullptr);
    auto gone = std::make_unique<ExhaustTrailEffect>(nullptr);
    // The system is given plain pointers; the unique_ptrs here stay the owners.
    trails->AddEffect(kept.get());
    trails->AddEffect(gone.get());
    trails->AddEffect(gone.get());
    EXPECT_EQ(trails->GetNumEffects(), 3);
    // Destroying the effect takes out both of its entries, 3 - 2 = 1, so no dangling pointer waits
    // for the draw.
    gone.reset();
    EXPECT_EQ(trails->GetNumEffects(), 1);
    // The kept trail is still alive here, so the list is emptied by the end of the frame and not
    // by a destructor.
    cameras.EndFrame();
    EXPECT_EQ(trails->GetNumEffects(), 0);
    cameras.ShutDown();
}

TEST_F(CameraSystemTest, StartUpMakesCameraZeroTheSceneAndShutDownWithdrawsIt) {
    // Remembered because ShutDown has to put back the scene that was there before, which need not
    // be null.
    IRenderScene* before = g_RenderScene;
    cameras.StartUp(&game.GetGalaxy());
    EXPECT_EQ(g_RenderScene, &cameras);
    EXPECT_EQ(GetCameraViewports(), &cameras);
    EXPECT_EQ(cameras.GetCamera(0).GetFarPlane(), 10000000.0f);
    Direct3D::Viewport viewport;
    viewport.Width = 1024;
    viewport.Height = 768;
    viewport.MaxZ = 1.0f;
    // Set through the global access and read back from the camera itself, which shows that index 0
    // reaches this system's camera.
    GetCameraViewports()->SetCameraViewport(0, viewport);
    EXPECT_EQ(cameras.GetCamera(0).GetViewport(), viewport);
    cameras.ShutDown();
    EXPECT_EQ(g_RenderScene, before);
    EXPECT_EQ(cameras.GetCameraController(0).GetGalaxy(), nullptr);
    EXPECT_FALSE(cameras.IsCameraActive(0));
}

// The game events ask camera 0 what it is locked on and whether it is near an orbit body.
TEST_F(CameraSystemTest, CameraZeroIsTheGameEventsCameraWhileStartedUp) {
    IGameEventCameraView* before = GetGameEventCameraView();
    // StartUp takes this place only when it is empty, as the end of the test shows, so a view that
    // is already installed has to be cleared first.
    SetGameEventCameraView(nullptr);
    cameras.StartUp(&game.GetGalaxy());
    ASSERT_EQ(GetGameEventCameraView(), &cameras);
    // A reference into the live controller: each write below changes what the view answers next.
    CameraController::ZoomFocusPos& focus = cameras.GetCameraController(0).zoomFocusPosition;
    RenderTestEntity ship;
    focus.zoomTarget = &ship;
    focus.isValid = true;
    struct Case {
        CameraController::ZoomFocusType type;
        bool isValid;
        Entity* focused;
    };
    // zoomTarget is the ship in all four rows, so a null answer comes from the type or the
    // validity flag and not from a missing target.
    const Case cases[] = {{CameraController::ZoomFocusType::Entity, true, &ship},
                          {CameraController::ZoomFocusType::Entity, false, nullptr},
                          {CameraController::ZoomFocusType::Close, true, nullptr},
                          {CameraController::ZoomFocusType::Far, true, nullptr}};
    for (const Case& c : cases) {
        focus.type = c.type;
        focus.isValid = c.isValid;
        EXPECT_EQ(GetGameEventCameraView()->GetFocusedEntity(), c.focused) << static_cast<int>(c.type) << " " << c.isValid;
    }
    // An entity that is no orbit body is never near.
    EXPECT_FALSE(GetGameEventCameraView()->IsCameraNearPlanet(&ship));
    EXPECT_FALSE(GetGameEventCameraView()->IsCameraNearPlanet(nullptr));
    // Clears the pointer to the ship, a local of this test, out of the controller.
    focus = CameraController::ZoomFocusPos();
    cameras.ShutDown();
    EXPECT_EQ(GetGameEventCameraView(), nullptr);
    // Another camera view installed first stays.
    struct OtherView : IGameEventCameraView {
        Entity* GetFocusedEntity() const override { return nullptr; }
        bool IsCameraNearPlanet(const Entity*) const override { return false; }
    } other;
    SetGameEventCameraView(&other);
    cameras.StartUp(&game.GetGalaxy());
    EXPECT_EQ(GetGameEventCameraView(), &other);
    cameras.ShutDown();
    // ShutDown withdraws only the system's own view; clearing the place regardless would drop the
    // other one.
    EXPECT_EQ(GetGameEventCameraView(), &other);
    // The pointer outlives the test while `other` does not, so the earlier view must be back
    // before the scope ends.
    SetGameEventCameraView(before);
}

// Explosions and impacts shake the camera through the scene: camera 0's controller takes
// the shake, and an entity going away leaves its last origin behind.
TEST_F(CameraSystemTest, TheSceneShakesTheControllerOfCameraZero) {
    cameras.StartUp(&game.GetGalaxy());
    RenderTestEntity ship;
    ship.PlaceAt({2000.0f, 0.0f, 0.0f});
    g_RenderScene->StartShake(&ship, Vector3(0.0f, 10.0f, 0.0f), 1.0f, 0.0f, 40000.0f);
    CameraController::ShakeInfo& shake = cameras.GetCameraController(0).shakeInfo;
    EXPECT_EQ(shake.originEntity, &ship);
    EXPECT_NEAR(shake.duration, 4.0f, 1e-5f);
    // A copy taken while the ship is still attached, to compare with the answer after its removal.
    const GalaxyPosition origin = shake.GetOrigin();
    // The ship stands at y = 0, so the 10 comes from the vector passed to StartShake.
    EXPECT_NEAR(origin.SectorPosition.y, 10.0f, 1e-5f);
    cameras.OnEntityRemoved(&ship);
    EXPECT_EQ(shake.originEntity, nullptr);
    // With the entity gone the origin must come from a stored position, and it must equal the last
    // one the entity gave.
    EXPECT_EQ(shake.GetOrigin(), origin);
    cameras.ShutDown();
}

TEST_F(CameraSystemTest, TheSectionHoldsCameraAndControllerAndRoundTrips) {
    GalaxyBasis placed;
    placed.Pos.SetSectorPosition({100.0f, 200.0f, 300.0f});
    placed.Rot.SetOrientation({0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f});
    cameras.GetCamera(0).SetBasis(placed);
    CameraController& controller = cameras.GetCameraController(0);
    controller.distanceToTarget = 1234.5f;
    controller.zoomFocusPosition.isValid = true;
    controller.zoomFocusPosition.type = CameraController::ZoomFocusType::Far;
    controller.zoomFocusPosition.screenDistance = 17.0f;

    const std::string text = Squeezed(game.RecordText([&](Archive& a) { a.WriteObject(u"cameraSystem", cameras); }));
    // Keys in the order they must appear. "camera" stands twice: once for the camera's own record
    // and once after targetBasis.
    const char* const order[] = {"cameraSystem", "cameraInfo", "camera", "Basis", "cameraController",
                                 "zoomFocusPosition", "isValid TRUE", "pos", "orbitBody", "entityID -1", "zoomTarget",
                                 "screenDistance 17", "type \"Far\"", "distanceToTarget 1234.5", "targetBasis", "camera"};
    size_t at = 0;
    for (const char* key : order) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << "\n" << text;
        // Going on one character past the last hit keeps "camera" from matching inside the
        // "cameraInfo" just found, yet skips nothing that follows.
        at = found + 1;
    }

    // Two receivers, so that the values checked on the third have passed through two writes and
    // two reads.
    CameraSystem second, third;
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { cameras.WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    EXPECT_EQ(third.GetCamera(0).GetBasis().Pos, placed.Pos);
    EXPECT_EQ(third.GetCameraController(0).distanceToTarget, 1234.5f);
    EXPECT_EQ(third.GetCameraController(0).zoomFocusPosition.type, CameraController::ZoomFocusType::Far);
}

TEST_F(CameraSystemTest, ASnapshotWritesTheDefaultsWhereverTheCameraIs) {
    GalaxyBasis placed;
    placed.Pos.SetSectorPosition({100.0f, 200.0f, 300.0f});
    cameras.GetCamera(0).SetBasis(placed);
    cameras.GetCameraController(0).distanceToTarget = 999.0f;
    cameras.GetCameraController(0).zoomFocusPosition.isValid = true;
    cameras.GetCameraController(0).zoomFocusPosition.type = CameraController::ZoomFocusType::Close;
    CameraSystem fresh;
    // The snapshot writes a distance of 0, so the reference object is given that value explicitly.
    fresh.GetCameraController(0).distanceToTarget = 0.0f;
    const std::string expected = game.RecordText([&](Archive& a) { fresh.WriteContents(a); });
    // A static switch that outlasts this test. It is turned back on right after the one recording,
    // before any check.
    EntityArchive::SetUserInterfaceStateSaved(false);
    const std::string snapshot = game.RecordText([&](Archive& a) { cameras.WriteContents(a); });
    EntityArchive::SetUserInterfaceStateSaved(true);
    EXPECT_EQ(snapshot, expected);
    EXPECT_NE(Squeezed(snapshot).find("type \"Invalid\""), std::string::npos);
    EXPECT_NE(Squeezed(snapshot).find("distanceToTarget 0"), std::string::npos);
}

}  // namespace
}  // namespace Zorv::Testing

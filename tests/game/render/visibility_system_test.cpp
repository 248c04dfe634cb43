/*
 * Places test entities in front of a camera and checks which of them a frame lists as meshes and
 * icons, and what the icon system then makes of the icon list. A frame steps the counter and
 * builds the lists from the candidates, then builds the icons from those lists, and EndFrame
 * empties them. Per-camera records stay current only while the counter keeps the value they were
 * stamped with, so the counter has to move before each build. Fades run on a fake clock, which the
 * tests advance by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/render/camera_system.h"
#include "support/fake_clock.h"
#include "support/headless_game.h"
#include "support/render_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Camera 0 active on the harness's galaxy, 100 units behind the origin looking along +z.
class VisibilitySystemTest : public testing::Test {
protected:
    VisibilitySystemTest() {
        cameras.StartUp(&game.GetGalaxy());
        Direct3D::Viewport viewport;
        // With 800 by 600 pixels an entity on the view axis lands at (400, 300), the screen
        // position the tests expect.
        viewport.Width = 800;
        viewport.Height = 600;
        viewport.MaxZ = 1.0f;
        cameras.SetViewport(0, viewport);
        CameraController& controller = cameras.GetCameraController(0);
        controller.distanceToTarget = 100.0f;
        controller.verticalAngle = 0.0f;
    }
    // Ends a frame the test may have left open and shuts the cameras down while the entities and
    // the game still exist, as members are destroyed only after this body.
    ~VisibilitySystemTest() override {
        cameras.EndFrame();
        cameras.ShutDown();
    }
    // Each entity has its own allocation, so the returned reference and the raw pointer in
    // candidates stay valid when the vector grows.
    RenderTestEntity& Add(const Vector3& position) {
        entities.push_back(std::make_unique<RenderTestEntity>());
        entities.back()->PlaceAt(position);
        candidates.push_back(entities.back().get());
        return *entities.back();
    }
    // Does not end the frame: a test that builds twice must call EndFrame in between, or the
    // second build finds full lists and reports an assert.
    void Build() {
        ++cameras.GetVisibilitySystem(0).FrameCounter();
        cameras.GetVisibilitySystem(0).BuildFrom(cameras.GetCameraController(0), candidates);
    }
    VisibilitySystem& Lists() { return cameras.GetVisibilitySystem(0); }

    // Declared first, so the fake time is in place before the game and the cameras are built and
    // is removed after they are gone.
    ScopedFakeTime time;
    HeadlessGame game;
    CameraSystem cameras;
    std::vector<std::unique_ptr<RenderTestEntity>> entities;
    VisibilitySystem::EntityList candidates;
};

TEST_F(VisibilitySystemTest, MeshesAndIconsAreListedWithTheFramesRecords) {
    RenderTestEntity& near = Add({0.0f, 0.0f, 50.0f});
    near.meshShown = true;
    near.hasIcon = near.iconWanted = true;
    RenderTestEntity& far = Add({0.0f, 0.0f, 900.0f});
    far.hasIcon = far.iconWanted = true;
    // Both ties are 500 units ahead of the camera and 10 to one side, so their distances are equal
    // and only the order of adding can separate them.
    RenderTestEntity& tieA = Add({10.0f, 0.0f, 400.0f});
    tieA.hasIcon = tieA.iconWanted = true;
    RenderTestEntity& tieB = Add({-10.0f, 0.0f, 400.0f});
    tieB.hasIcon = tieB.iconWanted = true;
    // Has an icon but does not want it shown, so it stays off the icon list and gets no screen
    // position.
    RenderTestEntity& iconless = Add({0.0f, 0.0f, 300.0f});
    iconless.hasIcon = true;
    Build();

    EXPECT_EQ(Lists().m_MeshList, (VisibilitySystem::EntityList{&near}));
    // Farthest first; equal distances keep the candidates' order.
    EXPECT_EQ(Lists().m_IconList, (VisibilitySystem::EntityList{&far, &tieA, &tieB, &near}));
    EXPECT_TRUE(near.IsDistanceToCameraValid(0));
    // The camera stands at z = -100 and the entity at z = 50, which makes 150.
    EXPECT_NEAR(near.GetDistanceToCamera(0), 150.0f, 0.01f);
    // The entity inherits a GetVisibility from IRender and another from IMainViewIcon, so each
    // call has to name the base it means.
    EXPECT_TRUE(near.IRender::GetVisibility(0).IsScreenSpaceInfoValid());
    EXPECT_EQ(near.IRender::GetVisibility(0).screenX, 400);
    EXPECT_TRUE(far.IsRenderBasisValid(0));
    EXPECT_FALSE(iconless.IRender::GetVisibility(0).IsScreenSpaceInfoValid());

    std::u16string text;
    Lists().AppendDebugText(text, &game.GetGalaxy());
    EXPECT_EQ(text, u"# Potentials: 0\n# Meshs: 1\n# NearPlanets: 0\n# Icons: 4\n# Fleets: 0\n");

    // The next frame without a build leaves no record current.
    cameras.EndFrame();
    ++Lists().FrameCounter();
    EXPECT_FALSE(near.IRender::GetVisibility(0).IsScreenSpaceInfoValid());
    EXPECT_TRUE(Lists().m_MeshList.empty());
}

TEST_F(VisibilitySystemTest, ABuildOnListsLeftFullReportsAndStartsAfresh) {
    RenderTestEntity& shown = Add({0.0f, 0.0f, 50.0f});
    shown.meshShown = true;
    Build();
    ReportRecorder reports;
    Build();
    EXPECT_EQ(reports.CountAsserts(u"m_MeshList.Size() == 0"), 1);
    // One entry and not two: the leftover list was emptied before the entity was added again.
    EXPECT_EQ(Lists().m_MeshList.size(), 1u);
}

TEST_F(VisibilitySystemTest, WhileTheFrontEndShowsAScreenEveryPlanetIsAMesh) {
    RenderTestEntity& planet = Add({0.0f, 0.0f, 50000.0f});
    planet.isPlanet = true;
    EXPECT_FALSE(VisibilitySystem::IsEntityMeshVisibleInCamera(&planet, 0));
    // The query outlives the test, so it is set back to null below; otherwise later tests would
    // see the front end as shown.
    SetFrontEndScreenQuery([] { return true; });
    EXPECT_TRUE(VisibilitySystem::IsEntityMeshVisibleInCamera(&planet, 0));
    SetFrontEndScreenQuery(nullptr);
    RenderTestEntity& meshless = Add({0.0f, 0.0f, 5.0f});
    meshless.hasMesh = false;
    EXPECT_FALSE(VisibilitySystem::IsEntityMeshVisibleInCamera(&meshless, 0));
}

TEST_F(VisibilitySystemTest, OnScreenIconsAreAskedForTheirIconsAndTheListIsBounded) {
    RenderTestEntity& seen = Add({0.0f, 0.0f, 500.0f});
    seen.hasIcon = seen.iconWanted = true;
    // At z = -500 this one lies behind the camera, which stands at z = -100 and looks along +z.
    RenderTestEntity& behind = Add({0.0f, 0.0f, -500.0f});
    behind.hasIcon = behind.iconWanted = true;
    Build();
    cameras.GetMainViewIconSystem(0).Build(Lists());
    EXPECT_EQ(seen.iconAdds, 1);
    EXPECT_EQ(seen.lastIconPoint, (Point{400, 300}));
    EXPECT_EQ(behind.iconAdds, 0);

    ReportRecorder reports;
    MainViewIconSystem& icons = cameras.GetMainViewIconSystem(0);
    for (int i = 0; i < 2005; ++i) cameras.AddMainViewIcon(0, &seen, Rectangle{1, 2, 3, 4}, 0.5f, 0.0f, 1.0f, 0);
    // The list stops at 1999 icons, so the last 6 of the 2005 calls add nothing and the first icon
    // stays in front.
    EXPECT_EQ(icons.GetIcons().size(), 1999u);
    EXPECT_EQ(icons.GetIcons().front().area, (Rectangle{1, 2, 3, 4}));
    cameras.EndFrame();
    EXPECT_TRUE(icons.GetIcons().empty());
    EXPECT_EQ(icons.m_NearFocusAlpha, 1.0f);
    // Once per run, whatever the frame.
    for (int i = 0; i < 2000; ++i) cameras.AddMainViewIcon(0, &seen, Rectangle{}, 0.5f, 0.0f, 1.0f, 0);
    // The 2000 calls after EndFrame pass the limit a second time, yet the warning count stays at
    // one.
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, MainViewIconSystem::kIconsExceededWarning), 1);
}

TEST_F(VisibilitySystemTest, UpdateFrameWithoutAGalaxyKeepsTheCounter) {
    // Compared with a value read beforehand, so the test does not depend on where StartUp leaves
    // the counter.
    const int before = cameras.GetFrameCounter(0);
    cameras.UpdateFrame(nullptr);
    EXPECT_EQ(cameras.GetFrameCounter(0), before);
    cameras.UpdateFrame(&game.GetGalaxy());
    EXPECT_EQ(cameras.GetFrameCounter(0), before + 1);
}

TEST_F(VisibilitySystemTest, IconsFadeInAndOutAndAJumpDropsTheFadingOnes) {
    RenderTestEntity& entity = Add({0.0f, 0.0f, 500.0f});
    entity.hasIcon = entity.iconWanted = true;
    MainViewIconSystem& icons = cameras.GetMainViewIconSystem(0);
    // Runs one whole frame after moving the clock. The fade value and the list are read before
    // EndFrame, which empties the list.
    const auto frame = [&](uint32_t milliseconds) {
        time.clock.Advance(milliseconds);
        Build();
        icons.Build(Lists());
        const float value = entity.IMainViewIcon::GetVisibility(0).fade.value;
        const bool listed = !Lists().m_IconList.empty();
        cameras.EndFrame();
        return std::make_pair(listed, value);
    };
    frame(0);  // the fade's clock starts
    // A full fade takes 500 ms: 100 ms give 0.2, and the next 500 ms would give 1.2 but stop at 1.
    EXPECT_NEAR(frame(100).second, 0.2f, 1e-4f);
    EXPECT_NEAR(frame(500).second, 1.0f, 1e-4f);
    // No longer wanted: still listed while it fades out. The turn starts the fade's clock
    // again, so the time before the turn does not count towards the fade out.
    entity.iconWanted = false;
    const auto turned = frame(250);
    EXPECT_TRUE(turned.first);
    EXPECT_NEAR(turned.second, 1.0f, 1e-4f);
    const auto fading = frame(250);
    EXPECT_TRUE(fading.first);
    EXPECT_NEAR(fading.second, 0.5f, 1e-4f);
    // The camera jumps: the fading icon is gone at once, and off the list the next frame.
    icons.ResetFadingIcons();
    EXPECT_EQ(frame(10).second, 0.0f);
    EXPECT_FALSE(frame(10).first);
}

TEST_F(VisibilitySystemTest, AnAddedIconStampsItsRecordOnceAFrame) {
    RenderTestEntity& entity = Add({0.0f, 0.0f, 500.0f});
    entity.hasIcon = true;
    Build();
    // The icon is not wanted, so the build leaves this record unstamped and the explicit add below
    // is the first to stamp it.
    IMainViewIcon::Visibility& record = entity.IMainViewIcon::GetVisibility(0);
    EXPECT_FALSE(record.IsCacheValid());
    cameras.AddMainViewIcon(0, &entity, Rectangle{1, 2, 30, 40}, 0.5f, 0.25f, 0.75f, 1);
    EXPECT_TRUE(record.IsCacheValid());
    EXPECT_EQ(record.area, (Rectangle{1, 2, 30, 40}));
    EXPECT_EQ(record.isSolarSystemIcon, 1);
    const MainViewIcon& icon = cameras.GetMainViewIconSystem(0).GetIcons().back();
    EXPECT_FALSE(icon.isDrawnAfterMeshes);
    EXPECT_EQ(icon.alpha, 0.75f);
    ReportRecorder reports;
    cameras.AddMainViewIcon(0, &entity, Rectangle{}, 0.5f, 0.0f, 1.0f, 0);
    // The record already carries this frame's stamp, so a second add for the same entity and
    // camera is reported.
    EXPECT_EQ(reports.CountAsserts(u"!IsCacheValid()"), 1);
    cameras.EndFrame();
    // The next frame's counter makes the record old.
    Build();
    EXPECT_FALSE(record.IsCacheValid());
}

bool g_FrontEndShown = false;
bool FrontEndShown() { return g_FrontEndShown; }

TEST_F(VisibilitySystemTest, IconsAwayFromTheFocusAreDimmed) {
    MainViewIconSystem& icons = cameras.GetMainViewIconSystem(0);
    RenderTestEntity& entity = Add({0.0f, 0.0f, 500.0f});
    // No focus (the galaxy has no stars): every icon keeps its alpha, both factors are 1.
    Build();
    // Unlike the other tests, this one passes the controller as well, which brings the choice of a
    // focus into the build.
    icons.Build(Lists(), &cameras.GetCameraController(0));
    EXPECT_EQ(icons.m_FocusOrbitBody, nullptr);
    EXPECT_EQ(icons.m_NearFocusAlpha, 1.0f);
    EXPECT_EQ(icons.m_FarFocusAlpha, 1.0f);
    EXPECT_EQ(icons.GetIconAlpha(&entity, 0.5f), 0.5f);

    // With a focus, an entity of no orbit body and no star gets the near factor (never the
    // far one), as a fleet without a leader does.
    RenderTestEntity focus;
    // The focus and its factors are written directly because this galaxy has no star to give one.
    // The factors differ, so the result names the one used: 0.5 * 0.6 = 0.3, while the far factor
    // would give 0.05.
    icons.m_FocusOrbitBody = &focus;
    icons.m_NearFocusAlpha = 0.6f;
    icons.m_FarFocusAlpha = 0.1f;
    EXPECT_NEAR(icons.GetIconAlpha(&entity, 0.5f), 0.3f, 1e-6f);
    // The front end leaves every alpha as it is.
    g_FrontEndShown = true;
    SetFrontEndScreenQuery(&FrontEndShown);
    EXPECT_EQ(icons.GetIconAlpha(&entity, 0.5f), 0.5f);
    SetFrontEndScreenQuery(nullptr);
    g_FrontEndShown = false;
    cameras.EndFrame();
}

}  // namespace
}  // namespace Zorv::Testing

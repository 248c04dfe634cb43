/*
 * Tests how UserInterface reads and moves the camera, against a headless game. In the ray tests a
 * FixedCursor supplies a screen point, camera 0 turns it into a ray, and the hit on the plane of
 * an entity is compared with hand-worked geometry. The control tests write button, key and cursor
 * states straight into the globals, call a UserInterface function and read the velocities,
 * distance or focus left in controller 0. Camera, controller, cursor source, settings and
 * constants are process-wide, so what a test changes has to be put back before the next one runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <cfloat>

#include "engine/window/window_services.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/render/camera_system.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/debug_menu.h"
#include "engine/debug/profiler_card.h"
#include "game/session/game.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/core/simulation_debug_values.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/render/camera_controller.h"
#include "game/userinput/cursor.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_input_system.h"
#include "game/window/support/hud.h"
#include "support/headless_game.h"
#include "support/render_test_entity.h"
#include "support/report_recorder.h"
#include "support/selection_fixture.h"

namespace Zorv::Testing {
namespace {

// Replaces the window's cursor source for as long as the object lives. Instances may nest, but
// must end in reverse order of creation, as locals do, because each one puts back the source it
// found.
class FixedCursor : public WindowCursor {
public:
    // The old source is read in the initialiser list, before the body installs this object. The
    // other way round, saved would point at this object and the destructor would leave a dangling
    // source behind.
    explicit FixedCursor(const Point& at) : point(at), saved(WindowServices::GetCursorSource()) {
        WindowServices::SetCursor(this);
    }
    ~FixedCursor() { WindowServices::SetCursor(saved); }
    Point GetCursorPosition() const override { return point; }
    bool IsCursorButtonDown(int) const override { return false; }
    Point point;
    const WindowCursor* saved;
};

// Turns a galaxy position into one plain vector by measuring from a default-constructed position,
// which acts as the origin for the checks.
Vector3 Absolute(const GalaxyPosition& p) { return GalaxyPosition().GetAbsoluteVectorTo(p); }

// The spatial interface is used unchecked, so the entity must be non-null and have one.
void Place(Entity* entity, const Vector3& position) { entity->GetISpatialPtr()->basis.Pos.SetSectorPosition(position); }

TEST(UserInterfaceCamera, NearestStarOrABodyOfItsWell) {
    HeadlessGame game;
    game.AddSampleDefinition("StarA", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
    game.AddSampleDefinition("PlanetA", "Planet.entity");
    game.LoadRegistry();
    GalaxyPosition at;
    at.SetSectorPosition({1000.0f, 0.0f, 0.0f});
    // Asked before any star exists: the answer is null, not a failure.
    EXPECT_EQ(UserInterface::FindNearestStarOrChild(game.GetGalaxy(), at), nullptr);

    Entity* first = game.Create("StarA");
    Entity* second = game.Create("StarA");
    // The point is at x = 1000, so stars at 0 and 2000 are both exactly 1000 away and only the tie
    // rule can decide between them.
    Place(first, {0.0f, 0.0f, 0.0f});
    Place(second, {2000.0f, 0.0f, 0.0f});
    // Equally far: the first of the star list.
    EXPECT_EQ(UserInterface::FindNearestStarOrChild(game.GetGalaxy(), at), first);

    Entity* planet = game.Create("PlanetA");
    ASSERT_NE(planet->GetIChildPtr(), nullptr);
    // The planet hangs off the second star, the one that lost the tie. At x = 1200 it is 200 from
    // the point against 1000 for either star, so it must win although the first star is still the
    // star answer.
    planet->GetIChildPtr()->SetParent(second);
    Place(planet, {1200.0f, 0.0f, 0.0f});
    EXPECT_EQ(UserInterface::FindNearestStarOrChild(game.GetGalaxy(), at), planet);
    game.ReleaseAll();
}

// Gives each ray test a known view: an 800 by 600 viewport whose centre is pixel (400, 300), and a
// target 100 below and 1000 ahead of the camera. Cursor rows above 300 in number therefore point
// down towards the plane of the target, smaller ones point up and away from it.
class CursorRayTest : public testing::Test {
protected:
    // Basis and viewport are copied before they are overwritten, since camera 0 outlives the
    // fixture. The game member is declared first, so it is already built when this body touches
    // the camera.
    CursorRayTest() {
        GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
        saved = camera.GetBasis();
        savedViewport = camera.GetViewport();
        camera.SetProjection(0.7853982f, 10.0f, 10000000.0f);
        Direct3D::Viewport viewport;
        viewport.Width = 800;
        viewport.Height = 600;
        viewport.MaxZ = 1.0f;
        camera.SetViewport(viewport);
        camera.SetBasis(GalaxyBasis());
        target.PlaceAt({0.0f, -100.0f, 1000.0f});
    }
    // Runs before the members are destroyed, so the camera is put back while the game still
    // exists.
    ~CursorRayTest() override {
        g_CameraSystem.GetCamera(0).SetBasis(saved);
        g_CameraSystem.GetCamera(0).SetViewport(savedViewport);
    }
    HeadlessGame game;
    GalaxyBasis saved;
    Direct3D::Viewport savedViewport;
    RenderTestEntity target;
};

TEST_F(CursorRayTest, TheHitLiesInTheEntitysPlaneAtTheClampedDistance) {
    // Twenty pixels below the centre, so the ray slopes gently down and meets the plane ahead of
    // the camera.
    FixedCursor cursor(Point{400, 320});
    GalaxyPosition point;
    Vector3 offset;
    ASSERT_TRUE(UserInterface::IntersectCursorRayWithEntityPlane(point, &offset, &target, 0.0f, 0.0f, FLT_MAX, false));
    EXPECT_NEAR(Absolute(point).y, -100.0f, 0.01f);
    // Also prepares the last check: a hit already within 50 of the entity would make the clamp to
    // 50 prove nothing.
    EXPECT_GT(offset.GetLength(), 50.0f);

    // Raised by 20 the ray meets the plane nearer the camera; the point is dropped back into
    // the entity's own plane.
    GalaxyPosition raised;
    // The offset output is optional; null skips it.
    ASSERT_TRUE(UserInterface::IntersectCursorRayWithEntityPlane(raised, nullptr, &target, 20.0f, 0.0f, FLT_MAX, false));
    EXPECT_NEAR(Absolute(raised).y, -100.0f, 0.01f);
    EXPECT_LT(Absolute(raised).z, Absolute(point).z);

    GalaxyPosition clamped;
    // With the last argument true, the distance from the entity is held between 10 and 50. The
    // free hit lies further out than 50, so the upper bound is the one that applies.
    ASSERT_TRUE(UserInterface::IntersectCursorRayWithEntityPlane(clamped, &offset, &target, 0.0f, 10.0f, 50.0f, true));
    EXPECT_NEAR(offset.GetLength(), 50.0f, 0.01f);
}

// The plane is raised by the up axis times the height, the axis as long as it is; the hit is
// dropped back by the same vector. The camera at the origin looks along +z and the entity lies
// 100 below: a plane raised to 80 or 60 below is met at 0.8 or 0.6 of the distance.
TEST_F(CursorRayTest, TheRaisedPlaneFollowsTheUpAxisAsLongAsItIs) {
    FixedCursor cursor(Point{400, 320});
    GalaxyPosition flat;
    ASSERT_TRUE(UserInterface::IntersectCursorRayWithEntityPlane(flat, nullptr, &target, 0.0f, 0.0f, FLT_MAX, false));
    // The hit on the unraised plane, 100 below the camera, is the yardstick. Along one ray,
    // distance grows in proportion to depth, so each raised hit must be this one times its share.
    const Vector3 ground = Absolute(flat);
    struct Case {
        float upLength;
        float height;
        float share;
    };
    // The plane's depth is 100 - upLength * height, and the share is that over 100. Up 1 and
    // height 20 give 80, so 0.8; up 2 and height 20 give 60, so 0.6; up 2 and height -25 lower the
    // plane to 150, so 1.5. Normalising the axis would fail the last two cases.
    for (const Case& c : {Case{1.0f, 20.0f, 0.8f}, Case{2.0f, 20.0f, 0.6f}, Case{2.0f, -25.0f, 1.5f}}) {
        SCOPED_TRACE(c.upLength);
        SCOPED_TRACE(c.height);
        // Row 1 of the rotation is the up axis. Only its length changes, so the plane keeps its
        // tilt and just the raise is scaled.
        target.ISpatial::basis.Rot.SetRow(1, {0.0f, c.upLength, 0.0f});
        target.ResetBases();
        GalaxyPosition raised;
        Vector3 offset;
        ASSERT_TRUE(UserInterface::IntersectCursorRayWithEntityPlane(raised, &offset, &target, c.height, 0.0f, FLT_MAX, false));
        const Vector3 at = Absolute(raised);
        EXPECT_NEAR(at.y, -100.0f, 0.01f) << "back in the entity's own plane";
        EXPECT_NEAR(at.z, ground.z * c.share, 0.05f);
        EXPECT_NEAR(at.x, ground.x * c.share, 0.05f);
        // The offset must run from the entity to the dropped-back hit, not to the point where the
        // ray met the raised plane; the two differ by the raise.
        EXPECT_NEAR((offset - (at - Vector3(0.0f, -100.0f, 1000.0f))).GetLength(), 0.0f, 0.05f);
    }
    target.ISpatial::basis.Rot.SetRow(1, {0.0f, 1.0f, 0.0f});
    target.ResetBases();
}

TEST_F(CursorRayTest, ARayAlongOrAwayFromThePlaneMisses) {
    GalaxyPosition point;
    // A marker value: after both misses it must still be there, which shows that a failed call
    // leaves the output alone.
    point.SectorPosition = {7.0f, 7.0f, 7.0f};
    {
        FixedCursor level(Point{400, 300});  // straight ahead: parallel to the plane
        EXPECT_FALSE(UserInterface::IntersectCursorRayWithEntityPlane(point, nullptr, &target, 0.0f, 0.0f, FLT_MAX, false));
    }
    {
        FixedCursor upwards(Point{400, 100});  // the plane lies below: behind the ray
        EXPECT_FALSE(UserInterface::IntersectCursorRayWithEntityPlane(point, nullptr, &target, 0.0f, 0.0f, FLT_MAX, false));
    }
    EXPECT_EQ(point.SectorPosition, (Vector3{7.0f, 7.0f, 7.0f}));
}

TEST(UserInterfaceCamera, TheCameraIsNearAPlanetStrictlyWithinItsNearDistance) {
    HeadlessGame game;
    game.AddSampleDefinition("StarA", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
    game.AddSampleDefinition("PlanetA", "Planet.entity",
                             {{"nullMeshRadius 0.000000", "nullMeshRadius 100.000000"},
                              {"nullMeshRadius 0.000000", "nullMeshRadius 100.000000"}});
    game.LoadRegistry();
    PlanetRuleConstants constants;
    // The radius of 100 written into the definition times this multiplier gives the near distance
    // of 300 checked below.
    constants.planetRadiusMultiplier = 3.0f;
    // The address of a local is handed over here, so it has to be withdrawn with null before the
    // test returns.
    SetPlanetRuleConstants(&constants);
    Entity* planet = game.Create("PlanetA");
    Entity* star = game.Create("StarA");
    ASSERT_NE(planet, nullptr);
    ASSERT_NE(planet->GetIOrbitBodyPtr(), nullptr);
    EXPECT_FLOAT_EQ(planet->GetIOrbitBodyPtr()->GetNearCameraDistance(), 300.0f);
    // This test does not position the camera, so the planet is placed relative to wherever camera
    // 0 happens to be.
    const GalaxyPosition eye = g_CameraSystem.GetCamera(0).GetPosition();
    const Vector3 at = Absolute(eye);
    struct Case {
        float distance;
        bool near;
    };
    // The comparison is strict: 299 is near, exactly 300 is not.
    for (const Case& c : {Case{299.0f, true}, Case{300.0f, false}, Case{5000.0f, false}}) {
        Place(planet, at + Vector3{0.0f, 0.0f, c.distance});
        EXPECT_EQ(UserInterface::IsCameraNearPlanet(planet), c.near) << c.distance;
    }
    // Only planets count; nothing for no entity.
    Place(star, at + Vector3{0.0f, 0.0f, 1.0f});
    EXPECT_FALSE(UserInterface::IsCameraNearPlanet(star));
    EXPECT_FALSE(UserInterface::IsCameraNearPlanet(nullptr));
    SetPlanetRuleConstants(nullptr);
}

// The camera at the position looking straight down (its up axis along +z).
GalaxyBasis LookingDown(const Vector3& at) {
    GalaxyBasis basis;
    basis.Rot.SetRow(0, {1.0f, 0.0f, 0.0f});
    basis.Rot.SetRow(1, {0.0f, 0.0f, 1.0f});
    basis.Rot.SetRow(2, {0.0f, -1.0f, 0.0f});
    basis.Pos.SetSectorPosition(at);
    return basis;
}

TEST_F(CursorRayTest, AHitNearerThanTheMinimumIsPushedOutAndOneOnTheEntityStaysThere) {
    FixedCursor cursor(Point{400, 320});
    GalaxyPosition point;
    Vector3 offset;
    ASSERT_TRUE(UserInterface::IntersectCursorRayWithEntityPlane(point, &offset, &target, 0.0f, 0.0f, FLT_MAX, false));
    // Kept from the free hit, because the next call overwrites offset and the push must change its
    // length only.
    const Vector3 direction = offset.GetNormalized();
    // Guards the next check: if the free hit were already 5000 or more away, the minimum would
    // have nothing to push.
    ASSERT_LT(offset.GetLength(), 5000.0f);
    ASSERT_TRUE(UserInterface::IntersectCursorRayWithEntityPlane(point, &offset, &target, 0.0f, 5000.0f, 8000.0f, true));
    EXPECT_NEAR(offset.GetLength(), 5000.0f, 0.5f);
    EXPECT_NEAR(Vector3::Dot(offset.GetNormalized(), direction), 1.0f, 0.0001f) << "the same direction";

    // Looking straight down at the entity the hit is the entity itself: no direction to push
    // it along, so even the minimum leaves it there.
    g_CameraSystem.GetCamera(0).SetBasis(LookingDown({0.0f, 500.0f, 1000.0f}));
    // Shadows the earlier cursor, which is still alive. Locals are destroyed in reverse order, so
    // this one hands the source back to it first.
    FixedCursor centre(Point{400, 300});
    ASSERT_TRUE(UserInterface::IntersectCursorRayWithEntityPlane(point, &offset, &target, 0.0f, 100.0f, 200.0f, true));
    EXPECT_LT(offset.GetLength(), 0.02f);
    EXPECT_LT(target.ISpatial::basis.Pos.GetVectorTo(point).GetLength(), 0.02f);

    // A camera in the plane itself meets it at once (t = 0), which counts.
    g_CameraSystem.GetCamera(0).SetBasis(LookingDown({0.0f, -100.0f, 1000.0f}));
    EXPECT_TRUE(UserInterface::IntersectCursorRayWithEntityPlane(point, &offset, &target, 0.0f, 0.0f, FLT_MAX, false));
}

TEST_F(CursorRayTest, TheHeightAboveAPointIsSignedAlongTheUpAxisAndLimited) {
    struct Case {
        int cursorY;
        float maxHeight;
        bool above;
        bool limited;
    };
    // The camera looks along +z; the entity's plane lies 100 below it, 1000 ahead.
    const Case cases[] = {{300, 1000.0f, true, false}, {300, 30.0f, true, true}, {500, 1000.0f, false, false},
                          {500, 50.0f, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursorY);
        SCOPED_TRACE(c.maxHeight);
        FixedCursor cursor(Point{400, c.cursorY});
        float height = 0.0f;
        ASSERT_TRUE(UserInterface::GetCursorHeightAboveEntity(height, &target, Vector3(), 0.0f, c.maxHeight));
        EXPECT_EQ(height > 0.0f, c.above);
        if (c.limited) {
            EXPECT_FLOAT_EQ(std::fabs(height), c.maxHeight);
        } else {
            EXPECT_LT(std::fabs(height), c.maxHeight);
        }
        if (c.cursorY == 300 && !c.limited) {
            EXPECT_NEAR(height, 100.0f, 0.1f) << "the ray passes 100 above the entity";
        }
    }
    // The anchor's offset and the raised plane move the point measured from.
    FixedCursor level(Point{400, 300});
    float height = 0.0f;
    // The level ray is 100 above the entity, and raising the reference point by 40 leaves 60. The
    // sideways offset of 50 adds nothing to the height.
    ASSERT_TRUE(UserInterface::GetCursorHeightAboveEntity(height, &target, Vector3(50.0f, 0.0f, 0.0f), 40.0f, 1000.0f));
    EXPECT_NEAR(height, 60.0f, 0.1f);

    // A plane behind the camera is never met: the height stays as it was.
    target.PlaceAt({0.0f, -100.0f, -1000.0f});
    // A marker that can show whether a miss writes to the output.
    height = 7.0f;
    EXPECT_FALSE(UserInterface::GetCursorHeightAboveEntity(height, &target, Vector3(), 0.0f, 1000.0f));
    EXPECT_EQ(height, 7.0f);
}

// ---------------------------------------------------------------------------------------------
// The camera driven by the player: zoom levels, drags, keys and edges, and the refocus.

int SettingIndex(const Char* key) {
    for (int i = 0; i < Settings::MAX_SIZE; ++i) {
        if (StringLibrary::Compare(Settings::GetKeyName(i), key) == 0) return i;
    }
    return -1;
}

// Works on the live controller 0 and on global input state. Set-up saves what it replaces and
// tear-down writes it back, then zeroes the motion so that no velocity reaches the next test.
class CameraControlTest : public SelectionFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("StarA", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("Carrier", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
    }
    void SetUpGame() override {
        saved = controller.zoomFocusPosition;
        savedDistance = controller.distanceToTarget;
        savedTarget = controller.targetBasis;
        savedHUDArea = g_HUD->GetArea();
        // The zoom constants are saved before they are overwritten, and only if they exist;
        // tear-down makes the same check.
        if (g_GameplayConstants != nullptr) {
            for (int i = 0; i < 6; ++i) savedZoom[i] = *ZoomValue(i);
            // The two scalars differ, so the resulting distance tells which one was applied.
            g_GameplayConstants->zoomDistanceLevel0ScalarForPlanets = 2.0f;
            g_GameplayConstants->zoomDistanceLevel0ScalarForNonPlanets = 3.0f;
            g_GameplayConstants->zoomDistanceLevel0 = 400.0f;
            g_GameplayConstants->zoomDistanceLevel1 = 5000.0f;
            g_GameplayConstants->zoomDistanceLevel2 = 20000.0f;
            // Equal to level 1 on purpose: the toggle returns to exactly the threshold, which puts
            // the boundary case to use.
            g_GameplayConstants->nearFarThreshold = 5000.0f;
        }
        ResetMotion();
    }
    // GoogleTest runs this even when an ASSERT ends the test body early, so held buttons and
    // inputs are released here and not only at the end of a test. The base class tears down last.
    void TearDown() override {
        for (int b = 0; b < 3; ++b) g_Cursor->m_InputStateArray[b] = Cursor::InputState::Up;
        for (int id : {57, 58, 59, 60, 50, 51}) g_UserInputSystem.m_UserInputs[id].isDown = false;
        g_Settings->SetDefaults(0);
        g_HUD->SetArea(savedHUDArea);
        GetAllEntitiesVisibleToggle().value = false;
        if (g_GameplayConstants != nullptr) {
            for (int i = 0; i < 6; ++i) *ZoomValue(i) = savedZoom[i];
        }
        controller.zoomFocusPosition = saved;
        controller.distanceToTarget = savedDistance;
        controller.targetBasis = savedTarget;
        ResetMotion();
        SelectionFixture::TearDown();
    }
    // Called between cases as well as around tests. Motion left from one call would otherwise show
    // up in the velocities that the next check reads.
    void ResetMotion() {
        controller.rotationVelocity = Vector3();
        controller.strafeVelocity[0] = controller.strafeVelocity[1] = 0.0f;
        controller.zoomSpeed = 0.0f;
        controller.isZoomingIn = false;
        controller.isZoomToCursorStep = false;
        controller.panOffset = Vector3();
    }
    // Writes the button state directly, so no window event is needed. Index 0 is the left button
    // and 1 the right.
    static void Hold(int button, bool held) {
        g_Cursor->m_InputStateArray[button] = held ? Cursor::InputState::Down : Cursor::InputState::Up;
    }
    Entity* Focus() const { return controller.zoomFocusPosition.zoomTarget; }

    CameraController& controller = g_CameraSystem.GetCameraController(0);
    CameraController::ZoomFocusPos saved;
    float savedDistance = 0.0f;
    GalaxyBasis savedTarget;
    Rectangle savedHUDArea;
    // One list of addresses serves both saving and restoring, so the two loops cannot disagree on
    // order. The index must be 0 to 5, and g_GameplayConstants must not be null. A new entry also
    // needs a larger savedZoom and longer loops.
    static float* ZoomValue(int i) {
        GameplayConstantsSystem& c = *g_GameplayConstants;
        float* values[6] = {&c.zoomDistanceLevel0ScalarForPlanets, &c.zoomDistanceLevel0ScalarForNonPlanets,
                            &c.zoomDistanceLevel0, &c.zoomDistanceLevel1, &c.zoomDistanceLevel2, &c.nearFarThreshold};
        return values[i];
    }
    float savedZoom[6] = {};
    ReportRecorder reports;
};

TEST_F(CameraControlTest, ZoomLevelZeroScalesTheFocusEntitysMinimumDistanceAndTheOthersTakeTheirConstants) {
    ASSERT_NE(g_GameplayConstants, nullptr);
    Entity* planet = Make("PlanetA", 0);
    Entity* ship = Make("Carrier", 0);
    Entity* star = Make("StarA", -1);
    // Stars are always potentially visible, so the star may be focused.
    game.GetGalaxy().m_SensorSystem.Update();
    struct Case {
        Entity* entity;
        float scalar;
    };
    // The star takes the planets' scalar of 2, not the 3 of the ship, so the rule is wider than
    // the constant's name suggests.
    for (const Case& c : {Case{planet, 2.0f}, Case{star, 2.0f}, Case{ship, 3.0f}}) {
        UserInterface::FocusCameraOnEntity(0, c.entity);
        ASSERT_EQ(Focus(), c.entity);
        // Set to a non-zero value so that the zoom call can be seen to stop a zoom in progress.
        controller.zoomSpeed = 1.0f;
        UserInterface::ZoomCameraToLevel(0);
        EXPECT_FLOAT_EQ(controller.distanceToTarget, c.entity->GetIUserInterfacePtr()->GetMinZoomDistance() * c.scalar);
        EXPECT_EQ(controller.zoomSpeed, 0.0f);
        EXPECT_EQ(Focus(), c.entity) << "focused again";
    }
    // Nothing to focus on: the level's own distance.
    controller.zoomFocusPosition = CameraController::ZoomFocusPos();
    game.GetGalaxy().m_SensorSystem.ForgetEntity(star);
    UserInterface::ZoomCameraToLevel(0);
    EXPECT_EQ(controller.distanceToTarget, 400.0f);
    UserInterface::ZoomCameraToLevel(2);
    EXPECT_EQ(controller.distanceToTarget, 20000.0f);

    // The toggle: exactly at the threshold goes far; from far it comes back to level 1.
    controller.distanceToTarget = 5000.0f;
    UserInterface::ToggleCameraZoomLevel();
    EXPECT_EQ(controller.distanceToTarget, 20000.0f);
    UserInterface::ToggleCameraZoomLevel();
    EXPECT_EQ(controller.distanceToTarget, 5000.0f);
    UserInterface::ToggleCameraZoomLevel();
    EXPECT_EQ(controller.distanceToTarget, 20000.0f);

    // Valid levels are 0 to 2. Any other is reported as an assert and leaves the distance as it
    // was.
    UserInterface::ZoomCameraToLevel(3);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    EXPECT_EQ(controller.distanceToTarget, 20000.0f);
    reports.Clear();
}

TEST_F(CameraControlTest, RightDragsTurnByTheRateRuleAndBothButtonsOnlyRoll) {
    const float scale = controller.constants.baseRotationSpeed;
    const float limit = controller.constants.maxRotationSpeed;
    Hold(1, true);
    UserInterface::RotateCameraByCursorX(10.0f);
    // The rate is the base speed times the pixels moved times 0.02, with the sign of the drag.
    EXPECT_FLOAT_EQ(controller.rotationVelocity.x, scale * 10.0f * 0.02f);
    UserInterface::RotateCameraByCursorY(-10.0f);
    EXPECT_FLOAT_EQ(controller.rotationVelocity.y, -scale * 10.0f * 0.02f);
    // The rate is clamped.
    UserInterface::RotateCameraByCursorX(100000.0f);
    EXPECT_EQ(controller.rotationVelocity.x, limit);
    ResetMotion();

    // Inverted by its setting, each axis by its own.
    g_Settings->SetBool(SettingIndex(u"InvertCameraVerticalRotation"), true);
    UserInterface::RotateCameraByCursorX(10.0f);
    UserInterface::RotateCameraByCursorY(10.0f);
    EXPECT_GT(controller.rotationVelocity.x, 0.0f);
    EXPECT_FLOAT_EQ(controller.rotationVelocity.y, -scale * 10.0f * 0.02f);
    g_Settings->SetBool(SettingIndex(u"InvertCameraHorizontalRotation"), true);
    ResetMotion();
    UserInterface::RotateCameraByCursorX(10.0f);
    EXPECT_FLOAT_EQ(controller.rotationVelocity.x, -scale * 10.0f * 0.02f);
    ResetMotion();

    // Both buttons: only the roll, never inverted; the vertical drag does nothing.
    Hold(0, true);
    UserInterface::RotateCameraByCursorX(10.0f);
    UserInterface::RotateCameraByCursorY(10.0f);
    EXPECT_FLOAT_EQ(controller.rotationVelocity.z, scale * 10.0f * 0.02f);
    EXPECT_EQ(controller.rotationVelocity.x, 0.0f);
    EXPECT_EQ(controller.rotationVelocity.y, 0.0f);
    // No button: nothing.
    Hold(0, false);
    Hold(1, false);
    ResetMotion();
    UserInterface::RotateCameraByCursorX(10.0f);
    UserInterface::RotateCameraByCursorY(10.0f);
    EXPECT_EQ(controller.rotationVelocity, Vector3());
}

TEST_F(CameraControlTest, HeldKeysAndTheScreensEdgesStrafeUnlessTheRightButtonOrADebugWindowIntervenes) {
    g_HUD->SetArea(Rectangle{0, 0, 800, 600});
    g_Settings->SetInt(SettingIndex(u"AutoStrafeAreaSize"), 10);
    g_Settings->SetBool(SettingIndex(u"EnableAutoStrafe"), true);
    const float step = controller.constants.baseStrafeSpeed;
    struct Case {
        Point cursor;
        float horizontal;
        float vertical;
    };
    // The band is 10 wide and includes its inner border: x = 10 strafes and 11 does not; on the
    // right 800 - 10 = 790 strafes and 789 does not. Screen y grows downwards, so the top row
    // gives a positive vertical step and the bottom a negative one. A corner moves along both
    // axes.
    const Case cases[] = {
        {{10, 300}, -step, 0.0f}, {{11, 300}, 0.0f, 0.0f},  {{790, 300}, step, 0.0f},
        {{789, 300}, 0.0f, 0.0f}, {{400, 10}, 0.0f, step}, {{400, 590}, 0.0f, -step},
        {{5, 595}, -step, -step},
    };
    for (const Case& c : cases) {
        ResetMotion();
        g_Cursor->position = c.cursor;
        UserInterface::UpdateCameraKeys();
        EXPECT_FLOAT_EQ(controller.strafeVelocity[0], c.horizontal) << c.cursor.x << "," << c.cursor.y;
        EXPECT_FLOAT_EQ(controller.strafeVelocity[1], c.vertical) << c.cursor.x << "," << c.cursor.y;
    }
    // The right button stops the edges but not the keys.
    g_Cursor->position = Point{5, 300};
    Hold(1, true);
    ResetMotion();
    UserInterface::UpdateCameraKeys();
    EXPECT_EQ(controller.strafeVelocity[0], 0.0f);
    g_UserInputSystem.m_UserInputs[UserInputID::ActionCameraStrafeRight].isDown = true;
    g_UserInputSystem.m_UserInputs[UserInputID::ActionCameraStrafeUp].isDown = true;
    UserInterface::UpdateCameraKeys();
    EXPECT_FLOAT_EQ(controller.strafeVelocity[0], step);
    EXPECT_FLOAT_EQ(controller.strafeVelocity[1], step);
    // Left and right together cancel out in the frame.
    ResetMotion();
    g_UserInputSystem.m_UserInputs[UserInputID::ActionCameraStrafeLeft].isDown = true;
    // Zooming out raises zoomSpeed to a positive value as well; the direction is carried by
    // isZoomingIn, so both are checked.
    g_UserInputSystem.m_UserInputs[UserInputID::ActionCameraZoomOut].isDown = true;
    UserInterface::UpdateCameraKeys();
    EXPECT_EQ(controller.strafeVelocity[0], 0.0f);
    EXPECT_GT(controller.zoomSpeed, 0.0f);
    EXPECT_FALSE(controller.isZoomingIn);
    // With the button released and the cursor still in the left band, the edge would act again.
    // The strafe and zoom-out inputs also stay held, so the zeros in the loop below can only come
    // from the open window.
    Hold(1, false);

    // A debug window or the profiler card holds everything still.
    const std::vector<std::pair<const char*, void (*)(bool)>> windows = {
        {"debug value menu", [](bool open) { g_DebugMenu->SetShown(open); }},
        {"game debug menu", [](bool open) { TheGame()->debugMenu->shown = open; }},
        {"profiler card", [](bool open) { g_Core->GetProfilerCard()->SetVisible(open); }},
    };
    for (const auto& [name, open] : windows) {
        open(true);
        ResetMotion();
        UserInterface::UpdateCameraKeys();
        EXPECT_EQ(controller.strafeVelocity[0], 0.0f) << name;
        EXPECT_EQ(controller.strafeVelocity[1], 0.0f) << name;
        EXPECT_EQ(controller.zoomSpeed, 0.0f) << name;
        open(false);
    }
}

TEST_F(CameraControlTest, ALostFocusMovesToTheNearestFocusablePotentiallyVisibleEntity) {
    // The refocus looks after the enabled cameras.
    const bool wasActive = g_CameraSystem.IsCameraActive(0);
    if (!wasActive) g_CameraSystem.ActivateCamera(0);
    Entity* lost = Make("Carrier", 0);
    Entity* far = Make("Carrier", 0);
    // Created after the farther ship, so picking the first candidate in creation order would give
    // the wrong answer.
    Entity* near = Make("Carrier", 0);
    Place(far, {100.0f, 0.0f, 0.0f});
    Place(near, {0.0f, 50.0f, 0.0f});
    controller.targetBasis.Pos = GalaxyPosition();
    UserInterface::FocusCameraOnEntity(0, lost);
    ASSERT_EQ(Focus(), lost);
    // Still focusable: nothing changes.
    UserInterface::UpdateCameraFocus();
    EXPECT_EQ(Focus(), lost);

    // Lost to another player and not potentially visible: no candidate yet, the focus stays.
    lost->GetIPlayerOwnedPtr()->SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true);
    ASSERT_FALSE(UserInterface::CanFocusCameraOnEntity(lost));
    UserInterface::UpdateCameraFocus();
    EXPECT_EQ(Focus(), lost);

    // The toggle is needed only while the sensor system updates; what that records outlasts it.
    // The lost ship must be forgotten after the update, or it would be recorded as visible again
    // and stay focusable.
    GetAllEntitiesVisibleToggle().value = true;
    game.GetGalaxy().m_SensorSystem.Update();
    GetAllEntitiesVisibleToggle().value = false;
    game.GetGalaxy().m_SensorSystem.ForgetEntity(lost);
    controller.zoomFocusPosition.zoomTarget = lost;
    // Back at the origin, from where one ship is 50 away and the other 100.
    controller.targetBasis.Pos = GalaxyPosition();
    UserInterface::UpdateCameraFocus();
    EXPECT_EQ(Focus(), near);
    if (!wasActive) g_CameraSystem.ClearActiveCameras();
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing

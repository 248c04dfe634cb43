#include <gtest/gtest.h>

#include <cmath>

#include <cfloat>

#include "engine/window/window_services.h"
#include "game/core/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/render/camera_system.h"
#include "support/headless_game.h"
#include "support/render_test_entity.h"

namespace Zorv::Testing {
namespace {

// Replaces the global cursor source for the lifetime of the object. Instances may nest: a second
// one saves the first, and destruction in reverse order hands the source back step by step.
class FixedCursor : public WindowCursor {
public:
    // The initializer list reads the current source before the body installs this object; the
    // other way round, saved would point to the object itself.
    explicit FixedCursor(const Point& at) : point(at), saved(WindowServices::GetCursorSource()) {
        WindowServices::SetCursor(this);
    }
    ~FixedCursor() { WindowServices::SetCursor(saved); }
    Point GetCursorPosition() const override { return point; }
    bool IsCursorButtonDown(int) const override { return false; }
    Point point;
    // Not owned: it has to outlive this object, because the destructor installs it again.
    const WindowCursor* saved;
};

Vector3 Absolute(const GalaxyPosition& p) { return GalaxyPosition().GetAbsoluteVectorTo(p); }

// The entity must have a spatial interface, as the pointer is used unchecked.
void Place(Entity* entity, const Vector3& position) { entity->GetISpatialPtr()->basis.Pos.SetSectorPosition(position); }

TEST(UserInterfaceCamera, NearestStarOrABodyOfItsWell) {
    HeadlessGame game;
    game.AddSampleDefinition("StarA", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
    game.AddSampleDefinition("PlanetA", "Planet.entity");
    game.LoadRegistry();
    GalaxyPosition at;
    at.SetSectorPosition({1000.0f, 0.0f, 0.0f});
    // With no star created yet the search has nothing to return and gives null.
    EXPECT_EQ(UserInterface::FindNearestStarOrChild(game.GetGalaxy(), at), nullptr);

    Entity* first = game.Create("StarA");
    Entity* second = game.Create("StarA");
    Place(first, {0.0f, 0.0f, 0.0f});
    Place(second, {2000.0f, 0.0f, 0.0f});
    // Equally far: the first of the star list.
    EXPECT_EQ(UserInterface::FindNearestStarOrChild(game.GetGalaxy(), at), first);

    Entity* planet = game.Create("PlanetA");
    ASSERT_NE(planet->GetIChildPtr(), nullptr);
    // The parent is the star that lost the tie above, so the bodies of its well must be searched
    // too. The planet at 1200 is 200 away from the point at 1000, against 1000 for either star.
    planet->GetIChildPtr()->SetParent(second);
    Place(planet, {1200.0f, 0.0f, 0.0f});
    EXPECT_EQ(UserInterface::FindNearestStarOrChild(game.GetGalaxy(), at), planet);
    game.ReleaseAll();
}

// Puts camera 0 at the origin with an 800 by 600 viewport, whose centre is pixel (400, 300). The
// target stands 100 below the camera's axis and 1000 ahead, so rows above or below 300 decide
// whether the ray rises or sinks.
class CursorRayTest : public testing::Test {
protected:
    CursorRayTest() {
        GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
        // Taken before the setters below run, since the camera outlives the fixture and the
        // destructor needs the earlier values.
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
    ~CursorRayTest() override {
        g_CameraSystem.GetCamera(0).SetBasis(saved);
        g_CameraSystem.GetCamera(0).SetViewport(savedViewport);
    }
    // Declared first, so it is built before the target and destroyed after it.
    HeadlessGame game;
    GalaxyBasis saved;
    Direct3D::Viewport savedViewport;
    RenderTestEntity target;
};

TEST_F(CursorRayTest, TheHitLiesInTheEntitysPlaneAtTheClampedDistance) {
    // Row 320 is 20 pixels below the centre, so the ray sinks and meets the plane ahead of the
    // camera.
    FixedCursor cursor(Point{400, 320});
    GalaxyPosition point;
    Vector3 offset;
    ASSERT_TRUE(UserInterface::IntersectCursorRayWithEntityPlane(point, &offset, &target, 0.0f, 0.0f, FLT_MAX, false));
    EXPECT_NEAR(Absolute(point).y, -100.0f, 0.01f);
    // The unlimited hit has to lie more than 50 away, or the maximum of 50 in the last call would
    // have nothing to cut.
    EXPECT_GT(offset.GetLength(), 50.0f);

    // Raised by 20 the ray meets the plane nearer the camera; the point is dropped back into
    // the entity's own plane.
    GalaxyPosition raised;
    // Raising the plane by 20 puts it at -80, so the ray has sunk 80 instead of 100 when it hits,
    // at four fifths of the earlier depth. The offset output is optional and is passed as null
    // here.
    ASSERT_TRUE(UserInterface::IntersectCursorRayWithEntityPlane(raised, nullptr, &target, 20.0f, 0.0f, FLT_MAX, false));
    EXPECT_NEAR(Absolute(raised).y, -100.0f, 0.01f);
    EXPECT_LT(Absolute(raised).z, Absolute(point).z);

    GalaxyPosition clamped;
    ASSERT_TRUE(UserInterface::IntersectCursorRayWithEntityPlane(clamped, &offset, &target, 0.0f, 10.0f, 50.0f, true));
    EXPECT_NEAR(offset.GetLength(), 50.0f, 0.01f);
}

TEST_F(CursorRayTest, ARayAlongOrAwayFromThePlaneMisses) {
    GalaxyPosition point;
    // Recognizable values, to show that a miss leaves the output position untouched.
    point.SectorPosition = {7.0f, 7.0f, 7.0f};
    {
        FixedCursor level(Point{400, 300});  // straight ahead: parallel to the plane
        EXPECT_FALSE(UserInterface::IntersectCursorRayWithEntityPlane(point, nullptr, &target, 0.0f, 0.0f, FLT_MAX, false));
    }
    {
        FixedCursor upwards(Point{400, 100});  // the plane lies below: behind the ray
        EXPECT_FALSE(UserInterface::IntersectCursorRayWithEntityPlane(point, nullptr, &target, 0.0f, 0.0f, FLT_MAX, false));
    }
    // The parentheses keep the macro from splitting the braced list at its commas.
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
    constants.planetRadiusMultiplier = 3.0f;
    SetPlanetRuleConstants(&constants);
    Entity* planet = game.Create("PlanetA");
    Entity* star = game.Create("StarA");
    ASSERT_NE(planet, nullptr);
    ASSERT_NE(planet->GetIOrbitBodyPtr(), nullptr);
    // The mesh radius of 100 times the multiplier of 3 gives 300, the limit that the cases below
    // straddle.
    EXPECT_FLOAT_EQ(planet->GetIOrbitBodyPtr()->GetNearCameraDistance(), 300.0f);
    const GalaxyPosition eye = g_CameraSystem.GetCamera(0).GetPosition();
    const Vector3 at = Absolute(eye);
    struct Case {
        float distance;
        bool near;
    };
    for (const Case& c : {Case{299.0f, true}, Case{300.0f, false}, Case{5000.0f, false}}) {
        // Placed relative to the camera, so the distance holds wherever the camera happens to
        // stand.
        Place(planet, at + Vector3{0.0f, 0.0f, c.distance});
        EXPECT_EQ(UserInterface::IsCameraNearPlanet(planet), c.near) << c.distance;
    }
    // Only planets count; nothing for no entity.
    Place(star, at + Vector3{0.0f, 0.0f, 1.0f});
    EXPECT_FALSE(UserInterface::IsCameraNearPlanet(star));
    EXPECT_FALSE(UserInterface::IsCameraNearPlanet(nullptr));
    // The constants are a local of this test, so the pointer to them is withdrawn before they go
    // out of scope.
    SetPlanetRuleConstants(nullptr);
}

// The camera at the position looking straight down (its up axis along +z).
GalaxyBasis LookingDown(const Vector3& at) {
    GalaxyBasis basis;
    // The rows are the right, up and forward axes. Forward becomes -y and up becomes +z, which
    // leaves right at +x and keeps the basis a pure rotation without mirroring.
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
    // Kept now because the next call overwrites offset.
    const Vector3 direction = offset.GetNormalized();
    // Makes sure the minimum of 5000 really has to push the hit outwards; a farther hit would pass
    // without testing that.
    ASSERT_LT(offset.GetLength(), 5000.0f);
    ASSERT_TRUE(UserInterface::IntersectCursorRayWithEntityPlane(point, &offset, &target, 0.0f, 5000.0f, 8000.0f, true));
    EXPECT_NEAR(offset.GetLength(), 5000.0f, 0.5f);
    EXPECT_NEAR(Vector3::Dot(offset.GetNormalized(), direction), 1.0f, 0.0001f) << "the same direction";

    // Looking straight down at the entity the hit is the entity itself: no direction to push
    // it along, so even the minimum leaves it there.
    g_CameraSystem.GetCamera(0).SetBasis(LookingDown({0.0f, 500.0f, 1000.0f}));
    // Takes over from the first cursor, which is still alive. The centre ray drops 600, from 500
    // to the entity at -100, and lands on it.
    FixedCursor centre(Point{400, 300});
    ASSERT_TRUE(UserInterface::IntersectCursorRayWithEntityPlane(point, &offset, &target, 0.0f, 100.0f, 200.0f, true));
    EXPECT_LT(offset.GetLength(), 0.02f);
    EXPECT_LT(target.ISpatial::basis.Pos.GetVectorTo(point).GetLength(), 0.02f);

    // A camera in the plane itself meets it at once (t = 0), which counts.
    g_CameraSystem.GetCamera(0).SetBasis(LookingDown({0.0f, -100.0f, 1000.0f}));
    EXPECT_TRUE(UserInterface::IntersectCursorRayWithEntityPlane(point, &offset, &target, 0.0f, 0.0f, FLT_MAX, false));
}

// Row 300 gives a level ray that passes 100 above the entity, which a maximum of 30 cuts to 30.
// Row 500 gives a ray already below the entity at its depth, so the height is negative and a
// maximum of 50 cuts it to -50.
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
            // The limit applies to the size of the height and keeps its sign, which is checked
            // separately above.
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
    // The anchor moves 50 sideways, which does not change the height, and the plane rises by 40,
    // so 100 - 40 leaves 60.
    ASSERT_TRUE(UserInterface::GetCursorHeightAboveEntity(height, &target, Vector3(50.0f, 0.0f, 0.0f), 40.0f, 1000.0f));
    EXPECT_NEAR(height, 60.0f, 0.1f);

    // A plane behind the camera is never met: the height stays as it was.
    target.PlaceAt({0.0f, -100.0f, -1000.0f});
    // Preset so that a write on the failing path would show.
    height = 7.0f;
    EXPECT_FALSE(UserInterface::GetCursorHeightAboveEntity(height, &target, Vector3(), 0.0f, 1000.0f));
    EXPECT_EQ(height, 7.0f);
}

}  // namespace
}  // namespace Zorv::Testing

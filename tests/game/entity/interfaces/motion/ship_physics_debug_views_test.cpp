// What the three ship-physics debug views draw for a ship the main camera drew in this frame:
// the fan of velocity, acceleration and destination lines, the way to the destination with
// its arrival marker, and the turning circles.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/color.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "support/fake_render_scene.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/prim3d_record.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::Prim3DRecord;

// Move, shipPhysics and render are the only parts switched on here. No fighter part is set, yet
// the last test still expects the orange turn centre among the four circles.
MotionParts DrawnShip() {
    MotionParts parts;
    parts.move = parts.shipPhysics = parts.render = true;
    return parts;
}

struct Rgb {
    float r, g, b;
};

// Each channel may be off by 0.01, so an expected 0.65 also accepts 165/255 = 0.647. Alpha has no
// tolerance: whatever the views draw must be exactly opaque.
void ExpectColor(const Color& color, Rgb expected, const char* what) {
    EXPECT_NEAR(color.r, expected.r, 0.01f) << what;
    EXPECT_NEAR(color.g, expected.g, 0.01f) << what;
    EXPECT_NEAR(color.b, expected.b, 0.01f) << what;
    EXPECT_EQ(color.a, 1.0f) << what;
}

void ExpectVector(const Vector3& got, const Vector3& expected, const char* what) {
    EXPECT_NEAR(got.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, expected.z, 1e-3f) << what;
}

// A ship of mass 2 at (100, 0, 0), seen from a camera at (0, 0, -50): every point arrives
// relative to the camera.
class ShipPhysicsDebugViewsTest : public testing::Test {
protected:
    // The last argument is the mass of 2 that halves the drawn accelerations. The radius of 40
    // lies below the 50 that the destination view keeps as its shortest direction line, and it
    // returns as the size of the turn centre marker in the last test.
    ShipPhysicsDebugViewsTest() : ship(3, DrawnShip(), nullptr, 2.0f) {
        ship.PlaceAt(Vector3(100.0f, 0.0f, 0.0f));
        ship.ISpatial::radius = 40.0f;
    }
    // Index 0 is used for both calls. Until this has run, the velocity view draws nothing, which
    // the first test checks before calling it.
    void Show() {
        ship.IRender::MarkVisible(0);
        ship.IRender::SetRenderBasis(0, ship.ISpatial::basis);
    }
    IShipPhysics::State& State() { return ship.IShipPhysics::GetState(); }

    // Members are built in the order they are declared, so the game, the scene and the recorder
    // exist before the ship is constructed and are destroyed after it.
    Testing::HeadlessGame game;
    Testing::FakeRenderScene scene;
    Testing::ReportRecorder quiet;
    MotionTestEntity ship;
    const GalaxyPosition camera{GalaxyPosition(), Vector3(0.0f, 0.0f, -50.0f)};
    // Where the ship stands as the camera sees it: (100, 0, 0) - (0, 0, -50) = (100, 0, 50).
    // Expected points are written as offsets from here.
    const Vector3 p{100.0f, 0.0f, 50.0f};
};

// Every vector set here has its own axis or length, so two lines drawn in the wrong order, or one
// scaled by the wrong factor, cannot pass for each other.
TEST_F(ShipPhysicsDebugViewsTest, TheVelocityViewDrawsVelocitiesTrueAndAccelerationsTenTimesOverTheMass) {
    {
        // This record lives in its own scope, so it is gone before the second one starts
        // collecting.
        Prim3DRecord record;
        ship.IShipPhysics::DrawDebugVelocity(camera);
        EXPECT_TRUE(record.batches.empty()) << "not drawn in this frame: no lines";
    }
    Show();
    ship.IRigidBody::linearVelocity = Vector3(3.0f, 0.0f, 0.0f);
    IShipPhysics::State& state = State();
    state.m_LinearAcceleration = Vector3(0.0f, 4.0f, 0.0f);
    state.m_LateralVelocity = Vector3(0.0f, 0.0f, 5.0f);
    state.m_ForwardVelocity = Vector3(6.0f, 0.0f, 0.0f);
    state.m_AngularAcceleration = Vector3(0.0f, 0.0f, -8.0f);
    state.m_DestinationState.position = GalaxyPosition(GalaxyPosition(), Vector3(500.0f, 0.0f, 0.0f));
    state.m_DestinationState.forward = Vector3(0.0f, 1.0f, 0.0f);
    Prim3DRecord record;
    ship.IShipPhysics::DrawDebugVelocity(camera);
    ASSERT_EQ(record.batches.size(), 1u);
    const auto& lines = record.batches[0].lines;
    // This must stop the test, not just report: the loop below indexes the seven expected rows by
    // line number and would read past them if there were more lines.
    ASSERT_EQ(lines.size(), 7u);
    // Rows stand in drawing order. Accelerations are scaled by 10 and divided by the mass: 4 * 10
    // / 2 = 20 and -8 * 10 / 2 = -40. The destination is a place rather than an offset, so only
    // the camera is taken off it: (500, 0, 0) becomes (500, 0, 50).
    const struct {
        const char* what;
        Vector3 to;
        Rgb color;
    } expected[] = {
        {"velocity", p + Vector3(3.0f, 0.0f, 0.0f), {0.0f, 0.0f, 1.0f}},
        {"linear acceleration x 10 / 2", p + Vector3(0.0f, 20.0f, 0.0f), {1.0f, 1.0f, 0.0f}},
        {"lateral velocity", p + Vector3(0.0f, 0.0f, 5.0f), {0.5f, 0.0f, 0.5f}},
        {"forward velocity", p + Vector3(6.0f, 0.0f, 0.0f), {0.55f, 0.0f, 0.55f}},
        {"destination", Vector3(500.0f, 0.0f, 50.0f), {0.0f, 0.5f, 0.0f}},
        {"destination forward x 10", p + Vector3(0.0f, 10.0f, 0.0f), {1.0f, 1.0f, 1.0f}},
        {"angular acceleration x 10 / 2", p + Vector3(0.0f, 0.0f, -40.0f), {1.0f, 0.65f, 0.0f}},
    };
    // All lines fan out from the ship, so each start is the same point; of the two end colours
    // only the one at the start is compared.
    for (size_t i = 0; i < lines.size(); ++i) {
        ExpectVector(lines[i].start, p, expected[i].what);
        ExpectVector(lines[i].end, expected[i].to, expected[i].what);
        ExpectColor(lines[i].startColor, expected[i].color, expected[i].what);
    }
}

TEST_F(ShipPhysicsDebugViewsTest, TheDestinationViewMarksTheArrivalExceptWhenOnlyFacingADirection) {
    Show();
    IShipPhysics::State& state = State();
    state.m_DestinationState.goal = IShipPhysics::Goal::StopAt;
    // Taking off the camera's z of -50 turns 900 into 950, the value expected for both the line's
    // end and the marker.
    state.m_DestinationState.position = GalaxyPosition(GalaxyPosition(), Vector3(100.0f, 0.0f, 900.0f));
    {
        Prim3DRecord record;
        ship.IShipPhysics::DrawDebugDestination(camera);
        ASSERT_EQ(record.batches.size(), 1u);
        ASSERT_EQ(record.batches[0].lines.size(), 1u);
        ExpectVector(record.batches[0].lines[0].start, p, "from the ship");
        ExpectVector(record.batches[0].lines[0].end, Vector3(100.0f, 0.0f, 950.0f), "to the destination");
        ExpectColor(record.batches[0].lines[0].startColor, {1.0f, 0.0f, 0.0f}, "red");
        ASSERT_EQ(record.meshes.size(), 1u);
        ExpectVector(record.meshes[0].position, Vector3(100.0f, 0.0f, 950.0f), "marker at the destination");
        // Asked of the ship rather than written as a number, so the marker's scale is tied to the
        // distance the ship itself reports.
        const float arrival = ship.GetArrivalDistance();
        ExpectVector(record.meshes[0].scale, Vector3(arrival, arrival, arrival), "arrival distance");
        ExpectColor(record.meshes[0].color, {1.0f, 0.0f, 0.0f}, "red marker");
    }
    // Facing a direction: no marker, the line along the direction, at least 50 long.
    state.m_DestinationState.goal = IShipPhysics::Goal::FaceDirection;
    // The position set above stays in place, so a line still drawn to it would end at (100, 0,
    // 950) instead of (150, 0, 50).
    state.m_DestinationState.forward = Vector3(1.0f, 0.0f, 0.0f);
    // The length is the larger of the ship's radius and 50: radius 40 gives 50, radius 80 gives
    // 80.
    const struct {
        float radius;
        float length;
    } cases[] = {{40.0f, 50.0f}, {80.0f, 80.0f}};
    for (const auto& c : cases) {
        ship.ISpatial::radius = c.radius;
        Prim3DRecord record;
        ship.IShipPhysics::DrawDebugDestination(camera);
        EXPECT_TRUE(record.meshes.empty()) << c.radius;
        ASSERT_EQ(record.batches.size(), 1u);
        ASSERT_EQ(record.batches[0].lines.size(), 1u);
        ExpectVector(record.batches[0].lines[0].end, p + Vector3(c.length, 0.0f, 0.0f), "along the direction");
    }
}

TEST_F(ShipPhysicsDebugViewsTest, TheOtherViewShowsThePresentAndRequiredTurningCirclesAndTheArrival) {
    Show();
    IShipPhysics::State& state = State();
    // The offset points from the ship to the centre of the present circle. The required circle
    // lies in the same direction but at its own radius, so its centre is expected at 300 along z,
    // not 200.
    state.m_TurnCenterOffset = Vector3(0.0f, 0.0f, 200.0f);
    state.m_TurnRadius = 200.0f;
    state.m_RequiredTurnRadius = 300.0f;
    state.m_TurnCenter = GalaxyPosition(GalaxyPosition(), Vector3(-20.0f, 0.0f, 0.0f));
    Prim3DRecord record;
    ship.IShipPhysics::DrawDebugOther(camera);
    ASSERT_EQ(record.meshes.size(), 4u);
    const float arrival = ship.GetArrivalDistance();
    // In drawing order. The turn centre is a galaxy position, so it is shown relative to the
    // camera, (-20, 0, 0) becoming (-20, 0, 50), and its size is the ship's radius of 40.
    const struct {
        const char* what;
        Vector3 centre;
        float radius;
        Rgb color;
    } expected[] = {
        {"present turning circle", p + Vector3(0.0f, 0.0f, 200.0f), 200.0f, {0.0f, 1.0f, 1.0f}},
        {"required turning circle", p + Vector3(0.0f, 0.0f, 300.0f), 300.0f, {1.0f, 1.0f, 0.0f}},
        {"arrival distance", p, arrival, {0.0f, 0.0f, 1.0f}},
        {"fighter turn centre", Vector3(-20.0f, 0.0f, 50.0f), 40.0f, {1.0f, 0.65f, 0.0f}},
    };
    for (size_t i = 0; i < record.meshes.size(); ++i) {
        ExpectVector(record.meshes[i].position, expected[i].centre, expected[i].what);
        // The radius is the scale on all three axes.
        const float r = expected[i].radius;
        ExpectVector(record.meshes[i].scale, Vector3(r, r, r), expected[i].what);
        ExpectColor(record.meshes[i].color, expected[i].color, expected[i].what);
    }
}

}  // namespace
}  // namespace Zorv

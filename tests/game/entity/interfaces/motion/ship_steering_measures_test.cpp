#include <gtest/gtest.h>

#include <cmath>

#include "game/entity/interfaces/motion/ship_physics.h"
#include "support/motion_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

constexpr float kDegree = 0.0174532924f;
constexpr float kDt = 0.1f;

MotionParts ShipParts() {
    MotionParts parts;
    parts.capitalShip = parts.move = parts.shipPhysics = true;
    return parts;
}

// A ship of mass 4 at the origin facing +z (right +x, up +y), accelerating at 100 a second.
class SteeringMeasuresTest : public testing::Test {
protected:
    SteeringMeasuresTest() : ship(1, ShipParts(), nullptr, 4.0f) {
        ship.physicsDefinition.maxSpeedLinear = 80.0f;
        ship.physicsDefinition.maxAccelerationLinear = 100.0f;
        ship.physicsDefinition.maxDecelerationLinear = 50.0f;
        ship.physicsDefinition.maxAccelerationAngular = 2.0f;
        ship.physicsDefinition.maxDecelerationAngular = 1.0f;
        ship.physicsDefinition.maxRollRate = 1.0f;
        ship.physicsDefinition.maxRollAngle = 0.3f;
    }
    IShipPhysics::State& State() { return ship.IShipPhysics::state; }
    IRigidBody& Body() { return ship; }
    GalaxyPosition At(const Vector3& v) const {
        GalaxyPosition p;
        p.SetSectorPosition(v);
        return p;
    }
    void Steer() { ship.UpdateSteering(ship.ISpatial::basis, true, true, kDt); }

    MotionTestEntity ship;
};

// The measures a pass leaves in the state, worked out from the velocities.
TEST_F(SteeringMeasuresTest, APassMeasuresStoppingDistanceVelocitiesAndTurning) {
    struct Case {
        Vector3 velocity;
        Vector3 spin;
        float stoppingDistance;  // 1.5 x speed^2 / 100
        float forwardZ, lateralX;
        float timeForRotation;  // 2 pi / spin, 0 below 0.01
        float turnRadius;       // 2.5 x speed^2 / (sin(spin x dt) x speed / dt), else 1
    };
    const float twoPi = 6.28318548f;
    const Case cases[] = {
        {{0.0f, 0.0f, 20.0f}, {}, 6.0f, 20.0f, 0.0f, 0.0f, 1.0f},
        {{30.0f, 0.0f, 40.0f}, {0.0f, 0.5f, 0.0f}, 37.5f, 40.0f, 30.0f, twoPi / 0.5f,
         2.5f * 2500.0f / (std::sin(0.05f) * 50.0f / kDt)},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.005f, 0.0f}, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stoppingDistance);
        ship.ISpatial::basis.Rot = Matrix33::Identity();
        State().SetDestinationGoal1(At(Vector3(0.0f, 0.0f, 5000.0f)));
        State().m_TimeInCycle = 0.0f;
        State().m_TimeForRotation = 0.0f;
        Body().linearVelocity = c.velocity;
        Body().angularVelocity = c.spin;
        Steer();
        EXPECT_NEAR(State().m_StoppingDistance, c.stoppingDistance, 1e-3f);
        EXPECT_NEAR(State().m_ForwardVelocity.z, c.forwardZ, 1e-4f);
        EXPECT_NEAR(State().m_LateralVelocity.x, c.lateralX, 1e-4f);
        EXPECT_NEAR(State().m_TimeForRotation, c.timeForRotation, 1e-3f);
        EXPECT_NEAR(State().m_TurnRadius, c.turnRadius, c.turnRadius * 1e-4f);
    }
}

// A face-direction goal turns in place and counts as done once within its tolerance.
TEST_F(SteeringMeasuresTest, FacingADirectionIsDoneWithinItsTolerance) {
    State().SetDesiredUp(Vector3(std::sin(5.0f * kDegree), 0.0f, std::cos(5.0f * kDegree)), 10.0f * kDegree);
    Steer();
    EXPECT_TRUE(State().m_DoneLinear);
    EXPECT_TRUE(State().m_DoneAngular);
    // Its forward is kept, not replaced by the ship's heading.
    State().SetDesiredUp(Vector3(1.0f, 0.0f, 0.0f), 10.0f * kDegree);
    Steer();
    EXPECT_FALSE(State().m_DoneAngular);
    EXPECT_NEAR(State().m_DestinationState.forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(State().m_DestinationState.forward.z, 0.0f, 1e-5f);
}

// After arriving banked, the roll comes back to level at the roll rate, the ship rebuilt
// upright to its well's up each pass.
TEST_F(SteeringMeasuresTest, ABankedShipLevelsOutAfterArriving) {
    MotionParts wellParts;
    wellParts.planet = wellParts.orbitBody = true;
    MotionTestEntity well(2, wellParts);
    ship.SetParent(&well);
    ship.ISpatial::radius = 40.0f;  // arrival distance 10
    State().SetDestinationGoal1(At(Vector3(0.0f, 0.0f, 5.0f)));
    State().m_Roll = -0.25f;
    const float expected[] = {-0.15f, -0.05f, 0.0f, 0.0f};
    for (float roll : expected) {
        Steer();
        EXPECT_TRUE(State().m_DoneLinear);
        EXPECT_NEAR(State().m_Roll, roll, 1e-5f);
    }
    // Rebuilt upright to the reference up: level again.
    EXPECT_NEAR(ship.ISpatial::basis.Rot.GetRow(1).y, 1.0f, 1e-5f);
    ship.SetParent(nullptr);
}

// A spin that points away from the wanted axis is damped in proportion; one along it is not.
// Target: 30 degrees about up; limits 2 (turning) and 1 (braking); mass 4.
TEST_F(SteeringMeasuresTest, TurningDampsTheSpinThatPointsAway) {
    struct Case {
        const char* name;
        Vector3 spin;
        Vector3 torque;
    };
    const Case cases[] = {
        // c = -1: turning clamped to 2 about up, braking -5 x (0,-1,0) clamped to 1.
        {"against", {0.0f, -0.5f, 0.0f}, {0.0f, 4.0f * 3.0f, 0.0f}},
        // c = 0: turning (theta / dt) / dt clamped to 2 about up; braking -5 along
        // normalise((1,0,0) - (0,1,0)), clamped to 1.
        {"across", {0.5f, 0.0f, 0.0f}, {4.0f * -0.70710678f, 4.0f * (2.0f + 0.70710678f), 0.0f}},
        // c = 1: no damping; turning ((theta / dt) - w) / dt clamped to 2.
        {"along", {0.0f, 0.5f, 0.0f}, {0.0f, 4.0f * 2.0f, 0.0f}},
    };
    Matrix33 target;
    target.SetRotationAxisAngle(Vector3(0.0f, 1.0f, 0.0f), 30.0f * kDegree);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ship.ISpatial::basis.Rot = Matrix33::Identity();
        Body().ClearForces();
        Body().angularVelocity = c.spin;
        ship.TurnToOrientation(target, ship.ISpatial::basis, kDt);
        EXPECT_NEAR(Body().torque.x, c.torque.x, 1e-3f);
        EXPECT_NEAR(Body().torque.y, c.torque.y, 1e-3f);
        EXPECT_NEAR(Body().torque.z, c.torque.z, 1e-3f);
        EXPECT_NEAR(State().m_AngleToTarget, 30.0f * kDegree, 1e-4f);
    }
}

// Turning toward a direction also rights the ship to the up of the well it is in.
TEST_F(SteeringMeasuresTest, TurningTowardADirectionRightsTheShipToItsWell) {
    MotionParts wellParts;
    wellParts.planet = wellParts.orbitBody = true;
    MotionTestEntity well(2, wellParts);
    Matrix33 tilted;
    tilted.SetRotationAxisAngle(Vector3(0.0f, 0.0f, 1.0f), 0.2f);  // up leans about forward
    well.ISpatial::basis.Rot = tilted;
    ship.SetParent(&well);
    ship.TurnTowardDirection(Vector3(0.0f, 0.0f, 1.0f), ship.ISpatial::basis, kDt);
    // Facing the direction already: the whole turn is the 0.2 roll about forward.
    EXPECT_NEAR(State().m_AngleToTarget, 0.2f, 1e-4f);
    EXPECT_NEAR(std::abs(Body().torque.z), 4.0f * 2.0f, 1e-3f);
    EXPECT_NEAR(Body().torque.x, 0.0f, 1e-4f);
    EXPECT_NEAR(Body().torque.y, 0.0f, 1e-4f);
    ship.SetParent(nullptr);
}

}  // namespace
}  // namespace Zorv

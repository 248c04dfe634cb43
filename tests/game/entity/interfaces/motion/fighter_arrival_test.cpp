#include <gtest/gtest.h>

#include "game/entity/interfaces/motion/ship_physics.h"
#include "support/motion_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

constexpr float kDt = 0.1f;

MotionParts FighterParts() {
    MotionParts parts;
    parts.fighter = parts.move = parts.shipPhysics = true;
    return parts;
}

// A fighter of mass 2 at the origin, nose +z, flying at 20 along its nose.
class FighterArrivalTest : public testing::Test {
protected:
    FighterArrivalTest() : fighter(2, FighterParts(), nullptr, 2.0f) {
        fighter.physicsDefinition.maxSpeedLinear = 300.0f;
        fighter.physicsDefinition.maxAccelerationLinear = 50.0f;
        fighter.physicsDefinition.maxDecelerationLinear = 1000.0f;
        fighter.IRigidBody::linearVelocity = Vector3(0.0f, 0.0f, 20.0f);
    }
    IShipPhysics::State& State() { return fighter.IShipPhysics::state; }
    void Aim(float z, int goal, float speed = 0.0f) {
        GalaxyPosition p;
        p.SetSectorPosition(Vector3(0.0f, 0.0f, z));
        State().SetDestinationArriveWithSpeed(p, speed);
        State().m_DestinationState.goal = goal;
    }
    void Steer() { fighter.UpdateFighterSteering(fighter.ISpatial::basis, true, true, kDt); }
    MotionTestEntity fighter;
};

// Once arrived, a fighter brakes unless it passes through or is to arrive with a speed.
TEST_F(FighterArrivalTest, AnArrivedFighterBrakesByItsGoal) {
    struct Case {
        const char* name;
        int goal;
        float speed;
        bool brakes;
    };
    const Case cases[] = {
        {"stop", IShipPhysics::Goal::StopAt, 0.0f, true},
        {"pass through", IShipPhysics::Goal::PassThrough, 0.0f, false},
        {"arrive at rest", IShipPhysics::Goal::ArriveWithSpeed, 0.0f, true},
        {"arrive with a speed", IShipPhysics::Goal::ArriveWithSpeed, 5.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Aim(1000.0f, c.goal, c.speed);
        State().m_DoneLinear = State().m_DoneAngular = true;
        fighter.IRigidBody::ClearForces();
        Steer();
        if (c.brakes) {
            EXPECT_LT(fighter.IRigidBody::force.z, 0.0f);
        } else {
            EXPECT_EQ(fighter.IRigidBody::force, Vector3());
        }
    }
}

// Passing through, the fighter is done once it is less than a second of flight from the
// point, however large its arrival distance; it adds no force in that tick.
TEST_F(FighterArrivalTest, PassingThroughIsDoneWithinASecondOfFlight) {
    fighter.ISpatial::radius = 400.0f;
    Aim(25.0f, IShipPhysics::Goal::PassThrough);
    Steer();
    EXPECT_FALSE(State().m_DoneLinear) << "20 a second is more than a second from 25";
    fighter.IRigidBody::linearVelocity = Vector3(0.0f, 0.0f, 30.0f);
    fighter.IRigidBody::ClearForces();
    Steer();
    EXPECT_TRUE(State().m_DoneLinear);
    EXPECT_TRUE(State().m_DoneAngular);
    EXPECT_EQ(fighter.IRigidBody::force, Vector3());
}

}  // namespace
}  // namespace Zorv

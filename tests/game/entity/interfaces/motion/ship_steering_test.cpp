/*
 * Runs single passes of 0.1 s over ships and fighters with hand-set velocities, limits and goals,
 * and compares the forces, torques and flags left behind with values worked out by hand. The
 * steering calls leave force and torque on the body, usually an acceleration times the mass, and
 * do not integrate them, so tests clear them between passes. The full physics update steers or
 * brakes, integrates and then clears the forces, and it also handles hyperspace travel, ships at
 * rest and wrecks. Goals, done flags and roll live in the ship's state and carry over from pass to
 * pass, so the order of the steps within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/player/player_data_def.h"
#include "support/motion_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

constexpr float kDegree = 0.0174532924f;
// Changing a velocity v to zero within one pass takes v x 10, and turning by an angle from rest
// within one pass takes the angle x 100; many expected numbers below start from that.
constexpr float kDt = 0.1f;

MotionParts ShipParts() {
    MotionParts parts;
    parts.capitalShip = parts.move = parts.shipPhysics = true;
    return parts;
}

MotionParts FighterParts() {
    MotionParts parts;
    parts.fighter = parts.move = parts.shipPhysics = true;
    return parts;
}

// A ship of mass 4 at the origin, facing +z (right +x, up +y).
class SteeringTest : public testing::Test {
protected:
    // The limits differ from one another so that a result shows which one applied: at mass 4, full
    // thrust is a force of 400 and full braking 200. The roll rate of 10 allows 1 radian per pass,
    // more than the largest roll of 0.3, so the bank is reached at once unless a test lowers the
    // rate.
    SteeringTest() : ship(1, ShipParts(), nullptr, 4.0f) {
        ship.physicsDefinition.maxSpeedLinear = 80.0f;
        ship.physicsDefinition.maxAccelerationLinear = 100.0f;
        ship.physicsDefinition.maxDecelerationLinear = 50.0f;
        ship.physicsDefinition.maxAccelerationAngular = 2.0f;
        ship.physicsDefinition.maxDecelerationAngular = 1.0f;
        ship.physicsDefinition.maxRollRate = 10.0f;
        ship.physicsDefinition.maxRollAngle = 0.3f;
    }
    IShipPhysics::State& State() { return ship.IShipPhysics::state; }
    IRigidBody& Body() { return ship; }
    GalaxyBasis& Basis() { return ship.ISpatial::basis; }
    GalaxyPosition At(const Vector3& v) const {
        GalaxyPosition p;
        p.SetSectorPosition(v);
        return p;
    }
    // Position and velocity stay as the test set them, since nothing is integrated here. A second
    // call therefore starts from the same motion, and its force adds to what is still on the body.
    void Steer() { ship.UpdateSteering(Basis(), true, true, kDt); }

    MotionTestEntity ship;
};

TEST_F(SteeringTest, LinearBrakeBelowAndAtOneUnitPerSecond) {
    Body().linearVelocity = Vector3(0.3f, 0.0f, 0.4f);  // speed 0.5
    // The sevens are a marker: the slow branch cancels the velocity directly and must leave the
    // stored acceleration alone.
    State().m_LinearAcceleration = Vector3(7.0f, 7.0f, 7.0f);
    ship.BrakeLinear(kDt);
    EXPECT_EQ(Body().force, Vector3(-3.0f, 0.0f, -4.0f)) << "-v / dt, not scaled by the mass of 4";
    EXPECT_EQ(State().m_LinearAcceleration, Vector3(7.0f, 7.0f, 7.0f));
    Body().ClearForces();
    // Exactly 1 already belongs to the bounded branch. Stopping in one pass takes 10, below the
    // limit of 50, and the mass of 4 makes it a force of 40.
    Body().linearVelocity = Vector3(0.0f, 0.0f, 1.0f);  // speed 1: the bounded branch
    ship.BrakeLinear(kDt);
    EXPECT_EQ(State().m_LinearAcceleration, Vector3(0.0f, 0.0f, -10.0f));  // min(50, 1 / 0.1)
    EXPECT_EQ(Body().force, Vector3(0.0f, 0.0f, -40.0f));
    Body().ClearForces();
    // Stopping from 100 in one pass would take 1000, so the limit of 50 decides.
    Body().linearVelocity = Vector3(0.0f, 0.0f, 100.0f);
    ship.BrakeLinear(kDt);
    EXPECT_EQ(Body().force, Vector3(0.0f, 0.0f, -200.0f));  // the deceleration limit 50 x 4
}

TEST_F(SteeringTest, AngularBrakeBelowAndAboveOneDegreePerSecond) {
    Body().angularVelocity = Vector3(0.0f, 0.99f * kDegree, 0.0f);
    // The momentum deliberately does not match the spin: below one degree per second the whole
    // vector is set to zero, with no torque involved.
    Body().angularMomentum = Vector3(1.0f, 2.0f, 3.0f);
    ship.BrakeAngular(kDt);
    EXPECT_EQ(Body().angularMomentum, Vector3());
    EXPECT_EQ(Body().torque, Vector3());
    // Stopping this spin in one pass would take 20, so the braking limit of 1 decides, which the
    // mass of 4 turns into a torque of 4.
    Body().angularVelocity = Vector3(0.0f, 2.0f, 0.0f);
    ship.BrakeAngular(kDt);
    EXPECT_EQ(State().m_AngularAcceleration, Vector3(0.0f, -1.0f, 0.0f));  // min(1, 2 / 0.1)
    EXPECT_EQ(Body().torque, Vector3(0.0f, -4.0f, 0.0f));
}

TEST_F(SteeringTest, TurningToAnOrientation) {
    // Within one degree: done, no torque, the angle kept.
    State().m_AngleToTarget = 5.0f;
    ship.TurnToOrientation(Matrix33::Identity() * Matrix33().SetRotationAxisAngle(Vector3(0, 1, 0), 0.9f * kDegree),
                           Basis(), kDt);
    EXPECT_TRUE(State().m_DoneAngular);
    EXPECT_EQ(Body().torque, Vector3());
    // The 5 set beforehand is a marker. It survives because the done case does not store a new
    // angle, so m_AngleToTarget can be older than the pass that set the done flag.
    EXPECT_EQ(State().m_AngleToTarget, 5.0f);
    // From rest by 0.02 rad: theta / dt^2 = 2 about the axis, within the limit 5, no braking.
    ship.physicsDefinition.maxAccelerationAngular = 5.0f;
    Matrix33 target;
    // 0.02 rad is about 1.15 degrees, just outside the tolerance of one degree. Covering it in one
    // pass takes 0.02 / 0.01 = 2.
    target.SetRotationAxisAngle(Vector3(0.0f, 1.0f, 0.0f), 0.02f);
    // Reset by hand so that the check after the call speaks of this turn and not of the one
    // before.
    State().m_DoneAngular = false;
    ship.TurnToOrientation(target, Basis(), kDt);
    EXPECT_FALSE(State().m_DoneAngular);
    EXPECT_NEAR(State().m_AngleToTarget, 0.02f, 1e-5f);
    EXPECT_NEAR(Body().torque.y, 4.0f * 2.0f, 1e-2f);
    EXPECT_NEAR(Body().torque.x, 0.0f, 1e-5f);
    // A larger turn asks for more and is held to the limit 5.
    Body().ClearForces();
    // A whole radian would take 1 / 0.01 = 100, so the limit of 5 decides and the torque is 20.
    target.SetRotationAxisAngle(Vector3(0.0f, 1.0f, 0.0f), 1.0f);
    ship.TurnToOrientation(target, Basis(), kDt);
    EXPECT_NEAR(Body().torque.y, 4.0f * 5.0f, 1e-3f);
    // Spinning towards it so fast that the stopping angle 1.5 w^2 / D reaches it: only braking.
    Body().ClearForces();
    // The stopping angle is 1.5 x 1 / 1 = 1.5 rad against the 1 rad left. Braking wants 1 / 0.1 =
    // 10 and is held to 1, hence a torque of -4.
    Body().angularVelocity = Vector3(0.0f, 1.0f, 0.0f);  // 1.5 >= 1
    ship.TurnToOrientation(target, Basis(), kDt);
    EXPECT_NEAR(Body().torque.y, -4.0f * 1.0f, 1e-3f);
    // No orbit body: TurnTowardDirection does nothing.
    Body().ClearForces();
    ship.TurnTowardDirection(Vector3(1.0f, 0.0f, 0.0f), Basis(), kDt);
    EXPECT_EQ(Body().torque, Vector3());
}

TEST_F(SteeringTest, InsideTheArrivalDistanceBothFlagsAreSetInOnePass) {
    // The arrival distance is a quarter of the radius, so the goal 5 units ahead counts as reached
    // on the first pass, although the ship still moves at 20.
    ship.ISpatial::radius = 40.0f;  // arrival distance 10
    State().SetDestinationGoal1(At(Vector3(0.0f, 0.0f, 5.0f)));
    Body().linearVelocity = Vector3(0.0f, 0.0f, 20.0f);
    Steer();
    EXPECT_TRUE(State().m_DoneLinear);
    EXPECT_TRUE(State().m_DoneAngular);
    EXPECT_EQ(State().m_DestinationState.forward, Vector3(0.0f, 0.0f, 1.0f)) << "keeps its heading";
    EXPECT_EQ(Body().force, Vector3(0.0f, 0.0f, -200.0f)) << "only braking";
    // From then on only the brakes act.
    Body().ClearForces();
    // The velocity is still 20, since steering does not integrate, so the same full braking force
    // is expected again: 20 / 0.1 is held to 50, times 4.
    Steer();
    EXPECT_EQ(Body().force, Vector3(0.0f, 0.0f, -200.0f));
}

TEST_F(SteeringTest, APassThroughIsDoneOnceThePassWouldOvershootAndNeverBrakes) {
    State().SetDestinationGoal2(At(Vector3(0.0f, 0.0f, 15.0f)));
    Body().linearVelocity = Vector3(0.0f, 0.0f, 100.0f);  // 100 x 0.1 = 10 < 15
    Steer();
    EXPECT_FALSE(State().m_DoneLinear);
    // One pass covers 10 units. With 15 left the goal was still ahead; with 9 left the next step
    // would carry the ship past it, which is what marks it done.
    ship.PlaceAt(Vector3(0.0f, 0.0f, 6.0f));  // 9 left
    Body().ClearForces();
    Steer();
    EXPECT_TRUE(State().m_DoneLinear);
    // The force is cleared once more because only the pass after the one that set the flag is
    // expected to be free of thrust and braking.
    Body().ClearForces();
    Steer();
    EXPECT_EQ(Body().force, Vector3()) << "coasts on";
}

TEST_F(SteeringTest, TheShipRollsIntoTheTurn) {
    // 50 degrees to the side of R: r = 0.3 x 40 / 80 = 0.15, banked away from R's side.
    State().SetDestinationGoal1(At(Vector3(std::sin(50.0f * kDegree), 0.0f, std::cos(50.0f * kDegree)) * 1000.0f));
    Steer();
    EXPECT_NEAR(State().m_Roll, -0.15f, 1e-4f);
    // The other side, at most maxRollRate x dt per pass.
    ship.physicsDefinition.maxRollRate = 1.0f;
    // Only the orientation is reset, so that the goal is again 50 degrees off the nose. The roll
    // stays at -0.15 and heads for +0.15, but at rate 1 it moves just 0.1 in a pass and ends at
    // -0.05.
    ship.ISpatial::basis.Rot = Matrix33::Identity();
    State().SetDestinationGoal1(At(Vector3(-std::sin(50.0f * kDegree), 0.0f, std::cos(50.0f * kDegree)) * 1000.0f));
    Steer();
    EXPECT_NEAR(State().m_Roll, -0.05f, 1e-4f);
}

TEST_F(SteeringTest, ASpeedRestrictionCapsTheDesiredSpeed) {
    // So far away that the stopping distance (about 36 at speed 49) plays no part and the desired
    // speed depends on the limits alone.
    State().SetDestinationGoal1(At(Vector3(0.0f, 0.0f, 100000.0f)));
    State().m_RestrictMaxSpeedLinear = true;
    State().m_MaxSpeedLinearRestriction = 50.0f;
    // One pass of full thrust would bring 49 to 59, past the restriction, so 50 is expected first
    // and 59 once the restriction is off.
    Body().linearVelocity = Vector3(0.0f, 0.0f, 49.0f);
    Steer();
    EXPECT_EQ(State().m_DesiredSpeed, 50.0f);
    State().m_RestrictMaxSpeedLinear = false;
    Steer();
    EXPECT_EQ(State().m_DesiredSpeed, 59.0f);  // 49 + 100 x 0.1, below the top speed 80
    EXPECT_TRUE(State().m_CanReachTargetAtCurrentSpeed);
}

TEST_F(SteeringTest, ADestinationBehindGivesNoForwardThrustAndCloseByACrawl) {
    ship.ISpatial::radius = 10.0f;  // arrival 2.5, close within 13
    State().SetDestinationGoal1(At(Vector3(0.0f, 0.0f, -500.0f)));
    Body().linearVelocity = Vector3(0.0f, 0.0f, 20.0f);
    Steer();
    // Stopping from 20 in one pass would take 200. It is held to the acceleration limit of 100,
    // not to the braking limit of 50, because the steering thrusts here and does not brake.
    EXPECT_NEAR(Body().force.z, -4.0f * 100.0f, 1e-3f) << "towards zero velocity, held to the limit";
    Body().ClearForces();
    Body().linearVelocity = Vector3();
    // 12 lies between the arrival distance of 2.5 and the close range of 13, so the ship backs up
    // without turning. A tenth of 80 is 8, and reaching that in one pass takes 80, within the
    // limit of 100.
    State().SetDestinationGoal1(At(Vector3(0.0f, 0.0f, -12.0f)));
    Steer();
    EXPECT_TRUE(State().m_DoneAngular) << "no turning while it creeps";
    EXPECT_NEAR(Body().force.z, -4.0f * 80.0f, 1e-3f);  // a tenth of the top speed within one pass
}

TEST_F(SteeringTest, EstimatedTravelTimeAndArrivalSpeeds) {
    ship.ISpatial::radius = 40.0f;
    // The time is the full distance over the top speed, 800 / 80; the arrival distance of 10 is
    // not taken off. A goal within that distance, such as 9, takes no time at all.
    EXPECT_EQ(ship.GetEstimatedTravelTime(At(Vector3(0.0f, 0.0f, 800.0f))), 10.0f);
    EXPECT_EQ(ship.GetEstimatedTravelTime(At(Vector3(0.0f, 0.0f, 9.0f))), 0.0f);
    // With no top speed the arrival check still comes first, so 9 gives 0. Only a goal beyond it
    // gives the largest float, in place of a division by zero.
    ship.physicsDefinition.maxSpeedLinear = 0.0f;
    EXPECT_EQ(ship.GetEstimatedTravelTime(At(Vector3(0.0f, 0.0f, 9.0f))), 0.0f);
    EXPECT_EQ(ship.GetEstimatedTravelTime(At(Vector3(0.0f, 0.0f, 800.0f))), std::numeric_limits<float>::max());
    // The arrival speed follows the goal: unlimited for passing through, the given speed for
    // arriving with one, and zero for stopping.
    State().SetDestinationGoal2(GalaxyPosition());
    EXPECT_EQ(ship.GetDesiredArrivalSpeed(), std::numeric_limits<float>::max());
    State().SetDestinationArriveWithSpeed(GalaxyPosition(), 12.0f);
    EXPECT_EQ(ship.GetDesiredArrivalSpeed(), 12.0f);
    State().SetDestinationGoal1(GalaxyPosition());
    EXPECT_EQ(ship.GetDesiredArrivalSpeed(), 0.0f);
}

TEST_F(SteeringTest, AShipThatCannotAccelerateNeverStopsInTime) {
    ship.physicsDefinition.maxAccelerationLinear = 0.0f;
    State().SetDestinationGoal1(At(Vector3(0.0f, 0.0f, 1000.0f)));
    // At rest both the speed and the acceleration limit are zero, and the stopping distance has to
    // come out as 0 and not as the result of 0 / 0.
    Steer();
    EXPECT_EQ(State().m_StoppingDistance, 0.0f) << "at rest";
    Body().linearVelocity = Vector3(0.0f, 0.0f, 10.0f);
    Steer();
    // 1.5 x 100 / 0 is replaced by the largest float. That exceeds the 1000 units left, so it is
    // time to stop.
    EXPECT_EQ(State().m_StoppingDistance, std::numeric_limits<float>::max());
    EXPECT_TRUE(State().m_IsTimeToStop);
}

// ---- Fighters ----

class FighterSteeringTest : public testing::Test {
protected:
    // Thrust and braking limits lie far apart, so the force tells them apart: at mass 2, full
    // thrust is 100 and full braking 2000. The angular limits are not set, as the fighter's nose
    // is turned directly and not by torque.
    FighterSteeringTest() : fighter(2, FighterParts(), nullptr, 2.0f) {
        fighter.physicsDefinition.maxSpeedLinear = 300.0f;
        fighter.physicsDefinition.maxAccelerationLinear = 50.0f;
        fighter.physicsDefinition.maxDecelerationLinear = 1000.0f;
    }
    IShipPhysics::State& State() { return fighter.IShipPhysics::state; }
    void Steer(bool linearOn = true, bool angularOn = true) {
        fighter.UpdateFighterSteering(fighter.ISpatial::basis, linearOn, angularOn, kDt);
    }
    void Aim(const Vector3& at, int goal = IShipPhysics::Goal::StopAt) {
        GalaxyPosition p;
        p.SetSectorPosition(at);
        State().SetDestinationGoal1(p);
        // Written after the setter, which puts in a goal of its own and would otherwise overwrite
        // this one.
        State().m_DestinationState.goal = goal;
    }
    MotionTestEntity fighter;
};

TEST_F(FighterSteeringTest, FromRestItThrustsAlongItsNose) {
    Aim(Vector3(100.0f, 0.0f, 0.0f));  // to the side of its nose (+z)
    Steer();
    EXPECT_EQ(fighter.IRigidBody::force, Vector3(0.0f, 0.0f, 50.0f * 2.0f));  // min(100 / 0.01, 50)
    // At rest there is no velocity to bend towards the goal, so the fighter first gains speed
    // straight ahead, without any torque, even though the goal lies to its side.
    EXPECT_EQ(fighter.IRigidBody::torque, Vector3());
    fighter.IRigidBody::ClearForces();
    Steer(false, true);
    EXPECT_EQ(fighter.IRigidBody::force, Vector3()) << "linear engines off";
}

TEST_F(FighterSteeringTest, AtTheConesEdgeItTakesTheTurningCircleOfAtMost500) {
    const float edge = 0.17453292f;
    Aim(Vector3(0.0f, 0.0f, 10000.0f));
    fighter.IRigidBody::linearVelocity = Vector3(std::sin(edge), 0.0f, std::cos(edge)) * 200.0f;
    // The angle is meant to lie on the cone's edge of 10 degrees. Rounding could drop it just
    // inside, where the fighter flies straight and the numbers below would not apply, so the test
    // stops here in that case.
    ASSERT_GE(std::acos(fighter.IRigidBody::linearVelocity.GetNormalized().z), edge);
    Steer();
    // The far destination asks for a huge circle; at 500 the turn speed is sqrt(500 x 50),
    // below the present 200, so it brakes along its velocity and pulls across it.
    const Vector3 heading = fighter.IRigidBody::linearVelocity.GetNormalized();
    // At right angles to the heading (the products -sin x cos and cos x sin cancel) and pointing
    // back towards the line to the goal.
    const Vector3 across(-std::cos(edge), 0.0f, std::sin(edge));
    // The square root is about 158.1, so losing the excess in one pass takes about 419, below the
    // braking limit of 1000. The pull across is the full thrust of 50, and both are multiplied by
    // the mass of 2.
    const float brake = (200.0f - std::sqrt(500.0f * 50.0f)) / kDt;
    const Vector3 expected = (heading * -brake + across * 50.0f) * 2.0f;
    EXPECT_NEAR(fighter.IRigidBody::force.x, expected.x, 0.05f);
    EXPECT_NEAR(fighter.IRigidBody::force.z, expected.z, 0.05f);
    // The nose follows the velocity at once.
    EXPECT_NEAR(fighter.ISpatial::basis.Rot.GetForward().x, heading.x, 1e-5f);
    // The centre of the turning circle has to be stored in the state, no longer at its default.
    EXPECT_NE(State().m_TurnCenter, GalaxyPosition());
}

TEST_F(FighterSteeringTest, InsideTheConeItAcceleratesOrBrakesForItsArrival) {
    Aim(Vector3(0.0f, 0.0f, 10000.0f));
    fighter.IRigidBody::linearVelocity = Vector3(0.0f, 0.0f, 100.0f);
    Steer(true, false);
    EXPECT_NEAR(fighter.IRigidBody::force.z, 50.0f * 2.0f, 1e-3f);
    EXPECT_EQ(fighter.ISpatial::basis.Rot, Matrix33::Identity()) << "angular engines off: the nose stays";
    // Close: 1.5 x 100^2 / 1000 = 15 reaches the remaining 14, so it brakes by 100.
    fighter.IRigidBody::ClearForces();
    // Losing a speed of 100 in one pass takes exactly the limit of 1000, which at mass 2 gives the
    // force of 2000.
    Aim(Vector3(0.0f, 0.0f, 14.0f));
    Steer();
    EXPECT_NEAR(fighter.IRigidBody::force.z, -1000.0f * 2.0f, 1e-2f);
    // Pass-through: done once its speed exceeds the distance.
    fighter.IRigidBody::ClearForces();
    // The speed itself is compared with the distance, 100 against 99, not the 10 units that one
    // pass covers.
    Aim(Vector3(0.0f, 0.0f, 99.0f), IShipPhysics::Goal::PassThrough);
    Steer();
    EXPECT_TRUE(State().m_DoneLinear && State().m_DoneAngular);
    EXPECT_EQ(fighter.IRigidBody::force, Vector3());
    // Arrived with goal 3 and a positive speed: keeps its velocity.
    Steer();
    // Goal and speed are written straight into the state, so the done flags from passing through
    // stay set and the next pass takes the arrived path. A speed of 0 there means braking to a
    // stop.
    State().m_DestinationState.goal = IShipPhysics::Goal::ArriveWithSpeed;
    State().m_DestinationState.speed = 5.0f;
    Steer();
    EXPECT_EQ(fighter.IRigidBody::force, Vector3());
    State().m_DestinationState.speed = 0.0f;
    Steer();
    EXPECT_NEAR(fighter.IRigidBody::force.z, -1000.0f * 2.0f, 1e-2f);
}

// ---- The physics pass ----

class Race : public IPlayerResearchLookup {
public:
    // Leaves the modifier at zero, so player 0 travels at exactly the speed its data gives.
    bool GetResearchFloatModifier(int player, int, float& value) const override {
        value = 0.0f;
        return player == 0;
    }
    bool HasJumpBlockerImmunity(int) const override { return false; }
    const PlayerHyperspaceData* GetHyperspaceData(int player) const override { return player == 0 ? &data : nullptr; }
    PlayerHyperspaceData data;
};

TEST_F(SteeringTest, InHyperspaceOnlyTheTravelStepRuns) {
    Race race;
    // With the multiplier of 2, one pass covers 500 x 2 x 0.1 = 100 units.
    race.data.baseHyperspaceSpeed = 500.0f;
    race.data.hyperspaceSpeedBetweenStarsMultiplier = 2.0f;
    ship.players = &race;
    ship.playerIndex = 0;
    ship.parts.hyperspace = true;
    ship.IHyperspace::m_state = HyperspaceState::Hyperspace;
    State().SetDestinationGoal1(At(Vector3(1000.0f, 0.0f, 0.0f)));
    // Velocity and momentum agree (30 x 4 = 120) and point across the way to the goal, so an
    // ordinary integration step would show up as movement along z.
    Body().linearVelocity = Vector3(0.0f, 0.0f, 30.0f);
    Body().linearMomentum = Vector3(0.0f, 0.0f, 120.0f);
    ship.IShipPhysics::Update(Basis(), kDt);
    EXPECT_EQ(ship.Position(), At(Vector3(100.0f, 0.0f, 0.0f)));
    EXPECT_EQ(Body().force, Vector3());
    EXPECT_EQ(Body().linearVelocity, Vector3(0.0f, 0.0f, 30.0f)) << "not integrated";
    EXPECT_EQ(Body().linearMomentum, Vector3(0.0f, 0.0f, 120.0f));
    EXPECT_NEAR(Basis().Rot.GetForward().x, 1.0f, 1e-6f);
    EXPECT_FALSE(State().m_DoneLinear);
    // The ship is turned to face its goal in a single step, so the angular flag is set long before
    // the linear one.
    EXPECT_TRUE(State().m_DoneAngular);
    // A step that would pass the destination lands on it.
    ship.PlaceAt(Vector3(950.0f, 0.0f, 0.0f));
    ship.IShipPhysics::Update(Basis(), kDt);
    EXPECT_EQ(ship.Position(), At(Vector3(1000.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(State().m_DoneLinear);
    // In a wormhole the ship is put on its destination in one pass.
    ship.IHyperspace::m_state = HyperspaceState::Wormhole;
    State().m_DestinationState.position = At(Vector3(-5.0f, 7.0f, 9.0f));
    ship.IShipPhysics::Update(Basis(), kDt);
    EXPECT_EQ(ship.Position(), At(Vector3(-5.0f, 7.0f, 9.0f)));
    ship.IHyperspace::m_state = HyperspaceState::None;
}

TEST_F(SteeringTest, AFighterRidesAlongWithItsJumpingCarrierAtItsSquadsPosition) {
    MotionParts carrierParts = ShipParts();
    carrierParts.hyperspace = true;
    MotionTestEntity carrier(2, carrierParts);
    MotionParts squadParts;
    squadParts.squad = true;
    MotionTestEntity squad(3, squadParts);
    MotionTestEntity fighter(4, FighterParts(), nullptr, 1.0f);
    // The fighter finds the jump through its squad and the squad's owner, but it takes its place
    // from the squad's last known basis and not from the carrier's position.
    fighter.IFighter::squad = &squad;
    squad.ISquad::m_owner = &carrier;
    squad.ISquad::lastKnownBasis.SetPosition(At(Vector3(500.0f, 0.0f, 0.0f)));
    fighter.IRigidBody::linearVelocity = Vector3(0.0f, 0.0f, 10.0f);
    fighter.IShipPhysics::Update(fighter.ISpatial::basis, kDt);
    EXPECT_NE(fighter.Position(), At(Vector3(500.0f, 0.0f, 0.0f))) << "the carrier is not jumping";
    for (int state : {HyperspaceState::Hyperspace, HyperspaceState::Wormhole}) {
        // Back to the origin each time, so that arriving at 500 has to be the work of this pass
        // and not left over from the last one.
        fighter.PlaceAt(Vector3());
        carrier.IHyperspace::m_state = state;
        fighter.IShipPhysics::Update(fighter.ISpatial::basis, kDt);
        EXPECT_EQ(fighter.Position(), At(Vector3(500.0f, 0.0f, 0.0f))) << state;
    }
    // An illusion squad rides with its illusion owner.
    squad.ISquad::m_owner = nullptr;
    squad.ISquad::illusionOwner = &carrier;
    fighter.PlaceAt(Vector3());
    fighter.IShipPhysics::Update(fighter.ISpatial::basis, kDt);
    EXPECT_EQ(fighter.Position(), At(Vector3(500.0f, 0.0f, 0.0f)));
    carrier.IHyperspace::m_state = HyperspaceState::None;
    fighter.IFighter::squad = nullptr;
}

TEST_F(SteeringTest, EnginesDisabledByBuffsAreNotSteeredButBraked) {
    State().SetDestinationGoal1(At(Vector3(0.0f, 0.0f, 1000.0f)));
    ship.Buffs().SetBoolModifier(BuffEntityBoolModifierType::DisableLinearEngines);
    ship.Buffs().SetBoolModifier(BuffEntityBoolModifierType::DisableAngularEngines);
    Body().linearVelocity = Vector3(0.0f, 0.0f, 10.0f);
    // The momentum has to match the velocity, 10 x 4, because the integration derives the velocity
    // from it. A force of -200 for 0.1 s takes off 20, and 20 / 4 gives the expected 5.
    Body().linearMomentum = Vector3(0.0f, 0.0f, 40.0f);
    ship.IShipPhysics::Update(Basis(), kDt);
    EXPECT_EQ(State().m_DesiredSpeed, 0.0f) << "the steering did not run";
    // Braked by min(50, 10 / 0.1) = 50 for 0.1 s: from 10 to 5.
    EXPECT_NEAR(Body().linearVelocity.z, 5.0f, 1e-5f);
    EXPECT_EQ(Body().force, Vector3()) << "forces are cleared after the pass";
}

// A ship standing still with its steering done is passed over by the physics pass: it ends
// the pass bit for bit as a ship stepped in full (one whose body never took a step, so that
// nothing is passed over), for ships and fighters, rolled a little or more, done or not.
TEST_F(SteeringTest, AResolvedShipAtRestEndsThePassAsOneSteppedInFull) {
    struct Case {
        const char* what;
        bool fighter;
        std::function<void(IShipPhysics::State&)> set;
    };
    const Case cases[] = {
        {"done", false, [](IShipPhysics::State& s) { s.Stop(); }},
        {"done, rolled a little", false, [](IShipPhysics::State& s) { s.Stop(); s.m_Roll = 0.005f; }},
        {"done, rolled", false, [](IShipPhysics::State& s) { s.Stop(); s.m_Roll = 0.2f; }},
        {"passing through", false,
         [](IShipPhysics::State& s) {
             s.Stop();
             // Changed after Stop, so the steering stays done but with the goal that coasts on
             // where the others brake.
             s.m_DestinationState.goal = IShipPhysics::Goal::PassThrough;
         }},
        {"facing", false, [](IShipPhysics::State& s) { s.SetDesiredUp(Vector3(1.0f, 0.0f, 0.0f), 0.01f); }},
        {"on its way", false, [](IShipPhysics::State& s) { s.SetDestinationGoal1(GalaxyPosition(GalaxyPosition(), Vector3(0.0f, 0.0f, 500.0f))); }},
        {"a fighter done", true, [](IShipPhysics::State& s) { s.Stop(); }},
        {"a fighter turning", true, [](IShipPhysics::State& s) { s.SetDesiredUp(Vector3(1.0f, 0.0f, 0.0f), 0.01f); }},
        {"a fighter on its way", true, [](IShipPhysics::State& s) { s.SetDestinationGoal1(GalaxyPosition(GalaxyPosition(), Vector3(0.0f, 0.0f, 500.0f))); }},
    };
    for (const Case& c : cases) {
        MotionTestEntity warm(1, c.fighter ? FighterParts() : ShipParts(), nullptr, 4.0f);
        MotionTestEntity fresh(2, c.fighter ? FighterParts() : ShipParts(), nullptr, 4.0f);
        for (MotionTestEntity* e : {&warm, &fresh}) {
            e->physicsDefinition = ship.physicsDefinition;
            e->PlaceAt(Vector3(30.0f, 0.0f, 40.0f));
        }
        // Only this ship takes a step beforehand; apart from the entity id, that is the one
        // difference between the two. The cases are applied afterwards, so the goal under test is
        // new to both.
        warm.IShipPhysics::Update(warm.ISpatial::basis, kDt);
        for (MotionTestEntity* e : {&warm, &fresh}) c.set(e->IShipPhysics::state);
        // Expected even for ships with a goal still ahead: resting concerns the body alone, and
        // the pass that follows must still steer them like the fresh one.
        EXPECT_TRUE(warm.StaysAtRest(kDt)) << c.what;
        EXPECT_FALSE(fresh.StaysAtRest(kDt)) << c.what;
        warm.IShipPhysics::Update(warm.ISpatial::basis, kDt);
        fresh.IShipPhysics::Update(fresh.ISpatial::basis, kDt);
        const IShipPhysics::State& a = warm.IShipPhysics::state;
        const IShipPhysics::State& b = fresh.IShipPhysics::state;
        EXPECT_EQ(a.GetCheckSum(), b.GetCheckSum()) << c.what;
        // Bytes are compared because == treats 0 and -0 as equal, a difference that skipping part
        // of the pass could leave behind.
        EXPECT_EQ(std::memcmp(&a.m_Roll, &b.m_Roll, sizeof(float)), 0) << c.what;
        EXPECT_EQ(std::memcmp(&a.m_LinearAcceleration, &b.m_LinearAcceleration, sizeof(Vector3)), 0) << c.what;
        EXPECT_EQ(std::memcmp(&a.m_AngularAcceleration, &b.m_AngularAcceleration, sizeof(Vector3)), 0) << c.what;
        EXPECT_EQ(std::memcmp(&a.m_DesiredOrientation, &b.m_DesiredOrientation, sizeof(Matrix33)), 0) << c.what;
        EXPECT_EQ(std::memcmp(&a.m_TimeInCycle, &b.m_TimeInCycle, sizeof(float)), 0) << c.what;
        const IRigidBody& x = warm;
        const IRigidBody& y = fresh;
        EXPECT_EQ(x.GetCheckSum(), y.GetCheckSum()) << c.what;
        EXPECT_EQ(std::memcmp(warm.ISpatial::basis.Rot.m, fresh.ISpatial::basis.Rot.m, sizeof(float) * 9), 0) << c.what;
        EXPECT_EQ(warm.Position(), fresh.Position()) << c.what;
    }
}

TEST_F(SteeringTest, AWreckDriftsAndSinks) {
    RandomStream& stream = g_Core->GetRandomStream(0);
    // The stream is shared through the core, so its state is kept and put back to leave other
    // tests their numbers.
    const RandomStream saved = stream;
    stream.Seed(77);
    // A copy in the same state, with which the test repeats the draws next to the ship's own.
    RandomStream replay = stream;
    Body().linearVelocity = Vector3(10.0f, 20.0f, 30.0f);
    Body().angularVelocity = Vector3(1.0f, 2.0f, 3.0f);
    ship.StartDeathDrift();
    // The order z, y, x is part of what is tested, since each draw moves the stream on. Separate
    // declarations fix it; as arguments of one constructor call the order would be unspecified.
    const float fz = replay.GetRandomFloat(0.5f, 0.7f), fy = replay.GetRandomFloat(0.5f, 0.7f),
                fx = replay.GetRandomFloat(0.5f, 0.7f);
    // The speed is the square root of 100 + 400 + 900, about 37.4. A quarter of that over the top
    // speed of 80 bounds the spin at about 0.117 either way.
    const float s = std::sqrt(1400.0f) * 0.25f / 80.0f;
    const float spin = replay.GetRandomFloat(-s, s);
    const float gy = replay.GetRandomFloat(0.05f, 0.15f), gx = replay.GetRandomFloat(0.05f, 0.15f);
    // One more draw from each stream agrees only if the ship has used up exactly as many as the
    // replay.
    EXPECT_EQ(stream.GetRandomFloat(), replay.GetRandomFloat()) << "exactly six draws";
    EXPECT_EQ(Body().linearMomentum, Vector3(10.0f * fx, 20.0f * fy, 30.0f * fz) * 4.0f);
    // The spin about z is replaced by the drawn one, while those about x and y are scaled down to
    // between 5 and 15 percent.
    EXPECT_EQ(Body().angularMomentum, Vector3(1.0f * gx, 2.0f * gy, spin) * 4.0f);
    stream = saved;

    // The sink: in a gravity well, each pass the same share r x s / vmax downwards, drawn
    // from a stream of the ship's own, not the simulation stream.
    MotionParts wellParts;
    wellParts.planet = wellParts.orbitBody = true;
    MotionTestEntity well(30, wellParts);
    ship.SetParent(&well);
    ship.parts.damage = true;
    ship.IDamage::IsDead = true;
    // Below a third of the top speed that third is used in place of the speed: 80 / 3 over 80
    // makes the sink r / 3.
    Body().linearVelocity = Vector3(0.0f, 0.0f, 8.0f);  // slower than a third of 80
    RandomStream own;
    // Seeding with the entity id gives the ship the same r in each pass without storing it.
    own.Seed(ship.GetEntityID());
    const float r = own.GetRandomFloat(0.0f, 4.0f);
    const RandomStream before = stream;
    ship.UpdateDeathSink();
    EXPECT_NEAR(Body().linearMomentum.y, -r * (80.0f / 3.0f) / 80.0f * 4.0f, 1e-5f);
    ship.UpdateDeathSink();
    // The downward momentum is set and not added to, so a second pass leaves the same value and
    // not twice as much.
    EXPECT_NEAR(Body().linearMomentum.y, -r / 3.0f * 4.0f, 1e-5f) << "the same r every pass";
    EXPECT_EQ(stream.GetRandomFloat(), RandomStream(before).GetRandomFloat());
    // Put back again because the comparison above drew a number from the shared stream.
    stream = saved;
    // A type that cannot move does not sink.
    ship.physicsDefinition.maxSpeedLinear = 0.0f;
    // Cleared so that any sinking would show. The top speed is also the divisor of the share,
    // which is why zero has to be caught first.
    Body().linearMomentum = Vector3();
    ship.UpdateDeathSink();
    EXPECT_EQ(Body().linearMomentum, Vector3());
    // A dead ship is integrated but not steered.
    ship.physicsDefinition.maxSpeedLinear = 80.0f;
    State().SetDestinationGoal1(At(Vector3(0.0f, 0.0f, 1000.0f)));
    ship.IShipPhysics::Update(Basis(), kDt);
    EXPECT_EQ(State().m_DesiredSpeed, 0.0f);
    // The update sinks the wreck with the same r and turns the momentum into a velocity: -r / 3 x
    // 4 over the mass of 4.
    EXPECT_NEAR(Body().linearVelocity.y, -r / 3.0f, 1e-5f);
    // The well is a local and goes before the fixture's ship, so the ship has to be detached from
    // it first.
    ship.SetParent(nullptr);
}

}  // namespace
}  // namespace Zorv

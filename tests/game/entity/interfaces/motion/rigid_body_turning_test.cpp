// A spinning body turns its axes right-handed about the galaxy-space axis of its angular
// velocity, the turn applied after its present orientation; the angular response keeps the
// inertia of the body's construction while the linear response follows the owner's research.
#include <gtest/gtest.h>

#include <numbers>

#include "engine/math/matrix.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/research/research_enums.h"
#include "support/motion_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionTestEntity;

class HalfMassResearch : public IPlayerResearchLookup {
public:
    bool GetResearchFloatModifier(int player, int type, float& value) const override {
        if (player != 0) return false;
        value = type == ResearchFloatModifierType::MassReduction ? reduction : 0.0f;
        return true;
    }
    bool HasJumpBlockerImmunity(int) const override { return false; }
    float reduction = 0.0f;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

Matrix33 Rows(const Vector3& right, const Vector3& up, const Vector3& forward) {
    Matrix33 r;
    r.SetRow(0, right);
    r.SetRow(1, up);
    r.SetRow(2, forward);
    return r;
}

// Quarter turns worked out by hand: with mass 2 the inverse inertia is 1/2, so an angular
// momentum of pi about an axis spins at pi/2 per second, a quarter turn in one second.
TEST(RigidBodyTurningTest, AQuarterTurnTurnsEachAxisRightHandedAboutTheGalaxyAxis) {
    const float pi = std::numbers::pi_v<float>;
    struct Case {
        const char* name;
        Matrix33 start;
        Vector3 angularMomentum;
        Vector3 right, up, forward;
    };
    const Case cases[] = {
        // About galaxy z from the galaxy's own axes: x goes to y, y to -x.
        {"about z from identity", Matrix33::Identity(), {0.0f, 0.0f, pi},
         {0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        // About galaxy x from a turned body (right along y, up along -x): the turn acts on
        // the galaxy axis, not the body's own right axis: y goes to z, z to -y, x stays.
        {"about galaxy x from a turned body", Rows({0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}),
         {pi, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
        // About galaxy -y from the galaxy's axes: x goes to z, z to -x.
        {"about -y from identity", Matrix33::Identity(), {0.0f, -pi, 0.0f},
         {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MotionTestEntity ship(1, {}, nullptr, 2.0f);
        ship.ISpatial::basis.Rot = c.start;
        ship.angularMomentum = c.angularMomentum;
        ship.IRigidBody::Update(1.0f);
        ExpectNear(ship.angularVelocity, c.angularMomentum * 0.5f, "the spin is the momentum over the mass");
        const Matrix33& r = ship.ISpatial::basis.Rot;
        ExpectNear(r.GetRow(0), c.right, "right");
        ExpectNear(r.GetRow(1), c.up, "up");
        ExpectNear(r.GetRow(2), c.forward, "forward");
        EXPECT_EQ(ship.Position().SectorPosition, Vector3(0.0f, 0.0f, 0.0f)) << "a spin alone does not move it";
    }
}

// The owner's research halves the mass after the body was built: a force of 2 for one second
// then drives it at 2 per second (momentum 2 over mass 1) and moves it 2, yet the same
// angular momentum still spins it at the rate of the mass it was built with.
TEST(RigidBodyTurningTest, ResearchAfterConstructionChangesTheLinearButNotTheAngularResponse) {
    HalfMassResearch research;
    MotionTestEntity ship(1, {}, nullptr, 2.0f);
    ship.players = &research;
    ship.playerIndex = 0;
    research.reduction = 0.5f;
    ASSERT_FLOAT_EQ(ship.GetEffectiveMass(), 1.0f);
    ship.force = {2.0f, 0.0f, 0.0f};
    ship.angularMomentum = {0.0f, 0.0f, 1.0f};
    ship.IRigidBody::Update(1.0f);
    ExpectNear(ship.linearMomentum, {2.0f, 0.0f, 0.0f}, "momentum");
    ExpectNear(ship.linearVelocity, {2.0f, 0.0f, 0.0f}, "velocity");
    ExpectNear(ship.Position().SectorPosition, {2.0f, 0.0f, 0.0f}, "moved by the new velocity");
    ExpectNear(ship.angularVelocity, {0.0f, 0.0f, 0.5f}, "spin from the construction's inertia");
    EXPECT_EQ(ship.force, Vector3(2.0f, 0.0f, 0.0f)) << "the caller clears the forces";
    // An impulse of 3 on the halved mass adds 3 per second to the velocity at the next step.
    ship.ClearForces();
    ship.ApplyImpulse({3.0f, 0.0f, 0.0f});
    ExpectNear(ship.linearVelocity, {2.0f, 0.0f, 0.0f}, "not before the step");
    ship.IRigidBody::Update(0.5f);
    ExpectNear(ship.linearVelocity, {5.0f, 0.0f, 0.0f}, "after the step");
    ExpectNear(ship.Position().SectorPosition, {4.5f, 0.0f, 0.0f}, "2 plus 5 x 0.5");
}

}  // namespace
}  // namespace Zorv

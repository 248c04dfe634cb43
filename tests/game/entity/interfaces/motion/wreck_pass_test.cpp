// A wreck's physics pass: dead ships of every kind drift on under integration with no steering,
// and only capital ships and titans also sink towards the down side of their gravity well.
#include <gtest/gtest.h>

#include "engine/math/random_stream.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "support/motion_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

// A wreck of mass 4 and top speed 80 drifting at 8 along +z in a gravity well whose up axis is
// +y. A third of its top speed (26.67) is more than its speed, so a sinking wreck gains
// r x (80 / 3) / 80 = r / 3 per pass downwards, r drawn in [0, 4) from a stream seeded with
// its identifier; it keeps its drift of 8 along z and moves 0.8 that way in the pass.
TEST(WreckPassTest, OnlyDeadCapitalShipsAndTitansSinkAndNoWreckIsSteered) {
    struct Case {
        const char* name;
        bool capitalShip, titan, frigate;
        bool sinks;
    };
    const Case cases[] = {
        {"capital ship", true, false, false, true},
        {"titan", false, true, false, true},
        {"frigate", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MotionParts wellParts;
        wellParts.planet = wellParts.orbitBody = true;
        MotionTestEntity well(30, wellParts);
        MotionParts parts;
        parts.move = parts.shipPhysics = parts.damage = true;
        parts.capitalShip = c.capitalShip;
        parts.titan = c.titan;
        parts.frigate = c.frigate;
        MotionTestEntity wreck(7, parts, nullptr, 4.0f);
        wreck.physicsDefinition.maxSpeedLinear = 80.0f;
        wreck.physicsDefinition.maxAccelerationLinear = 100.0f;
        wreck.physicsDefinition.maxDecelerationLinear = 50.0f;
        wreck.physicsDefinition.maxAccelerationAngular = 2.0f;
        wreck.SetParent(&well);
        wreck.PlaceAt(Vector3(0.0f, 500.0f, 0.0f));
        const GalaxyPosition start = wreck.Position();
        wreck.IDamage::IsDead = true;
        wreck.linearVelocity = Vector3(0.0f, 0.0f, 8.0f);
        wreck.linearMomentum = Vector3(0.0f, 0.0f, 32.0f);
        // It would steer towards this place if it were alive.
        GalaxyPosition away;
        away.SetSectorPosition(Vector3(1000.0f, 0.0f, 0.0f));
        wreck.IShipPhysics::state.SetDestinationGoal1(away);
        RandomStream own;
        own.Seed(wreck.GetEntityID());
        const float r = own.GetRandomFloat(0.0f, 4.0f);
        const float sink = c.sinks ? r / 3.0f : 0.0f;
        wreck.IShipPhysics::Update(wreck.ISpatial::basis, 0.1f);
        EXPECT_NEAR(wreck.linearVelocity.x, 0.0f, 1e-5f) << "not steered towards its destination";
        EXPECT_NEAR(wreck.linearVelocity.y, -sink, 1e-5f);
        EXPECT_NEAR(wreck.linearVelocity.z, 8.0f, 1e-5f);
        const Vector3 moved = start.GetVectorTo(wreck.Position());
        EXPECT_NEAR(moved.z, 0.8f, 1e-4f) << "integrated";
        EXPECT_NEAR(moved.y, -sink * 0.1f, 1e-4f);
        EXPECT_EQ(wreck.force, Vector3()) << "the forces are cleared";
        wreck.SetParent(nullptr);
    }
}

}  // namespace
}  // namespace Zorv

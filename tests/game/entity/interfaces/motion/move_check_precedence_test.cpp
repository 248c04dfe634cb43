// Which refusal a move check gives when several apply: a ship that cannot leave its well is
// refused for that before anything about the target is asked; an undetected hostile target is
// refused as undetected even while it is also jumping where the owner cannot see.
#include <gtest/gtest.h>

#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/galaxy/galaxy.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

MotionParts Body() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    return parts;
}

MotionParts Ship(bool hyperspace) {
    MotionParts parts;
    parts.capitalShip = parts.move = parts.shipPhysics = parts.playerOwned = parts.order = true;
    parts.hyperspace = hyperspace;
    return parts;
}

MotionParts Lane() {
    MotionParts parts;
    parts.connection = true;
    parts.child = parts.parent = false;
    return parts;
}

// Three wells in a row joined by lanes, the first two explored by player 0; player 1 counts
// player 0 as an enemy. A jumping ship and one that cannot jump, both of player 0, sit in the
// first well; a ship of player 1 sits in the second and may be jumping on to the third, where
// player 0 sees nothing.
class MoveCheckPrecedenceTest : public testing::Test {
protected:
    MoveCheckPrecedenceTest()
        : here(10, Body()), there(11, Body()), far(13, Body()), jumper(1, Ship(true)), grounded(3, Ship(false)),
          enemy(2, Ship(true)), lane(12, Lane()), farLane(14, Lane()) {
        galaxy.SetOrbitBodyKnowledge(&knowledge);
        Testing::Connect(lane, here, there);
        Testing::Connect(farLane, there, far);
        knowledge.explored.insert({&here, 0});
        knowledge.explored.insert({&there, 0});
        for (MotionTestEntity* e : {&here, &there, &far, &jumper, &grounded, &enemy}) e->SetGalaxy(&galaxy);
        there.PlaceAt(Vector3(100000.0f, 0.0f, 0.0f));
        far.PlaceAt(Vector3(200000.0f, 0.0f, 0.0f));
        // Engines, so that both could move; only one has a jump drive.
        jumper.physicsDefinition.maxAccelerationLinear = grounded.physicsDefinition.maxAccelerationLinear = 10.0f;
        jumper.playerOwnerIndex = grounded.playerOwnerIndex = 0;
        enemy.playerOwnerIndex = 1;
        knowledge.enemies.insert({1, 0});
        jumper.SetParent(&here);
        grounded.SetParent(&here);
        enemy.SetParent(&there);
    }
    ~MoveCheckPrecedenceTest() override {
        for (MotionTestEntity* e : {&jumper, &grounded, &enemy}) {
            e->IHyperspace::m_state = HyperspaceState::None;
            e->OnOwnerRemoved(e);
            e->orders.GetSegments().Clear();
            e->SetParent(nullptr);
        }
    }

    Galaxy galaxy;
    Testing::FakeOrbitBodyKnowledge knowledge;
    MotionTestEntity here;
    MotionTestEntity there;
    MotionTestEntity far;
    MotionTestEntity jumper;
    MotionTestEntity grounded;
    MotionTestEntity enemy;
    MotionTestEntity lane;
    MotionTestEntity farLane;
    Testing::TestPlayers players{galaxy, 2};
};

TEST_F(MoveCheckPrecedenceTest, TheFirstRefusalThatAppliesIsTheOneGiven) {
    struct Case {
        const char* name;
        bool grounded;
        bool detected;
        bool departedOutOfSight;
        int expected;
    };
    const Case cases[] = {
        {"a ship that cannot jump, at an undetected enemy elsewhere", true, false, false, 1},
        {"a ship that cannot jump, at a detected enemy jumping out of sight", true, true, true, 1},
        {"undetected and jumping out of sight", false, false, true, 5},
        {"detected and jumping out of sight", false, true, true, 4},
        {"undetected and staying", false, false, false, 5},
        {"detected and staying", false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        knowledge.detected.clear();
        if (c.detected) knowledge.detected.insert({&enemy, 0});
        enemy.OnOwnerRemoved(&enemy);
        enemy.IHyperspace::m_state = HyperspaceState::None;
        if (c.departedOutOfSight) {
            enemy.AddHyperspaceSegment(&far, &there, false, false);
            enemy.IHyperspace::m_state = HyperspaceState::Hyperspace;
        }
        const MotionTestEntity& owner = c.grounded ? grounded : jumper;
        EXPECT_EQ(owner.CheckMoveToTarget(&enemy, false, true), c.expected);
    }
}

}  // namespace
}  // namespace Zorv

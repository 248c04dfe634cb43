#include <gtest/gtest.h>

#include "game/entity/interfaces/motion/collision_debug_view.h"
#include "support/expect_near.h"
#include "support/well_test_fixture.h"

namespace Zorv {
namespace {

using Testing::ExpectNear;
using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::WellTestFixture;

Vector3 Offset(const GalaxyPosition& p) { return GalaxyPosition().GetVectorTo(p); }

TEST(CollisionDebugView, EqualVelocitiesGiveThePresentPositions) {
    WellTestFixture well;
    MotionTestEntity& a = well.CapitalShip({0, 0, 0});
    MotionTestEntity& b = well.CapitalShip({100, 0, 0});
    a.ILinearVelocity::velocity = b.ILinearVelocity::velocity = Vector3(3, 0, 0);
    GalaxyPosition whereA, whereB;
    GetClosestApproachPositions(&a, &b, &whereA, &whereB);
    ExpectNear(Offset(whereA), Vector3(0, 0, 0));
    ExpectNear(Offset(whereB), Vector3(100, 0, 0));
}

TEST(CollisionDebugView, ClosingAndPartingPairsMeetAtTheMomentOfClosestApproach) {
    WellTestFixture well;
    MotionTestEntity& a = well.CapitalShip({0, 0, 0});
    MotionTestEntity& b = well.CapitalShip({100, 0, 50});
    // Closing along x at 10 a second: abreast of b 10 s ahead.
    a.ILinearVelocity::velocity = Vector3(10, 0, 0);
    GalaxyPosition whereA, whereB;
    GetClosestApproachPositions(&a, &b, &whereA, &whereB);
    ExpectNear(Offset(whereA), Vector3(100, 0, 0), 1e-3f);
    ExpectNear(Offset(whereB), Vector3(100, 0, 50), 1e-3f);
    // Parting: the moment lies 10 s in the past, behind the ship; one output may be left out.
    a.ILinearVelocity::velocity = Vector3(-10, 0, 0);
    GetClosestApproachPositions(&a, &b, &whereA, nullptr);
    ExpectNear(Offset(whereA), Vector3(100, 0, 0), 1e-3f);
}

TEST(CollisionDebugView, NothingIsDrawnForAnEntityOutOfTheFrameOrWithoutAMover) {
    WellTestFixture well;
    MotionTestEntity& a = well.CapitalShip({0, 0, 0});
    // Not rendered this frame: the calls return without drawing (and without a device).
    DrawCollisionPathCapsule(&a, Color(50), GalaxyPosition());
    DrawCollisionSweptBoxes(&a, Color(50), GalaxyPosition());
    Galaxy::EntityList list;
    list.PushBack(&a);
    DrawCollisionApproaches(&a, list, GalaxyPosition());
    SUCCEED();
}

}  // namespace
}  // namespace Zorv

// Distances and directions between entities: to a point with and without the radius, the
// forward axis flattened onto the plane of the gravity well, and the angle to another entity.
#include <gtest/gtest.h>

#include <cmath>

#include "game/entity/support/combat/entity_distance.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

constexpr float kPi = 3.14159265f;

MotionParts WellParts() {
    MotionParts parts;
    parts.orbitBody = true;
    return parts;
}

TEST(EntityDistance, ToAPositionTheRadiusIsTakenOffOnlyWhenAsked) {
    MotionTestEntity ship(1);
    ship.basis.Pos = GalaxyPosition(GalaxyPosition(), Vector3(3.0f, 0.0f, 0.0f));
    ship.radius = 2.0f;
    const GalaxyPosition point(GalaxyPosition(), Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_FLOAT_EQ(GetDistanceFromEntityToPosition(&ship, point, false), 4.0f);
    EXPECT_FLOAT_EQ(GetDistanceFromEntityToPosition(&ship, point, true), 2.0f);
    ship.radius = 10.0f;
    EXPECT_FLOAT_EQ(GetDistanceFromEntityToPosition(&ship, point, true), -6.0f) << "inside the body";
    EXPECT_EQ(GetDistanceFromEntityToPosition(nullptr, point, true), 0.0f);
}

TEST(EntityDistance, TheForwardAxisIsFlattenedOntoTheWellsPlaneAndKeptOutsideAWell) {
    MotionTestEntity well(1, WellParts());
    well.basis.Rot.SetIdentity();
    MotionTestEntity ship(2);
    ship.basis.Rot.SetRow(2, Vector3(0.0f, 3.0f, 4.0f));
    // Outside any well the axis stays as it is.
    EXPECT_EQ(GetForwardInGravityWellPlane(&ship), Vector3(0.0f, 3.0f, 4.0f));
    ship.SetParent(&well);
    struct Case {
        Vector3 up;
        Vector3 v;
        Vector3 expected;
    };
    const Case cases[] = {
        {Vector3(0, 1, 0), Vector3(0, 3, 4), Vector3(0, 0, 4)},
        {Vector3(0, 2, 0), Vector3(1, 3, 4), Vector3(1, 0, 4)},  // an up axis of any length
        {Vector3(0, 1, 0), Vector3(0, 5, 0), Vector3(0, 0, 0)},  // along the up axis: nothing left
    };
    for (const Case& c : cases) {
        well.basis.Rot.SetRow(1, c.up);
        const Vector3 flat = ProjectOntoGravityWellPlane(&ship, c.v);
        EXPECT_NEAR(flat.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(flat.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(flat.z, c.expected.z, 1e-5f);
    }
    // The well itself counts as its own well.
    well.basis.Rot.SetRow(1, Vector3(0, 1, 0));
    EXPECT_EQ(ProjectOntoGravityWellPlane(&well, Vector3(2, 7, 1)), Vector3(2, 0, 1));
    ship.SetParent(nullptr);
}

TEST(EntityDistance, AnotherEntityIsWithinAnAngleOfTheForwardAxisUpToAndIncludingIt) {
    MotionTestEntity ship(1);
    ship.basis.Rot.SetIdentity();  // forward along z
    MotionTestEntity other(2);
    struct Case {
        Vector3 at;
        float angle;
        bool expected;
    };
    const Case cases[] = {
        {Vector3(0, 0, 10), 0.0f, true},
        {Vector3(10, 0, 10), kPi / 4 + 1e-4f, true},
        {Vector3(10, 0, 10), kPi / 4 - 1e-3f, false},
        {Vector3(0, 0, -10), kPi - 1e-3f, false},
        {Vector3(0, 0, -10), kPi, true},
        // At the same place there is no direction: exactly a right angle.
        {Vector3(), kPi / 2 + 1e-4f, true},
        {Vector3(), kPi / 2 - 1e-3f, false},
    };
    for (const Case& c : cases) {
        other.basis.Pos = GalaxyPosition(GalaxyPosition(), c.at);
        EXPECT_EQ(IsWithinAngleOfForward(&ship, &other, c.angle), c.expected)
            << c.at.x << "," << c.at.z << " within " << c.angle;
    }
}

}  // namespace
}  // namespace Zorv

// Distances between entities whose positions lie in sectors of 100000 units: within one
// sector the offsets are subtracted, across sectors the whole coordinates are; the surface
// distance takes both radii off, and an entity is at no distance from itself.
#include <gtest/gtest.h>

#include <cmath>

#include "game/entity/support/combat/entity_distance.h"
#include "support/motion_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionTestEntity;

GalaxyPosition At(int cellX, float x, int cellY = 0, float y = 0.0f) {
    GalaxyPosition p;
    p.SectorIndexX = cellX;
    p.SectorIndexY = cellY;
    p.SectorPosition = Vector3(x, y, 0.0f);
    return p;
}

TEST(EntityDistanceAcrossSectors, VectorsAndDistancesOfTwoEntities) {
    struct Case {
        const char* label;
        GalaxyPosition a;
        float radiusA;
        GalaxyPosition b;
        float radiusB;
        Vector3 vector;
        float distance;
        float surface;
    };
    const Case cases[] = {
        {"one sector, far apart", At(0, 10.0f), 1.0f, At(0, 99990.0f), 1.0f, Vector3(99980.0f, 0, 0), 99980.0f, 99978.0f},
        {"neighbouring sectors", At(0, 99990.0f), 1.0f, At(1, 10.0f), 1.0f, Vector3(20.0f, 0, 0), 20.0f, 18.0f},
        {"backwards across sectors", At(1, 10.0f), 0.0f, At(0, 99990.0f), 0.0f, Vector3(-20.0f, 0, 0), 20.0f, 20.0f},
        // A cell that differs on one axis only makes every axis whole coordinates.
        {"two axes", At(0, 99997.0f, 2, 5.0f), 2.0f, At(1, 1.0f, 2, 9.0f), 3.0f, Vector3(4.0f, 4.0f, 0), std::sqrt(32.0f),
         std::sqrt(32.0f) - 5.0f},
        {"touching spheres", At(0, 100.0f), 4.0f, At(0, 110.0f), 6.0f, Vector3(10.0f, 0, 0), 10.0f, 0.0f},
        {"overlapping spheres", At(0, 100.0f), 5.0f, At(0, 104.0f), 5.0f, Vector3(4.0f, 0, 0), 4.0f, -6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MotionTestEntity a(1);
        MotionTestEntity b(2);
        a.basis.Pos = c.a;
        a.radius = c.radiusA;
        b.basis.Pos = c.b;
        b.radius = c.radiusB;
        const Vector3 v = GetVectorBetweenEntities(&a, &b);
        EXPECT_NEAR(v.x, c.vector.x, 1e-2f);
        EXPECT_NEAR(v.y, c.vector.y, 1e-2f);
        EXPECT_NEAR(v.z, c.vector.z, 1e-2f);
        const Vector3 w = GetVectorFromEntityToPosition(&a, c.b);
        EXPECT_NEAR(w.x, c.vector.x, 1e-2f);
        EXPECT_NEAR(w.y, c.vector.y, 1e-2f);
        EXPECT_NEAR(GetDistanceBetweenEntities(&a, &b, false), c.distance, 1e-2f);
        EXPECT_NEAR(GetDistanceBetweenEntities(&a, &b, true), c.surface, 1e-2f);
        EXPECT_NEAR(GetDistanceFromEntityToPosition(&a, c.b, false), c.distance, 1e-2f);
        EXPECT_NEAR(GetDistanceFromEntityToPosition(&a, c.b, true), c.distance - c.radiusA, 1e-2f);
    }
}

TEST(EntityDistanceAcrossSectors, AnEntityIsAtNoDistanceFromItselfEvenAtItsSurface) {
    MotionTestEntity ship(1);
    ship.basis.Pos = At(3, 500.0f);
    ship.radius = 40.0f;
    EXPECT_EQ(GetDistanceBetweenEntities(&ship, &ship, false), 0.0f);
    EXPECT_EQ(GetDistanceBetweenEntities(&ship, &ship, true), 0.0f);
}

// Two entities at one place see the zero vector: the angle to the forward axis counts as a
// right angle, so the test holds from pi/2 on.
TEST(EntityDistanceAcrossSectors, AtOnePlaceTheOtherIsWithinARightAngleOfForward) {
    MotionTestEntity ship(1);
    MotionTestEntity other(2);
    ship.basis.Pos = At(1, 50.0f);
    other.basis.Pos = At(1, 50.0f);
    ship.basis.Rot.SetIdentity();
    constexpr float kHalfPi = 1.57079633f;
    EXPECT_TRUE(IsWithinAngleOfForward(&ship, &other, kHalfPi));
    EXPECT_TRUE(IsWithinAngleOfForward(&ship, &other, 3.0f));
    EXPECT_FALSE(IsWithinAngleOfForward(&ship, &other, kHalfPi - 0.01f));
}

}  // namespace
}  // namespace Zorv

// The overlay's closest-approach marks: for the chosen entity against each other entity of
// the list, a green ball where the chosen one will be and a red ball where the other will be,
// relative to the camera even across sectors; the chosen entity itself is skipped.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/color.h"
#include "game/entity/interfaces/motion/collision_debug_view.h"
#include "support/headless_game.h"
#include "support/prim3d_record.h"
#include "support/report_recorder.h"
#include "support/well_test_fixture.h"

namespace Zorv {
namespace {

using Testing::MotionTestEntity;
using Testing::Prim3DRecord;
using Testing::WellTestFixture;

void ExpectVector(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-2f) << what;
}

void ExpectColor(const Color& c, float r, float g, float b, const char* what) {
    EXPECT_NEAR(c.r, r, 1e-3f) << what;
    EXPECT_NEAR(c.g, g, 1e-3f) << what;
    EXPECT_NEAR(c.b, b, 1e-3f) << what;
    EXPECT_NEAR(c.a, 1.0f, 1e-3f) << what;
}

// a at the origin flying +x at 10; b at (100, 0, 50) standing; c at (0, 0, 300) flying -z at
// 10. Against b: dv = (10, 0, 0), a - b = (-100, 0, -50), t = 1000 / 100 = 10: a at
// (100, 0, 0), b where it is. Against c: dv = (10, 0, 10), a - c = (0, 0, -300),
// t = 3000 / 200 = 15: a at (150, 0, 0), c at (0, 0, 150). The camera sits one sector along
// +x, so every mark is drawn 100000 lower in x.
TEST(CollisionApproachDrawingTest, GreenAndRedBallsOfFiftyAtBothClosestPointsForEveryOtherEntity) {
    Testing::HeadlessGame game;
    WellTestFixture well;
    MotionTestEntity& a = well.CapitalShip({0, 0, 0});
    MotionTestEntity& b = well.CapitalShip({100, 0, 50});
    MotionTestEntity& c = well.CapitalShip({0, 0, 300});
    a.ILinearVelocity::velocity = Vector3(10, 0, 0);
    c.ILinearVelocity::velocity = Vector3(0, 0, -10);
    Galaxy::EntityList list;
    list.PushBack(&b);
    list.PushBack(&a);
    list.PushBack(&c);
    GalaxyPosition camera;
    camera.SectorIndexX = 1;
    Testing::ReportRecorder reports;
    Prim3DRecord record;
    DrawCollisionApproaches(&a, list, camera);
    // None of them was drawn this frame, so no capsules: two balls per other entity.
    ASSERT_EQ(record.meshes.size(), 4u);
    const struct {
        Vector3 at;
        bool green;
        const char* what;
    } expected[] = {
        {{100.0f - 100000.0f, 0.0f, 0.0f}, true, "a against b"},
        {{100.0f - 100000.0f, 0.0f, 50.0f}, false, "b"},
        {{150.0f - 100000.0f, 0.0f, 0.0f}, true, "a against c"},
        {{0.0f - 100000.0f, 0.0f, 150.0f}, false, "c"},
    };
    for (size_t i = 0; i < 4; ++i) {
        const auto& draw = record.meshes[i];
        ExpectVector(draw.position, expected[i].at, expected[i].what);
        if (expected[i].green) {
            ExpectColor(draw.color, 0.0f, 0.5f, 0.0f, expected[i].what);
        } else {
            ExpectColor(draw.color, 1.0f, 0.0f, 0.0f, expected[i].what);
        }
        ExpectVector(draw.scale, {50.0f, 50.0f, 50.0f}, "a ball of radius 50");
    }
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv

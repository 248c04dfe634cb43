// An orbiter about a tilted parent: it circles the parent's own up axis, so its height over
// the parent's plane and its distance stay, it travels a tenth of a degree of its circle per
// update, and its axes turn with its position.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/matrix.h"
#include "game/entity/interfaces/motion/orbiter.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(const Vector3& v) { return std::sqrt(Dot(v, v)); }

// The parent at (5000, 0, -3000) is tilted about x: up (0, 0.8, 0.6). The orbiter sits 1000
// out along the parent's right axis and 200 up along its up axis: offset (1000, 160, 120),
// distance sqrt(1000^2 + 200^2) = 1019.80. One update of 0.1 turns it by 0.1 degrees
// (0.00174533 radians): 1000 x 0.00174533 = 1.745 along the circle of radius 1000, a velocity
// of 17.45 per second in the parent's plane and along the circle (positions near 6000 round to
// about a thousandth, hence the tolerances).
TEST(OrbiterTiltedParentTest, ItCirclesTheParentsOwnUpAxisAndItsAxesTurnWithIt) {
    Testing::ReportRecorder reports;
    MotionParts parentParts;
    MotionTestEntity parent(1, parentParts);
    Matrix33 tilt;
    tilt.SetRow(0, {1.0f, 0.0f, 0.0f});
    tilt.SetRow(1, {0.0f, 0.8f, 0.6f});
    tilt.SetRow(2, {0.0f, -0.6f, 0.8f});
    parent.ISpatial::basis.Rot = tilt;
    parent.PlaceAt({5000.0f, 0.0f, -3000.0f});
    MotionParts parts;
    parts.orbiter = true;
    MotionTestEntity moon(2, parts);
    moon.ISpatial::basis.Rot = Matrix33::Identity();
    moon.PlaceAt({6000.0f, 160.0f, -2880.0f});
    parent.AddChild(&moon);

    const Vector3 up(0.0f, 0.8f, 0.6f);
    const Vector3 before = parent.Position().GetVectorTo(moon.Position());
    const Matrix33 axesBefore = moon.ISpatial::basis.Rot;
    moon.IOrbiter::Update(&moon, 0.1f);
    const Vector3 after = parent.Position().GetVectorTo(moon.Position());

    EXPECT_NEAR(Dot(after, up), 200.0f, 0.01f) << "the height over the parent's plane";
    EXPECT_NEAR(Length(after), 1019.804f, 0.01f) << "the distance";
    const Vector3 step = after - before;
    EXPECT_NEAR(Length(step), 1.745f, 0.005f) << "a tenth of a degree of the circle of radius 1000";
    EXPECT_NEAR(Dot(step, up), 0.0f, 0.005f) << "in the parent's plane";
    const Vector3 velocity = moon.IOrbiter::GetVelocity();
    EXPECT_NEAR(Length(velocity), 17.45f, 0.05f);
    EXPECT_NEAR(Dot(velocity, up), 0.0f, 0.05f);
    // Along the circle: nearly at right angles to the offset (the chord of a tenth of a degree
    // leans inwards by half that angle).
    EXPECT_LT(std::fabs(Dot(velocity, before)) / (Length(velocity) * Length(before)), 0.01f);
    EXPECT_GT(Dot(velocity, step), 0.0f) << "in the direction of travel";
    // The axes turn by the same rotation: the offset seen along the orbiter's own axes stays.
    for (int row = 0; row < 3; ++row) {
        EXPECT_NEAR(Dot(after, moon.ISpatial::basis.Rot.GetRow(row)), Dot(before, axesBefore.GetRow(row)), 0.02f)
            << "row " << row;
    }
    parent.RemoveChild(&moon);
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv

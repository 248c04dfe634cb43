/*
 * Checks the matrix and quaternion types under the row-vector convention: the vector stands on the
 * left, the left matrix acts first, and the rows hold the cross, up and forward axes in that
 * order. Small builders make the inputs. Expected results are worked out by hand or reached by a
 * second route, such as multiplying by the inverse or converting to a quaternion and back.
 * Computed floats are mostly compared within a tolerance, and exact equality is mostly kept for
 * values that are copied, reset or trivial. Tests of bad input create a ReportRecorder first and
 * then count the asserts it gathered.
 */
#include "engine/math/matrix.h"

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "support/expect_near.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

constexpr float kPi = MathConst::Pi;

using Testing::ExpectNear;

// Takes the element count from the array itself, so one template serves the 9 floats of Matrix33
// and the 16 of Matrix44. The types need a member array m of floats.
template <class M>
void ExpectNear(const M& actual, const M& expected, float tolerance = 1e-5f) {
    for (size_t i = 0; i < sizeof(actual.m) / sizeof(float); ++i) {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
    }
}

Matrix33 Rows(const Vector3& r0, const Vector3& r1, const Vector3& r2) {
    Matrix33 m;
    m.SetRow(0, r0);
    m.SetRow(1, r1);
    m.SetRow(2, r2);
    return m;
}

// The axis need not have unit length; several tests pass axes such as (1, 2, 3) and expect a pure
// rotation.
Matrix33 Rotation(const Vector3& axis, float angle) {
    Matrix33 m;
    m.SetRotationAxisAngle(axis, angle);
    return m;
}

// A general orientation, used where a test needs one without special symmetry.
Matrix33 Tilted() { return Rotation(Vector3(1, 0, 0), 0.3f) * Rotation(Vector3(0, 1, 0), -1.1f) *
                           Rotation(Vector3(0, 0, 1), 2.0f); }

TEST(Matrix, DefaultsAreAllZeroAndAccessIsBoundsChecked) {
    EXPECT_EQ(Matrix33(), Matrix33{});
    for (float v : Matrix33().m) EXPECT_EQ(v, 0.0f);
    for (float v : Matrix44().m) EXPECT_EQ(v, 0.0f);
    Matrix33 m = Matrix33::Identity();
    EXPECT_EQ(m.At(1, 1), 1.0f);
    m.At(2, 0) = 5.0f;
    // Storage is row by row: row 2, column 0 is element 2 * 3 + 0 = 6.
    EXPECT_EQ(m.m[6], 5.0f);

    Testing::ReportRecorder capture;
    Matrix33 probe = Matrix33::Identity();
    probe.At(3, 0) = 7.0f;  // reported, and stays inside the matrix
    EXPECT_EQ(capture.CountAsserts(u"(0 <= row) && (row < 3)"), 1);
    probe.At(0, -1);
    EXPECT_EQ(capture.CountAsserts(u"(0 <= column) && (column < 3)"), 1);
    probe.GetRow(5);
    EXPECT_EQ(capture.CountAsserts(u"(row >= 0) && (row < 3)"), 1);
    Matrix44 big;
    big.At(4, 4) = 1.0f;
    EXPECT_EQ(capture.CountAsserts(u"(0 <= row) && (row < 4)"), 1);
    // The single call At(4, 4) breaks both limits and gives two reports, so the column is still
    // checked after a bad row.
    EXPECT_EQ(capture.CountAsserts(u"(0 <= column) && (column < 4)"), 1);
}

TEST(Matrix, ProductAppliesTheLeftMatrixFirst) {
    const Matrix33 quarterZ = Rotation(Vector3(0, 0, 1), kPi / 2);  // x -> y
    const Matrix33 quarterX = Rotation(Vector3(1, 0, 0), kPi / 2);  // y -> z
    // x goes to y by the first factor and y to z by the second. In the opposite order x would stay
    // put under quarterX and end at y.
    const Vector3 v = Vector3(1, 0, 0) * (quarterZ * quarterX);
    ExpectNear(v, Vector3(0, 0, 1));
    ExpectNear(Vector3(1, 0, 0) * quarterZ * quarterX, v);

    Matrix44 a, b;
    a.SetRotationAndTranslation(quarterZ, Vector3(1, 2, 3));
    b.SetRotationAndTranslation(quarterX, Vector3(0, 0, 10));
    Vector3 p(1, 0, 0);
    // By hand: (1, 0, 0) turns to (0, 1, 0) and moves to (1, 3, 3), then turns to (1, -3, 3) and
    // moves to (1, -3, 13).
    p.TransformCoord(a * b, false);
    Vector3 q(1, 0, 0);
    q.TransformCoord(a, false).TransformCoord(b, false);
    ExpectNear(p, q);
}

TEST(Matrix33, RotationAxisAngleTurnsByTheRightHandRule) {
    // The axis has length 2; without normalization the result would not be the unit vector y.
    ExpectNear(Vector3(1, 0, 0) * Rotation(Vector3(0, 0, 2), kPi / 2), Vector3(0, 1, 0));
    ExpectNear(Vector3(0, 1, 0) * Rotation(Vector3(1, 0, 0), kPi / 2), Vector3(0, 0, 1));
    EXPECT_TRUE(Rotation(Vector3(1, 2, 3), 0.7f).IsLeftHandAndNormalized());
}

TEST(Matrix33, RotationZTurnsRowVectorsAboutTheZAxis) {
    Matrix33 m;
    EXPECT_EQ(m.SetRotationZ(0.0f), Matrix33::Identity());
    m.SetRotationZ(kPi / 2);
    ExpectNear(Vector3(0, -1, 0) * m, Vector3(1, 0, 0));
    ExpectNear(Vector3(1, 0, 5) * m, Vector3(0, 1, 5));
    // Overwrites every element, also those a previous matrix held.
    Matrix33 filled = Rotation(Vector3(1, 2, 3), 0.4f);
    filled.SetRotationZ(0.3f);
    ExpectNear(filled, Rotation(Vector3(0, 0, 1), 0.3f));
    // The setter returns the matrix, so it can be used within the product. A half turn negates x
    // and y and leaves z alone.
    ExpectNear(Vector3(2, 3, -1) * m.SetRotationZ(-kPi), Vector3(-2, -3, -1));
}

TEST(Matrix33, TransposeSwapsRowsAndColumnsAndUndoesARotation) {
    const Matrix33 rows = Rows(Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9));
    Matrix33 t;
    EXPECT_EQ(t.SetTranspose(rows), Rows(Vector3(1, 4, 7), Vector3(2, 5, 8), Vector3(3, 6, 9)));
    // Onto itself, as from another matrix.
    Matrix33 self = rows;
    // In place, an element must not be overwritten before its mirror image has been read.
    EXPECT_EQ(self.SetTranspose(self), t);
    const Matrix33 turn = Rotation(Vector3(1, 2, 3), 0.7f);
    Matrix33 back;
    back.SetTranspose(turn);
    ExpectNear(turn * back, Matrix33::Identity());
    ExpectNear(Vector3(2, -1, 4) * turn * back, Vector3(2, -1, 4));
}

TEST(Matrix33, SetOrientation) {
    Matrix33 m;
    m.SetOrientation(Vector3(0, 0, 1), Vector3(0, 1, 0));
    EXPECT_EQ(m, Matrix33::Identity());
    // Up parallel to forward is replaced by a vector that is not.
    m.SetOrientation(Vector3(0, 1, 0), Vector3(0, 1, 0));
    // Forward stays in row 2, the substitute up fills row 1, and row 0 is up x forward: (-1, 0, 0)
    // x (0, 1, 0) = (0, 0, -1).
    EXPECT_EQ(m, Rows(Vector3(0, 0, -1), Vector3(-1, 0, 0), Vector3(0, 1, 0)));
    // An up that is not perpendicular is straightened; forward is kept.
    m.SetOrientation(Vector3(0, 0, 5), Vector3(0, 1, 1));
    // Forward is also scaled from length 5 to 1, and up loses its z part, leaving (0, 1, 0).
    ExpectNear(m, Matrix33::Identity());
}

TEST(Matrix33, OrthonormalizeKeepsForwardFromTheFirstTwoRows) {
    // The third row is discarded: the cross product of the first two points along z with 2 * 3 -
    // 0.1 * 0.2 = 5.98, which gives (0, 0, 1) once normalized.
    Matrix33 m = Rows(Vector3(2, 0.1f, 0), Vector3(0.2f, 3, 0), Vector3(5, 5, 5));
    m.Orthonormalize();
    EXPECT_TRUE(m.IsLeftHandAndNormalized());
    ExpectNear(m.GetForward(), Vector3(0, 0, 1));
    EXPECT_NEAR(Vector3::Dot(m.GetCross(), m.GetUp()), 0.0f, 1e-6f);
}

TEST(Matrix33, IsLeftHandAndNormalized) {
    EXPECT_TRUE(Matrix33::Identity().IsLeftHandAndNormalized());
    EXPECT_TRUE(Tilted().IsLeftHandAndNormalized());
    for (int row = 0; row < 3; ++row) {
        Matrix33 mirrored = Matrix33::Identity();
        // Negating one row keeps all lengths and right angles but flips the sign of the
        // determinant, so only the handedness test can reject it.
        mirrored.SetRow(row, -mirrored.GetRow(row));
        EXPECT_FALSE(mirrored.IsLeftHandAndNormalized()) << row;
    }
    Matrix33 stretched = Matrix33::Identity();
    stretched.At(0, 0) = 1.1f;  // squared length 1.21
    EXPECT_FALSE(stretched.IsLeftHandAndNormalized());
    EXPECT_FALSE(Matrix33().IsLeftHandAndNormalized());
}

TEST(Matrix33, InverseUndoesAndASingularMatrixIsReported) {
    const Matrix33 m = Rows(Vector3(2, 0, 1), Vector3(1, 3, 0), Vector3(0, 1, 4));
    // The determinant is 2 * 12 + 1 * 1 = 25, well away from the singular limit.
    ExpectNear(m * m.GetInverse(), Matrix33::Identity());
    // A rotation's inverse is its transpose.
    const Matrix33 r = Tilted();
    ExpectNear(r.GetInverse(), Rows(Vector3(r.m[0], r.m[3], r.m[6]), Vector3(r.m[1], r.m[4], r.m[7]),
                                    Vector3(r.m[2], r.m[5], r.m[8])));
    Testing::ReportRecorder capture;
    const Matrix33 singular = Rows(Vector3(1, 2, 3), Vector3(2, 4, 6), Vector3(0, 0, 1));
    // Row 1 is twice row 0, so the determinant is 0. The assert does not stop the calculation, and
    // callers get non-finite elements.
    EXPECT_FALSE(singular.GetInverse().GetRow(0).IsFinite());
    EXPECT_EQ(capture.CountAsserts(u"! Math::IsNear( det, 0.0f, 0.0000001f )"), 1);
}

TEST(Matrix44, InverseUndoesATransform) {
    Matrix44 t;
    t.SetRotationAndTranslation(Tilted(), Vector3(10, -20, 30));
    t.At(0, 3) = 0.5f;  // not affine, to exercise every cofactor
    Matrix44 inverse;
    inverse.SetInverse(t);
    ExpectNear(t * inverse, Matrix44::Identity());
    Matrix44 self = t;
    self.SetInverse(self);  // in place
    ExpectNear(self, inverse);

    Testing::ReportRecorder capture;
    Matrix44 zero;
    zero.SetInverse(Matrix44());
    EXPECT_EQ(capture.CountAsserts(u"det != 0.f"), 1);
    // The target began as all zeros, so a NaN here shows that it was written in spite of the
    // report.
    EXPECT_TRUE(std::isnan(zero.m[0]));
}

TEST(Matrix44, SetRotationLeavesNoTranslation) {
    Matrix44 m;
    m.SetRotationAndTranslation(Tilted(), Vector3(1, 2, 3));
    m.SetRotation(Matrix33::Identity());
    EXPECT_EQ(m, Matrix44::Identity());
}

TEST(Matrix33, RotationVector) {
    Testing::ReportRecorder capture;
    // Starts with nonzero values so that the identity case proves all three components are
    // written.
    Vector3 out(9, 9, 9);
    Matrix33::Identity().GetRotationVector(out);
    EXPECT_EQ(out, Vector3(0, 0, 0));
    // A half turn around y with its off-diagonal elements exactly zero, which gives +pi. The half
    // turns built from an angle below come out as -pi for x and z.
    Rows(Vector3(-1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, -1)).GetRotationVector(out);
    EXPECT_EQ(out, Vector3(0, kPi, 0));
    Rotation(Vector3(0, 0, 1), 0.5f).GetRotationVector(out);
    ExpectNear(out, Vector3(0, 0, 0.5f));
    Rotation(Vector3(1, 2, 2), -1.0f).GetRotationVector(out);
    // The axis has length 3, so dividing by 3 leaves a unit axis times the angle -1.
    ExpectNear(out, Vector3(1, 2, 2) * (-1.0f / 3.0f));
    // Half turns: a turn by pi around an axis equals one around its negation, and the
    // off-diagonal elements decide which of the two is given.
    Rotation(Vector3(1, 0, 0), kPi).GetRotationVector(out);
    ExpectNear(out, Vector3(-kPi, 0, 0));
    Rotation(Vector3(0, 0, 1), kPi).GetRotationVector(out);
    ExpectNear(out, Vector3(0, 0, -kPi));
    Rotation(Vector3(1, 1, 0), kPi).GetRotationVector(out);
    ExpectNear(out, Vector3(1, 1, 0).GetNormalized() * kPi);
    Rotation(Vector3(1, -1, 0), kPi).GetRotationVector(out);
    ExpectNear(out, Vector3(-1, 1, 0).GetNormalized() * kPi);
    Rotation(Vector3(0, 1, 1), kPi).GetRotationVector(out);
    ExpectNear(out, Vector3(0, 1, 1).GetNormalized() * kPi);
    EXPECT_TRUE(capture.IsEmpty());
}

TEST(Matrix33, RotateTowards) {
    const Matrix33 start = Matrix33::Identity();
    const Matrix33 target = Rotation(Vector3(0, 1, 0), 1.0f);

    Matrix33 m = start;
    EXPECT_FALSE(m.RotateTowards(target, 0.0f));
    ExpectNear(m, start);

    m = start;
    // The return value tells whether the target was reached. A step larger than what remains ends
    // on the target itself, hence the exact comparison.
    EXPECT_TRUE(m.RotateTowards(target, 2.0f));
    EXPECT_EQ(m, target);

    // The angle compared is the one between the quaternions, half the turn: a step of
    // 0.25 goes half of the way.
    m = start;
    EXPECT_FALSE(m.RotateTowards(target, 0.25f));
    ExpectNear(m, Rotation(Vector3(0, 1, 0), 0.5f), 1e-5f);

    m = target;
    // Already at the target counts as reached, even with a step of zero.
    EXPECT_TRUE(m.RotateTowards(target, 0.0f));
    EXPECT_EQ(m, target);
}

TEST(Quaternion, MatrixRoundTripAndLength) {
    const Matrix33 samples[] = {
        Matrix33::Identity(),
        Tilted(),
        Rotation(Vector3(1, 0, 0), kPi),  // trace -1: the diagonal branches
        Rotation(Vector3(0, 1, 0), 3.0f),
        Rotation(Vector3(0, 0, 1), -3.0f),
        Rotation(Vector3(1, 1, 1), 2.5f),
    };
    for (const Matrix33& m : samples) {
        const Quaternion q(m);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        Matrix33 back;
        q.ToMatrix33(back);
        ExpectNear(back, m, 2e-6f);
        // Rows are the unit axes rotated by the quaternion.
        Vector3 cross, up;
        Quaternion::GetCrossAndUpAxes(q, cross, up);
        ExpectNear(cross, m.GetCross());
        ExpectNear(up, m.GetUp());
        // Forward is not among the axes given by GetCrossAndUpAxes, so it is checked by rotating
        // z.
        ExpectNear(q.Rotate(Vector3(0, 0, 1)), m.GetForward());
    }
    const Quaternion unit(Tilted());
    // Doubling a quaternion must not change its matrix, so the conversion has to make up for the
    // length.
    Matrix33 a, b;
    unit.ToMatrix33(a);
    (unit * 2.0f).ToMatrix33(b);
    ExpectNear(b, a, 1e-7f);

    // The length is about 0.0055, which Normalize treats as too short to scale up; it resets to
    // the default quaternion instead.
    Quaternion small(0.001f, 0.002f, 0.0f, 0.005f);
    EXPECT_EQ(small.Normalize(), Quaternion());
    // The pure-diagonal branch with a zero square root stays finite.
    const Quaternion degenerate(Rows(Vector3(-1, 0, 0), Vector3(0, -1, 0), Vector3(0, 0, -1)));
    // Negating all three axes has determinant -1, so no rotation matches it and only finiteness
    // can be asked for.
    EXPECT_TRUE(std::isfinite(degenerate.w));
}

TEST(Quaternion, Slerp) {
    // The squared length is 1.0825, so comparing with the normalized copy shows that Slerp returns
    // a unit quaternion even at both ends.
    const Quaternion q(0.2f, 0.4f, 0.4f, 0.85f);  // not of unit length
    Quaternion unit = q;
    unit.Normalize();
    for (float t : {0.0f, 0.3f, 1.0f}) {
        const Quaternion r = Quaternion::Slerp(q, q, t);
        EXPECT_FLOAT_EQ(r.x, unit.x);
        EXPECT_FLOAT_EQ(r.w, unit.w);
    }
    // A quaternion and its negation are the same orientation. Blending them directly would cancel
    // to zero at 0.5, so the sign has to be matched first.
    const Quaternion opposite = Quaternion::Slerp(unit, -unit, 0.5f);
    EXPECT_FLOAT_EQ(opposite.x, unit.x);
    EXPECT_FLOAT_EQ(opposite.y, unit.y);
    EXPECT_FLOAT_EQ(opposite.z, unit.z);
    EXPECT_FLOAT_EQ(opposite.w, unit.w);

    // Far apart: the spherical branch, halfway around z.
    const Quaternion a(Matrix33::Identity());
    // A turn of 2 radians puts the quaternions 1 radian apart, with a dot product of cos(1), about
    // 0.54.
    const Quaternion b(Rotation(Vector3(0, 0, 1), 2.0f));
    Matrix33 halfway;
    Quaternion::Slerp(a, b, 0.5f).ToMatrix33(halfway);
    ExpectNear(halfway, Rotation(Vector3(0, 0, 1), 1.0f));
}

TEST(Quaternion, RotateAxesAroundForward) {
    const Quaternion turnedUp(Rotation(Vector3(1, 0, 0), -kPi / 2));  // forward becomes +y
    Vector3 a, b;
    // An angle of zero returns false, yet both outputs still receive the input axes.
    EXPECT_FALSE(RotateAxesAroundForward(a, b, Vector3(1, 0, 0), Vector3(0, 0, 1), 0.0f, turnedUp));
    EXPECT_EQ(a, Vector3(1, 0, 0));
    EXPECT_EQ(b, Vector3(0, 0, 1));
    EXPECT_TRUE(RotateAxesAroundForward(a, b, Vector3(1, 0, 0), Vector3(0, 0, 1), kPi / 2, turnedUp));
    // Around +y by the right-hand rule a quarter turn takes x to -z and z to x.
    ExpectNear(a, Vector3(0, 0, -1));
    ExpectNear(b, Vector3(1, 0, 0));
}

}  // namespace
}  // namespace Zorv

/*
 * Checks the vector type's arithmetic, length cut-offs, projections, angles about a normal and
 * matrix products against values worked out by hand. The tests share no state. Methods such as
 * Normalize and ClampLength change the vector they are called on, so each case starts from a fresh
 * one. Exact comparison is kept for results that floats hold exactly or that are computed the same
 * way on both sides; the looser macros take the rounded ones.
 */
#include "engine/math/vector.h"

#include <gtest/gtest.h>

#include "engine/math/matrix.h"
#include "support/expect_near.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

constexpr float kPi = MathConst::Pi;

using Testing::ExpectNear;

TEST(Vector3, ArithmeticAndTheRightHandedCross) {
    const Vector3 a(1, 2, 3), b(4, 5, 6);
    EXPECT_EQ(a + b, Vector3(5, 7, 9));
    EXPECT_EQ(b - a, Vector3(3, 3, 3));
    EXPECT_EQ(-a, Vector3(-1, -2, -3));
    EXPECT_EQ(a * 2.0f, Vector3(2, 4, 6));
    EXPECT_EQ(2.0f * a, Vector3(2, 4, 6));
    EXPECT_EQ(b / 2.0f, Vector3(2, 2.5f, 3));
    EXPECT_EQ(Vector3::Dot(a, b), 32.0f);
    EXPECT_EQ(Vector3::Cross(Vector3(1, 0, 0), Vector3(0, 1, 0)), Vector3(0, 0, 1));
    // Worked out: (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
    EXPECT_EQ(Vector3::Cross(a, b), Vector3(-3, 6, -3));
    EXPECT_EQ(Vector3().GetLengthSquared(), 0.0f);
    EXPECT_EQ(Vector3(3, 4, 12).GetLength(), 13.0f);
    EXPECT_EQ((Vector2{3, 4}).GetLength(), 5.0f);
}

TEST(Vector3, NormalizeHasACutOffAtOneHundredth) {
    // The edge belongs to the cut-off: length 0.01 gives the zero vector, 0.0101 a unit vector.
    Vector3 exact(0.01f, 0, 0);
    EXPECT_EQ(exact.Normalize(), Vector3(0, 0, 0));
    Vector3 above(0.0101f, 0, 0);
    above.Normalize();
    EXPECT_FLOAT_EQ(above.x, 1.0f);
    Vector3 zero;
    EXPECT_EQ(zero.Normalize(), Vector3(0, 0, 0));
    Vector3 v(3, 0, 4);
    // Multiplied by one reciprocal, not divided per component.
    const float inverse = 1.0f / 5.0f;
    EXPECT_EQ(v.Normalize(), Vector3(3 * inverse, 0, 4 * inverse));
}

TEST(Vector3, IsNormalizedAndClampLength) {
    // The roots put the edges in squared length: 1.19 and 0.81 pass, 1.2 and 0.8 do not.
    EXPECT_TRUE(Vector3::IsNormalized(Vector3(std::sqrt(1.19f), 0, 0)));
    EXPECT_FALSE(Vector3::IsNormalized(Vector3(std::sqrt(1.2f), 0, 0)));
    EXPECT_TRUE(Vector3::IsNormalized(Vector3(0, std::sqrt(0.81f), 0)));
    EXPECT_FALSE(Vector3::IsNormalized(Vector3(0, std::sqrt(0.8f), 0)));

    Vector3 five(3, 4, 0);
    // A length equal to the limit is left exactly as it was; the next vector, of length 10, is
    // halved.
    EXPECT_EQ(five.ClampLength(5.0f), Vector3(3, 4, 0));
    Vector3 ten(6, 8, 0);
    ten.ClampLength(5.0f);
    EXPECT_FLOAT_EQ(ten.GetLength(), 5.0f);
    ExpectNear(ten, Vector3(3, 4, 0));

    EXPECT_TRUE(Vector3(1, 2, 3).IsFinite());
    EXPECT_FALSE(Vector3(1, std::nanf(""), 3).IsFinite());
}

TEST(Vector3, ProjectionAndRejectionSplitAVector) {
    Testing::ReportRecorder capture;
    const Vector3 u(3, 4, 5), v(0, 2, 0);
    // Dot(u, v) = 8 and Dot(v, v) = 4, so the projection is v * 2. The rejection is what remains
    // of u, so the two add up to u.
    EXPECT_EQ(Vector3::GetProjectionOnto(u, v), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::GetRejectionFrom(u, v), Vector3(3, 0, 5));
    EXPECT_TRUE(capture.IsEmpty());
    // A direction shorter than 0.01 is reported; the division still happens.
    Vector3::GetProjectionOnto(u, Vector3(0.001f, 0, 0));
    EXPECT_EQ(capture.CountAsserts(u"! Math::IsNear(v.GetLength(), 0.0f, 0.01f)"), 1);
}

TEST(Vector3, AnglesAroundANormal) {
    const Vector3 x(1, 0, 0), y(0, 1, 0), up(0, 0, 1), down(0, 0, -1);
    // From x to y is a quarter turn by the right-hand rule about up, yet the result is three
    // quarters: angles grow the other way round the normal. The signed form gives the same turn as
    // 3/2 pi - 2 pi = -pi/2.
    EXPECT_FLOAT_EQ(Vector3::GetAngleAround(x, y, up), 3.0f * kPi / 2.0f);
    EXPECT_FLOAT_EQ(Vector3::GetAngleAround(x, y, down), kPi / 2.0f);
    EXPECT_FLOAT_EQ(Vector3::GetSignedAngleAround(x, y, up), -kPi / 2.0f);
    EXPECT_FLOAT_EQ(Vector3::GetSignedAngleAround(x, y, down), kPi / 2.0f);
    // The same vector: no turn, and a +0 product counts as positive for the signed form.
    EXPECT_EQ(Vector3::GetAngleAround(x, x, up), 0.0f);
    EXPECT_EQ(Vector3::GetSignedAngleAround(x, x, up), -0.0f);
}

TEST(Vector3, RowTimesMatrixAndTransformCoord) {
    Matrix33 m;
    m.SetRow(0, Vector3(1, 2, 3));
    m.SetRow(1, Vector3(4, 5, 6));
    m.SetRow(2, Vector3(7, 8, 9));
    Vector3 v(1, 0, 0);
    EXPECT_EQ(v *= m, Vector3(1, 2, 3));  // row vector: picks row 0
    // A row of ones adds up each column: 1+4+7, 2+5+8, 3+6+9.
    EXPECT_EQ(Vector3(1, 1, 1) * m, Vector3(12, 15, 18));

    Matrix44 t;
    t.SetRotationAndTranslation(Matrix33::Identity(), Vector3(10, 20, 30));
    Vector3 p(1, 2, 3);
    EXPECT_EQ(p.TransformCoord(t, false), Vector3(11, 22, 33));
    Matrix44 scaleW = Matrix44::Identity();
    scaleW.At(3, 3) = 2.0f;
    Vector3 q(2, 4, 6);
    // The flag asks for the division by w: here w is 2, which halves the point. A w of 0 is not
    // caught, so the result below is not finite.
    EXPECT_EQ(q.TransformCoord(scaleW, true), Vector3(1, 2, 3));
    Matrix44 zeroW = Matrix44::Identity();
    zeroW.At(3, 3) = 0.0f;
    Vector3 r(1, 1, 1);
    EXPECT_FALSE(r.TransformCoord(zeroW, true).IsFinite());
}

}  // namespace
}  // namespace Zorv

/*
 * Builds rotations and orientations, squares them up, tests them and inverts both matrix sizes.
 * Signs follow the row-vector convention, the transpose of the column-vector formulas.
 * RotateTowards works through quaternions and converts back. Both inverses collect signed
 * cofactors first and divide by the determinant last.
 */
#include "engine/math/matrix.h"

#include "engine/math/quaternion.h"

namespace Zorv {

Matrix33& Matrix33::SetRotationZ(float angle) {
    const float c = Math::Cos(angle);
    const float s = Math::Sin(angle);
    *this = Matrix33();
    m[0] = c;
    m[1] = s;
    m[3] = -s;
    m[4] = c;
    m[8] = 1.0f;
    return *this;
}

// Rodrigues' formula, transposed for row vectors: axis (0, 0, 1) gives the rows (c, s, 0) and (-s,
// c, 0) of SetRotationZ. All nine elements are assigned, so nothing needs clearing first.
Matrix33& Matrix33::SetRotationAxisAngle(const Vector3& axis, float angle) {
    const Vector3 a = axis.GetNormalized();
    const float c = Math::Cos(angle);
    const float s = Math::Sin(angle);
    const float k = 1.0f - c;
    m[0] = a.x * a.x * k + c;
    m[1] = a.x * a.y * k + a.z * s;
    m[2] = a.x * a.z * k - a.y * s;
    m[3] = a.x * a.y * k - a.z * s;
    m[4] = a.y * a.y * k + c;
    m[5] = a.y * a.z * k + a.x * s;
    m[6] = a.x * a.z * k + a.y * s;
    m[7] = a.y * a.z * k - a.x * s;
    m[8] = a.z * a.z * k + c;
    return *this;
}

Matrix33& Matrix33::SetOrientation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.GetNormalized();
    Vector3 u = up.GetNormalized();
    // Parallel or anti-parallel: take a vector that is not parallel to the old up.
    if (Math::Abs(Math::Abs(Vector3::Dot(f, u)) - 1.0f) < 0.01f) u = Vector3(-u.y, u.z, u.x);
    // The order matters: up (0, 1, 0) x forward (0, 0, 1) gives right (1, 0, 0).
    const Vector3 cross = Vector3::Cross(u, f).Normalize();
    SetRow(0, cross);
    SetRow(1, Vector3::Cross(f, cross));
    SetRow(2, f);
    return *this;
}

// Forward comes from rows 0 and 1 alone, so a mirrored matrix comes out unmirrored. Row 0 keeps
// its direction and row 1 is bent square to it. Compute all three vectors before the first SetRow,
// which overwrites their input.
Matrix33& Matrix33::Orthonormalize() {
    const Vector3 forward = Vector3::Cross(GetCross(), GetUp()).Normalize();
    const Vector3 up = Vector3::Cross(forward, GetCross()).Normalize();
    const Vector3 cross = Vector3::Cross(up, forward).Normalize();
    SetRow(0, cross);
    SetRow(1, up);
    SetRow(2, forward);
    return *this;
}

bool Matrix33::IsLeftHandAndNormalized() const {
    for (int row = 0; row < 3; ++row) {
        if (Math::Abs(GetRow(row).GetLengthSquared() - 1.0f) >= 0.2f) return false;
    }
    // The clamp makes the test one-sided: perpendicular rows of length 1.05 give 1.158, cut to 1,
    // and pass; rows of length 0.95 give 0.857 and fail.
    const auto clamp = [](float v) { return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v); };
    const float det = clamp(m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                            m[2] * (m[3] * m[7] - m[4] * m[6]));
    const bool first = Math::Abs(det - 1.0f) < 0.01f;
    const float triple = clamp(-Vector3::Dot(GetCross(), Vector3::Cross(GetForward(), GetUp())));
    const bool second = Math::Abs(triple - 1.0f) < 0.01f;
    return first && second;
}

Matrix33 Matrix33::GetInverse() const {
    Matrix33 r;
    r.m[0] = m[4] * m[8] - m[7] * m[5];
    r.m[1] = m[7] * m[2] - m[8] * m[1];
    r.m[2] = m[5] * m[1] - m[4] * m[2];
    r.m[3] = m[6] * m[5] - m[8] * m[3];
    r.m[4] = m[0] * m[8] - m[6] * m[2];
    r.m[5] = m[3] * m[2] - m[0] * m[5];
    r.m[6] = m[3] * m[7] - m[4] * m[6];
    r.m[7] = m[6] * m[1] - m[7] * m[0];
    r.m[8] = m[4] * m[0] - m[3] * m[1];
    // The cofactors are stored already transposed, so the first column of r pairs with the first
    // row of m.
    const float det = m[0] * r.m[0] + m[1] * r.m[3] + m[2] * r.m[6];
    ZV_ASSERT_MSG(!Math::IsNear(det, 0.0f, 0.0000001f), u"! Math::IsNear( det, 0.0f, 0.0000001f )");
    const float inverse = 1.0f / det;
    for (float& v : r.m) v *= inverse;
    return r;
}

void Matrix33::GetRotationVector(Vector3& out) const {
    // For a rotation this is 2 sin(angle) times the axis, and the trace is 1 + 2 cos(angle). A
    // quarter turn about z gives (0, 0, 2) and trace 1, hence (0, 0, pi/2). Turns below about
    // 0.005 radians fall through and yield zero.
    const Vector3 e(m[5] - m[7], m[6] - m[2], m[1] - m[3]);
    if (!(Math::Abs(e.x) < 0.01f && Math::Abs(e.y) < 0.01f && Math::Abs(e.z) < 0.01f)) {
        out = e.GetNormalized() * Math::ArcCosClamped((m[0] + m[4] + m[8] - 1.0f) * 0.5f);
        return;
    }
    // A symmetric matrix: no turn at all, or a half turn around some axis.
    if (Math::Abs(1.0f - m[0]) < 0.1f && Math::Abs(1.0f - m[4]) < 0.1f && Math::Abs(1.0f - m[8]) < 0.1f) {
        out = Vector3();
        return;
    }
    // In a half turn a diagonal element is 2 * component^2 - 1; this solves for the component's
    // size.
    const auto half = [](float d) { return Math::Abs(d) <= 1.0f ? Math::SqrtChecked((d + 1.0f) * 0.5f) : 0.0f; };
    Vector3 v(half(m[0]), half(m[4]), half(m[8]));
    // The diagonal gives the axis up to the signs of its components; the off-diagonal
    // elements decide them.
    const bool xSmall = v.x < 0.01f, ySmall = v.y < 0.01f, zSmall = v.z < 0.01f;
    enum { RuleNone, RuleX, RuleY, RuleZ } rule = RuleNone;
    if (ySmall) {
        rule = zSmall ? RuleX : RuleZ;
    } else if (xSmall) {
        rule = zSmall ? RuleX : RuleY;
    } else {
        rule = zSmall ? RuleX : RuleNone;
    }
    if (rule == RuleX && !(m[3] > 0.0f)) v.x = -v.x;
    if (rule == RuleY && !(m[7] > 0.0f)) v.y = -v.y;
    // Here m[6] is 2xz: axis (0.6, 0, -0.8) gives -0.96, so z is flipped. One flip is enough, as
    // the negated axis describes the same half turn.
    if (rule == RuleZ && !(m[6] > 0.0f)) v.z = -v.z;
    out = v.Normalize() * MathConst::Pi;
}

bool Matrix33::RotateTowards(const Matrix33& target, float maxAngle) {
    const Quaternion qt(target);
    const Quaternion qc(*this);
    const Quaternion diff = qc - qt;
    // Close enough counts as reached; the matrix is then left as it is, not set to target.
    if (Quaternion::Dot(diff, diff) < 9.99999975e-06f) return true;
    float d = Quaternion::Dot(qc, qt);
    // q and -q are the same rotation, hence the absolute value. Such a pair gets past the test
    // above with angle 0, and t then stays 1 without a division.
    d = Math::Abs(d < -1.0f ? -1.0f : (d > 1.0f ? 1.0f : d));
    const float angle = Math::CheckedArcCos(d);
    float t = 1.0f;
    if (angle != 0.0f) {
        const float ratio = maxAngle / angle;
        t = ratio < 1.0f ? ratio : 1.0f;
    }
    if (t == 1.0f) {
        *this = target;
        return true;
    }
    Quaternion::Slerp(qc, qt, t).ToMatrix33(*this);
    return false;
}

namespace {

// Determinant of the 3x3 matrix left when row `skipRow` and column `skipColumn` are removed.
float Minor(const Matrix44& a, int skipRow, int skipColumn) {
    float e[9];
    int n = 0;
    for (int r = 0; r < 4; ++r) {
        if (r == skipRow) continue;
        for (int c = 0; c < 4; ++c) {
            if (c != skipColumn) e[n++] = a.m[r * 4 + c];
        }
    }
    return e[0] * (e[4] * e[8] - e[5] * e[7]) - e[1] * (e[3] * e[8] - e[5] * e[6]) +
           e[2] * (e[3] * e[7] - e[4] * e[6]);
}

}  // namespace

Matrix44& Matrix44::SetInverse(const Matrix44& source) {
    const Matrix44 a = source;  // source may be this matrix
    Matrix44 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // The swapped indices transpose the cofactors: element (0, 1) comes from removing row
            // 1 and column 0, negated because 0 + 1 is odd.
            const float minor = Minor(a, j, i);
            r.m[i * 4 + j] = ((i + j) & 1) ? -minor : minor;
        }
    }
    const float det = a.m[0] * r.m[0] + a.m[1] * r.m[4] + a.m[2] * r.m[8] + a.m[3] * r.m[12];
    ZV_ASSERT_MSG(det != 0.f, u"det != 0.f");
    for (int i = 0; i < 16; ++i) m[i] = r.m[i] / det;
    return *this;
}

}  // namespace Zorv

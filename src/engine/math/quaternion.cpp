/*
 * Converts a rotation matrix to a quaternion and back, blends two orientations, and spins a pair
 * of axes about an orientation's forward direction. Both conversions use the same element order
 * and signs, so a rotation survives the round trip, except that the quaternion may come back
 * negated.
 */
#include "engine/math/quaternion.h"

namespace Zorv {

Quaternion::Quaternion(const Matrix33& m) {
    const float trace = m.m[0] + m.m[4] + m.m[8];
    // For a rotation matrix the trace is 4w² - 1, so s is 2w and f is 1 / (4w); the identity has
    // trace 3, giving s = 2 and w = 1.
    if (trace > 0.0f) {
        const float s = Math::SqrtChecked(trace + 1.0f);
        w = s * 0.5f;
        const float f = 0.5f / s;
        x = (m.m[5] - m.m[7]) * f;
        y = (m.m[6] - m.m[2]) * f;
        z = (m.m[1] - m.m[3]) * f;
        return;
    }
    // The largest diagonal element picks the component computed first.
    int i = 0;
    if (m.m[4] > m.m[0]) i = 1;
    if (m.m[8] > m.m[i * 4]) i = 2;
    static constexpr int kNext[3] = {1, 2, 0};
    const int j = kNext[i];
    const int k = kNext[j];
    const auto e = [&m](int row, int column) { return m.m[row * 3 + column]; };
    float q[3];
    // A half turn about x has the diagonal (1, -1, -1): i is 0 and s is 2, so x = 1 and w = 0.
    const float s = Math::SqrtChecked(e(i, i) - (e(j, j) + e(k, k)) + 1.0f);
    q[i] = s * 0.5f;
    const float f = (s == 0.0f) ? s : 0.5f / s;
    w = (e(j, k) - e(k, j)) * f;
    q[j] = (e(i, j) + e(j, i)) * f;
    q[k] = (e(i, k) + e(k, i)) * f;
    x = q[0];
    y = q[1];
    z = q[2];
}

void Quaternion::ToMatrix33(Matrix33& out) const {
    Quaternion q = *this;
    q.Normalize();
    const float qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    out.m[0] = 1.0f - 2.0f * (qy * qy + qz * qz);
    out.m[1] = 2.0f * (qx * qy + qw * qz);
    out.m[2] = 2.0f * (qx * qz - qw * qy);
    out.m[3] = 2.0f * (qx * qy - qw * qz);
    out.m[4] = 1.0f - 2.0f * (qx * qx + qz * qz);
    out.m[5] = 2.0f * (qy * qz + qw * qx);
    out.m[6] = 2.0f * (qx * qz + qw * qy);
    out.m[7] = 2.0f * (qy * qz - qw * qx);
    out.m[8] = 1.0f - 2.0f * (qx * qx + qy * qy);
}

Quaternion Quaternion::Slerp(const Quaternion& q0, const Quaternion& q1In, float t) {
    Quaternion q1 = q1In;
    float d = Dot(q0, q1);
    // q and -q are the same rotation, so flipping one end keeps the blend on the shorter arc.
    if (d < 0.0f) {
        d = -d;
        q1 = -q1;
    }
    if (d < 0.95f) {
        float theta = Math::CheckedArcCos(d);
        if (theta == 0.0f) theta = 0.0001f;
        return (q0 * Math::Sin((1.0f - t) * theta) + q1 * Math::Sin(t * theta)) / Math::Sin(theta);
    }
    // Nearly the same orientation: a normalised straight blend.
    Quaternion r = q0 + (q1 - q0) * t;
    return r.Normalize();
}

bool RotateAxesAroundForward(Vector3& outA, Vector3& outB, const Vector3& inA, const Vector3& inB, float angle,
                             const Quaternion& orientation) {
    outA = inA;
    outB = inB;
    // The negated test also sends a NaN angle out here, with the outputs already copied.
    if (!(Math::Abs(angle) > 0.0f)) return false;
    const Vector3 forward = orientation.Rotate(Vector3(0.0f, 0.0f, 1.0f)).Normalize();
    Matrix33 rotation;
    rotation.SetRotationAxisAngle(forward, angle);
    outA *= rotation;
    outB *= rotation;
    return true;
}

}  // namespace Zorv

// Quaternions for blending orientations: turning towards a target at a limited rate and
// interpolating. A unit quaternion q rotates a vector v as
//     v' = v + 2w (q x v) + 2 q x (q x v),   with q x v taking (x, y, z) of q,
// and the conversions to and from Matrix33 agree with that rule (row i of the matrix is
// the i-th unit axis rotated).
#pragma once

#include "engine/math/matrix.h"

namespace Zorv {

struct Quaternion {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // The quaternion of a rotation matrix (trace method).
    explicit Quaternion(const Matrix33& m);
    bool operator==(const Quaternion&) const = default;

    Quaternion operator+(const Quaternion& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    Quaternion operator-(const Quaternion& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    Quaternion operator-() const { return {-x, -y, -z, -w}; }
    Quaternion operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    Quaternion operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // Unit length by one reciprocal; a quaternion not longer than 0.01 becomes all zero.
    Quaternion& Normalize() {
        const float length = Math::SqrtChecked(x * x + y * y + z * z + w * w);
        if (length > MathConst::NormalizeCutOff) {
            const float inverse = 1.0f / length;
            x *= inverse;
            y *= inverse;
            z *= inverse;
            w *= inverse;
        } else {
            x = y = z = w = 0.0f;
        }
        return *this;
    }

    // The rotation matrix of this quaternion normalised (so any length gives the same).
    void ToMatrix33(Matrix33& out) const;

    // v rotated by this quaternion with the rule above (no normalisation).
    Vector3 Rotate(const Vector3& v) const {
        const Vector3 q(x, y, z);
        const Vector3 t = Vector3::Cross(q, v);
        return v + t * (2.0f * w) + Vector3::Cross(q, t) * 2.0f;
    }

    // From q0 (t = 0) to q1 (t = 1) along the shorter arc.
    static Quaternion Slerp(const Quaternion& q0, const Quaternion& q1, float t);

    // (1, 0, 0) and (0, 1, 0) rotated by q.
    static void GetCrossAndUpAxes(const Quaternion& q, Vector3& cross, Vector3& up) {
        cross = q.Rotate(Vector3(1.0f, 0.0f, 0.0f));
        up = q.Rotate(Vector3(0.0f, 1.0f, 0.0f));
    }
};

// Copies the two input vectors to the outputs and, when |angle| > 0, turns both by angle
// around the orientation's forward axis ((0, 0, 1) rotated by the orientation). Returns
// whether they were turned.
bool RotateAxesAroundForward(Vector3& outA, Vector3& outB, const Vector3& inA, const Vector3& inB, float angle,
                             const Quaternion& orientation);

}  // namespace Zorv

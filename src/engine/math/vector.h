// Row vectors of 32-bit floats; the default is all zero.
#pragma once

#include "engine/math/math.h"

namespace Zorv {

struct Matrix33;
struct Matrix44;

struct Vector2 {
    float x = 0.0f, y = 0.0f;

    float GetLength() const { return Math::SqrtChecked(x * x + y * y); }
};

struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    bool operator==(const Vector3&) const = default;

    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // The vector as a row times the matrix (defined with the matrices).
    inline Vector3& operator*=(const Matrix33& m);

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Right-handed cross product.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    float GetLengthSquared() const { return x * x + y * y + z * z; }
    float GetLength() const { return Math::SqrtChecked(GetLengthSquared()); }

    // Scales to unit length by the one reciprocal of the length; a vector not longer than
    // 0.01 becomes (0, 0, 0).
    Vector3& Normalize() {
        const float length = GetLength();
        if (length > MathConst::NormalizeCutOff) {
            const float inverse = 1.0f / length;
            x *= inverse;
            y *= inverse;
            z *= inverse;
        } else {
            x = y = z = 0.0f;
        }
        return *this;
    }
    Vector3 GetNormalized() const {
        Vector3 v = *this;
        return v.Normalize();
    }

    static bool IsNormalized(const Vector3& v) {
        return Math::Abs(v.x * v.x + v.y * v.y + v.z * v.z - 1.0f) < 0.2f;
    }
    bool IsFinite() const { return Math::IsFinite(x) && Math::IsFinite(y) && Math::IsFinite(z); }

    Vector3& ClampLength(float maximum) {
        const float length = GetLength();
        if (length > maximum) *this *= maximum / length;
        return *this;
    }

    // (x, y, z, 1) as a row times m; with divideByW the result is divided by the fourth
    // component of the product (not tested for zero). Defined with the matrices.
    inline Vector3& TransformCoord(const Matrix44& m, bool divideByW);

    // The part of u along v, and the part of u perpendicular to v; v must have a length.
    static Vector3 GetProjectionOnto(const Vector3& u, const Vector3& v);
    static Vector3 GetRejectionFrom(const Vector3& u, const Vector3& v);

    // The angle from a to b seen around the normal n, in [0, 2 pi).
    static float GetAngleAround(const Vector3& a, const Vector3& b, const Vector3& n);
    // The angle from a to b in [-pi, pi], negative when (a x b) . n is positive or +0.
    static float GetSignedAngleAround(const Vector3& a, const Vector3& b, const Vector3& n);
};

inline Vector3 operator*(float s, const Vector3& v) { return v * s; }

inline Vector3 Vector3::GetProjectionOnto(const Vector3& u, const Vector3& v) {
    ZV_ASSERT_MSG(!Math::IsNear(v.GetLength(), 0.0f, 0.01f), u"! Math::IsNear(v.GetLength(), 0.0f, 0.01f)");
    return v * (Dot(u, v) / Dot(v, v));
}

inline Vector3 Vector3::GetRejectionFrom(const Vector3& u, const Vector3& v) {
    ZV_ASSERT_MSG(!Math::IsNear(v.GetLength(), 0.0f, 0.01f), u"! Math::IsNear(v.GetLength(), 0.0f, 0.01f)");
    return u - v * (Dot(u, v) / Dot(v, v));
}

struct Vector4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
    Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    bool operator==(const Vector4&) const = default;
};

}  // namespace Zorv

// 3x3 and 4x4 matrices of 32-bit floats, row-major; the default is all zero (not the
// identity).
//
// Vectors are rows and multiply matrices from the left (v' = v * M), so A * B applies A
// first. An orientation holds the object's axes in its rows, in the parent space: row 0
// the cross (right) axis, row 1 the up axis, row 2 the forward axis.
#pragma once

#include "engine/math/vector.h"

namespace Zorv {

struct Matrix33 {
    float m[9] = {};

    float& At(int row, int column) { return m[Index(row, column)]; }
    float At(int row, int column) const { return m[Index(row, column)]; }
    bool operator==(const Matrix33&) const = default;

    Vector3 GetRow(int row) const {
        const int r = RowIndex(row);
        return {m[r * 3], m[r * 3 + 1], m[r * 3 + 2]};
    }
    void SetRow(int row, const Vector3& v) {
        const int r = RowIndex(row);
        m[r * 3] = v.x;
        m[r * 3 + 1] = v.y;
        m[r * 3 + 2] = v.z;
    }
    Vector3 GetCross() const { return {m[0], m[1], m[2]}; }
    Vector3 GetUp() const { return {m[3], m[4], m[5]}; }
    Vector3 GetForward() const { return {m[6], m[7], m[8]}; }

    Matrix33& SetIdentity() {
        *this = Matrix33();
        m[0] = m[4] = m[8] = 1.0f;
        return *this;
    }
    static Matrix33 Identity() { return Matrix33().SetIdentity(); }

    // this = this * b.
    Matrix33& operator*=(const Matrix33& b) {
        Matrix33 r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                r.m[i * 3 + j] = m[i * 3] * b.m[j] + m[i * 3 + 1] * b.m[3 + j] + m[i * 3 + 2] * b.m[6 + j];
            }
        }
        return *this = r;
    }
    Matrix33 operator*(const Matrix33& b) const {
        Matrix33 r = *this;
        return r *= b;
    }

    // Rotation by angle (radians) about the z axis: rows (cos, sin, 0), (-sin, cos, 0),
    // (0, 0, 1), so a row vector (x, y, z) becomes (x cos - y sin, x sin + y cos, z).
    Matrix33& SetRotationZ(float angle);
    // Element (r, c) becomes source's (c, r); source may be this matrix.
    Matrix33& SetTranspose(const Matrix33& source) {
        const Matrix33 s = source;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) m[r * 3 + c] = s.m[c * 3 + r];
        }
        return *this;
    }
    // Rotation by angle around the axis (normalised first), right-hand rule.
    Matrix33& SetRotationAxisAngle(const Vector3& axis, float angle);
    // The orientation with that forward direction and, as near as possible, that up.
    Matrix33& SetOrientation(const Vector3& forward, const Vector3& up);
    // Rebuilds orthonormal rows, keeping the direction of row 0 x row 1 as forward.
    Matrix33& Orthonormalize();
    // Rows of about unit length and a determinant of about +1 (a mirror fails).
    bool IsLeftHandAndNormalized() const;
    // The adjugate over the determinant; a singular matrix is reported and still divided.
    Matrix33 GetInverse() const;
    // The rotation as its axis times its angle.
    void GetRotationVector(Vector3& out) const;
    // Turns towards target by at most maxAngle radians; true when the target is reached.
    bool RotateTowards(const Matrix33& target, float maxAngle);

private:
    static int Index(int row, int column) {
        ZV_ASSERT_MSG((0 <= row) && (row < 3), u"(0 <= row) && (row < 3)");
        ZV_ASSERT_MSG((0 <= column) && (column < 3), u"(0 <= column) && (column < 3)");
        // After the report the access stays inside the matrix.
        if (static_cast<unsigned>(row) >= 3 || static_cast<unsigned>(column) >= 3) return 0;
        return row * 3 + column;
    }
    static int RowIndex(int row) {
        ZV_ASSERT_MSG((row >= 0) && (row < 3), u"(row >= 0) && (row < 3)");
        return static_cast<unsigned>(row) < 3 ? row : 0;
    }
};

// The translation of a transform stands in row 3, with element 15 equal to 1.
struct Matrix44 {
    float m[16] = {};

    float& At(int row, int column) { return m[Index(row, column)]; }
    float At(int row, int column) const { return m[Index(row, column)]; }
    bool operator==(const Matrix44&) const = default;

    Matrix44& SetIdentity() {
        *this = Matrix44();
        m[0] = m[5] = m[10] = m[15] = 1.0f;
        return *this;
    }
    static Matrix44 Identity() { return Matrix44().SetIdentity(); }

    // this = this * b.
    Matrix44& operator*=(const Matrix44& b) {
        Matrix44 r;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                r.m[i * 4 + j] = m[i * 4] * b.m[j] + m[i * 4 + 1] * b.m[4 + j] + m[i * 4 + 2] * b.m[8 + j] +
                                 m[i * 4 + 3] * b.m[12 + j];
            }
        }
        return *this = r;
    }
    Matrix44 operator*(const Matrix44& b) const {
        Matrix44 r = *this;
        return r *= b;
    }

    Matrix44& SetRotation(const Matrix33& r) {
        for (int i = 0; i < 3; ++i) {
            m[i * 4] = r.m[i * 3];
            m[i * 4 + 1] = r.m[i * 3 + 1];
            m[i * 4 + 2] = r.m[i * 3 + 2];
            m[i * 4 + 3] = 0.0f;
        }
        m[12] = m[13] = m[14] = 0.0f;
        m[15] = 1.0f;
        return *this;
    }
    Matrix44& SetRotationAndTranslation(const Matrix33& r, const Vector3& t) {
        SetRotation(r);
        m[12] = t.x;
        m[13] = t.y;
        m[14] = t.z;
        return *this;
    }
    // this = the inverse of source by cofactors; a zero determinant is reported and the
    // division still happens.
    Matrix44& SetInverse(const Matrix44& source);

private:
    static int Index(int row, int column) {
        ZV_ASSERT_MSG((0 <= row) && (row < 4), u"(0 <= row) && (row < 4)");
        ZV_ASSERT_MSG((0 <= column) && (column < 4), u"(0 <= column) && (column < 4)");
        if (static_cast<unsigned>(row) >= 4 || static_cast<unsigned>(column) >= 4) return 0;
        return row * 4 + column;
    }
};

inline Vector3& Vector3::operator*=(const Matrix33& b) {
    const float rx = x * b.m[0] + y * b.m[3] + z * b.m[6];
    const float ry = x * b.m[1] + y * b.m[4] + z * b.m[7];
    const float rz = x * b.m[2] + y * b.m[5] + z * b.m[8];
    x = rx;
    y = ry;
    z = rz;
    return *this;
}

inline Vector3 operator*(const Vector3& v, const Matrix33& b) {
    Vector3 r = v;
    return r *= b;
}

inline Vector3& Vector3::TransformCoord(const Matrix44& b, bool divideByW) {
    const float rx = x * b.m[0] + y * b.m[4] + z * b.m[8] + b.m[12];
    const float ry = x * b.m[1] + y * b.m[5] + z * b.m[9] + b.m[13];
    const float rz = x * b.m[2] + y * b.m[6] + z * b.m[10] + b.m[14];
    if (divideByW) {
        const float rw = x * b.m[3] + y * b.m[7] + z * b.m[11] + b.m[15];
        x = rx / rw;
        y = ry / rw;
        z = rz / rw;
    } else {
        x = rx;
        y = ry;
        z = rz;
    }
    return *this;
}

}  // namespace Zorv

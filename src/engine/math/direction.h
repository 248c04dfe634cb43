// The six box directions, their names and their axes in a basis (rows cross, up, forward).
#pragma once

#include <cstdint>

#include "engine/math/matrix.h"

namespace Zorv {

struct Direction {
    enum Enum : int32_t { Invalid = -1, UP = 0, DOWN, LEFT, RIGHT, FRONT, BACK, Count };

    // "UP" .. "BACK"; any other value is reported and has no name (null).
    static const Char* ToString(int direction);
    // The axis of a direction in a basis: UP +row 1, DOWN -row 1, LEFT -row 0, RIGHT +row 0,
    // FRONT +row 2, BACK -row 2.
    static Vector3 GetAxis(const Matrix33& basis, Enum direction);
    // The angle between v and the direction's axis (v and the axis of unit length).
    static float GetAngleToDirection(const Vector3& v, const Matrix33& basis, Enum direction);
    // The key by which vertices of a direction's list are ordered: |reference - p.z| for
    // UP, DOWN, LEFT and RIGHT, |reference - p.x| for FRONT and BACK.
    static float GetDistanceInDirection(const Vector3& p, Enum direction, float reference);
    // The direction whose axis makes the smallest angle with v; ties keep the lower one.
    static Enum GetClosestDirection(const Vector3& v, const Matrix33& basis);
};

}  // namespace Zorv

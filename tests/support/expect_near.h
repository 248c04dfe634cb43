// Compares vectors component by component within a tolerance, for tests of float geometry.
#pragma once

#include <gtest/gtest.h>

#include "engine/math/vector.h"

namespace Zorv::Testing {

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace Zorv::Testing

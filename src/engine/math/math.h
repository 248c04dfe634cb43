// Scalar helpers used everywhere in place of the C library, and the one float-to-int
// conversion of the engine.
//
// All quantities are 32-bit floats and all angles radians. Transcendental functions are
// evaluated in double precision on the argument widened to double and rounded back to
// float, so results do not depend on the float variants of the C library.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/debug/assert.h"

namespace Zorv {

namespace MathConst {

constexpr float Pi = 3.14159274f;           // pi as a float
constexpr float TwoPi = 6.28318548f;        // 2 pi as a float
constexpr float MaxFloat = 3.40282347e+38f;  // the largest finite float

// Squared lengths below this count as zero.
constexpr float ZeroWithErrorTolerance() { return 0.01f; }

// A vector not longer than this has no direction.
constexpr float NormalizeCutOff = 0.01f;

}  // namespace MathConst

namespace Math {

// Float to int as the x86 truncating conversion does it: toward zero, and 0x80000000 for
// NaN and for values outside the signed 32-bit range. Every float-to-int conversion that
// can reach stored data or the simulation goes through here, so that no platform's
// undefined behaviour for out-of-range values leaks into results.
inline int32_t FloatToInt(float x) {
    if (x >= -2147483648.0f && x < 2147483648.0f) return static_cast<int32_t>(x);
    return INT32_MIN;
}
inline int32_t FloatToInt(double x) {
    if (x > -2147483649.0 && x < 2147483648.0) return static_cast<int32_t>(x);
    return INT32_MIN;
}

inline float Abs(float x) { return std::fabs(x); }
// 1 with the sign bit of x: -1 for negative numbers and -0.0, +1 otherwise.
inline float Sign(float x) { return std::copysign(1.0f, x); }
inline bool IsFinite(float x) { return std::isfinite(x); }

inline bool IsNear(float a, float b, float tolerance) { return std::fabs(a - b) < tolerance; }
inline bool IsBetweenInclusive(float x, float low, float high) { return low <= x && x <= high; }

inline float Sqrt(float x) { return std::sqrt(x); }

// The square root whose domain error is reported as "errno == 0". Only a negative argument
// sets errno in the C library's square root (NaN and -0.0 do not), so the test is done on
// the argument directly, which keeps errno out of the hot path.
inline float SqrtChecked(float x) {
    ZV_ASSERT_MSG(!(x < 0.0f), u"errno == 0");
    return std::sqrt(x);
}

inline float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
inline float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
inline float ArcCos(float x) { return static_cast<float>(std::acos(static_cast<double>(x))); }
// Does not clamp: an argument outside [-1, 1] is reported and gives NaN.
inline float CheckedArcCos(float x) {
    ZV_ASSERT_MSG(IsBetweenInclusive(x, -1.0f, 1.0f), u"Math::IsBetweenInclusive( x, -1.0f, 1.0f )");
    return ArcCos(x);
}
// The angle whose cosine is a computed value: the value is clamped to [-1, 1] first.
inline float ArcCosClamped(float c) {
    c = (c < -1.0f) ? -1.0f : (c < 1.0f ? c : 1.0f);
    return CheckedArcCos(c);
}
inline float ArcTan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Log(float x) { return static_cast<float>(std::log(static_cast<double>(x))); }
// The logarithm with its errno report: zero (pole) and negative arguments (domain) are the
// cases in which the C library sets errno.
inline float LogChecked(float x) {
    ZV_ASSERT_MSG(!(x <= 0.0f), u"errno == 0");
    return Log(x);
}
inline float Pow(float a, float b) {
    return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(b)));
}

inline int FloorToInt(float x) { return FloatToInt(std::floor(x)); }
inline int CeilToInt(float x) { return FloatToInt(std::ceil(x)); }

// Length of the chord of a circle of the given radius whose midpoint lies at the given
// distance from the centre; 0 for a radius not above 0 or a distance not below it.
float GetChordLength(float radius, float distance);

}  // namespace Math

}  // namespace Zorv

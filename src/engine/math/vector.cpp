#include "engine/math/vector.h"

namespace Zorv {

namespace {

// The unsigned angle between a and b, in [0, pi], and the cross product it came from.
float AngleBetween(const Vector3& a, const Vector3& b, Vector3& cross) {
    cross = Vector3::Cross(a, b);
    return Math::ArcTan2(cross.GetLength(), Vector3::Dot(a, b));
}

}  // namespace

float Vector3::GetAngleAround(const Vector3& a, const Vector3& b, const Vector3& n) {
    Vector3 cross;
    const float angle = AngleBetween(a, b, cross);
    return Dot(cross, n) > 0.0f ? MathConst::TwoPi - angle : angle;
}

float Vector3::GetSignedAngleAround(const Vector3& a, const Vector3& b, const Vector3& n) {
    Vector3 cross;
    const float angle = AngleBetween(a, b, cross);
    return -(Math::Sign(Dot(cross, n)) * angle);
}

}  // namespace Zorv

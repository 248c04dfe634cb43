#include "engine/math/direction.h"

namespace Zorv {

namespace {
constexpr const Char* kNames[Direction::Count] = {u"UP", u"DOWN", u"LEFT", u"RIGHT", u"FRONT", u"BACK"};
}

const Char* Direction::ToString(int direction) {
    if (direction >= 0 && direction < Count) return kNames[direction];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

Vector3 Direction::GetAxis(const Matrix33& basis, Enum direction) {
    switch (direction) {
        case UP: return basis.GetUp();
        case DOWN: return -basis.GetUp();
        case LEFT: return -basis.GetCross();
        case RIGHT: return basis.GetCross();
        case FRONT: return basis.GetForward();
        case BACK: return -basis.GetForward();
        default: ZV_ASSERT_MSG(false, u"false"); return {};
    }
}

float Direction::GetAngleToDirection(const Vector3& v, const Matrix33& basis, Enum direction) {
    if (direction < 0 || direction >= Count) {
        ZV_ASSERT_MSG(false, u"false");
        // No axis: the unclamped largest float fails the range check and gives NaN.
        return Math::CheckedArcCos(MathConst::MaxFloat);
    }
    return Math::ArcCosClamped(Vector3::Dot(v, GetAxis(basis, direction)));
}

float Direction::GetDistanceInDirection(const Vector3& p, Enum direction, float reference) {
    switch (direction) {
        case UP:
        case DOWN:
        case LEFT:
        case RIGHT: return Vector3(0.0f, 0.0f, reference - p.z).GetLength();
        case FRONT:
        case BACK: return Vector3(reference - p.x, 0.0f, 0.0f).GetLength();
        default: ZV_ASSERT_MSG(false, u"false"); return 0.0f;
    }
}

Direction::Enum Direction::GetClosestDirection(const Vector3& v, const Matrix33& basis) {
    const Vector3 unit = v.GetNormalized();
    // The angles are the clamped cosines' arc cosines, and the arc cosine falls as the cosine
    // rises by at least as much (its rounding is far below a hundred-thousandth): an axis whose
    // cosine lies that far below the largest cannot have the smallest angle nor tie it. Only the
    // axes near the largest cosine have their angles worked out, in the axes' order.
    constexpr float kCosineMargin = 1.0e-5f;
    float cosines[Count];
    float largest = -1.0f;
    for (int d = UP; d <= BACK; ++d) {
        float c = Vector3::Dot(unit, GetAxis(basis, static_cast<Enum>(d)));
        c = (c < -1.0f) ? -1.0f : (c < 1.0f ? c : 1.0f);
        cosines[d] = c;
        if (c > largest) largest = c;
    }
    Enum best = Invalid;
    float bestAngle = MathConst::MaxFloat;
    for (int d = UP; d <= BACK; ++d) {
        if (cosines[d] < largest - kCosineMargin) continue;
        const float angle = Math::CheckedArcCos(cosines[d]);
        if (angle < bestAngle) {
            best = static_cast<Enum>(d);
            bestAngle = angle;
        }
    }
#ifndef NDEBUG
    Enum fresh = Invalid;
    float freshAngle = MathConst::MaxFloat;
    for (int d = UP; d <= BACK; ++d) {
        const float angle = GetAngleToDirection(unit, basis, static_cast<Enum>(d));
        if (angle < freshAngle) {
            fresh = static_cast<Enum>(d);
            freshAngle = angle;
        }
    }
    ZV_ASSERT_MSG(fresh == best, u"the closest direction by the near cosines is the one by every angle");
#endif
    ZV_ASSERT_MSG(best != Invalid, u"bestDirection != Invalid");
    return best;
}

}  // namespace Zorv

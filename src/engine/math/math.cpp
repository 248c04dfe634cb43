#include "engine/math/math.h"

namespace Zorv::Math {

float GetChordLength(float radius, float distance) {
    if (radius <= 0.0f) return 0.0f;
    const float ratio = distance / radius;
    const float size = Abs(ratio);
    // The cosine of the half angle that the chord subtends, at most 1 in size.
    const float c = (size < 1.0f ? size : 1.0f) * Sign(ratio);
    const float halfAngle = CheckedArcCos(c);
    return Sin(halfAngle * 2.0f * 0.5f) * (2.0f * radius);
}

}  // namespace Zorv::Math

/*
 * Converts colours between four floats and one packed 32-bit number with alpha in the highest
 * byte.
 */
#include "engine/render/color.h"

namespace Zorv {

namespace {
uint32_t PackComponent(float c) {
    if (c >= 1.0f) return 255;
    if (c <= 0.0f) return 0;
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128.0 and packs as 128.
    return static_cast<uint32_t>(c * 255.0f + 0.5f);
}
}  // namespace

uint32_t Color::ToARGB() const {
    return (PackComponent(a) << 24) | (PackComponent(r) << 16) | (PackComponent(g) << 8) | PackComponent(b);
}

Color Color::FromARGB(uint32_t v) {
    const float k = 0.003921569f;
    return Color(static_cast<float>((v >> 16) & 255) * k, static_cast<float>((v >> 8) & 255) * k,
                 static_cast<float>(v & 255) * k, static_cast<float>(v >> 24) * k);
}

}  // namespace Zorv

// Colours of four floats r, g, b, a in 0..1.
#pragma once

#include <cstdint>

namespace Zorv {

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;

    // Packs as AARRGGBB; each component clamps: >= 1 gives 255, <= 0 gives 0,
    // else component * 255 + 0.5 truncated.
    uint32_t ToARGB() const;
    static Color FromARGB(uint32_t argb);  // component = byte * 0.003921569 (float)
};

}  // namespace Zorv

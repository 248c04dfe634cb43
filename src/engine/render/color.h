// Colours of four floats r, g, b, a, each meant to lie in 0..1 (values outside are kept and
// clamped only when packed), and the 139 named colours.
#pragma once

#include <cstdint>

namespace Zorv {

// Indices of the named colours the engine itself uses (the table holds 139, in alphabetical
// order of their web names).
namespace NamedColor {
enum : int {
    Black = 7,
    Gray = 49,
    Ivory = 56,
    Red = 112,
    White = 135,
    Yellow = 137,
    Count = 139,
};
}  // namespace NamedColor

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // The named colour, opaque.
    explicit Color(int namedColor);
    // The named colour with that alpha.
    Color(int namedColor, float alpha);
    bool operator==(const Color&) const = default;

    // Sets r, g, b and a (1.0) from the table; an index outside it is reported and leaves
    // the colour unchanged.
    void SetNamedColor(int index);

    // Packs as AARRGGBB; each component clamps: >= 1 gives 255, <= 0 gives 0,
    // else component * 255 + 0.5 truncated.
    uint32_t ToARGB() const;
    static Color FromARGB(uint32_t argb);  // component = byte * 0.003921569 (float)
};

}  // namespace Zorv

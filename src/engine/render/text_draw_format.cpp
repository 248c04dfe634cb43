/*
 * Keeps the shared text formats in one table and hands each out by number as a reference to a
 * constant that lives until the program ends.
 */
#include "engine/render/text_draw_format.h"

namespace Zorv {

namespace {

// Each row holds the three alignment values, then the word-wrap flag, then the no-shadow flag: row
// 4 is aligned {2, 0, 1}, wrapped and without shadow.
constexpr TextDrawFormat kSharedFormats[13] = {
    {{2, 2, 1}, 0, 1},  // 1
    {{2, 2, 1}, 0, 0},  // 2
    {{2, 2, 0}, 0, 0},  // 3
    {{2, 0, 1}, 1, 1},  // 4
    {{0, 2, 1}, 0, 1},  // 5
    {{0, 2, 1}, 0, 0},  // 6
    {{0, 2, 0}, 0, 1},  // 7
    {{0, 2, 0}, 0, 0},  // 8
    {{0, 0, 1}, 1, 0},  // 9
    {{0, 0, 1}, 1, 1},  // 10
    {{0, 2, 1}, 0, 1},  // 11, a second record equal to 5
    {{0, 0, 1}, 0, 0},  // 12
    {{1, 1, 1}, 0, 0},  // 13
};

}  // namespace

template <int N>
const TextDrawFormat& SharedTextFormat() {
    static_assert(N >= 1 && N <= 13, "the shared text formats are numbered 1 to 13");
    // Numbers start at 1 but the array at 0, so format 13 reads element 12.
    static const TextDrawFormat format = kSharedFormats[N - 1];
    return format;
}

// The template's body is visible only here, so a number without an instantiation below would fail
// to link elsewhere.
template const TextDrawFormat& SharedTextFormat<1>();
template const TextDrawFormat& SharedTextFormat<2>();
template const TextDrawFormat& SharedTextFormat<3>();
template const TextDrawFormat& SharedTextFormat<4>();
template const TextDrawFormat& SharedTextFormat<5>();
template const TextDrawFormat& SharedTextFormat<6>();
template const TextDrawFormat& SharedTextFormat<7>();
template const TextDrawFormat& SharedTextFormat<8>();
template const TextDrawFormat& SharedTextFormat<9>();
template const TextDrawFormat& SharedTextFormat<10>();
template const TextDrawFormat& SharedTextFormat<11>();
template const TextDrawFormat& SharedTextFormat<12>();
template const TextDrawFormat& SharedTextFormat<13>();

const TextDrawFormat& DebugTextFormat() {
    static const TextDrawFormat format = {{0, 2, 1}, 0, 1};
    return format;
}

}  // namespace Zorv

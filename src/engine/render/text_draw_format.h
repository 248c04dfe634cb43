// How a text is drawn: three alignment values handed to the device's text drawing, the
// word-wrap flag and the no-shadow flag. Thirteen shared constant formats give the windows
// and screens common ways to place text.
#pragma once

#include <cstdint>

namespace Zorv {

struct TextDrawFormat {
    int32_t alignment[3] = {0, 0, 0};
    int32_t isWordWrapped = 0;
    int32_t hasNoShadow = 0;
    bool operator==(const TextDrawFormat&) const = default;
};

// Shared format n (1 to 13), made on its first use (thread-safe) and constant afterwards.
template <int N>
const TextDrawFormat& SharedTextFormat();

// The format of debug text: no word wrap, no drop shadow.
const TextDrawFormat& DebugTextFormat();

}  // namespace Zorv

// Running checksums of values read from data files and of simulation state. Sums are
// unsigned 32-bit and wrap.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/string/string_library.h"

namespace Zorv {

namespace CheckSum {

// Fletcher-32 over 16-bit halves, halfAt(i) giving the i-th. Both sums start at 0xFFFF and
// are folded once per block of at most 360 halves, then both once more the same way (a block
// fold can leave a carry above 16 bits); the result is sum2 << 16 | sum1. The one
// implementation of every form below.
template <class HalfAt>
inline uint32_t Fletcher32Halves(int halves, HalfAt halfAt) {
    uint32_t sum1 = 0xFFFF;
    uint32_t sum2 = 0xFFFF;
    int at = 0;
    while (at < halves) {
        const int blockEnd = halves - at > 360 ? at + 360 : halves;
        for (; at < blockEnd; ++at) {
            sum1 += halfAt(at);
            sum2 += sum1;
        }
        sum1 = (sum1 & 0xFFFF) + (sum1 >> 16);
        sum2 = (sum2 & 0xFFFF) + (sum2 >> 16);
    }
    sum1 = (sum1 & 0xFFFF) + (sum1 >> 16);
    sum2 = (sum2 & 0xFFFF) + (sum2 >> 16);
    return (sum2 << 16) | sum1;
}

// Over `count` 32-bit words, taken as 2 * count halves in memory order (little-endian: the
// low half of each word first).
uint32_t Fletcher32(const void* data, int count);

// One float (one word) or double (two words) by its bit pattern.
inline uint32_t Fletcher32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Fletcher32Halves over the two halves, its one block written out: after the low half
    // and then the high one, sum1 is 0xFFFF + low + high and sum2 is
    // (0xFFFF + 0xFFFF + low) + sum1; then the block's fold and the final one.
    const uint32_t low = bits & 0xFFFFu;
    const uint32_t high = bits >> 16;
    uint32_t sum1 = 0xFFFFu + low + high;
    uint32_t sum2 = 0x2FFFDu + 2 * low + high;
    for (int fold = 0; fold < 2; ++fold) {
        sum1 = (sum1 & 0xFFFF) + (sum1 >> 16);
        sum2 = (sum2 & 0xFFFF) + (sum2 >> 16);
    }
    return (sum2 << 16) | sum1;
}
uint32_t Fletcher32(double value);

// The sum of the text's UTF-16 code units; 0 for an empty or null text.
uint32_t FromString(const Char* text);

}  // namespace CheckSum

}  // namespace Zorv

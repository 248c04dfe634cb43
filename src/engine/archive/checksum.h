// Running checksums of values read from data files and of simulation state. Sums are
// unsigned 32-bit and wrap.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The sum (wrapping) of the one-float checksums of `count` floats, as adding each one's in
// turn gives it; four at a time where the processor can.
inline uint32_t Fletcher32Sum(const float* values, int count) {
    uint32_t sum = 0;
    int i = 0;
#if defined(__SSE2__)
    const __m128i lowMask = _mm_set1_epi32(0xFFFF);
    __m128i total = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i bits = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + i));
        const __m128i low = _mm_and_si128(bits, lowMask);
        const __m128i high = _mm_srli_epi32(bits, 16);
        __m128i sum1 = _mm_add_epi32(_mm_add_epi32(low, high), _mm_set1_epi32(0xFFFF));
        __m128i sum2 = _mm_add_epi32(_mm_add_epi32(_mm_slli_epi32(low, 1), high), _mm_set1_epi32(0x2FFFD));
        for (int fold = 0; fold < 2; ++fold) {
            sum1 = _mm_add_epi32(_mm_and_si128(sum1, lowMask), _mm_srli_epi32(sum1, 16));
            sum2 = _mm_add_epi32(_mm_and_si128(sum2, lowMask), _mm_srli_epi32(sum2, 16));
        }
        total = _mm_add_epi32(total, _mm_or_si128(_mm_slli_epi32(sum2, 16), sum1));
    }
    uint32_t lanes[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), total);
    sum = lanes[0] + lanes[1] + lanes[2] + lanes[3];
#endif
    for (; i < count; ++i) sum += Fletcher32(values[i]);
    return sum;
}

// The sum of the text's UTF-16 code units; 0 for an empty or null text.
uint32_t FromString(const Char* text);

}  // namespace CheckSum

}  // namespace Zorv

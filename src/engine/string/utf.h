// UTF-8 and UTF-16 code points, one at a time: the shared core of every text conversion at
// the operating-system boundary (arguments, paths, text files, standard streams).
#pragma once

#include <cstddef>
#include <cstdint>

namespace Zorv::Utf {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point from the bytes [p, p + n), n >= 1. Returns the bytes consumed
// (at least 1). A malformed sequence yields U+FFFD and consumes its longest valid-looking
// prefix (overlong forms, surrogates and values above U+10FFFF are malformed), so that
// every invalid byte run becomes exactly one replacement character per maximal subpart.
// A sequence cut short by the end of the bytes is malformed too; streaming callers keep
// at least 4 bytes available while more input exists.
inline size_t DecodeUtf8(const uint8_t* p, size_t n, char32_t& cp) {
    const uint8_t b0 = p[0];
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    int need;
    char32_t value;
    uint8_t lo = 0x80, hi = 0xBF;  // bounds of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        value = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        value = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        value = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        cp = kReplacement;
        return 1;
    }
    size_t i = 1;
    for (int k = 0; k < need; ++k, ++i) {
        if (i >= n) {
            cp = kReplacement;
            return i;
        }
        const uint8_t b = p[i];
        const uint8_t low = (k == 0) ? lo : 0x80;
        const uint8_t high = (k == 0) ? hi : 0xBF;
        if (b < low || b > high) {
            cp = kReplacement;
            return i;
        }
        value = (value << 6) | (b & 0x3F);
    }
    cp = value;
    return i;
}

// Encodes one code point as UTF-8 into out (room for 4 bytes); returns the byte count.
// Surrogate code points (lone halves) are written as U+FFFD.
inline int EncodeUtf8(char32_t cp, char* out) {
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = kReplacement;
    if (cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

inline bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
inline char32_t CombineSurrogates(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// Writes a code point as one or two UTF-16 units; returns the unit count.
inline int EncodeUtf16(char32_t cp, char16_t* out) {
    if (cp < 0x10000) {
        out[0] = static_cast<char16_t>(cp);
        return 1;
    }
    cp -= 0x10000;
    out[0] = static_cast<char16_t>(0xD800 + (cp >> 10));
    out[1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    return 2;
}

}  // namespace Zorv::Utf

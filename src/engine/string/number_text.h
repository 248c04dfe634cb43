// The plain decimal numbers of the data files, read without the general scanning machinery:
// what the text archive prints ("%f": an optional sign, digits, a point, digits) and what
// people write by hand in the same shape. Each routine either converts exactly as the C
// library's correctly rounded conversion does or declines, leaving the text to the general
// scan; it never gives another result. Works on bytes and on 16-bit text alike.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

namespace Zorv::NumberText {

namespace Detail {

inline constexpr double kPowersOfTen[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

template <class CharT>
constexpr bool IsDigit(CharT c) {
    return c >= CharT('0') && c <= CharT('9');
}

// The correctly rounded double d of the text that ends at end, as a Real: a float is
// declined where rounding the double could differ from rounding the decimal.
template <class CharT, class Real>
const CharT* Finish(const CharT* end, double d, Real& out) {
    if constexpr (sizeof(Real) == sizeof(float)) {
        if (d != 0.0) {
            if (d < static_cast<double>(std::numeric_limits<float>::min()) ||
                d > static_cast<double>(std::numeric_limits<float>::max()))
                return nullptr;
            uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            constexpr uint64_t kBelowFloat = (uint64_t(1) << 29) - 1;
            if ((bits & kBelowFloat) == (uint64_t(1) << 28)) return nullptr;
        }
    }
    out = static_cast<Real>(d);
    return end;
}

}  // namespace Detail

// The value of a decimal with exactly six decimals (as "%f" prints) whose digits, the point
// left out, make `mantissa` (at most 15 digits), as a Real; `end` is the end of its text,
// returned unless declined (null), as ParseUnsignedDecimal does.
template <class CharT, class Real>
const CharT* FinishSixDecimals(const CharT* end, uint64_t mantissa, Real& out) {
    if constexpr (sizeof(Real) == sizeof(float)) {
        // For a float a product with 10^-6 is close enough and much quicker than the
        // division: it lies within two units of the double's last place of the exact
        // quotient, so it rounds to the same float unless it is that close to a point
        // halfway between two floats; those few go the exact way.
        if (mantissa != 0) {
            const double near = static_cast<double>(mantissa) * 1e-6;
            uint64_t bits;
            std::memcpy(&bits, &near, sizeof bits);
            constexpr uint64_t kBelowFloat = (uint64_t(1) << 29) - 1;
            const uint64_t offset = (bits & kBelowFloat) - (uint64_t(1) << 28);  // wraps below
            constexpr uint64_t kMargin = 16;
            if (offset + kMargin > 2 * kMargin &&
                near >= static_cast<double>(std::numeric_limits<float>::min()) &&
                near <= static_cast<double>(std::numeric_limits<float>::max())) {
                out = static_cast<Real>(near);
                return end;
            }
        }
    }
    const double d = mantissa == 0 ? 0.0 : static_cast<double>(mantissa) / Detail::kPowersOfTen[6];
    return Detail::Finish(end, d, out);
}

// A decimal without sign: digits, an optional fraction and exponent, with at most 19
// significant digits whose value fits 53 bits and a power of ten within 10^22. Both the
// digits and the power are then exact doubles, so one division or multiplication gives the
// correctly rounded double. A float is rounded from that double, which is the correctly
// rounded float too unless the double lies exactly halfway between two floats (or outside
// the normal floats); those cases, and every other form, are declined. Returns the end of
// the number, or null when declined. Leading zeros are not significant.
template <class CharT, class Real>
const CharT* ParseUnsignedDecimal(const CharT* s, Real& out) {
    using Detail::IsDigit;
    // "0x" starts a hexadecimal number, which is the general scan's.
    if (s[0] == CharT('0') && (s[1] == CharT('x') || s[1] == CharT('X'))) return nullptr;
    uint64_t mantissa = 0;
    const CharT* const start = s;
    while (*s == CharT('0')) ++s;
    const CharT* first = s;
    // Every digit after the first other one is significant; a mantissa of more than 19 of
    // them may have wrapped, but is then not used.
    for (; IsDigit(*s); ++s) mantissa = mantissa * 10 + static_cast<uint64_t>(*s - CharT('0'));
    int significant = static_cast<int>(s - first);
    int digits = static_cast<int>(s - start);
    int fractionDigits = 0;
    if (*s == CharT('.') && significant <= 9 && IsDigit(s[1]) && IsDigit(s[2]) && IsDigit(s[3]) && IsDigit(s[4]) &&
        IsDigit(s[5]) && IsDigit(s[6]) && !IsDigit(s[7]) && s[7] != CharT('e') && s[7] != CharT('E')) {
        // Exactly six decimals and no exponent, as "%f" prints: the same mantissa and power
        // as the digit-by-digit way below, with the six digits combined in pairs rather
        // than in one long chain of multiplications.
        auto digit = [&](int k) { return static_cast<uint64_t>(s[k] - CharT('0')); };
        const uint64_t fraction =
            (digit(1) * 10 + digit(2)) * 10000 + (digit(3) * 10 + digit(4)) * 100 + (digit(5) * 10 + digit(6));
        // Leading zeros of the fraction are not significant when nothing came before them.
        int fractionSignificant = 6;
        if (significant == 0) {
            fractionSignificant = 0;
            for (int k = 1; k <= 6; ++k) {
                if (s[k] != CharT('0')) {
                    fractionSignificant = 7 - k;
                    break;
                }
            }
        }
        mantissa = mantissa * 1000000 + fraction;
        significant += fractionSignificant;
        fractionDigits = 6;
        digits += 6;
        s += 7;
        return FinishSixDecimals(s, mantissa, out);
    }
    if (*s == CharT('.')) {
        const CharT* const fraction = ++s;
        if (significant == 0) {
            while (*s == CharT('0')) ++s;
        }
        first = s;
        for (; IsDigit(*s); ++s) mantissa = mantissa * 10 + static_cast<uint64_t>(*s - CharT('0'));
        significant += static_cast<int>(s - first);
        fractionDigits = static_cast<int>(s - fraction);
        digits += fractionDigits;
    }
    if (digits == 0 || significant > 19) return nullptr;
    int exponent = 0;
    if ((*s == CharT('e') || *s == CharT('E')) &&
        (IsDigit(s[1]) || ((s[1] == CharT('+') || s[1] == CharT('-')) && IsDigit(s[2])))) {
        ++s;
        const bool negative = *s == CharT('-');
        if (*s == CharT('+') || *s == CharT('-')) ++s;
        for (; IsDigit(*s); ++s) {
            if (exponent > 1000) return nullptr;
            exponent = exponent * 10 + static_cast<int>(*s - CharT('0'));
        }
        if (negative) exponent = -exponent;
    }
    if (mantissa > (uint64_t(1) << 53)) return nullptr;
    const int power = exponent - fractionDigits;
    double d = 0.0;
    if (mantissa != 0) {
        if (power < -22 || power > 22) return nullptr;
        d = power < 0 ? static_cast<double>(mantissa) / Detail::kPowersOfTen[-power]
                      : static_cast<double>(mantissa) * Detail::kPowersOfTen[power];
    }
    return Detail::Finish(s, d, out);
}

// The same with an optional leading '+' or '-' ("-0.000000" gives negative zero, as the C
// library reads it). Declines (null) exactly where ParseUnsignedDecimal does.
template <class CharT, class Real>
const CharT* ParseDecimal(const CharT* s, Real& out) {
    const bool negative = *s == CharT('-');
    if (*s == CharT('+') || *s == CharT('-')) ++s;
    Real value;
    const CharT* const end = ParseUnsignedDecimal(s, value);
    if (end == nullptr) return nullptr;
    out = negative ? -value : value;
    return end;
}

// A decimal int32 of at most nine digits with an optional sign: always in range, so the
// value is exact. Returns the end of the digits, or null for any other text (more digits,
// no digit) so that the general scan with its range checks decides.
template <class CharT>
const CharT* ParseSmallInt(const CharT* s, int32_t& out) {
    const bool negative = *s == CharT('-');
    if (*s == CharT('+') || *s == CharT('-')) ++s;
    const CharT* const start = s;
    uint32_t value = 0;
    for (; Detail::IsDigit(*s) && s - start < 9; ++s) value = value * 10 + static_cast<uint32_t>(*s - CharT('0'));
    if (s == start || Detail::IsDigit(*s)) return nullptr;
    out = negative ? -static_cast<int32_t>(value) : static_cast<int32_t>(value);
    return s;
}

// One to eight hexadecimal digits, without sign or "0x" (the archive prints colours so).
// Returns the end of the digits, or null for any other text.
template <class CharT>
const CharT* ParseShortHex(const CharT* s, uint32_t& out) {
    const CharT* const start = s;
    uint32_t value = 0;
    for (;; ++s) {
        const CharT c = *s;
        uint32_t d;
        if (c >= CharT('0') && c <= CharT('9')) {
            d = static_cast<uint32_t>(c - CharT('0'));
        } else if (c >= CharT('a') && c <= CharT('f')) {
            d = static_cast<uint32_t>(c - CharT('a') + 10);
        } else if (c >= CharT('A') && c <= CharT('F')) {
            d = static_cast<uint32_t>(c - CharT('A') + 10);
        } else {
            break;
        }
        if (s - start == 8) return nullptr;
        value = value * 16 + d;
    }
    if (s == start) return nullptr;
    // "0x1f" is the general scan's: its prefix is not a digit of the value.
    if (*s == CharT('x') || *s == CharT('X')) return nullptr;
    out = value;
    return s;
}

}  // namespace Zorv::NumberText

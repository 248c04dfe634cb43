#include "engine/archive/text_file_archive.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <atomic>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/archive/checksum.h"
#include "engine/archive/read_problem_reason.h"
#include "engine/archive/record_tasks.h"
#include "engine/debug/assert.h"
#include "engine/debug/data_problems.h"
#include "engine/file/file.h"
#include "engine/string/number_text.h"

namespace Zorv {

namespace {

// ---------------------------------------------------------------------------------------
// Value scanning. The value texts are parsed with the meanings of the C runtime's wide
// scan in the "C" locale: a space in a format matches any run of white space (also none),
// every conversion first skips white space, other format characters must match exactly,
// and the result is the number of fields filled before the first mismatch (-1 when the
// text ended before the first conversion). Only the conversions these formats use exist:
// %d (int32), %x (uint32, an optional 0x), %f (float), %lf (double), %lld (int64).
// Integers wrap modulo their width; floats are rounded correctly from the decimal text.

bool IsScanSpace(Char c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}
bool IsDigit(Char c) { return c >= u'0' && c <= u'9'; }
int HexDigit(Char c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}
Char FoldAscii(Char c) { return (c >= u'A' && c <= u'Z') ? static_cast<Char>(c + 32) : c; }
bool StartsWithNoCase(const Char* text, const char* word) {
    for (; *word != 0; ++word, ++text) {
        if (FoldAscii(*text) != static_cast<Char>(*word)) return false;
    }
    return true;
}

template <class U>
bool ParseDecimal(const Char*& p, U& out) {
    const Char* s = p;
    bool negative = false;
    if (*s == u'+' || *s == u'-') negative = (*s++ == u'-');
    if (!IsDigit(*s)) return false;
    U value = 0;
    for (; IsDigit(*s); ++s) value = static_cast<U>(value * 10u + static_cast<U>(*s - u'0'));
    out = negative ? static_cast<U>(U(0) - value) : value;
    p = s;
    return true;
}

bool ParseHex(const Char*& p, uint32_t& out) {
    const Char* s = p;
    bool negative = false;
    if (*s == u'+' || *s == u'-') negative = (*s++ == u'-');
    if (s[0] == u'0' && (s[1] == u'x' || s[1] == u'X') && HexDigit(s[2]) >= 0) s += 2;
    if (HexDigit(*s) < 0) return false;
    uint32_t value = 0;
    for (int d; (d = HexDigit(*s)) >= 0; ++s) value = value * 16u + static_cast<uint32_t>(d);
    out = negative ? 0u - value : value;
    p = s;
    return true;
}

template <class T>
T ConvertFallback(const char* text);
template <>
float ConvertFallback<float>(const char* text) { return std::strtof(text, nullptr); }
template <>
double ConvertFallback<double>(const char* text) { return std::strtod(text, nullptr); }

// "0x" followed by a hexadecimal digit, or by a point and one.
bool IsHexFloatStart(const Char* s) {
    return s[0] == u'0' && (s[1] == u'x' || s[1] == u'X') &&
           (HexDigit(s[2]) >= 0 || (s[2] == u'.' && HexDigit(s[3]) >= 0));
}

constexpr uint64_t kPowersOfTenInt[20] = {1ull,
                                          10ull,
                                          100ull,
                                          1000ull,
                                          10000ull,
                                          100000ull,
                                          1000000ull,
                                          10000000ull,
                                          100000000ull,
                                          1000000000ull,
                                          10000000000ull,
                                          100000000000ull,
                                          1000000000000ull,
                                          10000000000000ull,
                                          100000000000000ull,
                                          1000000000000000ull,
                                          10000000000000000ull,
                                          100000000000000000ull,
                                          1000000000000000000ull,
                                          10000000000000000000ull};

// A decimal or hexadecimal floating-point number, "inf", "infinity" or "nan" with an
// optional "(chars)"; all case-insensitive where the runtime is.
template <class T>
bool ParseFloating(const Char*& p, T& out) {
    const Char* s = p;
    bool negative = false;
    if (*s == u'+' || *s == u'-') negative = (*s++ == u'-');
    T value;
    if (StartsWithNoCase(s, "inf")) {
        s += 3;
        if (StartsWithNoCase(s, "inity")) s += 5;
        value = std::numeric_limits<T>::infinity();
    } else if (StartsWithNoCase(s, "nan")) {
        s += 3;
        if (*s == u'(') {
            const Char* t = s + 1;
            while (IsDigit(*t) || (FoldAscii(*t) >= u'a' && FoldAscii(*t) <= u'z') || *t == u'_') ++t;
            if (*t == u')') s = t + 1;
        }
        value = std::numeric_limits<T>::quiet_NaN();
    } else if (const Char* end = IsHexFloatStart(s) ? nullptr : NumberText::ParseUnsignedDecimal(s, value)) {
        // The common plain decimal, converted without the general machinery.
        s = end;
    } else {
        // Gather the number's characters (ASCII) into a narrow buffer for the conversion.
        // A line holds fewer characters than the buffer, so no number is ever cut.
        char digits[TextFileArchive::kLineBufferSize + 8];
        int n = 0;
        const int limit = static_cast<int>(sizeof digits) - 1;
        auto take = [&](Char c) {
            if (n < limit) digits[n++] = static_cast<char>(c);
        };
        const bool hex = IsHexFloatStart(s);
        int mantissaDigits = 0;
        if (hex) {
            s += 2;
            for (; HexDigit(*s) >= 0; ++s, ++mantissaDigits) take(*s);
            if (*s == u'.') {
                take(*s++);
                for (; HexDigit(*s) >= 0; ++s, ++mantissaDigits) take(*s);
            }
            if ((*s == u'p' || *s == u'P') &&
                (IsDigit(s[1]) || ((s[1] == u'+' || s[1] == u'-') && IsDigit(s[2])))) {
                take(*s++);
                if (*s == u'+' || *s == u'-') take(*s++);
                for (; IsDigit(*s); ++s) take(*s);
            }
        } else {
            for (; IsDigit(*s); ++s, ++mantissaDigits) take(*s);
            if (*s == u'.') {
                take(*s++);
                for (; IsDigit(*s); ++s, ++mantissaDigits) take(*s);
            }
            if (mantissaDigits == 0) return false;
            if ((*s == u'e' || *s == u'E') &&
                (IsDigit(s[1]) || ((s[1] == u'+' || s[1] == u'-') && IsDigit(s[2])))) {
                take(*s++);
                if (*s == u'+' || *s == u'-') take(*s++);
                for (; IsDigit(*s); ++s) take(*s);
            }
        }
        digits[n] = 0;
        const auto result = std::from_chars(digits, digits + n, value,
                                            hex ? std::chars_format::hex : std::chars_format::general);
        if (result.ec == std::errc::result_out_of_range) {
            // Overflow gives infinity and underflow zero, as the runtime's conversion does.
            if (hex) {
                char prefixed[sizeof digits + 2] = "0x";
                std::memcpy(prefixed + 2, digits, static_cast<size_t>(n) + 1);
                value = ConvertFallback<T>(prefixed);
            } else {
                value = ConvertFallback<T>(digits);
            }
        } else if (result.ec != std::errc()) {
            return false;
        }
    }
    out = negative ? -value : value;
    p = s;
    return true;
}

// What a strict read wants to know besides the fields: where the scan stopped, and whether
// an integer did not fit its field (the scan itself wraps it).
struct ScanCheck {
    const Char* end = nullptr;
    bool complete = false;  // the whole format was matched, its closing characters too
    bool outOfRange = false;
    bool notFinite = false;     // a float or double field read "nan" or "inf" (or overflowed)
    bool unsignedInts = false;  // 32-bit fields may hold 0 to 2^32-1 as well as negative ints
};

// Whether the decimal integer text [start, end) fits the range of its field.
bool DecimalFits(const Char* start, const Char* end, bool wide, bool unsignedInts) {
    bool negative = false;
    if (*start == u'+' || *start == u'-') negative = (*start++ == u'-');
    while (start < end && *start == u'0') ++start;
    if (end - start > 20) return false;
    unsigned __int128 value = 0;
    for (; start < end; ++start) value = value * 10 + static_cast<unsigned>(*start - u'0');
    unsigned __int128 limit;
    if (wide) {
        limit = negative ? (static_cast<unsigned __int128>(1) << 63) : (static_cast<unsigned __int128>(1) << 63) - 1;
    } else if (negative) {
        limit = static_cast<unsigned __int128>(1) << 31;
    } else {
        limit = unsignedInts ? 0xFFFFFFFFu : 0x7FFFFFFFu;
    }
    return value <= limit;
}

int ScanFormat(const Char* text, const char* format, void* const* fields, ScanCheck* check = nullptr) {
    const Char* p = text;
    int filled = 0;
    auto finish = [&](int result) {
        if (check != nullptr) check->end = p;
        return result;
    };
    for (const char* f = format; *f != 0; ++f) {
        if (*f == ' ') {
            while (IsScanSpace(*p)) ++p;
            continue;
        }
        if (*f != '%') {
            if (*p != static_cast<Char>(*f)) return finish(filled);
            ++p;
            continue;
        }
        int longs = 0;
        while (f[1] == 'l') ++f, ++longs;
        ++f;
        while (IsScanSpace(*p)) ++p;
        if (*p == 0) return finish(filled == 0 ? -1 : filled);
        void* field = fields[filled];
        const Char* const start = p;
        bool ok = false;
        switch (*f) {
            case 'd':
                ok = longs >= 2 ? ParseDecimal(p, *static_cast<uint64_t*>(field))
                                : ParseDecimal(p, *static_cast<uint32_t*>(field));
                if (ok && check != nullptr && !DecimalFits(start, p, longs >= 2, check->unsignedInts)) {
                    check->outOfRange = true;
                }
                break;
            case 'x':
                ok = ParseHex(p, *static_cast<uint32_t*>(field));
                if (ok && check != nullptr) {
                    const Char* digits = start;
                    if (*digits == u'+' || *digits == u'-') ++digits;
                    if (digits[0] == u'0' && (digits[1] == u'x' || digits[1] == u'X') && HexDigit(digits[2]) >= 0) {
                        digits += 2;
                    }
                    while (digits < p && *digits == u'0') ++digits;
                    if (p - digits > 8) check->outOfRange = true;
                }
                break;
            case 'f':
                ok = longs >= 1 ? ParseFloating(p, *static_cast<double*>(field))
                                : ParseFloating(p, *static_cast<float*>(field));
                if (ok && check != nullptr &&
                    !(longs >= 1 ? std::isfinite(*static_cast<double*>(field))
                                 : std::isfinite(*static_cast<float*>(field)))) {
                    check->notFinite = true;
                }
                break;
            default: break;
        }
        if (!ok) return finish(filled);
        ++filled;
    }
    if (check != nullptr) check->complete = true;
    return finish(filled);
}

// Nothing but white space up to the end of the text.
bool IsBlank(const Char* p) {
    while (IsScanSpace(*p)) ++p;
    return *p == 0;
}

// The printed forms of the common values, read without the general scan: each of these
// accepts only a text that the general scan reads whole, to the same value, and leaves
// every other text (another layout, hexadecimal, "inf", a value that may be out of range,
// anything after the value) to it, so that strict and lenient reading keep their meanings.
// Nothing is stored unless the whole text was taken. They read a line kept as bytes as
// well as one of 16-bit units.
template <class CharT>
bool IsPlainSpace(CharT c) {
    // ' ', '\t', '\n', '\v', '\f' and '\r' as bits of one word.
    constexpr uint64_t kSpaces = (uint64_t(1) << ' ') | (uint64_t(1) << '\t') | (uint64_t(1) << '\n') |
                                 (uint64_t(1) << '\v') | (uint64_t(1) << '\f') | (uint64_t(1) << '\r');
    const auto unit = static_cast<std::make_unsigned_t<CharT>>(c);
    return unit <= ' ' && ((kSpaces >> unit) & 1) != 0;
}
template <class CharT>
const CharT* SkipScanSpace(const CharT* p) {
    while (IsPlainSpace(*p)) ++p;
    return p;
}
template <class CharT>
bool IsBlankText(const CharT* p) {
    return *SkipScanSpace(p) == 0;
}

// A decimal of a line kept as bytes: at least eight bytes after the end of its three first
// digits and point may be read (the line buffer's slack). The common "%f" form of one to
// three digits, a point and six decimals has its decimals checked and combined as one block
// of eight bytes; its digits make the same mantissa as NumberText's six-decimal reading,
// which gives the value. Every other text, and any number declined, is NumberText's.
template <class Real>
const char* ParseLineDecimal(const char* s, Real& out) {
    if constexpr (std::endian::native == std::endian::little) {
        const bool negative = *s == '-';
        const char* const u = s + (*s == '-' || *s == '+' ? 1 : 0);
        int n = 0;
        uint64_t whole = 0;
        for (; n < 3 && static_cast<unsigned>(u[n] - '0') < 10u; ++n) {
            whole = whole * 10 + static_cast<uint64_t>(u[n] - '0');
        }
        if (n > 0 && u[n] == '.') {
            uint64_t block;
            std::memcpy(&block, u + n + 1, sizeof block);
            // Two '0' digits, then the six decimals (the first digit in the lowest byte).
            const uint64_t digits = (block << 16) | 0x3030u;
            const bool allDigits = ((digits & 0xF0F0F0F0F0F0F0F0u) |
                                    (((digits + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) >> 4)) ==
                                   0x3333333333333333u;
            const char next = u[n + 7];
            if (allDigits && !(next >= '0' && next <= '9') && next != 'e' && next != 'E') {
                uint64_t v = ((digits & 0x0F0F0F0F0F0F0F0Fu) * 2561) >> 8;
                v = ((v & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
                const uint64_t fraction = ((v & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
                Real value;
                const char* const end = NumberText::FinishSixDecimals(u + n + 7, whole * 1000000 + fraction, value);
                if (end != nullptr) {
                    out = negative ? -value : value;
                    return end;
                }
            }
        }
    }
    return NumberText::ParseDecimal(s, out);
}

// A decimal of a text: a line's bytes (with their slack) or units.
template <class Real>
const char* ParsePlainDecimal(const char* s, Real& out) {
    return ParseLineDecimal(s, out);
}
template <class Real>
const Char* ParsePlainDecimal(const Char* s, Real& out) {
    return NumberText::ParseDecimal(s, out);
}

template <class CharT, class Real>
bool ReadPlainReal(const CharT* text, Real& value) {
    Real v;
    const CharT* const end = ParsePlainDecimal(SkipScanSpace(text), v);
    if (end == nullptr || !IsBlankText(end)) return false;
    value = v;
    return true;
}

// " [ %f %f %f ]" and " [ %f %f %f %f ]".
template <class CharT>
bool ReadPlainVector(const CharT* text, float* values, int count) {
    const CharT* p = SkipScanSpace(text);
    if (*p != CharT('[')) return false;
    ++p;
    float v[4];
    for (int i = 0; i < count; ++i) {
        p = ParsePlainDecimal(SkipScanSpace(p), v[i]);
        if (p == nullptr) return false;
    }
    p = SkipScanSpace(p);
    if (*p != CharT(']') || !IsBlankText(p + 1)) return false;
    for (int i = 0; i < count; ++i) values[i] = v[i];
    return true;
}

template <class CharT>
bool ReadPlainInt(const CharT* text, int32_t& value) {
    int32_t v;
    const CharT* const end = NumberText::ParseSmallInt(SkipScanSpace(text), v);
    if (end == nullptr || !IsBlankText(end)) return false;
    value = v;
    return true;
}

// The int of nearly every int line, as bytes: an optional '-', one to nine digits and the
// line's end ("\n", then the terminator). The same value as ReadPlainInt; any other text
// is left to it.
bool ReadLineEndInt(const char* s, int32_t& value) {
    const bool negative = *s == '-';
    if (negative) ++s;
    uint32_t v = 0;
    int n = 0;
    for (; n < 9 && static_cast<unsigned>(s[n] - '0') < 10u; ++n) v = v * 10 + static_cast<uint32_t>(s[n] - '0');
    if (n == 0 || s[n] != '\n' || s[n + 1] != 0) return false;
    value = negative ? -static_cast<int32_t>(v) : static_cast<int32_t>(v);
    return true;
}

template <class CharT>
bool ReadPlainHex(const CharT* text, uint32_t& value) {
    uint32_t v;
    const CharT* const end = NumberText::ParseShortHex(SkipScanSpace(text), v);
    if (end == nullptr || !IsBlankText(end)) return false;
    value = v;
    return true;
}

void CheckScanCount(int result, int expected) {
    if (result == expected) return;
    switch (expected) {
        case 1: ZV_ASSERT_MSG(false, u"result == 1"); break;
        case 2: ZV_ASSERT_MSG(false, u"result == 2"); break;
        case 3: ZV_ASSERT_MSG(false, u"result == 3"); break;
        case 4: ZV_ASSERT_MSG(false, u"result == 4"); break;
        case 6: ZV_ASSERT_MSG(false, u"result == 6"); break;
        case 8: ZV_ASSERT_MSG(false, u"result == 8"); break;
        default: ZV_ASSERT_MSG(false, u"result == count"); break;
    }
}

// "00" to "99" one after another.
struct DigitPairs {
    char text[200];
};
constexpr DigitPairs MakeDigitPairs() {
    DigitPairs pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs.text[i * 2] = static_cast<char>('0' + i / 10);
        pairs.text[i * 2 + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}
constexpr DigitPairs kDigitPairs = MakeDigitPairs();

#if defined(__SSE2__)
// Labels are compared and copied eight units at a time. A label is the caller's text ending
// with a 0 unit, and a block of eight may reach past that 0: it is loaded only where it stays
// within one memory page (mapped whole, so the load cannot fault), and the units after the 0
// are never used. Address checking would take those units for a read outside the text, so it
// is off for this load alone.
bool UnitBlockInPage(const Char* p) { return (reinterpret_cast<uintptr_t>(p) & 4095u) <= 4096u - 16u; }
bool TwoUnitBlocksInPage(const Char* p) { return (reinterpret_cast<uintptr_t>(p) & 4095u) <= 4096u - 32u; }
__attribute__((no_sanitize_address)) __m128i LoadUnitBlock(const Char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
#endif

// Copies the leading units of s that are ASCII (1 to 0x7F) to text as bytes, at most room of
// them, and returns how many. Bytes after those may be written too, within room.
int CopyAsciiUnits(const Char* s, char* text, int room) {
    int n = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Sixteen at a time while they lie in the page: nearly every label is done in one step.
    while (n + 16 <= room && TwoUnitBlocksInPage(s + n)) {
        const __m128i bytes = _mm_packus_epi16(LoadUnitBlock(s + n), LoadUnitBlock(s + n + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(text + n), bytes);
        const unsigned stop = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(bytes, _mm_cmpeq_epi8(bytes, zero))));
        if (stop != 0) return n + __builtin_ctz(stop);
        n += 16;
    }
    while (n + 8 <= room && UnitBlockInPage(s + n)) {
        // Units of 0x100 to 0x7FFF become 0xFF and those from 0x8000 on 0: neither is ASCII.
        const __m128i bytes = _mm_packus_epi16(LoadUnitBlock(s + n), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(text + n), bytes);
        const unsigned stop =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(bytes, _mm_cmpeq_epi8(bytes, zero)))) & 0xFFu;
        if (stop != 0) return n + __builtin_ctz(stop);
        n += 8;
    }
#endif
    while (n < room && static_cast<uint16_t>(s[n] - 1) < 0x7F) {
        text[n] = static_cast<char>(s[n]);
        ++n;
    }
    return n;
}

// How many leading units of a label equal the bytes of an ASCII line (its bytes read as
// units), stopping at the label's 0. The line ends with a 0 byte; `readable` bytes from
// `line` lie inside its buffer and may be read.
int MatchingLabelUnits(const Char* label, const char* line, ptrdiff_t readable) {
    int n = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (n + 8 <= readable && UnitBlockInPage(label + n)) {
        const __m128i units = LoadUnitBlock(label + n);
        const __m128i bytes = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + n)), zero);
        const __m128i stops = _mm_or_si128(_mm_cmpeq_epi16(units, zero),
                                           _mm_xor_si128(_mm_cmpeq_epi16(units, bytes), _mm_set1_epi8(-1)));
        const unsigned stop = static_cast<unsigned>(_mm_movemask_epi8(stops));
        if (stop != 0) return n + __builtin_ctz(stop) / 2;
        n += 8;
    }
#endif
    while (label[n] != 0 && static_cast<unsigned char>(line[n]) == label[n]) ++n;
    return n;
}

bool IsLabelEnd(Char c) { return c == u' ' || c == u'\t' || c == u'\n' || c == 0; }

// Past the TABs and spaces at the start of a line kept as bytes (which has eight readable
// bytes of slack after its end): the TABs of the usual indentation are counted eight at a
// time.
// Little-endian only: past at most maxBlocks runs of eight TABs, then the TABs of the eight
// bytes that hold the first other byte. Reads eight bytes at a time.
const char* SkipTabBlocks(const char* p, int maxBlocks) {
    for (int k = 0; k < maxBlocks; ++k) {
        uint64_t block;
        std::memcpy(&block, p, sizeof block);
        const uint64_t other = block ^ 0x0909090909090909u;  // zero bytes where the TABs are
        if (other != 0) return p + __builtin_ctzll(other) / 8;
        p += 8;
    }
    return p;
}

const char* SkipLeadingTabs(const char* p) {
    if constexpr (std::endian::native == std::endian::little) p = SkipTabBlocks(p, std::numeric_limits<int>::max());
    while (*p == '\t' || *p == ' ') ++p;
    return p;
}

// How many TABs a line carries inline; deeper lines get the rest written before them.
constexpr int kInlineTabs = 64;

}  // namespace

// ---------------------------------------------------------------------------------------
// One written line: TABs, then the label and value text of at most 1023 characters (a
// longer text is cut there and the cut reported), then the line end. The line is built as
// bytes while it is all ASCII, as nearly every line is, and goes to the file as it is; the
// first other character moves it to UTF-16 units, which the file encodes.
class TextFileArchive::Line {
public:
    // The bytes of the line: the place given (room for kSpace bytes, e.g. in the file's
    // buffer, so that the line needs no copying), else the line's own array.
    static constexpr int kSpace = kInlineTabs + kLineBufferSize + 1;
    explicit Line(int depth, char* place = nullptr) : m_Bytes(place != nullptr ? place : m_OwnBytes) {
        const int inlineTabs = depth < kInlineTabs ? depth : kInlineTabs;
        // Most lines are a few TABs deep: one store of eight covers them (the text that
        // follows overwrites the extra ones).
        std::memcpy(m_Bytes, "\t\t\t\t\t\t\t\t", 8);
        if (inlineTabs > 8) std::memset(m_Bytes + 8, '\t', static_cast<size_t>(inlineTabs - 8));
        m_Tabs = inlineTabs;
        m_ExtraTabs = depth - inlineTabs;
    }

    void Put(Char c) {
        if (m_Length < kLineBufferSize - 1) {
            if (c < 0x80 && !m_Wide) {
                m_Bytes[m_Tabs + m_Length++] = static_cast<char>(c);
            } else {
                PutWide(c);
            }
        } else {
            m_Cut = true;
        }
    }
    void Put(const Char* s) {
        if (s == nullptr) s = u"(null)";
        if (!m_Wide) {
            // The ASCII run at once; a unit beyond ASCII goes on one at a time below.
            const int n = CopyAsciiUnits(s, &m_Bytes[m_Tabs + m_Length], kLineBufferSize - 1 - m_Length);
            m_Length += n;
            s += n;
        }
        for (; *s != 0; ++s) Put(*s);
    }
    void PutAscii(const char* s, const char* end) {
        if (m_Length + (end - s) <= kLineBufferSize - 1) {
            const int n = static_cast<int>(end - s);
            if (!m_Wide) {
                std::memcpy(&m_Bytes[m_Tabs + m_Length], s, static_cast<size_t>(n));
            } else {
                Char* to = &m_Units[m_Tabs + m_Length];
                for (; s < end; ++s) *to++ = static_cast<Char>(static_cast<unsigned char>(*s));
            }
            m_Length += n;
            return;
        }
        for (; s < end; ++s) Put(static_cast<Char>(static_cast<unsigned char>(*s)));
    }
    void PutAscii(const char* s) { PutAscii(s, s + std::strlen(s)); }
    // Integers are printed in place when the line is still bytes and has room for any
    // value; else through a scratch copy.
    template <class I>
    void PutInt(I value) {
        PutInteger(value, 10);
    }
    void PutHex(uint32_t value) { PutInteger(value, 16); }
    template <class I>
    void PutInteger(I value, int base) {
        constexpr int kMaxDigits = 24;
        if constexpr (std::is_same_v<I, int32_t>) {
            if (base == 10 && !m_Wide && m_Length + kMaxDigits <= kLineBufferSize - 1) {
                char* const at = &m_Bytes[m_Tabs + m_Length];
                m_Length += static_cast<int>(PutDecimal(at, value) - at);
                return;
            }
        }
        if (!m_Wide && m_Length + kMaxDigits <= kLineBufferSize - 1) {
            char* const at = &m_Bytes[m_Tabs + m_Length];
            const auto r = std::to_chars(at, at + kMaxDigits, value, base);
            m_Length += static_cast<int>(r.ptr - at);
            return;
        }
        char digits[kMaxDigits];
        const auto r = std::to_chars(digits, digits + sizeof digits, value, base);
        PutAscii(digits, r.ptr);
    }
    // "%f" (precision 6) or "%.2f" of a float. Its 24-bit significand times 10^6 (14 bits
    // beyond a power of two) is exact in a double, so rounding that product to an integer,
    // ties to even as the C library rounds the exact value, gives the printed digits.
    // Other values (beyond 2^52 / 10^6, infinite, not a number) take the C library's way.
    void PutFixed(float value, int precision) {
        if (precision == 2) {
            PutFixedFloat<2>(value);
        } else {
            PutFixedFloat<6>(value);
        }
    }
    template <int Precision>
    void PutFixedFloat(float value) {
        constexpr uint64_t perOne = Precision == 2 ? 100 : 1000000;
        const double scaled = static_cast<double>(value) * static_cast<double>(perOne);
        if (!(std::fabs(scaled) < kMaxScaled)) {
            PutFixed(static_cast<double>(value), Precision);  // large, infinite or not a number
            return;
        }
        const uint64_t units = RoundedUnits(scaled);
        const bool negative = std::signbit(value);
        if constexpr (Precision == 6 && std::endian::native == std::endian::little) {
            if (!m_Wide && m_Length + kMaxFixedLength <= kLineBufferSize - 1) {
                m_Length += static_cast<int>(PutSixDecimals(&m_Bytes[m_Tabs + m_Length], units, negative) -
                                             &m_Bytes[m_Tabs + m_Length]);
                return;
            }
        }
        const uint64_t whole = units / perOne;
        const uint32_t fraction = static_cast<uint32_t>(units % perOne);
        int wholeDigits = 1 + (whole >= 10 ? 1 : 0);
        while (wholeDigits < 20 && whole >= kPowersOfTenInt[wholeDigits]) ++wholeDigits;
        const int length = (negative ? 1 : 0) + wholeDigits + 1 + Precision;
        // Written in place; near the end of the line through a scratch copy, so that the cut
        // is the same as for any other text.
        char scratch[32];
        const bool inPlace = !m_Wide && m_Length + length <= kLineBufferSize - 1;
        char* const end = inPlace ? &m_Bytes[m_Tabs + m_Length + length] : scratch + length;
        char* const start = end - length;
        // The sign goes first; a digit takes its place when there is none.
        start[0] = '-';
        char* const digits = start + (negative ? 1 : 0);
        char* out = end;
        uint32_t f = fraction;
        for (int i = 0; i < Precision / 2; ++i, f /= 100) PutPair(out, f % 100);
        if (whole < 100) {
            // One digit is the second of its pair; the byte after it becomes the point.
            std::memcpy(digits, &kDigitPairs.text[whole * 2 + static_cast<uint64_t>(2 - wholeDigits)], 2);
            digits[wholeDigits] = '.';
        } else {
            *--out = '.';
            uint64_t w = whole;
            for (; w >= 100; w /= 100) PutPair(out, static_cast<uint32_t>(w % 100));
            if (w >= 10) {
                PutPair(out, static_cast<uint32_t>(w));
            } else {
                *--out = static_cast<char>('0' + w);
            }
        }
        if (inPlace) {
            m_Length += length;
        } else {
            PutAscii(scratch, scratch + length);
        }
    }
    // The longest "%f" text of a float below 2^52 / 10^6: a sign, ten digits, the point and
    // six decimals.
    static constexpr int kMaxFixedLength = 1 + 10 + 1 + 6;
    // Scaled values of a magnitude below this are printed from their rounded integer.
    static constexpr double kMaxScaled = 4503599627370496.0;  // 2^52
    // The magnitude of a scaled value below kMaxScaled rounded to the nearest integer, ties
    // to even: added to 2^52, where the doubles are the integers, the sum is rounded so (the
    // rounding of every sum is to nearest, ties to even), and its low bits are the integer.
    static uint64_t RoundedUnits(double scaled) {
        const double sum = std::fabs(scaled) + kMaxScaled;
        return std::bit_cast<uint64_t>(sum) - std::bit_cast<uint64_t>(kMaxScaled);
    }
    // "%f" of a float at `at` (room for kMaxFixedLength bytes), as PutFixed(value, 6) puts it;
    // returns the end, or null (nothing decided) for a value PutFixed takes the C library's
    // way for.
    __attribute__((always_inline)) static char* PutSixDecimalsOf(char* at, float value) {
        if constexpr (std::endian::native == std::endian::little) {
            const double scaled = static_cast<double>(value) * 1000000.0;
            if (!(std::fabs(scaled) < kMaxScaled)) return nullptr;
            return PutSixDecimals(at, RoundedUnits(scaled), std::signbit(value));
        } else {
            return nullptr;
        }
    }
    // The eight decimal digits of x (below 10^8, leading zeros included), first digit in the
    // lowest byte: the four-digit halves, then their pairs, then the digits of the pairs, all
    // divided side by side in one word (each quotient by a multiplication that is exact for
    // the lane's range).
    static uint64_t EightDigits(uint32_t x) {
        uint64_t y = (x / 10000) | (static_cast<uint64_t>(x % 10000) << 32);
        const uint64_t hundreds = ((y * 10486) >> 20) & 0x0000007F0000007Full;
        y = ((y - hundreds * 100) << 16) | hundreds;
        const uint64_t tens = ((y * 103) >> 10) & 0x000F000F000F000Full;
        y = ((y - tens * 10) << 8) | tens;
        return y | 0x3030303030303030ull;
    }
    // "%f" of a value whose magnitude times 10^6, rounded, is units: the last two digits
    // before the point and the six after it come from one block of eight, the point is put
    // between them, and the digits before those (if any) go first. Returns the end.
    __attribute__((always_inline)) static char* PutSixDecimals(char* at, uint64_t units, bool negative) {
        *at = '-';
        at += negative ? 1 : 0;
        const uint64_t high = units / 100000000;  // the whole part's digits before its last two
        const uint64_t block = EightDigits(static_cast<uint32_t>(units - high * 100000000));
        // The last digit before the point, the point, then the six decimals.
        const uint64_t tail = (block & 0xFFFFFFFFFFFF0000ull) | (uint64_t('.') << 8) | ((block >> 8) & 0xFF);
        if (high > 0) {
            at = PutDecimal(at, static_cast<int32_t>(high));
            *at++ = static_cast<char>(block);
        } else {
            // The tens digit goes first only from ten on; without a branch, since whether it
            // does is not predictable.
            *at = static_cast<char>(block);
            at += units >= 10000000 ? 1 : 0;
        }
        std::memcpy(at, &tail, 8);
        return at + 8;
    }
    // The decimal text of an int, as std::to_chars gives it, two digits at a time; returns
    // the end of the text.
    static char* PutDecimal(char* at, int32_t value) {
        uint32_t u = static_cast<uint32_t>(value);
        if (value < 0) {
            *at++ = '-';
            u = 0u - u;
        }
        // The digit count from the bit length: log10(2) is about 1233 / 4096, one short at
        // most, which the comparison with the power of ten mends (0 counts as 1).
        const uint32_t v = u | 1;
        const int estimate = ((32 - __builtin_clz(v)) * 1233) >> 12;
        const int digits = estimate + 1 - (v < kPowersOfTenInt[estimate] ? 1 : 0);
        char* const end = at + digits;
        char* out = end;
        for (; u >= 100; u /= 100) PutPair(out, u % 100);
        if (u >= 10) {
            PutPair(out, u);
        } else {
            *--out = static_cast<char>('0' + u);
        }
        return end;
    }
    // Two digits, 00 to 99, from a table.
    static void PutPair(char*& out, uint32_t pair) {
        out -= 2;
        std::memcpy(out, &kDigitPairs.text[pair * 2], 2);
    }
    // "%f" (precision 6) or "%.2f" of a double, through the C library's correctly rounded form.
    void PutFixed(double value, int precision) {
        char digits[400];
        const auto r = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
        PutAscii(digits, r.ptr);
    }
    // " %f", or in the exact form " %.2f Bits=%d" with the value's bit pattern.
    template <class Real>
    void PutReal(Real value, bool exact) {
        Put(u' ');
        if (!exact) {
            PutFixed(value, 6);
            return;
        }
        PutFixed(value, 2);
        PutAscii(" Bits=");
        if constexpr (sizeof(Real) == sizeof(float)) {
            PutInt(std::bit_cast<int32_t>(value));
        } else {
            PutInt(std::bit_cast<int64_t>(value));
        }
    }
    // " [ %f %f %f ]" or its exact form " [ %.2f %.2f %.2f ] Bits=[ %d , %d , %d ]".
    void PutVector(const float* v, int count, bool exact) {
        PutAscii(" [");
        for (int i = 0; i < count; ++i) {
            Put(u' ');
            PutFixed(v[i], exact ? 2 : 6);
        }
        PutAscii(" ]");
        if (!exact) return;
        PutAscii(" Bits=[ ");
        for (int i = 0; i < count; ++i) {
            if (i > 0) PutAscii(" , ");
            PutInt(std::bit_cast<int32_t>(v[i]));
        }
        PutAscii(" ]");
    }

    // The line as bytes when it is all ASCII, else null; then Units holds it.
    const char* Bytes() const { return m_Wide ? nullptr : m_Bytes; }
    bool IsIn(const char* place) const { return m_Bytes == place; }
    // All ASCII, built at place and not cut.
    bool IsWholeAsciiIn(const char* place) const { return !m_Wide && m_Bytes == place && !m_Cut; }
    const Char* Units() const { return m_Units; }
    int TextLength() const { return m_Tabs + m_Length; }
    int ExtraTabs() const { return m_ExtraTabs; }
    bool WasCut() const { return m_Cut; }
    // Appends the line end after the text.
    void Finish() {
        if (m_Wide) {
            m_Units[m_Tabs + m_Length] = u'\n';
        } else {
            m_Bytes[m_Tabs + m_Length] = '\n';
        }
    }

private:
    void PutWide(Char c) {
        if (!m_Wide) {
            for (int i = 0; i < m_Tabs + m_Length; ++i) m_Units[i] = static_cast<unsigned char>(m_Bytes[i]);
            m_Wide = true;
        }
        m_Units[m_Tabs + m_Length++] = c;
    }

    char* const m_Bytes;
    char m_OwnBytes[kSpace];
    Char m_Units[kInlineTabs + kLineBufferSize + 1];
    bool m_Wide = false;
    int m_Tabs = 0;
    int m_ExtraTabs = 0;
    int m_Length = 0;
    bool m_Cut = false;
};

TextFileArchive::TextFileArchive(File* file, bool exactFloats) : FileArchive(file, exactFloats) {
    lineBuffer[0] = 0;
    std::memset(m_LineBytes, 0, sizeof m_LineBytes);
}

TextFileArchive::~TextFileArchive() = default;

// The lines a helper builds for its share of a table: bytes that grow as lines are added.
// Each on cache lines of its own: the helpers update their captures line by line, side by
// side, and a line shared between two would go back and forth between their cores.
struct alignas(64) TextFileArchive::Capture {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
    size_t capacity = 0;
    bool failed = false;
};

int64_t TextFileArchive::BytesLeft() const {
    const int64_t left = FileArchive::BytesLeft();
    if (left == INT64_MAX || !m_CurrentLineUnread) return left;
    return left + (m_LineInBytes ? m_LineByteCount : StringLibrary::GetLength(lineBuffer));
}

// ---------------------------------------------------------------------------------------
// Reading

namespace {

// A line as a message shows it: without its leading TABs and its line end.
std::u16string ShownText(const Char* text) {
    while (*text == u'\t' || *text == u' ') ++text;
    std::u16string shown(text);
    while (!shown.empty() && IsScanSpace(shown.back())) shown.pop_back();
    return shown;
}

}  // namespace

const Char* TextFileArchive::WideLine() {
    if (m_LineInMemory != nullptr) {
        std::memcpy(m_LineBytes, m_LineInMemory, static_cast<size_t>(m_LineByteCount));
        m_LineBytes[m_LineByteCount] = 0;
        m_LineInMemory = nullptr;
    }
    if (m_LineInBytes && !m_LineWidened) {
        // Plain ASCII: every byte is its unit.
        for (int i = 0; i <= m_LineByteCount; ++i) lineBuffer[i] = static_cast<unsigned char>(m_LineBytes[i]);
        m_LineWidened = true;
    }
    return lineBuffer;
}

namespace {

// True when a line read into a full buffer did not end there: it is longer than a line may be.
bool IsCutLine(const Char* line) {
    const int length = StringLibrary::GetLength(line);
    return length >= TextFileArchive::kLineBufferSize - 1 && line[length - 1] != u'\n';
}

}  // namespace

bool TextFileArchive::NextLine() {
    bool more = true;
    if (m_InMemory) {
        if (!m_CurrentLineUnread) more = NextMemoryLine();
        m_CurrentLineUnread = false;
        return more;
    }
    if (!m_CurrentLineUnread) {
        // Nearly every line is plain ASCII and stays bytes; the others are read as units.
        const int plain = file != nullptr ? File::GetPlainLine(file, m_LineBytes, kLineBufferSize) : 0;
        if (plain > 0) {
            m_LineInBytes = true;
            m_LineWidened = false;
            m_LineByteCount = plain;
            ++lineNumber;
            m_CurrentLineUnread = false;
            return true;
        }
        // The units of the present line stay in the buffer when the file has ended.
        WideLine();
        m_LineInBytes = false;
        // A read that finds nothing empties the buffer; the last line is kept instead.
        const Char first = lineBuffer[0];
        if (file != nullptr && !File::GetString(file, lineBuffer, kLineBufferSize)) {
            ++lineNumber;
            if (IsStrictReading() && IsCutLine(lineBuffer)) {
                // The rest of the line would be read as a line of its own.
                FixedString<128> reason;
                reason.Format(u"the line is longer than the %d characters a line may hold", kLineBufferSize - 1);
                RecordReadProblemReason(*this, u"", reason.CStr());
            }
        } else {
            more = false;
            lineBuffer[0] = first;
            // The end of the file: the last line stays in the buffer and is compared with
            // each further label, but the data the reader wanted is not there.
            if (!m_ReportedEnd) {
                m_ReportedEnd = true;
                Error(u"Text FileArchive reached the end of the file before the data ended.\n\nFile: %s\nLine "
                      u"Number:%d\n",
                      file ? file->GetPath() : u"", m_LinesBefore + lineNumber);
            }
            MarkFailed();
        }
    }
    m_CurrentLineUnread = false;
    return more;
}

const Char* TextFileArchive::FindLabel(const Char* label) {
    const ValueText value = FindValue(label);
    return value.bytes != nullptr ? WideAt(value.bytes) : value.wide;
}

TextFileArchive::ValueText TextFileArchive::FindValue(const Char* label) {
    if (label == nullptr) label = u"";
    if (HasStopped()) return {};
    const bool more = NextLine();
    if (more && m_LineInBytes && (m_FirstKeyTaken || !IsStrictReading())) {
        // The line's bytes against the label's units; a line that does not match goes the
        // general way, which reports it.
        const char* p = SkipLeadingTabs(m_LineBytes);
        const int matched = MatchingLabelUnits(label, p, m_LineBytes + kLineBufferSize - p);
        const Char* const l = label + matched;
        p += matched;
        if (*l == 0 && IsLabelEnd(static_cast<unsigned char>(*p))) {
            while (*p == '\t' || *p == ' ') ++p;
            m_MissedLine = 0;
            return {p, nullptr};
        }
    }
    return FindValueInUnits(label, more);
}

TextFileArchive::ValueText TextFileArchive::FindValueInUnits(const Char* label, bool more) {
    if (!more && IsWatchedReading() && m_WatchLine == 0 && ReportHoldState::t_HoldDepth == 0) {
        // The first label the file had no line for; the last line is offered to it all the same.
        m_WatchLabel = label;
        m_WatchAtEnd = true;
        m_WatchLine = m_LinesBefore + lineNumber + 1;
    }
    if (!more && IsStrictReading()) {
        // The end is where the next line would have been.
        ++lineNumber;
        CountMissedLabel();
        RecordProblem(label, u"the end of the file");
        return {};
    }
    const Char* p = WideLine();
    while (*p == u'\t' || *p == u' ') ++p;
    if (!m_FirstKeyTaken && IsStrictReading()) {
        const Char* end = p;
        while (!IsLabelEnd(*end)) ++end;
        std::u16string key(p, end);
        if (!key.empty() && key != u"VyreArchiveVersion") {
            m_FirstKey = key;
            m_FirstKeyTaken = true;
        }
    }
    const Char* l = label;
    while (*l != 0 && *p == *l) ++p, ++l;
    if (*l == 0 && IsLabelEnd(*p)) {
        while (*p == u'\t' || *p == u' ') ++p;
        m_MissedLine = 0;
        return {nullptr, p};
    }
    Error(u"Text FileArchive missing Label.\n\nFile: %s\nLabel: %s\nLine Number:%d\nLine Contents:%s\n",
          file ? file->GetPath() : u"", label, m_LinesBefore + lineNumber, lineBuffer);
    if (IsWatchedReading() && m_WatchLine == 0 && ReportHoldState::t_HoldDepth == 0) {
        m_WatchLabel = label;
        m_WatchLine = m_LinesBefore + lineNumber;
        m_WatchFound = ShownText(lineBuffer);
    }
    m_CurrentLineUnread = true;
    CountMissedLabel();
    // The first label that missed this line is what the line should have been, unless a
    // later label takes it (the label that missed was then simply absent).
    if (IsStrictReading() && m_MissedLine == 0) {
        m_MissedLabel = label;
        m_MissedLine = lineNumber;
    }
    return {};
}

void TextFileArchive::RecordProblem(const Char* expected, const Char* found, bool afterObject, const Char* wanted) {
    if (m_CurrentLineUnread && m_MissedLine > 0) {
        const std::u16string label = m_MissedLabel;
        Archive::RecordProblem(label.c_str(), ShownText(lineBuffer).c_str());
        return;
    }
    Archive::RecordProblem(expected, found, afterObject, wanted);
}

void TextFileArchive::CheckFullyRead() {
    if (!IsStrictReading() || HasStopped()) return;
    if (m_CurrentLineUnread) {
        RecordProblem(m_MissedLine > 0 ? m_MissedLabel.c_str() : u"", ShownText(WideLine()).c_str(), m_MissedLine == 0);
        return;
    }
    if (file == nullptr) return;
    m_LineInBytes = false;
    while (!File::GetString(file, lineBuffer, kLineBufferSize)) {
        ++lineNumber;
        if (!IsBlank(lineBuffer)) {
            RecordProblem(u"", ShownText(lineBuffer).c_str(), true);
            return;
        }
    }
}

void TextFileArchive::ReportWatchedProblem() {
    if (!IsWatchedReading() || IsStrictReading() || !IsReading() || ReportHoldState::t_HoldDepth != 0) return;
    const std::u16string where = DataProblems::ShownPath(file ? file->GetPath() : u"");
    FixedString<64> line;
    if (m_WatchLine > 0) {
        line.Format(u"%d", m_WatchLine);
        if (m_WatchAtEnd) {
            DataProblems::Report(where + u":" + line.CStr() + u": the file ends where the key \"" + m_WatchLabel +
                                 u"\" was expected");
        } else {
            DataProblems::Report(where + u":" + line.CStr() + u": expected the key \"" + m_WatchLabel + u"\", found \"" +
                                 m_WatchFound + u"\"");
        }
        return;
    }
    // Lines after the data: a list longer than its count says, most often.
    if (file == nullptr || m_InMemory || m_CurrentLineUnread || HasFailed()) return;
    m_LineInBytes = false;
    m_LineInMemory = nullptr;
    while (!File::GetString(file, lineBuffer, kLineBufferSize)) {
        ++lineNumber;
        if (!IsBlank(lineBuffer)) {
            line.Format(u"%d", m_LinesBefore + lineNumber);
            DataProblems::Report(where + u":" + line.CStr() + u": expected the end of the data, found \"" +
                                 ShownText(lineBuffer) + u"\" (is a count lower than the entries of its list?)");
            return;
        }
    }
}

void TextFileArchive::DescribePosition(ReadProblem& problem) const {
    problem.line = m_LinesBefore + (lineNumber > 0 ? lineNumber : 1);
    problem.offset = -1;
    problem.firstKey = m_FirstKey;
}

const Char* TextFileArchive::DescribeSource() const { return file ? file->GetPath() : u""; }

void TextFileArchive::RecordValueProblem(const Char* label, const Char* text, const Char* wanted) {
    RecordProblem(label, ShownText(text).c_str(), false, wanted);
}

int TextFileArchive::ScanValue(const Char* label, const Char* text, const char* format, void* const* fields,
                               int expected, const Char* wanted, bool unsignedInts) {
    if (!IsStrictReading()) {
        const int result = ScanFormat(text, format, fields);
        CheckScanCount(result, expected);
        return result;
    }
    ScanCheck check;
    check.unsignedInts = unsignedInts;
    const int result = ScanFormat(text, format, fields, &check);
    const std::u16string what(wanted != nullptr ? wanted : u"");
    // A single number says the range it missed; a record of values is named as it is.
    const bool single = what == u"a whole number" || what == u"a number";
    if (result != expected || !check.complete || !IsBlank(check.end)) {
        RecordValueProblem(label, text, wanted);
    } else if (check.outOfRange) {
        const bool wide = std::strstr(format, "%lld") != nullptr;
        const Char* range = wide ? u"-9223372036854775808 to 9223372036854775807"
                            : unsignedInts ? u"-2147483648 to 4294967295"
                                           : u"-2147483648 to 2147483647";
        // A single whole number says its range; a record (a colour, a size) is said as it is.
        const std::u16string inRange = single ? what + u" from " + range : what;
        RecordValueProblem(label, text, inRange.c_str());
    } else if (check.notFinite && !exactFloats) {
        // "nan", "inf" and a number beyond the float's range: the game would compute with it.
        const std::u16string shown = ShownText(text);
        const bool notANumber = shown.find_first_of(u"nNiI") != std::u16string::npos;
        const Char* range = std::strstr(format, "%lf") != nullptr ? u"-1.8e308 to 1.8e308" : u"-3.4e38 to 3.4e38";
        const std::u16string inRange = single && notANumber ? what
                                       : what + (single ? u" from " : u" of numbers from ") + range;
        RecordValueProblem(label, text, inRange.c_str());
    }
    return result;
}

void TextFileArchive::ParseFloats(const Char* label, const Char* text, float* values, int count) {
    static const char* const kPlain[5] = {nullptr, nullptr, nullptr, " [ %f %f %f ]", " [ %f %f %f %f ]"};
    static const char* const kExact[5] = {nullptr, nullptr, nullptr, " [ %f %f %f ] Bits=[ %d , %d , %d ]",
                                          " [ %f %f %f %f ] Bits=[ %d , %d , %d , %d ]"};
    const Char* wanted = count == 3 ? u"a vector [ x y z ]" : u"a vector [ x y z w ]";
    if (!exactFloats) {
        if (!ReadPlainVector(text, values, count)) {
            void* fields[4] = {&values[0], &values[1], &values[2], &values[3]};
            ScanValue(label, text, kPlain[count], fields, count, wanted);
        }
    } else {
        // The decimals are discarded; the ints after "Bits=" are the bit patterns. A value
        // whose bits are missing keeps its present content.
        float decimals[4];
        int32_t bits[4];
        void* fields[8] = {};
        for (int i = 0; i < count; ++i) {
            bits[i] = std::bit_cast<int32_t>(values[i]);
            fields[i] = &decimals[i];
            fields[count + i] = &bits[i];
        }
        ScanValue(label, text, kExact[count], fields, count * 2, wanted);
        for (int i = 0; i < count; ++i) values[i] = std::bit_cast<float>(bits[i]);
    }
    for (int i = 0; i < count; ++i) AddToCheckSum(CheckSum::Fletcher32(values[i]));
}

void TextFileArchive::ParseFloats(const Char* label, const ValueText& text, float* values, int count) {
    if (!exactFloats && text.bytes != nullptr && ReadPlainVector(text.bytes, values, count)) {
        for (int i = 0; i < count; ++i) AddToCheckSum(CheckSum::Fletcher32(values[i]));
        return;
    }
    ParseFloats(label, Wide(text), values, count);
}

void TextFileArchive::ParseFloat3(const Char* text, float& x, float& y, float& z) {
    float v[3] = {x, y, z};
    ParseFloats(u"", text, v, 3);
    x = v[0], y = v[1], z = v[2];
}

void TextFileArchive::ParseFloat4(const Char* text, float& x, float& y, float& z, float& w) {
    float v[4] = {x, y, z, w};
    ParseFloats(u"", text, v, 4);
    x = v[0], y = v[1], z = v[2], w = v[3];
}

// ---------------------------------------------------------------------------------------
// The short way of a helper's lines

namespace {

// Bytes that must lie ahead of a line read the short way: every line it takes, and every
// block it loads, ends well within them.
constexpr ptrdiff_t kMemoryWindow = 256;
constexpr int kMemoryTabs = 16;
constexpr int kMemoryLabel = 64;

// Whether all eight bytes of a block are decimal digits.
bool AllDigits(uint64_t block) {
    return ((block & 0xF0F0F0F0F0F0F0F0u) | (((block + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) >> 4)) ==
           0x3333333333333333u;
}
// The number of eight digits (the first in the lowest byte), in three steps of pairs.
uint64_t EightDigitsValue(uint64_t block) {
    uint64_t v = ((block & 0x0F0F0F0F0F0F0F0Fu) * 2561) >> 8;
    v = ((v & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
    return ((v & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
}

// "%f"'s common text at s: an optional '-', one to three digits, the point and six decimals,
// then the byte `after`. The value is the one ParseLineDecimal gives the same text (from the
// same mantissa, through the same rounding); returns the place of `after`, or null for any
// other text and where that rounding declines. Reads up to 13 bytes from s.
template <class Real>
__attribute__((flatten)) const char* ReadCommonDecimal(const char* s, char after, Real& out) {
    if constexpr (std::endian::native == std::endian::little) {
        const bool negative = *s == '-';
        const char* const u = s + (negative ? 1 : 0);
        uint64_t whole = static_cast<unsigned char>(u[0]) - static_cast<uint64_t>('0');
        if (whole > 9) return nullptr;
        int n = 1;
        for (; n < 3; ++n) {
            const uint64_t d = static_cast<unsigned char>(u[n]) - static_cast<uint64_t>('0');
            if (d > 9) break;
            whole = whole * 10 + d;
        }
        if (u[n] != '.' || u[n + 7] != after) return nullptr;
        uint64_t block;
        std::memcpy(&block, u + n + 1, sizeof block);
        // Two '0' digits, then the six decimals (the first digit in the lowest byte).
        const uint64_t digits = (block << 16) | 0x3030u;
        if (!AllDigits(digits)) return nullptr;
        const uint64_t fraction = EightDigitsValue(digits);
        Real value;
        const char* const end = NumberText::FinishSixDecimals(u + n + 7, whole * 1000000 + fraction, value);
        if (end == nullptr) return nullptr;
        out = negative ? -value : value;
        return end;
    } else {
        return nullptr;
    }
}

}  // namespace

const char* TextFileArchive::MemoryLabel(const Char* label) const {
    if (!m_InMemory || m_CurrentLineUnread || label == nullptr || HasStopped() ||
        m_MemoryEnd - m_MemoryNext < kMemoryWindow) {
        return nullptr;
    }
    // The TABs, eight at a time (kMemoryTabs of them at most).
    const char* p = m_MemoryNext;
    if constexpr (std::endian::native == std::endian::little) {
        p = SkipTabBlocks(p, kMemoryTabs / 8);
        if (*p == '\t') return nullptr;
    } else {
        const char* const tabsEnd = p + kMemoryTabs;
        while (*p == '\t') {
            if (++p == tabsEnd) return nullptr;
        }
    }
    // The label's units must be printable ASCII (any other byte is the usual reading's to
    // judge) and equal the line's bytes.
    int n = 0;
#if defined(__SSE2__)
    // Eight units at a time while they lie in the page (see LoadUnitBlock).
    const __m128i zero = _mm_setzero_si128();
    for (; n < kMemoryLabel && UnitBlockInPage(label + n); n += 8) {
        const __m128i units = LoadUnitBlock(label + n);
        const __m128i bytes = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + n)), zero);
        const __m128i ends = _mm_cmpeq_epi16(units, zero);
        const __m128i outside = _mm_or_si128(_mm_cmplt_epi16(units, _mm_set1_epi16(0x21)),
                                             _mm_cmpgt_epi16(units, _mm_set1_epi16(0x7E)));
        const __m128i differs = _mm_xor_si128(_mm_cmpeq_epi16(units, bytes), _mm_set1_epi8(-1));
        const unsigned stop =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(outside, differs), ends)));
        if (stop == 0) continue;
        const int first = __builtin_ctz(stop);
        // The first unit that stops the match must be the label's end.
        if (((static_cast<unsigned>(_mm_movemask_epi8(ends)) >> first) & 1u) == 0) return nullptr;
        return p + n + first / 2;
    }
#endif
    for (; label[n] != 0; ++n) {
        if (n >= kMemoryLabel || label[n] <= u' ' || label[n] >= 0x7F || static_cast<unsigned char>(p[n]) != label[n]) {
            return nullptr;
        }
    }
    return p + n;
}

void TextFileArchive::TakeMemoryLine(const char* feed) {
    m_LineInMemory = m_MemoryNext;
    m_LineByteCount = static_cast<int>(feed + 1 - m_MemoryNext);
    m_MemoryNext = feed + 1;
    m_LineInBytes = true;
    m_LineWidened = false;
    ++lineNumber;
    m_MissedLine = 0;
}

void TextFileArchive::ReadInt(const Char* label, int& value) {
    if (const char* p = MemoryLabel(label); p != nullptr && *p == ' ') {
        // " -?[0-9]{1,9}\n", as ReadLineEndInt takes it.
        const char* s = p + 1;
        const bool negative = *s == '-';
        if (negative) ++s;
        uint32_t v = 0;
        int n = 0;
        for (; n < 9 && static_cast<unsigned>(s[n] - '0') < 10u; ++n) v = v * 10 + static_cast<uint32_t>(s[n] - '0');
        if (n > 0 && s[n] == '\n') {
            TakeMemoryLine(s + n);
            value = negative ? -static_cast<int32_t>(v) : static_cast<int32_t>(v);
            AddToCheckSum(static_cast<uint32_t>(value));
            return;
        }
    }
    const ValueText text = FindValue(label);
    if (!text.Found()) return;
    const bool plain = text.bytes != nullptr ? ReadLineEndInt(text.bytes, value) || ReadPlainInt(text.bytes, value)
                                             : ReadPlainInt(text.wide, value);
    if (!plain) {
        void* fields[1] = {&value};
        ScanValue(label, Wide(text), "%d", fields, 1, u"a whole number");
    }
    AddToCheckSum(static_cast<uint32_t>(value));
}

void TextFileArchive::ReadUnsignedInt(const Char* label, uint32_t& value) {
    const ValueText text = FindValue(label);
    if (!text.Found()) return;
    int32_t small;
    if (text.bytes != nullptr ? ReadPlainInt(text.bytes, small) : ReadPlainInt(text.wide, small)) {
        value = static_cast<uint32_t>(small);
    } else {
        void* fields[1] = {&value};
        ScanValue(label, Wide(text), "%d", fields, 1, u"a whole number", true);
    }
    AddToCheckSum(value);
}

void TextFileArchive::ReadInt64(const Char* label, int64_t& value) {
    const Char* text = FindLabel(label);
    if (text == nullptr) return;
    void* fields[1] = {&value};
    ScanValue(label, text, "%lld", fields, 1, u"a whole number");
}

void TextFileArchive::ReadBool(const Char* label, bool& value) {
    const Char* text = FindLabel(label);
    if (text == nullptr) return;
    if (IsStrictReading()) {
        // Exactly one of the two words: the game's looser reading would change what was written.
        const std::u16string word = ShownText(text);
        if (word == u"TRUE" || word == u"FALSE") {
            value = word == u"TRUE";
        } else {
            RecordValueProblem(label, text, u"TRUE or FALSE");
        }
    } else if (StringLibrary::Find(text, u"TRUE") != nullptr) {
        value = true;
    } else if (StringLibrary::Find(text, u"FALSE") != nullptr) {
        value = false;
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
    AddToCheckSum(value ? 1u : 0u);
}

template <class Real>
void TextFileArchive::ReadReal(const Char* label, Real& value) {
    constexpr bool kSingle = sizeof(Real) == sizeof(float);
    using Bits = std::conditional_t<kSingle, int32_t, int64_t>;
    if (const char* p = exactFloats ? nullptr : MemoryLabel(label); p != nullptr && *p == ' ') {
        Real v;
        if (const char* feed = ReadCommonDecimal(p + 1, '\n', v); feed != nullptr) {
            TakeMemoryLine(feed);
            value = v;
            AddToCheckSum(CheckSum::Fletcher32(value));
            return;
        }
    }
    const ValueText found = FindValue(label);
    if (!found.Found()) return;
    if (!exactFloats && found.bytes != nullptr && ReadPlainReal(found.bytes, value)) {
        AddToCheckSum(CheckSum::Fletcher32(value));
        return;
    }
    const Char* text = Wide(found);
    const Char* wanted = u"a number";
    if (!exactFloats) {
        if (!ReadPlainReal(text, value)) {
            void* fields[1] = {&value};
            ScanValue(label, text, kSingle ? "%f" : "%lf", fields, 1, wanted);
        }
    } else {
        Real decimal;
        Bits bits = std::bit_cast<Bits>(value);
        void* fields[2] = {&decimal, &bits};
        ScanValue(label, text, kSingle ? "%f Bits=%d" : "%lf Bits=%lld", fields, 2, wanted);
        value = std::bit_cast<Real>(bits);
    }
    AddToCheckSum(CheckSum::Fletcher32(value));
}

void TextFileArchive::ReadFloat(const Char* label, float& value) { ReadReal(label, value); }

void TextFileArchive::ReadDouble(const Char* label, double& value) { ReadReal(label, value); }

void TextFileArchive::ReadVector3(const Char* label, Vector3& value) {
    if (const char* p = exactFloats ? nullptr : MemoryLabel(label); p != nullptr && std::memcmp(p, " [ ", 3) == 0) {
        // " [ %f %f %f ]\n"
        float v[3];
        const char* q = ReadCommonDecimal(p + 3, ' ', v[0]);
        if (q != nullptr) q = ReadCommonDecimal(q + 1, ' ', v[1]);
        if (q != nullptr) q = ReadCommonDecimal(q + 1, ' ', v[2]);
        if (q != nullptr && q[1] == ']' && q[2] == '\n') {
            TakeMemoryLine(q + 2);
            value.x = v[0], value.y = v[1], value.z = v[2];
            for (int i = 0; i < 3; ++i) AddToCheckSum(CheckSum::Fletcher32(v[i]));
            return;
        }
    }
    const ValueText text = FindValue(label);
    if (!text.Found()) return;
    float v[3] = {value.x, value.y, value.z};
    ParseFloats(label, text, v, 3);
    value.x = v[0], value.y = v[1], value.z = v[2];
}

void TextFileArchive::ReadVector4(const Char* label, Vector4& value) {
    const ValueText text = FindValue(label);
    if (!text.Found()) return;
    float v[4] = {value.x, value.y, value.z, value.w};
    ParseFloats(label, text, v, 4);
    value.x = v[0], value.y = v[1], value.z = v[2], value.w = v[3];
}

void TextFileArchive::ReadSize(const Char* label, Size& value) {
    const Char* text = FindLabel(label);
    if (text == nullptr) return;
    void* fields[2] = {&value.width, &value.height};
    ScanValue(label, text, "[ %d , %d ]", fields, 2, u"a size [ width , height ]");
    AddToCheckSum(static_cast<uint32_t>(value.width) + static_cast<uint32_t>(value.height));
}

void TextFileArchive::ReadPoint(const Char* label, Point& value) {
    Size asSize;
    asSize.width = value.x;
    asSize.height = value.y;
    ReadSize(label, asSize);
    value.x = asSize.width;
    value.y = asSize.height;
}

void TextFileArchive::ReadRectangle(const Char* label, Rectangle& value) {
    const Char* text = FindLabel(label);
    if (text == nullptr) return;
    // The text form holds position and extent; sums wrap like the 32-bit arithmetic of the form.
    int32_t x = -1, y = -1, w = -1, h = -1;
    void* fields[4] = {&x, &y, &w, &h};
    ScanValue(label, text, "[ %d , %d , %d , %d ]", fields, 4, u"a rectangle [ x , y , width , height ]");
    value.left = x;
    value.top = y;
    value.right = static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(w));
    value.bottom = static_cast<int32_t>(static_cast<uint32_t>(y) + static_cast<uint32_t>(h));
    AddToCheckSum(static_cast<uint32_t>(value.left) + static_cast<uint32_t>(value.top) +
                  static_cast<uint32_t>(value.right) + static_cast<uint32_t>(value.bottom));
}

void TextFileArchive::ReadColor(const Char* label, Color& value) {
    if (const char* p = MemoryLabel(label); p != nullptr && *p == ' ') {
        // " [0-9a-f]{1,8}\n", as ParseShortHex takes it.
        uint32_t argb = 0;
        int n = 1;
        for (; n <= 9; ++n) {
            const char c = p[n];
            uint32_t d;
            if (c >= '0' && c <= '9') {
                d = static_cast<uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                d = static_cast<uint32_t>(c - 'a' + 10);
            } else {
                break;
            }
            argb = argb * 16 + d;
        }
        if (n > 1 && n <= 9 && p[n] == '\n') {
            TakeMemoryLine(p + n);
            value = Color::FromARGB(argb);
            return;
        }
    }
    const ValueText found = FindValue(label);
    if (!found.Found()) return;
    uint32_t argb = 0;
    if (found.bytes != nullptr ? ReadPlainHex(found.bytes, argb) : ReadPlainHex(found.wide, argb)) {
        value = Color::FromARGB(argb);
        return;
    }
    const Char* text = Wide(found);
    void* fields[1] = {&argb};
    const int result = ScanValue(label, text, "%x", fields, 1, u"a hexadecimal colour");
    // Without a number the colour keeps its present value.
    if (result == 1 && !HasStopped()) value = Color::FromARGB(argb);
}

// The label's line, then one line per row.
void TextFileArchive::ReadMatrixRows(const Char* label, float* values, int size) {
    if (FindLabel(label) == nullptr) return;
    for (int row = 0; row < size && !HasStopped(); ++row) {
        if (!NextLine() && IsStrictReading()) {
            ++lineNumber;
            RecordProblem(label, u"the end of the file");
            return;
        }
        ParseFloats(label, WideLine(), &values[row * size], size);
    }
}

void TextFileArchive::ReadMatrix33(const Char* label, Matrix33& value) { ReadMatrixRows(label, value.m, 3); }

void TextFileArchive::ReadMatrix44(const Char* label, Matrix44& value) { ReadMatrixRows(label, value.m, 4); }

void TextFileArchive::ReadString(const Char* label, Char* buffer, int bufferSize) {
    const Char* text = FindLabel(label);
    if (text == nullptr) return;
    if (buffer == nullptr || bufferSize < 1) {
        ZV_ASSERT_MSG(false, u"numCharsCopied < bufferSize");
        return;
    }
    const bool strict = IsStrictReading();
    // Strict reading wants the value to be the quoted text alone.
    const Char* quote = strict ? (*text == u'"' ? text : nullptr) : StringLibrary::FindChar(text, u'"');
    if (quote == nullptr) {
        if (strict) {
            RecordValueProblem(label, text, u"a text in double quotes");
            return;
        }
        ZV_ERROR_AT(u"\" not found wrapping data string: %s\nFileName: %s\nLine #: %d\nLine Content: %s", text,
                    file ? file->GetPath() : u"", m_LinesBefore + lineNumber, lineBuffer);
        buffer[0] = 0;
        return;
    }
    // No escapes: the text ends at the next double quote; what follows it is ignored.
    int copied = 0;
    bool cut = false;
    const Char* p = quote + 1;
    for (; *p != u'"'; ++p) {
        if (*p == 0 || *p == u'\n') {
            if (strict) {
                FixedString<512> reason;
                reason.Format(u"the text of \"%s\" has no closing double quote (a text ends on its own line)", label);
                RecordReadProblemReason(*this, label, reason.CStr(), ShownText(text).c_str());
                return;
            }
            ZV_ERROR_AT(u"\" not found wrapping data string: %s\nFileName: %s\nLine #: %d\nLine Content: %s", text,
                        file ? file->GetPath() : u"", m_LinesBefore + lineNumber, lineBuffer);
            break;
        }
        if (copied < bufferSize - 1) {
            buffer[copied++] = *p;
        } else {
            cut = true;
        }
    }
    if (strict && *p == u'"' && !IsBlank(p + 1)) {
        RecordValueProblem(label, text, u"a text in double quotes");
        return;
    }
    if (cut) {
        // The game reports the cut text; a conversion says it in one warning line.
        if (!strict) ZV_ASSERT_MSG(false, u"numCharsCopied < bufferSize");
        Warn(u"the text of \"%s\" is longer than the %d characters the game keeps; it is cut", label,
             bufferSize - 1);
    }
    buffer[copied] = 0;
}

void TextFileArchive::ReadSingleLine(const Char* label, SingleLineArchivable& object) { object.Read(label, *this); }

void TextFileArchive::ReadVersionedObject(const Char* label, Archivable& object, int version) {
    if (FindLabel(label) == nullptr) return;
    object.Load(*this, version);
}

void TextFileArchive::ReadObject(const Char* label, Archivable& object) {
    if (const char* p = MemoryLabel(label); p != nullptr && *p == '\n') {
        TakeMemoryLine(p);
        object.ReadContents(*this);
        return;
    }
    if (!FindValue(label).Found()) return;
    object.ReadContents(*this);
}

// ---------------------------------------------------------------------------------------
// Writing

char* TextFileArchive::LineSpace() {
    if (m_Capture != nullptr) {
        if (m_TabDepth > kInlineTabs) return nullptr;
        // Nearly always the capture has room already; growing it is the rare case.
        Capture& capture = *m_Capture;
        if (capture.capacity - capture.size >= static_cast<size_t>(Line::kSpace)) return capture.bytes.get() + capture.size;
        return CaptureRoom(capture);
    }
    if (file == nullptr || m_WriteFailed || m_TabDepth > kInlineTabs) return nullptr;
    return file->AsciiTextSpace(Line::kSpace);
}

void TextFileArchive::WriteLine(const Line& line, const char* place) {
    if (line.WasCut()) {
        // The reader's line buffer could not hold the whole text either: the value is lost.
        ZV_ASSERT_MSG(false, u"! FAILED( hr )");
        MarkFailed();
    }
    if (m_Capture != nullptr) {
        // A helper's lines are kept only when each was built whole, as ASCII, in place; any
        // other line makes its share be written again the usual way.
        if (place != nullptr && line.Bytes() != nullptr && line.IsIn(place) && !line.WasCut() &&
            line.ExtraTabs() == 0) {
            CommitLine(static_cast<size_t>(line.TextLength() + 1));
        } else {
            m_Capture->failed = true;
        }
        return;
    }
    // After a failed write nothing more is written: the destination is lost either way, and
    // a full disk would otherwise be asked for every remaining line.
    if (file == nullptr || m_WriteFailed) return;
    if (place != nullptr && line.Bytes() != nullptr && line.IsIn(place) && !line.WasCut()) {
        // Built in the file's buffer, where it is already: nothing is written out here, so
        // nothing can fail (the file's errors come with the writes that make room).
        file->CommitAsciiText(static_cast<size_t>(line.TextLength() + 1));
        return;
    }
    static const Char kTabs[kInlineTabs] = {u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t',
                                            u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t',
                                            u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t',
                                            u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t',
                                            u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t',
                                            u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t', u'\t',
                                            u'\t', u'\t', u'\t', u'\t'};
    for (int extra = line.ExtraTabs(); extra > 0; extra -= kInlineTabs) {
        file->WriteRawText(kTabs, extra < kInlineTabs ? extra : kInlineTabs);
    }
    if (line.Bytes() != nullptr && place != nullptr && line.IsIn(place)) {
        // Built in the file's buffer: the line is there already.
        file->CommitAsciiText(static_cast<size_t>(line.TextLength() + 1));
    } else if (line.Bytes() != nullptr) {
        file->WriteAsciiText(line.Bytes(), line.TextLength() + 1);
    } else {
        file->WriteRawText(line.Units(), line.TextLength() + 1);
    }
    if (file->HasError()) {
        m_WriteFailed = true;
        MarkFailed();
    }
}

template <class Put>
void TextFileArchive::WriteValueLine(const Char* label, Put put) {
    char* const place = LineSpace();
    Line line(m_TabDepth, place);
    line.Put(label);
    put(line);
    line.Finish();
    if (place != nullptr && line.IsWholeAsciiIn(place)) {
        // The common line, built in the file's buffer: WriteLine's first case, without its call.
        CommitLine(static_cast<size_t>(line.TextLength() + 1));
        return;
    }
    WriteLine(line, place);
}

namespace {

// The deepest line and the longest label the short way builds; the value texts it writes are
// far shorter than what is left of a line, so no line of it is ever cut.
constexpr int kShortLineTabs = 8;
constexpr int kShortLineLabel = 256;

}  // namespace

template <class Put>
bool TextFileArchive::WriteShortLine(const Char* label, Put put) {
    if (label == nullptr || m_TabDepth > kShortLineTabs) return false;
    char* const place = LineSpace();
    if (place == nullptr) return false;
    std::memcpy(place, "\t\t\t\t\t\t\t\t", 8);
    char* p = place + m_TabDepth;
    const int n = CopyAsciiUnits(label, p, kShortLineLabel);
    if (label[n] != 0) return false;
    p = put(p + n);
    if (p == nullptr) return false;
    *p++ = '\n';
    CommitLine(static_cast<size_t>(p - place));
    return true;
}

void TextFileArchive::WriteLabelOnly(const Char* label) {
    if (WriteShortLine(label, [](char* p) { return p; })) return;
    WriteValueLine(label, [](Line&) {});
}

void TextFileArchive::StepOut() {
    ZV_ASSERT_MSG(m_TabDepth > 0, u"m_TabDepth > 0");
    if (m_TabDepth > 0) --m_TabDepth;
}

void TextFileArchive::WriteInt(const Char* label, const int& value) {
    const auto shortForm = [&](char* p) {
        *p = ' ';
        return Line::PutDecimal(p + 1, value);
    };
    if (WriteShortLine(label, shortForm)) return;
    WriteValueLine(label, [&](Line& line) {
        line.Put(u' ');
        line.PutInt(value);
    });
}

bool TextFileArchive::WriteIntRun(const Char* label, const int32_t* values, int count) {
    // The lines WriteInt builds the short way: TABs, the label, a space and the value. Any
    // other case (a helper's capture, a deep line, a label not of ASCII, a file that cannot
    // take its text in place) is left to WriteInt.
    if (label == nullptr || count <= 0 || m_Capture != nullptr || file == nullptr || m_WriteFailed ||
        m_TabDepth > kShortLineTabs) {
        return false;
    }
    // The lead of every line; the label's copy may store up to sixteen bytes past its end.
    char lead[kShortLineTabs + kShortLineLabel + 16 + 1];
    std::memcpy(lead, "\t\t\t\t\t\t\t\t", kShortLineTabs);
    const int labelLength = CopyAsciiUnits(label, lead + m_TabDepth, kShortLineLabel);
    if (label[labelLength] != 0) return false;
    const int leadLength = m_TabDepth + labelLength + 1;
    lead[leadLength - 1] = ' ';
    // The longest line: the lead, "-2147483648" and the line feed.
    const size_t mostPerLine = static_cast<size_t>(leadLength) + 11 + 1;
    constexpr size_t kRoom = Platform::FileStream::kMaxWriteSpace;
    int i = 0;
    while (i < count) {
        char* const place = file->AsciiTextSpace(kRoom);
        if (place == nullptr) break;
        char* p = place;
        char* const last = place + kRoom - mostPerLine;
        for (; i < count && p <= last; ++i) {
            std::memcpy(p, lead, static_cast<size_t>(leadLength));
            p = Line::PutDecimal(p + leadLength, values[i]);
            *p++ = '\n';
        }
        file->CommitAsciiText(static_cast<size_t>(p - place));
    }
    // Whatever the file could not take in place goes the usual way, which fails as it would.
    for (; i < count; ++i) WriteInt(label, values[i]);
    return true;
}

void TextFileArchive::WriteUnsignedInt(const Char* label, const uint32_t& value) {
    const int asSigned = static_cast<int>(value);
    WriteInt(label, asSigned);
}

void TextFileArchive::WriteInt64(const Char* label, const int64_t& value) {
    WriteValueLine(label, [&](Line& line) {
        line.Put(u' ');
        line.PutInt(value);
    });
}

void TextFileArchive::WriteBool(const Char* label, const bool& value) {
    WriteValueLine(label, [&](Line& line) { line.Put(value ? u" TRUE" : u" FALSE"); });
}

void TextFileArchive::WriteString(const Char* label, const Char* text, int) {
    WriteValueLine(label, [&](Line& line) {
        line.PutAscii(" \"");
        line.Put(text);
        line.Put(u'"');
    });
}

void TextFileArchive::WriteFloat(const Char* label, const float& value) {
    if (!exactFloats) {
        const auto shortForm = [&](char* p) {
            *p = ' ';
            return Line::PutSixDecimalsOf(p + 1, value);
        };
        if (WriteShortLine(label, shortForm)) return;
    }
    WriteValueLine(label, [&](Line& line) { line.PutReal(value, exactFloats); });
}

void TextFileArchive::WriteDouble(const Char* label, const double& value) {
    WriteValueLine(label, [&](Line& line) { line.PutReal(value, exactFloats); });
}

void TextFileArchive::WriteVector3(const Char* label, const Vector3& value) {
    const float v[3] = {value.x, value.y, value.z};
    if (!exactFloats) {
        // " [ %f %f %f ]"
        const auto shortForm = [&](char* p) -> char* {
            std::memcpy(p, " [ ", 3);
            p = Line::PutSixDecimalsOf(p + 3, v[0]);
            if (p == nullptr) return nullptr;
            *p = ' ';
            p = Line::PutSixDecimalsOf(p + 1, v[1]);
            if (p == nullptr) return nullptr;
            *p = ' ';
            p = Line::PutSixDecimalsOf(p + 1, v[2]);
            if (p == nullptr) return nullptr;
            std::memcpy(p, " ]", 2);
            return p + 2;
        };
        if (WriteShortLine(label, shortForm)) return;
    }
    WriteValueLine(label, [&](Line& line) { line.PutVector(v, 3, exactFloats); });
}

void TextFileArchive::WriteVector4(const Char* label, const Vector4& value) {
    const float v[4] = {value.x, value.y, value.z, value.w};
    WriteValueLine(label, [&](Line& line) { line.PutVector(v, 4, exactFloats); });
}

void TextFileArchive::WriteSize(const Char* label, const Size& value) {
    WriteValueLine(label, [&](Line& line) {
        line.PutAscii(" [ ");
        line.PutInt(value.width);
        line.PutAscii(" , ");
        line.PutInt(value.height);
        line.PutAscii(" ]");
    });
}

void TextFileArchive::WritePoint(const Char* label, const Point& value) {
    Size asSize;
    asSize.width = value.x;
    asSize.height = value.y;
    WriteSize(label, asSize);
}

void TextFileArchive::WriteRectangle(const Char* label, const Rectangle& value) {
    // Position and extent, not the two corners.
    const int32_t width = static_cast<int32_t>(static_cast<uint32_t>(value.right) - static_cast<uint32_t>(value.left));
    const int32_t height = static_cast<int32_t>(static_cast<uint32_t>(value.bottom) - static_cast<uint32_t>(value.top));
    WriteValueLine(label, [&](Line& line) {
        line.PutAscii(" [ ");
        line.PutInt(value.left);
        line.PutAscii(" , ");
        line.PutInt(value.top);
        line.PutAscii(" , ");
        line.PutInt(width);
        line.PutAscii(" , ");
        line.PutInt(height);
        line.PutAscii(" ]");
    });
}

void TextFileArchive::WriteColor(const Char* label, const Color& value) {
    const auto shortForm = [&](char* p) {
        *p = ' ';
        return std::to_chars(p + 1, p + 9, value.ToARGB(), 16).ptr;
    };
    if (WriteShortLine(label, shortForm)) return;
    WriteValueLine(label, [&](Line& line) {
        line.Put(u' ');
        line.PutHex(value.ToARGB());
    });
}

// The label alone, then one line per row, one tab deeper.
void TextFileArchive::WriteMatrixRows(const Char* label, const float* values, int size) {
    WriteLabelOnly(label);
    ++m_TabDepth;
    for (int row = 0; row < size; ++row) {
        Line line(m_TabDepth);
        line.PutVector(&values[row * size], size, exactFloats);
        line.Finish();
        WriteLine(line);
    }
    StepOut();
}

void TextFileArchive::WriteMatrix33(const Char* label, const Matrix33& value) {
    ZV_ASSERT_MSG(label != nullptr, u"label != NULL");
    WriteMatrixRows(label, value.m, 3);
}

void TextFileArchive::WriteMatrix44(const Char* label, const Matrix44& value) { WriteMatrixRows(label, value.m, 4); }

void TextFileArchive::WriteSingleLine(const Char* label, SingleLineArchivable& object) { object.Write(label, *this); }

void TextFileArchive::WriteObject(const Char* label, Archivable& object) {
    WriteLabelOnly(label);
    ++m_TabDepth;
    object.WriteContents(*this);
    StepOut();
}

}  // namespace Zorv

// ---------------------------------------------------------------------------------------
// Tables of records on several threads

namespace Zorv {

namespace {

using RecordTasks::kRecordsWorthThreads;
using RecordTasks::kTasksPerThread;
using RecordTasks::TaskPool;
using RecordTasks::ThreadCount;
// Bytes read ahead at a time, shared out among the helpers.
constexpr size_t kReadBlockBytes = 8u << 20;
// Records in one task of writing: the captures of two rounds stay small enough to be used
// again while they are still in the processors' caches.
constexpr int kRecordsPerWriteTask = 512;

// Whether the line at p (ending at its line feed, before end) is a record's first line: the
// label after any TABs and spaces, then the end of the label.
bool IsRecordLine(const char* p, const char* end, const char* label, int labelLength) {
    while (p < end && (*p == '\t' || *p == ' ')) ++p;
    if (end - p < labelLength + 1 || *p != *label || std::memcmp(p, label, static_cast<size_t>(labelLength)) != 0) {
        return false;
    }
    const char after = p[labelLength];
    return after == ' ' || after == '\t' || after == '\n';
}

// The start of the line after the one holding p, or end.
const char* NextLineStart(const char* p, const char* end) {
    const void* feed = std::memchr(p, '\n', static_cast<size_t>(end - p));
    return feed != nullptr ? static_cast<const char*>(feed) + 1 : end;
}

// The first record line at or after the line holding p (p itself when it starts a line), or end.
const char* FirstRecordLine(const char* p, const char* end, const char* label, int labelLength) {
    while (p < end && !IsRecordLine(p, end, label, labelLength)) p = NextLineStart(p, end);
    return p;
}

// Calls found(line) for the start of each record line of [begin, end) (begin starts a line),
// in order: the lines IsRecordLine takes. Rather than going line by line, it looks for the
// label itself, sixteen places at a time by its first and last bytes, and takes a place
// where the label stands whole, is followed by the end of a label, and has nothing but TABs
// and spaces before it on its line.
template <class Found>
void ForEachRecordLine(const char* begin, const char* end, const char* label, int labelLength, Found found) {
    const size_t length = static_cast<size_t>(labelLength);
    // The last place a label may start: its end and the byte after it lie before end.
    if (static_cast<size_t>(end - begin) < length + 1) return;
    const char* const last = end - (length + 1);
    auto take = [&](const char* at) {
        if (std::memcmp(at, label, length) != 0) return;
        const char after = at[length];
        if (after != ' ' && after != '\t' && after != '\n') return;
        const char* line = at;
        while (line > begin && (line[-1] == '\t' || line[-1] == ' ')) --line;
        if (line > begin && line[-1] != '\n') return;
        found(line);
    };
    const char* p = begin;
#if defined(__SSE2__)
    const __m128i firstByte = _mm_set1_epi8(label[0]);
    const __m128i lastByte = _mm_set1_epi8(label[length - 1]);
    // Both loads of a step stay before end: the second reaches length - 1 further.
    for (; p + 16 <= last + 1 && p + 16 + length - 1 <= end; p += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + length - 1));
        unsigned hits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, firstByte), _mm_cmpeq_epi8(b, lastByte))));
        while (hits != 0) {
            take(p + __builtin_ctz(hits));
            hits &= hits - 1;
        }
    }
#endif
    for (; p <= last; ++p) {
        if (*p == label[0]) take(p);
    }
}

}  // namespace

__attribute__((noinline)) char* TextFileArchive::CaptureRoom(Capture& capture, size_t more) {
    constexpr size_t kLine = static_cast<size_t>(Line::kSpace);
    if (capture.capacity - capture.size < kLine || capture.capacity - capture.size < more) {
        const size_t wanted = capture.size + (more > kLine * 64 ? more : kLine * 64);
        const size_t capacity = capture.capacity * 2 > wanted ? capture.capacity * 2 : wanted;
        std::unique_ptr<char[]> bytes(new char[capacity]);
        if (capture.size > 0) std::memcpy(bytes.get(), capture.bytes.get(), capture.size);
        capture.bytes = std::move(bytes);
        capture.capacity = capacity;
    }
    return capture.bytes.get() + capture.size;
}

void TextFileArchive::CommitLine(size_t n) {
    if (m_Capture != nullptr) {
        m_Capture->size += n;
    } else {
        file->CommitAsciiText(n);
    }
}

void TextFileArchive::ReadFromMemory(const TextFileArchive& parent, const char* begin, const char* end) {
    SetStrictReading(parent.IsStrictReading());
    SetVersion(parent.GetVersion());
    m_FirstKeyTaken = true;
    m_InMemory = true;
    m_MemoryNext = begin;
    m_MemoryEnd = end;
}

void TextFileArchive::WriteToMemory(const TextFileArchive& parent, Capture* capture) {
    m_TabDepth = parent.m_TabDepth;
    m_Capture = capture;
}

bool TextFileArchive::NextMemoryLine() {
    const char* const p = m_MemoryNext;
    const size_t left = static_cast<size_t>(m_MemoryEnd - p);
    const size_t most = static_cast<size_t>(kLineBufferSize - 1);
    const size_t limit = left < most ? left : most;
    // The line is copied, checked and its line feed found in one pass, sixteen bytes at a
    // time (bytes after the line feed may be copied too, within the buffer); the line must
    // end within the limit and be plain ASCII without a carriage return.
    size_t n = 0;
    bool ended = false;
#if defined(__SSE2__)
    const __m128i feedByte = _mm_set1_epi8('\n');
    const __m128i returnByte = _mm_set1_epi8('\r');
    for (; n + 16 <= limit; n += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(m_LineBytes + n), bytes);
        const unsigned feeds = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feedByte)));
        unsigned bad = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(bytes, _mm_cmpeq_epi8(bytes, returnByte))));
        if (feeds != 0) {
            const unsigned at = static_cast<unsigned>(__builtin_ctz(feeds));
            bad &= (2u << at) - 1u;
            if (bad != 0) break;
            n += at + 1;
            ended = true;
            break;
        }
        if (bad != 0) break;
    }
    if (!ended && n + 16 > limit) {
#else
    {
#endif
        for (; n < limit; ++n) {
            const char c = p[n];
            if (static_cast<unsigned char>(c) >= 0x80 || c == '\r') break;
            m_LineBytes[n] = c;
            if (c == '\n') {
                ++n;
                ended = true;
                break;
            }
        }
    }
    if (!ended) {
        MarkFailed();
        return false;
    }
    m_LineBytes[n] = 0;
    m_LineInMemory = nullptr;
    m_MemoryNext += n;
    m_LineInBytes = true;
    m_LineWidened = false;
    m_LineByteCount = static_cast<int>(n);
    ++lineNumber;
    return true;
}

// What a task found in its share of a block: where the share begins and ends, how many
// records start in it, and how far its reading went without anything out of the ordinary.
// On cache lines of its own, as a capture is: its helper updates it record by record.
struct alignas(64) TextFileArchive::Share {
    const char* begin = nullptr;
    const char* end = nullptr;
    int records = 0;
    int read = 0;
    const char* readEnd = nullptr;
    int lines = 0;
    uint32_t checkSum = 0;
    bool clean = false;
};

void TextFileArchive::ReadShare(Share& share, const char* label, int labelLength, int firstIndex, int lastIndex,
                                RecordTable& table) const {
    share.readEnd = share.begin;
    share.clean = false;
    if (firstIndex > lastIndex) {
        // Every record wanted lies in the shares before.
        share.clean = true;
        return;
    }
    TextFileArchive helper(nullptr, exactFloats);
    helper.ReadFromMemory(*this, share.begin, share.end);
    ReportHold hold;
    for (int index = firstIndex; index <= lastIndex && index < firstIndex + share.records; ++index) {
        // Each record must start at a record line of the share and be read without a report,
        // a failure or a line left over.
        if (!IsRecordLine(helper.m_MemoryNext, share.end, label, labelLength)) return;
        table.Transfer(helper, index);
        if (hold.HeldCount() != 0 || helper.HasFailed() || helper.HasStopped() || helper.m_CurrentLineUnread) return;
        ++share.read;
        share.readEnd = helper.m_MemoryNext;
        share.lines = helper.lineNumber;
        share.checkSum = helper.GetCheckSum();
    }
    share.clean = true;
}

int TextFileArchive::ReadRecordBlock(TaskPool& pool, int threads, const char* block, size_t size, bool atEnd,
                                     const char* label, int labelLength, int first, int count, RecordTable& table,
                                     size_t& consumed) {
    consumed = 0;
    const char* const end = block + size;
    if (size == 0 || !IsRecordLine(block, end, label, labelLength)) return 0;
    const int n = threads * kTasksPerThread;
    std::vector<Share> shares(static_cast<size_t>(n));
    // Each share begins at the first record line at or after its even part of the block and
    // ends where the next one begins; the last ends before the block's last record line,
    // whose record may go on past the block, unless the block holds the rest of the file.
    auto begin = [&](int k) {
        if (k == 0) return block;
        if (k == n) return end;
        return FirstRecordLine(NextLineStart(block + size * static_cast<size_t>(k) / static_cast<size_t>(n) - 1, end),
                               end, label, labelLength);
    };
    auto counting = [&](int k) {
        Share& share = shares[static_cast<size_t>(k)];
        share.begin = begin(k);
        share.end = begin(k + 1);
        const char* lastRecord = nullptr;
        ForEachRecordLine(share.begin, share.end, label, labelLength, [&](const char* line) {
            ++share.records;
            lastRecord = line;
        });
        if (k + 1 == n && !atEnd && lastRecord != nullptr) {
            share.end = lastRecord;
            --share.records;
        }
    };
    pool.Run(n, counting);
    std::vector<int> firstIndex(static_cast<size_t>(n));
    int next = first;
    for (int k = 0; k < n; ++k) {
        firstIndex[static_cast<size_t>(k)] = next;
        next += shares[static_cast<size_t>(k)].records;
    }
    const int lastIndex = first + count - 1;
    auto reading = [&](int k) {
        ReadShare(shares[static_cast<size_t>(k)], label, labelLength, firstIndex[static_cast<size_t>(k)], lastIndex,
                  table);
    };
    pool.Run(n, reading);
    // The shares are taken in order up to the first that stopped early or did not end where
    // the next one begins.
    int read = 0;
    for (int k = 0; k < n; ++k) {
        const Share& share = shares[static_cast<size_t>(k)];
        read += share.read;
        lineNumber += share.lines;
        AddToCheckSum(share.checkSum);
        if (share.read > 0) consumed = static_cast<size_t>(share.readEnd - block);
        const bool reachedCount = firstIndex[static_cast<size_t>(k)] + share.read > lastIndex;
        if (!share.clean || reachedCount || share.readEnd != share.end) break;
    }
    // The records read ahead after those taken go back as they were: the reading in turn
    // reads them again and must find them untouched.
    const int touchedEnd = next - 1 < lastIndex ? next - 1 : lastIndex;
    for (int index = first + read; index <= touchedEnd; ++index) table.Discard(index);
    return read;
}

int TextFileArchive::ReadRecords(const Char* label, int first, int count, RecordTable& table) {
    if (label == nullptr || count < kRecordsWorthThreads || m_InMemory || file == nullptr || HasFailed() ||
        HasStopped() || m_CurrentLineUnread || (IsStrictReading() && !m_FirstKeyTaken) || !file->CanReadTextBlocks() ||
        ThreadCount() < 2) {
        return 0;
    }
    char labelBytes[64];
    int labelLength = 0;
    for (; label[labelLength] != 0; ++labelLength) {
        if (labelLength >= 63 || label[labelLength] >= 0x80 || label[labelLength] <= u' ') return 0;
        labelBytes[labelLength] = static_cast<char>(label[labelLength]);
    }
    if (labelLength == 0) return 0;
    // A block need not be larger than the records could take.
    const int64_t left = file->BytesLeft();
    const size_t blockBytes = left < static_cast<int64_t>(kReadBlockBytes) ? static_cast<size_t>(left) : kReadBlockBytes;
    if (blockBytes == 0) return 0;
    // Each block is a view of the file where one can be had (no copy, and its memory is the
    // system's cache), else read into a buffer made once. The threads serve every block.
    std::unique_ptr<char[]> buffer;
    const int threads = ThreadCount();
    TaskPool pool(threads - 1);
    int read = 0;
    while (read < count) {
        const int64_t start = file->Tell();
        const int64_t rest = file->BytesLeft();
        const size_t want = rest < static_cast<int64_t>(blockBytes) ? static_cast<size_t>(rest) : blockBytes;
        std::unique_ptr<Platform::FileView> view = want > 0 ? file->View(start, want) : nullptr;
        const char* block = nullptr;
        size_t size = 0;
        if (view != nullptr) {
            block = reinterpret_cast<const char*>(view->Data());
            size = view->Size();
        } else {
            if (buffer == nullptr) buffer.reset(new char[blockBytes]);
            size = file->ReadBytes(buffer.get(), blockBytes);
            block = buffer.get();
        }
        size_t consumed = 0;
        const bool atEnd = view != nullptr ? size == static_cast<size_t>(rest) : size < blockBytes || file->BytesLeft() == 0;
        const int taken = ReadRecordBlock(pool, threads, block, size, atEnd, labelBytes, labelLength, first + read,
                                          count - read, table, consumed);
        read += taken;
        // Back to the end of the last record taken; the rest is read again from there.
        if (!file->Seek(start + static_cast<int64_t>(consumed))) {
            Error(u"Text FileArchive could not return to its place in the file.\n\nFile: %s\n", file->GetPath());
            MarkFailed();
            return read;
        }
        // A block that ended early (a record not of the ordinary form, or the end of the
        // table) leaves the rest to the usual reading.
        if (taken == 0 || atEnd || consumed < size / 2) break;
    }
    return read;
}

bool TextFileArchive::WriteRecords(const Char*, int first, int count, RecordTable& table) {
    if (count < kRecordsWorthThreads || m_InMemory || m_Capture != nullptr || file == nullptr || m_WriteFailed ||
        m_TabDepth + 2 > kInlineTabs || ThreadCount() < 2) {
        return false;
    }
    // Rounds of tasks: while the helpers build the lines of one round in memory, the calling
    // thread writes those of the round before to the file.
    const int threads = ThreadCount();
    const int tasksPerRound = threads * kTasksPerThread;
    const int recordsPerRound = tasksPerRound * kRecordsPerWriteTask;
    std::vector<Capture> captures[2] = {std::vector<Capture>(static_cast<size_t>(tasksPerRound)),
                                        std::vector<Capture>(static_cast<size_t>(tasksPerRound))};
    auto roundTasks = [&](int round) {
        const int begin = round * recordsPerRound;
        const int records = count - begin < recordsPerRound ? count - begin : recordsPerRound;
        return (records + kRecordsPerWriteTask - 1) / kRecordsPerWriteTask;
    };
    auto format = [&](int round, int k) {
        Capture& capture = captures[round % 2][static_cast<size_t>(k)];
        capture.size = 0;
        capture.failed = false;
        const int begin = round * recordsPerRound + k * kRecordsPerWriteTask;
        const int end = begin + kRecordsPerWriteTask < count ? begin + kRecordsPerWriteTask : count;
        TextFileArchive helper(nullptr, exactFloats);
        helper.WriteToMemory(*this, &capture);
        ReportHold hold;
        for (int index = begin; index < end && !capture.failed; ++index) {
            table.Transfer(helper, first + index);
            // The first record tells about how much the task's records take: the capture is
            // made that large at once rather than doubled (and copied) as it fills.
            if (index == begin && end - begin > 1) {
                const size_t perRecord = capture.size + capture.size / 4;
                CaptureRoom(capture, perRecord * static_cast<size_t>(end - begin - 1));
            }
        }
        if (hold.HeldCount() != 0 || helper.HasFailed() || helper.m_TabDepth != m_TabDepth) capture.failed = true;
    };
    auto write = [&](int round) {
        const std::vector<Capture>& built = captures[round % 2];
        const int tasks = roundTasks(round);
        bool clean = true;
        for (int k = 0; k < tasks; ++k) clean = clean && !built[static_cast<size_t>(k)].failed;
        if (!clean) {
            // Something out of the ordinary: this round is written the usual way, which
            // reports it as it would have.
            const int begin = round * recordsPerRound;
            const int end = begin + recordsPerRound < count ? begin + recordsPerRound : count;
            for (int index = begin; index < end; ++index) table.Transfer(*this, first + index);
            return;
        }
        for (int k = 0; k < tasks && !m_WriteFailed; ++k) {
            const Capture& capture = built[static_cast<size_t>(k)];
            if (capture.size == 0) continue;
            file->WriteAsciiText(capture.bytes.get(), static_cast<int>(capture.size));
            if (file->HasError()) {
                m_WriteFailed = true;
                MarkFailed();
            }
        }
    };
    const int rounds = (count + recordsPerRound - 1) / recordsPerRound;
    TaskPool pool(threads - 1);
    // The helpers build the next round while this thread writes this one, then helps.
    pool.RunRounds(rounds, roundTasks, format, write);
    return true;
}

}  // namespace Zorv

/*
 * Reads values out of wide text under a scanf format. Scan gathers its arguments into one list,
 * and ScanV walks the format and the text side by side, taking the next output pointer from that
 * list as unsuppressed conversions need one. For each field it sets up an Input bounded by the
 * width; a matcher or a copy loop moves that cursor, and ScanV carries on from where it stopped.
 * The first mismatch ends the scan, and values stored before it stay. Output pointers must
 * therefore follow the order and the sizes that the format names.
 */
#include "engine/string/scan.h"

#include <locale.h>

#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace Zorv::StringLibrary {

namespace {

bool IsSpace(Char c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r'; }
bool IsDigit(Char c) { return c >= u'0' && c <= u'9'; }
// Only ASCII letters change, 'A' (65) becoming 'a' (97); other characters, accented ones included,
// pass through.
Char Lower(Char c) { return (c >= u'A' && c <= u'Z') ? static_cast<Char>(c + 32) : c; }

// Letters count on past hexadecimal, up to 35 for "z". The 99 lies above every base used here, so
// a single "< base" test rejects everything that is no digit, the terminator included.
int DigitValue(Char c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'z') return c - u'a' + 10;
    if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
    return 99;
}

// Floats are converted in the "C" locale whatever the process locale is.
locale_t CLocale() {
    // Made on the first call and kept from then on. Under a process locale with a decimal comma, a
    // plain strtod would stop at the point and read "1.5" as 1.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// The input cursor with the field width of the current conversion.
struct Input {
    const Char* p;
    int64_t left;  // characters this field may still take
    // Gives 0 once the width is used up, so the matchers see the end of the field and the end of
    // the text alike.
    Char Peek() const { return left > 0 ? *p : 0; }
    void Next() {
        ++p;
        --left;
    }
};

// Matches an integer at the cursor: sign, an optional "0x" for base 16 (or base 0's
// choice), digits. Returns false when no digit matched. Values wrap like the runtime's
// accumulation into the widest integer.
bool MatchInteger(Input& in, int base, uint64_t& value, bool& negative) {
    negative = false;
    if (in.Peek() == u'+' || in.Peek() == u'-') {
        negative = in.Peek() == u'-';
        in.Next();
    }
    bool anyDigit = false;
    // A leading zero is a complete match by itself and also picks the base when it is open: "0x1F"
    // gives 31, "017" gives 15, and "08" gives 0 with the "8" left in the input.
    if ((base == 16 || base == 0) && in.Peek() == u'0') {
        in.Next();
        anyDigit = true;
        // The "x" is taken only when a hex digit follows it within the width. "0xg" therefore
        // reads as 0 and leaves "xg" for the rest of the format.
        if (Lower(in.Peek()) == u'x' && in.left > 1 && DigitValue(in.p[1]) < 16) {
            in.Next();
            base = 16;
            anyDigit = false;
        } else if (base == 0) {
            base = 8;
        }
    }
    if (base == 0) base = 10;
    value = 0;
    while (in.left > 0 && DigitValue(*in.p) < base) {
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(DigitValue(*in.p));
        in.Next();
        anyDigit = true;
    }
    return anyDigit;
}

// Compares without consuming, so the caller advances after a hit. The word must be given in lower
// case, since only the input is folded. The text's terminator differs from every letter of the
// word and ends the comparison there.
bool MatchWordNoCase(const Input& in, const char* word) {
    int64_t i = 0;
    for (; word[i] != 0; ++i) {
        if (i >= in.left || Lower(in.p[i]) != word[i]) return false;
    }
    return true;
}

// Collects the longest floating-point prefix at the cursor: decimal with an optional
// exponent (an "e" without digits is left in the input), hexadecimal, "inf", "infinity",
// "nan" and "nan(...)".
bool MatchFloat(Input& in, std::string& text) {
    text.clear();
    if (in.Peek() == u'+' || in.Peek() == u'-') {
        text += static_cast<char>(in.Peek());
        in.Next();
    }
    // The longer word goes first; otherwise "infinity" would match as "inf" and leave "inity" in
    // the input.
    if (MatchWordNoCase(in, "infinity")) {
        for (int i = 0; i < 8; ++i) in.Next();
        text += "inf";
        return true;
    }
    if (MatchWordNoCase(in, "inf")) {
        for (int i = 0; i < 3; ++i) in.Next();
        text += "inf";
        return true;
    }
    if (MatchWordNoCase(in, "nan")) {
        for (int i = 0; i < 3; ++i) in.Next();
        text += "nan";
        // The bracketed part is consumed only when its ")" is reached within the width, and it
        // never enters the collected text. With "nan(ab" just "nan" is taken and "(ab" stays.
        if (in.Peek() == u'(') {
            int64_t i = 1;
            while (i < in.left && (IsDigit(in.p[i]) || (Lower(in.p[i]) >= u'a' && Lower(in.p[i]) <= u'z') ||
                                   in.p[i] == u'_')) {
                ++i;
            }
            if (i < in.left && in.p[i] == u')') {
                for (int64_t k = 0; k <= i; ++k) in.Next();
            }
        }
        return true;
    }
    bool hex = false;
    if (in.Peek() == u'0' && in.left > 1 && Lower(in.p[1]) == u'x') {
        hex = true;
        text += "0x";
        in.Next();
        in.Next();
    }
    auto isMantissaDigit = [hex](Char c) { return hex ? DigitValue(c) < 16 : IsDigit(c); };
    bool anyDigit = false;
    // Only ASCII digits, letters, signs and the point are collected, so narrowing them to char
    // loses nothing.
    while (in.left > 0 && isMantissaDigit(*in.p)) {
        text += static_cast<char>(*in.p);
        in.Next();
        anyDigit = true;
    }
    if (in.Peek() == u'.') {
        text += '.';
        in.Next();
        while (in.left > 0 && isMantissaDigit(*in.p)) {
            text += static_cast<char>(*in.p);
            in.Next();
            anyDigit = true;
        }
    }
    if (!anyDigit) return hex;  // "0x" alone still read a zero
    const Char mark = hex ? u'p' : u'e';
    if (Lower(in.Peek()) == mark) {
        // Looks ahead before consuming anything: "1e+5" is taken whole, while "1e+" gives 1 and
        // leaves "e+". Exponent digits are decimal for hexadecimal numbers too.
        int64_t i = 1;
        if (i < in.left && (in.p[i] == u'+' || in.p[i] == u'-')) ++i;
        if (i < in.left && IsDigit(in.p[i])) {
            text += static_cast<char>(mark);
            in.Next();
            if (in.Peek() == u'+' || in.Peek() == u'-') {
                text += static_cast<char>(in.Peek());
                in.Next();
            }
            while (in.left > 0 && IsDigit(*in.p)) {
                text += static_cast<char>(*in.p);
                in.Next();
            }
        }
    }
    return true;
}

// A scanset "[...]": returns the position after the closing bracket, or null when the
// format ends first.
const Char* ParseScanSet(const Char* f, bool& inverted, std::u16string& set) {
    inverted = false;
    set.clear();
    if (*f == u'^') {
        inverted = true;
        ++f;
    }
    // A "]" directly after "[" or "[^" is a member and not the end, so "[]a]" accepts "]" and "a".
    if (*f == u']') {
        set += u']';
        ++f;
    }
    while (*f != 0 && *f != u']') set += *f++;
    if (*f != u']') return nullptr;
    return f + 1;
}

// Ranges are worked out here, for each character tested. "a-f" and "f-a" accept the same letters,
// because the ends are put in order first, and a "-" that ends the set stands for itself.
bool InScanSet(Char c, const std::u16string& set, bool inverted) {
    bool found = false;
    for (size_t i = 0; i < set.size() && !found; ++i) {
        if (i + 2 < set.size() && set[i + 1] == u'-') {
            const Char lo = set[i] < set[i + 2] ? set[i] : set[i + 2];
            const Char hi = set[i] < set[i + 2] ? set[i + 2] : set[i];
            if (c >= lo && c <= hi) found = true;
            i += 2;
        } else if (set[i] == c) {
            found = true;
        }
    }
    return found != inverted;
}

enum class Size { Default, Char8, Short, Long, LongLong };

// Keeps the low bits only, so signed and unsigned conversions share it: 300 under "%hhd" stores
// 44. The pointer taken must point to an integer of just this size.
void StoreInteger(va_list* args, Size size, uint64_t value) {
    switch (size) {
        case Size::Char8: *va_arg(*args, int8_t*) = static_cast<int8_t>(value); break;
        case Size::Short: *va_arg(*args, int16_t*) = static_cast<int16_t>(value); break;
        case Size::LongLong: *va_arg(*args, int64_t*) = static_cast<int64_t>(value); break;
        default: *va_arg(*args, int32_t*) = static_cast<int32_t>(value); break;  // 'l' is 32 bits
    }
}

// Takes the list by pointer, so that what StoreInteger reads from it also advances it for the
// conversions that follow.
int ScanV(const Char* text, const Char* format, va_list* args) {
    if (text == nullptr || format == nullptr) return -1;
    const Char* s = text;
    const Char* f = format;
    int filled = 0;
    bool anyConversion = false;  // a conversion (or literal) matched or failed on a character
    std::string number;
    std::u16string set;

    // End of input before the first conversion gives -1, as the C runtime does.
    auto inputFailure = [&]() { return (filled == 0 && !anyConversion) ? -1 : filled; };

    while (*f != 0) {
        // White space in the format also matches none at all: "%d ,%d" accepts both "1,2" and "1
        // ,2".
        if (IsSpace(*f)) {
            while (IsSpace(*f)) ++f;
            while (IsSpace(*s)) ++s;
            continue;
        }
        // A literal must match exactly. Only "%%" skips white space in the text first.
        if (*f != u'%' || f[1] == u'%') {
            if (*f == u'%') {
                ++f;
                while (IsSpace(*s)) ++s;
            }
            if (*s == 0) return inputFailure();
            if (*s != *f) return filled;
            ++s;
            ++f;
            continue;
        }
        ++f;  // past '%'
        bool suppress = false;
        if (*f == u'*') {
            suppress = true;
            ++f;
        }
        int64_t width = 0;
        while (IsDigit(*f)) {
            // Growth stops once the value reaches a billion, so a long run of digits cannot
            // overflow. A width of 0 counts as no width.
            if (width < 1000000000) width = width * 10 + (*f - u'0');
            ++f;
        }
        Size size = Size::Default;
        bool isDouble = false;
        // The two-letter sizes are tested before the single letters; otherwise the second "h" of
        // "hh" would be taken for the conversion.
        if (f[0] == u'h' && f[1] == u'h') {
            size = Size::Char8;
            f += 2;
        } else if (*f == u'h') {
            size = Size::Short;
            ++f;
        } else if (f[0] == u'l' && f[1] == u'l') {
            size = Size::LongLong;
            f += 2;
        } else if (*f == u'l' || *f == u'w') {
            size = Size::Long;
            isDouble = true;
            ++f;
        } else if (f[0] == u'I' && f[1] == u'6' && f[2] == u'4') {
            size = Size::LongLong;
            f += 3;
        } else if (f[0] == u'I' && f[1] == u'3' && f[2] == u'2') {
            size = Size::Long;
            f += 3;
        } else if (*f == u'I' || *f == u'z' || *f == u'j' || *f == u't') {
            size = Size::LongLong;
            ++f;
        } else if (*f == u'L') {
            isDouble = true;
            ++f;
        }
        const Char conversion = *f;
        if (conversion == 0) return filled;
        ++f;

        // Handled before the check for the end of the text, so it works there as well. It stores
        // the characters consumed so far and is not counted as a field.
        if (conversion == u'n') {
            if (!suppress) *va_arg(*args, int32_t*) = static_cast<int32_t>(s - text);
            continue;
        }
        // For "%c" and "%[" white space is data, so it is not skipped.
        if (conversion != u'c' && conversion != u'[') {
            while (IsSpace(*s)) ++s;
        }
        if (*s == 0) return inputFailure();
        // From here on a mismatch returns the count and not -1: under "%d" the text "abc" gives 0
        // and an empty text gives -1.
        anyConversion = true;

        Input in{s, width > 0 ? width : INT64_MAX};
        switch (conversion) {
            case u'd':
            case u'i':
            case u'u':
            case u'o':
            case u'x':
            case u'X': {
                const int base = conversion == u'd' || conversion == u'u' ? 10
                                 : conversion == u'i'                     ? 0
                                 : conversion == u'o'                     ? 8
                                                                          : 16;
                uint64_t value;
                bool negative;
                if (!MatchInteger(in, base, value, negative)) return filled;
                // Negation wraps in 64 bits and the store then cuts it: "-1" under "%u" becomes
                // 4294967295.
                if (negative) value = 0 - value;
                if (!suppress) {
                    StoreInteger(args, size, value);
                    ++filled;
                }
                break;
            }
            case u'f':
            case u'F':
            case u'e':
            case u'E':
            case u'g':
            case u'G':
            case u'a':
            case u'A': {
                if (!MatchFloat(in, number)) return filled;
                if (!suppress) {
                    if (isDouble) {
                        *va_arg(*args, double*) = strtod_l(number.c_str(), nullptr, CLocale());
                    } else {
                        // Straight to float: rounded once, as the runtime converts.
                        *va_arg(*args, float*) = strtof_l(number.c_str(), nullptr, CLocale());
                    }
                    ++filled;
                }
                break;
            }
            case u's':
            case u'S': {
                // The caller's buffer needs room for the width plus a terminator, or for the
                // longest possible word when no width is given.
                Char* out = suppress ? nullptr : va_arg(*args, Char*);
                while (in.left > 0 && *in.p != 0 && !IsSpace(*in.p)) {
                    if (out) *out++ = *in.p;
                    in.Next();
                }
                if (out) {
                    *out = 0;
                    ++filled;
                }
                break;
            }
            case u'c':
            case u'C': {
                // Without a width one character is read. No terminator is written, so the buffer
                // needs just the width.
                if (width == 0) in.left = 1;
                Char* out = suppress ? nullptr : va_arg(*args, Char*);
                while (in.left > 0 && *in.p != 0) {
                    if (out) *out++ = *in.p;
                    in.Next();
                }
                if (out) ++filled;
                break;
            }
            case u'[': {
                bool inverted;
                const Char* after = ParseScanSet(f, inverted, set);
                if (after == nullptr) return filled;
                f = after;
                Char* out = suppress ? nullptr : va_arg(*args, Char*);
                const Char* begin = in.p;
                while (in.left > 0 && *in.p != 0 && InScanSet(*in.p, set, inverted)) {
                    if (out) *out++ = *in.p;
                    in.Next();
                }
                // A scanset has to match at least one character. On a miss the scan ends and the
                // buffer has not been written.
                if (in.p == begin) return filled;
                if (out) {
                    *out = 0;
                    ++filled;
                }
                break;
            }
            default: return filled;
        }
        s = in.p;
    }
    return filled;
}

}  // namespace

int Scan(const Char* text, const Char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int result = ScanV(text, format, &copy);
    va_end(copy);
    va_end(args);
    return result;
}

}  // namespace Zorv::StringLibrary

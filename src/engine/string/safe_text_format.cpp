/*
 * Fills a caller's buffer from a printf-style text and a list of typed values, letting the kind of
 * each value, not the text, decide how it is read. FormatTextSafely walks the text,
 * ReadPlaceholder parses what follows a percent sign, and FormatWhole or FormatReal prints the
 * value through a format that BuildFormat puts together afresh. A cursor into the values is shared
 * along the way, so counts given by "*" and the values themselves are consumed strictly from left
 * to right. The result grows in a string first and is cut to the destination at the end.
 */
#include "engine/string/safe_text_format.h"

#include <cstdint>
#include <string>

#include "engine/math/math.h"

namespace Zorv {

namespace {

// Widths and precisions beyond this are taken as this: a text's placeholder never makes the
// formatter write more than a line.
constexpr int kMaxFieldCount = 100;

// The terminating zero falls to the default, so a text that ends inside a placeholder is rejected
// rather than read past its end.
bool IsConversion(Char c) {
    switch (c) {
        case u'd': case u'i': case u'u': case u'x': case u'X': case u'c': case u's': case u'S':
        case u'f': case u'F': case u'e': case u'E': case u'g': case u'G': case u'p': case u'n':
            return true;
        default:
            return false;
    }
}

bool IsDigit(Char c) { return c >= u'0' && c <= u'9'; }

// Consumes every digit but stops accumulating once the count reaches the limit, so a long run
// cannot overflow: "1234" goes 1, 12, 123, ignores the 4 and returns 100. Without a digit it
// returns 0, which makes "%.f" a precision of zero.
int ReadCount(const Char*& p) {
    int count = 0;
    while (IsDigit(*p)) {
        if (count < kMaxFieldCount) count = count * 10 + (*p - u'0');
        ++p;
    }
    return count < kMaxFieldCount ? count : kMaxFieldCount;
}

// One placeholder as the text gives it, its size letters left out.
struct Placeholder {
    std::u16string flags;
    // -1 means not given, which BuildFormat leaves out; 0 is a real count and is written.
    int width = -1;
    int precision = -1;
    Char conversion = 0;
};

// Reads the placeholder after a percent sign; false (p unchanged) when the text there is not
// one. A "*" takes its count from the next value when that is a whole number.
bool ReadPlaceholder(const Char*& p, Placeholder& out, const TextValue*& next, const TextValue* end) {
    const Char* q = p;
    while (*q == u'-' || *q == u'+' || *q == u' ' || *q == u'#' || *q == u'0') ++q;
    const Char* flagsEnd = q;
    bool widthStar = false, precisionStar = false;
    if (*q == u'*') {
        widthStar = true;
        ++q;
    } else if (IsDigit(*q)) {
        out.width = ReadCount(q);
    }
    if (*q == u'.') {
        ++q;
        if (*q == u'*') {
            precisionStar = true;
            ++q;
        } else {
            out.precision = ReadCount(q);
        }
    }
    // Size letters are skipped and forgotten, since the width of the argument follows from the
    // value's kind.
    if (q[0] == u'I' && ((q[1] == u'6' && q[2] == u'4') || (q[1] == u'3' && q[2] == u'2'))) {
        q += 3;
    } else if ((q[0] == u'h' && q[1] == u'h') || (q[0] == u'l' && q[1] == u'l')) {
        q += 2;
    } else if (*q == u'h' || *q == u'l' || *q == u'w' || *q == u'I' || *q == u'z' || *q == u'j' || *q == u't' ||
               *q == u'L') {
        ++q;
    }
    // Checked before any "*" takes its count, so a rejected placeholder consumes no value.
    if (!IsConversion(*q)) return false;
    out.flags.assign(p, flagsEnd);
    out.conversion = *q;
    // Uses up one value even when it is not a whole number, in which case the count stays not
    // given. As in printf, a negative width means left alignment with the positive width, and a
    // negative precision counts as none.
    auto takeCount = [&](int& count, bool width) {
        if (next == end) return;
        const TextValue& value = *next++;
        if (value.GetKind() != TextValue::Kind::Whole) return;
        int64_t n = value.GetWhole();
        if (n < 0) {
            if (!width) return;
            out.flags += u'-';
            n = -n;
        }
        count = n < kMaxFieldCount ? static_cast<int>(n) : kMaxFieldCount;
    };
    // Width before precision, and both before the value to print: "%*d" with 5 and 42 takes width
    // 5, then prints 42 with three spaces before it.
    if (widthStar) takeCount(out.width, true);
    if (precisionStar) takeCount(out.precision, false);
    // Leaves p on the conversion letter itself, not after it.
    p = q;
    return true;
}

// The project's printf format of one placeholder with the given size letters and conversion:
// rebuilt from checked parts only, so it holds exactly one conversion.
std::u16string BuildFormat(const Placeholder& placeholder, const Char* size, Char conversion) {
    std::u16string format(u"%");
    format += placeholder.flags;
    auto number = [&format](int n) {
        const std::string digits = std::to_string(n);
        format.append(digits.begin(), digits.end());
    };
    if (placeholder.width >= 0) number(placeholder.width);
    if (placeholder.precision >= 0) {
        format += u'.';
        number(placeholder.precision);
    }
    format += size;
    format += conversion;
    return format;
}

// The size passed to BuildFormat must match the type of the cast argument beside it in each call.
void FormatWhole(std::u16string& out, const Placeholder& placeholder, int64_t value) {
    Char buffer[256];
    const StringLibrary::Buffer destination{buffer, 256};
    switch (placeholder.conversion) {
        case u'd':
        case u'i':
            StringLibrary::Format(destination, BuildFormat(placeholder, u"ll", u'd').c_str(),
                                  static_cast<long long>(value));
            break;
        case u'u':
        case u'x':
        case u'X':
            // A value of 32 bits prints as the 32-bit conversion would print it.
            if (value >= INT32_MIN && value <= static_cast<int64_t>(UINT32_MAX)) {
                // For example, -1 under "%x" prints as ffffffff; the 64-bit form would give
                // sixteen digits.
                StringLibrary::Format(destination, BuildFormat(placeholder, u"", placeholder.conversion).c_str(),
                                      static_cast<unsigned>(static_cast<uint32_t>(value)));
            } else {
                StringLibrary::Format(destination, BuildFormat(placeholder, u"ll", placeholder.conversion).c_str(),
                                      static_cast<unsigned long long>(value));
            }
            break;
        // Placed directly, so flags, width and precision have no effect; a value of 0 adds nothing
        // because the append below stops at the zero.
        case u'c':
            buffer[0] = static_cast<Char>(value);
            buffer[1] = 0;
            break;
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
            StringLibrary::Format(destination, BuildFormat(placeholder, u"", placeholder.conversion).c_str(),
                                  static_cast<double>(value));
            break;
        // Prints nothing and stores no count, as there is no pointer to store through.
        case u'n':
            buffer[0] = 0;
            break;
        // "%s", "%S" and "%p" land here: the number is printed in decimal instead of being taken
        // for an address.
        default:
            StringLibrary::Format(destination, BuildFormat(placeholder, u"ll", u'd').c_str(),
                                  static_cast<long long>(value));
            break;
    }
    out += buffer;
}

void FormatReal(std::u16string& out, const Placeholder& placeholder, double value) {
    switch (placeholder.conversion) {
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G': {
            Char buffer[256];
            StringLibrary::Format({buffer, 256}, BuildFormat(placeholder, u"", placeholder.conversion).c_str(), value);
            out += buffer;
            break;
        }
        // The same placeholder is passed on, so its flags, width and precision still apply to the
        // whole number.
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
            // Truncated as the game turns reals into whole numbers.
            FormatWhole(out, placeholder, Math::FloatToInt(value));
            break;
        case u'n':
            break;
        // Character, string and pointer conversions get the plain "%g" text, without the
        // placeholder's flags or counts.
        default:
            out += TextValue(value).ToText();
            break;
    }
}

}  // namespace

std::u16string TextValue::ToText() const {
    switch (kind) {
        case Kind::Text:
            return text;
        case Kind::Whole: {
            Char buffer[32];
            StringLibrary::Format({buffer, 32}, u"%lld", static_cast<long long>(whole));
            return buffer;
        }
        case Kind::Real: {
            Char buffer[64];
            StringLibrary::Format({buffer, 64}, u"%g", real);
            return buffer;
        }
    }
    return {};
}

void FormatTextSafely(Char* destination, int destinationSize, const Char* text, const TextValue* values, int count) {
    if (destination == nullptr || destinationSize <= 0) return;
    const TextValue* next = values;
    // With no values, end equals next, so the first placeholder already finds the list exhausted.
    const TextValue* const end = values != nullptr && count > 0 ? values + count : values;
    std::u16string out;
    for (const Char* p = text != nullptr ? text : u""; *p != 0 && out.size() < static_cast<size_t>(destinationSize);
         ++p) {
        if (*p != u'%') {
            out += *p;
            continue;
        }
        if (p[1] == u'%') {
            out += u'%';
            ++p;
            continue;
        }
        const Char* q = p + 1;
        Placeholder placeholder;
        if (!ReadPlaceholder(q, placeholder, next, end)) {
            // Not a placeholder: the percent sign stands as text.
            out += u'%';
            continue;
        }
        // A placeholder with no value left prints nothing and is dropped from the output.
        if (next != end) {
            const TextValue& value = *next++;
            switch (value.GetKind()) {
                // Text goes in whole under any conversion; width and precision do not pad or
                // shorten it.
                case TextValue::Kind::Text: out += value.GetText(); break;
                case TextValue::Kind::Whole: FormatWhole(out, placeholder, value.GetWhole()); break;
                case TextValue::Kind::Real: FormatReal(out, placeholder, value.GetReal()); break;
            }
        }
        // q rests on the conversion letter, and the loop's own increment steps over it.
        p = q;
    }
    // The last value may have carried the string past the limit, so it is cut here, keeping one
    // place for the terminator that copy does not write: a destination of 8 holds at most 7
    // characters.
    const size_t n = out.size() < static_cast<size_t>(destinationSize - 1) ? out.size()
                                                                            : static_cast<size_t>(destinationSize - 1);
    out.copy(destination, n);
    destination[n] = 0;
}

}  // namespace Zorv

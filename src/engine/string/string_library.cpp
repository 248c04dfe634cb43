/*
 * Provides bounded operations on wide text, a printf formatter with Windows meanings, a growing
 * string and the conversions to and from UTF-8. The formatting functions end in FormatInto, which
 * parses each placeholder into a FieldFormat, takes its value from the argument list and writes
 * through a FormatOutput, a fixed buffer or a string. Numbers are first written by the C library
 * without a width and then padded here. Operations on a fixed buffer that cut their result still
 * terminate it. FormatToStaticBuffer and ToMultiByte each return one shared buffer, so a result
 * holds only until the next call of the same function.
 */
#include "engine/string/string_library.h"
#include "engine/string/enum_names.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/debug/assert.h"
#include "engine/string/utf.h"

namespace Zorv {

namespace {

// The report of every bounded operation whose result had to be cut or whose destination
// was unusable.
void ReportFailedResult() { ZV_ASSERT_MSG(false, u"! FAILED( hr )"); }

bool IsLowerAscii(Char c) { return c >= u'a' && c <= u'z'; }

// Where formatted text goes: a bounded buffer (the total length is counted anyway, so a
// cut result is detected) or a growing string.
class FormatOutput {
public:
    FormatOutput(Char* buffer, int capacity) : m_Buffer(buffer), m_Capacity(capacity) {}
    explicit FormatOutput(std::u16string* text) : m_Text(text) {}

    // The last place of the buffer is kept for the terminator, so a capacity of 8 stores 7
    // characters. Characters that no longer fit still raise m_Total, which is how WasCut notices
    // them.
    void Put(Char c) {
        if (m_Text != nullptr) {
            m_Text->push_back(c);
        } else if (m_Length < m_Capacity - 1) {
            m_Buffer[m_Length++] = c;
        }
        ++m_Total;
    }
    // Padding can be up to a million characters wide, so a buffer is filled only as far as it has
    // room. With capacity 8 and 5 characters stored, a count of 10 stores 2 and adds 10 to the
    // total.
    void Repeat(Char c, int64_t count) {
        if (count <= 0) return;
        if (m_Text == nullptr) {
            // Only what fits is stored; the rest is only counted.
            const int64_t room = (m_Capacity - 1) - m_Length;
            const int64_t stored = count < room ? count : (room > 0 ? room : 0);
            for (int64_t i = 0; i < stored; ++i) m_Buffer[m_Length++] = c;
            m_Total += count;
            return;
        }
        for (int64_t i = 0; i < count; ++i) Put(c);
    }
    void PutNarrow(const char* s, size_t n) {
        // Going through unsigned char keeps a byte above 127 from being sign-extended into a
        // different wide character.
        for (size_t i = 0; i < n; ++i) Put(static_cast<unsigned char>(s[i]));
    }
    // Must be called after the last Put to a buffer, as nothing before it writes the terminator. A
    // string needs none.
    void Finish() {
        if (m_Text == nullptr && m_Capacity > 0) m_Buffer[m_Length] = 0;
    }
    bool WasCut() const { return m_Text == nullptr && m_Total > m_Length; }

private:
    Char* m_Buffer = nullptr;
    int m_Capacity = 0;
    int m_Length = 0;
    int64_t m_Total = 0;
    std::u16string* m_Text = nullptr;
};

// One parsed placeholder. A precision of -1 means none was given, which differs from 0: "%.0f"
// prints no decimals and "%f" prints six.
struct FieldFormat {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    int width = 0;
    int precision = -1;
    enum Size { Default, Char8, Short, Long, LongLong, SizeT } size = Default;
    bool narrow = false;  // %hs, %S, %hc, %C: narrow (UTF-8) text
    Char conversion = 0;
};

// Pads a finished field body to the width. Zero padding goes after the sign and a
// "0x" prefix, as the C runtime does.
void EmitField(FormatOutput& out, const FieldFormat& field, const char* body, size_t n, bool allowZeroPad) {
    // The body's length is compared in 64 bits, and a body longer than the width is never cut,
    // only left unpadded.
    const int64_t pad = field.width > static_cast<int64_t>(n) ? field.width - static_cast<int64_t>(n) : 0;
    if (field.left) {
        out.PutNarrow(body, n);
        out.Repeat(u' ', pad);
        return;
    }
    // Left alignment has already returned above, so "-" wins over "0". For "%08.2f" and -1.5 the
    // body "-1.50" gets three zeros after its sign and becomes "-0001.50".
    if (field.zero && allowZeroPad && pad > 0) {
        size_t prefix = 0;
        if (prefix < n && (body[prefix] == '-' || body[prefix] == '+' || body[prefix] == ' ')) ++prefix;
        // With "%#010x" and 31 the body "0x1f" is split after "0x", giving "0x0000001f".
        if (prefix + 1 < n && body[prefix] == '0' && (body[prefix + 1] == 'x' || body[prefix + 1] == 'X')) prefix += 2;
        out.PutNarrow(body, prefix);
        out.Repeat(u'0', pad);
        out.PutNarrow(body + prefix, n - prefix);
        return;
    }
    out.Repeat(u' ', pad);
    out.PutNarrow(body, n);
}

// Text is padded with spaces only; the "0" flag has no effect here. The length n is passed in, so
// a precision may end the text before its terminator.
void EmitWide(FormatOutput& out, const FieldFormat& field, const Char* text, int64_t n) {
    const int64_t pad = field.width > n ? field.width - n : 0;
    if (!field.left) out.Repeat(u' ', pad);
    for (int64_t i = 0; i < n; ++i) out.Put(text[i]);
    if (field.left) out.Repeat(u' ', pad);
}

// Formats with the C library into a narrow string (no width: the caller pads).
std::string NarrowPrintf(const char* format, ...) {
    char small[128];
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf uses up its list, so a second pass over the same arguments needs a copy
    // made beforehand.
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof(small), format, args);
    va_end(args);
    std::string result;
    if (n < 0) {
        va_end(copy);
        return result;
    }
    // The returned length excludes the terminator: 127 characters still fit the small buffer, 128
    // take the second pass.
    if (static_cast<size_t>(n) < sizeof(small)) {
        result.assign(small, static_cast<size_t>(n));
    } else {
        // One extra place is needed for the terminator that vsnprintf writes; the second resize
        // drops it again.
        result.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(result.data(), result.size(), format, copy);
        result.resize(static_cast<size_t>(n));
    }
    va_end(copy);
    return result;
}

// The narrow conversion text for the C library: flags, precision, the given length and conversion.
std::string BuildNarrowFormat(const FieldFormat& field, const char* length, char conversion) {
    std::string s = "%";
    if (field.plus) s += '+';
    if (field.space) s += ' ';
    if (field.alt) s += '#';
    if (field.precision >= 0) {
        s += '.';
        s += std::to_string(field.precision);
    }
    s += length;
    s += conversion;
    return s;
}

// Widens the value to 64 bits, so that a single "ll" format serves each size. The size decides how
// much is taken from the list, and a wrong one would misplace the arguments after it.
void FormatInteger(FormatOutput& out, const FieldFormat& field, va_list* args) {
    const Char c = field.conversion;
    const bool isSigned = (c == u'd' || c == u'i');
    std::string body;
    if (isSigned) {
        long long value;
        switch (field.size) {
            case FieldFormat::LongLong:
            case FieldFormat::SizeT: value = va_arg(*args, long long); break;
            // Values smaller than int arrive promoted to int, so they are read as int and then
            // cut: 70000 under "%hd" prints 4464.
            case FieldFormat::Short: value = static_cast<short>(va_arg(*args, int)); break;
            case FieldFormat::Char8: value = static_cast<signed char>(va_arg(*args, int)); break;
            default: value = va_arg(*args, int); break;  // 'l' is 32 bits, as on Windows
        }
        body = NarrowPrintf(BuildNarrowFormat(field, "ll", 'd').c_str(), value);
    } else {
        unsigned long long value;
        switch (field.size) {
            case FieldFormat::LongLong:
            case FieldFormat::SizeT: value = va_arg(*args, unsigned long long); break;
            case FieldFormat::Short: value = static_cast<unsigned short>(va_arg(*args, unsigned)); break;
            case FieldFormat::Char8: value = static_cast<unsigned char>(va_arg(*args, unsigned)); break;
            default: value = va_arg(*args, unsigned); break;
        }
        body = NarrowPrintf(BuildNarrowFormat(field, "ll", static_cast<char>(c)).c_str(), value);
    }
    // A precision switches zero padding off, as in C: "%08.3d" with 5 gives five spaces and "005".
    EmitField(out, field, body.data(), body.size(), field.precision < 0);
}

// Infinities and NaNs in the Windows runtime's spelling: "inf", "nan", "nan(ind)" for the
// indefinite value the processor produces, "nan(snan)" for a signalling NaN.
bool SpecialFloatText(double value, bool upper, const FieldFormat& field, std::string& body) {
    uint64_t bits;
    // The bits are copied out because the kinds of NaN cannot be told apart by comparing values.
    std::memcpy(&bits, &value, sizeof(bits));
    const bool negative = (bits >> 63) != 0;
    const uint64_t exponent = (bits >> 52) & 0x7FF;
    const uint64_t mantissa = bits & 0xFFFFFFFFFFFFFull;
    // An exponent field with all bits set marks infinities and NaNs. Other values return with the
    // body untouched and go to the C library.
    if (exponent != 0x7FF) return false;
    body.clear();
    if (negative) {
        body += '-';
    } else if (field.plus) {
        body += '+';
    } else if (field.space) {
        body += ' ';
    }
    const char* word;
    if (mantissa == 0) {
        word = "inf";
    } else if ((mantissa & 0x8000000000000ull) == 0) {
        word = "nan(snan)";
    } else if (negative && mantissa == 0x8000000000000ull) {
        word = "nan(ind)";
    } else {
        word = "nan";
    }
    for (const char* p = word; *p; ++p) body += upper ? static_cast<char>(std::toupper(*p)) : *p;
    return true;
}

void FormatFloat(FormatOutput& out, const FieldFormat& field, va_list* args) {
    // A float passed through "..." arrives as a double, so one read serves both.
    const double value = va_arg(*args, double);
    const Char c = field.conversion;
    const bool upper = (c == u'F' || c == u'E' || c == u'G' || c == u'A');
    std::string body;
    if (SpecialFloatText(value, upper, field, body)) {
        // Zeros in front of a word would make no number, so "%05f" pads an infinity with spaces: "
        // inf".
        EmitField(out, field, body.data(), body.size(), false);
        return;
    }
    body = NarrowPrintf(BuildNarrowFormat(field, "", static_cast<char>(c)).c_str(), value);
    // Unlike integers, real numbers keep zero padding when a precision is given: "%08.3f" with
    // 3.14159 gives "0003.142".
    EmitField(out, field, body.data(), body.size(), true);
}

void FormatString(FormatOutput& out, const FieldFormat& field, va_list* args) {
    if (field.narrow) {
        const char* text = va_arg(*args, const char*);
        if (text == nullptr) text = "(null)";
        const std::u16string wide = StringConvert::FromUtf8(text);
        int64_t n = static_cast<int64_t>(wide.size());
        // The precision counts UTF-16 units of the converted text, not bytes of the UTF-8 source.
        if (field.precision >= 0 && field.precision < n) n = field.precision;
        EmitWide(out, field, wide.data(), n);
        return;
    }
    const Char* text = va_arg(*args, const Char*);
    if (text == nullptr) text = u"(null)";
    int64_t n = 0;
    while (text[n] != 0 && (field.precision < 0 || n < field.precision)) ++n;
    EmitWide(out, field, text, n);
}

void FormatCharacter(FormatOutput& out, const FieldFormat& field, va_list* args) {
    const int value = va_arg(*args, int);
    // A narrow character is a single byte, taken as the code with the same number and not decoded
    // as UTF-8.
    const Char c = field.narrow ? static_cast<Char>(static_cast<unsigned char>(value)) : static_cast<Char>(value);
    EmitWide(out, field, &c, 1);
}

void FormatPointer(FormatOutput& out, const FieldFormat& field, va_list* args) {
    const void* value = va_arg(*args, const void*);
    // The Windows runtime prints a pointer as all its hex digits, upper case, no prefix.
    const std::string body = NarrowPrintf("%0*llX", static_cast<int>(sizeof(void*) * 2),
                                          static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(value)));
    EmitField(out, field, body.data(), body.size(), false);
}

// Limits a width or precision to a million. Only the upper end is clamped, so callers settle
// negative values first.
int ClampCount(long long value) { return value > 1000000 ? 1000000 : static_cast<int>(value); }

// Reads a decimal count from the format, saturating instead of overflowing.
int ReadCount(const Char*& p) {
    // Digits stop adding up once the value reaches 100 million, and the clamp then gives one
    // million. Without any digits the result is 0, so "%.f" means precision 0.
    long long value = 0;
    while (*p >= u'0' && *p <= u'9') {
        if (value < 100000000) value = value * 10 + (*p - u'0');
        ++p;
    }
    return ClampCount(value);
}

// Parses in the fixed order of printf: flags, width, precision, size, conversion. A "*" takes its
// int from the list at that point, ahead of the value itself, so arguments must be passed in that
// order. A null format writes nothing.
void FormatInto(FormatOutput& out, const Char* format, va_list* args) {
    if (format == nullptr) return;
    const Char* p = format;
    while (*p != 0) {
        if (*p != u'%') {
            out.Put(*p++);
            continue;
        }
        const Char* start = p++;
        if (*p == u'%') {
            out.Put(u'%');
            ++p;
            continue;
        }
        FieldFormat field;
        // Flags may come in any order and may repeat. A "0" at this place is a flag, so in "%08d"
        // the width read next is 8.
        for (;; ++p) {
            if (*p == u'-') field.left = true;
            else if (*p == u'+') field.plus = true;
            else if (*p == u' ') field.space = true;
            else if (*p == u'#') field.alt = true;
            else if (*p == u'0') field.zero = true;
            else break;
        }
        if (*p == u'*') {
            int width = va_arg(*args, int);
            if (width < 0) {
                field.left = true;
                // A negative "*" width means left alignment with its absolute value. INT_MIN has
                // no positive counterpart in an int, so it is replaced before the negation could
                // overflow.
                width = width == INT_MIN ? INT_MAX : -width;
            }
            field.width = ClampCount(width);
            ++p;
        } else {
            field.width = ReadCount(p);
        }
        if (*p == u'.') {
            ++p;
            if (*p == u'*') {
                const int precision = va_arg(*args, int);
                // A negative "*" precision counts as not given.
                field.precision = precision < 0 ? -1 : ClampCount(precision);
                ++p;
            } else {
                field.precision = ReadCount(p);
            }
        }
        // Length modifiers with their Windows meanings: 'l' is 32 bits, "I64" and "ll" 64.
        if (p[0] == u'h' && p[1] == u'h') {
            field.size = FieldFormat::Char8;
            p += 2;
        } else if (*p == u'h') {
            field.size = FieldFormat::Short;
            // The "h" matters twice: it makes integers 16 bits wide and marks "%hs" and "%hc" as
            // narrow. The number formatters ignore the second mark.
            field.narrow = true;
            ++p;
        } else if (p[0] == u'l' && p[1] == u'l') {
            field.size = FieldFormat::LongLong;
            p += 2;
        } else if (*p == u'l' || *p == u'w') {
            field.size = FieldFormat::Long;
            ++p;
        } else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
            field.size = FieldFormat::LongLong;
            p += 3;
        } else if (p[0] == u'I' && p[1] == u'3' && p[2] == u'2') {
            field.size = FieldFormat::Long;
            p += 3;
        } else if (*p == u'I' || *p == u'z' || *p == u'j' || *p == u't') {
            field.size = FieldFormat::SizeT;
            ++p;
        } else if (*p == u'L') {
            ++p;
        }
        field.conversion = *p;
        switch (*p) {
            case u'd':
            case u'i':
            case u'u':
            case u'o':
            case u'x':
            case u'X': FormatInteger(out, field, args); break;
            case u'f':
            case u'F':
            case u'e':
            case u'E':
            case u'g':
            case u'G':
            case u'a':
            case u'A': FormatFloat(out, field, args); break;
            case u'S':
                // The capital forms are narrow unless "l" or "w" is given, while "%s" and "%c" are
                // wide unless "h" is given.
                field.narrow = field.size != FieldFormat::Long;
                FormatString(out, field, args);
                break;
            case u's':
                if (field.size == FieldFormat::Long) field.narrow = false;
                FormatString(out, field, args);
                break;
            case u'C':
                field.narrow = field.size != FieldFormat::Long;
                FormatCharacter(out, field, args);
                break;
            case u'c':
                if (field.size == FieldFormat::Long) field.narrow = false;
                FormatCharacter(out, field, args);
                break;
            case u'p': FormatPointer(out, field, args); break;
            default:
                // An unknown conversion (or the end of the format) is copied as written
                // and consumes no argument.
                for (const Char* q = start; q < p; ++q) out.Put(*q);
                // Returning here keeps the step at the end of the loop from moving past the
                // terminator when the format ends inside a placeholder.
                if (*p == 0) return;
                out.Put(*p);
                break;
        }
        ++p;
    }
}

// Holds the result of FormatToStaticBuffer, at most 2,399 characters and the terminator.
Char g_StaticFormatBuffer[2400];
char g_MultiByteBuffer[256];

}  // namespace

namespace StringLibrary {

// Folds ASCII letters to upper case and nothing else, so the result does not depend on the locale.
Char FoldCase(Char c) { return IsLowerAscii(c) ? static_cast<Char>(c - 32) : c; }

// A null text has length 0, which lets callers measure a text before checking it.
int GetLength(const Char* s) {
    if (s == nullptr) return 0;
    int n = 0;
    while (s[n] != 0 && n < INT_MAX) ++n;
    return n;
}

// Orders by the unsigned value of the UTF-16 units, with case and without language rules: "Z"
// comes before "a". A null text is reported and then compared as an empty one.
int Compare(const Char* s1, const Char* s2) {
    ZV_ASSERT_MSG(s1 != nullptr, u"s1 != NULL");
    ZV_ASSERT_MSG(s2 != nullptr, u"s2 != NULL");
    if (s1 == nullptr) s1 = u"";
    if (s2 == nullptr) s2 = u"";
    for (;; ++s1, ++s2) {
        const uint16_t a = *s1, b = *s2;
        if (a != b) return a < b ? -1 : 1;
        if (a == 0) return 0;
    }
}

bool IsEqualNoCase(const Char* a, const Char* b) {
    if (a == nullptr) a = u"";
    if (b == nullptr) b = u"";
    // Equal lengths are established first, so the loop can watch the end of "a" alone without
    // running past the end of "b".
    if (GetLength(a) != GetLength(b)) return false;
    for (; *a != 0; ++a, ++b) {
        if (FoldCase(*a) != FoldCase(*b)) return false;
    }
    return true;
}

// Stores as much as fits and terminates it: 10 characters into a capacity of 8 leave the first 7
// and a report. An unusable destination is reported and not written.
void Copy(Buffer destination, const Char* source) {
    if (source == nullptr) source = u"";
    ZV_ASSERT_MSG(destination.m_Buffer != source, u"destination.m_Buffer != source");
    ZV_ASSERT_MSG(destination.m_BufferSize >= 1, u"destination.m_BufferSize >= 1");
    const int length = GetLength(source);
    ZV_ASSERT_MSG(length < destination.m_BufferSize, u"GetLength( source ) < destination.m_BufferSize");
    if (destination.m_Buffer == nullptr || destination.m_BufferSize < 1) {
        ReportFailedResult();
        return;
    }
    if (destination.m_Buffer == source) {
        // Copying a text onto itself leaves it; it is only cut to the capacity.
        if (length >= destination.m_BufferSize) {
            destination.m_Buffer[destination.m_BufferSize - 1] = 0;
            ReportFailedResult();
        }
        return;
    }
    const int n = length < destination.m_BufferSize ? length : destination.m_BufferSize - 1;
    // The length was measured before anything is written, and memmove allows the source to lie
    // inside the destination.
    std::memmove(destination.m_Buffer, source, static_cast<size_t>(n) * sizeof(Char));
    destination.m_Buffer[n] = 0;
    if (n < length) ReportFailedResult();
}

// Copies up to nCount characters from iFirst. A source that ends early is no failure: "abcdef"
// from 4 with a count of 5 gives "ef". Only a destination too small for the characters found
// counts as a cut.
void CopySubString(Buffer destination, const Char* source, int iFirst, int nCount) {
    if (source == nullptr) source = u"";
    ZV_ASSERT_MSG(iFirst >= 0, u"iFirst >= 0");
    ZV_ASSERT_MSG(nCount >= 0, u"nCount >= 0");
    ZV_ASSERT_MSG(nCount < destination.m_BufferSize, u"nCount < destination.m_BufferSize");
    if (destination.m_Buffer == nullptr || destination.m_BufferSize < 1) {
        ReportFailedResult();
        return;
    }
    // A negative count leaves an empty, terminated text and not the old contents.
    if (nCount < 0) {
        destination.m_Buffer[0] = 0;
        ReportFailedResult();
        return;
    }
    const int length = GetLength(source);
    // A start outside the source gives an empty result.
    const Char* from = (iFirst >= 0 && iFirst <= length) ? source + iFirst : source + length;
    int available = 0;
    while (available < nCount && from[available] != 0) ++available;
    const int n = available < destination.m_BufferSize ? available : destination.m_BufferSize - 1;
    std::memmove(destination.m_Buffer, from, static_cast<size_t>(n) * sizeof(Char));
    destination.m_Buffer[n] = 0;
    if (n < available) ReportFailedResult();
}

// Appends what fits behind the present text: "abcde" and "xyz" in a capacity of 8 give "abcdexy"
// and a report. The destination must already hold a text.
void Concatenate(Buffer destination, const Char* source) {
    if (source == nullptr) source = u"";
    ZV_ASSERT_MSG(destination.m_Buffer != source, u"destination.m_Buffer != source");
    ZV_ASSERT_MSG(destination.m_BufferSize >= 1, u"destination.m_BufferSize >= 1");
    if (destination.m_Buffer == nullptr || destination.m_BufferSize < 1) {
        ReportFailedResult();
        return;
    }
    // The destination's own length, never read past its capacity.
    int length = 0;
    while (length < destination.m_BufferSize && destination.m_Buffer[length] != 0) ++length;
    const int sourceLength = GetLength(source);
    ZV_ASSERT_MSG(static_cast<int64_t>(length) + sourceLength < destination.m_BufferSize,
                  u"GetLength( destination.m_Buffer ) + GetLength( source ) < destination.m_BufferSize");
    // No terminator was found within the capacity. The last character gives way to one, and
    // nothing is appended.
    if (length >= destination.m_BufferSize) {
        destination.m_Buffer[destination.m_BufferSize - 1] = 0;
        ReportFailedResult();
        return;
    }
    // Cannot be negative, since the full buffer has returned above. It leaves one place for the
    // terminator.
    const int room = destination.m_BufferSize - 1 - length;
    const int n = sourceLength < room ? sourceLength : room;
    // The source may be part of the destination's own text.
    std::memmove(destination.m_Buffer + length, source, static_cast<size_t>(n) * sizeof(Char));
    destination.m_Buffer[length + n] = 0;
    if (n < sourceLength) ReportFailedResult();
}

// Works completely or not at all: where Copy cuts a text that does not fit, this leaves it
// unchanged. A position equal to the length appends.
void InsertCharacter(Buffer destination, int position, Char character) {
    const int length = destination.m_Buffer ? GetLength(destination.m_Buffer) : 0;
    const int64_t newLength = static_cast<int64_t>(length) + 1;
    ZV_ASSERT_MSG(position >= 0, u"position >= 0");
    ZV_ASSERT_MSG(position <= length, u"position <= GetLength( destination.m_Buffer )");
    ZV_ASSERT_MSG(newLength < destination.m_BufferSize, u"newLength < destination.m_BufferSize");
    // After a failed check the text stays as it was.
    if (destination.m_Buffer == nullptr || position < 0 || position > length ||
        newLength >= destination.m_BufferSize) {
        return;
    }
    // The count includes the terminator. Inserting at 2 in "abd" moves "d" and the terminator, two
    // characters, one place up.
    std::memmove(destination.m_Buffer + position + 1, destination.m_Buffer + position,
                 static_cast<size_t>(length - position + 1) * sizeof(Char));
    destination.m_Buffer[position] = character;
}

// Removes matches in one pass from left to right and does not look again at what closes up: taking
// "ab" out of "aabb" leaves "ab".
void RemoveSubString(Buffer destination, const Char* pattern) {
    const int patternLength = GetLength(pattern);
    // No caller removes the empty pattern; it would match everywhere, so the text stays.
    if (patternLength == 0 || destination.m_Buffer == nullptr || destination.m_BufferSize < 1) return;
    // The working copy is at most 2,023 characters; longer texts are cut by the copy.
    FixedString<2024> work;
    // Scanning a copy lets the result be written over the destination from its start without
    // disturbing the text still to be read.
    work = destination.m_Buffer;
    const Char* text = work.CStr();
    int out = 0;
    for (int i = 0; text[i] != 0;) {
        int matched = 0;
        while (matched < patternLength && text[i + matched] == pattern[matched]) ++matched;
        if (matched == patternLength) {
            i += patternLength;
            continue;
        }
        if (out < destination.m_BufferSize - 1) destination.m_Buffer[out++] = text[i];
        ++i;
    }
    destination.m_Buffer[out] = 0;
}

void Format(Buffer destination, const Char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(destination, format, args);
    va_end(args);
}

// Formats straight into the destination while the arguments are being read, so no text argument
// may lie in the destination. A null format gives an empty text.
void FormatV(Buffer destination, const Char* format, va_list args) {
    if (destination.m_Buffer == nullptr || destination.m_BufferSize < 1) {
        ReportFailedResult();
        return;
    }
    FormatOutput out(destination.m_Buffer, destination.m_BufferSize);
    va_list copy;
    // FormatInto needs a pointer to a va_list. Where that type is an array, the parameter has
    // decayed to a pointer and its address would have the wrong type; a local copy works
    // everywhere.
    va_copy(copy, args);
    FormatInto(out, format, &copy);
    va_end(copy);
    out.Finish();
    if (out.WasCut()) ReportFailedResult();
}

// Adds to the text's present contents and is never cut. Arguments must not point into the text,
// because growing it may move its storage.
void AppendFormatV(std::u16string& text, const Char* format, va_list args) {
    FormatOutput out(&text);
    va_list copy;
    va_copy(copy, args);
    FormatInto(out, format, &copy);
    va_end(copy);
}

const Char* FormatToStaticBuffer(const Char* format, ...) {
    va_list args;
    va_start(args, format);
    // The size repeats the buffer's declaration and must change with it. A former result must not
    // be passed as an argument, since it would be overwritten while being read.
    FormatV({g_StaticFormatBuffer, 2400}, format, args);
    va_end(args);
    return g_StaticFormatBuffer;
}

const Char* Find(const Char* text, const Char* pattern) {
    if (text == nullptr || pattern == nullptr) return nullptr;
    // The empty pattern matches at the start, even in an empty text.
    if (*pattern == 0) return text;
    for (; *text != 0; ++text) {
        int i = 0;
        while (pattern[i] != 0 && text[i] == pattern[i]) ++i;
        if (pattern[i] == 0) return text;
    }
    return nullptr;
}

const Char* FindChar(const Char* text, Char c) {
    if (text == nullptr) return nullptr;
    for (; *text != 0; ++text) {
        if (*text == c) return text;
    }
    // The loop ends on the terminator, so searching for 0 gives the address of the text's end, as
    // strchr does.
    return c == 0 ? text : nullptr;
}

const Char* FindLastChar(const Char* text, Char c) {
    if (text == nullptr) return nullptr;
    const Char* found = nullptr;
    for (; *text != 0; ++text) {
        if (*text == c) found = text;
    }
    // The same rule as in FindChar: 0 finds the terminator, and a character that does not occur
    // gives null.
    return c == 0 ? text : found;
}

void ReportNullText() { ZV_ASSERT_MSG(false, u"s != NULL"); }

}  // namespace StringLibrary

DynamicString::DynamicString(const DynamicString& other) { Append(other.CStr()); }

DynamicString::~DynamicString() {
    delete[] m_Buffer;
    m_Buffer = nullptr;
    m_BufferSize = 0;
}

// Grows to exactly what is needed, terminator included: "abc" and "de" take 3 + 2 + 1 = 6
// characters. A buffer that is large enough is used in place, so its size never shrinks here.
void DynamicString::Append(const Char* text) {
    if (text == nullptr) text = u"";
    const int64_t needed = static_cast<int64_t>(StringLibrary::GetLength(text)) + 1 +
                           (m_Buffer != nullptr ? StringLibrary::GetLength(m_Buffer) : 0);
    if (needed > INT_MAX) {
        ReportFailedResult();
        return;
    }
    if (needed > m_BufferSize) {
        const int newSize = static_cast<int>(needed);
        // The members change only after the new buffer is complete, so if this allocation throws,
        // the string still holds its old text.
        Char* buffer = new Char[static_cast<size_t>(newSize)];
        if (m_Buffer != nullptr) {
            StringLibrary::Copy({buffer, newSize}, m_Buffer);
        } else {
            ZV_ASSERT_MSG(newSize > 0, u"newSize > 0");
            buffer[0] = 0;
        }
        // The appended text may live in the old buffer: append before freeing it.
        StringLibrary::Concatenate({buffer, newSize}, text);
        delete[] m_Buffer;
        m_Buffer = buffer;
        m_BufferSize = newSize;
        return;
    }
    StringLibrary::Concatenate(GetBuffer(), text);
}

DynamicString& DynamicString::operator=(const Char* text) {
    // Assigning the string's own buffer must stop here, because emptying the buffer below would
    // erase the text to be assigned.
    if (text != nullptr && text == m_Buffer) return *this;
    ZV_ASSERT_MSG(m_Buffer != nullptr, u"m_Buffer != NULL");
    ZV_ASSERT_MSG(m_BufferSize > 0, u"m_BufferSize > 0");
    if (m_Buffer != nullptr && m_BufferSize > 0) {
        // A text inside our own buffer is kept before the buffer is emptied.
        if (text != nullptr && text > m_Buffer && text < m_Buffer + m_BufferSize) {
            const std::u16string kept(text);
            m_Buffer[0] = 0;
            Append(kept.c_str());
            return *this;
        }
        // Only the text is emptied. The buffer and its size stay, so a shorter text assigned later
        // needs no allocation.
        m_Buffer[0] = 0;
    }
    // Without a buffer the append makes one.
    Append(text);
    return *this;
}

DynamicString& DynamicString::operator=(const DynamicString& other) {
    if (this == &other) return *this;
    return *this = other.CStr();
}

const Char* DynamicString::CStr() const { return m_Buffer != nullptr ? m_Buffer : u""; }

namespace StringConvert {

// Returns the lowest index whose name equals the text, case included. The name that toName gives
// for -1 is accepted as well and returns -1 without an error message, whereas an unknown name
// returns -1 with one.
int ToEnum(const Char* name, int count, const Char* (*toName)(int), const char* typeName) {
    if (name == nullptr) name = u"";
    if (toName != nullptr) {
        for (int i = 0; i < count; ++i) {
            const Char* candidate = toName(i);
            if (candidate != nullptr && StringLibrary::Compare(candidate, name) == 0) return i;
        }
        const Char* invalid = toName(-1);
        if (invalid != nullptr && StringLibrary::Compare(invalid, name) == 0) return -1;
    }
    FixedString<512> wideTypeName;
    ToWideChar(wideTypeName.GetBuffer(), typeName ? typeName : "");
    Error(u"Failed to convert '%s' to a %s::enum value.\n", name, wideTypeName.CStr());
    return -1;
}

// Joins the names with ", " and leaves out null and empty ones, so gaps in the numbering add no
// stray separators.
std::u16string KnownNames(int count, const Char* (*toName)(int)) {
    std::u16string known;
    if (toName == nullptr) return known;
    for (int i = 0; i < count; ++i) {
        const Char* candidate = toName(i);
        if (candidate == nullptr || candidate[0] == 0) continue;
        if (!known.empty()) known += u", ";
        known += candidate;
    }
    return known;
}

void ToWideChar(StringLibrary::Buffer destination, const char* source) {
    ZV_ASSERT_MSG(destination.m_BufferSize >= 1, u"destination.m_BufferSize >= 1");
    ZV_ASSERT_MSG(destination.m_BufferSize >= 1, u"destinationSize >= 1");
    if (destination.m_Buffer == nullptr || destination.m_BufferSize < 1) return;
    const std::u16string wide = FromUtf8(source ? source : "");
    const size_t capacity = static_cast<size_t>(destination.m_BufferSize);
    // The whole text and its terminator must fit; a longer one is cut and reported.
    const bool fits = wide.size() + 1 <= capacity;
    // Counts UTF-16 units after the conversion, not source bytes, and keeps one place for the
    // terminator.
    const size_t n = fits ? wide.size() : capacity - 1;
    std::memcpy(destination.m_Buffer, wide.data(), n * sizeof(Char));
    destination.m_Buffer[n] = 0;
    destination.m_Buffer[capacity - 1] = 0;
    ZV_ASSERT_MSG(fits, u"nResult != 0");
}

const char* ToMultiByte(const Char* source) {
    constexpr size_t kSize = sizeof(g_MultiByteBuffer);
    const std::string narrow = ToUtf8(source);
    bool fits = narrow.size() + 1 <= kSize;
    // When the text is cut, n indexes the first byte left out. While that is a continuation byte
    // (binary 10xxxxxx) the cut moves back, so a three-byte character starting at 254 goes
    // entirely and 254 bytes remain.
    size_t n = fits ? narrow.size() : kSize - 1;
    // A cut never splits a character's bytes.
    if (!fits) {
        while (n > 0 && (static_cast<unsigned char>(narrow[n]) & 0xC0) == 0x80) --n;
    }
    std::memcpy(g_MultiByteBuffer, narrow.data(), n);
    g_MultiByteBuffer[n] = 0;
    g_MultiByteBuffer[kSize - 1] = 0;
    ZV_ASSERT_MSG(fits, u"nResult != 0");
    return g_MultiByteBuffer;
}

std::u16string FromUtf8(std::string_view utf8) {
    std::u16string result;
    // Valid UTF-8 never yields more UTF-16 units than it has bytes, four bytes giving two units at
    // most, so this is enough room for it.
    result.reserve(utf8.size());
    const uint8_t* p = reinterpret_cast<const uint8_t*>(utf8.data());
    size_t left = utf8.size();
    while (left > 0) {
        char32_t cp;
        // The loop ends only because decoding uses up bytes; DecodeUtf8 must consume at least one
        // and no more than are left.
        const size_t used = Utf::DecodeUtf8(p, left, cp);
        p += used;
        left -= used;
        Char units[2];
        const int n = Utf::EncodeUtf16(cp, units);
        result.append(units, static_cast<size_t>(n));
    }
    return result;
}

std::string ToUtf8(std::u16string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // Two halves of a pair make one character and both are consumed: D83D DE00 becomes
        // U+1F600, four bytes in UTF-8. The length check keeps a high half at the end from looking
        // past the text; a half without its partner is encoded by itself.
        if (Utf::IsHighSurrogate(cp) && i + 1 < text.size() && Utf::IsLowSurrogate(text[i + 1])) {
            cp = Utf::CombineSurrogates(cp, text[i + 1]);
            ++i;
        }
        char bytes[4];
        const int n = Utf::EncodeUtf8(cp, bytes);
        result.append(bytes, static_cast<size_t>(n));
    }
    return result;
}

}  // namespace StringConvert

}  // namespace Zorv

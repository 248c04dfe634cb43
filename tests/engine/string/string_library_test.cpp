/*
 * Checks the string helpers: formatting, bounded copying and editing, comparison, searching, the
 * growing string, and conversion between UTF-16 and UTF-8. Texts that do not fit are cut and
 * reported through asserts, so many tests hold a ReportRecorder and compare the exact assert texts
 * as well as the result. The recorder gathers reports until Clear is called, which is why tests
 * clear it between steps. Capacities include the terminator throughout: a buffer of 256 holds 255
 * characters.
 */
#include "engine/string/string_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

std::string U8(const std::u16string& s) { return StringConvert::ToUtf8(s); }
std::string U8(const Char* s) { return StringConvert::ToUtf8(s); }

// Passes its variable arguments through FormatV, as the public entry points would, and returns a
// copy made before the local buffer goes away. The buffer holds 1023 characters, so longer
// expectations would be cut here.
std::u16string F(const Char* format, ...) {
    FixedString<1024> out;
    va_list args;
    va_start(args, format);
    StringLibrary::FormatV(out.GetBuffer(), format, args);
    va_end(args);
    return out.CStr();
}

// Builds a double from its exact bits, since the sign and payload of a NaN cannot be written
// dependably as a literal. The memcpy avoids reading the integer through a pointer of another
// type.
double BitsToDouble(uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof(d));
    return d;
}

TEST(FormatTest, ConversionsWithWindowsWideMeanings) {
    int dummy = 0;
    // The formatting runs while the table is being built, before the first comparison. Some rows
    // are easy to misread: in %08.3x the precision turns zero padding off, so 255 becomes five
    // blanks and "0ff"; a negative star width aligns left; 1.005 is stored slightly below its
    // decimal value and so prints as 1.00; and a NaN with its quiet bit clear prints as nan(snan).
    // %n is copied as text, so dummy only fills its argument slot.
    const struct {
        std::u16string got;
        const char* expected;
    } cases[] = {
        {F(u"%d", 12345), "12345"},
        {F(u"%i|%5d|%-5d|", -7, 42, 42), "-7|   42|42   |"},
        {F(u"%05d %+d % d", -42, 5, 5), "-0042 +5  5"},
        {F(u"%x %X %#x %#010x %08.3x", 255, 255, 255, 255, 255), "ff FF 0xff 0x000000ff      0ff"},
        {F(u"%u", 4294967295u), "4294967295"},
        {F(u"%I64d %lld", INT64_MIN, 1234567890123ll), "-9223372036854775808 1234567890123"},
        // 'l' is 32 bits on Windows.
        {F(u"%lu %ld", 4000000000u, -5), "4000000000 -5"},
        {F(u"%c%c", u'Z', 0xE9), "Z\xC3\xA9"},
        {F(u"[%s] [%5s] [%-5s] [%.2s]", u"abc", u"ab", u"ab", u"abcdef"), "[abc] [   ab] [ab   ] [ab]"},
        {F(u"%s", static_cast<const Char*>(nullptr)), "(null)"},
        {F(u"%-*s|%*d|%*d", 6, u"ab", 4, 7, -4, 7), "ab    |   7|7   "},
        {F(u"%ls %hs %S", u"wide", "narrow", "also"), "wide narrow also"},
        {F(u"%%|100%%"), "%|100%"},
        // Floats arrive widened to double and print correctly rounded.
        {F(u"%f", static_cast<double>(0.1f)), "0.100000"},
        {F(u"%f", -0.0), "-0.000000"},
        {F(u"%.2f %.0f %.0f %08.3f", 1.005, 0.4, 2.5000001, -3.14159), "1.00 0 3 -003.142"},
        {F(u"%f", static_cast<double>(1e20f)), "100000002004087734272.000000"},
        {F(u"%e %E", 12345.678, 0.00012), "1.234568e+04 1.200000E-04"},
        {F(u"%g %g %g %g %G", 0.0001, 1e-5, 100000.0, 1e6, 1e-10), "0.0001 1e-05 100000 1e+06 1E-10"},
        {F(u"%+.1f % .1f", 1.26, 1.74), "+1.3  1.7"},
        // Infinities and NaNs in the Windows runtime's spelling.
        {F(u"%f %f %5.1f", std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
           -std::numeric_limits<double>::infinity()),
         "inf -inf  -inf"},
        {F(u"%f %f %F", BitsToDouble(0xFFF8000000000000ull), BitsToDouble(0x7FF8000000000000ull),
           BitsToDouble(0xFFF8000000000000ull)),
         "-nan(ind) nan -NAN(IND)"},
        {F(u"%f", BitsToDouble(0x7FF0000000000001ull)), "nan(snan)"},
        {F(u"%p", reinterpret_cast<void*>(static_cast<uintptr_t>(0x12AB))), "00000000000012AB"},
        // Unknown conversions and a lone trailing '%' are copied as written.
        {F(u"a%yb%"), "a%yb%"},
        {F(u"%d%n", 3, &dummy), "3%n"},
        // Surrogate pairs pass through as their two units.
        {F(u"%s!", u"\U0001F600"), "\xF0\x9F\x98\x80!"},
    };
    for (const auto& c : cases) EXPECT_EQ(U8(c.got), c.expected);
}

TEST(FormatTest, CutAtCapacityWithReport) {
    ReportRecorder reports;
    // Four units hold three characters and the terminator, so "12345" is cut to "123".
    Char small[4];
    StringLibrary::Format({small, 4}, u"%d", 12345);
    EXPECT_EQ(U8(small), "123");
    EXPECT_EQ(reports.CountAsserts(u"! FAILED( hr )"), 1);

    reports.Clear();
    // Five digits and the terminator fill the six units exactly, which must not count as a cut.
    Char exact[6];
    StringLibrary::Format({exact, 6}, u"%d", 12345);
    EXPECT_EQ(U8(exact), "12345");
    EXPECT_TRUE(reports.IsEmpty());

    // A huge width is cut like any other text and never written past the buffer.
    Char padded[8];
    // The star takes a width of one billion. Seven blanks fill the buffer before the digit is
    // reached, and the terminator takes the eighth unit.
    StringLibrary::Format({padded, 8}, u"%*d", 1000000000, 1);
    EXPECT_EQ(U8(padded), "       ");
    EXPECT_EQ(reports.CountAsserts(u"! FAILED( hr )"), 1);

    reports.Clear();
    // With a capacity of zero there is no room even for the terminator, so the unit must stay
    // untouched although the cut is still reported.
    Char none[1] = {u'x'};
    StringLibrary::Format({none, 0}, u"%d", 1);
    EXPECT_EQ(none[0], u'x');
    EXPECT_EQ(reports.CountAsserts(u"! FAILED( hr )"), 1);
}

TEST(FormatTest, StaticBufferHoldsAtMost2399Characters) {
    ReportRecorder reports;
    const std::u16string longText(3000, u'q');
    const Char* result = StringLibrary::FormatToStaticBuffer(u"%s", longText.c_str());
    EXPECT_EQ(StringLibrary::GetLength(result), 2399);
    EXPECT_EQ(reports.CountAsserts(u"! FAILED( hr )"), 1);
    // A short text formatted after the cut one comes back whole, with nothing left over from the
    // 2399 characters before it.
    EXPECT_EQ(U8(StringLibrary::FormatToStaticBuffer(u"%d-%s", 7, u"x")), "7-x");
}

TEST(FormatTest, AppendFormatIsNeverCut) {
    std::u16string text = u">";
    // AppendFormatV takes a va_list, so this wrapper collects the arguments and ends the list
    // after the call.
    auto append = [&text](const Char* format, ...) {
        va_list args;
        va_start(args, format);
        StringLibrary::AppendFormatV(text, format, args);
        va_end(args);
    };
    append(u"%s=%d;", u"a", 1);
    append(u"%*d", 5000, 2);
    // One character was there before, "a=1;" adds four and the padded number 5000; the last
    // character shows that the digit survived behind its 4999 blanks.
    EXPECT_EQ(text.size(), 1u + 4u + 5000u);
    EXPECT_EQ(text.substr(0, 5), u">a=1;");
    EXPECT_EQ(text.back(), u'2');
}

TEST(StringLibraryTest, CopyCutsAndReportsInOrder) {
    ReportRecorder reports;
    const std::u16string source(300, u'a');
    FixedString<256> destination;
    StringLibrary::Copy(destination.GetBuffer(), source.c_str());
    EXPECT_EQ(destination.GetLength(), 255);
    // The length check fires first and the failed copy second. The order is part of what is
    // tested, so the whole list is compared.
    EXPECT_EQ(reports.Asserts(),
              (std::vector<std::u16string>{u"GetLength( source ) < destination.m_BufferSize", u"! FAILED( hr )"}));

    reports.Clear();
    // 255 characters are the longest text that fits in 256 units without a report.
    const std::u16string fits(255, u'b');
    StringLibrary::Copy(destination.GetBuffer(), fits.c_str());
    EXPECT_EQ(destination.GetLength(), 255);
    EXPECT_TRUE(reports.IsEmpty());

    // A buffer without any capacity trips an assert of its own, and nothing is written.
    Char zero[1] = {u'z'};
    StringLibrary::Copy({zero, 0}, u"abc");
    EXPECT_EQ(zero[0], u'z');
    EXPECT_EQ(reports.CountAsserts(u"destination.m_BufferSize >= 1"), 1);
}

TEST(StringLibraryTest, CopySubString) {
    ReportRecorder reports;
    FixedString<8> d;
    StringLibrary::CopySubString(d.GetBuffer(), u"abcdef", 2, 3);
    EXPECT_EQ(U8(d.CStr()), "cde");
    // The count of 7 runs past the source but is still below the buffer size of 8, so the call
    // stays silent and copies the two characters that remain.
    StringLibrary::CopySubString(d.GetBuffer(), u"abcdef", 4, 7);  // stops at the end of the source
    EXPECT_EQ(U8(d.CStr()), "ef");
    StringLibrary::CopySubString(d.GetBuffer(), u"abc", 9, 2);  // start outside: empty
    EXPECT_EQ(U8(d.CStr()), "");
    EXPECT_TRUE(reports.IsEmpty());

    // A count of 10 is not below the buffer size of 8, so seven characters are kept and both
    // asserts fire.
    StringLibrary::CopySubString(d.GetBuffer(), u"abcdefghijkl", 0, 10);
    EXPECT_EQ(U8(d.CStr()), "abcdefg");
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"nCount < destination.m_BufferSize", u"! FAILED( hr )"}));

    reports.Clear();
    // A negative count is reported and leaves an empty text, replacing what the buffer held.
    StringLibrary::CopySubString(d.GetBuffer(), u"abc", 0, -1);
    EXPECT_EQ(U8(d.CStr()), "");
    EXPECT_EQ(reports.CountAsserts(u"nCount >= 0"), 1);
}

TEST(StringLibraryTest, ConcatenateCutsWhatDoesNotFit) {
    ReportRecorder reports;
    FixedString<6> d(u"abc");
    d.Append(u"de");
    EXPECT_EQ(U8(d.CStr()), "abcde");
    EXPECT_TRUE(reports.IsEmpty());
    // The five characters already fill the six units, so none of "fgh" is added, and the old text
    // must survive the failed call.
    d.Append(u"fgh");
    EXPECT_EQ(U8(d.CStr()), "abcde");
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{
                                     u"GetLength( destination.m_Buffer ) + GetLength( source ) < destination.m_BufferSize",
                                     u"! FAILED( hr )"}));
}

TEST(StringLibraryTest, CompareIsOrdinalOverUnsignedUnits) {
    // Results are exactly -1, 0 or 1, and a text sorts before any longer text that starts with it.
    EXPECT_EQ(StringLibrary::Compare(u"a", u"ab"), -1);
    EXPECT_EQ(StringLibrary::Compare(u"b", u"ab"), 1);
    EXPECT_EQ(StringLibrary::Compare(u"", u""), 0);
    EXPECT_EQ(StringLibrary::Compare(u"abc", u"abc"), 0);
    EXPECT_EQ(StringLibrary::Compare(u"B", u"a"), -1);
    // Read as a signed 16-bit value, 0xFFFF would be -1 and sort before 'a'.
    EXPECT_EQ(StringLibrary::Compare(u"\xFFFF", u"a"), 1);
}

TEST(StringLibraryTest, IsEqualNoCaseFoldsAsciiOnly) {
    EXPECT_TRUE(StringLibrary::IsEqualNoCase(u"Sound", u"SOUND"));
    EXPECT_FALSE(StringLibrary::IsEqualNoCase(u"Sound", u"Sounds"));
    EXPECT_TRUE(StringLibrary::IsEqualNoCase(u"", u""));
    EXPECT_TRUE(StringLibrary::IsEqualNoCase(u"a_1[z]", u"A_1[Z]"));
    // Only a-z fold; the characters 32 below other characters are not touched.
    EXPECT_FALSE(StringLibrary::IsEqualNoCase(u"{", u"["));
    // These two letters also differ by 32 (0xE9 and 0xC9), yet they stay distinct because they lie
    // outside ASCII.
    EXPECT_FALSE(StringLibrary::IsEqualNoCase(u"\u00E9", u"\u00C9"));
}

TEST(StringLibraryTest, InsertCharacter) {
    ReportRecorder reports;
    FixedString<5> d(u"abc");
    // A position equal to the length is allowed and appends.
    StringLibrary::InsertCharacter(d.GetBuffer(), 3, u'd');
    EXPECT_EQ(U8(d.CStr()), "abcd");
    // Unlike Copy and Append, a full buffer makes this call do nothing at all: no character is
    // pushed off the end, and only the one assert is raised.
    StringLibrary::InsertCharacter(d.GetBuffer(), 0, u'x');  // full: 4 characters in 5
    EXPECT_EQ(U8(d.CStr()), "abcd");
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"newLength < destination.m_BufferSize"}));

    FixedString<8> e(u"ac");
    StringLibrary::InsertCharacter(e.GetBuffer(), 1, u'b');
    EXPECT_EQ(U8(e.CStr()), "abc");
    reports.Clear();
    StringLibrary::InsertCharacter(e.GetBuffer(), 5, u'z');
    EXPECT_EQ(U8(e.CStr()), "abc");
    EXPECT_EQ(reports.CountAsserts(u"position <= GetLength( destination.m_Buffer )"), 1);
}

TEST(StringLibraryTest, RemoveSubString) {
    FixedString<16> d(u"a\nb\n");
    StringLibrary::RemoveSubString(d.GetBuffer(), u"\n");
    EXPECT_EQ(U8(d.CStr()), "ab");
    // Matches are taken from the left and do not overlap: the first "aa" goes, the third 'a' and
    // the 'x' stay, and the last "aa" goes, leaving "ax".
    FixedString<16> overlapping(u"aaaxaa");
    StringLibrary::RemoveSubString(overlapping.GetBuffer(), u"aa");
    EXPECT_EQ(U8(overlapping.CStr()), "ax");
    FixedString<16> tail(u"abca");
    StringLibrary::RemoveSubString(tail.GetBuffer(), u"ab");
    EXPECT_EQ(U8(tail.CStr()), "ca");

    ReportRecorder reports;
    std::vector<Char> big(3001, u'x');
    big[3000] = 0;
    StringLibrary::RemoveSubString({big.data(), 3001}, u"y");
    // No 'y' occurs in the 3000 characters, yet only 2023 remain: the call limits the length of
    // the text even when it removes nothing.
    EXPECT_EQ(StringLibrary::GetLength(big.data()), 2023);
}

TEST(StringLibraryTest, FindFunctions) {
    const Char* text = u"a.b.c";
    // The searches return pointers into the text passed in, so results are compared as offsets
    // from its start, and a miss is null.
    EXPECT_EQ(StringLibrary::Find(text, u".b"), text + 1);
    EXPECT_EQ(StringLibrary::Find(text, u"x"), nullptr);
    EXPECT_EQ(StringLibrary::FindChar(text, u'.'), text + 1);
    EXPECT_EQ(StringLibrary::FindLastChar(text, u'.'), text + 3);
    EXPECT_EQ(StringLibrary::FindLastChar(text, u'z'), nullptr);
}

TEST(DynamicStringTest, GrowsToExactlyWhatItHolds) {
    DynamicString s;
    s.Append(u"");
    // Appending an empty text still allocates room for the terminator. After that the capacity is
    // the length plus one: 4 for "abc", 6 for "abcde".
    EXPECT_EQ(s.GetCapacity(), 1);
    s.Append(u"abc");
    EXPECT_EQ(s.GetCapacity(), 4);
    s.Append(u"de");
    EXPECT_EQ(s.GetCapacity(), 6);
    EXPECT_EQ(U8(s.CStr()), "abcde");
    s = u"xy";  // fits: capacity kept
    EXPECT_EQ(s.GetCapacity(), 6);
    EXPECT_EQ(U8(s.CStr()), "xy");
    s = s.CStr();  // its own text: nothing happens
    EXPECT_EQ(U8(s.CStr()), "xy");
    // Source and destination overlap here, so the assignment must not release or overwrite the old
    // text before it has read it.
    s = s.CStr() + 1;  // a text inside its own buffer
    EXPECT_EQ(U8(s.CStr()), "y");

    DynamicString copy(s);
    EXPECT_EQ(U8(copy.CStr()), "y");
    copy = copy;
    EXPECT_EQ(U8(copy.CStr()), "y");
}

TEST(DynamicStringTest, AssignmentWithoutBufferReportsAndStillStores) {
    ReportRecorder reports;
    DynamicString s;
    // A string that has no buffer yet still reads as empty, and without a report: the list below
    // holds only the two asserts of the assignment.
    EXPECT_EQ(U8(s.CStr()), "");
    s = u"abc";
    EXPECT_EQ(U8(s.CStr()), "abc");
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"m_Buffer != NULL", u"m_BufferSize > 0"}));
}

// Supplies the names ToEnum searches. 0 and 2 share "Red" to show which match wins, and -1 has a
// name of its own.
const Char* ColorName(int i) {
    switch (i) {
        case -1: return u"Invalid";
        case 0: return u"Red";
        case 1: return u"Green";
        case 2: return u"Red";
        default: return u"";
    }
}

TEST(ToEnumTest, NamesValuesAndReports) {
    ReportRecorder reports;
    EXPECT_EQ(StringConvert::ToEnum(u"Green", 3, ColorName, "Color"), 1);
    EXPECT_EQ(StringConvert::ToEnum(u"Red", 3, ColorName, "Color"), 0);  // the first match wins
    // -1 is both the value named "Invalid" and the result for an unknown name; only the error
    // report tells the two apart.
    EXPECT_EQ(StringConvert::ToEnum(u"Invalid", 3, ColorName, "Color"), -1);
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(StringConvert::ToEnum(u"green", 3, ColorName, "Color"), -1);  // case-sensitive
    EXPECT_EQ(StringConvert::ToEnum(u"Blue", 3, ColorName, "Color"), -1);
    EXPECT_EQ(reports.Errors(), (std::vector<std::u16string>{u"Failed to convert 'green' to a Color::enum value.\n",
                                                             u"Failed to convert 'Blue' to a Color::enum value.\n"}));
}

TEST(ConvertTest, Utf8DecodingReplacesEachMaximalInvalidPart) {
    // One U+FFFD stands for the longest run of bytes that could still begin a valid character. E2
    // 82 is such a beginning and gives one, while ED cannot be followed by A0, so each of those
    // three bytes gives its own. The literal after FF is split because the hex escape would
    // otherwise swallow the 'a', and the last row passes lengths so that its embedded zero is
    // kept.
    const struct {
        std::string utf8;
        std::u16string expected;
    } cases[] = {
        {"abc", u"abc"},
        {"\xC3\xA9", u"\u00E9"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},           // overlong
        {"\xE2\x82", u"\uFFFD"},                 // cut short
        {"\xE2\x82x", u"\uFFFDx"},               // cut short before another character
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate is not a character
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xFF" "a\x80", u"\uFFFDa\uFFFD"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(StringConvert::FromUtf8(c.utf8), c.expected) << c.utf8;
}

TEST(ConvertTest, Utf8EncodingRoundTripsAndReplacesLoneSurrogates) {
    const std::u16string text = u"a\u00E9\u20AC\U0001F600z";
    EXPECT_EQ(StringConvert::ToUtf8(text), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
    EXPECT_EQ(StringConvert::FromUtf8(StringConvert::ToUtf8(text)), text);
    // A surrogate without its partner, whether high or low, becomes U+FFFD, which is EF BF BD in
    // UTF-8.
    EXPECT_EQ(StringConvert::ToUtf8(std::u16string(u"\xD800x")), "\xEF\xBF\xBDx");
    EXPECT_EQ(StringConvert::ToUtf8(std::u16string(u"x\xDC00")), "x\xEF\xBF\xBD");
    EXPECT_EQ(StringConvert::ToUtf8(static_cast<const Char*>(nullptr)), "");
}

TEST(ConvertTest, ToWideCharAndToMultiByteCutAndReport) {
    ReportRecorder reports;
    FixedString<8> wide;
    StringConvert::ToWideChar(wide.GetBuffer(), "h\xC3\xA9llo");
    EXPECT_EQ(U8(wide.CStr()), "h\xC3\xA9llo");
    EXPECT_TRUE(reports.IsEmpty());
    // Ten characters meet a buffer of eight units: seven are kept, followed by the terminator, and
    // the failed conversion is reported.
    StringConvert::ToWideChar(wide.GetBuffer(), "0123456789");
    EXPECT_EQ(U8(wide.CStr()), "0123456");
    EXPECT_EQ(reports.CountAsserts(u"nResult != 0"), 1);

    reports.Clear();
    EXPECT_STREQ(StringConvert::ToMultiByte(u"sound\\\u00E9.wav"), "sound\\\xC3\xA9.wav");
    EXPECT_TRUE(reports.IsEmpty());
    // 254 ASCII bytes then a two-byte character: the character does not fit and is left out whole.
    std::u16string longText(254, u'a');
    longText += u"\u00E9";
    EXPECT_EQ(std::strlen(StringConvert::ToMultiByte(longText.c_str())), 254u);
    EXPECT_EQ(reports.CountAsserts(u"nResult != 0"), 1);
}

TEST(FixedStringTest, SwapAndFormat) {
    FixedString<16> a(u"first"), b(u"second");
    a.Swap(b);
    EXPECT_EQ(U8(a.CStr()), "second");
    EXPECT_EQ(U8(b.CStr()), "first");
    // After the swap b holds "first", so a is overwritten with a text built from the other
    // string's buffer.
    a.Format(u"%s-%03d", b.CStr(), 7);
    EXPECT_EQ(U8(a.CStr()), "first-007");
    EXPECT_TRUE(a == u"first-007");
}

}  // namespace
}  // namespace Zorv

/*
 * Runs StringLibrary::Scan over literal inputs and checks both its return value and what it
 * stored. The return value counts stored fields; -1 means the input ended before anything could be
 * matched, and 0 means the first field or literal did not match. The output variables are shared
 * by successive calls within a test, so a value stays until a later scan overwrites it. Each test
 * takes one family of conversions: integers, floats, text with literals, and malformed calls.
 */
#include "engine/string/scan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace Zorv {
namespace {

std::string U8(const Char* s) { return StringConvert::ToUtf8(s); }

TEST(ScanTest, IntegersAndFieldCounts) {
    int a = -1, b = -1;
    EXPECT_EQ(StringLibrary::Scan(u"12 34", u"%d %d", &a, &b), 2);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 34);
    // A blank in the format matches any run of white space, TABs and line feeds too.
    EXPECT_EQ(StringLibrary::Scan(u"\t 5\t\t\n-6", u"%d %d", &a, &b), 2);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, -6);
    EXPECT_EQ(StringLibrary::Scan(u"7", u"%d %d", &a, &b), 1);
    EXPECT_EQ(a, 7);
    // Input that is empty or only white space gives -1, while "abc" and a sign without digits
    // below give 0: there was input, but no number.
    EXPECT_EQ(StringLibrary::Scan(u"", u"%d", &a), -1);
    EXPECT_EQ(StringLibrary::Scan(u"  \t", u"%d", &a), -1);
    EXPECT_EQ(StringLibrary::Scan(u"abc", u"%d", &a), 0);
    EXPECT_EQ(StringLibrary::Scan(u"+", u"%d", &a), 0);
    // The width ends the first field after "123", and the second carries on at "45" without
    // needing a blank between them.
    EXPECT_EQ(StringLibrary::Scan(u"12345", u"%3d%d", &a, &b), 2);
    EXPECT_EQ(a, 123);
    EXPECT_EQ(b, 45);
    // The star reads the 1 but neither stores nor counts it, so &a belongs to the second
    // conversion and the result is 1.
    EXPECT_EQ(StringLibrary::Scan(u"1 2", u"%*d %d", &a), 1);
    EXPECT_EQ(a, 2);

    unsigned u = 0;
    EXPECT_EQ(StringLibrary::Scan(u"0x1F", u"%x", &u), 1);
    EXPECT_EQ(u, 0x1Fu);
    EXPECT_EQ(StringLibrary::Scan(u"ffFFffFF", u"%X", &u), 1);
    EXPECT_EQ(u, 0xFFFFFFFFu);
    EXPECT_EQ(StringLibrary::Scan(u"0xg", u"%x", &u), 1);  // "0" read, "xg" left
    EXPECT_EQ(u, 0u);
    EXPECT_EQ(StringLibrary::Scan(u"4294967295", u"%u", &u), 1);
    EXPECT_EQ(u, 4294967295u);
    // %i takes the base from the prefix: 0x10 is 16, 010 is octal 8 and 10 is decimal.
    EXPECT_EQ(StringLibrary::Scan(u"0x10 010 10", u"%i %i %i", &a, &b, &u), 3);
    EXPECT_EQ(a, 16);
    EXPECT_EQ(b, 8);
    EXPECT_EQ(u, 10u);

    int64_t big = 0, other = 0;
    // The magnitude of INT64_MIN is one more than INT64_MAX, so reading it as a positive number
    // and negating it afterwards would overflow.
    EXPECT_EQ(StringLibrary::Scan(u"-9223372036854775808 1234567890123", u"%I64d %lld", &big, &other), 2);
    EXPECT_EQ(big, INT64_MIN);
    EXPECT_EQ(other, 1234567890123);
}

TEST(ScanTest, FloatsGoStraightToTheirType) {
    float f = 0;
    double d = 0;
    EXPECT_EQ(StringLibrary::Scan(u"0.1 0.1", u"%f %lf", &f, &d), 2);
    EXPECT_EQ(f, 0.1f);
    EXPECT_EQ(d, 0.1);
    // Rounded once to float: the decimal halfway between two floats goes to the even one,
    // where a detour through double would round twice.
    EXPECT_EQ(StringLibrary::Scan(u"1.00000005960464477539062500000001", u"%f", &f), 1);
    // This is 1 + 2^-23. The input lies just above the halfway point 1 + 2^-24; a double would
    // lose that small excess, and the second rounding would then fall to 1.0.
    EXPECT_EQ(f, 1.00000011920928955078125f);
    EXPECT_EQ(StringLibrary::Scan(u"-1.5e3", u"%f", &f), 1);
    EXPECT_EQ(f, -1500.0f);
    EXPECT_EQ(StringLibrary::Scan(u"  .5", u"%e", &f), 1);
    EXPECT_EQ(f, 0.5f);
    EXPECT_EQ(StringLibrary::Scan(u"3.", u"%g", &f), 1);
    EXPECT_EQ(f, 3.0f);
    // A value too large for the type still counts as a field and is stored as infinity.
    EXPECT_EQ(StringLibrary::Scan(u"1e999", u"%f", &f), 1);
    EXPECT_TRUE(std::isinf(f));
    EXPECT_EQ(StringLibrary::Scan(u"-0.0", u"%f", &f), 1);
    // -0.0 compares equal to 0.0, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(f));

    // An exponent mark without digits stays in the input.
    Char rest[8] = {};
    EXPECT_EQ(StringLibrary::Scan(u"2ex", u"%f%s", &f, rest), 2);
    EXPECT_EQ(f, 2.0f);
    EXPECT_EQ(U8(rest), "ex");

    // What the formatter prints for infinities and NaNs reads back.
    EXPECT_EQ(StringLibrary::Scan(u"inf -INF -nan(ind) nan", u"%f %lf %f %f", &f, &d, &f, &f), 4);
    // Three of the four fields write f, so this sees only the last one; d holds the -INF.
    EXPECT_TRUE(std::isnan(f));
    EXPECT_TRUE(std::isinf(d) && d < 0);
    EXPECT_EQ(StringLibrary::Scan(u"-nan(ind)", u"%lf", &d), 1);
    EXPECT_TRUE(std::isnan(d));
    EXPECT_EQ(StringLibrary::Scan(u".", u"%f", &f), 0);
}

TEST(ScanTest, TextAndLiterals) {
    Char a[16] = {}, b[16] = {};
    EXPECT_EQ(StringLibrary::Scan(u"abc def", u"%s %s", a, b), 2);
    EXPECT_EQ(U8(a), "abc");
    EXPECT_EQ(U8(b), "def");
    EXPECT_EQ(StringLibrary::Scan(u"abcdef", u"%3s", a), 1);
    EXPECT_EQ(U8(a), "abc");
    int n = 0;
    EXPECT_EQ(StringLibrary::Scan(u"Key: 7", u"Key: %d", &n), 1);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(StringLibrary::Scan(u"Kex: 7", u"Key: %d", &n), 0);
    // With no input left, even a literal gives -1, unlike the mismatch above, which gives 0.
    EXPECT_EQ(StringLibrary::Scan(u"", u"Key", &n), -1);
    EXPECT_EQ(StringLibrary::Scan(u"50 %", u"%d %%", &n), 1);
    EXPECT_EQ(StringLibrary::Scan(u"42abc", u"%d%s", &n, a), 2);
    EXPECT_EQ(U8(a), "abc");

    // Filled with dashes so that a terminator or an extra character written by %c would show.
    Char c[4] = {u'-', u'-', u'-', u'-'};
    EXPECT_EQ(StringLibrary::Scan(u" x", u"%c", c), 1);  // no white space is skipped
    EXPECT_EQ(c[0], u' ');
    EXPECT_EQ(c[1], u'-');
    EXPECT_EQ(StringLibrary::Scan(u"xyz", u"%2c", c), 1);
    EXPECT_EQ(c[1], u'y');
    EXPECT_EQ(c[2], u'-');

    EXPECT_EQ(StringLibrary::Scan(u"abc123", u"%[a-z]%d", a, &n), 2);
    EXPECT_EQ(U8(a), "abc");
    EXPECT_EQ(n, 123);
    EXPECT_EQ(StringLibrary::Scan(u"name=value", u"%[^=]=%s", a, b), 2);
    EXPECT_EQ(U8(a), "name");
    EXPECT_EQ(U8(b), "value");
    // A ']' straight after the opening bracket belongs to the set instead of closing it.
    EXPECT_EQ(StringLibrary::Scan(u"]x", u"%[]]", a), 1);
    EXPECT_EQ(U8(a), "]");
    EXPECT_EQ(StringLibrary::Scan(u"123", u"%[a-z]", a), 0);

    int used = 0;
    // %n stores the units consumed so far, here two blanks and two digits, and is not counted in
    // the result.
    EXPECT_EQ(StringLibrary::Scan(u"  12 rest", u"%d%n", &n, &used), 1);
    EXPECT_EQ(used, 4);
    EXPECT_EQ(StringLibrary::Scan(u"\u00E9t\u00E9 1", u"%s %d", a, &n), 2);
    EXPECT_EQ(U8(a), "\xC3\xA9t\xC3\xA9");
}

TEST(ScanTest, BadArgumentsAndFormats) {
    int n = 0;
    EXPECT_EQ(StringLibrary::Scan(nullptr, u"%d", &n), -1);
    // A format that stops after '%', names an unknown conversion or leaves a set open ends the
    // scan with no field stored.
    EXPECT_EQ(StringLibrary::Scan(u"1", u"%", &n), 0);
    EXPECT_EQ(StringLibrary::Scan(u"1", u"%y", &n), 0);
    Char a[8];
    EXPECT_EQ(StringLibrary::Scan(u"x", u"%[abc", a), 0);
}

}  // namespace
}  // namespace Zorv

#include "engine/string/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace Zorv {
namespace {

uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}
uint64_t Bits(double d) {
    uint64_t b;
    std::memcpy(&b, &d, 8);
    return b;
}

std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A text the routines take must give the C library's value and end where its conversion
// ends, as bytes and as 16-bit text alike; a text they decline is left to the general scan.
struct Taken {
    bool taken = false;
    size_t length = 0;  // characters of the number
};

template <class Real>
Taken ParseBoth(const std::string& text, Real& value) {
    Real fromBytes = 0, fromUnits = 0;
    const char* endBytes = NumberText::ParseDecimal(text.c_str(), fromBytes);
    const std::u16string wide = Widen(text);
    const char16_t* endUnits = NumberText::ParseDecimal(wide.c_str(), fromUnits);
    EXPECT_EQ(endBytes == nullptr, endUnits == nullptr) << text;
    if (endBytes == nullptr || endUnits == nullptr) return {};
    EXPECT_EQ(Bits(fromBytes), Bits(fromUnits)) << text;
    EXPECT_EQ(static_cast<size_t>(endBytes - text.c_str()), static_cast<size_t>(endUnits - wide.c_str())) << text;
    value = fromBytes;
    return {true, static_cast<size_t>(endBytes - text.c_str())};
}

// What the C library reads from the start of the text, and how far.
float LibraryFloat(const std::string& text, size_t& length) {
    char* end = nullptr;
    const float f = std::strtof(text.c_str(), &end);
    length = static_cast<size_t>(end - text.c_str());
    return f;
}
double LibraryDouble(const std::string& text, size_t& length) {
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    length = static_cast<size_t>(end - text.c_str());
    return d;
}

void ExpectLikeTheLibrary(const std::string& text) {
    float f = 0;
    const Taken tf = ParseBoth(text, f);
    if (tf.taken) {
        size_t length = 0;
        const float expected = LibraryFloat(text, length);
        EXPECT_EQ(Bits(f), Bits(expected)) << text;
        EXPECT_EQ(tf.length, length) << text;
    }
    double d = 0;
    const Taken td = ParseBoth(text, d);
    if (td.taken) {
        size_t length = 0;
        const double expected = LibraryDouble(text, length);
        EXPECT_EQ(Bits(d), Bits(expected)) << text;
        EXPECT_EQ(td.length, length) << text;
    }
}

TEST(NumberText, PrintedAndHandWrittenDecimalsReadAsTheCLibraryReadsThem) {
    struct Case {
        const char* text;
        bool takenAsFloat;  // false: left to the general scan
    };
    const Case cases[] = {
        {"0.100000", true},
        {"-0.000000", true},  // negative zero
        {"+1.500000", true},
        {"12.345678", true},
        {"-49.999996", true},
        {"0.000001", true},
        {"123456789.000000", true},
        {"1234567890.000000", true},  // ten whole digits: the digit-by-digit way
        {"1.5", true},
        {"1.", true},
        {".5", true},
        {"1e3", true},
        {"1.5E-3", true},
        {"1.000000e2", true},  // six decimals and then an exponent
        {"1.0000000", true},   // seven decimals
        {"000.5", true},
        {"0.0000000000000000000000000001e25", true},
        {"16777217", false},  // halfway between two floats: declined as a float
        {"3.4028236e38", false},
        {"1e-45", false},  // a subnormal float
        {"12345678901234567890", false},
        {"0x1p3", false},
        {"inf", false},
        {"nan", false},
        {"-", false},
        {".", false},
        {"", false},
        {"e5", false},
    };
    for (const Case& c : cases) {
        float f = 0;
        const Taken t = ParseBoth(std::string(c.text), f);
        EXPECT_EQ(t.taken, c.takenAsFloat) << c.text;
        ExpectLikeTheLibrary(c.text);
    }
    float zero = 1.0f;
    ASSERT_TRUE(ParseBoth(std::string("-0.000000"), zero).taken);
    EXPECT_TRUE(std::signbit(zero));
    // What follows a number is not part of it.
    for (const char* text : {"1.500000 ]", "2.250000\n", "-3.000000,4", "1.5x", "7.000000e", "7.000000e+"}) {
        ExpectLikeTheLibrary(text);
    }
}

// Every float printed as "%f" reads back as the C library reads the same text, and so do
// values of a few decimals as people write them.
TEST(NumberText, ManyPrintedFloatsReadAsTheCLibraryReadsThem) {
    uint32_t state = 424242u;
    int taken = 0;
    for (int k = 0; k < 200000; ++k) {
        state = state * 1664525u + 1013904223u;
        float f;
        std::memcpy(&f, &state, sizeof f);
        if (!std::isfinite(f)) continue;
        char text[512];
        std::snprintf(text, sizeof text, "%f", static_cast<double>(f));
        float read = 0;
        if (ParseBoth(std::string(text), read).taken) {
            ++taken;
            size_t length = 0;
            ASSERT_EQ(Bits(read), Bits(LibraryFloat(text, length))) << text;
        }
        std::snprintf(text, sizeof text, "%.*f", static_cast<int>(state >> 29), static_cast<double>(state % 100000u) / 37.0);
        ExpectLikeTheLibrary(text);
        // Mesh-sized values, nearly all of them taken by the six-decimal way.
        const float small = static_cast<float>(static_cast<int32_t>(state >> 4) % 200000000) / 1.0e6f;
        std::snprintf(text, sizeof text, "%f", static_cast<double>(small));
        ExpectLikeTheLibrary(text);
    }
    EXPECT_GT(taken, 1000);
}

// Six-decimal texts right at and around the points halfway between two floats, where a
// quick conversion could round the other way.
TEST(NumberText, SixDecimalsNextToHalfwayPointsRoundAsTheCLibraryRounds) {
    uint32_t state = 31337u;
    int checked = 0;
    for (int k = 0; k < 40000; ++k) {
        state = state * 1664525u + 1013904223u;
        // A float between about 1e-6 and 1e9, and the halfway point above it.
        const float f = std::ldexp(1.0f + static_cast<float>(state >> 9) / 8388608.0f, static_cast<int>(state % 50) - 20);
        const double halfway = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, 1e30f))) / 2.0;
        const double scaled = std::nearbyint(halfway * 1e6);
        if (!(scaled >= 1.0 && scaled < 9.0e14)) continue;
        for (int64_t delta = -3; delta <= 3; ++delta) {
            const int64_t units = static_cast<int64_t>(scaled) + delta;
            char text[64];
            std::snprintf(text, sizeof text, "%lld.%06lld", static_cast<long long>(units / 1000000),
                          static_cast<long long>(units % 1000000));
            float read = 0;
            if (ParseBoth(std::string(text), read).taken) {
                size_t length = 0;
                ASSERT_EQ(Bits(read), Bits(LibraryFloat(text, length))) << text;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100000);
}

TEST(NumberText, SmallIntsAndShortHexAreTakenOnlyWhenCertainlyInRange) {
    struct IntCase {
        const char* text;
        bool taken;
        int32_t value;
    };
    const IntCase ints[] = {{"0", true, 0},           {"-7", true, -7},         {"+12", true, 12},
                            {"999999999", true, 999999999}, {"-999999999", true, -999999999},
                            {"1000000000", false, 0}, {"2147483648", false, 0}, {"-", false, 0},
                            {"", false, 0},           {"x1", false, 0},         {"12 ", true, 12}};
    for (const IntCase& c : ints) {
        int32_t v = 0;
        const char* end = NumberText::ParseSmallInt(c.text, v);
        EXPECT_EQ(end != nullptr, c.taken) << c.text;
        if (end != nullptr) {
            EXPECT_EQ(v, c.value) << c.text;
            EXPECT_EQ(v, static_cast<int32_t>(std::strtol(c.text, nullptr, 10))) << c.text;
        }
    }
    struct HexCase {
        const char* text;
        bool taken;
        uint32_t value;
    };
    const HexCase hexes[] = {{"0", true, 0},
                             {"ffcccccc", true, 0xFFCCCCCCu},
                             {"FF333333", true, 0xFF333333u},
                             {"80808080 ", true, 0x80808080u},
                             {"1ffcccccc", false, 0},  // nine digits: the scan checks the range
                             {"0x1f", false, 0},       // the prefix is the scan's
                             {"-1", false, 0},
                             {"", false, 0},
                             {"g", false, 0}};
    for (const HexCase& c : hexes) {
        uint32_t v = 0;
        const char* end = NumberText::ParseShortHex(c.text, v);
        EXPECT_EQ(end != nullptr, c.taken) << c.text;
        if (end != nullptr) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace Zorv

#include "engine/archive/checksum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace Zorv {
namespace {

TEST(CheckSum, Fletcher32OfKnownData) {
    EXPECT_EQ(CheckSum::Fletcher32(nullptr, 0), 0xFFFFFFFFu);
    // The published check value of "abcdefgh" as four little-endian 16-bit words.
    const char text[] = "abcdefgh";
    uint32_t words[2];
    std::memcpy(words, text, sizeof words);
    EXPECT_EQ(CheckSum::Fletcher32(words, 2), 0xEBE19591u);
    // A single float is its one word.
    const float value = 1.5f;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    EXPECT_EQ(CheckSum::Fletcher32(value), CheckSum::Fletcher32(&bits, 1));
}

// 180 values fill exactly one block of 360 halves; 181 need a second block. Both sums end
// folded into 16 bits, also when a block's fold leaves a carry.
TEST(CheckSum, Fletcher32FoldsPerBlockAndOnceMoreAtTheEnd) {
    const std::vector<uint32_t> halfSet180(180, 0x80008000u);
    EXPECT_EQ(CheckSum::Fletcher32(halfSet180.data(), 180), 0x7EEA00B4u);
    const std::vector<uint32_t> halfSet181(181, 0x80008000u);
    EXPECT_EQ(CheckSum::Fletcher32(halfSet181.data(), 181), 0x005400B5u);
    const std::vector<uint32_t> ones(181, 0xFFFFFFFFu);
    EXPECT_EQ(CheckSum::Fletcher32(ones.data(), 181), 0xFFFFFFFFu);
}

// The one-float form folds twice like the pointer form: with a single fold these bit
// patterns would leave sum1 at 0x10000 and come out as 0xC0010000 and 0xC0810000.
TEST(CheckSum, TheFloatFormFoldsLikeThePointerForm) {
    struct Case {
        uint32_t bits;
        uint32_t expected;
    };
    const Case cases[] = {
        {0x4000C000u, 0xC0010001u},  // 2.01171875f
        {0x3F80C080u, 0xC0810001u},
        {0x00000000u, 0xFFFFFFFFu},  // the start values folded
        {0x3F800000u, 0x3F803F80u},  // 1.0f
        {0xFFFFFFFFu, 0xFFFFFFFFu},
        {0x00010001u, 0x00030002u},
    };
    for (const Case& c : cases) {
        float value;
        std::memcpy(&value, &c.bits, sizeof value);
        EXPECT_EQ(CheckSum::Fletcher32(value), c.expected) << std::hex << c.bits;
        EXPECT_EQ(CheckSum::Fletcher32(&c.bits, 1), c.expected) << std::hex << c.bits;
    }
    // A double is its two words through the same sum.
    const double d = 2.01171875;
    uint32_t words[2];
    std::memcpy(words, &d, sizeof words);
    EXPECT_EQ(CheckSum::Fletcher32(d), CheckSum::Fletcher32(words, 2));
}

// The one-float form, written out, is the pointer form over the float's word: every half at
// its extremes and next to them, and a spread of other patterns.
TEST(CheckSum, TheFloatFormIsThePointerFormForEveryPattern) {
    std::vector<uint32_t> halves = {0x0000u, 0x0001u, 0x0002u, 0x7FFFu, 0x8000u, 0x8001u, 0xFFFDu, 0xFFFEu, 0xFFFFu};
    std::vector<uint32_t> patterns;
    for (uint32_t low : halves) {
        for (uint32_t high : halves) patterns.push_back(high << 16 | low);
    }
    uint32_t state = 2026u;
    for (int k = 0; k < 100000; ++k) {
        state = state * 1664525u + 1013904223u;
        patterns.push_back(state);
    }
    for (uint32_t bits : patterns) {
        float value;
        std::memcpy(&value, &bits, sizeof value);
        ASSERT_EQ(CheckSum::Fletcher32(value), CheckSum::Fletcher32(&bits, 1)) << std::hex << bits;
    }
}

// The sum over many floats is the one-float checksums added in turn, for every count (the
// groups of four and the rest alike).
TEST(CheckSum, TheSumOverFloatsIsTheirChecksumsAddedInTurn) {
    std::vector<float> values;
    uint32_t state = 77u;
    for (int k = 0; k < 70; ++k) {
        state = state * 1664525u + 1013904223u;
        const uint32_t bits = k % 7 == 0 ? 0xFFFFFFFFu : k % 5 == 0 ? 0x0000FFFFu : state;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        values.push_back(f);
    }
    for (int count = 0; count <= static_cast<int>(values.size()); ++count) {
        uint32_t inTurn = 0;
        for (int i = 0; i < count; ++i) inTurn += CheckSum::Fletcher32(values[static_cast<size_t>(i)]);
        EXPECT_EQ(CheckSum::Fletcher32Sum(values.data(), count), inTurn) << count;
    }
}

TEST(CheckSum, FromStringSumsTheCodeUnits) {
    EXPECT_EQ(CheckSum::FromString(u"abc"), 294u);
    EXPECT_EQ(CheckSum::FromString(u""), 0u);
    EXPECT_EQ(CheckSum::FromString(nullptr), 0u);
}

}  // namespace
}  // namespace Zorv

// The formatter for texts that come from data files and peers: placeholders take the given
// texts in order, nothing is ever read from or written through a missing argument, and the
// output stays within its buffer.
#include <gtest/gtest.h>

#include <string>

#include "engine/string/safe_text_format.h"

namespace Zorv::Testing {
namespace {

std::u16string Format(const Char* text, std::initializer_list<TextValue> args, int size = 64) {
    Char buffer[64];
    FormatTextSafely(buffer, size, text, args);
    return buffer;
}

TEST(SafeTextFormat, PlaceholdersTakeTheTextsInOrderAndHostileOnesStayHarmless) {
    const struct {
        const Char* text;
        std::initializer_list<TextValue> args;
        const Char* expected;
    } cases[] = {
        {u"Give %d credits", {u"25000"}, u"Give 25000 credits"},
        {u"%s: %-10s!", {u"a", u"b"}, u"a: b!"},
        {u"%s%s%s%n%x", {u"one"}, u"one"},
        {u"Hail %s!", {u"%s%n%x"}, u"Hail %s%n%x!"},
        {u"%s", {u"100%% %d"}, u"100%% %d"},
        {u"100%% sure", {}, u"100% sure"},
        {u"50% off", {u"x"}, u"50% off"},
        {u"trailing %", {}, u"trailing %"},
        {u"%.0f%% of %I64d", {u"75", u"9"}, u"75% of 9"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.text, c.args), c.expected) << std::string(c.text, c.text + 3);
}

TEST(SafeTextFormat, NumbersAreWrittenAsTheirPlaceholdersAsk) {
    const struct {
        const Char* text;
        std::initializer_list<TextValue> args;
        const Char* expected;
    } cases[] = {
        {u"Scuttling %s in %d seconds", {u"Ship", 12}, u"Scuttling Ship in 12 seconds"},
        {u"%5d|%-5d|%05d|%+d", {42, 42, -42, 7}, u"   42|42   |-0042|+7"},
        {u"%I64d and %lld and %ld", {int64_t{5000000000}, -3LL, 9}, u"5000000000 and -3 and 9"},
        {u"%x %X %u", {255, 255, -1}, u"ff FF 4294967295"},
        {u"%.2f %.0f %f %e", {1.005f, 2.5, 0.1f, 1500.0}, u"1.00 2 0.100000 1.500000e+03"},
        {u"%.1f%%", {75}, u"75.0%"},
        {u"%d credits", {99.9f}, u"99 credits"},
        {u"%s and %s", {7, 0.5}, u"7 and 0.5"},
        {u"%-*d|", {4, 3}, u"3   |"},
        {u"%.*f", {1, 2.25}, u"2.2"},
        {u"%d%n%d", {1, 2, 3}, u"13"},
        {u"%999999999d", {1}, nullptr},
        {u"%c", {u'A' + 1}, u"B"},
    };
    for (const auto& c : cases) {
        const std::u16string out = Format(c.text, c.args, 64);
        if (c.expected != nullptr) {
            EXPECT_EQ(out, c.expected) << std::string(c.text, c.text + StringLibrary::GetLength(c.text));
        } else {
            // A huge width is bounded (a hundred at most) and the output cut at the buffer.
            EXPECT_EQ(out, std::u16string(63, u' '));
        }
    }
}

TEST(SafeTextFormat, TheOutputIsCutAtTheBuffersSize) {
    EXPECT_EQ(Format(u"abcdef%s", {u"ghij"}, 5), u"abcd");
    Char one[1];
    FormatTextSafely(one, 1, u"abc", {});
    EXPECT_EQ(one[0], 0);
    FormatTextSafely(nullptr, 4, u"abc", {});
}

}  // namespace
}  // namespace Zorv::Testing

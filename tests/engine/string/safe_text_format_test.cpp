// The formatter for texts that come from data files and peers: placeholders take the given
// texts in order, nothing is ever read from or written through a missing argument, and the
// output stays within its buffer.
#include <gtest/gtest.h>

#include <string>

#include "engine/string/safe_text_format.h"

namespace Zorv::Testing {
namespace {

std::u16string Format(const Char* text, std::initializer_list<const Char*> args, int size = 64) {
    Char buffer[64];
    FormatTextSafely(buffer, size, text, args);
    return buffer;
}

TEST(SafeTextFormat, PlaceholdersTakeTheTextsInOrderAndHostileOnesStayHarmless) {
    const struct {
        const Char* text;
        std::initializer_list<const Char*> args;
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

TEST(SafeTextFormat, TheOutputIsCutAtTheBuffersSize) {
    EXPECT_EQ(Format(u"abcdef%s", {u"ghij"}, 5), u"abcd");
    Char one[1];
    FormatTextSafely(one, 1, u"abc", {});
    EXPECT_EQ(one[0], 0);
    FormatTextSafely(nullptr, 4, u"abc", {});
}

}  // namespace
}  // namespace Zorv::Testing

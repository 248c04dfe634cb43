/*
 * Checks the text produced for a float under each numeric kind, and that kinds outside the known
 * set assert but still give text.
 */
#include "engine/math/float_display.h"

#include <gtest/gtest.h>

#include <string>

#include "support/report_recorder.h"

namespace Zorv {
namespace {

std::u16string Shown(float value, int kind) {
    return Float::FormatForDisplay(value, static_cast<FloatDisplayKind>(kind));
}

TEST(FloatFormatForDisplay, KindsMapOntoTheNumberFormats) {
    EXPECT_EQ(Shown(0.256f, 2), u"26%");
    EXPECT_EQ(Shown(0.256f, 3), u"25.60%");
    EXPECT_EQ(Shown(0.256f, 0), u"0");
    EXPECT_EQ(Shown(0.256f, 4), u"0.3");
    EXPECT_EQ(Shown(2.5f, 1), u"2");
    // Kind 0 doesn't simply cut the fraction: -1.5 gives -2.
    EXPECT_EQ(Shown(-1.5f, 0), u"-2");
}

TEST(FloatFormatForDisplay, AnUnknownKindIsReportedAndShownAsAnInteger) {
    Testing::ReportRecorder reports;
    // The fallback drops the fraction, so 7.9 gives 7, not 8.
    EXPECT_EQ(Shown(7.9f, 5), u"7");
    EXPECT_EQ(Shown(7.9f, -1), u"7");
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

}  // namespace
}  // namespace Zorv

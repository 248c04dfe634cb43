/*
 * Checks the scalar helpers of Math at awkward inputs such as signed zeros, NaN, infinities and
 * the edges of the int32 range. Most results are compared by exact equality, since the rounding
 * and the sign are part of what is tested. Where a helper reports bad arguments, a ReportRecorder
 * is created before the calls. Its counts add up over the whole test, so each expected total
 * depends on the calls made before it.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/report_recorder.h"

namespace Zorv {
namespace {

TEST(MathFloatToInt, TruncatesAndGivesTheX86SentinelOutsideTheRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in;
        int32_t out;
    };
    // Next to 2^31 floats are 128 apart below and 256 apart above, so 2147483520 is the largest
    // one that fits and -2147483904 is the first one under INT32_MIN.
    const Case cases[] = {
        {0.0f, 0},           {-0.0f, 0},          {2.9f, 2},           {-2.9f, -2},
        {2147483520.0f, 2147483520},              {2147483648.0f, INT32_MIN},
        {-2147483648.0f, INT32_MIN},              {-2147483904.0f, INT32_MIN},
        {nan, INT32_MIN},    {inf, INT32_MIN},    {-inf, INT32_MIN},   {1e-40f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Math::FloatToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Math::FloatToInt(2147483647.0), INT32_MAX);
    // Dropping the .9 leaves INT32_MIN as a valid result; the two lines below get the same value
    // as the sentinel.
    EXPECT_EQ(Math::FloatToInt(-2147483648.9), INT32_MIN);
    EXPECT_EQ(Math::FloatToInt(2147483648.0), INT32_MIN);
    EXPECT_EQ(Math::FloatToInt(std::nan("")), INT32_MIN);
}

TEST(MathScalars, SignFloorCeilAndTolerances) {
    // Sign follows the sign bit, so a zero gives 1 or -1, not 0.
    EXPECT_EQ(Math::Sign(-0.0f), -1.0f);
    EXPECT_EQ(Math::Sign(0.0f), 1.0f);
    EXPECT_EQ(Math::Sign(-3.0f), -1.0f);
    EXPECT_TRUE(std::signbit(Math::Abs(-0.0f)) == false);

    EXPECT_EQ(Math::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Math::FloorToInt(1.5f), 1);
    EXPECT_EQ(Math::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Math::CeilToInt(1.2f), 2);
    EXPECT_EQ(Math::FloorToInt(3e9f), INT32_MIN);

    // Strict: equal to the tolerance is not near.
    EXPECT_FALSE(Math::IsNear(0.0f, 0.5f, 0.5f));
    EXPECT_TRUE(Math::IsNear(0.0f, 0.49f, 0.5f));
    EXPECT_TRUE(Math::IsBetweenInclusive(1.0f, -1.0f, 1.0f));
    EXPECT_FALSE(Math::IsBetweenInclusive(std::nanf(""), -1.0f, 1.0f));
    EXPECT_FALSE(Math::IsFinite(std::numeric_limits<float>::infinity()));
}

TEST(MathScalars, TranscendentalsAreTheDoubleResultsRoundedToFloat) {
    for (float x : {0.1f, 1.0f, 2.5f, 100.0f, -7.25f}) {
        // Exact equality, because a sine computed in float could differ in the last bit.
        EXPECT_EQ(Math::Sin(x), static_cast<float>(std::sin(static_cast<double>(x))));
        EXPECT_EQ(Math::Cos(x), static_cast<float>(std::cos(static_cast<double>(x))));
    }
    EXPECT_EQ(Math::ArcTan2(1.0f, -1.0f), static_cast<float>(std::atan2(1.0, -1.0)));
    EXPECT_EQ(Math::Pow(2.0f, 10.0f), 1024.0f);
}

TEST(MathChecked, DomainErrorsAreReportedAndTheValueStillComputed) {
    Testing::ReportRecorder capture;
    EXPECT_TRUE(std::isnan(Math::SqrtChecked(-1.0f)));
    EXPECT_EQ(capture.CountAsserts(u"errno == 0"), 1);
    EXPECT_EQ(Math::SqrtChecked(-0.0f), 0.0f);
    EXPECT_EQ(Math::SqrtChecked(4.0f), 2.0f);
    EXPECT_EQ(capture.Asserts().size(), 1u);

    EXPECT_TRUE(std::isnan(Math::CheckedArcCos(1.5f)));  // no clamping
    EXPECT_EQ(capture.CountAsserts(u"Math::IsBetweenInclusive( x, -1.0f, 1.0f )"), 1);
    EXPECT_EQ(Math::ArcCosClamped(1.5f), 0.0f);
    EXPECT_EQ(Math::ArcCosClamped(-7.0f), Math::ArcCos(-1.0f));
    EXPECT_EQ(capture.Asserts().size(), 2u);

    Math::LogChecked(0.0f);
    Math::LogChecked(-1.0f);
    // One from the square root above, one for the pole at log(0) and one for the domain error of
    // log(-1).
    EXPECT_EQ(capture.CountAsserts(u"errno == 0"), 3);
}

TEST(MathChordLength, ClampsTheRatioAndRejectsAnEmptyCircle) {
    Testing::ReportRecorder capture;
    EXPECT_FLOAT_EQ(Math::GetChordLength(10.0f, 0.0f), 20.0f);
    EXPECT_EQ(Math::GetChordLength(10.0f, 10.0f), 0.0f);
    // The ratio 2.5 is clamped to 1, so the chord is zero and not NaN.
    EXPECT_EQ(Math::GetChordLength(10.0f, 25.0f), 0.0f);
    EXPECT_EQ(Math::GetChordLength(0.0f, 5.0f), 0.0f);
    EXPECT_EQ(Math::GetChordLength(-1.0f, 0.0f), 0.0f);
    // 3-4-5: the half chord at distance 6 of a radius 10 is 8.
    EXPECT_NEAR(Math::GetChordLength(10.0f, 6.0f), 16.0f, 1e-4f);
    EXPECT_NEAR(Math::GetChordLength(10.0f, -6.0f), 16.0f, 1e-4f);
    EXPECT_TRUE(capture.IsEmpty());
}

}  // namespace
}  // namespace Zorv

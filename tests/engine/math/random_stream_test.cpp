#include "engine/math/random_stream.h"

#include "engine/math/matrix.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// The text form of a stream: "Seed", "IY", then "IV0" to "IV31".
std::string StreamText(int state, int shuffleOutput, const std::map<int, int>& table, int fill = 1 << 20) {
    std::string text = "Seed " + std::to_string(state) + "\nIY " + std::to_string(shuffleOutput) + "\n";
    for (int i = 0; i < RandomStream::kTableSize; ++i) {
        const auto it = table.find(i);
        text += "IV" + std::to_string(i) + " " + std::to_string(it != table.end() ? it->second : fill) + "\n";
    }
    return text;
}

// A stream in a state no seed needs to reach, restored from its stored form.
RandomStream Crafted(int state, int shuffleOutput, const std::map<int, int>& table) {
    RandomStream stream;
    EXPECT_TRUE(Testing::ReadRecordFromText(stream, StreamText(state, shuffleOutput, table)));
    return stream;
}

TEST(RandomStream, SeedFiveGivesTheKnownStateAndDraws) {
    RandomStream stream;
    stream.Seed(5);
    EXPECT_EQ(stream.GetState(), 1775310458);
    EXPECT_EQ(stream.GetShuffleOutput(), 1775310458);
    EXPECT_EQ(stream.GetRandomFloat(), 0.17286055f);
    EXPECT_EQ(stream.GetRandomFloat(), 0.68040943f);
    EXPECT_EQ(stream.GetRandomFloat(), 0.91707826f);

    RandomStream a, b;
    a.Seed(12345);
    b.Seed(12345);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.GetRandomFloat(), b.GetRandomFloat()) << i;
    // Re-seeding restarts the sequence.
    stream.Seed(5);
    EXPECT_EQ(stream.GetRandomFloat(), 0.17286055f);
}

TEST(RandomStream, SeedingDiscardsEightStepsAndFillsTheTableBackwards) {
    for (int seed : {1, 5, 2147483646}) {
        RandomStream stream;
        stream.Seed(seed);
        int32_t state = seed;
        for (int step = 1; step <= 40; ++step) {
            state = RandomStream::NextState(state);
            if (step >= 9) {
                EXPECT_EQ(stream.GetTableEntry(40 - step), state) << seed << " step " << step;
            }
        }
        EXPECT_EQ(stream.GetState(), state);
        EXPECT_EQ(stream.GetShuffleOutput(), stream.GetTableEntry(0));
    }
}

TEST(RandomStream, GeneratorStepStaysInRangeForEveryInt) {
    EXPECT_EQ(RandomStream::NextState(1), 16807);
    EXPECT_EQ(RandomStream::NextState(0), 0);  // a fixed point
    for (int32_t s : {INT32_MIN, INT32_MIN + 1, -1, -127773, 127773, 2147483646, INT32_MAX}) {
        const int32_t next = RandomStream::NextState(s);
        EXPECT_GE(next, 0) << s;
        EXPECT_LE(next, 2147483646) << s;
    }
}

TEST(RandomStream, DrawsStayInsideTheOpenUnitInterval) {
    RandomStream stream;
    stream.Seed(777);
    for (int i = 0; i < 200000; ++i) {
        const float r = stream.GetRandomFloat();
        ASSERT_GT(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
    // The largest shuffle outputs round to 1.0 as floats and are capped.
    RandomStream top = Crafted(1, 0, {{0, 2147483646}});
    EXPECT_EQ(top.GetRandomFloat(), 0.99999988f);
    RandomStream least = Crafted(1, 0, {{0, 1}});
    EXPECT_EQ(least.GetRandomFloat(), 4.65661287e-10f);
}

TEST(RandomStream, BadSeedsAndSlotsAreReportedAndStaySafe) {
    Testing::ReportRecorder capture;
    RandomStream zero;
    zero.Seed(0);
    EXPECT_EQ(capture.CountAsserts(u"seedValue > 0"), 1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(zero.GetRandomFloat(), 0.0f);

    RandomStream negative;
    negative.Seed(-5);
    EXPECT_EQ(capture.CountAsserts(u"seedValue > 0"), 2);
    const float r = negative.GetRandomFloat();
    EXPECT_GT(r, 0.0f);
    EXPECT_LT(r, 1.0f);

    // A negative shuffle output from a file selects the last slot after the report.
    RandomStream hostile = Crafted(1, -(1 << 27), {{31, 1 << 30}});
    EXPECT_EQ(hostile.GetRandomFloat(), 0.5f);
    EXPECT_EQ(capture.CountAsserts(u"false"), 1);
    EXPECT_EQ(hostile.GetTableEntry(31), 16807);
}

TEST(RandomStream, IntegerDraws) {
    Testing::ReportRecorder capture;
    RandomStream a, b;
    a.Seed(42);
    b.Seed(42);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(a.RandomInt(3, 3), 3);
        b.GetRandomFloat();  // one draw each
    }
    EXPECT_EQ(a.GetRandomFloat(), b.GetRandomFloat());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.GetRandomIndex(1), 0);

    int seen[6] = {};
    for (int i = 0; i < 6000; ++i) {
        const int v = a.RandomInt(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        ++seen[v + 2];
    }
    for (int count : seen) EXPECT_GT(count, 800);

    // The product is taken in single precision and truncated.
    RandomStream c = Crafted(1, 0, {{0, 1 << 30}});
    EXPECT_EQ(c.RandomInt(10, 19), 15);
    // The full int range does not overflow.
    RandomStream d = Crafted(1, 0, {{0, 2147483646}});
    EXPECT_EQ(d.RandomInt(INT32_MIN, INT32_MAX), INT32_MIN + 4294966784LL);
    EXPECT_TRUE(capture.IsEmpty());

    // Reported, then computed as it is: the empty range 0 .. -1 gives its upper bound.
    EXPECT_EQ(a.GetRandomIndex(0), -1);
    EXPECT_EQ(capture.CountAsserts(u"rangeSize > 0"), 1);
    a.GetRandomFloat(1.0f, 0.0f);
    EXPECT_EQ(capture.CountAsserts(u"maxV >= minV"), 2);
}

TEST(RandomStream, RangedGaussianAndDirectionalDraws) {
    RandomStream stream;
    stream.Seed(5);
    RandomStream twin = stream;
    const float r = twin.GetRandomFloat();
    EXPECT_EQ(stream.GetRandomFloat(-3.0f, 5.0f), -3.0f + r * 8.0f);

    stream.Seed(99);
    double sum = 0, squares = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const float g = stream.GetRandomGaussian();
        sum += g;
        squares += static_cast<double>(g) * g;
    }
    EXPECT_NEAR(sum / n, 0.0, 0.05);
    EXPECT_NEAR(squares / n, 1.0, 0.05);

    Vector3 direction;
    for (int i = 0; i < 100; ++i) {
        stream.GetRandomDirection(direction);
        EXPECT_NEAR(direction.GetLength(), 1.0f, 1e-5f);
    }
    // Three draws within 0.005 of 0.5 give a point too near the cube's centre.
    RandomStream centred = Crafted(1, 0, {{0, (1 << 30) - 5000}, {15, (1 << 30) + 5000}, {16, 1 << 30}});
    centred.GetRandomDirection(direction);
    EXPECT_EQ(direction, Vector3(0, 0, 0));
}

TEST(RandomStream, ConeAndAxisDraws) {
    Testing::ReportRecorder capture;
    RandomStream stream;
    stream.Seed(3);
    const float halfAngle = 0.2f;
    for (const Vector3& axis : {Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0.6f, 0.8f, 0)}) {
        for (int i = 0; i < 200; ++i) {
            Vector3 out;
            stream.GetRandomDirectionInCone(out, axis, halfAngle);
            EXPECT_NEAR(out.GetLength(), 1.0f, 1e-5f);
            // Two independent tilts: at most the diagonal of the square of tilts.
            EXPECT_LE(Math::ArcCosClamped(Vector3::Dot(out, axis)), 0.2829f);
        }
    }
    for (int i = 0; i < 200; ++i) {
        Vector3 out;
        stream.GetRandomDirectionAroundAxis(out, Vector3(1, 0, 0), Vector3(0, 0, 1), 0.5f);
        EXPECT_NEAR(out.z, 0.0f, 1e-6f);
        EXPECT_LE(Math::ArcCosClamped(out.x), 0.5f + 1e-5f);
    }
    EXPECT_TRUE(capture.IsEmpty());

    // Each uses its draws in a fixed order: two for the cone, one around an axis.
    RandomStream a, b;
    a.Seed(8);
    b.Seed(8);
    Vector3 out;
    a.GetRandomDirectionInCone(out, Vector3(0, 1, 0), 0.1f);
    a.GetRandomDirectionAroundAxis(out, Vector3(0, 1, 0), Vector3(1, 0, 0), 0.1f);
    for (int i = 0; i < 3; ++i) b.GetRandomFloat();
    EXPECT_EQ(a.GetRandomFloat(), b.GetRandomFloat());

    a.GetRandomDirectionInCone(out, Vector3(0, 3, 0), 0.1f);
    EXPECT_EQ(capture.CountAsserts(u"Vector3::IsNormalized(axis)"), 1);
}

// Two draws: the first turns the base about its up axis, the second about its right axis; a
// half angle of 0 keeps the base but still takes both draws.
TEST(RandomStream, ConeOrientationTurnsAboutUpThenRight) {
    Matrix33 base;
    base.SetRotationAxisAngle(Vector3(0.0f, 0.0f, 1.0f), 0.3f);
    RandomStream a, b;
    a.Seed(11);
    b.Seed(11);
    Matrix33 out;
    a.GetRandomConeOrientation(out, base, 0.5f);
    const float a1 = b.GetRandomFloat(-0.5f, 0.5f);
    const float a2 = b.GetRandomFloat(-0.5f, 0.5f);
    Matrix33 up, right;
    up.SetRotationAxisAngle(base.GetRow(1), a1);
    right.SetRotationAxisAngle(base.GetRow(0), a2);
    const Matrix33 expected = base * up * right;
    for (int r = 0; r < 3; ++r) EXPECT_EQ(out.GetRow(r), expected.GetRow(r)) << r;
    a.GetRandomConeOrientation(out, base, 0.0f);
    for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(out.GetRow(r).x, base.GetRow(r).x, 1e-6f) << r;
        EXPECT_NEAR(out.GetRow(r).y, base.GetRow(r).y, 1e-6f) << r;
        EXPECT_NEAR(out.GetRow(r).z, base.GetRow(r).z, 1e-6f) << r;
    }
    b.GetRandomFloat();
    b.GetRandomFloat();
    EXPECT_EQ(a.GetRandomFloat(), b.GetRandomFloat());
}

TEST(RandomStream, StoredFormContinuesTheSequenceMidWay) {
    RandomStream stream;
    stream.Seed(5);
    for (int i = 0; i < 37; ++i) stream.GetRandomFloat();

    std::map<int, int> table;
    for (int i = 0; i < RandomStream::kTableSize; ++i) table[i] = stream.GetTableEntry(i);
    const std::string text = Testing::TextOf(stream);
    EXPECT_EQ(text, StreamText(stream.GetState(), stream.GetShuffleOutput(), table));

    RandomStream fromText;
    fromText.Seed(1);
    ASSERT_TRUE(Testing::ReadRecordFromText(fromText, text));
    EXPECT_EQ(fromText, stream);

    // The binary form: the header, the version, then 34 raw little-endian ints.
    const std::string binary = Testing::WriteRecordFile(true, [&](Archive& a) { stream.WriteContents(a); });
    ASSERT_EQ(binary.size(), 9u + 34u * 4u);
    EXPECT_EQ(static_cast<uint8_t>(binary[9]), static_cast<uint32_t>(stream.GetState()) & 0xFFu);
    RandomStream fromBinary;
    ASSERT_TRUE(Testing::ReadRecordFile(binary, [&](Archive& a) { fromBinary.ReadContents(a); }));
    EXPECT_EQ(fromBinary, stream);

    for (int i = 0; i < 100; ++i) {
        const float expected = stream.GetRandomFloat();
        ASSERT_EQ(fromText.GetRandomFloat(), expected) << i;
        ASSERT_EQ(fromBinary.GetRandomFloat(), expected) << i;
    }
    EXPECT_TRUE(Testing::RecordRoundTrips(stream));

    // A file that ends inside the table is a failed, reported read.
    Testing::ReportRecorder reports;
    RandomStream truncated;
    EXPECT_FALSE(Testing::ReadRecordFile(binary.substr(0, 9 + 20 * 4), [&](Archive& a) { truncated.ReadContents(a); }));
    EXPECT_FALSE(reports.Errors().empty());
}

}  // namespace
}  // namespace Zorv

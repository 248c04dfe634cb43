/*
 * Pins down a position stored as an integer sector index plus a float offset per axis, with
 * sectors 100000 units wide. Adding a vector or setting the sector position carries whole sectors
 * from the offset into the index, while direct field writes and GalaxyBasis::SetPosition do not.
 * The tests go from the carry and its limits to vectors between positions, then to the text and
 * binary forms of a basis.
 */
#include "engine/math/galaxy_position.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// Writes the fields directly, so no carry runs and an offset outside the sector, such as 150000,
// can be set up on purpose.
GalaxyPosition At(int32_t index, float position) {
    GalaxyPosition p;
    p.SectorIndexX = index;
    p.SectorPosition.x = position;
    return p;
}

TEST(GalaxyPosition, CarryKeepsThePositionInsideItsSector) {
    struct Case {
        float offset;
        int32_t index;
        float position;
    };
    // In each row the position equals offset - index * 100000: -250000 lands in sector -3 at
    // -250000 + 300000 = 50000. An offset of exactly -100000 goes to sector -2 at 100000, not to
    // sector -1 at 0.
    const Case cases[] = {
        {100000.0f, 0, 100000.0f},  // the upper bound is inclusive
        {100000.5f, 1, 0.5f},       {150000.0f, 1, 50000.0f}, {250000.0f, 2, 50000.0f},
        {-1.0f, -1, 99999.0f},      {-0.5f, -1, 99999.5f},    {-100000.0f, -2, 100000.0f},
        {-250000.0f, -3, 50000.0f}, {0.0f, 0, 0.0f},          {-0.0f, 0, -0.0f},
    };
    for (const Case& c : cases) {
        GalaxyPosition p;
        p += Vector3(c.offset, 0, 0);
        EXPECT_EQ(p.SectorIndexX, c.index) << c.offset;
        EXPECT_EQ(p.SectorPosition.x, c.position) << c.offset;
    }
    GalaxyPosition p;
    // Landing exactly on 100000 stays in sector 0; the next half unit makes 100000.5, which
    // carries to sector 1 at 0.5.
    p += Vector3(100000.0f, 0, 0);
    p += Vector3(0.5f, 0, 0);
    EXPECT_EQ(p.SectorIndexX, 1);
    EXPECT_EQ(p.SectorPosition.x, 0.5f);

    GalaxyPosition q;
    // Each axis carries on its own: x goes down two sectors, y goes up one, and z needs no carry.
    q.SetSectorPosition(Vector3(-100000.0f, 150000.0f, 3.0f));
    EXPECT_EQ(q.SectorIndexX, -2);
    EXPECT_EQ(q.SectorIndexY, 1);
    EXPECT_EQ(q.SectorIndexZ, 0);
    EXPECT_EQ(q.SectorPosition, Vector3(100000.0f, 50000.0f, 3.0f));

    // 3 - 10 = -7 on z, which borrows one sector and leaves 100000 - 7 = 99993.
    const GalaxyPosition moved(q, Vector3(0, 0, -10.0f));
    EXPECT_EQ(moved.SectorIndexZ, -1);
    EXPECT_EQ(moved.SectorPosition.z, 99993.0f);
    EXPECT_EQ(q.SectorIndexZ, 0);  // the base is unchanged
}

TEST(GalaxyPosition, NonFiniteAndHugeComponentsAreLeftAsTheyAre) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    GalaxyPosition p = At(7, 1.0f);
    // Converting NaN or infinity to an integer is undefined in C++, so the carry has to leave such
    // components alone; index 7 must survive.
    p += Vector3(nan, inf, -inf);
    EXPECT_EQ(p.SectorIndexX, 7);
    EXPECT_EQ(p.SectorIndexY, 0);
    EXPECT_EQ(p.SectorIndexZ, 0);
    EXPECT_FALSE(p.IsFinite());

    GalaxyPosition huge;
    // 1e30 would be 1e25 sectors, far beyond what the 32-bit index can hold, so the value stays in
    // the offset.
    huge.SetSectorPosition(Vector3(1e30f, 0, 0));
    EXPECT_EQ(huge.SectorIndexX, 0);
    EXPECT_EQ(huge.SectorPosition.x, 1e30f);

    // An index pushed past the int range wraps instead of overflowing.
    GalaxyPosition edge = At(INT32_MAX, 150000.0f);
    // Passing the raw offset back through the setter runs the carry that At skipped: 150000 adds
    // one sector to INT32_MAX.
    edge.SetSectorPosition(edge.SectorPosition);
    EXPECT_EQ(edge.SectorIndexX, INT32_MIN);
    EXPECT_EQ(edge.SectorPosition.x, 50000.0f);
}

TEST(GalaxyPosition, VectorsBetweenPositions) {
    const GalaxyPosition from = At(1000000, 5.0f);
    const GalaxyPosition to = At(1000001, 3.0f);
    // GetVectorTo subtracts the indices first, so 1 * 100000 + (3 - 5) = 99998 is exact. The
    // absolute form works on coordinates near 1e11, where neighbouring floats are 8192 apart, and
    // so gives 98304, which is 12 * 8192.
    EXPECT_EQ(from.GetVectorTo(to), Vector3(99998.0f, 0, 0));
    EXPECT_EQ(from.GetAbsoluteVectorTo(to), Vector3(98304.0f, 0, 0));
    EXPECT_EQ(to.GetVectorTo(from), Vector3(-99998.0f, 0, 0));
    EXPECT_EQ(from.GetVectorTo(from), Vector3(0, 0, 0));

    GalaxyPosition a, b;
    a.SetSectorPosition(Vector3(10, 20, 30));
    b.SetSectorPosition(Vector3(15, 25, 130000));
    // b's z was carried to sector 1 at 30000, so the difference is 100000 + 30000 - 30 = 129970.
    // This near the origin both methods are exact.
    EXPECT_EQ(a.GetVectorTo(b), Vector3(5, 5, 129970));
    EXPECT_EQ(a.GetAbsoluteVectorTo(b), Vector3(5, 5, 129970));

    // Indices at opposite ends of the int range: the difference is formed exactly.
    const GalaxyPosition low = At(INT32_MIN, 0.0f);
    const GalaxyPosition high = At(INT32_MAX, 0.0f);
    // The index difference is 4294967295, which overflows a 32-bit int, so it must be formed in a
    // wider type.
    EXPECT_EQ(low.GetVectorTo(high).x, 4294967295.0f * 100000.0f);
}

TEST(GalaxyBasis, DefaultsSetPositionAndArchivedForm) {
    const GalaxyBasis basis;
    EXPECT_EQ(basis.Rot, Matrix33::Identity());
    EXPECT_EQ(basis.Pos, GalaxyPosition());

    Testing::ReportRecorder capture;
    GalaxyBasis placed;
    GalaxyPosition raw = At(3, 250000.0f);  // assigned directly: no carry
    // SetPosition stores the offset as given: sector 3 with 250000 is not turned into sector 5
    // with 50000.
    placed.SetPosition(raw);
    EXPECT_EQ(placed.Pos, raw);
    EXPECT_TRUE(capture.IsEmpty());
    raw.SectorPosition.y = std::numeric_limits<float>::infinity();
    placed.SetPosition(raw);
    EXPECT_EQ(capture.CountAsserts(u"pos.IsFinite()"), 1);
    EXPECT_EQ(placed.Pos.SectorPosition.y, raw.SectorPosition.y);  // stored anyway

}

TEST(GalaxyBasis, StoredForm) {
    GalaxyBasis basis;
    basis.Rot.SetRow(0, Vector3(0, 0, -1));
    basis.Rot.SetRow(1, Vector3(0.5f, 0.25f, 0));
    basis.Rot.SetRow(2, Vector3(0, 1, 0));
    basis.Pos.SectorIndexX = -17;
    basis.Pos.SectorIndexY = 5;
    basis.Pos.SectorIndexZ = INT32_MAX;
    // These fractions are exact in binary and fit six decimals, so the text form loses nothing and
    // the read-back can be compared for equality.
    basis.Pos.SectorPosition = Vector3(0.5f, 99999.75f, -3.5f);
    const std::string text = Testing::TextOf(basis);
    EXPECT_EQ(text,
              "Pos\n"
              "\tSectorIndexX -17\n"
              "\tSectorIndexY 5\n"
              "\tSectorIndexZ 2147483647\n"
              "\tSectorPosition [ 0.500000 99999.750000 -3.500000 ]\n"
              "Rot\n"
              "\t [ 0.000000 0.000000 -1.000000 ]\n"
              "\t [ 0.500000 0.250000 0.000000 ]\n"
              "\t [ 0.000000 1.000000 0.000000 ]\n");
    GalaxyBasis fromText;
    ASSERT_TRUE(Testing::ReadRecordFromText(fromText, text));
    EXPECT_EQ(fromText.Rot, basis.Rot);
    EXPECT_EQ(fromText.Pos, basis.Pos);
    EXPECT_TRUE(Testing::RecordRoundTrips(basis));

    // Any value survives the binary form bit for bit.
    GalaxyBasis turned;
    turned.Rot.SetRotationAxisAngle(Vector3(1, 2, 3), 0.4f);
    // 1e-7 would print as 0.000000 in the text form, so only the binary form can be asked to keep
    // it.
    turned.Pos.SetSectorPosition(Vector3(-123456.789f, 1e-7f, 3.0e9f));
    const std::string binary = Testing::WriteRecordFile(true, [&](Archive& a) { turned.WriteContents(a); });
    GalaxyBasis fromBinary;
    ASSERT_TRUE(Testing::ReadRecordFile(binary, [&](Archive& a) { fromBinary.ReadContents(a); }));
    EXPECT_EQ(fromBinary.Rot, turned.Rot);
    EXPECT_EQ(fromBinary.Pos, turned.Pos);

    GalaxyPosition position = turned.Pos;
    EXPECT_TRUE(Testing::RecordRoundTrips(position));
}

}  // namespace
}  // namespace Zorv

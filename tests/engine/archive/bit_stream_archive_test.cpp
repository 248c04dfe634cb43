/*
 * Exercises BitStreamArchive, which packs values bit by bit into a byte vector and reads them back
 * from a pointer and a length. Labels and bit counts take no room in the stream, so a reader has
 * to repeat the writer's calls in the same order and with the same widths. Where assertions are
 * expected, a ReportRecorder is set up ahead of the archives and its counts are checked
 * afterwards.
 */
#include "engine/archive/bit_stream_archive.h"

#include "engine/archive/archive_fixture.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

std::vector<uint8_t> Stream(const BitStreamArchive& a) { return a.GetStream(); }

TEST(BitStreamArchive, PacksLeastSignificantBitFirst) {
    BitStreamArchive a;
    // The lowest bit of a value goes to the lowest free bit of the current byte: 5 is 101 and
    // fills bits 0 to 2, then the 1 lands in bit 3, which gives 1101, or 0x0D.
    a.WritePackedInt(u"x", 5, 3);
    a.WritePackedInt(u"y", 1, 1);
    EXPECT_EQ(Stream(a), std::vector<uint8_t>({0x0D}));

    BitStreamArchive nine;
    nine.WritePackedInt(u"x", 0x1FF, 9);
    EXPECT_EQ(Stream(nine), std::vector<uint8_t>({0xFF, 0x01}));

    BitStreamArchive zero;
    zero.WriteInt(u"x", 0);
    EXPECT_EQ(Stream(zero), std::vector<uint8_t>({0, 0, 0, 0}));

    // Values cross byte boundaries freely.
    BitStreamArchive crossing;
    crossing.WritePackedInt(u"a", 1, 1);
    // The single bit before it moves the 32 bits of -1 up by one place, so 33 one bits fill four
    // bytes and leave one bit in a fifth.
    crossing.WriteInt(u"b", -1);
    EXPECT_EQ(Stream(crossing), std::vector<uint8_t>({0xFF, 0xFF, 0xFF, 0xFF, 0x01}));
    BitStreamArchive reader(crossing.GetStream().data(), 5);
    int first = 0, second = 0;
    reader.ReadPackedInt(u"a", first, 1);
    reader.ReadInt(u"b", second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, -1);
}

TEST(BitStreamArchive, ValueWiderThanItsBitCountIsReported) {
    ReportRecorder reports;
    BitStreamArchive a;
    // Three bits hold at most 7, so 8 is reported. The stream still gains a byte, and its 0x00
    // matches the low three bits of 8.
    a.WritePackedInt(u"x", 8, 3);
    EXPECT_EQ(reports.CountAsserts(u"(unsigned int)(*data) <= CreateLargestUInt(bitCount)"), 1);
    EXPECT_EQ(Stream(a), std::vector<uint8_t>({0x00}));
    // A count of 0 and one above the 32 bits of an unsigned int break different checks, so each is
    // counted under its own expression.
    a.WritePackedInt(u"x", 1, 0);
    a.WritePackedInt(u"x", 1, 40);
    EXPECT_EQ(reports.CountAsserts(u"bitCount > 0"), 1);
    EXPECT_EQ(reports.CountAsserts(u"(unsigned int)(bitCount) <= (sizeof(unsigned int) * 8U)"), 1);
}

TEST(BitStreamArchive, FixedWidthsPerValueKind) {
    ReportRecorder reports;
    BitStreamArchive a;
    a.WriteString(u"s", u"abc", 16);
    EXPECT_EQ(Stream(a).size(), 13u);  // 8 + 3 * 32 bits
    // The 104 bits of the string end exactly on a byte boundary, so even one more bit has to open
    // byte 14.
    a.WriteBool(u"b", true);
    EXPECT_EQ(Stream(a).size(), 14u);
    a.WriteFloat(u"f", 0.1f);
    a.WriteVector3(u"v", Vector3(1, 2, 3));
    a.WriteDouble(u"d", 0.25);  // through the 64-bit pair, which is reported
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);

    BitStreamArchive r(a.GetStream().data(), static_cast<int>(a.GetStream().size()));
    Char text[16];
    bool b = false;
    float f = 0;
    Vector3 v;
    double d = 0;
    r.ReadString(u"s", text, 16);
    r.ReadBool(u"b", b);
    r.ReadFloat(u"f", f);
    r.ReadVector3(u"v", v);
    r.ReadDouble(u"d", d);
    EXPECT_EQ(std::u16string(text), u"abc");
    EXPECT_TRUE(b);
    EXPECT_EQ(Testing::Bits(f), Testing::Bits(0.1f));
    EXPECT_EQ(v, Vector3(1, 2, 3));
    EXPECT_EQ(d, 0.25);
    EXPECT_FALSE(r.HasFailed());
}

TEST(BitStreamArchive, EveryKindRoundTrips) {
    ReportRecorder reports;
    Testing::Everything original = Testing::Everything::Sample();
    original.packed = 17;  // fits its 5 bits
    BitStreamArchive w;
    w.WriteObject(u"e", original);
    BitStreamArchive r(w.GetStream().data(), static_cast<int>(w.GetStream().size()));
    Testing::Everything back;
    r.ReadObject(u"e", back);
    Testing::ExpectSameValues(original, back);
    EXPECT_FALSE(r.HasFailed());
    // Only the padding bits of the last byte are left.
    EXPECT_EQ(r.GetCurrentPos(), static_cast<int>(w.GetStream().size()) - (r.GetBitIndex() > 0 ? 1 : 0));
}

TEST(BitStreamArchive, ReadingPastTheEndGivesZerosAndStaysInside) {
    ReportRecorder reports;
    const uint8_t one = 0xFF;
    BitStreamArchive r(&one, 1);
    int v = 0;
    r.ReadPackedInt(u"x", v, 4);
    EXPECT_EQ(v, 15);
    // 32 bits are wanted and 4 are left. Those four ones become the low bits and the missing 28
    // count as zero, which gives 15 again.
    r.ReadInt(u"y", v);
    EXPECT_EQ(v, 15);  // the four bits that were there
    EXPECT_TRUE(r.HasFailed());
    EXPECT_EQ(r.GetCurrentPos(), 1);
    // Further reads must neither move the position nor leave the old 15 in v.
    for (int k = 0; k < 100; ++k) r.ReadInt(u"z", v);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(r.GetCurrentPos(), 1);
    EXPECT_GE(reports.CountAsserts(u"IsIndexValid(i)"), 1);
}

TEST(BitStreamArchive, StringsLongerThanTheBufferStayAligned) {
    ReportRecorder reports;
    BitStreamArchive w;
    w.WriteString(u"s", u"abcdef", 16);
    w.WriteInt(u"n", 9);
    BitStreamArchive r(w.GetStream().data(), static_cast<int>(w.GetStream().size()));
    // Room for two characters and the terminator. The read still has to consume all six
    // characters, or ReadInt would start inside the string and not find the 9.
    Char small[3];
    int n = 0;
    r.ReadString(u"s", small, 3);
    r.ReadInt(u"n", n);
    EXPECT_EQ(std::u16string(small), u"ab");
    EXPECT_EQ(n, 9);
    EXPECT_EQ(reports.CountAsserts(u"stringLength < bufferSize"), 1);

    // 256 characters do not fit the 8-bit length: reported, written cut to stay readable.
    const std::u16string longText(300, u'x');
    BitStreamArchive w2;
    // The buffer size of 400 exceeds the text, so only the 8-bit length limits it, to 255. The 4
    // read back afterwards shows that the stored length and the number of characters written
    // agree.
    w2.WriteString(u"s", longText.c_str(), 400);
    w2.WriteInt(u"n", 4);
    BitStreamArchive r2(w2.GetStream().data(), static_cast<int>(w2.GetStream().size()));
    Char big[400];
    r2.ReadString(u"s", big, 400);
    r2.ReadInt(u"n", n);
    EXPECT_EQ(std::u16string(big), std::u16string(255, u'x'));
    EXPECT_EQ(n, 4);
}

TEST(BitStreamArchive, EmptyBlockIsReportedAndReadsNothing) {
    ReportRecorder reports;
    BitStreamArchive r(nullptr, 0);
    EXPECT_EQ(reports.CountAsserts(u"IsIndexValid(i)"), 1);
    // Starts as true, so the false below can only come from the read. The report counted above
    // came from the constructor alone.
    bool b = true;
    r.ReadBool(u"b", b);
    EXPECT_FALSE(b);
    EXPECT_TRUE(r.HasFailed());
}

}  // namespace
}  // namespace Zorv

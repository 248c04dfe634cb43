/*
 * Checks the binary archive's exact bytes, the values and checksum it reads back, and how it
 * behaves on short or malformed input. Write tests go through Written, which produces a real file,
 * checks its header and returns only the body. Read tests go the other way: Open puts a header
 * before handmade bytes and opens the file through the file archive system, and TearDown closes
 * it. A ReportRecorder catches the reports that bad input causes, so that tests can count them.
 * The remote-storage tests at the end use one platform buffer with a shared cursor instead of a
 * file, so what they expect depends on where that cursor stands.
 */
#include "engine/archive/binary_file_archive.h"

#include <functional>
#include <vector>
#include <cstring>
#include <bit>

#include "engine/archive/archive_fixture.h"
#include "engine/archive/checksum.h"
#include "engine/archive/steam_file_archive.h"
#include "engine/platform/remote_storage.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::Archives;
using Testing::Bytes;
using Testing::Hex;
using Testing::ReadBytes;
using Testing::ReportRecorder;
using Testing::ScratchFolder;
using Testing::WriteBytes;

// Nine bytes. The last four are the little-endian int 194 (0xC2), from which the checksum of a
// versioned file starts, so the read tests below add their own values to 194.
const std::string kHeader = Bytes({0x42, 0x49, 0x4E, 0x32, 0x0A, 0xC2, 0, 0, 0});

// Runs the callback on a new binary archive and returns what it wrote after the header. The
// content is copied into a string before the scratch folder goes away.
std::string Written(const std::function<void(Archive&)>& fn) {
    ScratchFolder folder;
    Testing::WriteArchive(folder.Wide("out.bin"), ArchiveType::Binary, false, fn);
    const std::string all = ReadBytes(folder.Path("out.bin"));
    EXPECT_EQ(all.substr(0, 9), kHeader);
    // substr(9) gives an empty string for a file that is only a header, and throws for a shorter
    // one.
    return all.substr(9);
}

// One row of the write table: the name is printed on a mismatch, and bytes is the expected body
// without the header.
struct Layout {
    const char* name;
    std::function<void(Archive&)> write;
    std::string bytes;
};

// Two ints and nothing else, so anything an archive added around an object would show as more than
// eight bytes.
struct TwoInts : Archivable {
    int a = 0, b = 0;
    void ReadContents(Archive& ar) override {
        ar.ReadInt(u"a", a);
        ar.ReadInt(u"b", b);
    }
    void WriteContents(Archive& ar) override {
        ar.WriteInt(u"a", a);
        ar.WriteInt(u"b", b);
    }
};

TEST(BinaryFileArchive, WritesRawLittleEndianValuesWithoutLabels) {
    TwoInts two;
    two.a = 1;
    two.b = -1;
    Matrix33 m;
    // Fixes the storage order: row by row, element (0, 1) is the second float, at bytes 4 to 7.
    // Column by column it would be the fourth, at bytes 12 to 15. Element (2, 2) is last in either
    // order and marks the end.
    m.At(0, 1) = 1.0f;
    m.At(2, 2) = -2.0f;
    // No label shows up in any expected body. A string is its count of UTF-16 units, without the
    // terminator, and then the units: "abc" takes 4 + 6 bytes, and the single character outside
    // the basic plane counts as 2.
    const Layout cases[] = {
        {"int 194", [](Archive& a) { a.WriteInt(u"x", 194); }, Bytes({0xC2, 0, 0, 0})},
        {"unsigned", [](Archive& a) { a.WriteUnsignedInt(u"x", 0xDEADBEEFu); }, Bytes({0xEF, 0xBE, 0xAD, 0xDE})},
        {"packed ignores its bit count", [](Archive& a) { a.WritePackedInt(u"x", 3, 2); }, Bytes({3, 0, 0, 0})},
        {"string abc", [](Archive& a) { a.WriteString(u"s", u"abc", 4); },
         Bytes({3, 0, 0, 0, 0x61, 0, 0x62, 0, 0x63, 0})},
        {"empty string", [](Archive& a) { a.WriteString(u"s", u"", 256); }, Bytes({0, 0, 0, 0})},
        {"surrogate pair is two units", [](Archive& a) { a.WriteString(u"s", u"\U0001F600", 8); },
         Bytes({2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE})},
        {"bool true", [](Archive& a) { a.WriteBool(u"b", true); }, Bytes({1})},
        {"bool false", [](Archive& a) { a.WriteBool(u"b", false); }, Bytes({0})},
        {"float", [](Archive& a) { a.WriteFloat(u"f", 1.0f); }, Bytes({0, 0, 0x80, 0x3F})},
        {"double", [](Archive& a) { a.WriteDouble(u"d", -2.0); }, Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0})},
        {"int64", [](Archive& a) { a.WriteInt64(u"q", -2); }, Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"rectangle as its corners", [](Archive& a) { a.WriteRectangle(u"r", Rectangle{1, 2, 3, 4}); },
         Bytes({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0})},
        {"size", [](Archive& a) { a.WriteSize(u"s", Size{5, 6}); }, Bytes({5, 0, 0, 0, 6, 0, 0, 0})},
        {"point", [](Archive& a) { a.WritePoint(u"p", Point{7, 8}); }, Bytes({7, 0, 0, 0, 8, 0, 0, 0})},
        {"colour r g b a", [](Archive& a) { a.WriteColor(u"c", Color(1, 0, 0, 1)); },
         Bytes({0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F})},
        {"vector3", [](Archive& a) { a.WriteVector3(u"v", Vector3(0, 1, 0)); },
         Bytes({0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0})},
        {"vector4", [](Archive& a) { a.WriteVector4(u"v", Vector4(0, 0, 0, 1)); },
         Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F})},
        {"matrix33 row by row", [m](Archive& a) { a.WriteMatrix33(u"m", m); },
         Bytes({0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0})},
        {"object without framing", [two](Archive& a) mutable { a.WriteObject(u"o", two); },
         Bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
    };
    // Both sides go through Hex so that a mismatch prints readable bytes. Each case writes a file
    // of its own, which checks the header each time too.
    for (const Layout& c : cases) EXPECT_EQ(Hex(Written(c.write)), Hex(c.bytes)) << c.name;
    Matrix44 identity;
    for (int k = 0; k < 4; ++k) identity.At(k, k) = 1.0f;
    // Only the size is checked here: 16 floats of 4 bytes, with nothing added.
    EXPECT_EQ(Written([&](Archive& a) { a.WriteMatrix44(u"m", identity); }).size(), 64u);
}

// Holds one open archive at a time. TearDown runs before the members are destroyed, so the file is
// closed by the time the scratch folder is removed.
class BinaryRead : public ::testing::Test {
protected:
    // Overwrites in.bin and m_Archive without closing what was open, so a test that opens several
    // bodies has to call TearDown between them.
    Archive& Open(const std::string& body, bool versioned = true) {
        const std::string header = versioned ? kHeader : Bytes({'B', 'I', 'N', 'x'});
        WriteBytes(m_Folder.Path("in.bin"), header + body);
        m_Archive = Archives().OpenReadArchive(m_Folder.Wide("in.bin").c_str(), false);
        // An ASSERT cannot be used here, since it needs a function that returns void.
        EXPECT_NE(m_Archive, nullptr);
        return *m_Archive;
    }
    // The checksum belongs to FileArchive and not to the Archive interface, hence the cast.
    uint32_t CheckSum() const { return dynamic_cast<FileArchive*>(m_Archive)->GetCheckSum(); }
    // Tests with a loop call this after each case, and gtest calls it once more at the end, so
    // CloseArchive has to accept m_Archive as the previous call left it.
    void TearDown() override { Archives().CloseArchive(m_Archive); }

    ScratchFolder m_Folder;
    Archive* m_Archive = nullptr;
    ReportRecorder m_Reports;
};

TEST_F(BinaryRead, StringIntoABufferOfFourAddsItsUnits) {
    Archive& a = Open(Bytes({3, 0, 0, 0, 0x61, 0, 0x62, 0, 0x63, 0}));
    // Exactly enough for three units and the terminator, so nothing is cut off and no report is
    // expected.
    Char buffer[4];
    a.ReadString(u"s", buffer, 4);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    // 0x61 + 0x62 + 0x63 is 294. The count of 3 in front of the text adds nothing.
    EXPECT_EQ(CheckSum(), 194u + 294u);
    EXPECT_FALSE(a.HasFailed());
    EXPECT_TRUE(m_Reports.IsEmpty());
}

TEST_F(BinaryRead, ScalarContributions) {
    // bool byte 2, a double, an int64, a float, an unsigned.
    Archive& a = Open(Bytes({2, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F,
                             0xFF, 0xFF, 0xFF, 0xFF}));
    bool b = false;
    double d = 0;
    int64_t q = 0;
    float f = 0;
    uint32_t u = 0;
    a.ReadBool(u"b", b);
    // Any nonzero byte reads as true, and the checksum gets the resulting 1, not the stored 2.
    EXPECT_TRUE(b);
    EXPECT_EQ(CheckSum(), 194u + 1u);
    a.ReadDouble(u"d", d);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(CheckSum(), 194u + 1u + CheckSum::Fletcher32(1.0));
    // Taken after the double, so the next check isolates the int64, which leaves the checksum as
    // it is.
    const uint32_t beforeInt64 = CheckSum();
    a.ReadInt64(u"q", q);
    EXPECT_EQ(q, 5);
    EXPECT_EQ(CheckSum(), beforeInt64);
    a.ReadFloat(u"f", f);
    a.ReadUnsignedInt(u"u", u);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(u, 0xFFFFFFFFu);
    // The sum is unsigned and wraps: adding 0xFFFFFFFF is the same as subtracting 1.
    EXPECT_EQ(CheckSum(), beforeInt64 + CheckSum::Fletcher32(1.0f) + 0xFFFFFFFFu);
}

TEST_F(BinaryRead, UnversionedFileStartsAfterFourBytes) {
    Archive& a = Open(Bytes({9, 0, 0, 0}), false);
    // With no version in the header the reader reports -1 and takes the 9 as the first value. Had
    // it consumed those four bytes as a version, nothing would be left for the int.
    EXPECT_EQ(a.GetVersion(), -1);
    int v = 0;
    a.ReadInt(u"v", v);
    EXPECT_EQ(v, 9);
}

TEST_F(BinaryRead, ReadingPastTheEndKeepsValuesReportsAndFails) {
    Archive& a = Open(Bytes({7, 0}));
    // Nonzero start values, so that a failed read which cleared or half filled its target would be
    // noticed.
    int v = 11;
    float f = 2.0f;
    a.ReadInt(u"v", v);
    a.ReadFloat(u"f", f);
    EXPECT_EQ(v, 11);
    EXPECT_EQ(f, 2.0f);
    EXPECT_TRUE(a.HasFailed());
    const std::u16string failure = StringConvert::FromUtf8("Failed to Read File '" + m_Folder.Path("in.bin") +
                                                           "'. desired read bytes = 1, actual read bytes = 0.\n");
    // Both reads report the same text, even though the int still had two bytes before it: the
    // message says 1 desired and 0 actual, not 4 and 2.
    EXPECT_EQ(m_Reports.Count(ReportRecorder::Kind::Error, failure), 2);
    // The kept values still enter the checksum.
    EXPECT_EQ(CheckSum(), 194u + 11u + CheckSum::Fletcher32(2.0f));
}

// Enough values for the file's buffer to fill and refill several times, offset by a byte so
// that values lie across its edges: every value is written and read back, and the last one,
// cut short by the file's end, keeps its value and is reported once.
TEST_F(BinaryRead, ValuesAcrossTheBufferEdgesGoAndComeBackWhole) {
    constexpr int kGroups = 30000;  // 24 bytes each: about 720 KB
    // Multiplies as unsigned, where wrapping is defined; the same product in int would overflow.
    // The results spread over the whole 32-bit range, so each byte position gets varied content.
    auto intOf = [](int i) { return static_cast<int>(static_cast<uint32_t>(i) * 2654435761u); };
    auto floatOf = [](int i) { return static_cast<float>(i) * 0.37f - 5000.0f; };
    auto doubleOf = [](int i) { return static_cast<double>(i) / 3.0; };
    // The largest product is about 3.7e16 in size, well inside int64 but far outside 32 bits.
    auto int64Of = [](int i) { return static_cast<int64_t>(i) * -1234567891011ll; };
    const std::string body = Written([&](Archive& a) {
        a.WriteBool(u"b", true);
        for (int i = 0; i < kGroups; ++i) {
            a.WriteInt(u"i", intOf(i));
            a.WriteFloat(u"f", floatOf(i));
            a.WriteDouble(u"d", doubleOf(i));
            a.WriteInt64(u"q", int64Of(i));
        }
    });
    // An ASSERT, because the substr further down relies on this length of 720001 bytes.
    ASSERT_EQ(body.size(), 1u + 24u * kGroups);
    // The bytes of one group in the middle, little-endian as written one by one.
    const int middle = kGroups / 2;
    std::string group(24, '\0');
    const uint32_t i32 = static_cast<uint32_t>(intOf(middle));
    const uint32_t f32 = Testing::Bits(floatOf(middle));
    uint64_t d64, q64 = static_cast<uint64_t>(int64Of(middle));
    const double d = doubleOf(middle);
    std::memcpy(&d64, &d, 8);
    // Builds the expected bytes by shifting, lowest byte first, so the result does not depend on
    // the byte order of the machine. Within a group the int starts at 0, the float at 4, the
    // double at 8 and the int64 at 16.
    for (int k = 0; k < 4; ++k) group[k] = static_cast<char>(i32 >> (8 * k));
    for (int k = 0; k < 4; ++k) group[4 + k] = static_cast<char>(f32 >> (8 * k));
    for (int k = 0; k < 8; ++k) group[8 + k] = static_cast<char>(d64 >> (8 * k));
    for (int k = 0; k < 8; ++k) group[16 + k] = static_cast<char>(q64 >> (8 * k));
    // The group starts at 1 + 24 * 15000 = 360001; the 1 is the leading bool.
    EXPECT_EQ(Hex(body.substr(1 + 24u * middle, 24)), Hex(group));

    // Read back, with the last int cut to two bytes.
    Archive& a = Open(body + Bytes({1, 2}));
    bool b = false;
    a.ReadBool(u"b", b);
    EXPECT_TRUE(b);
    // Counting mismatches gives one failure message instead of up to 30000.
    int wrong = 0;
    for (int i = 0; i < kGroups; ++i) {
        int iv = 0;
        float fv = 0;
        double dv = 0;
        int64_t qv = 0;
        a.ReadInt(u"i", iv);
        a.ReadFloat(u"f", fv);
        a.ReadDouble(u"d", dv);
        a.ReadInt64(u"q", qv);
        if (iv != intOf(i) || fv != floatOf(i) || dv != doubleOf(i) || qv != int64Of(i)) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    // Checked before the cut-off read, so the failure seen afterwards can only come from that
    // read.
    EXPECT_FALSE(a.HasFailed());
    int last = 99;
    a.ReadInt(u"i", last);
    EXPECT_EQ(last, 99);
    EXPECT_TRUE(a.HasFailed());
    EXPECT_EQ(m_Reports.Errors().size(), 1u);
}

// One malformed or oversized string. bufferSize is the size told to the reader, in units, and may
// be smaller than the real buffer; fails says whether the archive is expected to end up failed.
struct HostileString {
    const char* name;
    std::string body;
    int bufferSize;
    std::u16string expected;
    bool fails;
};

TEST_F(BinaryRead, HostileStringCountsNeverOverrunOrAllocate) {
    // The first four counts cannot be met: -1, 0x7FFFFFFF, 5 units (10 bytes) with 4 bytes left,
    // and a count that is itself cut off. The last two are well formed but too long for the
    // buffer, and carry an int 9 after the text.
    const HostileString cases[] = {
        {"negative count", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x61, 0}), 16, u"", true},
        {"huge count", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0x61, 0}), 16, u"", true},
        {"count beyond the file", Bytes({5, 0, 0, 0, 0x61, 0, 0x62, 0}), 16, u"", true},
        {"count cut off", Bytes({5, 0}), 16, u"", true},
        {"longer than the buffer", Bytes({5, 0, 0, 0, 0x61, 0, 0x62, 0, 0x63, 0, 0x64, 0, 0x65, 0, 9, 0, 0, 0}), 3,
         u"ab", false},
        {"buffer of one", Bytes({2, 0, 0, 0, 0x61, 0, 0x62, 0, 9, 0, 0, 0}), 1, u"", false},
    };
    for (const HostileString& c : cases) {
        // Reports are counted per case, so those of the case before must go first.
        m_Reports.Clear();
        Archive& a = Open(c.body);
        Char buffer[16];
        // The real buffer has 16 units whatever size the reader is told, so an overrun lands on a
        // marker and is detected instead of damaging other memory.
        for (Char& ch : buffer) ch = u'#';
        a.ReadString(u"s", buffer, c.bufferSize);
        // Holds for the failing cases as well: the reader has to leave an empty, terminated
        // string, not the markers.
        EXPECT_EQ(std::u16string(buffer), c.expected) << c.name;
        for (int k = c.bufferSize; k < 16; ++k) EXPECT_EQ(buffer[k], u'#') << c.name << " wrote past the buffer";
        EXPECT_EQ(a.HasFailed(), c.fails) << c.name;
        // Cutting a text short is not a failure. With room for 3 units, "abcde" becomes "ab" and a
        // terminator, but all five units are consumed; otherwise the next int would start inside
        // the text. The too-small buffer is reported by one assert.
        if (!c.fails) {
            // The stream stayed aligned: the int after the text reads right.
            int next = 0;
            a.ReadInt(u"next", next);
            EXPECT_EQ(next, 9) << c.name;
            EXPECT_EQ(m_Reports.CountAsserts(u"numChars < bufferSize"), 1) << c.name;
        }
        TearDown();
    }
}

TEST_F(BinaryRead, ListCountsAreBoundedByTheBytesLeft) {
    struct Case {
        const char* name;
        std::string body;
        bool fails;
        size_t items;
    };
    // At 4 bytes an item, a count of 3 needs 12 bytes where 8 are left. The huge count is
    // 0x40000000: times 4 it is 2^32, which becomes 0 in 32-bit arithmetic, so a bound computed
    // that way would let it through.
    const Case cases[] = {
        {"fits", Bytes({2, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0}), false, 2},
        {"negative", Bytes({0xFE, 0xFF, 0xFF, 0xFF, 5, 0, 0, 0}), true, 0},
        {"huge", Bytes({0x00, 0x00, 0x00, 0x40, 5, 0, 0, 0}), true, 0},
        {"one more than the bytes hold", Bytes({3, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0}), true, 0},
    };
    for (const Case& c : cases) {
        Archive& a = Open(c.body);
        // Starts with four items, so the test can tell a list that was refilled (2) or emptied (0)
        // from one left alone.
        std::vector<int> items{1, 2, 3, 4};
        ArchiveReader io(a);
        io.List(u"count", items, [](ArchiveReader& each, int& x) { each.Int(u"x", x); }, 4);
        EXPECT_EQ(a.HasFailed(), c.fails) << c.name;
        EXPECT_EQ(items.size(), c.items) << c.name;
        TearDown();
    }
}

// Blocks of floats and ints give the bytes, values and checksum that the single values give,
// wherever the blocks fall against the file's buffer (a block the buffer does not hold whole
// is declined and read value by value), and at the end of the file: there the block is
// declined and the single reads report the short file as before.
TEST(BinaryFileArchive, BlocksOfValuesMoveLikeTheirSingleValues) {
    constexpr int kRecords = 20000;  // 17 floats and 4 ints each: well over one buffer
    std::vector<float> floats;
    std::vector<int32_t> ints;
    // A fixed seed gives the same data on each run.
    uint32_t seed = 3;
    for (int i = 0; i < kRecords * 17; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The mask clears the lowest exponent bit, so the exponent is never all ones and no NaN or
        // infinity arises. A NaN's bits may change when it is passed along as a float, which would
        // spoil the exact comparison.
        floats.push_back(std::bit_cast<float>(seed & 0xFF7FFFFFu));
    }
    for (int i = 0; i < kRecords * 4; ++i) ints.push_back(static_cast<int32_t>(seed = seed * 1664525u + 1013904223u));
    auto writeOneByOne = [&](Archive& a) {
        for (int r = 0; r < kRecords; ++r) {
            for (int k = 0; k < 17; ++k) a.WriteFloat(u"f", floats[r * 17 + k]);
            for (int k = 0; k < 4; ++k) a.WriteInt(u"i", ints[r * 4 + k]);
        }
    };
    int blocksWritten = 0;
    auto writeBlocks = [&](Archive& a) {
        for (int r = 0; r < kRecords; ++r) {
            // A block call that returns false must have written nothing, since the fallback then
            // writes all 17 values; a partial block would appear twice in the output.
            if (a.WriteFloatBlock(&floats[r * 17], 17)) {
                ++blocksWritten;
            } else {
                for (int k = 0; k < 17; ++k) a.WriteFloat(u"f", floats[r * 17 + k]);
            }
            if (!a.WriteIntBlock(&ints[r * 4], 4)) {
                for (int k = 0; k < 4; ++k) a.WriteInt(u"i", ints[r * 4 + k]);
            }
        }
    };
    const std::string single = Written(writeOneByOne);
    ASSERT_EQ(Hex(Written(writeBlocks)), Hex(single));
    // Without this the test could pass with every block declined, comparing the single writes with
    // themselves.
    EXPECT_GT(blocksWritten, kRecords / 2);

    ScratchFolder folder;
    uint32_t sums[2] = {};
    int blocksRead = 0;
    // The first pass reads value by value and the second by blocks, both from the same bytes; the
    // checksums are kept for comparison after the loop.
    for (bool blocks : {false, true}) {
        WriteBytes(folder.Path("in.bin"), kHeader + single);
        Archive* a = Archives().OpenReadArchive(folder.Wide("in.bin").c_str(), false);
        ASSERT_NE(a, nullptr);
        for (int r = 0; r < kRecords; ++r) {
            float f[17];
            int32_t v[4];
            // In the first pass the block call is skipped altogether. In the second a declined
            // block must leave the read position where it was, or the single reads after it would
            // start too late.
            if (blocks && a->ReadFloatBlock(f, 17)) {
                ++blocksRead;
            } else {
                for (float& x : f) a->ReadFloat(u"f", x);
            }
            if (!blocks || !a->ReadIntBlock(v, 4)) {
                for (int32_t& x : v) a->ReadInt(u"i", x);
            }
            // Compares bits, so a changed sign of zero counts too. The ASSERT stops at the first
            // bad record, since all later ones would probably be off as well.
            ASSERT_EQ(std::memcmp(f, &floats[r * 17], sizeof f), 0) << r;
            ASSERT_EQ(std::memcmp(v, &ints[r * 4], sizeof v), 0) << r;
        }
        EXPECT_FALSE(a->HasFailed());
        sums[blocks ? 1 : 0] = dynamic_cast<FileArchive*>(a)->GetCheckSum();
        Archives().CloseArchive(a);
    }
    EXPECT_EQ(sums[1], sums[0]);
    EXPECT_GT(blocksRead, kRecords / 2);

    // Two floats and a half: the block of three is declined, and the third read is short.
    WriteBytes(folder.Path("short.bin"), kHeader + single.substr(0, 10));
    ReportRecorder reports;
    Archive* a = Archives().OpenReadArchive(folder.Wide("short.bin").c_str(), false);
    ASSERT_NE(a, nullptr);
    float f[3] = {7.0f, 7.0f, 7.0f};
    EXPECT_FALSE(a->ReadFloatBlock(f, 3));
    // A declined block leaves the target untouched, even though two of its three floats were
    // there.
    EXPECT_EQ(f[0], 7.0f);
    for (float& x : f) a->ReadFloat(u"f", x);
    // The single reads still get the two whole floats. The third has only 2 of its 4 bytes, so it
    // keeps its 7.0 and fails the archive.
    EXPECT_EQ(std::bit_cast<uint32_t>(f[1]), std::bit_cast<uint32_t>(floats[1]));
    EXPECT_EQ(f[2], 7.0f);
    EXPECT_TRUE(a->HasFailed());
    EXPECT_FALSE(reports.IsEmpty());
    reports.Clear();
    Archives().CloseArchive(a);
}

TEST(SteamFileArchive, StoresTheBinaryLayoutInTheZeroFilledPlatformBuffer) {
    namespace RS = Platform::RemoteStorage;
    // Taken as a baseline, so archives that are already open do not disturb the counts below.
    const int before = Archives().GetOpenArchiveCount();
    Archive* out = Archives().CreateWriteArchive(u"ignored", false, ArchiveType::RemoteStorage);
    ASSERT_NE(out, nullptr);
    // No header and no version: the buffer starts with the values.
    out->WriteInt(u"x", 194);
    out->WriteString(u"s", u"ab", 8);
    // Stepping back from the cursor by its position gives the start of the buffer.
    const uint8_t* start = RS::Cursor() - RS::Position();
    // Twelve bytes were written: 4 for the int, 4 for the count and 4 for two units. The
    // thirteenth shows that the space behind them is zero.
    EXPECT_EQ(Hex(std::string(reinterpret_cast<const char*>(start), 13)),
              Hex(Bytes({0xC2, 0, 0, 0, 2, 0, 0, 0, 0x61, 0, 0x62, 0, 0})));
    EXPECT_EQ(RS::Position(), 12u);
    Archives().ReleaseArchive(out);
    // ReleaseArchive sets the caller's pointer to null.
    EXPECT_EQ(out, nullptr);

    // A read archive starts the buffer afresh: zeros.
    Archive* in = Archives().OpenRemoteStorageArchive(0, 0);
    EXPECT_EQ(Archives().GetOpenArchiveCount(), before + 1);
    int x = 5;
    in->ReadInt(u"x", x);
    // The 194 written earlier to the same buffer is gone, and the 5 is replaced, so this is a real
    // read of zeros.
    EXPECT_EQ(x, 0);
    // No version enters the checksum here, unlike a versioned file, which starts at 194.
    EXPECT_EQ(dynamic_cast<FileArchive*>(in)->GetCheckSum(), 0u);
    EXPECT_EQ(in->BytesLeft(), static_cast<int64_t>(RS::kBufferSize) - 4);
    Archives().ReleaseArchive(in);
    EXPECT_EQ(Archives().GetOpenArchiveCount(), before);
}

TEST(SteamFileArchive, TheCursorNeverLeavesTheBuffer) {
    namespace RS = Platform::RemoteStorage;
    ReportRecorder reports;
    SteamFileArchive archive(false);
    // Leaves two bytes free, which relies on the cursor standing at the start once the archive is
    // constructed.
    RS::Advance(RS::kBufferSize - 2);
    int v = 3;
    archive.WriteInt(u"v", v);
    EXPECT_TRUE(archive.HasFailed());
    // An int that does not fit is refused whole: the cursor stays put and the two bytes remain
    // free.
    EXPECT_EQ(RS::Remaining(), 2u);
    archive.ReadInt(u"v", v);
    EXPECT_EQ(v, 3);
    bool b = true;
    // The first two reads use up the last two bytes, both zero; the third finds nothing left and
    // keeps the false already there.
    archive.ReadBool(u"b", b);
    archive.ReadBool(u"b", b);
    archive.ReadBool(u"b", b);
    EXPECT_FALSE(b);
    EXPECT_EQ(RS::Remaining(), 0u);
    // Advancing past the end stops at the end, so the position cannot exceed the buffer size.
    RS::Advance(100);
    EXPECT_EQ(RS::Position(), RS::kBufferSize);
}

}  // namespace
}  // namespace Zorv

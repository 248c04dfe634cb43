// Every kind of value through text and binary form and back, compared byte for byte.
#include "engine/archive/archive_fixture.h"
#include "engine/archive/checksum.h"
#include "engine/archive/file_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::Archives;
using Testing::Everything;
using Testing::ReadBytes;
using Testing::ReportRecorder;
using Testing::ScratchFolder;

// Puts the object under the key "everything", the same key Read asks for, so a change to one must
// be made in the other.
void Write(const std::u16string& path, ArchiveType type, bool exactFloats, Everything& e) {
    Testing::WriteArchive(path, type, exactFloats, [&](Archive& a) { a.WriteObject(u"everything", e); });
}

Everything Read(const std::u16string& path, bool exactFloats) {
    Everything e;
    Archive* a = Archives().OpenReadArchive(path.c_str(), exactFloats);
    EXPECT_NE(a, nullptr);
    // An ASSERT macro leaves its function with a bare return, which a function with a result can't
    // use. So the failure is noted by EXPECT and a default Everything goes back to the caller,
    // whose own comparisons then run on it.
    if (a == nullptr) return e;
    a->ReadObject(u"everything", e);
    // Failure state and version are asked of the open archive, so both checks come before
    // CloseArchive.
    EXPECT_FALSE(a->HasFailed());
    EXPECT_EQ(a->GetVersion(), kCurrentArchiveVersion);
    Archives().CloseArchive(a);
    return e;
}

// The values travel 1.txt, fromText, 2.bin, fromBinary, 3.txt. Each write takes what the previous
// read returned, so a loss at any later step shows up in 3.txt.
TEST(ArchiveRoundTrip, TextToBinaryToTextGivesTheSameBytes) {
    for (bool exact : {false, true}) {
        ReportRecorder reports;
        ScratchFolder folder;
        Everything original = Everything::Sample();
        Write(folder.Wide("1.txt"), ArchiveType::Text, exact, original);
        Everything fromText = Read(folder.Wide("1.txt"), exact);
        Write(folder.Wide("2.bin"), ArchiveType::Binary, exact, fromText);
        Everything fromBinary = Read(folder.Wide("2.bin"), exact);
        Write(folder.Wide("3.txt"), ArchiveType::Text, exact, fromBinary);
        EXPECT_EQ(ReadBytes(folder.Path("1.txt")), ReadBytes(folder.Path("3.txt"))) << "exact " << exact;
        // Equal bytes alone would miss a value lost by the very first write, since 1.txt and 3.txt
        // would then lack it alike. Comparing with the original closes that gap.
        Testing::ExpectSameValues(original, fromBinary);
        EXPECT_EQ(fromBinary.versioned.loadedWith, 7);
        EXPECT_TRUE(reports.IsEmpty());
    }
}

// The text form is the middle step here, so with exact false the floats in Sample must come
// through the shorter text unchanged, or 3.bin differs from 1.bin.
TEST(ArchiveRoundTrip, BinaryToTextToBinaryGivesTheSameBytes) {
    for (bool exact : {false, true}) {
        ReportRecorder reports;
        ScratchFolder folder;
        Everything original = Everything::Sample();
        Write(folder.Wide("1.bin"), ArchiveType::Binary, exact, original);
        Everything fromBinary = Read(folder.Wide("1.bin"), exact);
        Write(folder.Wide("2.txt"), ArchiveType::Text, exact, fromBinary);
        Everything fromText = Read(folder.Wide("2.txt"), exact);
        Write(folder.Wide("3.bin"), ArchiveType::Binary, exact, fromText);
        EXPECT_EQ(ReadBytes(folder.Path("1.bin")), ReadBytes(folder.Path("3.bin"))) << "exact " << exact;
        EXPECT_TRUE(reports.IsEmpty());
    }
}

TEST(ArchiveRoundTrip, VersionedReadOfAPlainObjectIsAnObjectRead) {
    for (ArchiveType type : {ArchiveType::Text, ArchiveType::Binary}) {
        ScratchFolder folder;
        Testing::Inner inner;
        inner.count = 9;
        inner.tint = Color::FromARGB(0xFF102030u);
        Testing::WriteArchive(folder.Wide("v"), type, false, [&](Archive& a) {
            a.WriteObject(u"inner", inner);
            // A value after the object shows where the versioned read stopped: if it took too much
            // or too little, this one would not come back as 6.
            a.WritePackedInt(u"p", 6, 3);
        });
        Archive* a = Archives().OpenReadArchive(folder.Wide("v").c_str(), false);
        ASSERT_NE(a, nullptr);
        Testing::Inner back;
        int packed = 0;
        a->ReadVersionedObject(u"inner", back, 3);
        a->ReadPackedInt(u"p", packed, 1);
        EXPECT_TRUE(back == inner);
        EXPECT_EQ(packed, 6);
        EXPECT_FALSE(a->HasFailed());
        Archives().CloseArchive(a);
    }
}

TEST(ArchiveRoundTrip, ExactTextKeepsEveryFloatBitPattern) {
    ScratchFolder folder;
    Everything e = Everything::Sample();
    e.f = 0.1f;
    e.d = 1.0 / 3.0;
    e.v3 = Vector3(1e-30f, -3.4e38f, 1.17549435e-38f);
    const uint32_t nanBits = 0x7FC12345u;
    // Copying the bits sets a NaN with its own payload without any float conversion. A NaN never
    // equals itself, so this test compares file bytes and not values.
    std::memcpy(&e.v4.x, &nanBits, sizeof nanBits);
    // Negative zero equals zero under ==, so a lost sign would also show only in the bytes.
    e.m44.m[15] = -0.0f;
    Write(folder.Wide("exact.txt"), ArchiveType::Text, true, e);
    Write(folder.Wide("exact.bin"), ArchiveType::Binary, true, e);
    Everything fromText = Read(folder.Wide("exact.txt"), true);
    Write(folder.Wide("again.bin"), ArchiveType::Binary, true, fromText);
    // Both files are binary and differ only in that the second one's values passed through exact
    // text.
    EXPECT_EQ(ReadBytes(folder.Path("exact.bin")), ReadBytes(folder.Path("again.bin")));
}

TEST(ArchiveRoundTrip, BinarySumsWhatTextSumsPlusColoursAndStrings) {
    ScratchFolder folder;
    Everything e = Everything::Sample();
    Write(folder.Wide("s.txt"), ArchiveType::Text, false, e);
    Write(folder.Wide("s.bin"), ArchiveType::Binary, false, e);
    uint32_t sums[2] = {};
    const char* names[2] = {"s.txt", "s.bin"};
    for (int k = 0; k < 2; ++k) {
        Everything r;
        Archive* a = Archives().OpenReadArchive(folder.Wide(names[k]).c_str(), false);
        ASSERT_NE(a, nullptr);
        a->ReadObject(u"everything", r);
        // The sum covers what has been read so far, so it is taken after ReadObject and before the
        // archive is closed.
        sums[k] = dynamic_cast<FileArchive*>(a)->GetCheckSum();
        Archives().CloseArchive(a);
    }
    // The binary sum should exceed the text sum by two strings and the four channels of two
    // colours. Unsigned addition wraps, so neither order nor overflow matters. A further string or
    // colour in Everything needs its term here.
    uint32_t extra = CheckSum::FromString(e.text) + CheckSum::FromString(e.named.name);
    for (const Color& c : {e.color, e.inner.tint}) {
        for (float x : {c.r, c.g, c.b, c.a}) extra += CheckSum::Fletcher32(x);
    }
    EXPECT_EQ(sums[1], sums[0] + extra);
}

}  // namespace
}  // namespace Zorv

/*
 * Checks the text form of an archive in both directions: written values must become exact lines,
 * and such lines, along with hand-made and damaged ones, must read back as the right values,
 * reports and checksum. The writing tests run a callback on an archive in a scratch folder, drop
 * the two header lines and compare the rest. The reading tests use a fixture that writes a file,
 * opens it and closes it afterwards; reads have to follow the order of the lines, because a line
 * whose label does not match stays pending. The number tests compare with the C library over edge
 * values and pseudo-random ones from fixed seeds. The label tests put the text right before an
 * unreadable page.
 */
#include "engine/archive/text_file_archive.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/archive/archive_fixture.h"
#include "engine/archive/checksum.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::Archives;
using Testing::ReadBytes;
using Testing::ReportRecorder;
using Testing::ScratchFolder;
using Testing::WriteBytes;

constexpr const char* kHeader = "TXT2\nVyreArchiveVersion 194\n";

// The lines a text archive writes for one call, without the header.
std::string Written(bool exactFloats, const std::function<void(Archive&)>& fn) {
    // A fresh folder for each call keeps one case from reading what another one wrote.
    ScratchFolder folder;
    Testing::WriteArchive(folder.Wide("out.txt"), ArchiveType::Text, exactFloats, fn);
    const std::string all = ReadBytes(folder.Path("out.txt"));
    // The header is checked before it is cut off by length alone, so a changed header shows up
    // here and not just as a puzzling difference in the first value line.
    EXPECT_EQ(all.rfind(kHeader, 0), 0u) << all;
    return all.substr(std::strlen(kHeader));
}

// One row of the writing table: the callback runs on an archive opened with `exact`, and `lines`
// is the whole expected text after the header, line ends included.
struct PrintedForm {
    const char* name;
    bool exact;
    std::function<void(Archive&)> write;
    const char* lines;
};

TEST(TextFileArchive, PrintsEveryValueInItsFixedForm) {
    Matrix33 m33;
    for (int k = 0; k < 9; ++k) m33.m[k] = static_cast<float>(k);
    Matrix44 m44;
    // Element 5 is the second number of the second row, so 0.1 in one place of the printed matrix
    // also shows that the elements go out row by row.
    for (int k = 0; k < 16; ++k) m44.m[k] = k == 5 ? 0.1f : 0.0f;
    Testing::Inner inner;
    inner.count = 2;
    inner.tint = Color(0, 0, 0, 0);
    // In the exact form a number has two decimals and then its bit pattern as a signed integer:
    // 0.1f is 0x3DCCCCCD, printed as 1036831949, and -2.0f is 0xC0000000, printed as -1073741824.
    // The clamped colour has alpha 0.002 * 255 = 0.51, rounded to 1, red cut to 255, green raised
    // to 0 and blue 127.5 rounded to 128; that is 01ff0080, printed without its leading zero. The
    // size of 2 passed with the quoted string does not shorten it, and its inner quotes are not
    // escaped.
    const PrintedForm cases[] = {
        {"int", false, [](Archive& a) { a.WriteInt(u"count", 5); }, "count 5\n"},
        {"negative int", false, [](Archive& a) { a.WriteInt(u"n", -2147483647 - 1); }, "n -2147483648\n"},
        {"unsigned prints signed", false, [](Archive& a) { a.WriteUnsignedInt(u"id", 4294967295u); }, "id -1\n"},
        {"packed int", false, [](Archive& a) { a.WritePackedInt(u"p", 9, 3); }, "p 9\n"},
        {"bool true", false, [](Archive& a) { a.WriteBool(u"b", true); }, "b TRUE\n"},
        {"bool false", false, [](Archive& a) { a.WriteBool(u"b", false); }, "b FALSE\n"},
        {"string unchanged", false, [](Archive& a) { a.WriteString(u"s", u"a \"b\" c", 2); }, "s \"a \"b\" c\"\n"},
        {"empty string", false, [](Archive& a) { a.WriteString(u"s", u"", 256); }, "s \"\"\n"},
        {"int64", false, [](Archive& a) { a.WriteInt64(u"big", INT64_MIN); }, "big -9223372036854775808\n"},
        {"float", false, [](Archive& a) { a.WriteFloat(u"value", 0.1f); }, "value 0.100000\n"},
        {"negative zero", false, [](Archive& a) { a.WriteFloat(u"z", -0.0f); }, "z -0.000000\n"},
        {"large float", false, [](Archive& a) { a.WriteFloat(u"f", 16777216.0f); }, "f 16777216.000000\n"},
        {"exact float", true, [](Archive& a) { a.WriteFloat(u"value", 0.1f); }, "value 0.10 Bits=1036831949\n"},
        {"double", false, [](Archive& a) { a.WriteDouble(u"d", 2.5); }, "d 2.500000\n"},
        {"exact double", true, [](Archive& a) { a.WriteDouble(u"d", 1.0); }, "d 1.00 Bits=4607182418800017408\n"},
        {"vector3", false, [](Archive& a) { a.WriteVector3(u"v", Vector3(1, -2, 0.5f)); },
         "v [ 1.000000 -2.000000 0.500000 ]\n"},
        {"exact vector3", true, [](Archive& a) { a.WriteVector3(u"v", Vector3(1, 2, 3)); },
         "v [ 1.00 2.00 3.00 ] Bits=[ 1065353216 , 1073741824 , 1077936128 ]\n"},
        {"vector4", false, [](Archive& a) { a.WriteVector4(u"q", Vector4(0, 0, 0, 1)); },
         "q [ 0.000000 0.000000 0.000000 1.000000 ]\n"},
        {"exact vector4", true, [](Archive& a) { a.WriteVector4(u"q", Vector4(0, 0, 0, -2)); },
         "q [ 0.00 0.00 0.00 -2.00 ] Bits=[ 0 , 0 , 0 , -1073741824 ]\n"},
        {"size", false, [](Archive& a) { a.WriteSize(u"size", Size{640, 480}); }, "size [ 640 , 480 ]\n"},
        {"point", false, [](Archive& a) { a.WritePoint(u"at", Point{-3, 4}); }, "at [ -3 , 4 ]\n"},
        {"rectangle as position and extent", false,
         [](Archive& a) { a.WriteRectangle(u"r", Rectangle{10, 20, 110, 70}); }, "r [ 10 , 20 , 100 , 50 ]\n"},
        {"opaque red", false, [](Archive& a) { a.WriteColor(u"c", Color(1, 0, 0, 1)); }, "c ffff0000\n"},
        {"transparent black", false, [](Archive& a) { a.WriteColor(u"c", Color(0, 0, 0, 0)); }, "c 0\n"},
        {"colour clamps and rounds", false, [](Archive& a) { a.WriteColor(u"c", Color(2.0f, -1.0f, 0.5f, 0.002f)); },
         "c 1ff0080\n"},
        {"matrix33 rows one level deeper", false, [m33](Archive& a) { a.WriteMatrix33(u"m", m33); },
         "m\n\t [ 0.000000 1.000000 2.000000 ]\n\t [ 3.000000 4.000000 5.000000 ]\n\t [ 6.000000 7.000000 "
         "8.000000 ]\n"},
        {"exact matrix44", true, [m44](Archive& a) { a.WriteMatrix44(u"m", m44); },
         "m\n\t [ 0.00 0.00 0.00 0.00 ] Bits=[ 0 , 0 , 0 , 0 ]\n\t [ 0.00 0.10 0.00 0.00 ] Bits=[ 0 , 1036831949 , 0 "
         ", 0 ]\n\t [ 0.00 0.00 0.00 0.00 ] Bits=[ 0 , 0 , 0 , 0 ]\n\t [ 0.00 0.00 0.00 0.00 ] Bits=[ 0 , 0 , 0 , 0 "
         "]\n"},
        {"string in UTF-8", false, [](Archive& a) { a.WriteString(u"s", u"h\u00E9 \U0001F600", 256); },
         "s \"h\xC3\xA9 \xF0\x9F\x98\x80\"\n"},
        {"numbers after a non-ASCII label", false,
         [](Archive& a) { a.WriteVector3(u"v\u00E9", Vector3(1, -2, 0.5f)); },
         "v\xC3\xA9 [ 1.000000 -2.000000 0.500000 ]\n"},
        {"lone half of a pair", false, [](Archive& a) { a.WriteString(u"s", u"\xD800", 8); },
         "s \"\xEF\xBF\xBD\"\n"},
        {"object nests one level", false,
         [inner](Archive& a) mutable {
             // The object's label gets a line of its own and its members go one TAB deeper. The
             // lambda is mutable because WriteObject takes an object it may change, and a captured
             // copy would otherwise be const.
             a.WriteObject(u"outer", inner);
             // Written after the object to show that the depth goes back to where it was.
             a.WriteInt(u"after", 1);
         },
         "outer\n\tcount 2\n\ttint 0\nafter 1\n"},
    };
    for (const PrintedForm& c : cases) {
        // The case name is added to the failure text, since the loop would otherwise not tell
        // which row went wrong.
        EXPECT_EQ(Written(c.exact, c.write), c.lines) << c.name;
    }
}

TEST(TextFileArchive, LineDepthIsOneTabPerLevel) {
    // Writes a chain of nested objects by calling itself through WriteObject: `levels` objects
    // around one int, which therefore stands `levels` TABs deep.
    struct Deep : Archivable {
        int levels;
        void ReadContents(Archive&) override {}
        void WriteContents(Archive& a) override {
            if (levels == 0) {
                a.WriteInt(u"count", 5);
                return;
            }
            Deep next{};
            next.levels = levels - 1;
            a.WriteObject(u"o", next);
        }
    };
    Deep twoDeep{};
    twoDeep.levels = 2;
    // WriteContents is called directly, so the outermost object has no label line: two levels give
    // "o" without a TAB, "o" with one and the int with two.
    EXPECT_EQ(Written(false, [&](Archive& a) { twoDeep.WriteContents(a); }), "o\n\to\n\t\tcount 5\n");

    // Deeper than the line's inline tabs: the rest of the tabs still lead the line.
    Deep veryDeep{};
    veryDeep.levels = 70;
    const std::string text = Written(false, [&](Archive& a) { veryDeep.WriteContents(a); });
    // Searched from the end, because 70 label lines come first.
    const size_t last = text.rfind("count 5\n");
    ASSERT_NE(last, std::string::npos);
    // The 71 bytes before the int must be one line end and 70 TABs. Including the line end proves
    // that there are no more than 70 TABs and that nothing stands before them.
    EXPECT_EQ(text.substr(last - 71, 71), std::string(70, '\t').insert(0, "\n"));
}

TEST(TextFileArchive, TooLongLineIsCutAndFailsTheWrite) {
    // Declared before the archive is used, so that it exists when the cut line raises its assert.
    ReportRecorder reports;
    ScratchFolder folder;
    Archive* archive = Archives().CreateWriteArchive(folder.Wide("long.txt").c_str(), false, ArchiveType::Text);
    ASSERT_NE(archive, nullptr);
    const std::u16string text(1100, u'x');
    archive->WriteString(u"s", text.c_str(), 2000);
    // The failure is visible on the archive straight after the write, without waiting for the
    // close.
    EXPECT_TRUE(archive->HasFailed());
    Archives().CloseArchive(archive);
    EXPECT_EQ(reports.CountAsserts(u"! FAILED( hr )"), 1);
    const std::string all = ReadBytes(folder.Path("long.txt"));
    // 1023 characters of label and value, then the line end.
    EXPECT_EQ(all.size(), std::strlen(kHeader) + 1023 + 1);
}

TEST(TextFileArchive, NonAsciiLinesKeepTheirDepthAndCut) {
    // An ASCII line followed by one with a label beyond ASCII, both at the same depth: the TABs
    // have to come out alike for the two kinds of line.
    struct Nested : Archivable {
        void ReadContents(Archive&) override {}
        void WriteContents(Archive& a) override {
            a.WriteInt(u"k", 1);
            a.WriteFloat(u"\u00E9", 0.25f);
        }
    };
    Nested nested;
    EXPECT_EQ(Written(false, [&](Archive& a) { a.WriteObject(u"o", nested); }),
              "o\n\tk 1\n\t\xC3\xA9 0.250000\n");

    // The cut counts characters, not bytes: 1023 of them, each of two bytes after the first three.
    ReportRecorder reports;
    ScratchFolder folder;
    Archive* archive = Archives().CreateWriteArchive(folder.Wide("wide.txt").c_str(), false, ArchiveType::Text);
    ASSERT_NE(archive, nullptr);
    const std::u16string text(1100, u'\u00E9');
    archive->WriteString(u"s", text.c_str(), 2000);
    EXPECT_TRUE(archive->HasFailed());
    Archives().CloseArchive(archive);
    EXPECT_EQ(reports.CountAsserts(u"! FAILED( hr )"), 1);
    std::string expected = std::string(kHeader) + "s \"";
    // 1023 characters less the three of `s "` leave 1020 for the text, so the cut line has 3 +
    // 2040 = 2043 bytes. A cut by bytes would stop at about half of that and could split a
    // character.
    for (int i = 0; i < 1020; ++i) expected += "\xC3\xA9";
    EXPECT_EQ(ReadBytes(folder.Path("wide.txt")), expected + "\n");
}

// ---------------------------------------------------------------------------------------
// Reading

class TextRead : public ::testing::Test {
protected:
    // Opens a text file of the given content (after the header) for reading.
    TextFileArchive& Open(const std::string& content, bool exactFloats = false) {
        // The content goes to the file as it is. Callers put kHeader in front themselves, which
        // lets some tests give a shortened header or one with other line ends.
        WriteBytes(m_Folder.Path("in.txt"), content);
        Archive* a = Archives().OpenReadArchive(m_Folder.Wide("in.txt").c_str(), exactFloats);
        EXPECT_NE(a, nullptr);
        // The file type is not passed to OpenReadArchive, so the cast also checks that content
        // starting with TXT2 was recognised as text. The tests need the derived type for calls
        // such as GetVersion and BytesLeft.
        m_Archive = dynamic_cast<TextFileArchive*>(a);
        EXPECT_NE(m_Archive, nullptr);
        return *m_Archive;
    }
    // Runs after each test, and is also called by hand inside a test that opens several files in
    // turn. The open archive has to be closed before the next Open writes the same in.txt.
    void TearDown() override {
        Archive* a = m_Archive;
        Archives().CloseArchive(a);
        // Cleared so that the fixture does not hold on to a closed archive between a call by hand
        // and the next Open.
        m_Archive = nullptr;
    }
    // Declared first and so destroyed last; the archive inside the folder has already been closed
    // by TearDown.
    ScratchFolder m_Folder;
    TextFileArchive* m_Archive = nullptr;
    ReportRecorder m_Reports;
};

// Reads one line of each kind in file order. The content also has things a reader must pass over:
// text after a closing quote, extra TABs before a label and numbers without decimals.
TEST_F(TextRead, ReadsEveryValueAndSumsWhatItRead) {
    TextFileArchive& a = Open(std::string(kHeader) +
                              "i -7\n"
                              "u -1\n"
                              "big 9000000000\n"
                              "flag TRUE\n"
                              "f 0.500000\n"
                              "d 2.250000\n"
                              "s \"hello world\" trailing ignored\n"
                              "v [ 1.000000 2.000000 3.000000 ]\n"
                              "\t\tq [ 1 2 3 4 ]\n"
                              "size [ 640 , 480 ]\n"
                              "at [ -3 , 4 ]\n"
                              "r [ 10 , 20 , 100 , 50 ]\n"
                              "c ffff0000\n"
                              "m\n"
                              "\t [ 1 2 3 ]\n"
                              "\t [ 4 5 6 ]\n"
                              "\t [ 7 8 9 ]\n");
    // Taken from the second header line, not from the body.
    EXPECT_EQ(a.GetVersion(), 194);
    int i = 0;
    uint32_t u = 0;
    int64_t big = 0;
    bool flag = false;
    float f = 0;
    double d = 0;
    Char s[64];
    Vector3 v;
    Vector4 q;
    Size size;
    Point at;
    Rectangle r;
    Color c;
    Matrix33 m;
    a.ReadInt(u"i", i);
    // The line holds -1, which is how the writer prints an unsigned 4294967295; the read has to
    // bring the same 32 bits back.
    a.ReadUnsignedInt(u"u", u);
    a.ReadInt64(u"big", big);
    a.ReadBool(u"flag", flag);
    a.ReadFloat(u"f", f);
    a.ReadDouble(u"d", d);
    a.ReadString(u"s", s, 64);
    a.ReadVector3(u"v", v);
    a.ReadVector4(u"q", q);
    a.ReadSize(u"size", size);
    a.ReadPoint(u"at", at);
    a.ReadRectangle(u"r", r);
    a.ReadColor(u"c", c);
    a.ReadMatrix33(u"m", m);
    EXPECT_TRUE(m_Reports.IsEmpty());
    EXPECT_FALSE(a.HasFailed());

    EXPECT_EQ(i, -7);
    EXPECT_EQ(u, 4294967295u);
    EXPECT_EQ(big, 9000000000LL);
    EXPECT_TRUE(flag);
    EXPECT_EQ(f, 0.5f);
    EXPECT_EQ(d, 2.25);
    EXPECT_EQ(std::u16string(s), u"hello world");
    EXPECT_EQ(v, Vector3(1, 2, 3));
    EXPECT_EQ(q, Vector4(1, 2, 3, 4));
    EXPECT_EQ(size, (Size{640, 480}));
    EXPECT_EQ(at, (Point{-3, 4}));
    // The file has position and extent, the variable has corners: 10 + 100 = 110 and 20 + 50 = 70.
    EXPECT_EQ(r, (Rectangle{10, 20, 110, 70}));
    EXPECT_EQ(c, Color::FromARGB(0xFFFF0000u));
    // The channel is scaled by this float factor and compared exactly, so replacing the factor
    // with a division by 255 could change the last bit.
    EXPECT_EQ(c.r, 255 * 0.003921569f);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(m.m[k], static_cast<float>(k + 1));

    // The version, the ints, the bool, the floats and doubles, the int pairs and the
    // rectangle's corners; strings, int64 and colours add nothing.
    uint32_t expected = 194u + static_cast<uint32_t>(-7) + 4294967295u + 1u;
    expected += CheckSum::Fletcher32(0.5f) + CheckSum::Fletcher32(2.25);
    // The three numbers of `v` followed by the four of `q`, each put through the checksum function
    // on its own.
    for (float x : {1.0f, 2.0f, 3.0f, 1.0f, 2.0f, 3.0f, 4.0f}) expected += CheckSum::Fletcher32(x);
    expected += 640u + 480u + static_cast<uint32_t>(-3) + 4u;
    // The corners 110 and 70 go into the sum, not the 100 and 50 that stand in the file.
    expected += 10u + 20u + 110u + 70u;
    for (int k = 1; k <= 9; ++k) expected += CheckSum::Fletcher32(static_cast<float>(k));
    EXPECT_EQ(a.GetCheckSum(), expected);
}

// A read whose label does not match must not use up the line, change its variable or add to the
// checksum. This is what lets a reader ask for a value that a file does not have.
TEST_F(TextRead, MissingLabelLeavesTheLinePendingForTheNextRead) {
    TextFileArchive& a = Open(std::string(kHeader) + "b 1\n");
    int aValue = 77, bValue = 0;
    a.ReadInt(u"a", aValue);
    a.ReadInt(u"b", bValue);
    EXPECT_EQ(aValue, 77);
    EXPECT_EQ(bValue, 1);
    ASSERT_EQ(m_Reports.Errors().size(), 1u);
    EXPECT_EQ(m_Reports.Errors()[0], StringConvert::FromUtf8("Text FileArchive missing Label.\n\nFile: " +
                                                             m_Folder.Path("in.txt") +
                                                             "\nLabel: a\nLine Number:3\nLine Contents:b 1\n\n"));
    // A missing label is reported but does not mark the archive as failed; the caller's default
    // stands and reading goes on.
    EXPECT_FALSE(a.HasFailed());
    EXPECT_EQ(a.GetCheckSum(), 194u + 1u);
}

TEST_F(TextRead, LabelMatchesOnlyAWholeWord) {
    // One label is a prefix of the other. Asking for `brush` first must miss `brushCount 3`, where
    // a comparison of just the first five letters would match and read 3.
    TextFileArchive& a = Open(std::string(kHeader) + "brushCount 3\nbrush\n\tname \"x\"\n");
    int count = 0;
    a.ReadInt(u"brush", count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(m_Reports.Errors().size(), 1u);
    // The line that was missed is still there for its own label.
    a.ReadInt(u"brushCount", count);
    EXPECT_EQ(count, 3);

    // A label-only line (an object) matches with an empty value.
    struct Brush : Archivable {
        Char name[16] = {};
        void ReadContents(Archive& ar) override { ar.ReadString(u"name", name, 16); }
        void WriteContents(Archive&) override {}
    } brush;
    // The label line has nothing after `brush`, not even a blank, so the end of the line has to
    // count as the end of the word too.
    a.ReadObject(u"brush", brush);
    EXPECT_EQ(std::u16string(brush.name), u"x");
    EXPECT_EQ(m_Reports.Errors().size(), 1u);
}

TEST_F(TextRead, MissingObjectLabelSkipsTheObject) {
    // `count` is also the label that Inner writes for its own number. If the object's contents
    // were read in spite of the missing label, they would take this line and inner.count would
    // become 4.
    TextFileArchive& a = Open(std::string(kHeader) + "count 4\n");
    Testing::Inner inner;
    a.ReadObject(u"inner", inner);
    EXPECT_EQ(inner.count, 0);
    int count = 0;
    a.ReadInt(u"count", count);
    // The skipped object left the line untouched for the next read.
    EXPECT_EQ(count, 4);
}

TEST_F(TextRead, BoolTextIsCaseSensitive) {
    TextFileArchive& a = Open(std::string(kHeader) + "a true\nb FALSE\nc xTRUEx\n");
    // Each start value makes the outcome visible: `y` and `z` must change, while `x` must keep the
    // true it already has because the text `true` is neither TRUE nor FALSE.
    bool x = true, y = true, z = false;
    a.ReadBool(u"a", x);
    a.ReadBool(u"b", y);
    a.ReadBool(u"c", z);
    EXPECT_TRUE(x);
    // The one assert belongs to the lower-case line; the other two lines are accepted in silence.
    EXPECT_EQ(m_Reports.CountAsserts(u"false"), 1);
    EXPECT_FALSE(y);
    EXPECT_TRUE(z);  // "contains TRUE"
    // The bool adds its value after the read, whether or not the text was understood: the
    // untouched `x` adds 1, `y` adds 0 and `z` adds 1.
    EXPECT_EQ(a.GetCheckSum(), 194u + 1u + 0u + 1u);
}

TEST_F(TextRead, ScanFormatsKeepTheRuntimeMeanings) {
    struct IntCase {
        const char* text;
        int expected;
        bool filled;
    };
    // Digits are taken up to the first character that does not fit, so `0x10` gives 0 and `+12abc`
    // gives 12. Too large numbers keep their low 32 bits: 2147483648 becomes the smallest int, and
    // 4294967297, which is 2^32 + 1, becomes 1. Where no digit can be read, as in `- 5`, the
    // variable is not touched and an assert is raised.
    const IntCase ints[] = {
        {"42", 42, true},         {"  +12abc", 12, true},   {"-0", 0, true},           {"0x10", 0, true},
        {"2147483648", -2147483647 - 1, true},              {"4294967297", 1, true},   {"abc", 99, false},
        {"", 99, false},          {"- 5", 99, false},
    };
    std::string content = kHeader;
    // All the lines have the same label, so the reads below depend on the lines being in table
    // order.
    for (const IntCase& c : ints) content += std::string("n ") + c.text + "\n";
    TextFileArchive& a = Open(content);
    for (const IntCase& c : ints) {
        // Cleared for each case, so the count below belongs to this text alone.
        m_Reports.Clear();
        // 99 is also the expected value of the rows that fill nothing, which proves that the
        // variable was left as it was.
        int v = 99;
        a.ReadInt(u"n", v);
        EXPECT_EQ(v, c.expected) << c.text;
        EXPECT_EQ(m_Reports.CountAsserts(u"result == 1"), c.filled ? 0 : 1) << c.text;
    }
}

TEST_F(TextRead, FloatScanAcceptsWhatTheRuntimeAccepts) {
    struct FloatCase {
        const char* text;
        float expected;
    };
    // An exponent without digits is dropped, so `1.5e` is 1.5. The hexadecimal 0x1.8p1 is 1.5 * 2
    // = 3. 16777217 lies halfway between two floats and goes to the even 16777216. Out of range
    // numbers become infinity or 0 without a report.
    const FloatCase floats[] = {
        {"1e3", 1000.0f},
        {"-.5", -0.5f},
        {"1.5e", 1.5f},
        {"3.", 3.0f},
        {"0x1.8p1", 3.0f},
        {"0.1", 0.1f},
        {"16777217", 16777216.0f},
        {"1e40", std::numeric_limits<float>::infinity()},
        {"-INF", -std::numeric_limits<float>::infinity()},
        {"1e-50", 0.0f},
    };
    std::string content = kHeader;
    for (const FloatCase& c : floats) content += std::string("f ") + c.text + "\n";
    // Kept out of the table because NaN is not equal to itself and `x` is no number; these need
    // checks of their own.
    content += "f nan\nf -nan(ind)\nf x\n";
    TextFileArchive& a = Open(content);
    for (const FloatCase& c : floats) {
        float v = 7;
        a.ReadFloat(u"f", v);
        EXPECT_EQ(v, c.expected) << c.text;
    }
    float v = 0;
    a.ReadFloat(u"f", v);
    EXPECT_TRUE(std::isnan(v));
    a.ReadFloat(u"f", v);
    EXPECT_TRUE(std::isnan(v));
    // The sign in front of nan survives the read, although no comparison of values could show it.
    EXPECT_TRUE(std::signbit(v));
    EXPECT_TRUE(m_Reports.IsEmpty());
    // Set again because `v` holds a NaN from the line before; 7 makes an untouched variable
    // recognisable.
    v = 7;
    a.ReadFloat(u"f", v);
    EXPECT_EQ(v, 7.0f);
    EXPECT_EQ(m_Reports.CountAsserts(u"result == 1"), 1);
}

TEST_F(TextRead, ExactFloatsTakeTheBitsAndPlainReadersTheDecimals) {
    const std::string content = std::string(kHeader) + "value 0.10 Bits=1036831949\n" +
                                "v [ 0.00 0.00 0.10 ] Bits=[ 0 , 0 , 1036831949 ]\n" + "value 0.10 Bits=1036831949\n";
    {
        TextFileArchive& a = Open(content, true);
        float f = 0;
        Vector3 v;
        a.ReadFloat(u"value", f);
        a.ReadVector3(u"v", v);
        // Compared as bits, since the exact form promises the bit pattern and not just a value
        // close to it.
        EXPECT_EQ(Testing::Bits(f), 1036831949u);
        EXPECT_EQ(Testing::Bits(v.z), 1036831949u);
        // Closes the first archive, so that the next Open can write in.txt again.
        TearDown();
    }
    {
        // Without exactFloats only the two-decimal number is taken.
        TextFileArchive& a = Open(content, false);
        float f = 0;
        Vector3 v;
        a.ReadFloat(u"value", f);
        a.ReadVector3(u"v", v);
        EXPECT_EQ(f, 0.1f);
        EXPECT_EQ(v.z, 0.1f);
        // The Bits part is trailing text to a plain reader and gives no report.
        EXPECT_TRUE(m_Reports.IsEmpty());
    }
    {
        TearDown();
        // An exact reader of a plain file keeps the values it could not find bits for.
        TextFileArchive& a = Open(std::string(kHeader) + "value 0.500000\n", true);
        float f = 2.0f;
        a.ReadFloat(u"value", f);
        // The line has a readable 0.5, yet the exact read asks for two fields, the decimal and the
        // bits. Finding just one raises the assert and leaves the old 2.0 in place.
        EXPECT_EQ(f, 2.0f);
        EXPECT_EQ(m_Reports.CountAsserts(u"result == 2"), 1);
    }
}

TEST_F(TextRead, PartialCompositesKeepWhatWasFilled) {
    // Each line has fewer fields than its type asks for, except `0x00ff00`, a valid colour that
    // shows the 0x prefix is accepted.
    TextFileArchive& a = Open(std::string(kHeader) + "r [ 1 , 2 ]\nv [ 5 6 ]\nc zz\nc 0x00ff00\ns [ 9 ]\n");
    Rectangle r{50, 50, 50, 50};
    Vector3 v(1, 1, 1);
    Color c(0.5f, 0.5f, 0.5f, 0.5f);
    Size s{3, 3};
    a.ReadRectangle(u"r", r);
    a.ReadVector3(u"v", v);
    a.ReadColor(u"c", c);
    // Checked between the two reads, as the second one replaces the colour that the unreadable
    // `zz` has to leave alone.
    EXPECT_EQ(c, Color(0.5f, 0.5f, 0.5f, 0.5f));
    a.ReadColor(u"c", c);
    a.ReadSize(u"s", s);
    // Width and height start at -1.
    EXPECT_EQ(r, (Rectangle{1, 2, 0, 1}));
    EXPECT_EQ(v, Vector3(5, 6, 1));
    EXPECT_EQ(c, Color::FromARGB(0x0000FF00u));
    EXPECT_EQ(s, (Size{9, 3}));
    // The number in each assert is the count of fields the type asks for, so four different counts
    // show that each short line was reported once, by its own kind of read.
    EXPECT_EQ(m_Reports.CountAsserts(u"result == 4"), 1);
    EXPECT_EQ(m_Reports.CountAsserts(u"result == 3"), 1);
    EXPECT_EQ(m_Reports.CountAsserts(u"result == 1"), 1);
    EXPECT_EQ(m_Reports.CountAsserts(u"result == 2"), 1);
}

TEST_F(TextRead, StringsEndAtTheFirstQuoteAndAreBoundedByTheBuffer) {
    TextFileArchive& a = Open(std::string(kHeader) +
                              "s \"say \"hi\" now\"\n"
                              "s no quotes\n"
                              "s \"unterminated text\n"
                              "s \"abcdef\"\n"
                              "s \"\"\n");
    // Filled with letters so that a result of `abc` must come from the read, with its terminating
    // 0 in the fourth place.
    Char buffer[4] = {u'z', u'z', u'z', 0};
    Char big[64];
    a.ReadString(u"s", big, 64);
    // The writer does not escape quotes, so text with quotes inside comes back cut at the first of
    // them, here with the blank before it. This is no error to the reader.
    EXPECT_EQ(std::u16string(big), u"say ");
    EXPECT_TRUE(m_Reports.IsEmpty());

    a.ReadString(u"s", big, 64);
    // Without an opening quote the buffer is emptied and does not keep the text of the read
    // before.
    EXPECT_EQ(std::u16string(big), u"");
    ASSERT_EQ(m_Reports.Errors().size(), 1u);
    EXPECT_EQ(m_Reports.Errors()[0], StringConvert::FromUtf8("\" not found wrapping data string: no quotes\n\nFileName: " +
                                                             m_Folder.Path("in.txt") +
                                                             "\nLine #: 4\nLine Content: s no quotes\n"));

    a.ReadString(u"s", big, 64);
    // With the closing quote missing, the text up to the end of the line is still delivered, along
    // with a report.
    EXPECT_EQ(std::u16string(big), u"unterminated text");
    EXPECT_EQ(m_Reports.Errors().size(), 2u);

    a.ReadString(u"s", buffer, 4);
    // A buffer of 4 takes three letters and the 0. A string that is too long raises an assert and
    // is cut; it does not count as a failed read.
    EXPECT_EQ(std::u16string(buffer), u"abc");
    EXPECT_EQ(m_Reports.CountAsserts(u"numCharsCopied < bufferSize"), 1);

    a.ReadString(u"s", big, 64);
    EXPECT_EQ(std::u16string(big), u"");
    EXPECT_FALSE(a.HasFailed());
    // Strings add nothing to the checksum, so just the version is left.
    EXPECT_EQ(a.GetCheckSum(), 194u);
}

TEST_F(TextRead, TheEndOfTheFileFailsTheReadAndComparesTheLastLineAgain) {
    TextFileArchive& a = Open(std::string(kHeader) + "x 5\n");
    int x = 0;
    a.ReadInt(u"x", x);
    // Using up the last line is not yet a failure; the archive fails when a read asks for a line
    // beyond it.
    EXPECT_FALSE(a.HasFailed());
    EXPECT_EQ(a.BytesLeft(), 0);
    // Past the end the last line is offered again: it matches its own label...
    int again = 0, other = 3;
    a.ReadInt(u"x", again);
    // The value is filled although the archive has failed, so a caller who looks at the value
    // alone cannot tell that the file has ended. HasFailed has to be asked.
    EXPECT_EQ(again, 5);
    EXPECT_TRUE(a.HasFailed());
    // ...and no other.
    a.ReadInt(u"y", other);
    EXPECT_EQ(other, 3);
    // Many reads past the end end at once, with one end report.
    for (int k = 0; k < 1000; ++k) a.ReadInt(u"y", other);
    int endReports = 0;
    for (const std::u16string& e : m_Reports.Errors()) endReports += e.find(u"end of the file") != std::u16string::npos;
    EXPECT_EQ(endReports, 1);
}

TEST_F(TextRead, AnEmptyBodyFailsAtTheFirstRead) {
    TextFileArchive& a = Open("TXT2\n");
    // There is no version line, so the version is -1, and the archive counts as failed before any
    // value has been asked for.
    EXPECT_EQ(a.GetVersion(), -1);
    EXPECT_TRUE(a.HasFailed());
}

TEST_F(TextRead, LongLinesComeBackInPiecesWithoutHarm) {
    // A string longer than the line buffer: the first piece lacks its closing quote, the
    // rest arrives as a line of its own, which no label matches.
    const std::string longText(1500, 'q');
    // The line is cut after 1023 characters: `s "` and 1020 letters. The other 480 letters and the
    // closing quote are left as the next line.
    TextFileArchive& a = Open(std::string(kHeader) + "s \"" + longText + "\"\nafter 1\n");
    Char s[2048];
    a.ReadString(u"s", s, 2048);
    // The buffer has room for the whole text, so the length found here is set by the line and not
    // by the buffer.
    EXPECT_EQ(std::u16string(s), std::u16string(1023 - 3, u'q'));
    int after = 0;
    a.ReadInt(u"after", after);
    // Asked twice on purpose: the rest of the long line is pending and neither read gets past it,
    // so `after 1` is not reached and two labels are reported missing.
    a.ReadInt(u"after", after);
    EXPECT_EQ(after, 0);
    int missingLineEnd = 0, missingLabel = 0, missingQuote = 0;
    for (const std::u16string& e : m_Reports.Errors()) {
        // Comparing rfind at position 0 with 0 tests whether the report starts with the text; the
        // resulting bool is added as 0 or 1.
        missingLineEnd += e.rfind(u"Missing \\n in ", 0) == 0;
        missingLabel += e.rfind(u"Text FileArchive missing Label.", 0) == 0;
        missingQuote += e.rfind(u"\" not found wrapping data string", 0) == 0;
    }
    EXPECT_EQ(missingLineEnd, 1);
    EXPECT_EQ(missingQuote, 1);
    EXPECT_EQ(missingLabel, 2);
}

// Plain ASCII lines are parsed as bytes and the others as units; values, labels, pending
// lines, strings and reports must not depend on which way a line went, and the forms the
// writer does not print go through the general scan.
TEST_F(TextRead, PlainAndOtherLinesReadAlike) {
    const std::string body =
        "s \"caf\xC3\xA9\"\n"   // a multi-byte character
        "f 1.500000\n"
        "g 2.5\r\n"               // a carriage return
        "v [ 1.000000 -2.000000 0.500000 ]\n"
        "w [1 2 3 4]\n"            // no blanks inside the brackets
        "h 0x1p1\n"                // hexadecimal: the general scan
        "e 1e2\n"
        "n -0.000000\n"
        "c ffcccccc\n"
        "x 0x10\n"
        "i 2147483647\n"           // ten digits: the general scan
        "j -12\n"
        "u 4294967295\n"
        "other 1\n"                // no reader asks for it: it stays pending
        "k 7\n"
        "t \"\xE2\x82\xAC\" \n"
        "last 9\n";
    TextFileArchive& a = Open(std::string(kHeader) + body);
    Char s[16];
    a.ReadString(u"s", s, 16);
    EXPECT_EQ(std::u16string(s), u"caf\u00E9");
    // `n` starts at 1 because the line holds minus zero, which compares equal to a start value of
    // 0 and would hide a read that did nothing.
    float f = 0, g = 0, h = 0, e = 0, n = 1;
    a.ReadFloat(u"f", f);
    a.ReadFloat(u"g", g);
    Vector3 v;
    Vector4 w;
    a.ReadVector3(u"v", v);
    a.ReadVector4(u"w", w);
    a.ReadFloat(u"h", h);
    a.ReadFloat(u"e", e);
    a.ReadFloat(u"n", n);
    Color c, x;
    a.ReadColor(u"c", c);
    a.ReadColor(u"x", x);
    int i = 0, j = 0, k = 0;
    uint32_t u = 0;
    a.ReadInt(u"i", i);
    a.ReadInt(u"j", j);
    a.ReadUnsignedInt(u"u", u);
    int absent = 5;
    a.ReadInt(u"absent", absent);  // misses the pending "other" line
    // Takes the pending line; the 1 it puts into `k` is replaced by the 7 of the next line.
    a.ReadInt(u"other", k);
    a.ReadInt(u"k", k);
    Char t[8];
    a.ReadString(u"t", t, 8);
    int last = 0;
    a.ReadInt(u"last", last);
    int beyond = 3;
    a.ReadInt(u"beyond", beyond);  // the end of the file: the last line is compared again

    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(g, 2.5f);
    EXPECT_EQ(v, Vector3(1.0f, -2.0f, 0.5f));
    EXPECT_EQ(w.x, 1.0f);
    EXPECT_EQ(w.w, 4.0f);
    EXPECT_EQ(h, 2.0f);
    EXPECT_EQ(e, 100.0f);
    EXPECT_EQ(n, 0.0f);
    // Minus zero and zero compare equal, so the sign needs a check of its own.
    EXPECT_TRUE(std::signbit(n));
    EXPECT_EQ(c.ToARGB(), 0xFFCCCCCCu);
    // A colour is read as hexadecimal, so `0x10` is 16; the same text read as an int gives 0.
    EXPECT_EQ(x.ToARGB(), 0x10u);
    EXPECT_EQ(i, 2147483647);
    EXPECT_EQ(j, -12);
    EXPECT_EQ(u, 4294967295u);
    EXPECT_EQ(absent, 5);
    EXPECT_EQ(k, 7);
    EXPECT_EQ(std::u16string(t), u"\u20AC");
    EXPECT_EQ(last, 9);
    EXPECT_EQ(beyond, 3);
    // The two missed labels name the lines they found as an editor numbers them (the header
    // line is the first).
    std::vector<std::u16string> missed;
    for (const std::u16string& r : m_Reports.Errors()) {
        if (r.rfind(u"Text FileArchive missing Label.", 0) == 0) missed.push_back(r);
    }
    ASSERT_EQ(missed.size(), 2u);
    // `other` is the fourteenth body line, and two header lines make it 16. The multi-byte line
    // and the one with a carriage return before it must each have been counted once.
    EXPECT_NE(missed[0].find(u"Label: absent\nLine Number:16\nLine Contents:other 1\n"), std::u16string::npos)
        << StringConvert::ToUtf8(missed[0]);
    // The read beyond the end quotes the last line again and keeps its number, 19, without
    // counting on.
    EXPECT_NE(missed[1].find(u"Label: beyond\nLine Number:19\nLine Contents:last 9\n"), std::u16string::npos)
        << StringConvert::ToUtf8(missed[1]);
    EXPECT_TRUE(a.HasFailed());  // the read ran past the end
}

TEST_F(TextRead, WindowsLineEndsAndByteOrderMarkReadLikePlainText) {
    // The mark stands before TXT2, so it has to be skipped before the file type can be recognised.
    // The carriage returns must not end up in the version, the string or the last number of a
    // matrix row.
    TextFileArchive& a = Open("\xEF\xBB\xBFTXT2\r\nVyreArchiveVersion 194\r\ns \"a b\"\r\nm\r\n\t [ 1 2 3 ]\r\n\t [ 4 5 6 ]\r\n\t [ 7 8 9 ]\r\n");
    EXPECT_EQ(a.GetVersion(), 194);
    Char s[16];
    Matrix33 m;
    a.ReadString(u"s", s, 16);
    a.ReadMatrix33(u"m", m);
    EXPECT_EQ(std::u16string(s), u"a b");
    EXPECT_EQ(m.At(2, 2), 9.0f);
    EXPECT_TRUE(m_Reports.IsEmpty());
}

TEST_F(TextRead, UnknownLabelOnMatrixLeavesItUnchanged) {
    TextFileArchive& a = Open(std::string(kHeader) + "other\n");
    Matrix44 m;
    // A value that differs from the 0 most likely to be left by a stray read, so an unwanted
    // change would show.
    m.m[0] = 3;
    a.ReadMatrix44(u"m", m);
    EXPECT_EQ(m.m[0], 3.0f);
    // One report for the label alone; the rows of the matrix are not looked for once it is
    // missing.
    EXPECT_EQ(m_Reports.Errors().size(), 1u);
}

TEST_F(TextRead, PendingLineCountsTowardsTheBytesLeft) {
    TextFileArchive& a = Open(std::string(kHeader) + "b 1\n");
    int v = 0;
    a.ReadInt(u"a", v);
    // The line has been taken from the file to compare its label, but it has not been used, so its
    // four bytes including the line end still count.
    EXPECT_EQ(a.BytesLeft(), 4);
    a.ReadInt(u"b", v);
    EXPECT_EQ(a.BytesLeft(), 0);
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// Many floats (every exponent, ties, the extremes) printed by the archive and by the C
// library must give the same text, and every printed text must read back as the C library
// reads it.
TEST(TextFileArchiveNumbers, PrintedAndParsedLikeTheCLibrary) {
    std::vector<float> values = {0.0f, -0.0f, 0.0078125f, 0.125f, 0.375f, 2.5e-7f, 5e-7f, 1e-6f, 0.1f, 16777216.0f,
                                 9.0e9f, 1e15f, 3.4028235e38f, 1.17549435e-38f, 1.4e-45f,
                                 std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                 // the number of whole digits changes with the rounding
                                 9.9999999f, -9.9999995f, 99.999999f, -99.995f, 99.995f, 9.995f, -0.005f, 0.995f,
                                 100.0f, -99.0f, 10.0f, -1.0f};
    // Where the count of whole digits changes (also by the rounding), below and above each
    // power of ten up to the largest value of the quick form and past it, negative too.
    for (double p = 1.0; p <= 1e11; p *= 10.0) {
        const float f = static_cast<float>(p);
        // The last two values lie around the half step of the sixth decimal below p. For p = 1
        // they print as 0.999999 or 1.000000 depending on the rounding. From p = 100 on floats are
        // too far apart for this and both become p itself, which merely repeats a value.
        for (float v : {f, std::nextafter(f, 0.0f), std::nextafter(f, 2 * f), static_cast<float>(p - 5e-7),
                        static_cast<float>(p - 4e-7)}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    // Exact ties at the seventh decimal: odd multiples of 1/128 (and of smaller powers of two
    // whose product with 10^6 ends in one half), which round to the even neighbour.
    for (int32_t j = 1; j < 40000; j += 2) {
        values.push_back(static_cast<float>(j) / 128.0f);
        values.push_back(-static_cast<float>(j) / 128.0f);
        // The largest product, 39999 * 15625 = 624984375, stays inside int32_t.
        values.push_back(static_cast<float>(j * 15625) / 2097152.0f);
    }
    uint32_t state = 12345u;
    for (int k = 0; k < 60000; ++k) {
        // A fixed start value and unsigned wrap-around give the same sequence on each run, so a
        // failure can be repeated.
        state = state * 1664525u + 1013904223u;
        float f;
        // The 32 bits are taken as a float as they are, which spreads the values over the
        // exponents and both signs. A pattern that is a NaN skips the rest of this pass, with the
        // two values derived from the same state.
        std::memcpy(&f, &state, sizeof f);
        if (std::isnan(f)) continue;
        values.push_back(f);
        // Values of a few decimals, as data files hold them.
        values.push_back(static_cast<float>(static_cast<int32_t>(state >> 8) % 2000000) / 1000.0f);
        // Magnitudes spread evenly over 10^-7 to 10^11.
        values.push_back(static_cast<float>(std::pow(10.0, static_cast<double>(state % 18000u) / 1000.0 - 7.0)) *
                         ((state & 0x80000000u) != 0 ? -1.0f : 1.0f));
    }
    for (bool exact : {false, true}) {
        ScratchFolder folder;
        Testing::WriteArchive(folder.Wide("n.txt"), ArchiveType::Text, exact, [&](Archive& a) {
            for (float f : values) a.WriteFloat(u"f", f);
        });
        std::ifstream in(folder.Path("n.txt"));
        std::string line;
        // Passes over the two header lines.
        std::getline(in, line);
        std::getline(in, line);
        for (float f : values) {
            ASSERT_TRUE(std::getline(in, line));
            char expected[512];
            if (exact) {
                // The writer prints the bits as a signed number, so the pattern of a negative
                // float has a minus sign.
                std::snprintf(expected, sizeof expected, "f %.2f Bits=%d", static_cast<double>(f),
                              static_cast<int32_t>(Testing::Bits(f)));
            } else {
                std::snprintf(expected, sizeof expected, "f %f", static_cast<double>(f));
            }
            ASSERT_EQ(line, expected) << Testing::Bits(f);
        }
        // The lines of the exact form are not read back here; the reader below is opened without
        // exactFloats.
        if (exact) continue;

        // Reading the printed texts back gives what the C library reads from them.
        Archive* a = Archives().OpenReadArchive(folder.Wide("n.txt").c_str(), false);
        ASSERT_NE(a, nullptr);
        for (float f : values) {
            char text[512];
            std::snprintf(text, sizeof text, "%f", static_cast<double>(f));
            float read = 0;
            a->ReadFloat(u"f", read);
            // The expected value comes from the printed text and not from `f`, because six
            // decimals do not hold every float: 1.4e-45 prints as 0.000000 and must read as 0.
            const float expected = std::strtof(text, nullptr);
            // Comparing bits tells minus zero from zero.
            ASSERT_EQ(Testing::Bits(read), Testing::Bits(expected)) << text;
        }
        EXPECT_FALSE(a->HasFailed());
        Archives().CloseArchive(a);
    }
}

// Integers of every size print as the C library prints them, in every integer form.
TEST(TextFileArchiveNumbers, IntsPrintedLikeTheCLibrary) {
    std::vector<int32_t> values = {0, 1, -1, 9, 10, 99, 100, -100, 999999999, 1000000000, -1000000000,
                                   2147483647, -2147483647 - 1};
    // Stops after 100000000: one more multiplication past 1000000000 would overflow an int32_t.
    // The larger powers are in the list above.
    for (int32_t p = 1; p < 1000000000; p *= 10) {
        for (int32_t v : {p - 1, p, p + 1}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    uint32_t state = 99u;
    for (int k = 0; k < 20000; ++k) {
        state = state * 1664525u + 1013904223u;
        // A shift by 0 to 30 places spreads the numbers over the different digit counts; without
        // it most would have nine or ten digits.
        values.push_back(static_cast<int32_t>(state) >> (state % 31));
    }
    ScratchFolder folder;
    Testing::WriteArchive(folder.Wide("i.txt"), ArchiveType::Text, false, [&](Archive& a) {
        for (int32_t v : values) {
            a.WriteInt(u"i", v);
            a.WriteUnsignedInt(u"u", static_cast<uint32_t>(v));
            // The negative is formed in unsigned arithmetic, where the smallest int turns into
            // itself instead of overflowing. The expected line below uses the same expression.
            a.WriteSize(u"s", Size{v, static_cast<int32_t>(0u - static_cast<uint32_t>(v))});
        }
    });
    std::ifstream in(folder.Path("i.txt"));
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    for (int32_t v : values) {
        char expected[64];
        ASSERT_TRUE(std::getline(in, line));
        std::snprintf(expected, sizeof expected, "i %d", v);
        ASSERT_EQ(line, expected);
        ASSERT_TRUE(std::getline(in, line));
        // The unsigned form prints the same signed digits as the int, so 4294967295 appears as -1.
        std::snprintf(expected, sizeof expected, "u %d", v);
        ASSERT_EQ(line, expected);
        ASSERT_TRUE(std::getline(in, line));
        std::snprintf(expected, sizeof expected, "s [ %d , %d ]", v, static_cast<int32_t>(0u - static_cast<uint32_t>(v)));
        ASSERT_EQ(line, expected);
    }
}

// The lines of `write` when it runs `depth` objects deep, without their TABs and without the
// lines of the objects around it.
std::vector<std::string> LinesAtDepth(int depth, const std::function<void(Archive&)>& write) {
    // `depth` counts down to 0, where the callback runs; each level above it adds one `nest` label
    // line.
    struct Nest : Archivable {
        int depth = 0;
        const std::function<void(Archive&)>* write = nullptr;
        void ReadContents(Archive&) override {}
        void WriteContents(Archive& a) override {
            if (depth == 0) {
                (*write)(a);
                return;
            }
            Nest inner;
            inner.depth = depth - 1;
            inner.write = write;
            a.WriteObject(u"nest", inner);
        }
    } outer;
    outer.depth = depth;
    outer.write = &write;
    // The outer object is entered directly and has no label line, so a depth of 2 gives `nest`, a
    // TAB and `nest`, and then the value lines with two TABs.
    const std::string text = Written(false, [&](Archive& a) { outer.WriteContents(a); });
    std::vector<std::string> lines;
    size_t at = 0;
    for (int level = 0; at < text.size(); ++level) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const size_t tabs = line.find_first_not_of('\t');
        // The first `depth` lines are the labels of the enclosing objects. They are checked here
        // and not returned.
        if (level < depth) {
            EXPECT_EQ(line, std::string(static_cast<size_t>(level), '\t') + "nest");
            continue;
        }
        // The count of TABs is checked before they are removed, so callers compare value lines
        // that look the same at each depth.
        EXPECT_EQ(tabs, static_cast<size_t>(depth)) << line;
        lines.push_back(line.substr(tabs));
    }
    return lines;
}

// The value lines come out the same however they are built: the common lines straight in the
// file's buffer (a few TABs deep, a short ASCII label), the deep ones and those of a long
// label as general lines; each is the C library's form of the value.
TEST(TextFileArchiveNumbers, ValueLinesAreTheSameAtEveryDepthAndForEveryLabel) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Floats near 4.5 * 10^9 are 512 apart. 2^52 / 10^6 is about 4503599627.4, so 4503599616 and
    // 4503600128 are neighbours with that limit between them.
    std::vector<float> floats = {0.0f, -0.0f, 0.0078125f, 0.0234375f, -0.0390625f, 0.5f, 5e-7f, 4.9999997e-7f,
                                 1e-6f, 0.1f, 123456.789f, 999.9999f, -999.99994f, 1000.0f, 16777217.0f,
                                 // either side of 2^52 / 10^6, where the quick rounding ends
                                 4503599616.0f, 4503600128.0f, -4503599616.0f, -4503600128.0f, 9.0e9f, 1e10f, 9e15f,
                                 1e30f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), inf,
                                 -inf, nan, -nan};
    const std::vector<int32_t> ints = {0, 1, -1, 9, 10, -10, 999999999, 1000000000, -1000000000, 2147483647,
                                       -2147483647 - 1};
    const std::vector<uint32_t> colours = {0u, 1u, 0xFu, 0x10u, 0xFF00FF00u, 0x0ABCDEF0u, 0xFFFFFFFFu};
    auto printed = [](const char* format, double value) {
        // Large enough for `%f` of the largest float, which prints 39 whole digits.
        char text[512];
        std::snprintf(text, sizeof text, format, value);
        return std::string(text);
    };
    const std::u16string longLabel(300, u'x');
    const std::string longLabelBytes(300, 'x');
    struct Shape {
        int depth;
        const Char* label;
        std::string labelBytes;
    };
    // The depths 8 and 9 and a label of 300 letters stand on the two sides of the limits that the
    // run test below also uses: 8 TABs and 256 label units.
    const Shape shapes[] = {{0, u"v", "v"}, {1, u"v", "v"}, {8, u"Position", "Position"}, {9, u"v", "v"},
                            {12, u"Position", "Position"}, {1, longLabel.c_str(), longLabelBytes}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE("depth " + std::to_string(shape.depth) + ", label of " + std::to_string(shape.labelBytes.size()));
        const std::vector<std::string> lines = LinesAtDepth(shape.depth, [&](Archive& a) {
            // The expected lines are built in the same order as these writes: for each float a
            // plain line and a vector line, then the ints, then the colours.
            for (float f : floats) {
                a.WriteFloat(shape.label, f);
                a.WriteVector3(shape.label, Vector3(f, -f, 0.25f));
            }
            for (int32_t i : ints) a.WriteInt(shape.label, i);
            for (uint32_t c : colours) a.WriteColor(shape.label, Color::FromARGB(c));
        });
        std::vector<std::string> expected;
        const std::string& l = shape.labelBytes;
        for (float f : floats) {
            const double d = static_cast<double>(f);
            expected.push_back(l + " " + printed("%f", d));
            expected.push_back(l + " [ " + printed("%f", d) + " " + printed("%f", -d) + " 0.250000 ]");
        }
        for (int32_t i : ints) expected.push_back(l + " " + std::to_string(i));
        for (uint32_t c : colours) {
            char text[16];
            // The expected text goes through the same conversion to Color and back as the written
            // value, so the test is about printing and does not depend on the conversion.
            std::snprintf(text, sizeof text, "%x", Color::FromARGB(c).ToARGB());
            expected.push_back(l + " " + text);
        }
        ASSERT_EQ(lines.size(), expected.size());
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
    }
}

// A run of ints is written as the same ints written one by one: at every depth, for every
// label (where the run cannot be written in place it is refused and written one by one),
// across the file buffer's pieces of room, and in the binary form too.
TEST(TextFileArchiveNumbers, ARunOfIntsIsItsIntsWrittenOneByOne) {
    const int32_t edges[] = {0, 1, -1, 9, 10, -10, 99, 100, 12345, 999999999, 1000000000, -1000000000,
                             2147483647, -2147483647 - 1};
    const std::u16string longLabel(300, u'x');
    const Char* labels[] = {u"Index", u"i", longLabel.c_str(), u"Ind\u00E9x", u""};
    for (int depth : {0, 1, 2, 8, 9, 12}) {
        for (const Char* label : labels) {
            // The larger counts make many more bytes than one line, so a run has to go on across
            // several pieces of buffer room.
            for (int count : {1, 7, 1500, 5000}) {
                SCOPED_TRACE(testing::Message() << "depth " << depth << ", label of "
                                                << std::u16string(label).size() << ", " << count << " ints");
                std::vector<int32_t> values(static_cast<size_t>(count));
                for (int i = 0; i < count; ++i) {
                    // Each third value comes from the edge list and the others rise in steps of
                    // 7919 from about -20 million, so the widths of neighbouring lines keep
                    // changing.
                    values[static_cast<size_t>(i)] = i % 3 == 0 ? edges[(i / 3) % std::size(edges)] : i * 7919 - 20000000;
                }
                for (ArchiveType type : {ArchiveType::Text, ArchiveType::Binary}) {
                    // Shared by both calls of `write` for this type, but set just when WriteIntRun
                    // accepts the run.
                    bool taken = false;
                    auto write = [&](bool asRun) {
                        ScratchFolder folder;
                        Testing::WriteArchive(folder.Wide("out"), type, false, [&](Archive& a) {
                            // The lines before and after the run show whether it disturbs what is
                            // already in the buffer or the depth that follows.
                            a.WriteInt(u"before", 3);
                            std::function<void(Archive&)> body = [&](Archive& inner) {
                                // A refused run must leave nothing behind: the loop below then
                                // writes the whole run, and anything written earlier would appear
                                // twice.
                                if (asRun && inner.WriteIntRun(label, values.data(), count)) {
                                    taken = true;
                                    return;
                                }
                                for (int32_t v : values) inner.WriteInt(label, v);
                            };
                            struct Nest : Archivable {
                                int depth = 0;
                                std::function<void(Archive&)>* body = nullptr;
                                void ReadContents(Archive&) override {}
                                void WriteContents(Archive& a) override {
                                    if (depth == 0) {
                                        (*body)(a);
                                        return;
                                    }
                                    Nest inner;
                                    inner.depth = depth - 1;
                                    inner.body = body;
                                    a.WriteObject(u"nest", inner);
                                }
                            } outer;
                            outer.depth = depth;
                            outer.body = &body;
                            outer.WriteContents(a);
                            a.WriteInt(u"after", 4);
                        });
                        return ReadBytes(folder.Path("out"));
                    };
                    const std::string oneByOne = write(false);
                    // The whole files are compared, header included, so the result must be the
                    // same whether the run was accepted or refused.
                    EXPECT_EQ(write(true), oneByOne) << (type == ArchiveType::Text ? "text" : "binary");
                    // The text form takes the run in place wherever its lines are the short ones.
                    const bool shortLines = depth <= 8 && std::u16string(label).size() <= 256 &&
                                            std::u16string(label).find(u'\u00E9') == std::u16string::npos;
                    if (type == ArchiveType::Text) {
                        EXPECT_EQ(taken, shortLines);
                    }
                }
            }
        }
    }
}

TEST(TextFileArchiveNumbers, DecimalsOfManyDigitsReadCorrectlyRounded) {
    // Several texts sit at a rounding limit. 16777219 is halfway between two floats and goes to
    // 16777220; 3.4028236e38 is past the point where a float becomes infinity; 7e-46 is just under
    // half the smallest float and becomes 0, while 1e-45 becomes that smallest float.
    std::vector<std::string> texts = {"0.1", "1.5", "123456789012345678", "1234567890123456789", "12345678901234567890",
                                      "0.000000000000000000001", "1e22", "1e23", "9007199254740993", "16777217",
                                      "16777219", "0.30000001192092896", "3.4028235e38", "3.4028236e38",
                                      "1.1754944e-38", "1.17549435e-38", "7e-46", "1e-45", "2.0000001", "33554435",
                                      // leading zeros count neither as significant digits nor as a number's end
                                      "0", "00.000", "000.5", "0000000000000000000000001", "00012345678901234567890",
                                      "0.00000000000000000000123456789012345678901", "0.0000012345678901234567",
                                      "100.000000000000000000001", "0.000000000000000000000000001e20"};
    uint32_t state = 777u;
    for (int k = 0; k < 20000; ++k) {
        state = state * 1664525u + 1013904223u;
        std::string digits = std::to_string(state % 100000000u);
        const int point = static_cast<int>(state >> 28) % 9;
        // `point` is the number of decimals: 1234567 with 3 becomes 1234.567, and with 0 the point
        // stands at the end. It is left out where no whole digit would remain.
        if (point < static_cast<int>(digits.size())) digits.insert(digits.size() - point, ".");
        // A text that already has a point can get a second one here, as in 0.0001234.567. The
        // number then ends at the second point, for the C library as well.
        if ((state & 7u) == 0) digits.insert(0, (state & 8u) != 0 ? "0.000" : "00");
        texts.push_back(digits);
    }
    ScratchFolder folder;
    std::string content = "TXT2\nVyreArchiveVersion 194\n";
    // Each text stands in the file twice, since float and double round at different places.
    for (const std::string& t : texts) content += "f " + t + "\nd " + t + "\n";
    WriteBytes(folder.Path("d.txt"), content);
    Archive* a = Archives().OpenReadArchive(folder.Wide("d.txt").c_str(), false);
    ASSERT_NE(a, nullptr);
    for (const std::string& t : texts) {
        float f = 0;
        double d = 0;
        a->ReadFloat(u"f", f);
        a->ReadDouble(u"d", d);
        ASSERT_EQ(Testing::Bits(f), Testing::Bits(std::strtof(t.c_str(), nullptr))) << t;
        ASSERT_EQ(d, std::strtod(t.c_str(), nullptr)) << t;
    }
    Archives().CloseArchive(a);
}

// ---------------------------------------------------------------------------------------
// Labels are copied and compared in blocks; each label here ends right before a page that
// cannot be read, so a block that reached into it would crash the test.

class PageEndText {
public:
    // Maps two neighbouring pages in one piece and locks the second, so that a read of a single
    // byte past the first page stops the process.
    PageEndText() {
        m_PageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        void* pages = mmap(nullptr, 2 * m_PageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        EXPECT_NE(pages, MAP_FAILED);
        m_Pages = static_cast<Char*>(pages);
        mprotect(reinterpret_cast<char*>(m_Pages) + m_PageSize, m_PageSize, PROT_NONE);
    }
    // Both pages were mapped by one call and are released together, the locked one included.
    ~PageEndText() { munmap(m_Pages, 2 * m_PageSize); }
    // The text with its terminating 0 as the last unit of the readable page.
    const Char* Place(const std::u16string& text) {
        // The end is counted in units of Char, not in bytes; with pages of 4096 bytes it would be
        // unit 2048.
        Char* const end = m_Pages + m_PageSize / sizeof(Char);
        // A text of two units starts three units before the end, as the terminating 0 takes the
        // last one. The text with its 0 has to fit into one page. The next Place overwrites it, so
        // the pointer is good just until then.
        Char* const start = end - (text.size() + 1);
        std::copy(text.begin(), text.end(), start);
        end[-1] = 0;
        return start;
    }

private:
    size_t m_PageSize = 0;
    Char* m_Pages = nullptr;
};

// Labels of every length up to several blocks, and labels with a unit beyond ASCII at every
// place (units that a block turns into bytes of every kind: 0x80, 0xFF, 0x100, 0x7FFF,
// 0x8000 and above).
std::vector<std::u16string> LabelsOfEveryShape() {
    std::vector<std::u16string> labels;
    for (int length = 1; length <= 40; ++length) {
        std::u16string label;
        // Letters repeat after 26 places, and labels whose lengths differ by 26 start alike: `b`
        // is both the first label and the beginning of the one with 27 letters.
        for (int i = 0; i < length; ++i) label.push_back(static_cast<Char>(u'a' + (i * 7 + length) % 26));
        labels.push_back(label);
    }
    const Char others[] = {u'\u0080', u'\u00FF', u'\u0100', u'\u4E2D', u'\u7FFF', u'\u8000', u'\uFFFD', u'\u00E9'};
    for (int at = 0; at < 20; ++at) {
        std::u16string label(20, u'k');
        // The place moves through all 20 positions of the label while the eight units take turns,
        // so the odd unit falls at the start, in the middle and at the end of a block.
        label[static_cast<size_t>(at)] = others[at % 8];
        labels.push_back(label);
    }
    return labels;
}

TEST(TextFileArchive, LabelsOfEveryShapeAreWrittenWhole) {
    PageEndText guard;
    const std::vector<std::u16string> labels = LabelsOfEveryShape();
    std::string expected;
    for (size_t i = 0; i < labels.size(); ++i) {
        expected += StringConvert::ToUtf8(labels[i]) + " " + std::to_string(i) + "\n";
    }
    EXPECT_EQ(Written(false,
                      [&](Archive& a) {
                          for (size_t i = 0; i < labels.size(); ++i) {
                              // The next label goes to the same memory, so the writer must be done
                              // with this one when WriteInt returns. The index as value ties each
                              // line to its label.
                              a.WriteInt(guard.Place(labels[i]), static_cast<int>(i));
                          }
                      }),
              expected);
}

TEST_F(TextRead, LabelsOfEveryShapeMatchWhole) {
    PageEndText guard;
    const std::vector<std::u16string> labels = LabelsOfEveryShape();
    std::string content = kHeader;
    for (size_t i = 0; i < labels.size(); ++i) {
        content += "\t" + StringConvert::ToUtf8(labels[i]) + " " + std::to_string(i) + "\n";
    }
    TextFileArchive& a = Open(content);
    for (size_t i = 0; i < labels.size(); ++i) {
        int value = -1;
        // The line in the file starts with a TAB and the label here does not, so the comparison
        // must begin after the TAB while staying inside the readable page.
        a.ReadInt(guard.Place(labels[i]), value);
        EXPECT_EQ(value, static_cast<int>(i)) << StringConvert::ToUtf8(labels[i]);
    }
    EXPECT_TRUE(m_Reports.Errors().empty());
    EXPECT_FALSE(a.HasFailed());
}

TEST_F(TextRead, LabelsThatDifferAnywhereDoNotMatch) {
    // The line's label is 24 units long: three blocks. A label that differs in one unit, is
    // one unit shorter (a prefix) or one longer misses the line, which stays pending.
    const std::u16string lineLabel = u"abcdefghijklmnopqrstuvwx";
    PageEndText guard;
    TextFileArchive& a = Open(std::string(kHeader) + "\t\t" + StringConvert::ToUtf8(lineLabel) + " 5\n");
    std::vector<std::u16string> misses;
    for (size_t at = 0; at < lineLabel.size(); ++at) {
        std::u16string label = lineLabel;
        // The capital `A` also shows that the case of letters matters; the other unit does not fit
        // into one byte and takes the comparison beyond ASCII.
        label[at] = at % 2 == 0 ? u'A' : u'\u0161';
        misses.push_back(label);
    }
    // Prefixes of all lengths from 1 to 23, including those of 8 and 16 units that end exactly
    // with a block.
    for (size_t length = 1; length < lineLabel.size(); ++length) misses.push_back(lineLabel.substr(0, length));
    misses.push_back(lineLabel + u"y");
    for (const std::u16string& label : misses) {
        int value = -1;
        a.ReadInt(guard.Place(label), value);
        EXPECT_EQ(value, -1) << StringConvert::ToUtf8(label);
    }
    // 24 changed labels, 23 prefixes and one longer label make 48 misses on the same pending line,
    // each with exactly one report.
    EXPECT_EQ(m_Reports.Errors().size(), misses.size());
    int value = -1;
    a.ReadInt(guard.Place(lineLabel), value);
    // After all the misses the line is still whole and its value can be read.
    EXPECT_EQ(value, 5);
    EXPECT_EQ(m_Reports.Errors().size(), misses.size());
}

// Int lines in every plain layout and at the limits read as the C library reads them, and
// random ints as printed come back exactly.
TEST_F(TextRead, IntLinesReadAsTheRuntimeReadsThem) {
    // The texts of nine and ten digits lie on both sides of the size at which a number may no
    // longer fit an int. Others have leading zeros, a plus sign or blanks and TABs around the
    // number.
    std::vector<std::string> texts = {"0",          "-0",         "+12",         "7",          "-7",
                                      "000000000",  "0000000001", "999999999",   "-999999999", "1000000000",
                                      "-1000000000", "2147483647", "-2147483648", "  42",       "42  ",
                                      "\t-3\t",      "12345678",   "-123456789",  "0012"};
    uint32_t state = 12345u;
    for (int i = 0; i < 2000; ++i) {
        state = state * 1664525u + 1013904223u;
        const int32_t v = static_cast<int32_t>(state) >> (state % 31);
        texts.push_back(std::to_string(v));
    }
    std::string content = kHeader;
    for (const std::string& t : texts) content += "\tn " + t + "\n";
    TextFileArchive& a = Open(content);
    int wrong = 0;
    for (const std::string& t : texts) {
        int value = 999;
        a.ReadInt(u"n", value);
        // Every text here fits an int, so the cast of the 64-bit result changes nothing.
        if (value != static_cast<int32_t>(std::strtoll(t.c_str(), nullptr, 10))) {
            ++wrong;
            ADD_FAILURE() << t << " read as " << value;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(m_Reports.IsEmpty());
    EXPECT_FALSE(a.HasFailed());
}

// Decimals of vector and float lines, in the printed form and written by hand, read as the C
// library reads them: random six-decimal texts of every whole-digit count, the forms next
// to the printed one, and numbers at the end of the longest line.
TEST_F(TextRead, LineDecimalsReadAsTheCLibraryReadsThem) {
    // Next to the printed form stand texts that almost have it: five or seven decimals, an
    // exponent, leading zeros, no whole digit or a hexadecimal number.
    std::vector<std::string> texts = {"0.000000",   "-0.000000",   "+1.500000",  "001.500000", "1234.500000",
                                      "1.5000000",  "1.500000e2",  "1.50000",    ".500000",    "-.500000",
                                      "999.999999", "-999.999999", "0.000001",   "1.000000E1", "12.3456789",
                                      "7.000000",   "-00.000001",  "0x1.000000", "100.000000", "3.402823"};
    uint32_t state = 777u;
    auto next = [&] { return state = state * 1664525u + 1013904223u; };
    for (int i = 0; i < 30000; ++i) {
        // About a quarter of the numbers are kept below 10, so that single whole digits are not
        // rare among those below 1000.
        const uint32_t whole = next() % 4 == 0 ? next() % 10 : next() % 1000;
        char text[32];
        // The two calls of `next` among the arguments may run in either order, so the texts can
        // differ between compilers. The checks compute the expected value from the text itself and
        // do not mind.
        std::snprintf(text, sizeof text, "%s%u.%06u", next() % 2 == 0 ? "-" : "", whole, next() % 1000000u);
        texts.push_back(text);
    }
    std::string content = kHeader;
    // There are 30020 texts, so the last two do not fill a vector line and are used just as float
    // lines. The reading loop needs the same bound, or the labels would no longer match.
    for (size_t i = 0; i + 3 <= texts.size(); i += 3) {
        content += "\t\tv [ " + texts[i] + " " + texts[i + 1] + " " + texts[i + 2] + " ]\n";
    }
    for (const std::string& t : texts) content += "f " + t + "\n";
    // Labels that leave just room for the number at the end of the longest line.
    const std::string longLabel(1023 - 1 - 11 - 1, 'L');
    content += longLabel + " 123.456789\n" + longLabel + "x -12.345678\n";
    TextFileArchive& a = Open(content);
    int wrong = 0;
    auto check = [&](float read, const std::string& t) {
        // Compares bits, so `-0.000000` must come back as minus zero.
        if (Testing::Bits(read) != Testing::Bits(std::strtof(t.c_str(), nullptr))) {
            ++wrong;
            ADD_FAILURE() << t << " read as " << read;
        }
    };
    for (size_t i = 0; i + 3 <= texts.size(); i += 3) {
        Vector3 v(-1, -1, -1);
        a.ReadVector3(u"v", v);
        check(v.x, texts[i]);
        check(v.y, texts[i + 1]);
        check(v.z, texts[i + 2]);
    }
    for (const std::string& t : texts) {
        float f = -1;
        a.ReadFloat(u"f", f);
        check(f, t);
    }
    float atEnd = 0;
    a.ReadFloat(StringConvert::FromUtf8(longLabel).c_str(), atEnd);
    check(atEnd, "123.456789");
    a.ReadFloat(StringConvert::FromUtf8(longLabel + "x").c_str(), atEnd);
    check(atEnd, "-12.345678");
    EXPECT_EQ(wrong, 0);
    // No report also means that the two longest lines were read in one piece with their line ends.
    EXPECT_TRUE(m_Reports.IsEmpty());
    EXPECT_FALSE(a.HasFailed());
}

}  // namespace
}  // namespace Zorv

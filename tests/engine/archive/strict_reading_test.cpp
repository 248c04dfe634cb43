// Strict reading, the converter's: values must be whole of their type, the first problem is
// recorded with its position, nothing more is read after it, and the whole source must have
// been consumed. The game's own reading of the same texts stays as it was.
#include <gtest/gtest.h>

#include <string>

#include "engine/archive/archive_fixture.h"
#include "engine/archive/binary_file_archive.h"
#include "engine/archive/read_problem_reason.h"
#include "engine/archive/text_file_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::Archives;
using Testing::ReadBytes;
using Testing::ReportRecorder;
using Testing::ScratchFolder;
using Testing::WriteBytes;

constexpr const char* kHeader = "TXT2\nVyreArchiveVersion 194\n";

// Opens a file of the folder for reading, strictly or the game's way, and closes it (which
// runs the whole-source check of strict reading) when asked or at the end.
class Opened {
public:
    Opened(const ScratchFolder& folder, const std::string& name, bool strict) {
        Archives().SetStrictReading(strict);
        m_Archive = Archives().OpenReadArchive(folder.Wide(name).c_str(), false);
        Archives().SetStrictReading(false);
        ReadProblem stale;
        Archives().TakeReadProblem(stale);
    }
    ~Opened() { Close(); }
    Archive& operator*() { return *m_Archive; }
    Archive* operator->() { return m_Archive; }
    // Closes and hands back the problem recorded, if any.
    ReadProblem Close() {
        ReadProblem problem;
        if (m_Archive != nullptr) {
            Archives().CloseArchive(m_Archive);
            Archives().TakeReadProblem(problem);
        }
        return problem;
    }

private:
    Archive* m_Archive = nullptr;
};

enum class Kind { Int, Unsigned, Int64, Float, Double, Bool, Vector3, Color, String, Size };

void ReadOne(Archive& a, Kind kind) {
    int i = 0;
    uint32_t u = 0;
    int64_t big = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    Vector3 v;
    Color c;
    Char text[16] = {};
    Size size;
    switch (kind) {
        case Kind::Int: a.ReadInt(u"key", i); break;
        case Kind::Unsigned: a.ReadUnsignedInt(u"key", u); break;
        case Kind::Int64: a.ReadInt64(u"key", big); break;
        case Kind::Float: a.ReadFloat(u"key", f); break;
        case Kind::Double: a.ReadDouble(u"key", d); break;
        case Kind::Bool: a.ReadBool(u"key", b); break;
        case Kind::Vector3: a.ReadVector3(u"key", v); break;
        case Kind::Color: a.ReadColor(u"key", c); break;
        case Kind::String: a.ReadString(u"key", text, 16); break;
        case Kind::Size: a.ReadSize(u"key", size); break;
    }
}

TEST(StrictReading, AValueMustParseWholeAsItsType) {
    struct Case {
        Kind kind;
        const char* value;
        bool whole;
        const char16_t* wanted;
    };
    const Case cases[] = {
        {Kind::Int, "5", true, u"a whole number"},
        {Kind::Int, "-2147483648", true, u"a whole number"},
        {Kind::Int, "5  \t", true, u"a whole number"},
        {Kind::Int, "5x", false, u"a whole number"},
        {Kind::Int, "abc", false, u"a whole number"},
        {Kind::Int, "5 6", false, u"a whole number"},
        {Kind::Int, "2147483648", false, u"a whole number from -2147483648 to 2147483647"},
        {Kind::Int, "99999999999999999999999", false, u"a whole number from -2147483648 to 2147483647"},
        {Kind::Int, "1.5", false, u"a whole number"},
        {Kind::Unsigned, "4294967295", true, u"a whole number"},
        {Kind::Unsigned, "-1", true, u"a whole number"},
        {Kind::Unsigned, "4294967296", false, u"a whole number from -2147483648 to 4294967295"},
        {Kind::Int64, "-9223372036854775808", true, u"a whole number"},
        {Kind::Int64, "9223372036854775808", false, u"a whole number from -9223372036854775808 to 9223372036854775807"},
        {Kind::Float, "100.000000", true, u"a number"},
        {Kind::Float, "-1e3", true, u"a number"},
        // A number that is not finite is refused: the game would compute with it. The words
        // are the user's: a whole number, a number, and the range where one is the reason.
        {Kind::Float, "nan", false, u"a number"},
        {Kind::Float, "-inf", false, u"a number"},
        {Kind::Float, "1e999", false, u"a number from -3.4e38 to 3.4e38"},
        {Kind::Double, "inf", false, u"a number"},
        {Kind::Float, "100.0x", false, u"a number"},
        {Kind::Float, "abc", false, u"a number"},
        {Kind::Float, "1.5.5", false, u"a number"},
        {Kind::Double, "0.25", true, u"a number"},
        {Kind::Double, "0.25;", false, u"a number"},
        {Kind::Bool, "TRUE", true, u"TRUE or FALSE"},
        {Kind::Bool, "FALSE ", true, u"TRUE or FALSE"},
        {Kind::Bool, "TREU", false, u"TRUE or FALSE"},
        {Kind::Bool, "true", false, u"TRUE or FALSE"},
        {Kind::Bool, "xTRUEx", false, u"TRUE or FALSE"},
        {Kind::Bool, "TRUE FALSE", false, u"TRUE or FALSE"},
        {Kind::Vector3, "[ 1.0 2.0 3.0 ]", true, u"a vector [ x y z ]"},
        {Kind::Vector3, "[ 1.0 2.0 ]", false, u"a vector [ x y z ]"},
        {Kind::Vector3, "[ 1.0 nan 3.0 ]", false, u"a vector [ x y z ] of numbers from -3.4e38 to 3.4e38"},
        {Kind::Vector3, "[ 1.0 2.0 3.0 4.0 ]", false, u"a vector [ x y z ]"},
        {Kind::Vector3, "[ 1.0 2.0 3.0 ] x", false, u"a vector [ x y z ]"},
        {Kind::Color, "ff00ff00", true, u"a hexadecimal colour"},
        {Kind::Color, "ff00ff001", false, u"a hexadecimal colour"},
        {Kind::Color, "red", false, u"a hexadecimal colour"},
        {Kind::String, "\"abc\"", true, u"a text in double quotes"},
        {Kind::String, "\"\"", true, u"a text in double quotes"},
        {Kind::String, "abc", false, u"a text in double quotes"},
        // Said in a sentence of its own (marked as such), with the text found.
        {Kind::String, "\"abc", false, u"\x1the text of \"key\" has no closing double quote (a text ends on its own line)"},
        {Kind::String, "\"abc\" more", false, u"a text in double quotes"},
        {Kind::Size, "[ 3 , 4 ]", true, u"a size [ width , height ]"},
        {Kind::Size, "[ 3 , 4", false, u"a size [ width , height ]"},
        {Kind::Vector3, "[ 1.0 2.0 3.0", false, u"a vector [ x y z ]"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        WriteBytes(folder.Path("in.txt"), std::string(kHeader) + "key " + c.value + "\n");
        {
            ReportRecorder reports;
            Opened a(folder, "in.txt", true);
            ReadOne(*a, c.kind);
            EXPECT_EQ(a->HasFailed(), !c.whole);
            const ReadProblem problem = a.Close();
            EXPECT_EQ(problem.present, !c.whole);
            if (!c.whole) {
                EXPECT_EQ(problem.line, 3);
                EXPECT_EQ(problem.expected, u"key");
                EXPECT_EQ(problem.wanted, c.wanted);
                std::u16string value = StringConvert::FromUtf8(c.value);
                while (!value.empty() && (value.back() == u' ' || value.back() == u'\t')) value.pop_back();
                EXPECT_EQ(problem.found, value);
            }
            // Strict reading reports no assertion of its own: the problem is the message.
            EXPECT_TRUE(reports.Asserts().empty());
        }
        {
            // The game's reading takes the same line and does not fail over it.
            ReportRecorder reports;
            Opened a(folder, "in.txt", false);
            ReadOne(*a, c.kind);
            EXPECT_FALSE(a->HasFailed());
            EXPECT_FALSE(a.Close().present);
        }
    }
}

TEST(StrictReading, ALineNoKeyTakesIsTheProblemAndAnAbsentKeyIsNot) {
    ScratchFolder folder;
    // "b" is absent: its miss leaves "c 3" pending, which the next read takes.
    WriteBytes(folder.Path("absent.txt"), std::string(kHeader) + "a 1\nc 3\n\n  \t\n");
    {
        ReportRecorder reports;
        Opened a(folder, "absent.txt", true);
        int x = 0, y = 7, z = 0;
        a->ReadInt(u"a", x);
        a->ReadInt(u"b", y);
        a->ReadInt(u"c", z);
        EXPECT_EQ(y, 7);
        EXPECT_EQ(z, 3);
        EXPECT_FALSE(a.Close().present);
        EXPECT_EQ(reports.Errors().size(), 1u);  // the game's "missing Label" report
    }
    // A misspelt key stays pending to the end: the first key that missed it is the one expected.
    WriteBytes(folder.Path("misspelt.txt"), std::string(kHeader) + "a 1\nbb 2\nc 3\n");
    {
        ReportRecorder reports;
        Opened a(folder, "misspelt.txt", true);
        int x = 0, y = 0, z = 0;
        a->ReadInt(u"a", x);
        a->ReadInt(u"b", y);
        a->ReadInt(u"c", z);
        const ReadProblem problem = a.Close();
        ASSERT_TRUE(problem.present);
        EXPECT_EQ(problem.line, 4);
        EXPECT_EQ(problem.expected, u"b");
        EXPECT_EQ(problem.found, u"bb 2");
        EXPECT_FALSE(problem.afterObject);
        EXPECT_EQ(problem.firstKey, u"a");
    }
    // Lines after the object other than blank ones.
    WriteBytes(folder.Path("after.txt"), std::string(kHeader) + "a 1\n\n\tleft 2\n");
    {
        Opened a(folder, "after.txt", true);
        int x = 0;
        a->ReadInt(u"a", x);
        const ReadProblem problem = a.Close();
        ASSERT_TRUE(problem.present);
        EXPECT_TRUE(problem.afterObject);
        EXPECT_EQ(problem.line, 5);
        EXPECT_EQ(problem.expected, u"");
        EXPECT_EQ(problem.found, u"left 2");
    }
    // The game's reading of both files: reports, but no problem and no whole-source check.
    {
        ReportRecorder reports;
        Opened a(folder, "after.txt", false);
        int x = 0;
        a->ReadInt(u"a", x);
        EXPECT_FALSE(a->HasFailed());
        EXPECT_FALSE(a.Close().present);
    }
}

TEST(StrictReading, AfterTheFirstProblemNothingIsReadOrReported) {
    ScratchFolder folder;
    WriteBytes(folder.Path("in.txt"), std::string(kHeader) + "a oops\nb 2\nc \"x\"\n");
    ReportRecorder reports;
    Opened a(folder, "in.txt", true);
    int x = 5, y = 6;
    Char text[8] = u"keep";
    a->ReadInt(u"a", x);
    a->ReadInt(u"b", y);
    a->ReadString(u"c", text, 8);
    a->ReadInt(u"missing", y);
    EXPECT_TRUE(a->HasStopped());
    EXPECT_EQ(y, 6);
    EXPECT_EQ(std::u16string(text), u"keep");
    EXPECT_TRUE(reports.IsEmpty());
    const ReadProblem problem = a.Close();
    EXPECT_EQ(problem.expected, u"a");
    EXPECT_EQ(problem.found, u"oops");
}

TEST(StrictReading, TheEndOfATextFileIsWhereTheNextLineWouldBe) {
    ScratchFolder folder;
    WriteBytes(folder.Path("in.txt"), std::string(kHeader) + "a 1\n");
    Opened a(folder, "in.txt", true);
    int x = 0;
    a->ReadInt(u"a", x);
    a->ReadInt(u"b", x);
    const ReadProblem problem = a.Close();
    EXPECT_EQ(problem.line, 4);
    EXPECT_EQ(problem.expected, u"b");
    EXPECT_EQ(problem.found, u"the end of the file");
}

TEST(StrictReading, ABinaryFileMustHoldExactlyWhatIsRead) {
    ScratchFolder folder;
    Testing::WriteArchive(folder.Wide("in.bin"), ArchiveType::Binary, false, [](Archive& a) {
        a.WriteInt(u"a", 1);
        a.WriteFloat(u"f", 2.5f);
    });
    const std::string whole = ReadBytes(folder.Path("in.bin"));
    ASSERT_EQ(whole.size(), 5u + 4u + 4u + 4u);
    struct Case {
        const char* name;
        std::string bytes;
        int64_t offset;  // -1: no problem
        const char16_t* expected;
        const char16_t* found;
    };
    const Case cases[] = {
        {"exact", whole, -1, u"", u""},
        // The offset is where the file ended.
        {"cut in the float", whole.substr(0, whole.size() - 2), 15, u"f", u"the end of the file"},
        {"cut before the float", whole.substr(0, whole.size() - 4), 13, u"f", u"the end of the file"},
        {"three bytes more", whole + "abc", 17, u"", u"3 more bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(folder.Path("case.bin"), c.bytes);
        ReportRecorder reports;
        Opened a(folder, "case.bin", true);
        int x = 0;
        float f = 0;
        a->ReadInt(u"a", x);
        a->ReadFloat(u"f", f);
        EXPECT_EQ(x, 1);
        const ReadProblem problem = a.Close();
        EXPECT_EQ(problem.present, c.offset >= 0);
        if (c.offset >= 0) {
            EXPECT_EQ(problem.line, 0);
            EXPECT_EQ(problem.offset, c.offset);
            EXPECT_EQ(problem.expected, c.expected);
            EXPECT_EQ(problem.found, c.found);
            // A cut file says that it ends early.
            if (c.expected == std::u16string(u"f")) {
                EXPECT_EQ(ReadProblemReason(problem), u"the file ends early, at the value of \"f\"");
            }
        }
        EXPECT_TRUE(reports.IsEmpty());
    }
    // A count the file cannot hold names its key.
    Testing::WriteArchive(folder.Wide("count.bin"), ArchiveType::Binary, false,
                          [](Archive& a) { a.WriteInt(u"n", 1000); });
    Opened a(folder, "count.bin", true);
    ArchiveReader io(*a);
    int n = 0;
    io.Count(u"n", n, 4);
    EXPECT_EQ(n, 0);
    const ReadProblem problem = a.Close();
    EXPECT_EQ(problem.expected, u"n");
    EXPECT_EQ(problem.found, u"1000");
    EXPECT_EQ(problem.wanted, u"a count the rest of the file can hold");
}

// A negative count and a text that runs past the end are said as what they are, in both forms.
TEST(StrictReading, NegativeCountsAndCutTextsSayWhatIsWrong) {
    ScratchFolder folder;
    WriteBytes(folder.Path("negative.txt"), std::string(kHeader) + "n -1\n");
    Testing::WriteArchive(folder.Wide("negative.bin"), ArchiveType::Binary, false,
                          [](Archive& a) { a.WriteInt(u"n", -1); });
    for (const char* name : {"negative.txt", "negative.bin"}) {
        SCOPED_TRACE(name);
        ReportRecorder reports;
        Opened a(folder, name, true);
        ArchiveReader io(*a);
        int n = 5;
        io.Count(u"n", n, 1);
        EXPECT_EQ(n, 0);
        const ReadProblem problem = a.Close();
        EXPECT_EQ(ReadProblemReason(problem), u"\"n\" is -1, but a count cannot be negative");
        EXPECT_TRUE(reports.IsEmpty());
    }
    // A binary text whose length runs past the end of the file.
    Testing::WriteArchive(folder.Wide("text.bin"), ArchiveType::Binary, false,
                          [](Archive& a) { a.WriteString(u"s", u"abcdefghij", 256); });
    const std::string whole = ReadBytes(folder.Path("text.bin"));
    WriteBytes(folder.Path("cut.bin"), whole.substr(0, whole.size() - 3));
    ReportRecorder reports;
    Opened a(folder, "cut.bin", true);
    Char text[32] = {};
    a->ReadString(u"s", text, 32);
    const ReadProblem problem = a.Close();
    EXPECT_EQ(problem.offset, 13);
    EXPECT_EQ(ReadProblemReason(problem),
              u"the text of \"s\" holds 10 characters (20 bytes), more than the 17 bytes left: the file ends early or "
              u"the length is wrong");
    EXPECT_TRUE(reports.IsEmpty());
}

// The lists whose count of zero or less the game takes as empty: the game reads on after a
// negative count (with the reader's own report where it names one); a conversion still
// refuses it; a count larger than the rest of the file is refused by both.
TEST(StrictReading, ANegativeCountTheGameTakesAsEmptyIsStillRefusedInAConversion) {
    ScratchFolder folder;
    WriteBytes(folder.Path("negative.txt"), std::string(kHeader) + "n -2\nm -3\nafter 7\n");
    Testing::WriteArchive(folder.Wide("negative.bin"), ArchiveType::Binary, false, [](Archive& a) {
        a.WriteInt(u"n", -2);
        a.WriteInt(u"m", -3);
        a.WriteInt(u"after", 7);
    });
    struct Resizable {
        std::vector<int> values;
        void Resize(int size) { values.assign(static_cast<size_t>(size), 0); }
        int& operator[](int i) { return values[static_cast<size_t>(i)]; }
    };
    auto entry = [](ArchiveReader& r, int& v) { r.Int(u"v", v); };
    for (const char* name : {"negative.txt", "negative.bin"}) {
        SCOPED_TRACE(name);
        {
            ReportRecorder reports;
            Opened a(folder, name, false);
            ArchiveReader io(*a);
            std::vector<int> list = {1, 2};
            Resizable array;
            array.values = {4};
            int after = 0;
            io.LenientFixedList(u"n", list, 3, entry);
            io.LenientDynamicArray(u"m", array, entry, 1, u"newSize >= 0");
            io.Int(u"after", after);
            EXPECT_TRUE(list.empty());
            EXPECT_TRUE(array.values.empty());
            EXPECT_EQ(after, 7);
            EXPECT_FALSE(a->HasFailed());
            EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"newSize >= 0"});
            EXPECT_TRUE(reports.Errors().empty());
        }
        ReportRecorder reports;
        Opened a(folder, name, true);
        ArchiveReader io(*a);
        std::vector<int> list = {1, 2};
        io.LenientFixedList(u"n", list, 3, entry);
        EXPECT_TRUE(list.empty());
        EXPECT_TRUE(a->HasFailed());
        const ReadProblem problem = a.Close();
        EXPECT_EQ(ReadProblemReason(problem), u"\"n\" is -2, but a count cannot be negative");
        EXPECT_TRUE(reports.IsEmpty());
    }

    // Far more entries than the file could hold: refused by the game's reading as well.
    WriteBytes(folder.Path("huge.txt"), std::string(kHeader) + "n 2000000000\nv 1\n");
    ReportRecorder reports;
    Opened a(folder, "huge.txt", false);
    ArchiveReader io(*a);
    std::vector<int> list;
    io.LenientList(u"n", list, entry);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(a->HasFailed());
    EXPECT_EQ(reports.Errors(), std::vector<std::u16string>{
                                    u"Invalid count 2000000000 for 'n': the file cannot hold that many entries.\n"});
}

TEST(StrictReading, GameLimitsWarnWithThePosition) {
    ScratchFolder folder;
    WriteBytes(folder.Path("in.txt"), std::string(kHeader) + "s \"abcdefghij\"\nn 3\nv 1\nv 2\nv 3\n");
    ReportRecorder reports;
    Opened a(folder, "in.txt", true);
    Char text[4] = {};
    a->ReadString(u"s", text, 4);
    EXPECT_EQ(std::u16string(text), u"abc");
    ArchiveReader io(*a);
    std::vector<int> kept;
    io.FixedList(u"n", kept, 2, [](ArchiveReader& r, int& v) { r.Int(u"v", v); });
    EXPECT_EQ(kept, (std::vector<int>{1, 2}));
    EXPECT_FALSE(a->HasFailed());
    EXPECT_FALSE(a.Close().present);
    const std::u16string path = folder.Wide("in.txt");
    EXPECT_EQ(reports.Logs(),
              (std::vector<std::u16string>{
                  path + u":3: warning: the text of \"s\" is longer than the 3 characters the game keeps; it is cut\n",
                  path + u":4: warning: \"n\" is 3 but the game keeps only 2; the rest is dropped\n"}));
    // The cut text is said in its one warning line, without the game's assertion.
    EXPECT_TRUE(reports.Asserts().empty());

    // The same in the binary form.
    Testing::WriteArchive(folder.Wide("in.bin"), ArchiveType::Binary, false,
                          [](Archive& w) { w.WriteString(u"s", u"abcdefghij", 256); });
    ReportRecorder binaryReports;
    Opened b(folder, "in.bin", true);
    b->ReadString(u"s", text, 4);
    EXPECT_EQ(std::u16string(text), u"abc");
    EXPECT_FALSE(b.Close().present);
    ASSERT_EQ(binaryReports.Logs().size(), 1u);
    EXPECT_NE(binaryReports.Logs()[0].find(u": warning: the text of \"s\" is longer than the 3 characters the game keeps; it is cut\n"),
              std::u16string::npos);
    EXPECT_TRUE(binaryReports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv

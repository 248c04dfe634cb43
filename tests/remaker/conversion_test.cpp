// The shared conversion steps every archive road goes through.
#include "remaker/conversion.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/archive/archive_fixture.h"
#include "engine/archive/binary_file_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::Archives;
using Testing::Bytes;
using Testing::Everything;
using Testing::FileExists;
using Testing::ReadBytes;
using Testing::ReportRecorder;
using Testing::ScratchFolder;
using Testing::WriteBytes;

// A road for the test object: its values under "everything".
int Convert(const std::u16string& source, const std::u16string& destination, bool isBinary) {
    // Both steps capture this one object by reference: the read step fills it and the write step
    // stores it. This works only because the read step runs to its end before the write step
    // starts.
    Everything e;
    return ConvertArchiveFile(
        source.c_str(), destination.c_str(), isBinary,
        [&](Archive& in) {
            in.ReadObject(u"everything", e);
            return true;
        },
        [&](Archive& out) { out.WriteObject(u"everything", e); });
}

// A read step that takes the whole test object, as every conversion must.
bool ReadWhole(Archive& in) {
    Everything e;
    in.ReadObject(u"everything", e);
    return true;
}

class Conversion : public ::testing::Test {
protected:
    // Each test, including those whose conversion fails, must leave as many archives open as it
    // found. The count is compared with the one from before the test rather than with zero, so
    // archives opened elsewhere do not matter.
    void SetUp() override { m_OpenBefore = Archives().GetOpenArchiveCount(); }
    void TearDown() override { EXPECT_EQ(Archives().GetOpenArchiveCount(), m_OpenBefore); }
    void WriteSample(const std::string& name, ArchiveType type) {
        Everything e = Everything::Sample();
        Testing::WriteArchive(m_Folder.Wide(name), type, false, [&](Archive& a) { a.WriteObject(u"everything", e); });
    }
    // True when at least one recorded error contains the text. Errors are recorded as UTF-16 and
    // compared as UTF-8, so expected parts can be built from narrow paths. Errors pile up until
    // Clear, so an earlier message in the same test can match as well.
    bool ErrorMentions(const std::string& text) const {
        for (const std::u16string& e : m_Reports.Errors()) {
            if (StringConvert::ToUtf8(e).find(text) != std::string::npos) return true;
        }
        return false;
    }

    ScratchFolder m_Folder;
    ReportRecorder m_Reports;
    int m_OpenBefore = 0;
};

TEST_F(Conversion, ConvertsBothWaysAndBack) {
    WriteSample("a.txt", ArchiveType::Text);
    EXPECT_EQ(Convert(m_Folder.Wide("a.txt"), m_Folder.Wide("b.bin"), true), kExitConverted);
    EXPECT_EQ(Convert(m_Folder.Wide("b.bin"), m_Folder.Wide("c.txt"), false), kExitConverted);
    EXPECT_EQ(Convert(m_Folder.Wide("c.txt"), m_Folder.Wide("d.bin"), true), kExitConverted);
    EXPECT_EQ(ReadBytes(m_Folder.Path("a.txt")), ReadBytes(m_Folder.Path("c.txt")));
    EXPECT_EQ(ReadBytes(m_Folder.Path("b.bin")), ReadBytes(m_Folder.Path("d.bin")));
    EXPECT_EQ(ReadBytes(m_Folder.Path("b.bin")).substr(0, 4), "BIN2");
    EXPECT_TRUE(m_Reports.IsEmpty());
}

TEST_F(Conversion, SourceThatCannotBeReadWritesNothing) {
    WriteBytes(m_Folder.Path("garbage"), "hello\n");
    WriteSample("full.bin", ArchiveType::Binary);
    const std::string full = ReadBytes(m_Folder.Path("full.bin"));
    // With three bytes gone, the 20 bytes of the text "named" are more than what is left, which
    // the reader must notice from the length before it takes the characters.
    WriteBytes(m_Folder.Path("cut.bin"), full.substr(0, full.size() - 3));
    // A count the file cannot hold: the binary string length of the text.
    std::string hostile = full;
    // The offset of the length of "text": 9 bytes of header (mark and version), then the sizes of
    // the values stored before it, 42 in all. A change to the fields in front of "text" must be
    // repeated here.
    const size_t textCount = 9 + 4 + 4 + 4 + 8 + 1 + 4 + 8;
    // The length is little-endian, so offset 45 holds its highest byte. The stored length 18
    // (0x12) becomes 0x7F000012, or 2130706450 characters, and at two bytes each that is the
    // 4261412900 bytes in the expected message.
    hostile[textCount + 3] = '\x7F';
    WriteBytes(m_Folder.Path("hostile.bin"), hostile);
    WriteBytes(m_Folder.Path("cut.txt"), "TXT2\nVyreArchiveVersion 194\neverything\n\ti 5\n");

    // Each failure prints one message that names the file and what was wrong where.
    const std::string hostileOffset = std::to_string(textCount + 4);
    struct Case {
        std::string source;
        std::vector<std::string> said;  // parts of the messages
        // The exact number of errors, so a failure that is reported a second time by an outer step
        // fails the test too.
        size_t messages;
    };
    const Case cases[] = {
        {"missing.bin", {"cannot open '" + m_Folder.Path("missing.bin") + "': No such file or directory\n"}, 1},
        // A file without a header says what a data file starts with, in one message.
        {"garbage",
         {m_Folder.Path("garbage") + ":1: the file has no header: a text file starts with the two lines \"TXT2\" and "
                                     "\"VyreArchiveVersion 194\""},
         1},
        {"cut.bin",
         {m_Folder.Path("cut.bin") + ": byte ",
          ": the text of \"named\" holds 10 characters (20 bytes), more than the ", " bytes left: the file ends early or "
          "the length is wrong\n"},
         1},
        {"hostile.bin",
         {m_Folder.Path("hostile.bin") + ": byte " + hostileOffset +
          ": the text of \"text\" holds 2130706450 characters (4261412900 bytes), more than the ",
          " bytes left: the file ends early or the length is wrong\n"},
         1},
        {"cut.txt", {m_Folder.Path("cut.txt") + ":5: expected \"packed\", found the end of the file\n"}, 1},
    };
    for (const Case& c : cases) {
        // The recorder belongs to the fixture and lives through the whole loop, so it must be
        // emptied before each case for the count to hold.
        m_Reports.Clear();
        EXPECT_EQ(Convert(m_Folder.Wide(c.source), m_Folder.Wide("out"), false), kExitFailed) << c.source;
        EXPECT_FALSE(FileExists(m_Folder.Path("out"))) << c.source;
        EXPECT_EQ(m_Reports.Errors().size(), c.messages) << c.source;
        for (const std::string& text : c.said) EXPECT_TRUE(ErrorMentions(text)) << c.source << ": " << text;
        EXPECT_TRUE(m_Reports.Asserts().empty()) << c.source;
    }
}

TEST_F(Conversion, ReadStepCanRefuseTheSource) {
    WriteSample("a.txt", ArchiveType::Text);
    // The source is good and the write step would succeed, so the missing destination can only
    // come from the read step returning false.
    const int result = ConvertArchiveFile(
        m_Folder.Wide("a.txt").c_str(), m_Folder.Wide("out").c_str(), true, [](Archive&) { return false; },
        [](Archive& out) { out.WriteInt(u"x", 1); });
    EXPECT_EQ(result, kExitFailed);
    EXPECT_FALSE(FileExists(m_Folder.Path("out")));
}

TEST_F(Conversion, FailedWriteRemovesTheDestination) {
    WriteSample("a.txt", ArchiveType::Text);
    // The archive is marked as failed after a value has already been written, so the road has to
    // clean up a destination it had begun, not merely avoid starting one.
    const int result = ConvertArchiveFile(
        m_Folder.Wide("a.txt").c_str(), m_Folder.Wide("out").c_str(), true, ReadWhole,
        [](Archive& out) {
            out.WriteInt(u"x", 1);
            out.MarkFailed();
        });
    EXPECT_EQ(result, kExitFailed);
    EXPECT_FALSE(FileExists(m_Folder.Path("out")));
    EXPECT_TRUE(ErrorMentions("Could not write '" + m_Folder.Path("out") + "': writing failed\n"));

    // Here the destination cannot even be opened, since missing folders are not created. The
    // message then carries the system's reason instead of "writing failed".
    EXPECT_EQ(Convert(m_Folder.Wide("a.txt"), m_Folder.Wide("no/such/folder/out"), true), kExitFailed);
    EXPECT_TRUE(ErrorMentions("Could not write '" + m_Folder.Path("no/such/folder/out") +
                              "': No such file or directory\n"));
}

TEST_F(Conversion, DestinationNamingTheSourceReplacesItOnlyWhenComplete) {
    WriteSample("a.txt", ArchiveType::Text);
    const std::string text = ReadBytes(m_Folder.Path("a.txt"));
    // Source and destination are the same path, so the old content must survive until the new file
    // is complete. The checks for "a.txt.remaker-part" make sure that no partial file stays beside
    // it, after success or failure.
    EXPECT_EQ(Convert(m_Folder.Wide("a.txt"), m_Folder.Wide("a.txt"), true), kExitConverted);
    EXPECT_EQ(ReadBytes(m_Folder.Path("a.txt")).substr(0, 4), "BIN2");
    EXPECT_FALSE(FileExists(m_Folder.Path("a.txt.remaker-part")));
    // The same file under another spelling: "A.TXT" must find and replace "a.txt". Going from text
    // to binary and back has to give the very same bytes.
    EXPECT_EQ(Convert(m_Folder.Wide("a.txt"), m_Folder.Wide("A.TXT"), false), kExitConverted);
    EXPECT_EQ(ReadBytes(m_Folder.Path("a.txt")), text);

    // The write fails while the destination is also the source, so removing the destination, as
    // after other failed writes, would lose the user's only copy. The old text must still be
    // there.
    const int failed = ConvertArchiveFile(
        m_Folder.Wide("a.txt").c_str(), m_Folder.Wide("a.txt").c_str(), true, ReadWhole,
        [](Archive& out) { out.MarkFailed(); });
    EXPECT_EQ(failed, kExitFailed);
    EXPECT_EQ(ReadBytes(m_Folder.Path("a.txt")), text);
    EXPECT_FALSE(FileExists(m_Folder.Path("a.txt.remaker-part")));
    EXPECT_TRUE(ErrorMentions("Could not write '" + m_Folder.Path("a.txt") + "': writing failed\n"));
}

// Stopped by SIGINT or SIGTERM while the destination is being written: the temporary file is
// removed and the old destination stays as it was (the process then ends by the signal).
TEST_F(Conversion, AnInterruptedWriteLeavesTheOldDestination) {
    WriteSample("a.txt", ArchiveType::Text);
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        WriteBytes(m_Folder.Path("out"), "old");
        // The child gets a copy of the unwritten stdio buffers, so they are emptied before the
        // fork to keep that output from appearing twice.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child is expected to die from the signal inside the write step. Should it survive,
        // _exit ends it at once, without running the fixture's clean-up or the remaining tests a
        // second time, and the parent then sees a normal exit and fails.
        if (child == 0) {
            ConvertArchiveFile(
                m_Folder.Wide("a.txt").c_str(), m_Folder.Wide("out").c_str(), true, ReadWhole,
                [signalNumber](Archive& out) {
                    out.WriteInt(u"x", 1);
                    ::raise(signalNumber);
                });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << signalNumber;
        // The signal number has a meaning only when the child was ended by a signal.
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), signalNumber);
        }
        EXPECT_EQ(ReadBytes(m_Folder.Path("out")), "old");
        // The whole folder is listed instead of looking for one name, so a leftover temporary file
        // is found whatever it is called. The names are sorted because the directory order is
        // unspecified.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder.Path(""))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "out"}));
    }
}

// Absent keys are the game's reports and no failure; a successful read passes its reports on,
// at most a screenful of lines, and says how many more there were.
TEST_F(Conversion, ASuccessfulReadPassesOnAScreenfulOfReports) {
    WriteBytes(m_Folder.Path("sparse.txt"), "TXT2\nVyreArchiveVersion 194\nk19 7\n");
    int last = 0;
    const int result = ConvertArchiveFile(
        m_Folder.Wide("sparse.txt").c_str(), m_Folder.Wide("out.txt").c_str(), false,
        [&](Archive& in) {
            // The file holds only k19, so k0 to k18 give 19 reports. Looking for an absent key
            // must not use up the line of k19, which is read last.
            for (int i = 0; i < 20; ++i) {
                FixedString<8> key;
                key.Format(u"k%d", i);
                in.ReadInt(key.CStr(), last);
            }
            return true;
        },
        [&](Archive& out) { out.WriteInt(u"k19", last); });
    EXPECT_EQ(result, kExitConverted);
    EXPECT_EQ(last, 7);
    // Each "missing Label" report takes seven lines: five fit in forty.
    EXPECT_EQ(m_Reports.Errors().size(), 5u);
    // Five reports take 35 lines and a sixth would make 42, over the limit of forty. That leaves
    // 19 - 5 = 14, told in a log line and not as an error.
    EXPECT_EQ(m_Reports.Logs(), std::vector<std::u16string>{u"(14 more reports not shown)\n"});
}

// A destination that is a link: the file it names is replaced and the link stays a link.
TEST_F(Conversion, ADestinationLinkKeepsPointingAtTheNewFile) {
    WriteSample("a.txt", ArchiveType::Text);
    m_Folder.MakeFolder("real");
    WriteBytes(m_Folder.Path("real/out.bin"), "old");
    std::filesystem::create_symlink(m_Folder.Path("real/out.bin"), m_Folder.Path("link.bin"));
    EXPECT_EQ(Convert(m_Folder.Wide("a.txt"), m_Folder.Wide("link.bin"), true), kExitConverted);
    // Renaming the finished file over the link itself would turn the link into a plain file and
    // leave the old content in "real".
    EXPECT_TRUE(std::filesystem::is_symlink(m_Folder.Path("link.bin")));
    EXPECT_EQ(ReadBytes(m_Folder.Path("real/out.bin")).substr(0, 4), "BIN2");
    // One entry means that no temporary file was left next to the real destination.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Folder.Path("real")),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(Conversion, WriteOnlyRoadsShareTheChecks) {
    EXPECT_EQ(WriteConvertedArchive(nullptr, m_Folder.Wide("w.txt").c_str(), false,
                                    [](Archive& out) { out.WriteBool(u"onlyLoadOnDemand", false); }),
              kExitConverted);
    EXPECT_EQ(ReadBytes(m_Folder.Path("w.txt")), "TXT2\nVyreArchiveVersion 194\nonlyLoadOnDemand FALSE\n");
    EXPECT_EQ(WriteConvertedBytes(nullptr, m_Folder.Wide("b").c_str(), {1, 2, 3}), kExitConverted);
    EXPECT_EQ(ReadBytes(m_Folder.Path("b")), Bytes({1, 2, 3}));
    // The failure code is returned by the reporting call itself, so a road can report and return
    // in one statement. The exact list below also shows that the two writes above reported
    // nothing.
    EXPECT_EQ(ReportConversionFailure(u"%s and %d\n", u"x", 3), kExitFailed);
    EXPECT_EQ(m_Reports.Errors(), std::vector<std::u16string>({u"x and 3\n"}));
}

}  // namespace
}  // namespace Zorv

/*
 * Tests how archive files are created, recognised, opened and closed through the shared object
 * that Archives() returns. Opening for reading first detects the form from the start of the file,
 * then makes the matching archive and reads the version, all before the caller gets the pointer.
 * The caller hands it back with CloseArchive, which also sets the pointer to null. Since the
 * object is shared, open archives are counted against a number taken at the start of a test, not
 * against zero.
 */
#include "engine/archive/file_archive_system.h"

#include "engine/archive/archive_fixture.h"
#include "engine/archive/binary_file_archive.h"
#include "engine/archive/text_file_archive.h"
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

TEST(FileArchiveSystem, NewArchivesCarryHeaderAndVersion) {
    ScratchFolder folder;
    const int before = Archives().GetOpenArchiveCount();
    Testing::WriteArchive(folder.Wide("a.bin"), ArchiveType::Binary, false, [&](Archive& a) {
        EXPECT_EQ(Archives().GetOpenArchiveCount(), before + 1);
        // The version goes into the file, but the archive being written does not take it on as its
        // own and still answers -1.
        EXPECT_EQ(a.GetVersion(), -1);
    });
    Testing::WriteArchive(folder.Wide("a.txt"), ArchiveType::Text, false, [](Archive&) {});
    EXPECT_EQ(Archives().GetOpenArchiveCount(), before);
    // The five header bytes are "BIN2" and a newline; the version 194, 0xC2, follows as a
    // four-byte integer, low byte first.
    EXPECT_EQ(Hex(ReadBytes(folder.Path("a.bin"))), "42 49 4E 32 0A C2 00 00 00");
    EXPECT_EQ(ReadBytes(folder.Path("a.txt")), "TXT2\nVyreArchiveVersion 194\n");
}

TEST(FileArchiveSystem, CloseOfNullDoesNothing) {
    const int before = Archives().GetOpenArchiveCount();
    // A variable is needed because CloseArchive changes the pointer it is given.
    Archive* none = nullptr;
    Archives().CloseArchive(none);
    Archives().ReleaseArchive(none);
    EXPECT_EQ(Archives().GetOpenArchiveCount(), before);
}

TEST(FileArchiveSystem, UnknownTypeIsAProgrammingError) {
    ReportRecorder reports;
    ScratchFolder folder;
    const int before = Archives().GetOpenArchiveCount();
    // One value above the known types and one below them. The -1 is also what DetectArchiveType
    // answers for an unrecognised file, so a cast of that answer must not produce an archive.
    EXPECT_EQ(Archives().CreateWriteArchive(folder.Wide("x").c_str(), false, static_cast<ArchiveType>(7)), nullptr);
    EXPECT_EQ(Archives().CreateArchiveObject(nullptr, static_cast<ArchiveType>(-1), false), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
    EXPECT_EQ(Archives().GetOpenArchiveCount(), before);
}

// One file content and the expected answer: type is 1 for binary, 0 for text and -1 for neither,
// which is why it is an int and not an ArchiveType.
struct Detection {
    const char* name;
    std::string content;
    int type;
    bool versioned;
};

TEST(FileArchiveSystem, DetectsTheFormFromTheFirstBytesAndTheFirstLine) {
    // Binary needs "BIN" as the first three bytes, and a 2 right after them makes it versioned.
    // For text, "TXT" and the 2 may stand anywhere in the first line, after any byte-order mark.
    // The two answers are independent: "hello 2" gives -1 and still counts as versioned, so a
    // caller has to look at the type first.
    const Detection cases[] = {
        {"versioned binary", Bytes({'B', 'I', 'N', '2', 0x0A, 0xC2, 0, 0, 0}), 1, true},
        {"unversioned binary", Bytes({'B', 'I', 'N', 'x', 1, 2, 3}), 1, false},
        {"binary letters only", "BIN", 1, false},
        {"versioned text", "TXT2\nVyreArchiveVersion 194\n", 0, true},
        {"unversioned text", "TXT\nx 1\n", 0, false},
        {"substring tests", "xxTXTyy2zz\n", 0, true},
        {"2 in the line but no TXT", "hello 2\n", -1, true},
        {"text with byte-order mark", "\xEF\xBB\xBFTXT2\r\n", 0, true},
        {"UTF-16 text", Bytes({0xFF, 0xFE, 'T', 0, 'X', 0, 'T', 0, '2', 0, '\n', 0}), 0, true},
        {"neither", "hello\n", -1, false},
        {"empty", "", -1, false},
        {"TXT on the second line only", "\nTXT2\n", -1, false},
    };
    ReportRecorder reports;
    ScratchFolder folder;
    for (const Detection& c : cases) {
        WriteBytes(folder.Path("f"), c.content);
        // Starts as the opposite of the expected answer, so a call that left it untouched would
        // fail.
        bool versioned = !c.versioned;
        EXPECT_EQ(Archives().DetectArchiveType(folder.Wide("f").c_str(), versioned), c.type) << c.name;
        EXPECT_EQ(versioned, c.versioned) << c.name;
    }
}

TEST(FileArchiveSystem, ShortFilesReportEachMissingHeaderByte) {
    ReportRecorder reports;
    ScratchFolder folder;
    WriteBytes(folder.Path("short"), "BI");
    bool versioned = true;
    EXPECT_EQ(Archives().DetectArchiveType(folder.Wide("short").c_str(), versioned), -1);
    const std::u16string failure = StringConvert::FromUtf8("Failed to Read File '" + folder.Path("short") +
                                                           "'. desired read bytes = 1, actual read bytes = 0.\n");
    // The header bytes are read one at a time, and a failure does not stop the reading. Two bytes
    // are there and three are reported, five in all, the length of "BIN2" with its newline.
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, failure), 3);
}

TEST(FileArchiveSystem, UndetectableOrMissingFilesOpenNothing) {
    ReportRecorder reports;
    ScratchFolder folder;
    const int before = Archives().GetOpenArchiveCount();
    const std::u16string missing = folder.Wide("missing.txt");
    EXPECT_EQ(Archives().OpenReadArchive(missing.c_str(), false), nullptr);
    const std::u16string openFailure = u"Failed to Open File: '" + missing + u"'\n";
    // A single call on a missing file gives three errors: two for failed opens and one for the
    // form that could not be detected.
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, openFailure), 2);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"Could not detect if Archive File is Binary or Text: " + missing),
              1);

    WriteBytes(folder.Path("empty"), "");
    EXPECT_EQ(Archives().OpenReadArchive(folder.Wide("empty").c_str(), false), nullptr);
    // Covers both attempts above, the missing file and the empty one.
    EXPECT_EQ(Archives().GetOpenArchiveCount(), before);
}

// The old form, "TXT" alone, reads silently in the game and in a conversion's strict read.
TEST(FileArchiveSystem, UnversionedTextKeepsItsFirstContentLine) {
    for (const bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "strict" : "lenient");
        ReportRecorder reports;
        ScratchFolder folder;
        WriteBytes(folder.Path("old.txt"), "TXT\nx 5\n");
        // Set before the open, because the header is already read while opening.
        Archives().SetStrictReading(strict);
        Archive* a = Archives().OpenReadArchive(folder.Wide("old.txt").c_str(), false);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->IsStrictReading(), strict);
        EXPECT_EQ(a->GetVersion(), -1);
        int x = 0;
        // Without a 2 in the header no version line is looked for, so "x 5" must still be there
        // for the first read.
        a->ReadInt(u"x", x);
        EXPECT_EQ(x, 5);
        EXPECT_FALSE(a->HasFailed());
        Archives().CloseArchive(a);
        EXPECT_EQ(a, nullptr);
        ReadProblem problem;
        // Even the strict read has noted no problem. If there were one, the message would show
        // what was wanted.
        EXPECT_FALSE(Archives().TakeReadProblem(problem)) << StringConvert::ToUtf8(problem.wanted.c_str());
        EXPECT_TRUE(reports.IsEmpty());
    }
}

TEST(FileArchiveSystem, VersionedTextWithoutItsVersionLineLeavesTheLinePending) {
    ReportRecorder reports;
    ScratchFolder folder;
    // The 2 promises a version line, but "x 5" follows. That costs one error and leaves the
    // version at -1, and the line is not used up: the ReadInt below still gets its 5.
    WriteBytes(folder.Path("v.txt"), "TXT2\nx 5\n");
    Archive* a = Archives().OpenReadArchive(folder.Wide("v.txt").c_str(), false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetVersion(), -1);
    EXPECT_EQ(reports.Errors().size(), 1u);
    int x = 0;
    a->ReadInt(u"x", x);
    EXPECT_EQ(x, 5);
    Archives().CloseArchive(a);
}

TEST(FileArchiveSystem, VersionIsSetOnce) {
    ReportRecorder reports;
    ScratchFolder folder;
    // 0xC1 is 193, one less than the version written to new files, so an older number is taken
    // over as it stands.
    WriteBytes(folder.Path("v.bin"), Bytes({'B', 'I', 'N', '2', 0x0A, 0xC1, 0, 0, 0}));
    Archive* a = Archives().OpenReadArchive(folder.Wide("v.bin").c_str(), false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetVersion(), 193);
    // Right after opening, the checksum equals the version's value, so the five header bytes add
    // nothing to it.
    EXPECT_EQ(dynamic_cast<BinaryFileArchive*>(a)->GetCheckSum(), 193u);
    // Replacing one real version with another is reported and has no effect. The check passes if
    // either the old or the new value is -1, so the reset below is accepted without a report.
    a->SetVersion(5);
    EXPECT_EQ(reports.CountAsserts(u"version == -1 || _version == -1"), 1);
    EXPECT_EQ(a->GetVersion(), 193);
    a->SetVersion(-1);
    EXPECT_EQ(a->GetVersion(), -1);
    Archives().CloseArchive(a);
}

TEST(FileArchiveSystem, DestinationThatCannotBeCreatedGivesNoArchive) {
    ReportRecorder reports;
    ScratchFolder folder;
    const int before = Archives().GetOpenArchiveCount();
    // Missing parent folders are not created. The failure is reported once, and no archive stays
    // counted as open.
    EXPECT_EQ(Archives().CreateWriteArchive(folder.Wide("no/such/dir/x.bin").c_str(), false, ArchiveType::Binary),
              nullptr);
    EXPECT_EQ(Archives().GetOpenArchiveCount(), before);
    EXPECT_EQ(reports.Errors().size(), 1u);
}

TEST(FileArchiveSystem, PathsResolveWithEitherSeparatorAndAnyCase) {
    ReportRecorder reports;
    ScratchFolder folder;
    std::filesystem::create_directory(folder.Path("Data"));
    WriteBytes(folder.Path("Data/Thing.txt"), "TXT2\nVyreArchiveVersion 194\nx 3\n");
    // Folder, file name and extension all differ in case from what was created, and the separator
    // is a backslash. On a case-sensitive file system a plain open of this path would fail.
    const std::u16string windowsForm = folder.Wide("DATA\\thing.TXT");
    Archive* a = Archives().OpenReadArchive(windowsForm.c_str(), false);
    ASSERT_NE(a, nullptr);
    int x = 0;
    // The value shows that the file created above was opened and that its version line was read
    // before the first value.
    a->ReadInt(u"x", x);
    EXPECT_EQ(x, 3);
    Archives().CloseArchive(a);
}

}  // namespace
}  // namespace Zorv

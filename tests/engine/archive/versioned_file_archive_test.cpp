/*
 * Runs VersionedFileArchive through Load on files that are missing, of another version,
 * unreadable, without a version key or impossible to create. The UserFile subclass logs the
 * version handed to each ReadContents call, so a test can tell which reads Load made and in what
 * order. The tests then compare that log with the loaded value, the bytes left on disk or the
 * reported log lines.
 */
#include "engine/archive/versioned_file_archive.h"

#include "engine/archive/archive_fixture.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReadBytes;
using Testing::ReportRecorder;
using Testing::ScratchFolder;
using Testing::WriteBytes;

// A user file of version 4 holding one value, which files before version 4 stored as "old".
class UserFile : public VersionedFileArchive {
public:
    explicit UserFile(const std::u16string& path) : VersionedFileArchive(path.c_str(), 4) {}
    void ReadContents(Archive& archive, int version) override {
        // Logged before the value is read, so the vector keeps the passes in order: {3, 4} is a
        // read of the old file followed by one of version 4.
        readVersions.push_back(version);
        // A file without a version key arrives as -1. It needs its own check, since -1 is below 4
        // and would otherwise pick the key "old".
        archive.ReadInt(version >= 4 || version == -1 ? u"speed" : u"old", speed);
    }
    void WriteContents(Archive& archive) override { archive.WriteInt(u"speed", speed); }

    int speed = 10;
    std::vector<int> readVersions;
};

TEST(VersionedFileArchive, MissingFileIsCreatedWithThePresentValues) {
    ReportRecorder reports;
    ScratchFolder folder;
    UserFile file(folder.Wide("user.setting"));
    file.Load();
    EXPECT_EQ(ReadBytes(folder.Path("user.setting")), "TXT2\nVyreArchiveVersion 194\nVersion 4\nspeed 10\n");
    // A file just created is still read once, at version 4, so ReadContents has to match what
    // WriteContents stores.
    EXPECT_EQ(file.readVersions, std::vector<int>({4}));
    EXPECT_EQ(reports.Logs(), std::vector<std::u16string>({folder.Wide("user.setting") +
                                                           u" not found... New Version being created.\n"}));
}

TEST(VersionedFileArchive, OtherVersionsAreReadWithTheirVersionAndRewritten) {
    // One version below the class's 4 and one above it: 77 must survive the rewrite from either
    // side.
    for (int fileVersion : {3, 5}) {
        ReportRecorder reports;
        ScratchFolder folder;
        const char* key = fileVersion >= 4 ? "speed" : "old";
        WriteBytes(folder.Path("u"), "TXT2\nVyreArchiveVersion 194\nVersion " + std::to_string(fileVersion) + "\n" +
                                         key + " 77\n");
        UserFile file(folder.Wide("u"));
        file.Load();
        EXPECT_EQ(file.readVersions, std::vector<int>({fileVersion, 4})) << fileVersion;
        EXPECT_EQ(file.speed, 77);
        EXPECT_EQ(ReadBytes(folder.Path("u")), "TXT2\nVyreArchiveVersion 194\nVersion 4\nspeed 77\n");
        EXPECT_EQ(reports.Logs().size(), 1u);
        EXPECT_TRUE(reports.Asserts().empty());
    }
}

TEST(VersionedFileArchive, UnreadableFileIsOverwrittenWithThePresentValues) {
    ReportRecorder reports;
    ScratchFolder folder;
    WriteBytes(folder.Path("u"), "garbage\n");
    UserFile file(folder.Wide("u"));
    // Differs from the initial 10, so "speed 12" on disk proves that the value held at the time of
    // Load was stored.
    file.speed = 12;
    file.Load();
    EXPECT_EQ(ReadBytes(folder.Path("u")), "TXT2\nVyreArchiveVersion 194\nVersion 4\nspeed 12\n");
    EXPECT_EQ(file.readVersions, std::vector<int>({4}));
    ASSERT_EQ(reports.Logs().size(), 1u);
    EXPECT_EQ(reports.Logs()[0], folder.Wide("u") + u" failed to open... New Version being created.\n");
}

TEST(VersionedFileArchive, FileWithoutVersionKeyCountsAsOld) {
    ReportRecorder reports;
    ScratchFolder folder;
    WriteBytes(folder.Path("u"), "TXT2\nVyreArchiveVersion 194\nspeed 5\n");
    UserFile file(folder.Wide("u"));
    file.Load();
    EXPECT_EQ(file.readVersions, std::vector<int>({-1, 4}));
    EXPECT_EQ(file.speed, 5);
}

TEST(VersionedFileArchive, UnwritableFileStopsWithoutReading) {
    ReportRecorder reports;
    ScratchFolder folder;
    // The folders missing/dir are never made, so the file can be neither opened nor created.
    UserFile file(folder.Wide("missing/dir/u"));
    file.Load();
    EXPECT_TRUE(file.readVersions.empty());
    EXPECT_EQ(file.speed, 10);
}

}  // namespace
}  // namespace Zorv

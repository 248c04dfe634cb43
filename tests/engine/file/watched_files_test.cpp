#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/file/watched_files.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

namespace fs = std::filesystem;
using Testing::TempFolder;

constexpr int kIsWatchedFilesOn = 112;

// Records the files handed to it (on the main thread) and counts its instances.
class RecordingCallback : public WatchedFileChangedCallback {
public:
    RecordingCallback() { ++alive; }
    ~RecordingCallback() override { --alive; }
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override {
        changes.push_back(StringConvert::ToUtf8(file.path.CStr()));
    }
    static inline int alive = 0;
    static inline std::vector<std::string> changes;
};

class WatchedFilesTest : public testing::Test {
protected:
    void SetUp() override {
        RecordingCallback::changes.clear();
        g_Settings->SetBool(kIsWatchedFilesOn, true);
    }
    void TearDown() override { g_Settings->SetBool(kIsWatchedFilesOn, true); }

    std::u16string Path(const std::string& name) { return folder.Wide(name); }
    // Moves the file's write time by whole seconds, so the change never hides in the clock's grain.
    void Touch(const std::string& name, int seconds) {
        const fs::path path = folder.Path() / name;
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(seconds));
    }
    // Hands over until the callbacks have seen `count` changes, for at most ten seconds.
    bool WaitForChanges(WatchedFiles& files, size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            files.HandOverChangedFiles();
            if (RecordingCallback::changes.size() >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    TempFolder folder;
};

TEST_F(WatchedFilesTest, AChangedFileIsHandedOverOncePerChange) {
    folder.WriteBytes("a.sounddata", "one");
    folder.WriteBytes("b.sounddata", "two");
    WatchedFiles files;
    files.Start();
    ASSERT_TRUE(files.IsThreadRunning());
    files.BeginAddingWatchedFiles();
    files.AddWatchedFile<RecordingCallback>(Path("a.sounddata").c_str());
    files.AddWatchedFile<RecordingCallback>(Path("b.sounddata").c_str());
    files.EndAddingWatchedFiles();
    EXPECT_EQ(RecordingCallback::alive, 2);

    Touch("b.sounddata", 10);
    ASSERT_TRUE(WaitForChanges(files, 1));
    EXPECT_EQ(files.GetRecentlyChangedCount(), 1);
    // Nothing more without a further edit.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    files.HandOverChangedFiles();
    ASSERT_EQ(RecordingCallback::changes.size(), 1u);
    EXPECT_NE(RecordingCallback::changes[0].find("b.sounddata"), std::string::npos);

    // A second edit is reported again (the file is now checked every round).
    Touch("b.sounddata", 10);
    ASSERT_TRUE(WaitForChanges(files, 2));
    EXPECT_NE(RecordingCallback::changes[1].find("b.sounddata"), std::string::npos);
    Touch("a.sounddata", -10);
    ASSERT_TRUE(WaitForChanges(files, 3));
    EXPECT_NE(RecordingCallback::changes[2].find("a.sounddata"), std::string::npos);
    EXPECT_EQ(files.GetRecentlyChangedCount(), 2);

    // Clear and stop: no records, no callbacks, a finished thread.
    files.Stop();
    EXPECT_FALSE(files.IsThreadRunning());
    EXPECT_EQ(files.GetFileCount(), 0);
    EXPECT_EQ(RecordingCallback::alive, 0);
}

// A missing file has the time 0; when it appears it counts as changed.
TEST_F(WatchedFilesTest, AFileThatAppearsCountsAsChanged) {
    WatchedFiles files;
    files.BeginAddingWatchedFiles();
    files.AddWatchedFile<RecordingCallback>(Path("later.galaxy").c_str());
    files.EndAddingWatchedFiles();
    files.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    files.HandOverChangedFiles();
    EXPECT_TRUE(RecordingCallback::changes.empty());
    folder.WriteBytes("later.galaxy", "now");
    ASSERT_TRUE(WaitForChanges(files, 1));
    files.Stop();
}

// A watched file that appears is handed over after the data-file index has been refreshed:
// the file missing before is found from then on.
TEST_F(WatchedFilesTest, AHandedOverChangeRefreshesTheDataFileIndex) {
    DataFileSystem& data = *g_Core->GetDataFileSystem();
    const DataFileSystem::FolderList saved = data.GetDataFolders();
    data.GetDataFolders().Clear();
    data.GetDataFolders().Add(FixedString<260>(folder.Wide().c_str()));
    FixedString<260> found;
    EXPECT_FALSE(data.FindDataFile(found.GetBuffer(), u"later.galaxy", u"", false, false));
    WatchedFiles files;
    files.BeginAddingWatchedFiles();
    files.AddWatchedFile<RecordingCallback>(Path("later.galaxy").c_str());
    files.EndAddingWatchedFiles();
    files.Start();
    folder.WriteBytes("later.galaxy", "now");
    EXPECT_FALSE(data.FindDataFile(found.GetBuffer(), u"later.galaxy", u"", false, false)) << "still the indexed answer";
    ASSERT_TRUE(WaitForChanges(files, 1));
    files.Stop();
    EXPECT_TRUE(data.FindDataFile(found.GetBuffer(), u"later.galaxy", u"", false, false));
    data.GetDataFolders() = saved;
}

// Two edits between hand-overs give two entries; the thread with no files only sleeps.
TEST_F(WatchedFilesTest, CheckFileAndTheHandOverWithoutTheThread) {
    folder.WriteBytes("c.mesh", "x");
    WatchedFiles files;
    files.BeginAddingWatchedFiles();
    files.AddWatchedFile<RecordingCallback>(Path("c.mesh").c_str());
    files.EndAddingWatchedFiles();
    WatchedFiles::WatchedFileInfo probe(Path("c.mesh").c_str(), nullptr);
    EXPECT_NE(probe.lastWriteTime, 0u);
    files.CheckFile(&probe);  // unchanged: nothing
    Touch("c.mesh", 5);
    files.CheckFile(&probe);
    Touch("c.mesh", 5);
    files.CheckFile(&probe);
    files.HandOverChangedFiles();  // the probe has no callback: nothing is called
    EXPECT_TRUE(RecordingCallback::changes.empty());

    WatchedFiles empty;
    empty.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    empty.Stop();
    EXPECT_FALSE(empty.IsThreadRunning());
}

TEST_F(WatchedFilesTest, NothingHappensWithTheSettingOff) {
    folder.WriteBytes("d.str", "x");
    g_Settings->SetBool(kIsWatchedFilesOn, false);
    WatchedFiles files;
    files.Start();
    EXPECT_FALSE(files.IsThreadRunning());
    files.BeginAddingWatchedFiles();
    files.AddWatchedFile<RecordingCallback>(Path("d.str").c_str());
    files.EndAddingWatchedFiles();
    EXPECT_EQ(files.GetFileCount(), 0);
    EXPECT_EQ(RecordingCallback::alive, 0);
    files.HandOverChangedFiles();
    files.Clear();
    files.Stop();
}

TEST_F(WatchedFilesTest, RegistrationOutsideABatchOrWithoutANameIsReportedAndKept) {
    WatchedFiles files;
    Testing::ReportRecorder reports;
    files.AddWatchedFile<RecordingCallback>(Path("e.font").c_str());
    files.BeginAddingWatchedFiles();
    files.AddWatchedFile<RecordingCallback>(u"");
    files.EndAddingWatchedFiles();
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"isAddingWatchedFiles", u"String::GetLength(fileName) > 0"}));
    EXPECT_EQ(files.GetFileCount(), 2);
    files.Clear();
    EXPECT_EQ(RecordingCallback::alive, 0);
}

}  // namespace
}  // namespace Zorv

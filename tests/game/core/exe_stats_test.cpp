// The build fingerprint from the program file, the data roots' mesh folders and the enabled
// mods, and the host's settings as a running game plays by them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "game/core/exe_stats.h"
#include "game/session/game.h"
#include "game/player/game_setup.h"
#include "support/file_bytes.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Fills the file with one repeated character, so files differ by size alone. The stream is a
// temporary and closes at the end of the statement, which puts the full size on disk before a test
// measures it.
void WriteFile(const std::string& path, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

// Each test starts with one data root holding two mesh files, one of them in a subfolder, and a
// program of 5000 bytes.
class Fingerprint : public HeadlessGameTest {
protected:
    void SetUp() override {
        root = game.GetFolder().Wide("Build");
        files.GetDataFolders().Add(root.c_str());
        WriteFile(OsPath(root) + "/Mesh/ship.mesh", 100);
        WriteFile(OsPath(root) + "/Mesh/sub/planet.mesh", 20);
        WriteFile(OsPath(root) + "/Program.exe", 5000);
    }
    // Starts from a fresh ExeStats each time, so two results can be compared. The program name is
    // widened character by character, which is right for the plain ASCII names used here.
    ExeStats Compute(const std::string& program = "Program.exe") {
        ExeStats stats;
        stats.Compute(u"Mutinance v1.94 Dev", (root + u"/" + std::u16string(program.begin(), program.end())).c_str(),
                      &files, 77);
        return stats;
    }
    std::u16string root;
    DataFileSystem files;
};

TEST_F(Fingerprint, TheNumbersComeFromTheProgramTheMeshFoldersAndTheDefinitionData) {
    const ExeStats stats = Compute();
    EXPECT_EQ(std::u16string(stats.gameVersionString.CStr()), u"Mutinance v1.94 Dev");
    // The program counts by its size in bytes.
    EXPECT_EQ(stats.exeCheckSum, 5000);
    // The file in Mesh/sub is included, so the folders are walked to their full depth.
    EXPECT_EQ(stats.meshCheckSum, 2 + 120);  // two files, then their sizes
    EXPECT_EQ(stats.gameInfoCheckSum, 77);
    EXPECT_TRUE(stats.modName.IsEmpty());
    EXPECT_EQ(stats.modCheckSum, 0);
    // A second data root adds its own mesh folder.
    const std::u16string second = game.GetFolder().Wide("Second");
    WriteFile(OsPath(second) + "/Mesh/extra.mesh", 7);
    files.GetDataFolders().Add(second.c_str());
    EXPECT_EQ(Compute().meshCheckSum, 2 + 120 + 1 + 7);
}

TEST_F(Fingerprint, AnEmptyMeshFileAddsOneAndAProgramOneByteLongerIsAnotherBuild) {
    const ExeStats before = Compute();
    WriteFile(OsPath(root) + "/Mesh/empty.mesh", 0);
    const ExeStats after = Compute();
    // The size adds 0 but the file itself adds 1, so 122 becomes 123 and even an empty file is
    // noticed.
    EXPECT_EQ(after.meshCheckSum, before.meshCheckSum + 1);
    // Compared as strings, because comparing the returned pointers would compare addresses and not
    // text.
    EXPECT_EQ(std::u16string(FindExeStatsDifference(before, after)), u"IDS_NETWORKERROR_MESHESDIFFERFROMHOST");

    WriteFile(OsPath(root) + "/Longer.exe", 5001);
    WriteFile(OsPath(root) + "/Same.exe", 5000);
    const ExeStats longer = Compute("Longer.exe");
    EXPECT_EQ(std::u16string(FindExeStatsDifference(after, longer)), u"IDS_NETWORKERROR_EXEDIFFERFROMHOST");
    // Null means no difference. The file name differs but the size is 5000 in both, so the name
    // plays no part.
    EXPECT_EQ(FindExeStatsDifference(after, Compute("Same.exe")), nullptr);
}

TEST_F(Fingerprint, TheModsCountByTheirPositionSoTheirOrderMatters) {
    const std::u16string mods = Directories::GetPath(32);
    // With an empty path the mod files below would be written under /ModA, outside the folders of
    // the test.
    ASSERT_FALSE(mods.empty());
    WriteFile(OsPath(mods) + "/ModA/GameInfo/a.entity", 10);
    WriteFile(OsPath(mods) + "/ModA/Mesh/a.mesh", 5);
    WriteFile(OsPath(mods) + "/ModB/GameInfo/b.entity", 100);
    files.GetEnabledMods().Add(u"ModA");
    files.GetEnabledMods().Add(u"ModB");
    const ExeStats ab = Compute();
    // ModA is worth 11 for GameInfo plus 6 for Mesh, 17 in all, and ModB 101. In this order that
    // makes 17 + 2 * 101 = 219; swapped, it makes 101 + 2 * 17 = 135.
    EXPECT_EQ(ab.modCheckSum, 1 * (1 + 10 + 1 + 5) + 2 * (1 + 100));
    files.GetEnabledMods().Clear();
    files.GetEnabledMods().Add(u"ModB");
    files.GetEnabledMods().Add(u"ModA");
    const ExeStats ba = Compute();
    EXPECT_EQ(ba.modCheckSum, 1 * (1 + 100) + 2 * (1 + 10 + 1 + 5));
    EXPECT_EQ(std::u16string(FindExeStatsDifference(ab, ba)), u"IDS_NETWORKERROR_MODCHECKSUMDIFFERSFROMHOST");
}

TEST(FolderValue, AMissingFolderIsZero) {
    // Zero lets a folder that is not there drop out of a sum, as with ModB above, which has no
    // Mesh folder.
    EXPECT_EQ(GetFolderValue(u"no such folder anywhere"), 0);
}

// The running game plays by the host's values once taken and by the user's own otherwise; the
// user's settings never change.
TEST_F(Fingerprint, TheGamePlaysByTheHostsSettingsWithoutChangingTheUsersOwn) {
    g_Settings->SetIsSetup(true);
    Game running;
    // No host values have been taken yet, so these are the user's own. The -1 equals none of the
    // expected values and cannot be mistaken for one.
    EXPECT_EQ(running.GetSessionSetting(kSettingCalculateCheckSumTickFrequency, -1), 50);
    EXPECT_EQ(running.GetSessionSetting(kSettingIsAutoSaveOn, -1), 1);
    HostExeInfo host;
    // Each value differs from the user's own, so every read below shows whose value was used.
    host.calculateCheckSumTickFrequency = 1;
    host.calculateCheckSumDetail = 3;
    host.isAutoSaveOn = false;
    host.autoSaveTickFrequency = 0;  // off
    ASSERT_TRUE(running.gameSetup->hostSettings.Take(host));
    EXPECT_EQ(running.GetSessionSetting(kSettingCalculateCheckSumTickFrequency, -1), 1);
    EXPECT_EQ(running.GetSessionSetting(kSettingCalculateCheckSumDetail, -1), 3);
    EXPECT_EQ(running.GetSessionSetting(kSettingIsAutoSaveOn, -1), 0);
    // A host value of 0 is passed on as it is and not treated as unset.
    EXPECT_EQ(running.GetSessionSetting(kSettingAutoSaveTickFrequency, -1), 0);
    // Reading g_Settings directly goes past the host's values and must still give the user's.
    EXPECT_EQ(g_Settings->GetInt(kSettingCalculateCheckSumTickFrequency), 50);
    EXPECT_EQ(g_Settings->GetInt(kSettingCalculateCheckSumDetail), 2);
    EXPECT_TRUE(g_Settings->GetBool(kSettingIsAutoSaveOn));
    // A new setup plays by the user's own again.
    running.gameSetup->hostSettings.Clear();
    EXPECT_EQ(running.GetSessionSetting(kSettingCalculateCheckSumDetail, -1), 2);
    // The settings object is global, so the flag is put back for the tests that follow.
    g_Settings->SetIsSetup(false);
}

}  // namespace
}  // namespace Zorv::Testing

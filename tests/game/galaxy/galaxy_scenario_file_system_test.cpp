// Scenario files by bare name and location: the full path in each location, plain names only,
// existence, and the running checksum of what is read from the opened archive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/archive/archive.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Location = GalaxyScenarioFileLocation;

std::string PathOf(const Char* name, int location) {
    FixedString<260> path;
    GalaxyScenarioFileSystem::GetFullFileName(path.GetBuffer(), name, location);
    std::string text = StringConvert::ToUtf8(path.CStr());
    for (char& c : text) c = c == '\\' ? '/' : c;
    return text;
}

std::string UserFolder(int directory) {
    std::string text = StringConvert::ToUtf8(Directories::GetPath(directory));
    for (char& c : text) c = c == '\\' ? '/' : c;
    return text;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(GalaxyScenarioFileSystem, EachLocationNamesItsDirectoryEntry) {
    ReportRecorder reports;
    EXPECT_EQ(GalaxyScenarioFileSystem::GetDirectoryIndex(Location::BuiltInSmall), 27);
    EXPECT_EQ(GalaxyScenarioFileSystem::GetDirectoryIndex(Location::BuiltInMedium), 27);
    EXPECT_EQ(GalaxyScenarioFileSystem::GetDirectoryIndex(Location::BuiltInLarge), 27);
    EXPECT_EQ(GalaxyScenarioFileSystem::GetDirectoryIndex(Location::UserGenerated), 28);
    EXPECT_EQ(GalaxyScenarioFileSystem::GetDirectoryIndex(Location::Starloom), 29);
    EXPECT_TRUE(reports.Asserts().empty());
    EXPECT_EQ(GalaxyScenarioFileSystem::GetDirectoryIndex(Location::Count), -1);
    EXPECT_EQ(GalaxyScenarioFileSystem::GetDirectoryIndex(Location::Invalid), -1);
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

TEST(GalaxyScenarioFileSystem, BuiltInScenariosAreDataFilesAndTheUsersLieInTheirFolders) {
    HeadlessGame game;
    ReportRecorder reports;
    game.WriteDataFile("Galaxy/Twin Suns.galaxy", "TXT\n");
    const std::string builtIn = PathOf(u"Twin Suns", Location::BuiltInMedium);
    EXPECT_EQ(std::filesystem::path(builtIn), game.GetFolder().Path() / "Data" / "Galaxy" / "Twin Suns.galaxy");
    EXPECT_TRUE(GalaxyScenarioFileSystem::DoesScenarioFileExist(u"Twin Suns", Location::BuiltInLarge));

    EXPECT_EQ(PathOf(u"Mine", Location::UserGenerated), UserFolder(Directories::MapDesigner) + "/Mine.galaxy");
    EXPECT_EQ(PathOf(u"Mine", Location::Starloom), UserFolder(Directories::Starloom) + "/Mine.galaxy");
    EXPECT_FALSE(GalaxyScenarioFileSystem::DoesScenarioFileExist(u"Mine", Location::UserGenerated));
    WriteFile(PathOf(u"Mine", Location::UserGenerated), "TXT\n");
    EXPECT_TRUE(GalaxyScenarioFileSystem::DoesScenarioFileExist(u"Mine", Location::UserGenerated));
    EXPECT_FALSE(GalaxyScenarioFileSystem::DoesScenarioFileExist(u"Mine", Location::Starloom));
    EXPECT_TRUE(reports.Asserts().empty());

    // A built-in scenario no data folder holds is a log line, not an error.
    EXPECT_FALSE(GalaxyScenarioFileSystem::DoesScenarioFileExist(u"Absent", Location::BuiltInSmall));
    EXPECT_TRUE(reports.Errors().empty());
    EXPECT_EQ(reports.Logs().size(), 1u);
    std::filesystem::remove(PathOf(u"Mine", Location::UserGenerated));
}

TEST(GalaxyScenarioFileSystem, ANameThatIsNoPlainFileNameGivesNoPath) {
    HeadlessGame game;
    WriteFile(PathOf(u"Mine", Location::UserGenerated), "TXT\n");
    for (const Char* name : {u"..", u"..\\Mine", u"sub/Mine", u"C:Mine", u""}) {
        ReportRecorder reports;
        EXPECT_EQ(PathOf(name, Location::UserGenerated), "") << StringConvert::ToUtf8(name);
        EXPECT_FALSE(GalaxyScenarioFileSystem::DoesScenarioFileExist(name, Location::BuiltInSmall));
        EXPECT_EQ(reports.CountAsserts(u"IsBareFileName(fileName)"), 2);
        reports.Clear();
    }
    std::filesystem::remove(PathOf(u"Mine", Location::UserGenerated));
}

TEST(GalaxyScenarioFileSystem, TheChecksumSumsTheValuesReadFromTheArchive) {
    HeadlessGame game;
    const auto checkSumOf = [&](const std::string& bytes, bool& loaded) {
        game.WriteDataFile("Galaxy/Map.galaxy", bytes);
        uint32_t sum = 0xDEADu;
        loaded = GalaxyScenarioFileSystem::LoadScenarioFile(
            u"Map", Location::BuiltInSmall,
            [](Archive& archive) {
                int playerCount = 0;
                archive.ReadInt(u"playerCount", playerCount);
            },
            sum);
        return sum;
    };
    bool loaded = false;
    const uint32_t three = checkSumOf("TXT\nplayerCount 3\n", loaded);
    EXPECT_TRUE(loaded);
    const uint32_t four = checkSumOf("TXT\nplayerCount 4\n", loaded);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(four - three, 1u);
    EXPECT_EQ(checkSumOf("TXT\nplayerCount 3\n", loaded), three);

    // A file that is no archive, or none at all, loads nothing and leaves the sum.
    ReportRecorder reports;
    EXPECT_EQ(checkSumOf(std::string("\x01\x02", 2), loaded), 0xDEADu);
    EXPECT_FALSE(loaded);
    reports.Clear();
    uint32_t sum = 7;
    EXPECT_FALSE(GalaxyScenarioFileSystem::LoadScenarioFile(u"Gone", Location::UserGenerated, {}, sum));
    EXPECT_EQ(sum, 7u);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"g_FileSystem.DoesFileExist(fullFileName, false)"});
}

}  // namespace
}  // namespace Zorv::Testing

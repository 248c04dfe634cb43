// Scenario files by bare name and location: the full path in each location, plain names only,
// existence, and the running checksum of what is read from the opened archive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/archive/archive.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "game/galaxy/galaxy_scenario.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/scenario_fixtures.h"
#include "support/file_bytes.h"
#include "engine/string/string_system.h"
#include "engine/window/window.h"
#include "game/window/support/dialog_window.h"

namespace Zorv::Testing {
namespace {

using Location = GalaxyScenarioFileLocation;

// Runs scenario files through real folders on disk: the helpers turn a name and location into a
// path, write files there and read listings back. A name plus a location is what the file system
// takes, so the cases place files with PathOf or UserFolder and then ask for them by bare name.
// Built-in maps lie in the headless game's data folder and are listed through a manifest, while
// user maps are found by searching their folder. Files in the user folders are removed at the end
// of a case, because the exact listings would otherwise pick them up.
std::string PathOf(const Char* name, int location) {
    FixedString<260> path;
    GalaxyScenarioFileSystem::GetFullFileName(path.GetBuffer(), name, location);
    std::string text = StringConvert::ToUtf8(path.CStr());
    // Backslashes become slashes so that paths can be compared as text, whichever separator the
    // directory entry or the file name part brought along.
    for (char& c : text) c = c == '\\' ? '/' : c;
    return text;
}

// Uses the same slash form as PathOf, which lets a folder plus a slash and a file name equal a
// full path exactly.
std::string UserFolder(int directory) {
    std::string text = StringConvert::ToUtf8(Directories::GetPath(directory));
    for (char& c : text) c = c == '\\' ? '/' : c;
    return text;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary and closes at the end of the statement, so the bytes are on disk
    // before the next call looks for them. Binary mode keeps newlines as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(GalaxyScenarioFileSystem, EachLocationNamesItsDirectoryEntry) {
    ReportRecorder reports;
    // The three built-in sizes share one directory entry. The size of a built-in map therefore
    // cannot be told from its folder; it follows from the map's contents when the maps are listed.
    EXPECT_EQ(GalaxyScenarioFileSystem::GetDirectoryIndex(Location::BuiltInSmall), 27);
    EXPECT_EQ(GalaxyScenarioFileSystem::GetDirectoryIndex(Location::BuiltInMedium), 27);
    EXPECT_EQ(GalaxyScenarioFileSystem::GetDirectoryIndex(Location::BuiltInLarge), 27);
    EXPECT_EQ(GalaxyScenarioFileSystem::GetDirectoryIndex(Location::UserGenerated), 28);
    EXPECT_EQ(GalaxyScenarioFileSystem::GetDirectoryIndex(Location::Starloom), 29);
    // Checked before the two values that are no location, so that the two asserts counted below
    // belong to them, one each.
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
    // The path was asked for as medium and existence as large, and both mean the same file:
    // existence does not depend on the size the location names.
    EXPECT_TRUE(GalaxyScenarioFileSystem::DoesScenarioFileExist(u"Twin Suns", Location::BuiltInLarge));

    // The two user locations have separate folders, so a map saved in one is not seen in the
    // other, as the checks after the write show.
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
    // A real file named Mine exists, so a refused name below is refused for its form and not
    // because there is nothing to find.
    WriteFile(PathOf(u"Mine", Location::UserGenerated), "TXT\n");
    // Covers a parent step, both kinds of separator and a drive prefix. Each would let a name
    // leave the folder of its location.
    for (const Char* name : {u"..", u"..\\Mine", u"sub/Mine", u"C:Mine", u""}) {
        ReportRecorder reports;
        EXPECT_EQ(PathOf(name, Location::UserGenerated), "") << StringConvert::ToUtf8(name);
        EXPECT_FALSE(GalaxyScenarioFileSystem::DoesScenarioFileExist(name, Location::BuiltInSmall));
        // One assert comes from building the path and one from the existence check, which applies
        // the same rule in the built-in location.
        EXPECT_EQ(reports.CountAsserts(u"IsBareFileName(fileName)"), 2);
        reports.Clear();
    }
    std::filesystem::remove(PathOf(u"Mine", Location::UserGenerated));
}

TEST(GalaxyScenarioFileSystem, TheChecksumSumsTheValuesReadFromTheArchive) {
    HeadlessGame game;
    const auto checkSumOf = [&](const std::string& bytes, bool& loaded) {
        game.WriteDataFile("Galaxy/Map.galaxy", bytes);
        // A start value that is easy to recognise: after a failed load it has to come back
        // unchanged.
        uint32_t sum = 0xDEADu;
        loaded = GalaxyScenarioFileSystem::LoadScenarioFile(
            u"Map", Location::BuiltInSmall,
            [](Archive& archive) {
                int playerCount = 0;
                // Only what this callback reads enters the sum. The two files differ in one value,
                // 3 against 4, and so the sums differ by 1.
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
    // Two bytes without an archive header: the file exists but cannot be opened as an archive, so
    // the load returns false.
    EXPECT_EQ(checkSumOf(std::string("\x01\x02", 2), loaded), 0xDEADu);
    EXPECT_FALSE(loaded);
    // Drops what the unreadable file reported, because the missing file below is expected to give
    // exactly one assert.
    reports.Clear();
    uint32_t sum = 7;
    // An empty callback is enough, since a missing file ends the load before anything is read.
    EXPECT_FALSE(GalaxyScenarioFileSystem::LoadScenarioFile(u"Gone", Location::UserGenerated, {}, sum));
    EXPECT_EQ(sum, 7u);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"g_FileSystem.DoesFileExist(fullFileName, false)"});
}

// A browsable scenario with the given number of normal players and of planets at one star.
GalaxyScenario Scenario(int players, int planets, bool browsable = true) {
    GalaxyScenario scenario;
    // A map that is not browsable is left out of the listings, whatever its players and planets.
    scenario.isBrowsable = browsable;
    for (int i = 0; i < players; ++i) {
        scenario.players.Add(MakeScenarioPlayer(u"P", GalaxyScenarioPlayer::PlayerType::Normal));
    }
    GalaxyScenarioStar star;
    for (int i = 0; i < planets; ++i) star.planets.Add(GalaxyScenarioPlanet());
    scenario.stars.Add(star);
    return scenario;
}

// Writes a scenario straight through the archive system, without SaveScenarioFile, so that maps
// can be placed in any folder and in text or binary form.
void WriteScenario(const std::string& path, GalaxyScenario scenario, ArchiveType type = ArchiveType::Text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    const std::u16string wide = StringConvert::FromUtf8(path);
    Archive* archive = archives->CreateWriteArchive(wide.c_str(), false, type);
    // A fatal assert in a helper leaves only the helper: the case itself goes on without the file
    // and fails later in its own checks.
    ASSERT_NE(archive, nullptr);
    scenario.WriteContents(*archive);
    archives->CloseArchive(archive);
}

std::vector<std::u16string> Listed(int location) {
    DynamicVector<FixedString<260>> names;
    // The entry put in beforehand must be gone from the result, which proves in every listing that
    // GetScenarioFileNames empties the list it is given.
    names.Add(FixedString<260>(u"stale"));
    GalaxyScenarioFileSystem::GetScenarioFileNames(names, location);
    std::vector<std::u16string> out;
    for (const FixedString<260>& name : names) out.push_back(name.CStr());
    return out;
}

using Names = std::vector<std::u16string>;

TEST(GalaxyScenarioFileSystem, LoadingSetsTheNameAndTheChecksumOfWhatWasRead) {
    HeadlessGame game;
    ReportRecorder reports;
    GalaxyScenario source = MakeFixedScenario();
    // Written as binary although saving uses text. The load is not told the form and has to
    // recognise it.
    WriteScenario(PathOf(u"Twin", Location::UserGenerated), source, ArchiveType::Binary);
    GalaxyScenario loaded;
    ASSERT_TRUE(GalaxyScenarioFileSystem::LoadScenarioFile(loaded, u"Twin", Location::UserGenerated));
    EXPECT_EQ(std::u16string(loaded.fileName.CStr()), u"Twin");
    EXPECT_EQ(loaded.stars.Size(), 2);
    uint32_t sum = 0;
    // Reads the same file through the general overload into a scenario that is thrown away.
    // Starting from 0, it yields the sum that the scenario overload stores as a signed number.
    ASSERT_TRUE(GalaxyScenarioFileSystem::LoadScenarioFile(
        u"Twin", Location::UserGenerated, [](Archive& archive) { GalaxyScenario().ReadContents(archive); }, sum));
    EXPECT_EQ(loaded.fileChecksum, static_cast<int32_t>(sum));
    EXPECT_NE(loaded.fileChecksum, 0);
    // The scenario's own name may be passed.
    ASSERT_TRUE(GalaxyScenarioFileSystem::LoadScenarioFile(loaded, loaded.fileName.CStr(), Location::UserGenerated));
    EXPECT_EQ(std::u16string(loaded.fileName.CStr()), u"Twin");
    EXPECT_TRUE(reports.IsEmpty());

    GalaxyScenario kept = MakeFixedScenario();
    // A failed load leaves the target alone: the name stays empty and both stars remain.
    EXPECT_FALSE(GalaxyScenarioFileSystem::LoadScenarioFile(kept, u"Gone", Location::UserGenerated));
    EXPECT_EQ(reports.CountAsserts(u"g_FileSystem.DoesFileExist(fullFileName, false)"), 1);
    EXPECT_TRUE(kept.fileName.IsEmpty());
    EXPECT_EQ(kept.stars.Size(), 2);
    std::filesystem::remove(PathOf(u"Twin", Location::UserGenerated));
}

TEST(GalaxyScenarioFileSystem, TheManifestListsEachBuiltInMapUnderItsSize) {
    HeadlessGame game;
    const std::string folder = (game.GetFolder().Path() / "Data" / "Galaxy").string();
    // Two normal players count as small, six as medium and ten as large. Twelve are cut to ten and
    // so are large too, and a map without normal players is listed nowhere.
    WriteScenario(folder + "/Duel.galaxy", Scenario(2, 3));
    WriteScenario(folder + "/Six.galaxy", Scenario(6, 3), ArchiveType::Binary);
    WriteScenario(folder + "/Ten.galaxy", Scenario(10, 3));
    WriteScenario(folder + "/Crowd.galaxy", Scenario(12, 3));
    WriteScenario(folder + "/Empty.galaxy", Scenario(0, 3));
    // The manifest lies beside the Galaxy folder, not in it, and gives bare names without an
    // extension. Its last entry has no file.
    game.WriteDataFile("galaxy.manifest",
                       "TXT\nfileCount 6\nfileName \"Duel\"\nfileName \"Six\"\nfileName \"Ten\"\nfileName \"Crowd\"\n"
                       "fileName \"Empty\"\nfileName \"Absent\"\n");
    ReportRecorder reports;
    EXPECT_EQ(Listed(Location::BuiltInSmall), Names{u"Duel"});
    EXPECT_EQ(Listed(Location::BuiltInMedium), Names{u"Six"});
    // Crowd comes first because both maps now count ten players and three planets each, which
    // leaves the name to decide. With its real twelve players it would follow Ten.
    EXPECT_EQ(Listed(Location::BuiltInLarge), (Names{u"Crowd", u"Ten"})) << "twelve count as ten, then the name";
    EXPECT_GE(reports.Count(ReportRecorder::Kind::Log, u"Error - Too many normal players in GalaxyScenario - \n"), 3);
    // Each of the three listings opens every map of the manifest to learn its size, so the absent
    // one is asserted three times, once per listing.
    EXPECT_EQ(reports.CountAsserts(u"g_FileSystem.DoesFileExist(fullFileName, false)"), 3);

    // Without a manifest no location lists anything.
    std::filesystem::remove(game.GetFolder().Path() / "Data" / "galaxy.manifest");
    // The data-file index learns of a removal the way a watched change tells it.
    g_Core->GetDataFileSystem()->RefreshIndex();
    reports.Clear();
    // Even without a manifest the list is emptied: the entry placed by Listed does not survive.
    EXPECT_EQ(Listed(Location::BuiltInSmall), Names{});
    EXPECT_EQ(reports.Errors(), Names{u"Failed to find data file 'galaxy.manifest'. (SubPath = .\\)\n"});
}

TEST(GalaxyScenarioFileSystem, TheUsersMapsAreOrderedByPlayersPlanetsAndName) {
    HeadlessGame game;
    const std::string folder = UserFolder(Directories::MapDesigner);
    WriteScenario(folder + "/a.galaxy", Scenario(2, 4));
    WriteScenario(folder + "/B.galaxy", Scenario(2, 4));
    WriteScenario(folder + "/Few.galaxy", Scenario(2, 1));
    WriteScenario(folder + "/More.galaxy", Scenario(1, 9));
    WriteScenario(folder + "/Hidden.galaxy", Scenario(1, 1, false));
    WriteScenario(folder + "/x.galaxy", Scenario(3, 1));
    // Valid contents under a longer ending, and below under an ending in capitals. Neither is
    // listed, so the ending has to match exactly, case included.
    WriteFile(folder + "/x.galaxy.bak", ReadBytes(folder + "/x.galaxy"));
    WriteFile(folder + "/Upper.GALAXY", ReadBytes(folder + "/x.galaxy"));
    WriteScenario(folder + "/Sub/y.galaxy", Scenario(1, 1));
    ReportRecorder reports;
    // Players decide first: More has one and leads despite its nine planets. Among the maps with
    // two, Few has one planet and goes before the two with four. B precedes a because names
    // compare by character code, 0x42 against 0x61. x has three players and comes last.
    EXPECT_EQ(Listed(Location::UserGenerated), (Names{u"More", u"Few", u"B", u"a", u"x"}));
    // The map in the sub-folder is looked for in the top folder, where it is not.
    EXPECT_EQ(reports.CountAsserts(u"g_FileSystem.DoesFileExist(fullFileName, false)"), 1);
    EXPECT_EQ(Listed(Location::Starloom), Names{});
    // Removes the whole folder, sub-folder included, so that later listings start from nothing.
    std::filesystem::remove_all(folder);

    GalaxyScenario random;
    // The random map has no player entries, so its count has to come from the randomizer
    // parameters. Counted from the list it would have 0 against 5, and the first comparison would
    // be true. With equal counts the names b and a decide.
    random.useRandomGenerator = true;
    random.randomizerParams = MakeRandomizerParams();
    GalaxyScenario fixed = Scenario(5, 0);
    random.fileName = u"b";
    fixed.fileName = u"a";
    EXPECT_FALSE(GalaxyScenarioFileSystem::CompareScenarios(random, fixed)) << "equal players, equal planets (none)";
    EXPECT_TRUE(GalaxyScenarioFileSystem::CompareScenarios(fixed, random));
}

TEST(GalaxyScenarioFileSystem, SavingWritesATextArchiveInTheUsersFolder) {
    HeadlessGame game;
    ReportRecorder reports;
    GalaxyScenario scenario = MakeFixedScenario();
    const std::string path = PathOf(u"MyMap", Location::UserGenerated);
    // A file of that name already exists, so the save has to replace its contents rather than add
    // to them.
    WriteFile(path, "old contents");
    ASSERT_TRUE(GalaxyScenarioFileSystem::SaveScenarioFile(scenario, u"MyMap"));
    const std::string bytes = ReadBytes(path);
    // Two separate numbers: the archive's version in the header, and below it the scenario's own
    // version number as the first value written.
    EXPECT_EQ(bytes.rfind("TXT2\nVyreArchiveVersion 194\nversionNumber 193\n", 0), 0u) << bytes.substr(0, 60);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    GalaxyScenario back;
    ASSERT_TRUE(GalaxyScenarioFileSystem::LoadScenarioFile(back, u"MyMap", Location::UserGenerated));
    EXPECT_EQ(back.stars.Size(), 2);
    EXPECT_EQ(back.dlcID, 42u);
    EXPECT_TRUE(reports.IsEmpty());

    // A failed save leaves the file as it was and no temporary file.
    const std::string blocked = PathOf(u"Blocked", Location::UserGenerated);
    // A directory in the place of the file makes the save fail. It must still be there afterwards,
    // and no temporary file may remain beside it.
    std::filesystem::create_directories(blocked);
    EXPECT_FALSE(GalaxyScenarioFileSystem::SaveScenarioFile(scenario, u"Blocked"));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_FALSE(std::filesystem::exists(blocked + ".tmp"));
    reports.Clear();
    EXPECT_FALSE(GalaxyScenarioFileSystem::SaveScenarioFile(scenario, u"..\\MyMap"));
    EXPECT_EQ(reports.CountAsserts(u"IsBareFileName(fileName)"), 1);
    // The map saved earlier is byte for byte the same after both failed saves, although the
    // refused name ends in its name.
    EXPECT_EQ(ReadBytes(path), bytes);

    // Deleting: the file goes; a name that does not exist is logged.
    reports.Clear();
    EXPECT_TRUE(GalaxyScenarioFileSystem::DeleteScenarioFile(u"MyMap"));
    EXPECT_FALSE(std::filesystem::exists(path));
    // The second deletion finds nothing: it returns false and logs the system's text once, without
    // raising an assert to the caller's result.
    EXPECT_FALSE(GalaxyScenarioFileSystem::DeleteScenarioFile(u"MyMap"));
    EXPECT_EQ(reports.Logs(), Names{u"Failed to DeleteFile: No such file or directory\n"});
    std::filesystem::remove_all(blocked);
}

TEST(GalaxyScenarioFileSystem, EachLocationHasItsName) {
    ReportRecorder reports;
    const Names expected = {u"BuiltInSmall", u"BuiltInMedium", u"BuiltInLarge", u"UserGenerated", u"Starloom"};
    // The location values run from 0 to 4 in the order of the expected names, so inserting a
    // location shifts both. The values just outside, -1 and 5, give null with one assert each.
    for (int location = 0; location < 5; ++location) {
        EXPECT_EQ(std::u16string(GalaxyScenarioFileLocation::GetName(location)), expected[static_cast<size_t>(location)]);
    }
    EXPECT_EQ(GalaxyScenarioFileLocation::GetName(-1), nullptr);
    EXPECT_EQ(GalaxyScenarioFileLocation::GetName(5), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

// A save whose file cannot be opened tells the user in the file-error message box, with the
// full path in its text and the box's file-error font.
TEST(GalaxyScenarioFileSystem, ASaveThatCannotOpenItsFileShowsTheFileErrorWithThePath) {
    HeadlessGame game;
    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings 2\n"
                       "StringInfo\n\tID \"IDS_MESSAGEWINDOW_TITLETEXT_FILEERROR\"\n\tValue \"File Error\"\n"
                       "StringInfo\n\tID \"IDS_NOTIFY_FAILED_TO_OPEN_FILE_FOR_SAVE\"\n\tValue \"Cannot save %s.\"\n");
    // Start-up comes after the string file is written, since the title and the message are looked
    // up in it by their IDs.
    g_StringSystem->StartUp();
    Window root{u"Root"};
    MessageWindow messages;
    root.AddChild(&messages);
    // The global window is replaced by one on the stack and has to be put back before that one is
    // destroyed, or the global would point at a dead object.
    MessageWindow* const previous = g_MessageWindow;
    g_MessageWindow = &messages;
    ReportRecorder reports;

    FixedString<260> path;
    // Takes the path as the file system builds it and not through PathOf, because the message
    // shows it with its separators unchanged.
    GalaxyScenarioFileSystem::GetFullFileName(path.GetBuffer(), u"Blocked", Location::UserGenerated);
    const std::string blocked = PathOf(u"Blocked", Location::UserGenerated);
    std::filesystem::create_directories(blocked);
    GalaxyScenario scenario = MakeFixedScenario();
    EXPECT_FALSE(GalaxyScenarioFileSystem::SaveScenarioFile(scenario, u"Blocked"));
    EXPECT_TRUE(messages.IsVisible());
    EXPECT_EQ(std::u16string(messages.title.CStr()), u"File Error");
    // The path takes the place of %s in the loaded text.
    EXPECT_EQ(std::u16string(messages.text.CStr()), u"Cannot save " + std::u16string(path.CStr()) + u".");
    EXPECT_EQ(messages.fontId, 17);

    g_MessageWindow = previous;
    // The box is a local object, so it is detached before root and the box itself go out of scope.
    root.RemoveChild(&messages);
    g_StringSystem->ShutDown();
    std::filesystem::remove_all(blocked);
}

}  // namespace
}  // namespace Zorv::Testing

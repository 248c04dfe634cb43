// The options screen's saved-game and mod tabs: erasing the selected stored game with its
// statistics file, erasing every file of the listed kind only, the buttons' enabled states,
// and the mod lists: enabling once, reordering, the checksum, applying, and the names refused
// because they would leave the mods folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/platform/file_system.h"
#include "game/core/game_save_system.h"
#include "game/window/support/manage_mods_window.h"
#include "game/window/support/manage_save_games_window.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// A null pointer gives an empty string, so a lookup that finds nothing shows up as a failed
// comparison and not as a crash in the conversion.
std::string Utf8(const Char* text) { return text != nullptr ? StringConvert::ToUtf8(text) : std::string(); }

// Asks the game for the path, so the tests follow its folders and file extensions. With an
// extension given, the last one is swapped, which yields the statistics file that lies beside the
// saved game under the same name.
std::filesystem::path PathOf(const Char* name, int type, const Char* extension = nullptr) {
    FixedString<260> path;
    GameSaveSystem::GetFullFileName(path.GetBuffer(), name, type, false);
    std::string text = StringConvert::ToUtf8(path.CStr());
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    std::filesystem::path result(text);
    if (extension != nullptr) result.replace_extension(StringConvert::ToUtf8(extension));
    return result;
}

// The content is not a real saved game; these tests care only about which files exist and what
// they are called. The temporary stream is closed at the end of its statement, so the file is
// complete on return.
void WriteFile(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "stored";
}

// Reads the rows as they are displayed, so it reports what the window believes is stored and not
// what is on disk. The tests check the disk separately.
std::vector<std::string> Listed(const ManageSaveGamesWindow& window) {
    std::vector<std::string> names;
    const TextList& list = window.fileNameList.fileNameList;
    for (int i = 0; i < list.GetItemCount(); ++i) names.push_back(Utf8(list.GetItem(i).text.CStr()));
    return names;
}

// Steps the kind selector until it shows the kind.
void StepTo(ManageSaveGamesWindow& window, int type) {
    SelectGameSaveTypeWindow& selector = window.selectGameSaveTypeWindow;
    // At most eight presses, so a kind the selector never reaches ends in the failed assertion
    // below and not in an endless loop.
    for (int i = 0; i < 8 && selector.GetCurrentType() != type; ++i) {
        selector.OnScreenButtonPressed(&selector.def.changeTypeButton, 1);
    }
    ASSERT_EQ(selector.GetCurrentType(), type);
}

class ManageSaveGamesWindowTest : public Testing::HeadlessGameTest {
protected:
    // Built after the base class has set the game up. The recorder follows it in declaration
    // order, so nothing logged while the window is built is counted.
    ManageSaveGamesWindow window;
    Testing::ReportRecorder reports;
};

TEST_F(ManageSaveGamesWindowTest, EraseDeletesTheSelectedGameWithItsStatisticsUntilTheListIsEmpty) {
    EXPECT_EQ(Utf8(window.GetName()), "ManageSaveGamesWindow");
    window.RefreshFileList();
    EXPECT_EQ(window.selectGameSaveTypeWindow.GetCurrentType(), GameSaveType::SinglePlayer);
    EXPECT_TRUE(Listed(window).empty());
    // Both buttons depend on the list: erasing one needs a selected file, and erasing all needs at
    // least one row.
    EXPECT_FALSE(window.IsWindowEnabled(&window.eraseButton)) << "an empty list disables both buttons";
    EXPECT_FALSE(window.IsWindowEnabled(&window.eraseAllButton));

    for (const Char* name : {u"Alpha", u"Beta"}) {
        WriteFile(PathOf(name, GameSaveType::SinglePlayer));
        // The statistics file is a second file for the same game. It must go with the game, or it
        // would be left behind with nothing to belong to.
        WriteFile(PathOf(name, GameSaveType::SinglePlayer, u".statsvyx"));
    }
    window.RefreshFileList();
    ASSERT_EQ(Listed(window).size(), 2u);
    ASSERT_TRUE(window.fileNameList.IsFileNameSelected());
    EXPECT_TRUE(window.IsWindowEnabled(&window.eraseButton));
    EXPECT_TRUE(window.IsWindowEnabled(&window.eraseAllButton));

    // Copied into a string before the press, because erasing refills the list and the name
    // returned by the window could then refer to something else. The test also does not assume
    // which of the two games comes first.
    const std::string first = Utf8(window.fileNameList.GetSelectedFileName());
    const std::u16string firstName = StringConvert::FromUtf8(first);
    // The source is 2 here and 0 for the second erase; the button works the same for both.
    window.OnScreenButtonPressed(&window.eraseButton, 2);
    EXPECT_FALSE(std::filesystem::exists(PathOf(firstName.c_str(), GameSaveType::SinglePlayer)));
    EXPECT_FALSE(std::filesystem::exists(PathOf(firstName.c_str(), GameSaveType::SinglePlayer, u".statsvyx")));
    ASSERT_EQ(Listed(window).size(), 1u);
    EXPECT_NE(Listed(window)[0], first);
    EXPECT_TRUE(window.fileNameList.IsFileNameSelected()) << "the first file is selected again";
    // The description follows the new selection, so it shows the remaining game and not the one
    // just erased.
    EXPECT_EQ(window.galaxyInfoWindow.GetContentType(), GalaxyInfoWindow::ContentType::SavedFile);

    window.OnScreenButtonPressed(&window.eraseButton, 0);
    EXPECT_TRUE(Listed(window).empty());
    // With the last file gone there is nothing to describe, and the description is cleared along
    // with the list.
    EXPECT_EQ(window.galaxyInfoWindow.GetContentType(), GalaxyInfoWindow::ContentType::None);
    EXPECT_FALSE(window.IsWindowEnabled(&window.eraseButton));
    EXPECT_FALSE(window.IsWindowEnabled(&window.eraseAllButton));
}

// Four files of three kinds: one saved game, two single-player recordings and one multiplayer
// recording. Erasing all while the single-player recordings are listed may remove only One and
// Two.
TEST_F(ManageSaveGamesWindowTest, EraseAllOnRecordingsDeletesOnlyTheListedKind) {
    WriteFile(PathOf(u"Saved", GameSaveType::SinglePlayer));
    WriteFile(PathOf(u"One", GameSaveType::RecordSinglePlayer));
    WriteFile(PathOf(u"Two", GameSaveType::RecordSinglePlayer));
    WriteFile(PathOf(u"Other", GameSaveType::RecordMultiPlayer));
    window.RefreshFileList();
    EXPECT_EQ(Listed(window), std::vector<std::string>{"Saved"});
    // Changing the kind also refills the list, so no refresh is needed between this step and the
    // erase.
    StepTo(window, GameSaveType::RecordSinglePlayer);
    EXPECT_EQ(Listed(window).size(), 2u) << "stepping the selector refills the list";
    window.OnScreenButtonPressed(&window.eraseAllButton, 1);
    EXPECT_TRUE(Listed(window).empty());
    EXPECT_FALSE(std::filesystem::exists(PathOf(u"One", GameSaveType::RecordSinglePlayer)));
    EXPECT_FALSE(std::filesystem::exists(PathOf(u"Two", GameSaveType::RecordSinglePlayer)));
    EXPECT_TRUE(std::filesystem::exists(PathOf(u"Saved", GameSaveType::SinglePlayer)));
    EXPECT_TRUE(std::filesystem::exists(PathOf(u"Other", GameSaveType::RecordMultiPlayer)));
}

TEST_F(ManageSaveGamesWindowTest, AFailedDeleteIsLoggedAndAnUnsafeNameReachesNoFile) {
    // There is no such file, so the call returns false and leaves exactly one line in the log.
    EXPECT_FALSE(GameSaveSystem::DeleteGameSave(u"Missing", GameSaveType::SinglePlayer));
    int failures = 0;
    for (const std::u16string& line : reports.Logs()) failures += line.rfind(u"Failed to DeleteFile: ", 0) == 0;
    EXPECT_EQ(failures, 1);
    WriteFile(PathOf(u"Kept", GameSaveType::SinglePlayer));
    // The name would step up one folder. It is refused, and the stored game called Kept is still
    // there afterwards.
    EXPECT_FALSE(GameSaveSystem::DeleteGameSave(u"../Kept", GameSaveType::SinglePlayer));
    EXPECT_TRUE(std::filesystem::exists(PathOf(u"Kept", GameSaveType::SinglePlayer)));
    // A game without a statistics file is erased all the same.
    EXPECT_TRUE(GameSaveSystem::DeleteGameSave(u"Kept", GameSaveType::SinglePlayer));
    EXPECT_FALSE(std::filesystem::exists(PathOf(u"Kept", GameSaveType::SinglePlayer)));
}

// ----- mods -------------------------------------------------------------------------------

class ManageModsWindowTest : public Testing::HeadlessGameTest {
protected:
    // The lists belong to the global file system, so both are copied before they are cleared and
    // put back in the destructor. No folders are needed on disk, as the window works from the
    // lists alone.
    ManageModsWindowTest() : files(*g_Core->GetDataFileSystem()) {
        savedAvailable = files.GetAvailableMods();
        savedEnabled = files.GetEnabledMods();
        files.GetAvailableMods().Clear();
        files.GetEnabledMods().Clear();
        // The first three are ordinary names. The last three, at indexes 3 to 5, are the parent
        // folder, a name with a path separator and a name with a drive prefix; each could lead
        // outside the mods folder.
        for (const Char* name : {u"Alpha", u"Beta", u"Gamma", u"..", u"a\\b", u"C:x"}) {
            files.GetAvailableMods().Add(FixedString<260>(name));
        }
    }
    ~ManageModsWindowTest() override {
        files.GetAvailableMods() = savedAvailable;
        files.GetEnabledMods() = savedEnabled;
        // The change marks are reset to false, since they live in the same global object and would
        // otherwise affect the buttons in the next test.
        files.SetModsChanged(false);
        files.SetAppliedModChanges(false);
    }
    bool Enabled(const Window& button) const { return window.IsWindowEnabled(&button); }
    // Adding to a selection keeps what is already selected, so the list is cleared first to leave
    // exactly one row.
    void SelectAvailable(int index) {
        window.availableModNameList.ClearSelection();
        window.availableModNameList.AddToSelection(index);
    }
    // Reads the enabled mods from the file system and not from the window's list, so the tests
    // check the data that the window edits.
    std::vector<std::string> EnabledNames() const {
        std::vector<std::string> names;
        for (const FixedString<260>& name : files.GetEnabledMods()) names.push_back(Utf8(name.CStr()));
        return names;
    }
    // Calls the window's handler directly, even for a button that is disabled. The handler
    // therefore has to refuse an invalid action by itself.
    void Press(ScreenButton& button) { window.OnScreenButtonPressed(&button, 1); }

    // A reference to the global object, so the window and the tests work on the same lists.
    DataFileSystem& files;
    DataFileSystem::FolderList savedAvailable;
    DataFileSystem::FolderList savedEnabled;
    // Built before the constructor's body fills the lists, so each test calls OnTabActivated first
    // to load the names into the window.
    ManageModsWindow window;
};

TEST_F(ManageModsWindowTest, AModIsEnabledOnceAndOneEnabledModCannotMove) {
    window.OnTabActivated();
    EXPECT_EQ(window.availableModNameList.GetItemCount(), 6);
    EXPECT_EQ(window.availableModNameList.GetFirstSelectedIndex(), 0) << "the first name is selected";
    EXPECT_EQ(Utf8(window.GetText(&window.enabledModChecksumValueLabel)), "0") << "no enabled mod";
    // Nothing has been changed yet, so there is nothing to apply.
    EXPECT_FALSE(Enabled(window.applyModChangesButton));
    EXPECT_TRUE(Enabled(window.showModPathButton));

    ASSERT_TRUE(Enabled(window.enableModButton));
    Press(window.enableModButton);
    EXPECT_EQ(EnabledNames(), std::vector<std::string>{"Alpha"});
    EXPECT_FALSE(Enabled(window.enableModButton)) << "Alpha is enabled already";
    // Pressed again although it is disabled: the handler must notice that Alpha is already enabled
    // and not add it twice.
    Press(window.enableModButton);
    EXPECT_EQ(EnabledNames().size(), 1u);
    EXPECT_EQ(window.enabledModNameList.GetFirstSelectedIndex(), 0);
    EXPECT_TRUE(Enabled(window.disableModButton));
    // A single enabled mod is the first and the last at once, so it can move neither up nor down.
    EXPECT_FALSE(Enabled(window.increaseModPriorityButton));
    EXPECT_FALSE(Enabled(window.decreaseModPriorityButton));
    EXPECT_TRUE(Enabled(window.applyModChangesButton));

    // Names that would lead out of the mods folder are refused.
    for (int index : {3, 4, 5}) {
        // The button is disabled for these names, and the press that follows checks that the
        // handler refuses them as well.
        SelectAvailable(index);
        EXPECT_FALSE(Enabled(window.enableModButton)) << index;
        Press(window.enableModButton);
    }
    EXPECT_EQ(EnabledNames(), std::vector<std::string>{"Alpha"});

    Press(window.disableModButton);
    EXPECT_TRUE(EnabledNames().empty());
    EXPECT_EQ(window.enabledModNameList.GetItemCount(), 0);
    EXPECT_FALSE(Enabled(window.disableModButton));
}

// Follows Alpha through the order: Alpha, Beta, Gamma becomes Beta, Alpha, Gamma after the first
// press and Beta, Gamma, Alpha after the second.
TEST_F(ManageModsWindowTest, TheFirstOfThreeMovedDownTwiceIsLastAndSelectedAndApplyWaitsForTheNextEdit) {
    window.OnTabActivated();
    for (int index : {0, 1, 2}) {
        SelectAvailable(index);
        Press(window.enableModButton);
    }
    ASSERT_EQ(EnabledNames(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    window.enabledModNameList.ClearSelection();
    window.enabledModNameList.AddToSelection(0);
    EXPECT_FALSE(Enabled(window.increaseModPriorityButton));
    Press(window.decreaseModPriorityButton);
    // This works only because the selection moved along with Alpha. If it had stayed at row 0,
    // this press would move Beta instead.
    Press(window.decreaseModPriorityButton);
    EXPECT_EQ(EnabledNames(), (std::vector<std::string>{"Beta", "Gamma", "Alpha"}));
    EXPECT_EQ(window.enabledModNameList.GetFirstSelectedIndex(), 2) << "the moved mod stays selected";
    EXPECT_FALSE(Enabled(window.decreaseModPriorityButton));
    EXPECT_TRUE(Enabled(window.increaseModPriorityButton));
    EXPECT_TRUE(Enabled(window.applyModChangesButton));

    // Two separate marks are involved. Applying sets the applied mark and ends the pending change,
    // which disables the button; the next edit brings the pending change back and leaves the
    // applied mark alone.
    Press(window.applyModChangesButton);
    EXPECT_TRUE(files.HaveAppliedModChanges());
    EXPECT_FALSE(Enabled(window.applyModChangesButton));
    // Alpha is still selected at index 2, so moving it up swaps it with Gamma.
    Press(window.increaseModPriorityButton);
    EXPECT_EQ(EnabledNames(), (std::vector<std::string>{"Beta", "Alpha", "Gamma"}));
    EXPECT_TRUE(Enabled(window.applyModChangesButton)) << "a later edit enables it again";
    EXPECT_TRUE(files.HaveAppliedModChanges()) << "the applied mark stays";

    // Disabling the selected mod selects the first one.
    Press(window.disableModButton);
    EXPECT_EQ(EnabledNames(), (std::vector<std::string>{"Beta", "Gamma"}));
    EXPECT_EQ(window.enabledModNameList.GetFirstSelectedIndex(), 0);
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// The mods folder and the stored order, in the folder of the test's user.
class StoredModsTest : public Testing::HeadlessGameTest {
protected:
    // Keeps copies of the global lists as the other fixture does, but works with real folders and
    // a stored file. The mods folder is created here, because the tests put folders and the list
    // file straight into it.
    StoredModsTest() : files(*g_Core->GetDataFileSystem()) {
        savedAvailable = files.GetAvailableMods();
        savedEnabled = files.GetEnabledMods();
        modsFolder = Platform::ResolvePath(Directories::GetPath(32), true);
        std::filesystem::create_directories(modsFolder);
    }
    ~StoredModsTest() override {
        files.GetAvailableMods() = savedAvailable;
        files.GetEnabledMods() = savedEnabled;
        files.SetModsChanged(false);
        files.SetAppliedModChanges(false);
    }
    std::vector<std::string> Names(const DataFileSystem::FolderList& list) const {
        std::vector<std::string> names;
        for (const FixedString<260>& name : list) names.push_back(Utf8(name.CStr()));
        return names;
    }
    // Replaces the whole file. Binary mode keeps the line ends exactly as given, which matters for
    // the case with a carriage return, and the stream closes on return, so a following load sees
    // the complete text.
    void WriteStored(const std::string& text) {
        std::ofstream out(std::filesystem::path(modsFolder) / "EnabledMods.txt", std::ios::binary);
        out << text;
    }

    DataFileSystem& files;
    DataFileSystem::FolderList savedAvailable;
    DataFileSystem::FolderList savedEnabled;
    std::string modsFolder;
};

TEST_F(StoredModsTest, TheFoldersAreTheAvailableModsAndTheAppliedOrderComesBack) {
    // Created out of order, so the sorted result has to come from the scan. The text file added
    // next must not appear, as only folders count as mods.
    for (const char* name : {"Gamma", "Alpha", "Beta"}) std::filesystem::create_directories(std::filesystem::path(modsFolder) / name);
    { std::ofstream(std::filesystem::path(modsFolder) / "NotAMod.txt") << "x"; }
    files.ScanAvailableMods();
    EXPECT_EQ(Names(files.GetAvailableMods()), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}))
        << "folders only, in name order";

    ManageModsWindow window;
    window.OnTabActivated();
    // Enables Gamma and then Alpha. The stored order is the order of enabling, not the
    // alphabetical order of the available list, so the two can be told apart.
    for (int index : {2, 0}) {
        window.availableModNameList.ClearSelection();
        window.availableModNameList.AddToSelection(index);
        window.OnScreenButtonPressed(&window.enableModButton, 1);
    }
    ASSERT_EQ(Names(files.GetEnabledMods()), (std::vector<std::string>{"Gamma", "Alpha"}));
    // Enabling changes the list in memory only. After clearing it, a load can bring back just what
    // is on disk, and before applying that is nothing.
    files.GetEnabledMods().Clear();
    files.LoadEnabledMods();
    EXPECT_TRUE(files.GetEnabledMods().IsEmpty()) << "nothing stored before the changes are applied";
    // The load above left the list empty, so the order is put back by hand before the apply button
    // writes it.
    files.GetEnabledMods().Add(FixedString<260>(u"Gamma"));
    files.GetEnabledMods().Add(FixedString<260>(u"Alpha"));
    window.OnScreenButtonPressed(&window.applyModChangesButton, 1);
    // Cleared again, so the names that return can only come from the stored file.
    files.GetEnabledMods().Clear();
    files.LoadEnabledMods();
    EXPECT_EQ(Names(files.GetEnabledMods()), (std::vector<std::string>{"Gamma", "Alpha"}));
}

TEST_F(StoredModsTest, AStoredListKeepsOnlyAvailableSafeNamesOnce) {
    for (const char* name : {"Alpha", "Beta"}) std::filesystem::create_directories(std::filesystem::path(modsFolder) / name);
    // The scan comes first because loading keeps only names that are among the available mods.
    files.ScanAvailableMods();
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
    };
    // In the second case Missing is no available mod, the second Alpha is a repeat and the blank
    // line is ignored, which leaves Alpha and Beta in file order. In the third, "../Alpha" and
    // "C:Beta" are dropped although they contain available names. The overlong line has 605
    // characters and yields no name, neither from its start nor from its end.
    const Case cases[] = {
        {"no final line feed", "Beta\r\nAlpha", {"Beta", "Alpha"}},
        {"repeats and unknown names", "Alpha\nMissing\nAlpha\n\nBeta\n", {"Alpha", "Beta"}},
        {"names leading out of the folder", "..\n../Alpha\nC:Beta\nBeta\n", {"Beta"}},
        {"an overlong line is dropped whole", std::string(600, 'A') + "Alpha\nAlpha\n", {"Alpha"}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteStored(c.text);
        // The list is not cleared between the cases, so each load has to replace the old contents.
        // The empty file shows this: it must give an empty list right after a case that ended with
        // Alpha.
        files.LoadEnabledMods();
        EXPECT_EQ(Names(files.GetEnabledMods()), c.expected);
    }
    // A file that does not exist is treated like an empty one: the load simply leaves no mod
    // enabled.
    std::filesystem::remove(std::filesystem::path(modsFolder) / "EnabledMods.txt");
    files.LoadEnabledMods();
    EXPECT_TRUE(files.GetEnabledMods().IsEmpty());
}

}  // namespace
}  // namespace Zorv

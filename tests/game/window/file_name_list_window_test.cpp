// The saved-game list: newest first, one extension per type, the remembered name per type,
// selecting the first file, the owner told of every change, and the definition.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "engine/window/window_test_scopes.h"
#include "game/core/game_save_system.h"
#include "game/window/support/file_name_list_window.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "support/draw_record.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// A path of the program (either separator) as this system writes it.
std::string Native(const Char* path) {
    // On a POSIX system a backslash is an ordinary character in a file name, so without this
    // replacement a whole path would count as a single name.
    std::string text = StringConvert::ToUtf8(path);
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    return text;
}

// The save folders of the directory table below a temporary documents folder.
class SaveFolders {
public:
    SaveFolders() {
        // The old value is copied into a string before setenv, which may invalidate the pointer
        // getenv returned. The flag is kept apart from the string because a variable set to
        // nothing differs from one that is not set.
        if (const char* old = std::getenv("REMAKER_DOCUMENTS_DIR")) savedDocuments = old, hadDocuments = true;
        ::setenv("REMAKER_DOCUMENTS_DIR", root.Path().c_str(), 1);
    }
    // Runs before the members are destroyed, so the variable stops naming the temporary folder
    // while root still exists.
    ~SaveFolders() {
        if (hadDocuments) ::setenv("REMAKER_DOCUMENTS_DIR", savedDocuments.c_str(), 1);
        else ::unsetenv("REMAKER_DOCUMENTS_DIR");
    }

    // Asks the program's own lookup for the folder, so the tests write where the window will look.
    // The result depends on the environment variable, so call it only while a SaveFolders object
    // is alive.
    static std::filesystem::path Folder(int type) {
        FixedString<260> folder;
        GameSaveType::GetDirectory(folder.GetBuffer(), type);
        return Native(folder.CStr());
    }
    // A file of the given content written at the given hour of one day.
    void Write(int type, const std::string& name, int hour, const std::string& content = "save") {
        const std::filesystem::path path = Folder(type) / name;
        // The stream is a temporary that closes at the end of this statement. The date must be set
        // after that, since a later flush would replace it with the current time.
        std::ofstream(path, std::ios::binary) << content;
        std::filesystem::last_write_time(path, base + std::chrono::hours(hour));
    }
    void Remove(int type, const std::string& name) { std::filesystem::remove(Folder(type) / name); }

    Testing::TempFolder root;
    std::string savedDocuments;
    bool hadDocuments = false;
    // Fixed once per object, so two files written for the same hour get exactly equal times. It
    // lies 48 hours back, which keeps the hours used here in the past: hour 13 is still 35 hours
    // ago.
    const std::filesystem::file_time_type base =
        std::chrono::time_point_cast<std::chrono::seconds>(std::filesystem::file_time_type::clock::now()) -
        std::chrono::hours(48);
};

// Reads the selection back from the window during the call, so last holds what an owner would see
// at that moment. It asks IsFileNameSelected first because GetSelectedFileName raises an assertion
// when nothing is selected; an empty last therefore means the owner was told of no selection.
class Told : public FileNameListWindowCallback {
public:
    void OnFileNameSelected(FileNameListWindow* window) override {
        ++count;
        last = window->IsFileNameSelected() ? window->GetSelectedFileName() : u"";
    }
    int count = 0;
    std::u16string last;
};

std::vector<std::u16string> Names(const FileNameListWindow& window) {
    std::vector<std::u16string> names;
    for (int i = 0; i < window.fileNameList.GetItemCount(); ++i) names.push_back(window.fileNameList.GetItem(i).text.CStr());
    return names;
}

class FileNameListWindowTest : public testing::Test {
protected:
    // The window keeps a pointer to told, which is declared before it and so is destroyed after
    // it.
    FileNameListWindowTest() : window(u"Saves") {
        window.callback = &told;
        window.SetArea({0, 0, 300, 200});
    }

    Testing::DrawRecord record;
    SaveFolders source;
    Told told;
    FileNameListWindow window;
};

TEST_F(FileNameListWindowTest, SavesAreListedNewestFirstWithTheExtensionOfTheirType) {
    source.Write(0, "ten.savevyx", 10);
    source.Write(0, "twelve.savevyx", 12);
    source.Write(0, "eleven.savevyx", 11);
    // The latest file of all, with an extension type 0 does not list: it would head the list if
    // extensions were ignored.
    source.Write(0, "other.recordvyx", 13);
    source.Write(4, "film.recordvyx", 9);
    source.Write(4, "stray.savevyx", 9);
    window.SetSaveType(0, false);
    EXPECT_EQ(Names(window), (std::vector<std::u16string>{u"twelve", u"eleven", u"ten"}));
    EXPECT_FALSE(window.IsFileNameSelected()) << "without select-first nothing is selected";
    window.SetSaveType(4, false);
    EXPECT_EQ(Names(window), (std::vector<std::u16string>{u"film"}));
    EXPECT_EQ(window.GetSaveType(), 4);

    // Equal times keep the name order.
    source.Write(1, "b.savevyx", 5);
    // Written in the order b, a, c, so that the order of creation cannot pass for the order of
    // names.
    source.Write(1, "a.savevyx", 5);
    source.Write(1, "c.savevyx", 5);
    window.SetSaveType(1, false);
    EXPECT_EQ(Names(window), (std::vector<std::u16string>{u"a", u"b", u"c"}));

    // A type of -1 empties the list, and select-first then has nothing to select.
    window.SetSaveType(-1, true);
    EXPECT_TRUE(Names(window).empty());
    EXPECT_FALSE(window.IsFileNameSelected());
}

TEST_F(FileNameListWindowTest, EachTypeRemembersItsLastChoiceOrFallsBackToTheNewest) {
    source.Write(0, "alpha.savevyx", 10);
    source.Write(0, "beta.savevyx", 12);
    source.Write(1, "gamma.savevyx", 8);
    window.SetSaveType(0, true);
    EXPECT_EQ(told.last, u"beta") << "select-first picks the newest and the owner is told";
    // Chooses the older file, so that its return further down can only come from the remembered
    // name and not from the newest-first rule.
    window.fileNameList.SelectItemByText(u"alpha");
    // Leaving type 0 is what stores alpha. Type 1 has no remembered name and select-first is off,
    // so gamma is listed but not selected and the owner hears of an empty selection.
    window.SetSaveType(1, false);
    EXPECT_EQ(told.last, u"");
    window.SetSaveType(0, false);
    ASSERT_TRUE(window.IsFileNameSelected());
    EXPECT_EQ(std::u16string(window.GetSelectedFileName()), u"alpha");
    EXPECT_EQ(told.last, u"alpha");

    // The remembered file has gone: the newest is selected instead.
    window.SetSaveType(1, false);
    // Removed while another type is shown, so alpha is already stored as the choice of type 0 when
    // its file disappears.
    source.Remove(0, "alpha.savevyx");
    // Select-first is off here too, yet beta is selected: a remembered name that is no longer
    // listed falls back to the newest, while a type with no remembered name stays unselected.
    window.SetSaveType(0, false);
    EXPECT_EQ(std::u16string(window.GetSelectedFileName()), u"beta");
}

TEST_F(FileNameListWindowTest, CloudTypesListNothingWithoutTheServiceAndRememberNothing) {
    source.Write(0, "local.savevyx", 10);
    source.Write(8, "in-the-cloud-folder.savevyx", 10);
    window.SetSaveType(0, true);
    // The selection above has already told the owner, so the test compares against this count and
    // not against zero.
    const int toldBefore = told.count;
    window.SetSaveType(8, true);
    EXPECT_TRUE(Names(window).empty()) << "cloud entries come from the storage service, never from a folder";
    EXPECT_FALSE(window.IsFileNameSelected());
    EXPECT_EQ(told.count, toldBefore + 1) << "emptying the list tells the owner";
    EXPECT_EQ(window.GetSaveType(), 8);
    EXPECT_TRUE(window.rememberedNames[0].IsEmpty()) << "leaving for a cloud type remembers nothing";
}

// The getter still returns an empty string after raising the assertion, so a caller that wants no
// report must ask IsFileNameSelected first.
TEST_F(FileNameListWindowTest, WithoutASelectionTheNameIsEmptyAndReported) {
    ReportRecorder reports;
    EXPECT_EQ(std::u16string(window.GetSelectedFileName()), u"");
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"IsFileNameSelected()"}));
}

// A saved game whose header holds the checksum and options, written as the save writes it
// (exact floats) in the given form, then dated at the hour.
void WriteSavedGame(SaveFolders& folders, int type, const std::string& name, int hour, bool binary, int32_t checkSum,
                    int32_t buildSpeed, bool teamsLocked) {
    // Only the header record is written, with no game data behind it, which is enough for filling
    // a GalaxySetup.
    GameSaveInfo info;
    info.checkSum = checkSum;
    info.gameTime = 61.25f;
    info.gameOptions.buildSpeed = buildSpeed;
    info.gameOptions.areTeamsLocked = teamsLocked;
    info.gameOptions.arePiratesActive = false;
    info.requiredDLCIds.Add(GameSaveInfo::kBaseEditionDLCId);
    const std::filesystem::path path = SaveFolders::Folder(type) / name;
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives->CreateWriteArchive(StringConvert::FromUtf8(path.string()).c_str(), true,
                                                    binary ? ArchiveType::Binary : ArchiveType::Text);
    // ASSERT leaves only this helper, so the calling test carries on after a failure here.
    ASSERT_NE(archive, nullptr);
    archive->WriteObject(u"gameSaveInfo", info);
    // Closing comes before dating, because a write made on closing would reset the file's time.
    archives->CloseArchive(archive);
    std::filesystem::last_write_time(path, folders.base + std::chrono::hours(hour));
}

TEST_F(FileNameListWindowTest, TheGalaxySetupOfAMultiplayerSaveCarriesItsTypeNameAndHeaderOptions) {
    WriteSavedGame(source, 1, "duel.savevyx", 10, true, -123456, BuildSpeed::Faster, true);
    WriteSavedGame(source, 1, "older.savevyx", 8, false, 7, BuildSpeed::Slow, false);
    window.SetSaveType(1, true);
    ASSERT_EQ(std::u16string(window.GetSelectedFileName()), u"duel") << "a binary save, the newest";

    GalaxySetup setup;
    // This and the next two values are chosen to differ from the expected results, so each check
    // below proves that the call replaced them.
    setup.savedGameCheckSum = 99;
    setup.gameOptions.useQuickStart = false;
    g_SaveGameVersion = 17;
    GalaxySetup& filled = window.GetGalaxySetup(setup);
    // The setup is filled in place and returned by reference, not copied.
    EXPECT_EQ(&filled, &setup);
    EXPECT_EQ(setup.savedGameType, GameSaveType::MultiPlayer);
    EXPECT_EQ(std::u16string(setup.savedGameFileName.CStr()), u"duel");
    EXPECT_EQ(setup.gameOptions.buildSpeed, BuildSpeed::Faster);
    EXPECT_TRUE(setup.gameOptions.areTeamsLocked);
    EXPECT_FALSE(setup.gameOptions.arePiratesActive);
    EXPECT_TRUE(setup.gameOptions.useQuickStart) << "the header's options replace the setup's";
    EXPECT_EQ(setup.savedGameCheckSum, -123456);
    // The global goes to -1, not back to the 17 it held before the call.
    EXPECT_EQ(g_SaveGameVersion, -1) << "the version the header read published is set back";

    window.fileNameList.SelectItemByText(u"older");
    // Reuses the setup already filled from duel, so every value checked below must overwrite an
    // earlier one: Faster becomes Slow and -123456 becomes 7.
    window.GetGalaxySetup(setup);
    EXPECT_EQ(std::u16string(setup.savedGameFileName.CStr()), u"older") << "a text save";
    EXPECT_EQ(setup.gameOptions.buildSpeed, BuildSpeed::Slow);
    EXPECT_EQ(setup.savedGameCheckSum, 7);
    EXPECT_EQ(g_SaveGameVersion, -1);
}

TEST_F(FileNameListWindowTest, WithoutASelectionTheGalaxySetupReadsNoFileAndKeepsItsDefaults) {
    WriteSavedGame(source, 0, "solo.savevyx", 10, false, 5, BuildSpeed::Fast, true);
    window.SetSaveType(0, false);
    ASSERT_FALSE(window.IsFileNameSelected());
    // Created only after the selection check, so the single assertion it holds comes from
    // GetGalaxySetup.
    ReportRecorder reports;
    GalaxySetup setup;
    // A valid type is set first, so that the change to Invalid shows.
    setup.savedGameType = GameSaveType::AutoSaveSinglePlayer;
    window.GetGalaxySetup(setup);
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"IsFileNameSelected()"}));
    EXPECT_EQ(setup.savedGameType, GameSaveType::Invalid);
    EXPECT_TRUE(setup.savedGameFileName.IsEmpty());
    // The listed file's header holds Fast and locked teams, so options equal to the defaults show
    // that it was not read.
    EXPECT_TRUE(setup.gameOptions == GameOptions());
    EXPECT_EQ(g_Core->GetFileArchiveSystem()->GetOpenArchiveCount(), 0);
}

TEST_F(FileNameListWindowTest, AListedNameIsReadOnlyAsABareNameInItsTypesFolder) {
    // A name that holds a folder part (from a hostile list entry) reaches no other folder.
    WriteSavedGame(source, 0, "outside.savevyx", 10, false, 5, BuildSpeed::Fast, true);
    window.SetSaveType(1, false);
    // Added by hand, since the file lies in the folder of type 0 and not in that of type 1. It
    // does exist and its header holds Fast, so a build speed of Normal below means the path was
    // never followed.
    window.fileNameList.AddItem(TextListItem(0, u"../Save-SinglePlayer/outside"));
    window.fileNameList.SelectItem(0, true);
    ReportRecorder reports;
    GalaxySetup setup;
    window.GetGalaxySetup(setup);
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"IsBareFileName(fileName)"}));
    EXPECT_EQ(setup.gameOptions.buildSpeed, BuildSpeed::Normal) << "no file was read";
    // The type is filled in even though the name was refused.
    EXPECT_EQ(setup.savedGameType, GameSaveType::MultiPlayer);
}

TEST(FileNameListWindowDefinition, ReadingTheAreaPlacesTheWindowInItsParent) {
    Testing::DrawRecord record;
    Window parent(u"Parent");
    parent.SetArea({50, 60, 850, 660});
    FileNameListWindow window(u"Saves");
    EXPECT_FALSE(window.HandlesCursorPresses());
    // The area in a definition is x, y, width and height relative to the parent, while SetArea and
    // GetArea use left, top, right and bottom. With the parent at (50, 60), x 10, y 20, width 200
    // and height 100 become left 60, top 80, right 260 and bottom 180.
    ASSERT_TRUE(Testing::ReadRecordFromText(window, "area [ 10 , 20 , 200 , 100 ]\nitemGap 4\n"));
    EXPECT_TRUE(window.hasArea);
    EXPECT_EQ(window.fileNameList.itemSpacing, 4);
    parent.AddChild(&window);
    EXPECT_EQ(window.GetArea(), (Rectangle{60, 80, 260, 180}));
    // The inner list covers the whole window, so it has to follow whenever the window is placed.
    EXPECT_EQ(window.fileNameList.GetArea(), window.GetArea());
    // The child windows are locals destroyed before the parent, so each is taken out first and the
    // parent keeps no pointer to a destroyed window.
    parent.RemoveChild(&window);

    FileNameListWindow unplaced(u"Unplaced");
    parent.AddChild(&unplaced);
    EXPECT_EQ(unplaced.GetArea(), (Rectangle{0, 0, 0, 0})) << "without an area it is placed by its owner";
    parent.RemoveChild(&unplaced);
    ReportRecorder reports;
    // The window can be read from a definition but not written to one: the attempt yields empty
    // text and a single assertion.
    EXPECT_EQ(Testing::TextOf(window), "");
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"false"}));
}

}  // namespace
}  // namespace Zorv

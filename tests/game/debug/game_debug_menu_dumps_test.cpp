// The "Dump" page's files and the "Settings" page's lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "game/session/game.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/session/game_watched_files.h"
#include "game/debug/game_debug_menu_dumps.h"
#include "support/draw_record.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/texture_system.h"
#include "support/fake_texture_device.h"
#include "support/file_bytes.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Activates lines of the dump and settings pages and checks the files they write, the chat and log
// lines they leave and the settings they change. Item finds a line by its label; a test then calls
// Activate and reads the result back through ReadFile, the recorders or g_Settings. Settings and
// the texture system are reached through globals, so changed values are put back in TearDown, at
// the end of a test body or by a SavedSettings object. The constants here are indices into
// g_Settings.
constexpr int kIsWatchedFilesOn = 112;
constexpr int kQelServerAddress = 36;
constexpr int kQelServerPort = 37;

std::string ReadFile(const std::u16string& path) { return ReadBytes(path); }

class GameDebugMenuDumpsTest : public testing::Test {
protected:
    void SetUp() override { wasOn = g_Settings->GetBool(kIsWatchedFilesOn); }
    // Runs while the members are still alive, so TheGame() can still be used to empty the watched
    // list.
    void TearDown() override {
        TheGame()->watchedFiles.Clear();
        g_Settings->SetBool(kIsWatchedFilesOn, wasOn);
        reports.Clear();
    }
    // ASSERT_NE cannot be used in a function that returns a value, so the label passed in must be
    // one the menu holds.
    DebugMenuItem2& Item(const Char* text) {
        DebugMenuItem2* item = menu.FindItem(text);
        EXPECT_NE(item, nullptr);
        return *item;
    }

    // Declared first, so the game is built before the menu, the overlay and the recorders and is
    // destroyed after them.
    HeadlessGame game;
    GameDebugMenu menu;
    GameDebug overlay{&menu};
    RecordingChatWindow chat;
    ReportRecorder reports;
    bool wasOn = false;
};

TEST_F(GameDebugMenuDumpsTest, TheWatchedFilesDumpListsTheCountAndEveryPath) {
    // With the setting off the line refuses the dump and says so in the chat, which is the one
    // trace this step checks.
    g_Settings->SetBool(kIsWatchedFilesOn, false);
    Item(u"Dump Watched Files").Activate(true);
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{u"Watched Files Dump Failed!"});

    g_Settings->SetBool(kIsWatchedFilesOn, true);
    // Emptying the list makes the count 0 whatever was registered before, and the chat is cleared
    // because its lines add up over activations.
    TheGame()->watchedFiles.Clear();
    chat.lines.clear();
    Item(u"Dump Watched Files").Activate(true);
    const std::u16string path = GetDebugDumpPath(u"Dump-WatchedFiles.txt");
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{u"Dumped: " + path});
    EXPECT_EQ(ReadFile(path), "0 Files...\n\n\n");

    // The expected text is built from the registered paths, so it holds for any number of files
    // but needs the dump to keep the order of GetFilePaths. It is compared with the whole file, so
    // the new dump has to replace the "0 Files" text, not follow it.
    DataFileWatcher::RegisterWatchedFiles(TheGame()->watchedFiles);
    Item(u"Dump Watched Files").Activate(true);
    const std::vector<std::u16string> paths = TheGame()->watchedFiles.GetFilePaths();
    std::string expected = std::to_string(paths.size()) + " Files...\n\n\n";
    for (const std::u16string& watched : paths) expected += StringConvert::ToUtf8(watched.c_str()) + "\n";
    EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(GameDebugMenuDumpsTest, TheMeshDumpWithoutMeshesLogsOnlyTheTotal) {
    // Reports made while the fixture was set up would otherwise be counted among this item's log
    // lines.
    reports.Clear();
    Item(u"Dump Meshes").Activate(true);
    EXPECT_EQ(reports.Logs(), std::vector<std::u16string>{u"TotalSize : 0.00 mb\n"});
}

// A rendering dump covers the frame it was opened in; asking again while it is open keeps
// the open file, after the assertion.
TEST_F(GameDebugMenuDumpsTest, ARenderingDumpClosesAtTheEndOfItsFrame) {
    // A dynamic_cast to a reference throws when the line has another type, so no null check is
    // needed after it.
    auto& dump = dynamic_cast<DumpRenderingDebugMenuItem&>(Item(u"Dump Window Rendering"));
    dump.Activate(true);
    ASSERT_NE(dump.file, nullptr);
    // Kept to show that the second activation leaves the same file object in place.
    File* open = dump.file;
    dump.Activate(true);
    EXPECT_EQ(reports.CountAsserts(u"file == NULL"), 1);
    EXPECT_EQ(dump.file, open);
    // The first activation posted one line; the refused second one must add none.
    EXPECT_EQ(chat.lines.size(), 1u);
    DrawRecord draws;
    overlay.Render();
    EXPECT_EQ(dump.file, nullptr);
    reports.Clear();
}

TEST_F(GameDebugMenuDumpsTest, TheTexturesDumpHasItsHeadingAndSections) {
    Item(u"Dump Textures").Activate(true);
    const std::string text = ReadFile(GetDebugDumpPath(u"Dump-Textures.txt"));
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with "Name".
    EXPECT_EQ(text.rfind("Name", 0), 0u);
    // The line breaks on both sides make the title match only as a line of its own.
    EXPECT_NE(text.find("\nVisible Mesh Textures\n"), std::string::npos);
    EXPECT_NE(text.find("\nAll Textures\n"), std::string::npos);
}

// Opening the page lists "Reset All", the two lobby lines and every switch, nothing else.
TEST_F(GameDebugMenuDumpsTest, TheSettingsPageListsOnlyTheSwitches) {
    menu.settings.Activate(true);
    // Has to hold before items 0 to 2 are read by index.
    ASSERT_GE(menu.settings.items.Size(), 3);
    EXPECT_NE(dynamic_cast<ResetSettingsDebugMenuItem*>(menu.settings.items[0]), nullptr);
    EXPECT_NE(dynamic_cast<QelServerAddressDebugMenuItem*>(menu.settings.items[1]), nullptr);
    EXPECT_NE(dynamic_cast<QelServerPortDebugMenuItem*>(menu.settings.items[2]), nullptr);
    int switches = 0;
    // Counting the BOOL slots keeps the expected size right when settings are added; slots of
    // other types add 0.
    for (int i = 0; i < Settings::MAX_SIZE; ++i) switches += g_Settings->GetDataType(i) == DataType::BOOL ? 1 : 0;
    EXPECT_EQ(menu.settings.items.Size(), 3 + switches);
    for (int i = 3; i < menu.settings.items.Size(); ++i) {
        // A pointer cast gives null for a line of another type, and the ASSERT then stops before
        // settingIndex is read.
        auto* item = dynamic_cast<BoolSettingDebugMenuItem*>(menu.settings.items[i]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(g_Settings->GetDataType(item->settingIndex), DataType::BOOL);
    }
    // Flipping twice gives the value back.
    auto& first = *dynamic_cast<BoolSettingDebugMenuItem*>(menu.settings.items[3]);
    const bool value = g_Settings->GetBool(first.settingIndex);
    // The increment has no meaning for a switch: if the value was true, Activate(true) still makes
    // it false, and Activate(false) makes it true again.
    first.Activate(true);
    EXPECT_EQ(g_Settings->GetBool(first.settingIndex), !value);
    first.Activate(false);
    EXPECT_EQ(g_Settings->GetBool(first.settingIndex), value);
    // Opening again rebuilds rather than adds.
    const int count = menu.settings.items.Size();
    menu.settings.Activate(true);
    EXPECT_EQ(menu.settings.items.Size(), count);
}

// The port cycles 6000, 7000 (another value gives 6000); the address between the two
// configured addresses; each change saved.
TEST_F(GameDebugMenuDumpsTest, TheLobbyLinesCycleTheirChoicesAndSave) {
    menu.settings.Activate(true);
    // The lines exist once the page has been opened, and opening it again rebuilds the list, so
    // these references are good only until the next opening.
    DebugMenuItem2& address = *menu.settings.items[1];
    DebugMenuItem2& port = *menu.settings.items[2];
    const int oldPort = g_Settings->GetInt(kQelServerPort);
    // Copied into a string of its own, so the SetString calls below cannot alter the saved
    // address.
    const std::u16string oldAddress = g_Settings->GetString(kQelServerAddress);
    // 8000 is not one of the choices, so the first step shows the fallback: 8000 to 6000, then
    // 7000, then 6000 again.
    g_Settings->SetInt(kQelServerPort, 8000);
    std::vector<int> ports;
    for (int i = 0; i < 3; ++i) {
        port.Activate(true);
        ports.push_back(g_Settings->GetInt(kQelServerPort));
    }
    EXPECT_EQ(ports, (std::vector<int>{6000, 7000, 6000}));
    FixedString<260> settingsFile;
    g_Settings->GetFileName(settingsFile.GetBuffer());
    // The last of the three steps left the port at 6000, so that is the value looked for in the
    // saved file.
    EXPECT_NE(ReadFile(settingsFile.CStr()).find("6000"), std::string::npos);

    // The choices belong to the class and not to one line, so they outlast this menu; a test that
    // depends on them sets its own.
    QelServerAddressDebugMenuItem::SetAddressChoices(u"127.0.0.1", u"127.0.0.2");
    // Matches neither choice, so the first step lands on the first address and the next two go to
    // the second and back.
    g_Settings->SetString(kQelServerAddress, u"elsewhere");
    std::vector<std::u16string> addresses;
    for (int i = 0; i < 3; ++i) {
        address.Activate(true);
        addresses.push_back(g_Settings->GetString(kQelServerAddress));
    }
    EXPECT_EQ(addresses, (std::vector<std::u16string>{u"127.0.0.1", u"127.0.0.2", u"127.0.0.1"}));
    FixedString<256> shown;
    // "QelServerAddress" has 16 letters, and 14 spaces fill its column of 30; one more space parts
    // it from the value.
    EXPECT_EQ(std::u16string(address.GetText(shown.GetBuffer())),
              u"QelServerAddress" + std::u16string(14, u' ') + u" 127.0.0.1");
    g_Settings->SetInt(kQelServerPort, oldPort);
    g_Settings->SetString(kQelServerAddress, oldAddress.c_str());
}

// A loaded texture's line in "All Textures" describes it as the device holds it: its name in
// a column of 100, its size in megabytes (every level at its format's bits per pixel), width x
// height, format, its quality (4 without a quality setting), the device's levels, the levels
// of the file (those the quality left out included) and its reference count.
TEST_F(GameDebugMenuDumpsTest, ALoadedTexturesLineDescribesItAsTheDeviceHoldsIt) {
    constexpr int kShipColorQuality = 19;
    // Lives to the end of the test, so the textures are released while their device still exists.
    FakeTextureDevice device;
    // The folder name is kept in a buffer of its own because the working directory is replaced
    // three lines below.
    const FixedString<256> folder(g_TextureSystem->GetWorkingDirectory());
    const bool usedQuality = g_TextureSystem->IsUsingTextureQualitySettings();
    const int savedQuality = g_Settings->GetInt(kShipColorQuality);
    g_TextureSystem->SetWorkingDirectory(u"Textures");
    g_TextureSystem->SetUseTextureQualitySettings(true);
    g_Settings->SetInt(kShipColorQuality, 2);
    // One row of the dump and what produces it. A qualityIndex of -1 means that no quality setting
    // applies; deviceLevels is the level count given to the fake image; expected is the line after
    // the name column.
    struct Case {
        const char* name;
        int qualityIndex;
        int deviceLevels;
        const char* expected;
    };
    // 256 x 128 at 32 bits: 174764 bytes over nine levels, 0.167 MB; 174760 over seven.
    const Case cases[] = {
        {"DumpFull", -1, 9, "0.2         256x128  A8R8G8B8   4          9          9            1         \n"},
        {"DumpHalf", kShipColorQuality, 7, "0.2         256x128  A8R8G8B8   2          7          9            1         \n"},
    };
    std::vector<FileTexture*> textures;
    for (const Case& c : cases) {
        // The file's content is not a real picture; it only lets the lookup find a file, while the
        // fake device supplies the size, format and levels under the same file name.
        game.WriteDataFile(std::string("Textures/") + c.name + ".dds", "image");
        DeviceTexture image;
        image.width = 256;
        image.height = 128;
        image.mipLevels = c.deviceLevels;
        image.format = 2;
        // Registered ahead of GetFileTexture, since the texture must already be loaded when the
        // assertions after that call run.
        device.SetImage(StringConvert::FromUtf8(c.name) + u".dds", image);
        textures.push_back(g_TextureSystem->GetFileTexture(StringConvert::FromUtf8(c.name).c_str(), false, 0,
                                                           c.qualityIndex));
        ASSERT_NE(textures.back(), nullptr);
        ASSERT_NE(textures.back()->GetLoadedDeviceTexture(), nullptr);
    }
    Item(u"Dump Textures").Activate(true);
    const std::string text = ReadFile(GetDebugDumpPath(u"Dump-Textures.txt"));
    // The search for the rows starts here, so a match in the "Visible Mesh Textures" section above
    // cannot count.
    const size_t all = text.find("\nAll Textures\n\n");
    ASSERT_NE(all, std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = c.name;
        // Pads the name with spaces to the full width of the first column.
        name.resize(100, ' ');
        const std::string line = name + " " + c.expected;
        EXPECT_NE(text.find(line, all), std::string::npos) << text.substr(all);
    }
    // One release for each GetFileTexture call, matching the reference count of 1 in the expected
    // rows.
    for (FileTexture* texture : textures) g_TextureSystem->ReleaseTexture(texture);
    g_Settings->SetInt(kShipColorQuality, savedQuality);
    g_TextureSystem->SetUseTextureQualitySettings(usedQuality);
    g_TextureSystem->SetWorkingDirectory(folder.CStr());
}

// A texture that is not loaded is listed by its file name and " - Not Loaded": the file's path
// when it was found, the name looked for when no file was.
TEST_F(GameDebugMenuDumpsTest, ATextureNotLoadedIsListedByItsFileName) {
    const FixedString<256> folder(g_TextureSystem->GetWorkingDirectory());
    g_TextureSystem->SetWorkingDirectory(u"Textures");
    // Only DumpFound gets a file; the lookup of DumpMissing still has to return an object, which
    // then carries just the requested name.
    game.WriteDataFile("Textures/DumpFound.dds", "image");
    ReportRecorder quiet;
    FileTexture* found = g_TextureSystem->GetFileTexture(u"DumpFound", false, 0, -1);
    FileTexture* missing = g_TextureSystem->GetFileTexture(u"DumpMissing", false, 0, -1);
    ASSERT_NE(found, nullptr);
    ASSERT_NE(missing, nullptr);
    // This test creates no FakeTextureDevice, so even the texture whose file exists stays
    // unloaded.
    ASSERT_EQ(found->GetLoadedDeviceTexture(), nullptr) << "no texture device here";
    Item(u"Dump Textures").Activate(true);
    const std::string text = ReadFile(GetDebugDumpPath(u"Dump-Textures.txt"));
    // Takes the name by value so it can be padded in place. A name longer than 100 characters
    // would be cut to 100 here.
    const auto listed = [](std::string name) {
        name.resize(100, ' ');
        return name + " - Not Loaded\n";
    };
    const std::string foundPath = StringConvert::ToUtf8(found->GetPath());
    EXPECT_NE(foundPath.find("DumpFound.dds"), std::string::npos);
    EXPECT_NE(text.find(listed(foundPath)), std::string::npos) << text;
    // The missing texture appears without folder or extension, exactly as it was asked for.
    EXPECT_NE(text.find(listed("DumpMissing")), std::string::npos) << text;
    g_TextureSystem->ReleaseTexture(found);
    g_TextureSystem->ReleaseTexture(missing);
    g_TextureSystem->SetWorkingDirectory(folder.CStr());
}

// Every setting as it was, put back after a test that resets them all.
class SavedSettings {
public:
    // Reads each slot with the getter of its own type and notes that type. It has to be
    // constructed before the test makes its first change.
    SavedSettings() {
        for (int i = 0; i < Settings::MAX_SIZE; ++i) {
            types[i] = g_Settings->GetDataType(i);
            if (types[i] == DataType::BOOL) bools[i] = g_Settings->GetBool(i);
            if (types[i] == DataType::INT) ints[i] = g_Settings->GetInt(i);
            if (types[i] == DataType::FLOAT) floats[i] = g_Settings->GetFloat(i);
            if (types[i] == DataType::STRING) strings[i] = g_Settings->GetString(i);
        }
    }
    // Runs when the test's scope ends, also after a failed ASSERT returns early, and writes each
    // slot back through the setter for the type noted at the start.
    ~SavedSettings() {
        for (int i = 0; i < Settings::MAX_SIZE; ++i) {
            if (types[i] == DataType::BOOL) g_Settings->SetBool(i, bools[i]);
            if (types[i] == DataType::INT) g_Settings->SetInt(i, ints[i]);
            if (types[i] == DataType::FLOAT) g_Settings->SetFloat(i, floats[i]);
            if (types[i] == DataType::STRING) g_Settings->SetString(i, strings[i].c_str());
        }
    }

private:
    // These arrays run in parallel by setting index. The type of a slot tells which one of the
    // four value arrays holds its value; the others keep their initial value there.
    DataType::Enum types[Settings::MAX_SIZE] = {};
    bool bools[Settings::MAX_SIZE] = {};
    int ints[Settings::MAX_SIZE] = {};
    float floats[Settings::MAX_SIZE] = {};
    std::u16string strings[Settings::MAX_SIZE];
};

std::u16string SettingsFilePath() {
    FixedString<260> path;
    g_Settings->GetFileName(path.GetBuffer());
    // The return value is a copy, so it stays valid after the local buffer is gone.
    return path.CStr();
}

// With an error_code argument a file that is not there raises no exception. Tests remove the
// settings file first, so that finding text in it later proves the change wrote it.
void RemoveFile(const std::u16string& path) {
    std::error_code ignored;
    std::filesystem::remove(OsPath(path), ignored);
}

// The text is copied into the returned string before the local buffer that GetText fills goes out
// of scope.
std::u16string TextOf(DebugMenuItem2& item) {
    FixedString<256> text;
    return item.GetText(text.GetBuffer());
}

// A switch's line: its key in a column of 30 and its value, green (0,128,0) while on and
// light grey (212,212,212) while off; each flip writes the settings file. "Reset All" gives
// the defaults back and writes the file. The two lobby lines are yellow, worded by their key
// and value.
TEST_F(GameDebugMenuDumpsTest, SettingsLinesShowTheirValuesInTheirColoursAndEveryChangeIsSaved) {
    SavedSettings saved;
    // A fresh Settings object gives the default values to compare with, without touching
    // g_Settings.
    const Settings defaults;
    menu.settings.Activate(true);
    BoolSettingDebugMenuItem* watched = nullptr;
    for (int i = 3; i < menu.settings.items.Size(); ++i) {
        auto* item = dynamic_cast<BoolSettingDebugMenuItem*>(menu.settings.items[i]);
        // The line is found by its setting index, since its place on the page depends on which
        // other settings are switches.
        if (item != nullptr && item->settingIndex == kIsWatchedFilesOn) watched = item;
    }
    ASSERT_NE(watched, nullptr);
    const Color green(0.0f, 128.0f / 255.0f, 0.0f, 1.0f);
    const Color grey(212.0f / 255.0f, 212.0f / 255.0f, 212.0f / 255.0f, 1.0f);
    // The key has 16 letters, so 14 spaces fill the column; the value follows after one further
    // space.
    const std::u16string key = u"IsWatchedFilesOn" + std::u16string(30 - 16, u' ');
    const std::u16string file = SettingsFilePath();

    // Starting from off, the loop goes to true and green on its first pass and back to false and
    // grey on its second, with the increment differing each time.
    g_Settings->SetBool(kIsWatchedFilesOn, false);
    EXPECT_EQ(TextOf(*watched), key + u" false");
    EXPECT_EQ(watched->GetColor(), grey);
    for (bool increment : {true, false}) {
        RemoveFile(file);
        const bool before = g_Settings->GetBool(kIsWatchedFilesOn);
        watched->Activate(increment);
        EXPECT_EQ(g_Settings->GetBool(kIsWatchedFilesOn), !before);
        EXPECT_FALSE(ReadFile(file).empty()) << "a flip writes the settings file";
        EXPECT_EQ(TextOf(*watched), key + (before ? u" false" : u" true"));
        EXPECT_EQ(watched->GetColor(), before ? grey : green);
    }

    // "Reset All": a changed switch and a changed port go back to their defaults, saved.
    g_Settings->SetBool(kIsWatchedFilesOn, !defaults.GetBool(kIsWatchedFilesOn));
    g_Settings->SetInt(kQelServerPort, 7000);
    RemoveFile(file);
    menu.settings.items[0]->Activate(true);
    EXPECT_EQ(g_Settings->GetBool(kIsWatchedFilesOn), defaults.GetBool(kIsWatchedFilesOn));
    EXPECT_EQ(g_Settings->GetInt(kQelServerPort), defaults.GetInt(kQelServerPort));
    EXPECT_FALSE(ReadFile(file).empty()) << "the reset writes the settings file";

    DebugMenuItem2& address = *menu.settings.items[1];
    DebugMenuItem2& port = *menu.settings.items[2];
    const Color yellow(1.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(address.GetColor(), yellow);
    EXPECT_EQ(port.GetColor(), yellow);
    g_Settings->SetInt(kQelServerPort, 6000);
    EXPECT_EQ(TextOf(port), u"QelServerPort" + std::u16string(30 - 13, u' ') + u" 6000");
    g_Settings->SetString(kQelServerAddress, u"lobby.example");
    // The line shows the current value even when it is not one of the addresses it steps through.
    EXPECT_EQ(TextOf(address), u"QelServerAddress" + std::u16string(30 - 16, u' ') + u" lobby.example");
}

// Without a configured local-network address the address line's choices are the default
// lobby host alone: any other address steps to it, and it stays.
TEST_F(GameDebugMenuDumpsTest, TheAddressLineStepsToTheDefaultLobbyHost) {
    SavedSettings saved;
    const Settings defaults;
    // Taken from the defaults, so the test needs no host name of its own and follows a change of
    // the default.
    const std::u16string host = defaults.GetString(kQelServerAddress);
    ASSERT_FALSE(host.empty());
    QelServerAddressDebugMenuItem::SetAddressChoices(u"", u"");
    menu.settings.Activate(true);
    DebugMenuItem2& address = *menu.settings.items[1];
    g_Settings->SetString(kQelServerAddress, u"elsewhere");
    const std::u16string file = SettingsFilePath();
    RemoveFile(file);
    address.Activate(true);
    EXPECT_EQ(std::u16string(g_Settings->GetString(kQelServerAddress)), host);
    EXPECT_FALSE(ReadFile(file).empty()) << "the change is saved";
    // With a single choice the back step has nowhere else to go either.
    address.Activate(false);
    EXPECT_EQ(std::u16string(g_Settings->GetString(kQelServerAddress)), host);
}

}  // namespace
}  // namespace Zorv::Testing

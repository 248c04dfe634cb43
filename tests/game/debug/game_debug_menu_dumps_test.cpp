// The "Dump" page's files and the "Settings" page's lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "game/session/game.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/session/game_watched_files.h"
#include "game/debug/game_debug_menu_dumps.h"
#include "support/draw_record.h"
#include "support/file_bytes.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

constexpr int kIsWatchedFilesOn = 112;
constexpr int kQelServerAddress = 36;
constexpr int kQelServerPort = 37;

std::string ReadFile(const std::u16string& path) { return ReadBytes(path); }

class GameDebugMenuDumpsTest : public testing::Test {
protected:
    void SetUp() override { wasOn = g_Settings->GetBool(kIsWatchedFilesOn); }
    void TearDown() override {
        TheGame()->watchedFiles.Clear();
        g_Settings->SetBool(kIsWatchedFilesOn, wasOn);
        reports.Clear();
    }
    DebugMenuItem2& Item(const Char* text) {
        DebugMenuItem2* item = menu.FindItem(text);
        EXPECT_NE(item, nullptr);
        return *item;
    }

    HeadlessGame game;
    GameDebugMenu menu;
    GameDebug overlay{&menu};
    RecordingChatWindow chat;
    ReportRecorder reports;
    bool wasOn = false;
};

TEST_F(GameDebugMenuDumpsTest, TheWatchedFilesDumpListsTheCountAndEveryPath) {
    g_Settings->SetBool(kIsWatchedFilesOn, false);
    Item(u"Dump Watched Files").Activate(true);
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{u"Watched Files Dump Failed!"});

    g_Settings->SetBool(kIsWatchedFilesOn, true);
    TheGame()->watchedFiles.Clear();
    chat.lines.clear();
    Item(u"Dump Watched Files").Activate(true);
    const std::u16string path = GetDebugDumpPath(u"Dump-WatchedFiles.txt");
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{u"Dumped: " + path});
    EXPECT_EQ(ReadFile(path), "0 Files...\n\n\n");

    DataFileWatcher::RegisterWatchedFiles(TheGame()->watchedFiles);
    Item(u"Dump Watched Files").Activate(true);
    const std::vector<std::u16string> paths = TheGame()->watchedFiles.GetFilePaths();
    std::string expected = std::to_string(paths.size()) + " Files...\n\n\n";
    for (const std::u16string& watched : paths) expected += StringConvert::ToUtf8(watched.c_str()) + "\n";
    EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(GameDebugMenuDumpsTest, TheMeshDumpWithoutMeshesLogsOnlyTheTotal) {
    reports.Clear();
    Item(u"Dump Meshes").Activate(true);
    EXPECT_EQ(reports.Logs(), std::vector<std::u16string>{u"TotalSize : 0.00 mb\n"});
}

// A rendering dump covers the frame it was opened in; asking again while it is open keeps
// the open file, after the assertion.
TEST_F(GameDebugMenuDumpsTest, ARenderingDumpClosesAtTheEndOfItsFrame) {
    auto& dump = dynamic_cast<DumpRenderingDebugMenuItem&>(Item(u"Dump Window Rendering"));
    dump.Activate(true);
    ASSERT_NE(dump.file, nullptr);
    File* open = dump.file;
    dump.Activate(true);
    EXPECT_EQ(reports.CountAsserts(u"file == NULL"), 1);
    EXPECT_EQ(dump.file, open);
    EXPECT_EQ(chat.lines.size(), 1u);
    DrawRecord draws;
    overlay.Render();
    EXPECT_EQ(dump.file, nullptr);
    reports.Clear();
}

TEST_F(GameDebugMenuDumpsTest, TheTexturesDumpHasItsHeadingAndSections) {
    Item(u"Dump Textures").Activate(true);
    const std::string text = ReadFile(GetDebugDumpPath(u"Dump-Textures.txt"));
    EXPECT_EQ(text.rfind("Name", 0), 0u);
    EXPECT_NE(text.find("\nVisible Mesh Textures\n"), std::string::npos);
    EXPECT_NE(text.find("\nAll Textures\n"), std::string::npos);
}

// Opening the page lists "Reset All", the two lobby lines and every switch, nothing else.
TEST_F(GameDebugMenuDumpsTest, TheSettingsPageListsOnlyTheSwitches) {
    menu.settings.Activate(true);
    ASSERT_GE(menu.settings.items.Size(), 3);
    EXPECT_NE(dynamic_cast<ResetSettingsDebugMenuItem*>(menu.settings.items[0]), nullptr);
    EXPECT_NE(dynamic_cast<QelServerAddressDebugMenuItem*>(menu.settings.items[1]), nullptr);
    EXPECT_NE(dynamic_cast<QelServerPortDebugMenuItem*>(menu.settings.items[2]), nullptr);
    int switches = 0;
    for (int i = 0; i < Settings::MAX_SIZE; ++i) switches += g_Settings->GetDataType(i) == DataType::BOOL ? 1 : 0;
    EXPECT_EQ(menu.settings.items.Size(), 3 + switches);
    for (int i = 3; i < menu.settings.items.Size(); ++i) {
        auto* item = dynamic_cast<BoolSettingDebugMenuItem*>(menu.settings.items[i]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(g_Settings->GetDataType(item->settingIndex), DataType::BOOL);
    }
    // Flipping twice gives the value back.
    auto& first = *dynamic_cast<BoolSettingDebugMenuItem*>(menu.settings.items[3]);
    const bool value = g_Settings->GetBool(first.settingIndex);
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
    DebugMenuItem2& address = *menu.settings.items[1];
    DebugMenuItem2& port = *menu.settings.items[2];
    const int oldPort = g_Settings->GetInt(kQelServerPort);
    const std::u16string oldAddress = g_Settings->GetString(kQelServerAddress);
    g_Settings->SetInt(kQelServerPort, 8000);
    std::vector<int> ports;
    for (int i = 0; i < 3; ++i) {
        port.Activate(true);
        ports.push_back(g_Settings->GetInt(kQelServerPort));
    }
    EXPECT_EQ(ports, (std::vector<int>{6000, 7000, 6000}));
    FixedString<260> settingsFile;
    g_Settings->GetFileName(settingsFile.GetBuffer());
    EXPECT_NE(ReadFile(settingsFile.CStr()).find("6000"), std::string::npos);

    QelServerAddressDebugMenuItem::SetAddressChoices(u"127.0.0.1", u"127.0.0.2");
    g_Settings->SetString(kQelServerAddress, u"elsewhere");
    std::vector<std::u16string> addresses;
    for (int i = 0; i < 3; ++i) {
        address.Activate(true);
        addresses.push_back(g_Settings->GetString(kQelServerAddress));
    }
    EXPECT_EQ(addresses, (std::vector<std::u16string>{u"127.0.0.1", u"127.0.0.2", u"127.0.0.1"}));
    FixedString<256> shown;
    EXPECT_EQ(std::u16string(address.GetText(shown.GetBuffer())),
              u"QelServerAddress" + std::u16string(14, u' ') + u" 127.0.0.1");
    g_Settings->SetInt(kQelServerPort, oldPort);
    g_Settings->SetString(kQelServerAddress, oldAddress.c_str());
}

}  // namespace
}  // namespace Zorv::Testing

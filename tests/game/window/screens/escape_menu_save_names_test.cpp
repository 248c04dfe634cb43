// The escape menu's save and record tabs: the characters and the length a name may have, the
// cloud switch refilling the save tab's list while the menu is closed, and the record tab
// saving the recording under the typed name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/window/text_entry.h"
#include "game/core/game_save_system.h"
#include "support/recording_game_end_notices.h"
#include "escape_menu_fixture.h"

namespace Zorv::Testing {
namespace {

constexpr int kIsCloudSaveOn = 48;

// The character goes straight to the entry's own keyboard handler, as one key press, so the entry
// decides whether to take it. SetText serves the tests for filling or emptying the entry directly.
void TypeCharacter(TextEntry& entry, Char c) {
    KeyboardEvent event;
    event.kind = KeyboardEventKind::Character;
    event.character = c;
    event.repeatCount = 1;
    entry.OnKeyboardEvent(event);
}

// The path comes from the save system itself, so the tests look where the game writes. Backslashes
// become slashes because std::filesystem treats a backslash as an ordinary character on POSIX
// systems.
std::filesystem::path PathOf(const Char* name, int type) {
    FixedString<260> path;
    GameSaveSystem::GetFullFileName(path.GetBuffer(), name, type, false);
    std::string text = StringConvert::ToUtf8(path.CStr());
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    return text;
}

class EscapeMenuSaveNamesTest : public EscapeMenuTest {
protected:
    void TearDown() override {
        // The switch is a global setting that would carry over into later tests. It is turned off
        // while the menu still exists, since the save tab reacts to the change.
        g_Settings->SetBool(kIsCloudSaveOn, false);
        EscapeMenuTest::TearDown();
    }
};

TEST_F(EscapeMenuSaveNamesTest, TheNameEntryTakesOnlyWhatAFileNameMayHold) {
    struct Case {
        Char c;
        bool taken;
    };
    // The refused ones are the characters with a special meaning in paths and control characters
    // below the space, which has code 32; 1, 9 and 31 stand for that range.
    const Case cases[] = {
        {u'a', true},   {u'Z', true},   {u'7', true},    {u' ', true},   {u'.', true},  {u'-', true},
        {u'_', true},   {u'\\', false}, {u'/', false},   {u':', false},  {u'*', false}, {u'?', false},
        {u'"', false},  {u'<', false},  {u'>', false},   {u'|', false},  {Char(1), false},
        {Char(9), false}, {Char(31), false},
    };
    for (EscapeMenuSaveGameContentWindow* tab : {&menu->saveGame, &menu->recordGame}) {
        TextEntry& entry = tab->fileNameTextEntry.textEntry;
        for (const Case& c : cases) {
            // Starting from an empty entry makes the length the answer: 1 if the character was
            // taken, 0 if it was refused.
            entry.SetText(u"");
            TypeCharacter(entry, c.c);
            EXPECT_EQ(entry.GetLength(), c.taken ? 1 : 0) << "character " << static_cast<int>(c.c) << " mode "
                                                          << tab->mode;
        }
        // At most 63 characters.
        entry.SetText(u"");
        // Of the 70 characters typed the last 7 are dropped, and the 63 before them stay.
        for (int i = 0; i < 70; ++i) TypeCharacter(entry, u'n');
        EXPECT_EQ(entry.GetLength(), 63) << "mode " << tab->mode;
        entry.SetText(u"");
    }
}

TEST_F(EscapeMenuSaveNamesTest, TheCloudSwitchRefillsTheSaveListAlsoWhileTheMenuIsClosed) {
    hud.ShowEscapeMenu(1);
    menu->Hide();
    // The menu must really be hidden here, or a refill could be put down to the tab being on show.
    ASSERT_FALSE(menu->Window::IsVisible());
    ASSERT_EQ(menu->saveGame.fileNameList.GetSaveType(), GameSaveType::SinglePlayer);
    g_Settings->SetBool(kIsCloudSaveOn, true);
    EXPECT_EQ(menu->saveGame.fileNameList.GetSaveType(), GameSaveType::CloudSinglePlayer);
    g_Settings->SetBool(kIsCloudSaveOn, false);
    EXPECT_EQ(menu->saveGame.fileNameList.GetSaveType(), GameSaveType::SinglePlayer);
}

TEST_F(EscapeMenuSaveNamesTest, TheRecordTabSavesTheRecordingUnderTheTypedName) {
    hud.ShowEscapeMenu(1);
    EscapeMenuSaveGameContentWindow& record = menu->recordGame;
    // The menu was opened on the save tab, so the record tab's list is filled by hand before its
    // save type is checked.
    record.RefreshFileList();
    ASSERT_EQ(record.fileNameList.GetSaveType(), GameSaveType::RecordSinglePlayer);
    record.fileNameTextEntry.textEntry.SetText(u"Replay");
    record.SaveGame(false);
    EXPECT_TRUE(std::filesystem::exists(PathOf(u"Replay", GameSaveType::RecordSinglePlayer)));
    // The type takes part in the path, so one name can stand for both a recording and a saved
    // game. This check shows that the record tab did not write the other kind.
    EXPECT_FALSE(std::filesystem::exists(PathOf(u"Replay", GameSaveType::SinglePlayer)));
    EXPECT_FALSE(menu->Window::IsVisible());
    EXPECT_EQ(record.fileNameTextEntry.textEntry.GetLength(), 0);
    // The count of 1 holds only if the folder had no recordings before this save.
    EXPECT_EQ(record.fileNameList.fileNameList.GetItemCount(), 1) << "the list is refilled after the save";
}

// A save from the menu tells the player in the chat that it was saved, under its name.
TEST_F(EscapeMenuSaveNamesTest, ASaveFromTheMenuIsAnnouncedInTheChat) {
    // The recorder has to exist before the save, or the announcement would go by unheard.
    RecordingGameEndNotices notices;
    hud.ShowEscapeMenu(1);
    menu->saveGame.fileNameTextEntry.textEntry.SetText(u"Announced");
    menu->saveGame.SaveGame(false);
    ASSERT_TRUE(std::filesystem::exists(PathOf(u"Announced", GameSaveType::SinglePlayer)));
    // Comparing the whole list also proves that the save sends a single chat message.
    EXPECT_EQ(notices.chat, std::vector<std::u16string>{u"IDS_NOTIFY_SAVED_GAME Announced"});
}

}  // namespace
}  // namespace Zorv::Testing

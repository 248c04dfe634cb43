// The save, record, load and watch tabs of the escape menu: saving under a typed or picked
// name with the overwrite question, the save types the tabs list, the save sent to every
// machine of a network game, the names refused, the tabs a tutorial or a playback turns off;
// loading's save-type switch and the player setup a loaded file starts with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/archive/bit_stream_archive.h"
#include "engine/core/settings.h"
#include "engine/network/network_system.h"
#include "game/command/command_system.h"
#include "game/command/types/session_commands.h"
#include "game/core/game_save_system.h"
#include "game/player/player_setup.h"
#include "support/fake_network.h"
#include "support/file_bytes.h"
#include "escape_menu_fixture.h"

namespace Zorv::Testing {
namespace {

constexpr int kIsCloudSaveOn = 48;

std::filesystem::path PathOf(const Char* name, int type) {
    FixedString<260> path;
    GameSaveSystem::GetFullFileName(path.GetBuffer(), name, type, false);
    std::string text = StringConvert::ToUtf8(path.CStr());
    // The path may come with backslashes, which std::filesystem treats as ordinary characters on
    // systems that separate folders with a slash. Going byte by byte is fine in UTF-8, since no
    // byte of a longer character equals a backslash.
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    return text;
}

// Sends the character through the entry's keyboard handling, so its filter and its replacing of a
// selection apply. SetText goes around the filter, which the name tests make use of.
void Type(TextEntry& entry, Char c) {
    KeyboardEvent event;
    event.kind = KeyboardEventKind::Character;
    event.character = c;
    event.repeatCount = 1;
    entry.OnKeyboardEvent(event);
}

// The tests hand this event to the menu rather than to the entry, so it takes the route a key
// press takes through the open tab.
KeyboardEvent Enter() {
    KeyboardEvent event;
    event.kind = KeyboardEventKind::Enter;
    return event;
}

class EscapeMenuFileTabsTest : public EscapeMenuTest {
protected:
    void TearDown() override {
        // The settings are global and outlive the test. Turning the switch off here also covers a
        // test that stopped at a failed assertion while it was on.
        g_Settings->SetBool(kIsCloudSaveOn, false);
        EscapeMenuTest::TearDown();
    }
    EscapeMenuSaveGameContentWindow& save() { return menu->saveGame; }
    TextEntry& entry() { return save().fileNameTextEntry.textEntry; }
    // Saves the running game under the name as the tab would, away from the menu.
    void SaveAs(const Char* name, int type = GameSaveType::SinglePlayer) {
        // In a helper, ASSERT_TRUE leaves only the helper. The calling test is marked as failed
        // but goes on with its next line.
        ASSERT_TRUE(GameSaveSystem::Save(name, type, g_Game->GetGalaxy()));
    }
};

TEST_F(EscapeMenuFileTabsTest, AnExistingNameAsksFirstAcceptOverwritesCancelKeepsAll) {
    hud.ShowEscapeMenu(1);
    entry().SetText(u"Alpha");
    EXPECT_TRUE(save().saveButton.IsEnabled());
    // No file of this name exists yet, so Enter saves without a question, closes the menu and
    // empties the entry.
    EXPECT_TRUE(menu->OnKeyboardEvent(Enter()));
    const std::filesystem::path path = PathOf(u"Alpha", GameSaveType::SinglePlayer);
    ASSERT_TRUE(std::filesystem::exists(path)) << "a new name saves at once";
    EXPECT_FALSE(menu->Window::IsVisible());
    EXPECT_EQ(entry().GetLength(), 0);

    // The short marker replaces the saved game, so any later overwrite shows as a change of
    // content. The temporary stream closes at the end of the statement, before the file is read
    // again.
    std::ofstream(path, std::ios::binary) << "old";
    hud.ShowEscapeMenu(1);
    ASSERT_EQ(save().fileNameList.GetSaveType(), GameSaveType::SinglePlayer);
    entry().SetText(u"Alpha");
    menu->OnKeyboardEvent(Enter());
    DialogWindow& question = save().askToOverwriteFileDialog;
    EXPECT_TRUE(question.IsVisible());
    // The file must still hold the marker while the question is open, since nothing may be written
    // before the answer.
    EXPECT_EQ(ReadBytes(path), "old");
    // The button is passed to the dialog's handler directly, without a cursor. Cancel closes only
    // the question: menu, typed name and file stay as they were.
    question.OnScreenButtonPressed(&question.cancelButton, 1);
    EXPECT_FALSE(question.IsVisible());
    EXPECT_TRUE(menu->Window::IsVisible()) << "cancel leaves the menu";
    EXPECT_EQ(StringConvert::ToUtf8(entry().GetText()), "Alpha");
    EXPECT_EQ(ReadBytes(path), "old");

    // The name kept after the cancel is used again here, this time through the save button instead
    // of Enter. Both routes have to stop at the same question.
    save().OnScreenButtonPressed(&save().saveButton, 1);
    ASSERT_TRUE(question.IsVisible()) << "the button never overwrites either";
    question.OnScreenButtonPressed(&question.acceptButton, 1);
    EXPECT_FALSE(question.IsVisible());
    // The content only has to differ from the marker. Accepting then ends like a plain save, with
    // the menu closed and the entry empty.
    EXPECT_NE(ReadBytes(path), "old");
    EXPECT_FALSE(menu->Window::IsVisible());
    EXPECT_EQ(entry().GetLength(), 0);
}

TEST_F(EscapeMenuFileTabsTest, PickingAFileSelectsItsWholeNameAndTypingReplacesIt) {
    // The file is made before the menu opens, so the list already has it when the tab is shown.
    SaveAs(u"Bravo");
    hud.ShowEscapeMenu(1);
    TextList& list = save().fileNameList.fileNameList;
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_FALSE(save().fileNameList.IsFileNameSelected()) << "nothing is picked for the player";
    list.SelectItem(0, true);
    EXPECT_EQ(StringConvert::ToUtf8(entry().GetText()), "Bravo");
    // Anchor 0 and caret 5 span the five letters of "Bravo", so the next typed character replaces
    // the whole name instead of being added to it.
    EXPECT_EQ(entry().selectionAnchor, 0);
    EXPECT_EQ(entry().caretPosition, 5);
    EXPECT_TRUE(save().galaxyInfoWindow.IsLoadable());
    Type(entry(), u'x');
    EXPECT_EQ(StringConvert::ToUtf8(entry().GetText()), "x");
    // Once the text is no longer the picked name, the list's selection and the galaxy information
    // go as well. Otherwise the tab would describe a file other than the one to be saved.
    EXPECT_FALSE(save().fileNameList.IsFileNameSelected());
    EXPECT_EQ(save().galaxyInfoWindow.GetContentType(), GalaxyInfoWindow::ContentType::None);
}

TEST_F(EscapeMenuFileTabsTest, AnEmptyNameDisablesTheButtonAndEnterDoesNothing) {
    hud.ShowEscapeMenu(1);
    EXPECT_FALSE(save().saveButton.IsEnabled());
    EXPECT_TRUE(save().fileNameListLabel.IsEnabled()) << "every other window is enabled";
    // Enter does not pass through the button, so its disabled state alone would not stop a save.
    // The empty name has to be refused on this route as well.
    menu->OnKeyboardEvent(Enter());
    EXPECT_TRUE(menu->Window::IsVisible());
    EXPECT_FALSE(save().askToOverwriteFileDialog.IsVisible());
}

TEST_F(EscapeMenuFileTabsTest, NamesThatCouldLeaveTheSaveFolderAreNeverSaved) {
    hud.ShowEscapeMenu(1);
    // The entry refuses such characters as they are typed; a name set directly is checked too.
    Type(entry(), u'/');
    Type(entry(), u':');
    EXPECT_EQ(entry().GetLength(), 0);
    for (const Char* name : {u"..", u"a/b", u"..\\up", u"c:x"}) {
        entry().SetText(name);
        // The call goes straight to the save method, past the entry's filter and the button. The
        // menu staying open is the sign of a refusal, since a successful save closes it.
        save().SaveGame(true);
        EXPECT_TRUE(menu->Window::IsVisible()) << StringConvert::ToUtf8(name);
    }
    FixedString<260> folder;
    GameSaveType::GetDirectory(folder.GetBuffer(), GameSaveType::SinglePlayer);
    const std::filesystem::path saves = StringConvert::ToUtf8(folder.CStr());
    // is_empty throws for a folder that does not exist, so the exists check has to come first.
    EXPECT_TRUE(!std::filesystem::exists(saves) || std::filesystem::is_empty(saves));
}

TEST_F(EscapeMenuFileTabsTest, TheListedTypeFollowsTheGameKindAndTheCloudSwitchAtOnce) {
    hud.ShowEscapeMenu(1);
    EXPECT_EQ(save().fileNameList.GetSaveType(), GameSaveType::SinglePlayer);
    // No refresh is called between switching and checking: the list's type changes together with
    // the setting, in both directions.
    g_Settings->SetBool(kIsCloudSaveOn, true);
    EXPECT_EQ(save().fileNameList.GetSaveType(), GameSaveType::CloudSinglePlayer);
    g_Settings->SetBool(kIsCloudSaveOn, false);
    EXPECT_EQ(save().fileNameList.GetSaveType(), GameSaveType::SinglePlayer);
    menu->recordGame.RefreshFileList();
    EXPECT_EQ(menu->recordGame.fileNameList.GetSaveType(), GameSaveType::RecordSinglePlayer);

    FakeNetwork network(*TheGame()->networkSystem);
    // Being connected is what turns the kind from single player to multiplayer. Together with the
    // cloud switch this gives the four save types checked in this test, and recordings follow the
    // connection in the same way.
    network.ConnectClient(7, 1);
    EXPECT_EQ(save().GetSaveType(), GameSaveType::MultiPlayer);
    EXPECT_EQ(menu->recordGame.GetSaveType(), GameSaveType::RecordMultiPlayer);
    g_Settings->SetBool(kIsCloudSaveOn, true);
    EXPECT_EQ(save().fileNameList.GetSaveType(), GameSaveType::CloudMultiPlayer);
    g_Settings->SetBool(kIsCloudSaveOn, false);
    // The connection is closed while the fake network, a local of this test, still exists.
    TheGame()->networkSystem->GetGameClient().Disconnect();
}

TEST_F(EscapeMenuFileTabsTest, AConnectedNetworkGameSendsOneSaveCommandAndSavesNothingHere) {
    FakeNetwork network(*TheGame()->networkSystem);
    network.ConnectClient(7, 1);
    hud.ShowEscapeMenu(1);
    ASSERT_EQ(save().fileNameList.GetSaveType(), GameSaveType::MultiPlayer);
    // Whatever connecting and opening the menu sent is dropped, so the one message counted below
    // can only come from the save.
    network.ClearSent();
    entry().SetText(u"Shared");
    menu->OnKeyboardEvent(Enter());
    ASSERT_EQ(network.Sent().size(), 1u);
    const std::vector<uint8_t>& payload = network.Sent()[0].payload;
    BitStreamArchive reader(payload.data(), static_cast<int>(payload.size()));
    CommandSystem::CommandHeader header;
    // The header comes first in the payload, and reading it moves the reader on to the command's
    // own contents. Reading the two in the other order would decode the wrong bits.
    header.ReadContents(reader);
    EXPECT_EQ(header.commandId, 13);
    SaveGameCommand sent;
    sent.ReadContents(reader);
    EXPECT_EQ(StringConvert::ToUtf8(sent.fileName.CStr()), "Shared");
    // Pressing Enter only sends the command, so no file may appear at this point. The menu still
    // closes and the entry is emptied, as after a local save.
    EXPECT_FALSE(std::filesystem::exists(PathOf(u"Shared", GameSaveType::MultiPlayer)));
    EXPECT_FALSE(menu->Window::IsVisible());
    EXPECT_EQ(entry().GetLength(), 0);
    TheGame()->networkSystem->GetGameClient().Disconnect();
}

TEST_F(EscapeMenuFileTabsTest, TutorialsTurnOffTheFileTabsAndPlaybackTheRecordTab) {
    // A tutorial value of -1 means that no tutorial is running, and 0 is already a tutorial. The
    // row for playback differs from the plain game in the record tab alone.
    struct Case {
        const char* what;
        int tutorial;
        int recordMode;
        bool save, record, load;
    } cases[] = {
        {"plain game", -1, GameRecordMode::Invalid, true, true, true},
        {"tutorial", 0, GameRecordMode::Invalid, false, false, false},
        {"playback", -1, GameRecordMode::Playing, true, false, true},
    };
    for (const Case& c : cases) {
        g_Game->GetGalaxy().GetGalaxySetup().tutorialType = c.tutorial;
        g_GameRecordSystem->SetMode(c.recordMode);
        EXPECT_EQ(menu->saveGame.IsTabEnabled(), c.save) << c.what;
        EXPECT_EQ(menu->recordGame.IsTabEnabled(), c.record) << c.what;
        EXPECT_EQ(menu->loadGame.IsTabEnabled(), c.load) << c.what;
        // The watch tab shares the load column, because both start a game from a file and are
        // turned off together.
        EXPECT_EQ(menu->watchGame.IsTabEnabled(), c.load) << c.what;
    }
    // Record mode and tutorial go back to their plain values, so the network checks below see the
    // effect of the connection alone.
    g_GameRecordSystem->SetMode(GameRecordMode::Invalid);
    g_Game->GetGalaxy().GetGalaxySetup().tutorialType = -1;
    FakeNetwork network(*TheGame()->networkSystem);
    network.ConnectClient(7, 1);
    EXPECT_FALSE(menu->loadGame.IsTabEnabled()) << "no loading in a network game";
    EXPECT_FALSE(menu->watchGame.IsTabEnabled());
    // Saving stays possible in a network game, where it goes out as a command, while loading and
    // watching do not.
    EXPECT_TRUE(menu->saveGame.IsTabEnabled());
    TheGame()->networkSystem->GetGameClient().Disconnect();
}

TEST_F(EscapeMenuFileTabsTest, TheLoadTabSelectsTheFirstFileOfTheChosenType) {
    SaveAs(u"Charlie");
    EscapeMenuLoadGameContentWindow& load = menu->loadGame;
    hud.ShowEscapeMenu(2);
    ASSERT_EQ(load.fileNameList.GetSaveType(), GameSaveType::SinglePlayer);
    // Unlike the save tab, which picks nothing, this tab selects a file by itself, so its load
    // button works at once.
    ASSERT_TRUE(load.fileNameList.IsFileNameSelected());
    EXPECT_EQ(StringConvert::ToUtf8(load.fileNameList.GetSelectedFileName()), "Charlie");
    EXPECT_TRUE(load.loadButton.IsEnabled());
    ScreenButton& step = load.selectGameSaveTypeWindow.def.changeTypeButton;
    // The step button moves the list on to the automatic saves. There are none in this test, so
    // selection, galaxy information and load button are all cleared instead of still referring to
    // "Charlie".
    load.selectGameSaveTypeWindow.OnScreenButtonPressed(&step, 1);
    EXPECT_EQ(load.fileNameList.GetSaveType(), GameSaveType::AutoSaveSinglePlayer);
    EXPECT_FALSE(load.fileNameList.IsFileNameSelected());
    EXPECT_EQ(load.galaxyInfoWindow.GetContentType(), GalaxyInfoWindow::ContentType::None);
    EXPECT_FALSE(load.loadButton.IsEnabled());
}


TEST_F(EscapeMenuFileTabsTest, ALoadedGameKeepsTheLocalHumanAndARecordingKeepsEverySlot) {
    // The local name decides which stored human stays. "Ann" keeps slot 0 and "Bob" slot 1. "Cid"
    // matches nobody and gets slot 1, the last human slot of that row. With no human stored, slot
    // 0 is used.
    struct Case {
        const char* localName;
        std::vector<std::pair<int, std::u16string>> humans;  // slot, stored name
        int keptHuman;
    } cases[] = {
        {"Bob", {{0, u"Ann"}, {1, u"Bob"}}, 1},
        {"Ann", {{0, u"Ann"}, {1, u"Bob"}}, 0},
        {"Cid", {{0, u"Ann"}, {1, u"Bob"}}, 1},
        {"bob", {{0, u"Ann"}, {1, u"Bob"}}, 1},
        {"Bob", {}, 0},
    };
    PlayerSetup& stored = Players().GetPlayerSetup();
    for (const Case& c : cases) {
        // The stored setup is shared by the rows, so each one starts over: AI in slots 0 to 3, the
        // others closed, and each slot available with an empty name.
        for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
            stored.slots[slot].status = slot < 4 ? PlayerSetupSlotStatus::AI : PlayerSetupSlotStatus::Closed;
            stored.slots[slot].canBeAvailable = true;
            stored.slots[slot].name = u"";
        }
        for (const auto& [slot, name] : c.humans) {
            stored.slots[slot].status = PlayerSetupSlotStatus::Human;
            stored.slots[slot].name = name.c_str();
        }
        SaveAs(u"Delta");
        PlayerSetup setup;
        const std::u16string local = StringConvert::FromUtf8(c.localName);
        EscapeMenuLoadGameContentWindow::FillPlayerSetup(setup, u"Delta", GameSaveType::SinglePlayer, local.c_str());
        EXPECT_EQ(setup.type, PlayerSetupType::SinglePlayerLoadSavedGame) << c.localName;
        for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
            // Only one human remains. For "Ann", slot 0 stays Human and slot 1, stored as Human
            // for Bob, is expected as AI like slots 2 and 3.
            int expected = slot < 4 ? PlayerSetupSlotStatus::AI : PlayerSetupSlotStatus::Closed;
            if (slot == c.keptHuman) expected = PlayerSetupSlotStatus::Human;
            EXPECT_EQ(setup.slots[slot].status, expected) << c.localName << " slot " << slot;
            // Without any human slot nothing but slot 0 changes.
            const bool closedForGood = expected == PlayerSetupSlotStatus::Closed && !c.humans.empty();
            EXPECT_EQ(setup.slots[slot].canBeAvailable, !closedForGood) << c.localName << " slot " << slot;
        }
    }

    // The same file as a recording: its slots as stored, played back.
    for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) stored.slots[slot].status = PlayerSetupSlotStatus::Closed;
    stored.slots[0].status = PlayerSetupSlotStatus::Human;
    stored.slots[2].status = PlayerSetupSlotStatus::Human;
    SaveAs(u"Echo");
    const std::filesystem::path recording = PathOf(u"Echo", GameSaveType::RecordSinglePlayer);
    // The test has saved no recording, so the folder for them may be missing, and copy_file does
    // not create it.
    std::filesystem::create_directories(recording.parent_path());
    std::filesystem::copy_file(PathOf(u"Echo", GameSaveType::SinglePlayer), recording);
    PlayerSetup setup;
    // The bytes are the same as in the saved game, and only the save type differs. It makes this a
    // playback, where both humans stay although neither slot is named "Bob".
    EscapeMenuLoadGameContentWindow::FillPlayerSetup(setup, u"Echo", GameSaveType::RecordSinglePlayer, u"Bob");
    EXPECT_EQ(setup.type, PlayerSetupType::Playback);
    EXPECT_EQ(setup.slots[0].status, PlayerSetupSlotStatus::Human);
    EXPECT_EQ(setup.slots[2].status, PlayerSetupSlotStatus::Human);
    // Slot 5 was stored as closed. A loaded game would make it unavailable, but a recording leaves
    // it as it was stored.
    EXPECT_TRUE(setup.slots[5].canBeAvailable);
}


// The setup of a file is read over open slots, as a new game's would be: a slot record that
// lacks a value keeps the open slot's, so an older file without the slots' chosen race still
// gives every slot a race that can be played.
TEST_F(EscapeMenuFileTabsTest, AFileIsReadOverOpenSlots) {
    PlayerSetup& stored = Players().GetPlayerSetup();
    stored.slots[0].status = PlayerSetupSlotStatus::Human;
    stored.slots[0].name = u"Bob";
    for (const int type : {GameSaveType::SinglePlayer, GameSaveType::RecordSinglePlayer}) {
        // The game is always saved as a single player file first, and the edited text then goes to
        // the path of the type under test.
        SaveAs(u"Foxtrot");
        const std::filesystem::path saved = PathOf(u"Foxtrot", GameSaveType::SinglePlayer);
        std::ifstream in(saved, std::ios::binary);
        std::stringstream kept;
        for (std::string line; std::getline(in, line);) {
            // Leaving out the lines with this key imitates a file that never had the value. The
            // remaining lines are copied in their order.
            if (line.find("actualRace") == std::string::npos) kept << line << "\n";
        }
        // In the first round the file read here is also the file written below, so it is closed
        // before it is truncated.
        in.close();
        const std::filesystem::path path = PathOf(u"Foxtrot", type);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << kept.str();
        PlayerSetup setup;
        EscapeMenuLoadGameContentWindow::FillPlayerSetup(setup, u"Foxtrot", type, u"Bob");
        for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
            // The file gives no race, so a valid one can only come from the open slots that were
            // set up before reading.
            EXPECT_TRUE(setup.slots[slot].actualRace.IsValid()) << type << " slot " << slot;
        }
        EXPECT_EQ(setup.slots[0].status, PlayerSetupSlotStatus::Human) << type;
    }
}

TEST_F(EscapeMenuFileTabsTest, AFileWithoutAReadableHeaderLeavesTheSetupAsItWas) {
    PlayerSetup setup;
    // One slot gets a value of its own, so a read that changes the setup before it fails would be
    // noticed.
    setup.slots[3].status = PlayerSetupSlotStatus::AI;
    EXPECT_FALSE(GameSaveSystem::ReadGameSaveInfoAndPlayerSetup(u"Missing", GameSaveType::SinglePlayer, setup));
    const std::filesystem::path junk = PathOf(u"Junk", GameSaveType::SinglePlayer);
    std::filesystem::create_directories(junk.parent_path());
    // One content starts like a text save but breaks off early, and the other is not text at all.
    // Both have to fail without touching the marked slot.
    for (const std::string& bytes : {std::string("TXT\ngameSaveInfo\n\tversionNumber 7\n"), std::string("\x01\x02garbage")}) {
        std::ofstream(junk, std::ios::binary) << bytes;
        EXPECT_FALSE(GameSaveSystem::ReadGameSaveInfoAndPlayerSetup(u"Junk", GameSaveType::SinglePlayer, setup));
        EXPECT_EQ(setup.slots[3].status, PlayerSetupSlotStatus::AI);
    }
    // A name that leads out of the save folder is refused on reading too, just as it is on saving.
    EXPECT_FALSE(GameSaveSystem::ReadGameSaveInfoAndPlayerSetup(u"../Junk", GameSaveType::SinglePlayer, setup));
}

}  // namespace
}  // namespace Zorv::Testing

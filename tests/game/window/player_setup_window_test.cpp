// The lobby's player table: row layout, what each row shows and enables by setup type and
// slot, and the controls, each of which sends one slot change and leaves the shown setup as
// it was.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/network/qel_client.h"
#include "engine/string/string_system.h"
#include "engine/window/window_test_scopes.h"
#include "engine/window/button.h"
#include "game/window/hudwindows/brush_animation_system.h"
#include "game/window/support/player_setup_window.h"
#include "game/window/support/window_defs.h"
#include "support/lobby_fixture.h"
#include "support/player_look_files.h"
#include "support/record_archive.h"

namespace Zorv::Testing {
namespace {

using Row = PlayerSetupWindow::PlayerWindowGroup;

// Joins a player table to the lobby fixture's setup and fake network. A test edits the setup
// directly, asks the row's controls or presses them, and then reads what was sent. Nothing is
// copied into the table beforehand: a change to the setup shows in the next answer or paint.
class PlayerSetupTable : public LobbyFixture {
protected:
    PlayerSetupTable() {
        // Unscaled measures, which the layout test multiplies by its scale; the other tests do not
        // depend on them.
        table.def.rowSize = {300, 25};
        table.def.startTopLeft = {10, 20};
    }
    ~PlayerSetupTable() override {
        // Most tests run without strings, so the shutdown is tied to the flag that StartStrings
        // sets.
        if (stringsStarted) g_StringSystem->ShutDown();
    }
    // Needed by tests that compare shown text. The file is written before StartUp so that the IDs
    // can be found, and its NumStrings has to be raised together with the StringInfo blocks, of
    // which there are seven.
    void StartStrings() {
        game.WriteDataFile("String/English.str",
                           "TXT2\nVyreArchiveVersion 194\nNumStrings 7\n"
                           "StringInfo\n\tID \"IDS_AINAME\"\n\tValue \"%s %s %d\"\n"
                           "StringInfo\n\tID \"IDS_PLAYERAIDIFFICULTY_HARD\"\n\tValue \"Hard\"\n"
                           "StringInfo\n\tID \"IDS_PLAYERAISTYLE_RESEARCH\"\n\tValue \"Researcher\"\n"
                           "StringInfo\n\tID \"IDS_TEAM\"\n\tValue \"Team %d%s\"\n"
                           "StringInfo\n\tID \"IDS_RACE_SECOND\"\n\tValue \"Second\"\n"
                           "StringInfo\n\tID \"IDS_PLAYERSETUPSLOTSTATUS_AI_NAME\"\n\tValue \"Computer\"\n"
                           "StringInfo\n\tID \"IDS_PLAYERSETUPSLOTSTATUS_AI_DESCRIPTION\"\n\tValue \"Plays itself\"\n");
        g_StringSystem->StartUp();
        stringsStarted = true;
    }
    // Paints the row first, because the visibility of its controls is brought up to date by
    // painting. Whether a control is enabled is worked out from the setup when asked, so tests may
    // check that on table.rows without a paint.
    Row& RowOf(int i) {
        table.rows[i].Paint({0, 0});
        return table.rows[i];
    }
    // The one slot change sent since the last call, which must name the slot.
    PlayerSetupSlot TheChange(int slotIndex) {
        // Takes the changes before clearing the network's record, so the next call sees just what
        // was sent after this one. A second call without a new press in between therefore fails.
        auto sent = SentSlotChanges();
        network->ClearSent();
        EXPECT_EQ(sent.size(), 1u);
        // ASSERT macros cannot be used in a function that returns a value, so a wrong count ends
        // here with a default slot instead of indexing an empty list.
        if (sent.size() != 1u) return PlayerSetupSlot();
        EXPECT_EQ(sent[0]->playerIndex, slotIndex);
        return sent[0]->slot;
    }

    // The setup belongs to the base class and so exists before the table that is built on it.
    PlayerSetupWindow table{setup};
    bool stringsStarted = false;
};

TEST_F(PlayerSetupTable, RowsStackByTheTruncatedScaledRowHeight) {
    // The scale has to be in force before SetArea, which lays out the rows.
    ScopedUIScale scale(1.5f);
    table.SetArea({100, 200, 700, 700});
    // The start offset (10, 20) scales to (15, 30), giving the corner (115, 230). The width is 300
    // * 1.5 = 450, and the height 25 * 1.5 = 37.5 is cut to 37, so the bottom is 267.
    EXPECT_EQ(table.rows[0].GetArea(), (Rectangle{115, 230, 565, 267}));
    EXPECT_EQ(table.rows[1].GetArea().top - table.rows[0].GetArea().top, 37);
    // The step is the already truncated height: 9 * 37 = 333, where stacking by 37.5 would give
    // 337.
    EXPECT_EQ(table.rows[9].GetArea().top, 230 + 333);
}

TEST_F(PlayerSetupTable, SetupsWithoutLobbyEditingShowOnlyStatusAndComputerPlayerButtons) {
    MakeLocalHuman(0);
    setup.slots[1].status = PlayerSetupSlotStatus::AI;
    // The three slots cover the three kinds of row: a human, a computer player and a slot that
    // shows nothing.
    setup.slots[2].canBeAvailable = false;
    // The slots stay the same through the loop, so what changes between rounds is the setup type
    // alone.
    for (int type : {0, 2, 4, 13}) {
        SCOPED_TRACE(type);
        setup.type = type;
        Row& human = RowOf(0);
        EXPECT_TRUE(human.statusButton.IsVisible());
        EXPECT_FALSE(human.statusButton.IsEnabled());
        for (Window* hidden : std::vector<Window*>{&human.nameLabel, &human.themeButton, &human.raceButton,
                                                   &human.teamButton, &human.readyToStartButton}) {
            // A failure prints the length of the window's name, which helps to tell the five
            // controls apart.
            EXPECT_FALSE(hidden->IsVisible()) << std::u16string(hidden->GetName()).size();
        }
        Row& ai = RowOf(1);
        EXPECT_TRUE(ai.aiDifficultyButton.IsVisible());
        EXPECT_TRUE(ai.aiStyleButton.IsVisible());
        // Visible but disabled: the computer player's difficulty and style can be read here, not
        // stepped.
        EXPECT_FALSE(ai.aiDifficultyButton.IsEnabled());
        EXPECT_FALSE(ai.aiStyleButton.IsEnabled());
        EXPECT_FALSE(RowOf(2).statusButton.IsVisible()) << "a slot that cannot be opened shows an empty row";
        EXPECT_FALSE(RowOf(2).nameLabel.IsVisible());
    }
}

TEST_F(PlayerSetupTable, WhenEverySlotIsHumanNoThemeButtonIsEnabled) {
    setup.type = PlayerSetupType::MultiPlayerLANHostSkirmish;
    MakeLocalHuman(0);
    // Fills the remaining slots, with IDs from 21 upward so that no two players share one. Each
    // slot starts with the colour of its own index, so now every colour is held by a human and no
    // row has another to change to.
    for (int i = 1; i < PlayerSetup::MaxNormalPlayerCount; ++i) MakeRemoteHuman(i, 20 + i);
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        EXPECT_TRUE(RowOf(i).themeButton.IsVisible());
        EXPECT_FALSE(RowOf(i).themeButton.IsEnabled()) << i;
    }
    // One slot leaving human hands is enough to switch the button of another row on again, without
    // any colour index being changed.
    setup.slots[5].status = PlayerSetupSlotStatus::AI;
    EXPECT_TRUE(RowOf(0).themeButton.IsEnabled()) << "a computer player's colour is on offer";
}

TEST_F(PlayerSetupTable, AReadyJoinerCanNoLongerChangeRaceTeamOrTheme) {
    setup.type = PlayerSetupType::MultiPlayerLANClientSkirmish;
    // The host sits in row 0 and this machine's player in row 2, so the own row is not simply the
    // first one.
    MakeRemoteHuman(0, kHostID);
    MakeLocalHuman(2);
    // A computer player's colour counts as free to take, so the theme button has something to
    // offer before the ready flag is set.
    setup.slots[3].status = PlayerSetupSlotStatus::AI;
    Row& own = RowOf(2);
    EXPECT_TRUE(own.raceButton.IsEnabled());
    EXPECT_TRUE(own.teamButton.IsEnabled());
    EXPECT_TRUE(own.themeButton.IsEnabled());
    EXPECT_TRUE(own.readyToStartButton.IsVisible());
    EXPECT_TRUE(own.readyToStartButton.IsEnabled());
    EXPECT_FALSE(RowOf(0).teamButton.IsEnabled()) << "a joiner edits only its own row";
    // The flag is written straight into the setup and the row is not painted again; the checks
    // below rely on the enabled state being worked out at the moment of the question.
    setup.slots[2].isReadyToStart = true;
    EXPECT_FALSE(own.raceButton.IsEnabled());
    EXPECT_FALSE(own.teamButton.IsEnabled());
    EXPECT_FALSE(own.themeButton.IsEnabled());
    EXPECT_TRUE(own.readyToStartButton.IsEnabled()) << "the ready flag can still be cleared";
    own.readyToStartButton.OnScreenButtonPressed(&own.readyToStartButton, ButtonPressSource::CURSOR_BUTTON_1);
    // The press sends the opposite of the flag in the setup: it is true there, so false goes out.
    EXPECT_FALSE(TheChange(2).isReadyToStart);
    EXPECT_TRUE(setup.slots[2].isReadyToStart) << "the host answers; the table does not write";
}

TEST_F(PlayerSetupTable, SteppingControlsWrapAndSendOneSlotChange) {
    setup.type = PlayerSetupType::SinglePlayerNewGame;
    MakeLocalHuman(0);
    setup.slots[1].status = PlayerSetupSlotStatus::AI;
    // One table row of a stepping test: the value before the press, the source of the press and
    // the value that must be sent.
    struct Case {
        const char* what;
        int start;
        int source;
        int expected;
    };
    // Teams run from 0 to 9 and wrap at both ends. Cursor button 0, Enter and the gamepad's accept
    // step forward, cursor button 1 steps backward.
    const Case teams[] = {{"team 9 forward", 9, ButtonPressSource::CURSOR_BUTTON_0, 0},
                          {"team 0 backward", 0, ButtonPressSource::CURSOR_BUTTON_1, 9},
                          {"team by Enter", 4, ButtonPressSource::ENTER_KEY, 5},
                          {"team by gamepad", 4, ButtonPressSource::GAMEPAD_ACCEPT, 5}};
    Row& row = table.rows[1];
    for (const Case& c : teams) {
        SCOPED_TRACE(c.what);
        // The press does not write the setup, so the start value is set for each case and no case
        // builds on the one before.
        setup.slots[1].teamIndex = c.start;
        row.teamButton.OnScreenButtonPressed(&row.teamButton, c.source);
        EXPECT_EQ(TheChange(1).teamIndex, c.expected);
        EXPECT_EQ(setup.slots[1].teamIndex, c.start);
    }
    // Sources 1 and 2 step forward and backward here. Easy and Impossible are the two ends of the
    // list, so both cases test the wrap.
    const Case difficulties[] = {{"Impossible forward", PlayerAIDifficulty::Impossible, 1, PlayerAIDifficulty::Easy},
                                 {"Easy backward", PlayerAIDifficulty::Easy, 2, PlayerAIDifficulty::Impossible}};
    for (const Case& c : difficulties) {
        SCOPED_TRACE(c.what);
        setup.slots[1].aiDifficulty = c.start;
        row.aiDifficultyButton.OnScreenButtonPressed(&row.aiDifficultyButton, c.source);
        EXPECT_EQ(TheChange(1).aiDifficulty, c.expected);
    }
    // Random is an ordinary member of the style list, at its start, so stepping past Economic
    // lands on it.
    const Case styles[] = {{"Economic forward", PlayerAIStyle::Economic, 1, PlayerAIStyle::Random},
                           {"Random backward", PlayerAIStyle::Random, 2, PlayerAIStyle::Economic}};
    for (const Case& c : styles) {
        SCOPED_TRACE(c.what);
        setup.slots[1].aiStyle = c.start;
        row.aiStyleButton.OnScreenButtonPressed(&row.aiStyleButton, c.source);
        // Kept in a variable because TheChange clears the record, while two fields of the same
        // change are checked.
        const PlayerSetupSlot sent = TheChange(1);
        EXPECT_EQ(sent.aiStyle, c.expected);
        // The team is still 4, left in the setup by the last team case; a change built from a
        // default slot instead of the present one could lose it.
        EXPECT_EQ(sent.teamIndex, setup.slots[1].teamIndex) << "the rest of the slot is sent as it is";
    }
}

TEST_F(PlayerSetupTable, TheStatusStepsThroughTheOfferedStatusesAndAHumanRowSendsNothing) {
    setup.type = PlayerSetupType::MultiPlayerLANHostSkirmish;
    MakeLocalHuman(0);
    MakeRemoteHuman(1, 30);
    setup.slots[2].status = PlayerSetupSlotStatus::AI;
    Row& row = table.rows[2];
    using S = PlayerSetupSlotStatus;
    // The offered list is AI, Closed, Available and round again. Human is not part of it: a slot
    // becomes human by someone joining, not by stepping.
    const int forward[][2] = {{S::AI, S::Closed}, {S::Closed, S::Available}, {S::Available, S::AI}};
    for (const auto& step : forward) {
        // Each step starts from a status set by hand, because the press before it only sent its
        // result and left the setup alone.
        setup.slots[2].status = step[0];
        row.statusButton.OnScreenButtonPressed(&row.statusButton, ButtonPressSource::CURSOR_BUTTON_0);
        EXPECT_EQ(TheChange(2).status, step[1]) << step[0];
    }
    setup.slots[2].status = S::AI;
    row.statusButton.OnScreenButtonPressed(&row.statusButton, ButtonPressSource::CURSOR_BUTTON_1);
    EXPECT_EQ(TheChange(2).status, S::Available) << "backward wraps to the end of the list";

    Row& own = RowOf(0);
    EXPECT_FALSE(own.statusButton.IsEnabled()) << "a host never changes its own status";
    // The handler is called directly, past the disabled state, so this shows that the handler
    // itself sends no slot change for a human row. The next line does the same for the remote
    // player's row.
    own.statusButton.OnScreenButtonPressed(&own.statusButton, ButtonPressSource::CURSOR_BUTTON_0);
    table.rows[1].statusButton.OnScreenButtonPressed(&table.rows[1].statusButton, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_TRUE(SentSlotChanges().empty()) << "a human row's removal goes through the server, not a slot change";
}

TEST_F(PlayerSetupTable, AHostPressingAHumanRowsStatusRemovesThatPlayer) {
    using S = PlayerSetupSlotStatus;
    constexpr NetworkPlayerID kRemote = 30;
    // Presses a row's status button without painting the row, so the handler works from the setup
    // as it is at that moment.
    const auto press = [this](int i) {
        table.rows[i].statusButton.OnScreenButtonPressed(&table.rows[i].statusButton, ButtonPressSource::CURSOR_BUTTON_0);
    };
    // This machine runs the game server (its client joined to it): the remote player's
    // connection is closed.
    network->HostServer(kLocalID);
    // The connection has to exist before the press, since its disappearance is what shows the
    // removal. The returned number serves only the failure message.
    const int connection = network->AcceptClient(kRemote);
    setup.type = PlayerSetupType::MultiPlayerLANHostSkirmish;
    MakeLocalHuman(0);
    MakeRemoteHuman(1, kRemote);
    // In contrast to the host's own row, the status button of a remote human is enabled for the
    // host.
    ASSERT_TRUE(table.rows[1].statusButton.IsEnabled());
    press(1);
    // FindConnection answers -1 when the player has no connection.
    EXPECT_EQ(TheGame()->networkSystem->GetGameServer().FindConnection(kRemote), -1) << "connection " << connection;
    EXPECT_TRUE(SentSlotChanges().empty()) << "the slot follows from the departure";

    // A game hosted through the lobby service: the service is asked to remove the player.
    network = std::make_unique<FakeNetwork>(*TheGame()->networkSystem);
    // The new fake knows nothing of the connections made above, so the client joins its host again
    // and the lobby is connected before the press.
    network->ConnectClient(kLocalID, kHostID);
    network->ConnectLobby();
    setup.type = PlayerSetupType::MultiPlayerQELHostSkirmish;
    // Set again so that this half does not depend on what the first removal did to the slot.
    setup.slots[1].status = S::Human;
    press(1);
    int removals = 0;
    for (const FakeNetwork::SentPacket& packet : network->Sent()) {
        // Other packets may have been recorded as well, so those of another side or another kind
        // are passed over.
        if (packet.side != FakeNetwork::Side::Lobby || packet.packetId != LobbyPacketId::RemovePlayerFromGame) continue;
        ++removals;
        // The payload is the player's ID and nothing else. Its size is checked first because the
        // copy below reads the ID straight from the bytes.
        ASSERT_EQ(packet.payload.size(), 4u);
        NetworkPlayerID id = 0;
        std::memcpy(&id, packet.payload.data(), sizeof(id));
        EXPECT_EQ(id, kRemote);
    }
    // Without this count the test would pass when no removal was sent at all, as the checks in the
    // loop would not run.
    EXPECT_EQ(removals, 1);
}

TEST_F(PlayerSetupTable, AComputerPlayersNameIsTheSafelyFilledFormatOutsideLoadedGames) {
    StartStrings();
    // The label holds a string ID, not the format itself; the string behind it is "%s %s %d".
    table.def.rowDef.nameLabelDef.aiNameFormat = u"IDS_AINAME";
    setup.slots[3].status = PlayerSetupSlotStatus::AI;
    // A stored name that differs from the filled format, so the result tells which of the two was
    // used.
    setup.slots[3].name = u"Stored";
    setup.slots[3].aiDifficulty = PlayerAIDifficulty::Hard;
    setup.slots[3].aiStyle = PlayerAIStyle::Research;
    PlayerSetupWindow::NameLabel& label = table.rows[3].nameLabel;
    for (int type : {5, 6, 1}) {
        setup.type = type;
        // Difficulty and style fill the two %s places. The %d yields no text, so the result ends
        // in the space that stands before it.
        EXPECT_EQ(std::u16string(label.GetText(&label)), u"Hard Researcher ") << type;
    }
    // In these setup types the stored name wins, although the slot is still a computer player with
    // the same difficulty and style.
    for (int type : {7, 8, 3}) {
        setup.type = type;
        EXPECT_EQ(std::u16string(label.GetText(&label)), u"Stored") << type;
    }
}

TEST_F(PlayerSetupTable, RestingOnTheStatusButtonFillsItsCardWithTheStatus) {
    StartStrings();
    setup.slots[6].status = PlayerSetupSlotStatus::AI;
    PlayerSetupWindow::StatusButton& status = table.rows[6].statusButton;
    // The card is filled while the cursor event is handled, so no paint is needed before reading
    // it. The true result means that the button took the event.
    EXPECT_TRUE(status.OnCursorOver({0, 0}));
    // Title and description come from two string IDs that carry the slot's status in their names,
    // here the pair for AI.
    EXPECT_EQ(std::u16string(status.infoCard.title), u"Computer");
    EXPECT_EQ(std::u16string(status.infoCard.description), u"Plays itself");
}

TEST_F(PlayerSetupTable, TheTeamTextShowsTheTeamFromOne) {
    StartStrings();
    table.def.rowDef.teamButtonDef.teamTextFormatId = u"IDS_TEAM";
    setup.slots[4].teamIndex = 9;
    // Index 9 is shown as 9 + 1 = 10. The format is "Team %d%s", and its %s adds nothing for this
    // team.
    EXPECT_EQ(std::u16string(table.rows[4].teamButton.GetText()), u"Team 10");
}

TEST_F(PlayerSetupTable, ThePickerFromARowRefusesOnlyOtherHumansColours) {
    setup.type = PlayerSetupType::MultiPlayerLANHostSkirmish;
    MakeLocalHuman(0);
    MakeRemoteHuman(1, 30);
    setup.slots[2].status = PlayerSetupSlotStatus::AI;
    PlayerSetupWindow::ThemeButton& own = table.rows[0].themeButton;
    // These answers rest on each slot starting with the colour of its own index, so asking for
    // colour 1 means asking for the colour of slot 1.
    EXPECT_TRUE(own.IsColorAvailable(0)) << "the row's own colour";
    EXPECT_FALSE(own.IsColorAvailable(1)) << "another human's colour";
    EXPECT_TRUE(own.IsColorAvailable(2)) << "a computer player's colour";
    EXPECT_TRUE(own.IsColorAvailable(5)) << "a closed slot's colour";

    Window screen(u"Screen");
    screen.SetArea({0, 0, 1024, 768});
    // The picker is a member of the table but is shown inside the owning screen, so it has to be
    // added there before a press can open it.
    table.AddDialogsTo(screen);
    own.OnScreenButtonPressed(&own, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_TRUE(table.themePicker.IsVisible());
    // The picker is shared by all rows; its owner is what ties an accepted choice to the row that
    // opened it.
    EXPECT_EQ(table.themePicker.owner, &own);
    ASSERT_EQ(table.themePicker.colorButtons.Size(), 10);
    Color greyed;
    table.themePicker.colorButtons[1]->GetColor(greyed);
    // The refused colour stays in the grid as a greyed button, so button indexes and colour
    // indexes remain the same.
    EXPECT_EQ(greyed, colours.subValue);
    EXPECT_EQ(table.themePicker.selectedColorIndex, 0);
    // Pressing a colour changes the selection inside the picker. The slot change is sent by the
    // accept button on the next line.
    table.themePicker.colorButtons[2]->OnPressed();
    table.themePicker.OnScreenButtonPressed(&table.themePicker.acceptButton, ButtonPressSource::CURSOR_BUTTON_0);
    const PlayerSetupSlot sent = TheChange(0);
    EXPECT_EQ(sent.colorIndex, 2);
    EXPECT_EQ(sent.themeIndex, 0);
    EXPECT_EQ(setup.slots[0].colorIndex, 0);
    // The screen is local and goes before the table does, so the table's dialogs are taken out of
    // it first.
    table.RemoveDialogsFrom(screen);
}

// The ninth control of a row is the online player-info button: no lobby service runs here, so
// no human row shows it in any setup; pressed, it opens the table's dialog for the slot's
// player, which the owning screen holds between the theme picker and the race dialog.
TEST_F(PlayerSetupTable, ThePlayerInfoButtonStaysHiddenWithoutALobbyServiceAndOpensTheDialog) {
    MakeLocalHuman(0);
    MakeRemoteHuman(1, 30);
    setup.slots[1].name = u"Remote Ann";
    // Runs through the setup types 0 to 13, for both the local and the remote human, so the hidden
    // button cannot depend on the type or on who owns the row.
    for (int type = 0; type <= 13; ++type) {
        SCOPED_TRACE(type);
        setup.type = type;
        for (int slot : {0, 1}) {
            Row& row = RowOf(slot);
            EXPECT_EQ(std::u16string(row.qelPlayerInfoButton.GetName()), u"QELPlayerInfoWindow");
            EXPECT_EQ(row.qelPlayerInfoButton.GetParent(), &row);
            EXPECT_FALSE(row.qelPlayerInfoButton.IsVisible());
            EXPECT_FALSE(setup.GetSlotPermissions(slot).isPlayerInfoShown);
        }
    }
    Window screen(u"Screen");
    screen.SetArea({0, 0, 1024, 768});
    table.AddDialogsTo(screen);
    // The size is asserted before the three children are read by index.
    ASSERT_EQ(screen.GetChildren().Size(), 3);
    EXPECT_EQ(screen.GetChildren()[0], static_cast<Window*>(&table.themePicker));
    EXPECT_EQ(screen.GetChildren()[1], static_cast<Window*>(&table.playerInfoDialog));
    EXPECT_EQ(screen.GetChildren()[2], static_cast<Window*>(&table.raceSelectDialog));
    EXPECT_FALSE(table.playerInfoDialog.IsVisible());
    PlayerSetupWindow::QELPlayerInfoButton& button = table.rows[1].qelPlayerInfoButton;
    // Visible and enabled are separate answers: the button is hidden here and still reports itself
    // as enabled.
    EXPECT_TRUE(button.IsWindowEnabled(&button));
    button.OnScreenButtonPressed(&button, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_TRUE(table.playerInfoDialog.IsVisible());
    // The title is the name in the slot of the pressed row, which shows that the dialog was filled
    // for slot 1.
    EXPECT_EQ(std::u16string(table.playerInfoDialog.GetTitle()), u"Remote Ann");
    EXPECT_TRUE(SentSlotChanges().empty()) << "the button changes no slot";
    table.RemoveDialogsFrom(screen);
    EXPECT_EQ(screen.GetChildren().Size(), 0);

    WindowDefs defs;
    table.RegisterWindowDefs(defs);
    std::vector<std::u16string> names;
    // The names are compared as an ordered list, so a new definition file for the table has to be
    // added below at the place where it is registered.
    for (int i = 0; i < defs.GetFileCount(); ++i) names.push_back(defs.GetFile(i).name.CStr());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"PlayerSetup", u"PlayerThemePickerDialog", u"PlayerThemeButton",
                                                  u"QELPlayerInfoDialog", u"RaceSelectDialog"}));
    table.UnregisterWindowDefs(defs);
    EXPECT_EQ(defs.GetFileCount(), 0);
}

TEST_F(PlayerSetupTable, SteppingTheRacePastTheLastRaceGivesRandomThenTheFirst) {
    setup.type = PlayerSetupType::SinglePlayerNewGame;
    MakeLocalHuman(0);
    Row& row = table.rows[0];
    setup.slots[0].isRaceRandom = false;
    // SecondRace is the last race of the list, so one step forward leaves the named races.
    setup.slots[0].raceIfNotRandom = EntityDefName(u"SecondRace");
    row.raceButton.OnScreenButtonPressed(&row.raceButton, ButtonPressSource::CURSOR_BUTTON_0);
    const PlayerSetupSlot random = TheChange(0);
    // Random sits between the last and the first race, as one more stop of the cycle.
    EXPECT_TRUE(random.isRaceRandom);
    EXPECT_TRUE(random.actualRace.IsValid()) << "a random race draws its actual race at once";

    // Puts the sent slot into the setup, as the press left it unchanged. Without this the second
    // press would start from SecondRace again and give random once more.
    setup.slots[0] = random;
    row.raceButton.OnScreenButtonPressed(&row.raceButton, ButtonPressSource::CURSOR_BUTTON_0);
    const PlayerSetupSlot first = TheChange(0);
    EXPECT_FALSE(first.isRaceRandom);
    EXPECT_EQ(std::u16string(first.raceIfNotRandom.GetName()), u"HeadlessPlayer");
    // For a named race the chosen and the actual race are the same; they can differ only while the
    // race is random.
    EXPECT_EQ(std::u16string(first.actualRace.GetName()), u"HeadlessPlayer");
}

TEST_F(PlayerSetupTable, TheThemeAndRaceIconsComeFromTheRacesGroups) {
    PlayerLookFiles looks(game, 4);
    setup.slots[0].isRaceRandom = true;
    setup.slots[0].themeIndex = 6;
    EXPECT_EQ(table.rows[0].themeButton.GetIconBrush(), PlayerLookFiles::Theme(PlayerThemeType::PlanetIcon, 6))
        << "a random race shows the default group";
    setup.slots[0].isRaceRandom = false;
    EXPECT_EQ(table.rows[0].themeButton.GetIconBrush(), nullptr) << "the race's own group is not loaded";
    EXPECT_EQ(table.rows[0].raceButton.GetIconBrush(), nullptr);
    setup.slots[0].colorIndex = 4;
    Color tint;
    table.rows[0].themeButton.SetAlpha(0.5f);
    table.rows[0].themeButton.GetIconColor(tint);
    // The red of player colour 4 shows which colour was used, and the last component is the
    // button's own alpha of 0.5.
    EXPECT_EQ(tint, Color(colours.playerColors[4].r, 0.5f, 0.5f, 0.5f));
}

TEST_F(PlayerSetupTable, TheDefinitionReadsTheNineItemSectionsInline) {
    // The keys that all eight button sections share. Each section below starts with them and adds
    // the keys of its own; the theme button has no further ones, and the name label has a
    // different set.
    std::string look = "\tarea [ 1 , 2 , 3 , 4 ]\n\tfontId \"ButtonLabel\"\n\ticonOffsetFromLeft 0\n"
                       "\ttextOffsetFromLeft 0\n\tunderlay \"\"\n\toverlay \"\"\n";
    std::string body = "rowSize [ 300 , 25 ]\nstartTopLeft [ 4 , 5 ]\n";
    body += "nameLabelDef\n\tarea [ 0 , 0 , 9 , 9 ]\n\tfontId \"ButtonLabel\"\n"
            "\tactiveHumanColor [ 1 , 1 , 1 , 1 ]\n\thumanColor [ 1 , 1 , 1 , 1 ]\n\tnonHumanColor [ 1 , 1 , 1 , 1 ]\n"
            "\taiNameFormat \"IDS_AINAME\"\n";
    body += "themeButtonDef\n" + look;
    body += "raceButtonDef\n" + look + "\trandomRaceNameStringId \"IDS_RANDOM\"\n\trandomRacePictureIcon \"R\"\n";
    body += "statusButtonDef\n" + look;
    // The position in this list is the index in the icon array: Available 0, AvailableForFriend 1,
    // Human 2, AI 3, Closed 4. The check of icons[3] below therefore expects "SAI".
    for (const char* s : {"Available", "AvailableForFriend", "Human", "AI", "Closed"}) {
        body += std::string("\tslotStatusIcon-") + s + " \"S" + s + "\"\n";
    }
    body += "readyToStartButtonDef\n" + look +
            "\treadyToStartBrushAnimationTrue \"PlayerSetupReadyToStartTrue\"\n"
            "\treadyToStartBrushAnimationFalse \"PlayerSetupReadyToStartFalse\"\n";
    body += "teamButtonDef\n" + look + "\tteamTextFormatId \"IDS_TEAM\"\n";
    for (int i = 0; i < 10; ++i) body += "\tteamIcon-" + std::to_string(i) + " \"T" + std::to_string(i) + "\"\n";
    body += "aiDifficultyButtonDef\n" + look;
    // Six difficulties, so Impossible is read back from index 5.
    for (const char* s : {"Easy", "Medium", "Hard", "Unfair", "Nightmare", "Impossible"}) {
        body += std::string("\taiDifficultyIcon-") + s + " \"D" + s + "\"\n";
    }
    body += "aiStyleButtonDef\n" + look;
    for (const char* s : {"Random", "Aggressive", "Defensive", "Research", "Economic"}) {
        body += std::string("\taiStyleIcon-") + s + " \"Y" + s + "\"\n";
    }
    body += "qelPlayerInfoButtonDef\n" + look + "\ticon \"QInfo\"\n";
    body += "useRaceSelectDialog TRUE\n";
    PlayerSetupWindow::Def def;
    ASSERT_TRUE(ReadRecordFromText(def, body));
    EXPECT_EQ(def.startTopLeft, (Point{4, 5}));
    // The text gives left 1, top 2, width 3 and height 4, so the right edge is 1 + 3 = 4 and the
    // bottom 2 + 4 = 6.
    EXPECT_EQ(def.rowDef.themeButtonDef.look.area, (Rectangle{1, 2, 4, 6})) << "an area is stored as corner and size";
    EXPECT_EQ(std::u16string(def.rowDef.statusButtonDef.icons[3].GetName()), u"SAI");
    EXPECT_EQ(std::u16string(def.rowDef.teamButtonDef.teamIcons[9].GetName()), u"T9");
    EXPECT_EQ(std::u16string(def.rowDef.aiDifficultyButtonDef.icons[5].GetName()), u"DImpossible");
    EXPECT_EQ(std::u16string(def.rowDef.aiStyleButtonDef.icons[4].GetName()), u"YEconomic");
    EXPECT_EQ(std::u16string(def.rowDef.qelPlayerInfoButtonDef.icon.GetName()), u"QInfo");
    // The text names the animation, while the field holds its enum value as a number.
    EXPECT_EQ(def.rowDef.readyToStartButtonDef.readyToStartBrushAnimationFalse,
              static_cast<int>(BrushAnimationType::PlayerSetupReadyToStartFalse));
    // Reading keeps the ID as text; the string behind it is looked up when the label is shown.
    EXPECT_EQ(def.rowDef.nameLabelDef.aiNameFormat, FixedString<256>(u"IDS_AINAME"));
    EXPECT_TRUE(def.useRaceSelectDialog);
}

}  // namespace
}  // namespace Zorv::Testing

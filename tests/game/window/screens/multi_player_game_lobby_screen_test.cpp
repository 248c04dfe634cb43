// The local-network lobby: who may start and leave, read-only options on a joined machine,
// the option buttons of a saved game, the setups the front end hands on (the options-changed
// line after the first one only, an empty chat after leaving), Enter sending the chat entry
// (an empty one too), the victory lines, and accepting either dialog writing both sets of
// options and sending the setup on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/archive/bit_stream_archive.h"
#include "engine/render/font/font_id.h"
#include "engine/window/focus_window.h"
#include "engine/window/main_window.h"
#include "engine/window/window_painter.h"
#include "game/command/command_system.h"
#include "game/command/types/session_commands.h"
#include "game/session/game.h"
#include "game/core/game_save_system.h"
#include "game/player/game_setup.h"
#include "game/userinput/user_input_system.h"
#include "game/window/screens/multi_player_game_lobby_screen.h"
#include "game/window/support/front_end.h"
#include "support/front_end_requests.h"
#include "support/draw_record.h"
#include "support/lobby_fixture.h"
#include "support/report_recorder.h"
#include "support/scripted_input.h"

namespace Zorv::Testing {
namespace {

class MultiPlayerLobby : public LobbyFixture {
protected:
    MultiPlayerLobby() : gameSetup(*TheGame()->gameSetup), lobby(gameSetup) {
        previousFrontEnd = g_FrontEnd;
        g_FrontEnd = &frontEnd;
        for (ScreenButton* button : {&lobby.backButton, &lobby.startGameButton, &lobby.openGameOptionsDialogButton,
                                     &lobby.openVictoryOptionsDialogButton}) {
            button->SetPlaysPressSound(false);
        }
    }
    ~MultiPlayerLobby() override {
        gameSetup.playerSetup = PlayerSetup();
        gameSetup.galaxySetup = GalaxySetup();
        gameSetup.hostingMode = GameSetup::None;
        g_FrontEnd = previousFrontEnd;
    }
    // The fixture's slots as the game's setup of the type.
    void UseSetup(int type) {
        setup.type = type;
        gameSetup.playerSetup = setup;
    }
    std::vector<int> SentCommandIds() const {
        std::vector<int> ids;
        for (const auto& packet : network->Sent()) {
            BitStreamArchive stream(packet.payload.data(), static_cast<int>(packet.payload.size()));
            CommandSystem::CommandHeader header;
            header.ReadContents(stream);
            ids.push_back(header.commandId);
        }
        return ids;
    }
    // The first sent packet read as a lobby chat line (command 11).
    void ReadFirstSentChatLine(LobbyChatMessageCommand& line) const {
        if (network->Sent().empty()) {
            ADD_FAILURE() << "nothing sent";
            return;
        }
        const auto& packet = network->Sent()[0];
        BitStreamArchive stream(packet.payload.data(), static_cast<int>(packet.payload.size()));
        CommandSystem::CommandHeader header;
        header.ReadContents(stream);
        EXPECT_EQ(header.commandId, 11);
        line.ReadContents(stream);
    }
    std::vector<std::u16string> ChatLines() {
        std::vector<std::u16string> lines;
        for (int i = 0; i < lobby.chatReceivedTextList.GetItemCount(); ++i) {
            lines.push_back(lobby.chatReceivedTextList.GetItem(i).text.CStr());
        }
        return lines;
    }

    GameSetup& gameSetup;
    FrontEnd frontEnd;
    FrontEndRequests frontEndRequests{frontEnd};
    FrontEnd* previousFrontEnd = nullptr;
    MultiPlayerGameLobbyScreen lobby;
    ReportRecorder reports;
};

TEST_F(MultiPlayerLobby, StartNeedsEveryHumanReadyAndASecondPlayerAndNeverOnAJoinedMachine) {
    MakeLocalHuman(0);
    const struct {
        int type;
        bool hostReady;
        int aiSlot;
        bool canStart;
    } cases[] = {
        {PlayerSetupType::MultiPlayerLANHostSkirmish, true, -1, false},  // alone
        {PlayerSetupType::MultiPlayerLANHostSkirmish, false, 3, false},  // not ready
        {PlayerSetupType::MultiPlayerLANHostSkirmish, true, 3, true},
        {PlayerSetupType::MultiPlayerLANHostLoadSavedGame, true, 3, true},
        {PlayerSetupType::MultiPlayerLANClientSkirmish, true, 3, false},
        {PlayerSetupType::MultiPlayerLANClientLoadSavedGame, true, 3, false},
    };
    for (const auto& c : cases) {
        setup.slots[0].isReadyToStart = c.hostReady;
        setup.slots[3].status = c.aiSlot == 3 ? PlayerSetupSlotStatus::AI : PlayerSetupSlotStatus::Closed;
        UseSetup(c.type);
        EXPECT_EQ(lobby.startGameButton.IsEnabled(), c.canStart) << c.type << " ready " << c.hostReady << " ai " << c.aiSlot;
        // A ready player must clear the flag before leaving.
        EXPECT_EQ(lobby.backButton.IsEnabled(), !c.hostReady);
    }
}

TEST_F(MultiPlayerLobby, OnlyAHostMayChangeTheOptionsAndASavedGameKeepsItsOwn) {
    const struct {
        int type;
        bool readOnly;
    } types[] = {
        {PlayerSetupType::MultiPlayerLANHostSkirmish, false},        {PlayerSetupType::MultiPlayerLANClientSkirmish, true},
        {PlayerSetupType::MultiPlayerLANHostLoadSavedGame, false},   {PlayerSetupType::MultiPlayerLANClientLoadSavedGame, true},
        {PlayerSetupType::Invalid, true},
    };
    for (const auto& t : types) {
        UseSetup(t.type);
        EXPECT_EQ(lobby.AreOptionsReadOnly(), t.readOnly) << t.type;
        // On a joined machine the dialogs show the host's choices only.
        EXPECT_EQ(lobby.gameOptionsDialog.areTeamsLockedButton.IsEnabled(), !t.readOnly) << t.type;
    }
    GalaxySetup saved;
    saved.savedGameType = GameSaveType::MultiPlayer;
    saved.savedGameFileName = u"Old";
    lobby.OnGalaxySetupReceived(saved);
    EXPECT_FALSE(lobby.openGameOptionsDialogButton.IsEnabled());
    EXPECT_FALSE(lobby.openVictoryOptionsDialogButton.IsEnabled());
    lobby.OnGalaxySetupReceived(GalaxySetup());
    EXPECT_TRUE(lobby.openGameOptionsDialogButton.IsEnabled());
    EXPECT_TRUE(lobby.openVictoryOptionsDialogButton.IsEnabled());
}

TEST_F(MultiPlayerLobby, TheFrontEndHandsOnSetupsAndAChangeAfterTheFirstPostsOneLine) {
    GalaxySetup first;
    first.gameOptions.areTeamsLocked = true;
    frontEnd.multiPlayerGameLobbyScreen = &lobby;
    frontEnd.OnGalaxySetupReceived(first);
    EXPECT_TRUE(ChatLines().empty()) << "the first setup after showing is no change";
    EXPECT_FALSE(lobby.isWaitingForFirstSetup);
    EXPECT_TRUE(lobby.gameOptionsDialog.areTeamsLockedButton.value);

    frontEnd.OnGalaxySetupReceived(first);
    EXPECT_TRUE(ChatLines().empty()) << "the same options";
    GalaxySetup second = first;
    second.gameOptions.researchVictoryEnabled = !first.gameOptions.researchVictoryEnabled;
    frontEnd.OnGalaxySetupReceived(second);
    EXPECT_EQ(ChatLines(), (std::vector<std::u16string>{u"IDSChatFormatGameSetupChanged"}));

    // Leaving and coming back: an empty chat, and the next setup is the first again.
    lobby.AddLobbyChatLine(u"Guest: hi");
    lobby.chatEntry.textEntry.SetText(u"half typed");
    lobby.Show();
    lobby.Hide();
    EXPECT_TRUE(ChatLines().empty());
    EXPECT_EQ(std::u16string(lobby.chatEntry.textEntry.GetText()), u"");
    EXPECT_TRUE(lobby.isWaitingForFirstSetup);
    frontEnd.OnGalaxySetupReceived(first);
    EXPECT_TRUE(ChatLines().empty());
    frontEnd.multiPlayerGameLobbyScreen = nullptr;
}

TEST_F(MultiPlayerLobby, EnterInTheChatEntrySendsItsTextEvenEmptyAndTheLineComesBackFormatted) {
    MakeLocalHuman(2);
    setup.slots[2].name = u"Me";
    UseSetup(PlayerSetupType::MultiPlayerLANClientSkirmish);
    // The lobby owns the focus list of its controls.
    ASSERT_EQ(lobby.chatEntry.textEntry.GetFocusWindow(), static_cast<FocusWindow*>(&lobby));
    lobby.SetFocusedWindow(&lobby.backButton);
    EXPECT_FALSE(lobby.OnKeyboardEvent({KeyboardEventKind::Enter, 0, 1}));
    EXPECT_TRUE(network->Sent().empty()) << "the entry does not have the keyboard";
    lobby.SetFocusedWindow(&lobby.chatEntry.textEntry);
    for (const Char* text : {u"", u"%s%n hello"}) {
        network->ClearSent();
        lobby.chatEntry.textEntry.SetText(text);
        EXPECT_FALSE(lobby.OnKeyboardEvent({KeyboardEventKind::Enter, 0, 1})) << "the key goes on";
        ASSERT_EQ(network->Sent().size(), 1u);
        LobbyChatMessageCommand sent;
        ReadFirstSentChatLine(sent);
        EXPECT_EQ(std::u16string(sent.message.CStr()), std::u16string(text));
        EXPECT_EQ(sent.fromPlayerIndex, 2);
        EXPECT_EQ(std::u16string(lobby.chatEntry.textEntry.GetText()), u"");
        // Every machine runs the relayed command: the slot's name and the text, never a format.
        sent.Execute(nullptr);
    }
    EXPECT_EQ(ChatLines(), (std::vector<std::u16string>{u"Me: ", u"Me: %s%n hello"}));
}

TEST_F(MultiPlayerLobby, EachEnabledVictoryConditionDrawsALineWithoutGaps) {
    lobby.SetArea({100, 50, 1124, 818});
    lobby.victoryInfoPosition = {30, 40};
    lobby.spaceBetweenVictoryInfo = 20;
    lobby.victoryInfoFont = FontID::Label;
    GameOptions& options = gameSetup.galaxySetup.gameOptions;
    const auto lines = [&] {
        g_WindowPainter->Flush();
        DrawRecord record;
        lobby.Paint({0, 0});
        g_WindowPainter->Flush();
        std::vector<std::pair<std::u16string, int>> texts;
        for (const auto& call : record.Of(DrawRecord::Kind::Text)) texts.push_back({call.text, call.area.top});
        for (const auto& call : record.Of(DrawRecord::Kind::Text)) EXPECT_EQ(call.area.left, 130);
        return texts;
    };
    options.alliedVictoryEnabled = options.flagshipVictoryEnabled = options.homeworldVictoryEnabled = false;
    options.occupationVictoryEnabled = options.researchVictoryEnabled = options.diplomaticVictoryEnabled = false;
    EXPECT_TRUE(lines().empty());
    options.researchVictoryEnabled = true;
    EXPECT_EQ(lines(), (std::vector<std::pair<std::u16string, int>>{{u"IDS_GAMEOPTION_RESEARCHVICTORY_NAME", 90}}));
    options.alliedVictoryEnabled = true;
    options.diplomaticVictoryEnabled = true;
    EXPECT_EQ(lines(), (std::vector<std::pair<std::u16string, int>>{{u"IDS_GAMEOPTION_ALLIEDVICTORY_NAME", 90},
                                                                     {u"IDS_GAMEOPTION_RESEARCHVICTORY_NAME", 110},
                                                                     {u"IDS_GAMEOPTION_DIPLOMATICVICTORY_NAME", 130}}));
}

TEST_F(MultiPlayerLobby, AcceptingEitherDialogWritesBothSetsAndAHostSendsTheSetup) {
    MakeLocalHuman(0);
    UseSetup(PlayerSetupType::MultiPlayerLANHostSkirmish);
    // This machine hosts, with one other machine joined.
    network->HostServer(kHostID);
    network->AcceptClient(kLocalID + 1);
    network->ClearSent();
    lobby.gameOptionsDialog.SetGameOptions(GameOptions());
    lobby.victoryOptionsDialog.SetVictoryConditions(GameOptions());
    lobby.gameOptionsDialog.areTeamsLockedButton.value = true;
    lobby.victoryOptionsDialog.GetConditionButton(3)->value = !GameOptions().researchVictoryEnabled;
    lobby.OnScreenButtonPressed(&lobby.openVictoryOptionsDialogButton, 1);
    EXPECT_TRUE(lobby.victoryOptionsDialog.IsVisible());
    EXPECT_TRUE(lobby.victoryOptionsDialog.OnAccept());
    const GameOptions& options = gameSetup.galaxySetup.gameOptions;
    EXPECT_TRUE(options.areTeamsLocked) << "the game options come along with the victory conditions";
    EXPECT_EQ(options.researchVictoryEnabled, !GameOptions().researchVictoryEnabled);
    EXPECT_EQ(SentCommandIds(), (std::vector<int>{CommandId::SetGalaxyCreationInfo, CommandId::ChangeClientPlayerSetupType}));

    // A joined machine sends nothing.
    network->ClearSent();
    UseSetup(PlayerSetupType::MultiPlayerLANClientSkirmish);
    lobby.OnOptionsAccepted();
    EXPECT_TRUE(network->Sent().empty());
}

// A joined machine may send a chat line in another slot's name: the host relays a line only
// when its slot is the one of the connection it came by, so every machine shows the sender's
// own name.
TEST_F(MultiPlayerLobby, TheHostRelaysAChatLineOnlyUnderTheSlotOfItsConnection) {
    ReportRecorder reports;
    network = std::make_unique<FakeNetwork>(*TheGame()->networkSystem);
    network->HostServer(kHostID);
    const int guestConnection = network->AcceptClient(20);
    network->AcceptClient(21);
    MakeRemoteHuman(3, 20);
    setup.slots[3].name = u"Guest";
    MakeRemoteHuman(4, 21);
    setup.slots[4].name = u"Other";
    UseSetup(PlayerSetupType::MultiPlayerLANHostSkirmish);
    // In the lobby no game exists yet: the command system runs on no galaxy, so the lobby's
    // setup alone says whose a connection is.
    CommandSystem& commands = *TheGame()->commandSystem;
    Galaxy* const running = commands.GetGalaxy();
    commands.SetGalaxy(nullptr);

    const struct {
        int fromPlayerIndex;
        bool relayed;
    } cases[] = {{4, false}, {0, false}, {-1, false}, {15, false}, {3, true}};
    for (const auto& c : cases) {
        network->ClearSent();
        reports.Clear();
        LobbyChatMessageCommand line;
        line.message = u"hi";
        line.fromPlayerIndex = c.fromPlayerIndex;
        line.senderPlayerIndex = c.fromPlayerIndex;
        BitStreamArchive out;
        CommandSystem::CommandHeader header;
        header.commandId = CommandId::LobbyChatMessage;
        header.senderPlayerIndex = c.fromPlayerIndex;
        header.receiveAction = 1;
        header.WriteContents(out);
        line.WriteContents(out);
        // Writing a sender outside the header's bits reports on this side: only what the host
        // reports counts here.
        reports.Clear();
        network->InjectFromClient(guestConnection, FakeNetwork::Frame(PacketId::GameCommand, out.GetStream()));
        if (!c.relayed) {
            EXPECT_TRUE(network->Sent().empty()) << c.fromPlayerIndex;
            EXPECT_EQ(reports.Logs().size(), 1u) << c.fromPlayerIndex;
            EXPECT_EQ(reports.All().size(), 1u) << c.fromPlayerIndex;
            continue;
        }
        EXPECT_TRUE(reports.IsEmpty());
        ASSERT_EQ(network->Sent().size(), 2u) << "to both machines";
        // What every machine runs: the sender's own name.
        LobbyChatMessageCommand relayed;
        ReadFirstSentChatLine(relayed);
        relayed.Execute(nullptr);
        EXPECT_EQ(ChatLines(), (std::vector<std::u16string>{u"Guest: hi"}));
    }
    commands.SetGalaxy(running);
    reports.Clear();
}

// The lobby shown under the main window as the front end shows it: the keyboard reaches the
// chat entry once it is clicked, and Enter there sends the typed line. Before that, typed
// keys and Enter go nowhere: the button that joined the lobby's focus list first is not
// pressed by Enter.
TEST_F(MultiPlayerLobby, AClickedChatEntryTakesTheTypedLineAndEnterSendsIt) {
    constexpr int kKeyEnter = 0x1C;
    MakeLocalHuman(2);
    setup.slots[2].name = u"Me";
    UseSetup(PlayerSetupType::MultiPlayerLANClientSkirmish);
    ASSERT_NE(g_MainWindow, nullptr);
    const Rectangle savedArea = g_MainWindow->GetArea();
    g_MainWindow->SetArea({0, 0, 1024, 768});
    g_MainWindow->GetProxyTopLevelChild().AddChild(&lobby);
    lobby.SetVisible(true);
    // The test's data hold no layouts: the entry is placed by hand, parents first.
    lobby.chatEntry.SetArea({100, 600, 700, 630});
    lobby.chatEntry.textEntry.SetArea({100, 600, 700, 630});
    ScriptedInput input;
    UserInputSystem system;
    auto type = [&](const std::u16string& text) {
        ASSERT_TRUE(input.Type(text));
        system.Update();
    };
    auto enter = [&] {
        input.Tap(kKeyEnter);
        system.Update();
    };

    ASSERT_EQ(lobby.GetFocused(), &lobby.backButton) << "the first control that joined";
    type(u"lost");
    enter();
    EXPECT_EQ(std::u16string(lobby.chatEntry.textEntry.GetText()), u"");
    EXPECT_TRUE(network->Sent().empty());
    EXPECT_EQ(frontEnd.pendingScreenIndex, -1) << "Enter pressed the focused back button";

    const Point middle{400, 615};
    const int button = 0;
    g_MainWindow->DispatchCursorEvent(CursorEventKind::CursorDown, u"CursorDown", &middle, &button, nullptr);
    g_MainWindow->DispatchCursorEvent(CursorEventKind::CursorUp, u"CursorUp", &middle, &button, nullptr);
    ASSERT_TRUE(lobby.chatEntry.textEntry.IsFocused());
    type(u"Good luck, all!");
    EXPECT_EQ(std::u16string(lobby.chatEntry.textEntry.GetText()), u"Good luck, all!");
    enter();
    ASSERT_EQ(network->Sent().size(), 1u);
    LobbyChatMessageCommand sent;
    ReadFirstSentChatLine(sent);
    EXPECT_EQ(std::u16string(sent.message.CStr()), u"Good luck, all!");
    EXPECT_EQ(sent.fromPlayerIndex, 2);
    EXPECT_EQ(std::u16string(lobby.chatEntry.textEntry.GetText()), u"");
    EXPECT_TRUE(lobby.chatEntry.textEntry.IsFocused()) << "the entry keeps the keyboard for the next line";

    // A hidden lobby takes no keys.
    lobby.SetVisible(false);
    type(u"late");
    EXPECT_EQ(std::u16string(lobby.chatEntry.textEntry.GetText()), u"");
    g_MainWindow->GetProxyTopLevelChild().RemoveChild(&lobby);
    g_MainWindow->SetArea(savedArea);
}

TEST_F(MultiPlayerLobby, BackLeavesTheLobbyForTheSetupScreen) {
    gameSetup.hostingMode = GameSetup::LANClient;
    lobby.OnScreenButtonPressed(&lobby.backButton, 1);
    EXPECT_EQ(frontEnd.pendingScreenIndex, GameSetup::kScreenMultiPlayerSetup);
    EXPECT_EQ(GetLobbyChatList(), &lobby);
}

}  // namespace
}  // namespace Zorv::Testing

// The local-network setup screen over the loopback address: the game name deciding play,
// hosting a scenario (its slots, the server, the lobby of the host's own machine, the other
// tabs locked), answers to the query listed in arrival order with their names cut and a
// reset asking again, the port entry's digits and range, a typed address clearing the
// selected answer, a double-click joining, a password game opening the dialog and its
// password seating the player, and closing while connected.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/archive/file_archive_system.h"
#include "engine/archive/value_bytes.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/network/network_system.h"
#include "engine/network/socket_transport.h"
#include "engine/platform/sockets.h"
#include "engine/string/string_system.h"
#include "engine/window/focus_window.h"
#include "engine/window/keyboard_input.h"
#include "engine/window/main_window.h"
#include "engine/window/window_painter.h"
#include "game/session/game.h"
#include "game/core/game_save_system.h"
#include "game/player/game_setup.h"
#include "game/player/player_system.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/userinput/user_input_system.h"
#include "game/window/screens/multi_player_setup_screen.h"
#include "game/window/support/front_end.h"
#include "support/front_end_requests.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/run_program.h"
#include "support/scenario_fixtures.h"
#include "support/scripted_input.h"
#include "support/temp_folder.h"

namespace Zorv::Testing {
namespace {

// These numbers are the keys handed to g_Settings. Keys 1 and 5 are read and written here as
// strings, and 6, 7 and 8 as integers, so the accessor has to match the key.
constexpr int kSettingPlayerName = 1;
constexpr int kSettingLastGameAddressConnectedTo = 5;
constexpr int kSettingLastGameHostPortConnectedTo = 6;
constexpr int kSettingGameHostPort = 7;
constexpr int kSettingGameBroadcastPort = 8;

// Writes the scenario as a text archive at the path, creating its folders first. A failed ASSERT
// in a void helper returns from the helper alone: the failure is recorded and the caller carries
// on.
void WriteScenario(const std::string& path, GalaxyScenario scenario) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    const std::u16string wide = StringConvert::FromUtf8(path);
    Archive* archive = archives->CreateWriteArchive(wide.c_str(), false, ArchiveType::Text);
    ASSERT_NE(archive, nullptr);
    scenario.WriteContents(*archive);
    // The archive is closed here, before the fixture refreshes the file index and the screen reads
    // the scenario.
    archives->CloseArchive(archive);
}

// The smallest map the tests need: two normal players and one star with one planet. The second
// player's team is 4 rather than its own index 1, so a slot showing team 4 must have taken it from
// the map.
GalaxyScenario Duel() {
    GalaxyScenario scenario;
    scenario.isBrowsable = true;
    scenario.browseName = u"Duel";
    for (int i = 0; i < 2; ++i) scenario.players.Add(MakeScenarioPlayer(u"P", GalaxyScenarioPlayer::PlayerType::Normal));
    scenario.players[1].teamIndex = 4;
    GalaxyScenarioStar star;
    star.planets.Add(GalaxyScenarioPlanet());
    scenario.stars.Add(star);
    return scenario;
}

// Copies the text so that comparisons look at characters and not at pointer addresses. Null
// becomes an empty string, so a check through this helper can't tell the two apart.
std::u16string Text(const Char* text) { return text != nullptr ? std::u16string(text) : std::u16string(); }

// Builds the screen over the game's shared GameSetup and puts a front end of its own in
// g_FrontEnd, where a requested screen change shows up as pendingScreenIndex. The settings, the
// network system and the setup are reached through globals, so the destructor has to put back what
// the tests changed there.
class MultiPlayerSetup : public HeadlessGameTest {
protected:
    // The initialiser list reads the old setup flag before the body overwrites it. The scenario,
    // its manifest and the settings are in place before the screen is built at the end.
    MultiPlayerSetup() : setup(*TheGame()->gameSetup), wasSetup(g_Settings->IsSetup()) {
        g_Settings->SetIsSetup(true);
        game.AddPlayerDefinition();
        game.LoadRegistry();
        game.AttachCommandSystem();
        const std::string galaxy = (game.GetFolder().Path() / "Data" / "Galaxy").string();
        WriteScenario(galaxy + "/Duel.galaxy", Duel());
        // The manifest lists the scenario without its extension, and its fileCount matches the
        // single entry. The index is refreshed once both files exist.
        game.WriteDataFile("galaxy.manifest", "TXT\nfileCount 1\nfileName \"Duel\"\n");
        g_Core->GetDataFileSystem()->RefreshIndex();
        g_Settings->SetString(kSettingPlayerName, u"Hoster");
        // Binding to port 0 lets the operating system pick a free port, so no fixed port has to be
        // free on the machine. Tests that wait for an answer to the query store the real broadcast
        // port later.
        g_Settings->SetInt(kSettingGameHostPort, 0);
        g_Settings->SetInt(kSettingGameBroadcastPort, 0);
        // Queries go to the loopback address, so hosts on a real network neither see them nor add
        // answers to the list.
        TheGame()->networkSystem->SetBroadcastAddress(Platform::kLoopbackAddress);
        // The fixture's front end takes over before the screen is constructed, and the previous
        // pointer is kept for the destructor.
        previousFrontEnd = g_FrontEnd;
        g_FrontEnd = &frontEnd;
        screen = std::make_unique<MultiPlayerSetupScreen>(setup);
        // This silences the buttons of this one screen object. A test that builds another screen
        // gets buttons with their default press sound.
        for (ScreenButton* button : {&screen->newGameContentWindow.playNewGameButton, &screen->loadGameContentWindow.loadButton,
                                     &screen->joinGameContentWindow.joinGameButton,
                                     &screen->joinGameContentWindow.resetGameBroadcastButton}) {
            button->SetPlaysPressSound(false);
        }
    }
    // The screen goes first, while the setup and the front end it works with still exist. Then the
    // game is stopped, and only after that are the setup's fields reset, because the setup belongs
    // to TheGame() and not to this fixture.
    ~MultiPlayerSetup() override {
        screen.reset();
        setup.StopGame();
        setup.playerSetup = PlayerSetup();
        setup.galaxySetup = GalaxySetup();
        setup.hostingMode = GameSetup::None;
        setup.networkErrorStringID = nullptr;
        g_FrontEnd = previousFrontEnd;
        g_Settings->SetIsSetup(wasSetup);
        g_WindowPainter->Flush();
    }

    // Updates this machine's network, its query and the other machine until the condition
    // holds, for at most three seconds.
    template <class Condition>
    bool Poll(NetworkSystem* other, Condition condition) {
        // Both limits apply: 3000 rounds with a sleep of at least 1 ms each, and three seconds on
        // a clock that ignores changes of the system time. A timeout returns false, which callers
        // turn into a failure with ASSERT_TRUE.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        for (int i = 0; i < 3000 && std::chrono::steady_clock::now() < deadline; ++i) {
            TheGame()->networkSystem->Update();
            TheGame()->gameBroadcastClient.Poll();
            // Both ends of a connection run on this one thread. A host made inside a test advances
            // only when it is passed here; without that the client would wait for replies that are
            // never sent.
            if (other != nullptr) other->Update();
            // The condition runs once per round, after the updates. It may therefore have side
            // effects, such as taking one datagram from a socket, and even a condition that
            // already holds gets one round of updates first.
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Calls the handler directly with the button as its own sender, so the press needs no cursor
    // position and no laid-out area.
    void Press(ScreenButton& button) { button.OnButtonPressed(&button, ButtonPressSource::CURSOR_BUTTON_0); }
    MultiPlayerJoinGameContentWindow& Join() { return screen->joinGameContentWindow; }
    // Returns the texts in list order, so comparing the result with a vector checks the count, the
    // order and the names in one step.
    std::vector<std::u16string> Answers() {
        std::vector<std::u16string> names;
        for (int i = 0; i < Join().gameBroadcastResponseList.GetItemCount(); ++i) {
            names.push_back(Join().gameBroadcastResponseList.GetItem(i).text.CStr());
        }
        return names;
    }

    // A reference to the game's own setup, so the assertions see what the screen and the network
    // wrote to it.
    GameSetup& setup;
    bool wasSetup;
    // Members are built in declaration order: frontEnd has to stay above frontEndRequests, which
    // is constructed from it.
    FrontEnd frontEnd;
    FrontEndRequests frontEndRequests{frontEnd};
    FrontEnd* previousFrontEnd = nullptr;
    // Held by pointer so that the destructor can end the screen before the rest of the fixture and
    // a test can replace it with a new one.
    std::unique_ptr<MultiPlayerSetupScreen> screen;
    ReportRecorder reports;
};

TEST_F(MultiPlayerSetup, TheScreenHoldsItsFivePagesInOrderAndTheDialogsAboveThem) {
    ASSERT_EQ(screen->tabWindow.GetTabCount(), 5);
    EXPECT_EQ(screen->tabWindow.GetTabButton(0)->content, &screen->newGameContentWindow);
    EXPECT_EQ(screen->tabWindow.GetTabButton(1)->content, &screen->loadGameContentWindow);
    EXPECT_EQ(screen->tabWindow.GetTabButton(2)->content, &screen->joinGameContentWindow);
    EXPECT_EQ(screen->tabWindow.GetTabButton(3)->content, &screen->playerSetupContentWindow);
    EXPECT_EQ(screen->tabWindow.GetTabButton(4)->content, &screen->galaxyRandomizer);
    // The dialogs are members of the pages but hang directly under the screen, after the tab
    // window. One tab window and two dialogs each for the new game, profile and editor pages make
    // seven children.
    const auto& children = screen->GetChildren();
    ASSERT_EQ(children.Size(), 7);
    EXPECT_EQ(children[0], &screen->tabWindow);
    EXPECT_EQ(children[1], &screen->newGameContentWindow.galaxySetupWindow.def.gameOptionsDialog);
    EXPECT_EQ(children[2], &screen->newGameContentWindow.galaxySetupWindow.def.victoryOptionsDialog);
    EXPECT_EQ(children[3], &screen->playerSetupContentWindow.def.themePicker);
    EXPECT_EQ(children[4], &screen->playerSetupContentWindow.def.changeNameDialog);
    EXPECT_EQ(children[5], &screen->galaxyRandomizer.galaxyRandomizerWindow.renameFileDialog);
    EXPECT_EQ(children[6], &screen->galaxyRandomizer.galaxyRandomizerWindow.selectEntityTypeDialog);
    // The password dialog is not among those seven children; the setup holds a pointer to the one
    // inside the join page.
    EXPECT_EQ(setup.passwordDialog, &Join().enterPasswordDialogWindow);
    EXPECT_EQ(Text(screen->loadGameContentWindow.GetName()), u"MultiPlayerLoadSavedGameContentWindow");
}

TEST_F(MultiPlayerSetup, PlayNeedsAGameNameWithSomethingButSpacesAndASelectedScenario) {
    screen->OnShow();
    MultiPlayerNewGameContentWindow& page = screen->newGameContentWindow;
    // Showing the screen must have selected a scenario. Otherwise the play button would stay off
    // for a reason other than the name, and the rows below would prove nothing.
    ASSERT_NE(page.galaxySetupWindow.GetSelectedScenarioFileName(), nullptr);
    // Blank names are refused, but spaces around a real character are accepted: three spaces leave
    // the button off, while an x between two spaces turns it on.
    const struct {
        const Char* name;
        bool enabled;
    } cases[] = {{u"", false}, {u"   ", false}, {u" x ", true}, {u"Match", true}};
    for (const auto& c : cases) {
        page.gameNameAndPasswordEntryWindow.gameNameEntry.textEntry.SetText(c.name);
        EXPECT_EQ(page.playNewGameButton.IsEnabled(), c.enabled) << StringConvert::ToUtf8(c.name);
        screen->loadGameContentWindow.gameNameAndPasswordEntryWindow.gameNameEntry.textEntry.SetText(c.name);
        EXPECT_FALSE(screen->loadGameContentWindow.loadButton.IsEnabled()) << "no saved game is shown";
    }
    // The last name tried was a valid one, so losing the selection is the single reason for the
    // button to go off here.
    page.galaxySetupWindow.def.scenarioList.ClearSelection();
    EXPECT_FALSE(page.playNewGameButton.IsEnabled()) << "no scenario selected";
}

TEST_F(MultiPlayerSetup, HostingAScenarioOpensItsSlotsSeatsTheHostAndLocksTheOtherTabs) {
    screen->OnShow();
    MultiPlayerNewGameContentWindow& page = screen->newGameContentWindow;
    page.gameNameAndPasswordEntryWindow.gameNameEntry.textEntry.SetText(u"Match");
    Press(page.playNewGameButton);
    NetworkSystem& network = *TheGame()->networkSystem;
    ASSERT_TRUE(network.GetGameServer().IsSetup());
    EXPECT_EQ(setup.hostingMode, GameSetup::LANHostNewGame);
    EXPECT_EQ(setup.playerSetup.type, PlayerSetupType::MultiPlayerLANHostSkirmish);
    EXPECT_EQ(std::u16string(setup.galaxySetup.scenarioFileName.CStr()), u"Duel");
    // The scenario's two players open two slots, the second on the map's team.
    EXPECT_EQ(setup.playerSetup.slots[1].teamIndex, 4);
    // The map's players take slots 0 and 1, which makes slot 2 the first one beyond the map. It is
    // closed and can't be opened for a player either.
    EXPECT_EQ(setup.playerSetup.slots[2].status, PlayerSetupSlotStatus::Closed);
    EXPECT_FALSE(setup.playerSetup.slots[2].canBeAvailable);
    EXPECT_TRUE(network.GetSocketTransport().IsBroadcastServerOpen());

    // While hosting only the active page and the profile and editor pages may be chosen.
    EXPECT_TRUE(page.IsTabEnabled());
    EXPECT_FALSE(screen->loadGameContentWindow.IsTabEnabled());
    EXPECT_FALSE(Join().IsTabEnabled());
    EXPECT_TRUE(screen->tabWindow.GetTabButton(3)->IsEnabled());
    // The name and the scenario are still valid, so it is the running server that turns the play
    // button off and prevents hosting twice.
    EXPECT_FALSE(page.playNewGameButton.IsEnabled());

    // The host's own machine joins its game, takes a slot under its name and opens the lobby.
    ASSERT_TRUE(Poll(nullptr, [&] { return frontEnd.pendingScreenIndex == GameSetup::kScreenMultiPlayerGameLobby; }));
    ASSERT_TRUE(Poll(nullptr, [&] { return setup.playerSetup.slots[0].status == PlayerSetupSlotStatus::Human; }));
    EXPECT_EQ(std::u16string(setup.playerSetup.slots[0].name.CStr()), u"Hoster");
    EXPECT_EQ(setup.playerSetup.slots[1].status, PlayerSetupSlotStatus::Available);

    // The host answers the local-network query with its game's name.
    g_Settings->SetInt(kSettingGameBroadcastPort, network.GetSocketTransport().GetBroadcastServerPort());
    Join().StartGameDiscovery();
    ASSERT_TRUE(Poll(nullptr, [&] { return Join().gameBroadcastResponseList.GetItemCount() == 1; }));
    EXPECT_EQ(Answers(), (std::vector<std::u16string>{u"Match"}));

    // Closing leaves everything and returns to the main menu.
    screen->OnTabWindowClose();
    EXPECT_FALSE(network.GetGameServer().IsSetup());
    EXPECT_EQ(network.GetGameClient().GetConnectStatus(), GameClient::Disconnected);
    EXPECT_EQ(frontEnd.pendingScreenIndex, GameSetup::kScreenMainMenu);
    // With the server gone, the page locks that came with hosting are lifted again.
    EXPECT_TRUE(page.IsTabEnabled() && Join().IsTabEnabled());
}

TEST_F(MultiPlayerSetup, HostingASavedGameOffersItsHumanSlotsToTheJoiningPlayers) {
    ASSERT_TRUE(game.StartGlobalGameWithHumans(5, 2));
    PlayerSetup& stored = g_Game->GetPlayerSystem()->GetPlayerSetup();
    // The flag is set before saving so that finding it false after loading shows it was cleared,
    // not merely never set. Slot 2 becomes an AI in the same way, to show that such a slot keeps
    // its status.
    stored.slots[0].isReadyToStart = true;
    stored.slots[2].status = PlayerSetupSlotStatus::AI;
    ASSERT_TRUE(GameSaveSystem::Save(u"Campaign", GameSaveType::MultiPlayer, g_Game->GetGalaxy()));
    // The running game ends before the load page is used, so what the page offers has to come from
    // the saved file.
    game.StopGlobalGame();

    MultiPlayerLoadGameContentWindow& page = screen->loadGameContentWindow;
    screen->tabWindow.SetActiveTab(1);
    screen->OnShow();
    EXPECT_EQ(page.selectGameSaveTypeWindow.GetCurrentType(), GameSaveType::MultiPlayer);
    ASSERT_TRUE(page.fileNameList.IsFileNameSelected());
    EXPECT_EQ(Text(page.fileNameList.GetSelectedFileName()), u"Campaign");
    ASSERT_TRUE(page.galaxyInfoWindow.IsLoadable());
    // The saved game is loadable at this point, so a blank name alone keeps the load button off.
    for (const Char* name : {u"", u"  "}) {
        page.gameNameAndPasswordEntryWindow.gameNameEntry.textEntry.SetText(name);
        EXPECT_FALSE(page.loadButton.IsEnabled());
    }
    page.gameNameAndPasswordEntryWindow.gameNameEntry.textEntry.SetText(u"Again");
    EXPECT_TRUE(page.loadButton.IsEnabled());
    // Without a selection the description empties and load is off.
    page.fileNameList.fileNameList.ClearSelection();
    page.fileNameList.fileNameList.NotifySelectionChanged();
    EXPECT_EQ(page.galaxyInfoWindow.GetContentType(), GalaxyInfoWindow::ContentType::None);
    EXPECT_FALSE(page.loadButton.IsEnabled());
    // Selecting the file again restores what the load button needs; the name typed earlier is
    // still in its entry.
    page.fileNameList.fileNameList.SelectItem(0, true);

    Press(page.loadButton);
    EXPECT_EQ(setup.hostingMode, GameSetup::LANHostSavedGame);
    EXPECT_EQ(setup.playerSetup.type, PlayerSetupType::MultiPlayerLANHostLoadSavedGame);
    EXPECT_EQ(Text(setup.galaxySetup.savedGameFileName.CStr()), u"Campaign");
    EXPECT_EQ(setup.galaxySetup.savedGameType, GameSaveType::MultiPlayer);
    // The saved humans' slots wait for players; none is ready or keeps a machine.
    for (int i : {0, 1}) {
        EXPECT_EQ(setup.playerSetup.slots[i].status, PlayerSetupSlotStatus::Available) << i;
        EXPECT_FALSE(setup.playerSetup.slots[i].isReadyToStart) << i;
    }
    EXPECT_EQ(setup.playerSetup.slots[2].status, PlayerSetupSlotStatus::AI);
    EXPECT_EQ(setup.playerSetup.slots[3].status, PlayerSetupSlotStatus::Closed);
    EXPECT_TRUE(TheGame()->networkSystem->GetGameServer().IsSetup());
}

// Sends a 40-byte answer from a socket of its own to the query's port.
void Answer(SocketSystem& sockets, uint16_t toPort, const std::u16string& units, uint32_t gamePort, int size = 40) {
    // A socket of its own, bound to any free loopback port, makes the answer arrive from a port
    // that differs from the game port it carries.
    Platform::Socket* from = sockets.CreateSocket(u"TestHost", nullptr, SocketProtocol::Udp);
    ASSERT_TRUE(from->OpenDatagram(u"TestHost"));
    ASSERT_TRUE(from->Bind(Platform::kLoopbackAddress, 0));
    // The zeroed buffer also ends a short name: the units after its last character stay 0. The
    // first four bytes are left at zero as well.
    uint8_t bytes[64] = {};
    // The name fills bytes 4 to 35 as 16 units of two bytes, low byte first, and the port follows
    // at 36 to 39. For example, unit 0 goes to bytes 4 and 5 and unit 15 to 34 and 35; a 17th unit
    // is dropped, so it can't run into the port.
    for (size_t i = 0; i < units.size() && i < 16; ++i) {
        bytes[4 + 2 * i] = static_cast<uint8_t>(units[i] & 0xFF);
        bytes[5 + 2 * i] = static_cast<uint8_t>(units[i] >> 8);
    }
    ArchiveBytes::Store32(bytes + 36, gamePort);
    // The size is a parameter so that a test can send a datagram that is one byte short, 39
    // instead of 40, with otherwise regular contents.
    ASSERT_TRUE(from->SendTo(bytes, size, Platform::kLoopbackAddress, toPort));
    sockets.ReleaseSocket(from);
}

TEST_F(MultiPlayerSetup, AnswersAreListedInArrivalOrderWithTheirNamesCutAndResetAsksAgain) {
    // A listener at the broadcast port takes the query.
    SocketSystem& sockets = SocketSystem::Get();
    Platform::Socket* listener = sockets.CreateSocket(u"TestListener", nullptr, SocketProtocol::Udp);
    ASSERT_TRUE(listener->OpenDatagram(u"TestListener"));
    ASSERT_TRUE(listener->Bind(Platform::kLoopbackAddress, 0));
    // The listener's port is known only after Bind, and it must be in the settings before the join
    // tab is chosen, since choosing the tab already sends a query.
    g_Settings->SetInt(kSettingGameBroadcastPort, listener->GetLocalPort());
    g_Settings->SetString(kSettingLastGameAddressConnectedTo, u"10.1.2.3");
    g_Settings->SetInt(kSettingLastGameHostPortConnectedTo, 7000);
    screen->tabWindow.SetActiveTab(2);
    screen->OnShow();
    EXPECT_EQ(Text(Join().hostAddressTextEntry.textEntry.GetText()), u"10.1.2.3");
    EXPECT_EQ(Text(Join().hostPortTextEntry.textEntry.GetText()), u"7000");
    uint8_t query[8] = {};
    uint32_t address = 0;
    uint16_t port = 0;
    int size = Platform::Socket::kWouldBlock;
    // Choosing the tab asked once and showing the screen asked again from a new socket: the
    // answers go to the last one.
    ASSERT_TRUE(Poll(nullptr, [&] {
        size = listener->ReceiveFrom(query, 8, address, port);
        return size > 0 && port == TheGame()->gameBroadcastClient.GetLocalPort();
    }));
    // The buffer has room for eight bytes, so a query longer than four would show up in the size.
    EXPECT_EQ(size, 4);
    EXPECT_EQ(ArchiveBytes::Load32(query), 12u);

    Answer(sockets, port, u"Alpha", 6200);
    ASSERT_TRUE(Poll(nullptr, [&] { return Answers().size() == 1; }));
    // Sixteen units without an end: the name stops at fifteen. A datagram of another size is
    // no answer.
    Answer(sockets, port, u"BetaBetaBetaBetaB", 6300);
    // Sent after the valid answer, with a name that would be easy to spot. The comparison below
    // expects exactly the other two names.
    Answer(sockets, port, u"Short", 6400, 39);
    ASSERT_TRUE(Poll(nullptr, [&] { return Answers().size() == 2; }));
    EXPECT_EQ(Answers(), (std::vector<std::u16string>{u"Alpha", u"BetaBetaBetaBet"}));

    // Choosing an answer fills both entries and the settings; typing an address clears it.
    Join().gameBroadcastResponseList.SelectItem(1, true);
    EXPECT_EQ(Text(Join().hostAddressTextEntry.textEntry.GetText()), u"127.0.0.1");
    EXPECT_EQ(Text(Join().hostPortTextEntry.textEntry.GetText()), u"6300");
    EXPECT_EQ(g_Settings->GetInt(kSettingLastGameHostPortConnectedTo), 6300);
    // The handler gets the entry as its argument, which tells the page whether the address or the
    // port was edited.
    Join().hostAddressTextEntry.textEntry.SetText(u"10.9.9.9");
    Join().OnTextChanged(&Join().hostAddressTextEntry.textEntry);
    EXPECT_EQ(Join().gameBroadcastResponseList.GetFirstSelectedIndex(), -1);
    EXPECT_EQ(Text(g_Settings->GetString(kSettingLastGameAddressConnectedTo)), u"10.9.9.9");
    EXPECT_EQ(Text(Join().hostAddressTextEntry.textEntry.GetText()), u"10.9.9.9") << "the typed address stays";

    // Reset empties the list and asks again.
    Press(Join().resetGameBroadcastButton);
    EXPECT_TRUE(Answers().empty());
    EXPECT_TRUE(TheGame()->gameBroadcastClient.GetResponses().empty());
    // A new four-byte query must reach the same listener; an emptied list alone would not show
    // that the page asked again.
    ASSERT_TRUE(Poll(nullptr, [&] { return listener->ReceiveFrom(query, 8, address, port) == 4; }));
    // Hiding the screen stops the query.
    screen->OnHide();
    EXPECT_FALSE(TheGame()->gameBroadcastClient.IsOpen());
    sockets.ReleaseSocket(listener);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(MultiPlayerSetup, ThePortEntryTakesDigitsOfAReachablePortOnly) {
    TextEntry& portEntry = Join().hostPortTextEntry.textEntry;
    TextEntry& addressEntry = Join().hostAddressTextEntry.textEntry;
    // The filter depends on which entry is asked about: the letter refused for the port is
    // accepted for the address, which may be a host name.
    EXPECT_TRUE(Join().IsCharacterAllowed(&portEntry, u'7'));
    EXPECT_FALSE(Join().IsCharacterAllowed(&portEntry, u'a'));
    EXPECT_FALSE(Join().IsCharacterAllowed(&portEntry, u'-'));
    EXPECT_TRUE(Join().IsCharacterAllowed(&addressEntry, u'a'));
    g_Settings->SetInt(kSettingLastGameHostPortConnectedTo, 6112);
    // The rows run in order and share the stored setting, so a refused text leaves the value of
    // the last accepted row. 65535 is the highest port: 65536 keeps 65535 stored and turns the
    // join button off. 9999999999 doesn't even fit in 32 bits and must not wrap round to a valid
    // port.
    const struct {
        const Char* text;
        int stored;
        bool joinEnabled;
    } cases[] = {
        {u"6113", 6113, true},  {u"", 6113, false},      {u"0", 6113, false},
        {u"65535", 65535, true}, {u"65536", 65535, false}, {u"9999999999", 65535, false},
    };
    for (const auto& c : cases) {
        portEntry.SetText(c.text);
        Join().OnTextChanged(&portEntry);
        EXPECT_EQ(g_Settings->GetInt(kSettingLastGameHostPortConnectedTo), c.stored) << StringConvert::ToUtf8(c.text);
        EXPECT_EQ(Join().joinGameButton.IsEnabled(), c.joinEnabled) << StringConvert::ToUtf8(c.text);
    }
    // An address that names no host joins nothing.
    g_Settings->SetString(kSettingLastGameAddressConnectedTo, u"not a host!");
    EXPECT_FALSE(Join().JoinGame());
    EXPECT_EQ(TheGame()->networkSystem->GetGameClient().GetConnectStatus(), GameClient::Disconnected);
}

// The screen shown under the main window, typed at on the keyboard: the port entry of the
// join page takes the keys once clicked (digits only), and the profile page's name dialog
// takes the new name from its first key, Enter storing it and Escape leaving the name as it
// was.
TEST_F(MultiPlayerSetup, TheKeyboardTypesIntoTheClickedPortEntryAndTheNameDialog) {
    ASSERT_NE(g_MainWindow, nullptr);
    // The main window is shared and outlives this test, so its area is saved here and put back at
    // the end.
    const Rectangle savedArea = g_MainWindow->GetArea();
    g_MainWindow->SetArea({0, 0, 1024, 768});
    // The fixture still owns the screen and the main window's tree is handed a plain pointer. The
    // screen is therefore removed from the tree again before the fixture destroys it.
    g_MainWindow->GetProxyTopLevelChild().AddChild(screen.get());
    screen->Show();
    ScriptedInput input;
    UserInputSystem system;
    // The text is queued in full and then handled by a single Update, so several characters must
    // be processed in one pass. The ASSERT leaves this lambda and not the test.
    auto type = [&](const std::u16string& text) {
        ASSERT_TRUE(input.Type(text));
        system.Update();
    };
    auto tap = [&](int key, int times) {
        for (int i = 0; i < times; ++i) input.Tap(key);
        system.Update();
    };

    g_Settings->SetInt(kSettingLastGameHostPortConnectedTo, 6112);
    screen->tabWindow.SetActiveTab(2);
    TextEntry& port = Join().hostPortTextEntry.textEntry;
    ASSERT_TRUE(port.IsVisibleInTree());
    ASSERT_EQ(port.GetFocusWindow(), static_cast<FocusWindow*>(screen.get())) << "the screen owns the list";
    EXPECT_FALSE(port.IsFocused());
    type(u"9");
    EXPECT_EQ(Text(port.GetText()), u"6112") << "an entry that was never clicked takes no keys";
    // The test's data hold no layouts: the page and the entry are placed by hand, parents first.
    Join().SetArea({100, 100, 900, 700});
    Join().hostPortTextEntry.SetArea({200, 200, 400, 230});
    port.SetArea({200, 200, 400, 230});
    // The areas are given as left, top, right and bottom, so the middle of the entry is (200 +
    // 400) / 2 = 300 and (200 + 230) / 2 = 215.
    const Point middle{300, 215};
    const int button = 0;
    // Down and up at the same point make one full click through the main window's own dispatch,
    // which has to find the entry under the cursor and give it the focus.
    g_MainWindow->DispatchCursorEvent(CursorEventKind::CursorDown, u"CursorDown", &middle, &button, nullptr);
    g_MainWindow->DispatchCursorEvent(CursorEventKind::CursorUp, u"CursorUp", &middle, &button, nullptr);
    ASSERT_TRUE(port.IsFocused());
    // Four presses remove the four digits of 6112, so the text that follows is made of the new
    // keys alone.
    tap(KeyboardKey::Backspace, 4);
    type(u"7a7");
    EXPECT_EQ(Text(port.GetText()), u"77") << "the port entry takes digits only";
    // The handler is not called by hand here: the typed keys themselves must lead to the stored
    // port.
    EXPECT_EQ(g_Settings->GetInt(kSettingLastGameHostPortConnectedTo), 77);

    screen->tabWindow.SetActiveTab(3);
    PlayerSetupContentWindow::ChangePlayerNameDialogWindow& dialog = screen->playerSetupContentWindow.def.changeNameDialog;
    TextEntry& name = dialog.nameTextEntry.textEntry;
    dialog.nameTextEntry.SetArea({300, 300, 700, 330});
    name.SetArea({300, 300, 700, 330});
    Press(screen->playerSetupContentWindow.def.changeNameButton);
    ASSERT_TRUE(dialog.IsVisible());
    ASSERT_TRUE(name.IsFocused()) << "the dialog gives its entry the focus";
    EXPECT_EQ(Text(name.GetText()), u"Hoster");
    // Six presses clear the six letters of the current name.
    tap(KeyboardKey::Backspace, 6);
    type(u"Zed 2");
    EXPECT_EQ(Text(name.GetText()), u"Zed 2");
    EXPECT_EQ(Text(port.GetText()), u"77") << "the screen's entry under the dialog gets nothing";
    tap(KeyboardKey::Enter, 1);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_EQ(Text(g_Settings->GetString(kSettingPlayerName)), u"Zed 2");

    // Opened a second time, the dialog starts from the newly stored name with typing continuing at
    // its end, hence the x after the 2. Escape must then drop that edit.
    Press(screen->playerSetupContentWindow.def.changeNameButton);
    ASSERT_TRUE(dialog.IsVisible());
    type(u"x");
    EXPECT_EQ(Text(name.GetText()), u"Zed 2x");
    tap(KeyboardKey::Escape, 1);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_EQ(Text(g_Settings->GetString(kSettingPlayerName)), u"Zed 2");

    screen->Hide();
    g_MainWindow->GetProxyTopLevelChild().RemoveChild(screen.get());
    g_MainWindow->SetArea(savedArea);
}

TEST_F(MultiPlayerSetup, APasswordGameOpensTheDialogAndItsPasswordSeatsThePlayerInTheLobby) {
    const std::u16string password = u"hunter2-lobby";
    // A second network system in this process plays the remote host. It has no update loop of its
    // own, so every wait that needs its replies passes it to Poll.
    NetworkSystem host;
    host.SetHostAddress(Platform::kLoopbackAddress);
    ASSERT_TRUE(host.GetSocketTransport().HostGame(0));
    host.GetGameServer().SetGameInfo(u"Locked", password);
    g_Settings->SetString(kSettingPlayerName, u"Guest");
    g_Settings->SetString(kSettingLastGameAddressConnectedTo, u"127.0.0.1");
    // The host was opened with port 0, so the port it was given is read back and stored where the
    // join page looks for it.
    g_Settings->SetInt(kSettingLastGameHostPortConnectedTo, host.GetSocketTransport().GetHostPort());
    screen->tabWindow.SetActiveTab(2);
    screen->OnShow();

    // A double-click on an answer would join at once; here the entries already name the host.
    Press(Join().joinGameButton);
    EXPECT_EQ(setup.hostingMode, GameSetup::LANClient);
    EXPECT_NE(TheGame()->networkSystem->GetGameClient().GetConnectStatus(), GameClient::Disconnected);
    // While connecting: the other hosting pages are locked and only the password dialog
    // of the join page stays enabled.
    EXPECT_FALSE(screen->newGameContentWindow.IsTabEnabled());
    EXPECT_FALSE(screen->loadGameContentWindow.IsTabEnabled());
    EXPECT_TRUE(Join().IsTabEnabled());
    EXPECT_FALSE(Join().joinGameButton.IsEnabled());
    EXPECT_FALSE(Join().resetGameBroadcastButton.IsEnabled());
    EXPECT_FALSE(Join().hostAddressTextEntry.IsEnabled());
    EXPECT_TRUE(Join().enterPasswordDialogWindow.IsEnabled());

    ASSERT_TRUE(Poll(&host, [&] { return Join().enterPasswordDialogWindow.IsOpen(); }));
    EXPECT_TRUE(Join().enterPasswordDialogWindow.GetIsAcceptButtonEnabled());
    Join().enterPasswordDialogWindow.passwordEntry.textEntry.SetText(password.c_str());
    // Accepting returns before the host has replied; the lobby request follows in the next rounds
    // of updates.
    EXPECT_TRUE(Join().enterPasswordDialogWindow.OnAccept());
    ASSERT_TRUE(Poll(&host, [&] { return frontEnd.pendingScreenIndex == GameSetup::kScreenMultiPlayerGameLobby; }));
    EXPECT_EQ(TheGame()->networkSystem->GetGameClient().GetJoinGameStatus(), GameClient::Joined);
    // The password must not turn up in any recorded log line, whichever side wrote it, since both
    // run in this process.
    for (const auto& line : reports.Logs()) {
        EXPECT_EQ(line.find(password), std::u16string::npos) << StringConvert::ToUtf8(line);
    }

    // Closing the tab window while connected disconnects and returns to the main menu.
    screen->OnTabWindowClose();
    EXPECT_EQ(TheGame()->networkSystem->GetGameClient().GetConnectStatus(), GameClient::Disconnected);
    EXPECT_EQ(frontEnd.pendingScreenIndex, GameSetup::kScreenMainMenu);
    host.GetSocketTransport().Stop();
}


#ifdef LOCKSTEP_PEER
// A machine that hosts a game in a process of its own, answering the local-network query on
// the loopback address; it ends as soon as its game starts. Its exit code lands in a file.
class HostProcess {
public:
    // The command runs in a background subshell, so bash returns at once while the host keeps
    // running. The exit code is written to rc after the host has ended, which makes that file the
    // sign of its end. Paths are quoted, but the options are inserted as they are, so the shell
    // splits them into separate arguments.
    explicit HostProcess(const std::string& options) {
        const std::string script = ShellQuote(LOCKSTEP_PEER) + " host " + ShellQuote(Path("port")) + " 1 " +
                                   ShellQuote(Path("out")) + " machines=2 discover die=0 " + options + " > " +
                                   ShellQuote(Path("host.out")) + " 2>&1; echo $? > " + ShellQuote(Path("rc"));
        RunProgram("/bin/bash", {"-c", "(" + script + ") &"});
    }
    // The wait runs before the folder member is destroyed, so the process is not left writing into
    // a folder that is going away. If the exit code was read earlier, the file is still there and
    // this returns at once.
    ~HostProcess() { WaitForExit(); }
    // The port of its answers, once it has written it (at most 20 seconds).
    int ReadPort() const { return ReadNumber("port", std::chrono::seconds(20)); }
    // Its exit code (-1 when it has not ended within 70 seconds; it gives up after 60).
    int WaitForExit() const { return ReadNumber("rc", std::chrono::seconds(70)); }

private:
    std::string Path(const std::string& name) const { return (folder.Path() / name).string(); }
    // Opens the file anew on each try. A missing or still empty file fails the extraction and is
    // tried again after 5 ms, and -1 is returned at the deadline. The 100000 tries would take at
    // least 500 seconds, so the time limit comes first.
    int ReadNumber(const std::string& name, std::chrono::seconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (int i = 0; i < 100000 && std::chrono::steady_clock::now() < deadline; ++i) {
            std::ifstream in(Path(name));
            int value = -1;
            if (in >> value) return value;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }
    TempFolder folder;
};

TEST_F(MultiPlayerSetup, AnotherProcessHostingIsFoundJoinedByDoubleClickAndAsksForItsPassword) {
    for (const bool withPassword : {false, true}) {
        SCOPED_TRACE(withPassword ? "password" : "open");
        screen = std::make_unique<MultiPlayerSetupScreen>(setup);
        // Without this reset the second pass would still see the lobby requested by the first, and
        // its wait would succeed at once.
        frontEnd.pendingScreenIndex = -1;
        HostProcess host(withPassword ? "password=open-sesame-42" : "");
        const int port = host.ReadPort();
        // ReadPort gives -1 when the host never wrote its port, so the pass stops here and doesn't
        // query a meaningless one.
        ASSERT_GT(port, 0);
        g_Settings->SetInt(kSettingGameBroadcastPort, port);
        screen->tabWindow.SetActiveTab(2);
        screen->OnShow();
        ASSERT_TRUE(Poll(nullptr, [&] { return Join().gameBroadcastResponseList.GetItemCount() == 1; }));
        EXPECT_EQ(Answers(), (std::vector<std::u16string>{u"Relay"}));
        // A double-click is made of its two parts: the selection fills in the address and port,
        // then the activation of the list joins without the join button.
        Join().gameBroadcastResponseList.SelectItem(0, true);
        Join().OnChildItemActivated(&Join().gameBroadcastResponseList);
        EXPECT_EQ(Text(g_Settings->GetString(kSettingLastGameAddressConnectedTo)), u"127.0.0.1");
        if (withPassword) {
            ASSERT_TRUE(Poll(nullptr, [&] { return Join().enterPasswordDialogWindow.IsOpen(); }));
            // Nothing may move to the lobby while the password is still being asked for.
            EXPECT_EQ(frontEnd.pendingScreenIndex, -1);
            Join().enterPasswordDialogWindow.passwordEntry.textEntry.SetText(u"open-sesame-42");
            EXPECT_TRUE(Join().enterPasswordDialogWindow.OnAccept());
        }
        ASSERT_TRUE(Poll(nullptr, [&] { return frontEnd.pendingScreenIndex == GameSetup::kScreenMultiPlayerGameLobby; }));
        EXPECT_FALSE(Join().enterPasswordDialogWindow.IsOpen());
        // The host ends once its game starts; this machine leaves too.
        EXPECT_EQ(host.WaitForExit(), 3);
        // Leaving here clears the connection, so the next pass can join its own host from a
        // disconnected state.
        setup.StopGame();
    }
    // The recorder spans both passes, so this also covers the lines logged while the password was
    // entered and sent.
    for (const auto& line : reports.Logs()) EXPECT_EQ(line.find(u"open-sesame-42"), std::u16string::npos);
}
#endif

}  // namespace
}  // namespace Zorv::Testing

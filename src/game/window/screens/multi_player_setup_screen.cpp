/*
 * Lets the player host a new or saved game on the local network, or find and join one, with each
 * way on its own tab page. The host pages gather a galaxy setup and a player setup and pass both
 * to GameSetup::HostGame. The join page collects broadcast answers, copies a chosen host into its
 * entries and the settings, and joins from the settings. While a connection or a server exists,
 * IsNetworkBusy holds the user on the active page and disables hosting and joining. Discovery
 * registers the join page as the broadcast client's callback, so it must be stopped before the
 * page goes away.
 */
#include "game/window/screens/multi_player_setup_screen.h"

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/network/network_system.h"
#include "engine/network/socket_transport.h"
#include "engine/platform/sockets.h"
#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/core/game_save_system.h"
#include "game/player/game_setup.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_setup.h"
#include "game/window/support/front_end.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

namespace {

constexpr int kSettingLastGameAddressConnectedTo = 5;
constexpr int kSettingLastGameHostPortConnectedTo = 6;
constexpr int kSettingGameBroadcastPort = 8;
constexpr int kDefaultBroadcastPort = 6000;
constexpr int kMaxPort = 65535;

// Null while no game session exists; the callers test for it and then do without the network.
NetworkSystem* Network() { return g_Game != nullptr ? g_Game->GetNetworkSystem() : nullptr; }

const DynamicVector<EntityDefName>* SelectableRaces() {
    const EntitySystem* entities = GetGameEntitySystem();
    if (entities == nullptr) return nullptr;
    // Points into the entity system's own list, not at a copy, so the result must not be kept
    // beyond that system's life.
    return &entities->GetAllDefNames().allSelectablePlayerDefNames;
}

// Slots filled for the players to come, when the registry has a race to give them.
void FillOpenSlots(PlayerSetup& setup) {
    const DynamicVector<EntityDefName>* races = SelectableRaces();
    if (races != nullptr && races->Size() > 0) setup.FillSlots(PlayerSetupSlotStatus::Available, *races);
}

// A port typed as decimal digits: 1..65535, else 0 (nothing, letters, zero or too large).
int ParsePort(const Char* text) {
    if (text == nullptr || *text == 0) return 0;
    int value = 0;
    for (const Char* c = text; *c != 0; ++c) {
        if (*c < u'0' || *c > u'9') return 0;
        value = value * 10 + (*c - u'0');
        // Testing after each digit also prevents overflow: the value never exceeds 65535 before
        // the next step, so it reaches at most 655359. "70000" is refused at its fifth digit,
        // while "0080" gives 80.
        if (value > kMaxPort) return 0;
    }
    return value;
}

void ChangeScreen(int index) {
    if (g_FrontEnd != nullptr) g_FrontEnd->ChangeScreen(index);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The screen

MultiPlayerSetupScreen::MultiPlayerSetupScreen(GameSetup& gameSetup_)
    : FrontEndScreen(u"MultiPlayerSetupScreen"), gameSetup(gameSetup_) {
    // The pages belong to the tab window, whereas the dialogs below become children of the screen
    // itself, although the page objects own them.
    AddChild(&tabWindow);
    tabWindow.AddTab(&newGameContentWindow);
    tabWindow.AddTab(&loadGameContentWindow);
    tabWindow.AddTab(&joinGameContentWindow);
    tabWindow.AddTab(&playerSetupContentWindow);
    tabWindow.AddTab(&galaxyRandomizer);
    // The dialogs draw above the pages.
    AddChild(&newGameContentWindow.galaxySetupWindow.def.gameOptionsDialog);
    AddChild(&newGameContentWindow.galaxySetupWindow.def.victoryOptionsDialog);
    playerSetupContentWindow.AddDialogsTo(*this);
    AddChild(&galaxyRandomizer.galaxyRandomizerWindow.renameFileDialog);
    AddChild(&galaxyRandomizer.galaxyRandomizerWindow.selectEntityTypeDialog);
    // The game setup borrows the join page's password dialog through a plain pointer, which the
    // destructor has to take back.
    gameSetup.passwordDialog = &joinGameContentWindow.enterPasswordDialogWindow;
}

MultiPlayerSetupScreen::~MultiPlayerSetupScreen() {
    // Comes first because the broadcast client holds a pointer to the join page and must not call
    // it once the page is destroyed.
    joinGameContentWindow.StopGameDiscovery();
    // The pointer is cleared only if it still names this screen's dialog, so one set by someone
    // else survives.
    if (gameSetup.passwordDialog == &joinGameContentWindow.enterPasswordDialogWindow) gameSetup.passwordDialog = nullptr;
    RemoveChild(&galaxyRandomizer.galaxyRandomizerWindow.selectEntityTypeDialog);
    RemoveChild(&galaxyRandomizer.galaxyRandomizerWindow.renameFileDialog);
    playerSetupContentWindow.RemoveDialogsFrom(*this);
    RemoveChild(&newGameContentWindow.galaxySetupWindow.def.victoryOptionsDialog);
    RemoveChild(&newGameContentWindow.galaxySetupWindow.def.gameOptionsDialog);
    // The tabs are removed before the tab window leaves the screen, undoing the constructor's
    // steps from last to first.
    tabWindow.RemoveAllTabs();
    RemoveChild(&tabWindow);
}

void MultiPlayerSetupScreen::RegisterWindowDefs(WindowDefs& defs) {
    defs.AddWindowDef(this, this, u"MultiPlayerSetupScreen");
    // Pages whose widgets have several definitions register them themselves; for the load and join
    // pages the screen does it here. UnregisterWindowDefs undoes the list in reverse, so a
    // definition added here needs its counterpart there.
    newGameContentWindow.galaxySetupWindow.RegisterWindowDefs(defs);
    defs.AddWindowDef(&loadGameContentWindow.selectGameSaveTypeWindow.def, &loadGameContentWindow.selectGameSaveTypeWindow,
                      u"SelectGameSaveType");
    defs.AddWindowDef(&loadGameContentWindow.galaxyInfoWindow.def, &loadGameContentWindow.galaxyInfoWindow, u"GalaxyInfo");
    defs.AddWindowDef(&joinGameContentWindow.enterPasswordDialogWindow, &joinGameContentWindow.enterPasswordDialogWindow,
                      u"EnterPasswordDialog");
    playerSetupContentWindow.RegisterWindowDefs(defs);
    galaxyRandomizer.galaxyRandomizerWindow.RegisterWindowDefs(defs);
}

void MultiPlayerSetupScreen::UnregisterWindowDefs(WindowDefs& defs) {
    galaxyRandomizer.galaxyRandomizerWindow.UnregisterWindowDefs(defs);
    playerSetupContentWindow.UnregisterWindowDefs(defs);
    defs.RemoveWindowDef(&joinGameContentWindow.enterPasswordDialogWindow);
    defs.RemoveWindowDef(&loadGameContentWindow.galaxyInfoWindow.def);
    defs.RemoveWindowDef(&loadGameContentWindow.selectGameSaveTypeWindow.def);
    newGameContentWindow.galaxySetupWindow.UnregisterWindowDefs(defs);
    defs.RemoveWindowDef(this);
}

void MultiPlayerSetupScreen::OnShow() { tabWindow.ShowActiveTab(); }

// Leaving the screen also drops the hosts found so far, since their list is emptied together with
// the client's answers.
void MultiPlayerSetupScreen::OnHide() { joinGameContentWindow.StopGameDiscovery(); }

bool MultiPlayerSetupScreen::IsNetworkBusy() {
    const NetworkSystem* network = Network();
    if (network == nullptr) return false;
    // Each client status other than Disconnected counts as busy, and so does a game server that is
    // set up. Without a network system the answer is no.
    return network->GetGameClient().GetConnectStatus() != GameClient::Disconnected || network->GetGameServer().IsSetup();
}

bool MultiPlayerSetupScreen::IsTabSelectable(const TabContentWindow* page) const {
    if (!IsNetworkBusy()) return true;
    // While busy, just the page in use stays selectable: after hosting from the new-game page, the
    // join tab is shut until the server is gone.
    return tabWindow.GetActiveContentWindow() == page;
}

void MultiPlayerSetupScreen::DisconnectClients() {
    // The online lobby service is absent: only the direct connection to a game server.
    if (NetworkSystem* network = Network()) network->GetGameClient().Disconnect();
}

void MultiPlayerSetupScreen::OnTabWindowClose() {
    // The client disconnects while the sockets still run; stopping the transport first would take
    // the connection from under it.
    DisconnectClients();
    // The game server stops with every socket under it.
    if (NetworkSystem* network = Network()) network->GetSocketTransport().Stop();
    // Reset before the screen changes, so the main menu does not meet the hosting mode of a game
    // that has ended.
    gameSetup.hostingMode = GameSetup::None;
    ChangeScreen(GameSetup::kScreenMainMenu);
}

void MultiPlayerSetupScreen::ReadContents(Archive& archive) {
    archive.ReadObject(u"tabWindow", tabWindow);
    // The join page's two text entries were constructed with pointers to this shared definition,
    // so it is read before the pages.
    archive.ReadObject(u"sharedScreenTextEntryDef", sharedScreenTextEntryDef);
    archive.ReadObject(u"newGameContentWindow", newGameContentWindow);
    archive.ReadObject(u"loadGameContentWindow", loadGameContentWindow);
    archive.ReadObject(u"joinGameContentWindow", joinGameContentWindow);
    archive.ReadObject(u"playerSetupContentWindow", playerSetupContentWindow);
    archive.ReadObject(u"galaxyRandomizer", galaxyRandomizer);
}

// ---------------------------------------------------------------------------------------------
// New game

MultiPlayerNewGameContentWindow::MultiPlayerNewGameContentWindow(MultiPlayerSetupScreen& screen_)
    : FixedIconAndTextTabContentWindow(u"MultiPlayerNewGameContentWindow"), screen(screen_) {
    AddChild(&gameNameAndPasswordEntryWindow);
    AddChild(&galaxySetupWindow);
    AddChild(&playNewGameButton);
}

MultiPlayerNewGameContentWindow::~MultiPlayerNewGameContentWindow() {
    RemoveChild(&playNewGameButton);
    RemoveChild(&galaxySetupWindow);
    RemoveChild(&gameNameAndPasswordEntryWindow);
}

bool MultiPlayerNewGameContentWindow::IsTabEnabled() { return screen.IsTabSelectable(this); }

void MultiPlayerNewGameContentWindow::OnTabActivated() {
    galaxySetupWindow.RefreshScenarioList();
    gameNameAndPasswordEntryWindow.Refresh();
}

bool MultiPlayerNewGameContentWindow::IsWindowEnabled(const Window* window) const {
    if (window != &playNewGameButton) return true;
    if (MultiPlayerSetupScreen::IsNetworkBusy()) return false;
    // These are the values that OnScreenButtonPressed goes on to use: a game name, a selected
    // scenario and a galaxy whose description is valid.
    return gameNameAndPasswordEntryWindow.IsGameNameValid() && galaxySetupWindow.GetSelectedScenarioFileName() != nullptr &&
           galaxySetupWindow.def.galaxyInfoWindow.IsContentValid();
}

void MultiPlayerNewGameContentWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button != &playNewGameButton) return;
    // The setups are built as locals and handed over in one call, so nothing in the shared game
    // setup changes before HostGame.
    GalaxySetup galaxy;
    galaxySetupWindow.GetGalaxySetup(galaxy);
    GalaxyScenario scenario;
    galaxy.GetScenario(scenario);
    PlayerSetup players;
    // The slots are filled before the scenario is applied, so that ApplyGalaxyScenario has slots
    // to work on. With no selectable race they stay as the default setup made them.
    FillOpenSlots(players);
    players.type = PlayerSetupType::MultiPlayerLANHostSkirmish;
    players.ApplyGalaxyScenario(scenario, PlayerSetupSlotStatus::Available);
    screen.gameSetup.HostGame(gameNameAndPasswordEntryWindow.GetGameName(), gameNameAndPasswordEntryWindow.GetPassword(),
                              galaxy, players, GameSetup::LANHostNewGame, true);
}

void MultiPlayerNewGameContentWindow::ReadContents(Archive& archive) {
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    archive.ReadObject(u"gameNameAndPasswordEntryWindow", gameNameAndPasswordEntryWindow);
    archive.ReadObject(u"galaxySetupWindow", galaxySetupWindow);
    archive.ReadObject(u"playNewGameButton", playNewGameButton);
}

// ---------------------------------------------------------------------------------------------
// Saved game

MultiPlayerLoadGameContentWindow::MultiPlayerLoadGameContentWindow(MultiPlayerSetupScreen& screen_)
    : FixedIconAndTextTabContentWindow(u"MultiPlayerLoadSavedGameContentWindow"), screen(screen_) {
    // Routes the list's selection changes to OnFileNameSelected, which keeps the description in
    // step.
    fileNameList.callback = this;
    AddChild(&gameNameAndPasswordEntryWindow);
    AddChild(&fileNameListLabel);
    AddChild(&fileNameList);
    AddChild(&selectGameSaveTypeWindow);
    AddChild(&loadButton);
    AddChild(&galaxyInfoWindow);
}

MultiPlayerLoadGameContentWindow::~MultiPlayerLoadGameContentWindow() {
    RemoveChild(&galaxyInfoWindow);
    RemoveChild(&loadButton);
    RemoveChild(&selectGameSaveTypeWindow);
    RemoveChild(&fileNameList);
    RemoveChild(&fileNameListLabel);
    RemoveChild(&gameNameAndPasswordEntryWindow);
}

bool MultiPlayerLoadGameContentWindow::IsTabEnabled() { return screen.IsTabSelectable(this); }

void MultiPlayerLoadGameContentWindow::OnTabActivated() {
    fileNameList.SetSaveType(selectGameSaveTypeWindow.GetCurrentType(), true);
    // Called by hand after the list has been given its save type, so that the description shows
    // the list's present selection and not the save chosen on an earlier visit.
    OnFileNameSelected(&fileNameList);
    gameNameAndPasswordEntryWindow.Refresh();
}

// Takes the same two steps as the activation but leaves the name and password entries alone, since
// another save type does not affect them.
void MultiPlayerLoadGameContentWindow::OnGameSaveTypeChanged(SelectGameSaveTypeWindow*) {
    fileNameList.SetSaveType(selectGameSaveTypeWindow.GetCurrentType(), true);
    OnFileNameSelected(&fileNameList);
}

const Char* MultiPlayerLoadGameContentWindow::GetText(ScreenLabel* label) {
    // One label uses this callback; its text follows the chosen save type.
    ZV_ASSERT_MSG(label == &fileNameListLabel, u"label == &fileNameListLabel");
    return selectGameSaveTypeWindow.GetTypeLabel();
}

void MultiPlayerLoadGameContentWindow::OnFileNameSelected(FileNameListWindow*) {
    galaxyInfoWindow.ShowSelectedSave(&fileNameList);
}

bool MultiPlayerLoadGameContentWindow::IsWindowEnabled(const Window* window) const {
    if (window != &loadButton) return true;
    if (MultiPlayerSetupScreen::IsNetworkBusy()) return false;
    // A valid description stands for a usable save here; the click handler asks the list itself
    // for a selection.
    return gameNameAndPasswordEntryWindow.IsGameNameValid() && galaxyInfoWindow.IsContentValid();
}

void MultiPlayerLoadGameContentWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button != &loadButton || !fileNameList.IsFileNameSelected()) return;
    GalaxySetup galaxy;
    fileNameList.GetGalaxySetup(galaxy);
    const int saveType = selectGameSaveTypeWindow.GetCurrentType();
    ZV_ASSERT_MSG(!GameSaveType::IsRecorded(saveType), u"!GameSaveType::IsRecorded(selectGameSaveTypeWindow.GetGameSaveType())");
    // Recorded games cannot be hosted. The type is tested before any player setup is built, so the
    // game setup stays untouched.
    if (GameSaveType::IsRecorded(saveType)) return;
    PlayerSetup players;
    // SetUpHostLoadSavedGame takes the races as an object, not a pointer, so an empty list stands
    // in when there is no entity system. Being static, it also outlives the call.
    static const DynamicVector<EntityDefName> kNoRaces;
    const DynamicVector<EntityDefName>* races = SelectableRaces();
    // Unlike a new game, no scenario is applied: the slots are set up from the save's file name
    // and type.
    players.SetUpHostLoadSavedGame(fileNameList.GetSelectedFileName(), saveType,
                                   PlayerSetupType::MultiPlayerLANHostLoadSavedGame, PlayerSetupSlotStatus::Available,
                                   races != nullptr ? *races : kNoRaces);
    screen.gameSetup.HostGame(gameNameAndPasswordEntryWindow.GetGameName(), gameNameAndPasswordEntryWindow.GetPassword(),
                              galaxy, players, GameSetup::LANHostSavedGame, true);
}

void MultiPlayerLoadGameContentWindow::ReadContents(Archive& archive) {
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    archive.ReadObject(u"gameNameAndPasswordEntryWindow", gameNameAndPasswordEntryWindow);
    archive.ReadObject(u"fileNameListLabel", fileNameListLabel);
    archive.ReadObject(u"fileNameList", fileNameList);
    archive.ReadObject(u"selectGameSaveTypeWindow", selectGameSaveTypeWindow);
    archive.ReadObject(u"loadButton", loadButton);
    archive.ReadObject(u"galaxyInfoWindow", galaxyInfoWindow);
}

// ---------------------------------------------------------------------------------------------
// Join

MultiPlayerJoinGameContentWindow::MultiPlayerJoinGameContentWindow(MultiPlayerSetupScreen& screen_)
    : FixedIconAndTextTabContentWindow(u"MultiPlayerJoinGameContentWindow"),
      screen(screen_),
      hostAddressTextEntry(u"hostAddressTextEntry", &screen_.sharedScreenTextEntryDef, kMaxAddressLength),
      hostPortTextEntry(u"hostPortTextEntry", &screen_.sharedScreenTextEntryDef, kMaxPortLength) {
    // Both entries report here, so IsCharacterAllowed and OnTextChanged tell them apart by
    // address.
    hostAddressTextEntry.textEntry.callback = this;
    hostPortTextEntry.textEntry.callback = this;
    AddChild(&hostAddressTextEntry);
    AddChild(&hostPortTextEntry);
    AddChild(&gameBroadcastResponseLabel);
    AddChild(&gameBroadcastResponseList);
    AddChild(&resetGameBroadcastButton);
    AddChild(&joinGameButton);
    AddChild(&enterPasswordDialogWindow);
}

MultiPlayerJoinGameContentWindow::~MultiPlayerJoinGameContentWindow() {
    RemoveChild(&enterPasswordDialogWindow);
    RemoveChild(&joinGameButton);
    RemoveChild(&resetGameBroadcastButton);
    RemoveChild(&gameBroadcastResponseList);
    RemoveChild(&gameBroadcastResponseLabel);
    RemoveChild(&hostPortTextEntry);
    RemoveChild(&hostAddressTextEntry);
}

bool MultiPlayerJoinGameContentWindow::IsTabEnabled() { return screen.IsTabSelectable(this); }

void MultiPlayerJoinGameContentWindow::OnTabActivated() {
    if (g_Settings != nullptr) {
        // The entries start from the last host remembered in the settings, which is also what
        // JoinGame reads.
        hostAddressTextEntry.textEntry.SetText(g_Settings->GetString(kSettingLastGameAddressConnectedTo));
        hostPortTextEntry.textEntry.SetText(IntToString(g_Settings->GetInt(kSettingLastGameHostPortConnectedTo)));
    }
    StartGameDiscovery();
}

bool MultiPlayerJoinGameContentWindow::IsWindowEnabled(const Window* window) const {
    // Exempt from the busy test below, so that a password can still be typed while a connection is
    // under way.
    if (window == &enterPasswordDialogWindow) return true;
    if (MultiPlayerSetupScreen::IsNetworkBusy()) return false;
    // A join needs a port the network can reach.
    if (window == &joinGameButton) return ParsePort(hostPortTextEntry.textEntry.GetText()) != 0;
    return true;
}

bool MultiPlayerJoinGameContentWindow::IsCharacterAllowed(const TextEntry* entry, Char character) const {
    // This filters single keys, not the number: "99999" can be typed, and ParsePort then refuses
    // it. The address takes any character because JoinGame resolves it as a host.
    if (entry == &hostPortTextEntry.textEntry) return character >= u'0' && character <= u'9';
    return true;
}

void MultiPlayerJoinGameContentWindow::OnTextChanged(TextEntry* entry) {
    if (g_Settings == nullptr) return;
    if (entry == &hostPortTextEntry.textEntry) {
        // Only a port the network can reach is remembered: an emptied or out-of-range entry
        // keeps the last good port and leaves the join button disabled.
        const int port = ParsePort(entry->GetText());
        if (port != 0) {
            g_Settings->SetInt(kSettingLastGameHostPortConnectedTo, port);
            g_Settings->Save();
        }
    } else if (entry == &hostAddressTextEntry.textEntry) {
        // Stored at each change without a check of its own; whether the text leads to a host is
        // found out when joining.
        GameSetup::SetLastGameAddress(entry->GetText());
    } else {
        return;
    }
    // An edited address or port no longer describes the selected host, so the selection goes. It
    // is cleared before the notice is sent: should that lead back to ApplySelectedResponse, no row
    // is selected and the typed text is not overwritten.
    gameBroadcastResponseList.ClearSelection();
    gameBroadcastResponseList.NotifySelectionChanged();
}

void MultiPlayerJoinGameContentWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button == &resetGameBroadcastButton) {
        StartGameDiscovery();
    } else if (button == &joinGameButton) {
        JoinGame();
    }
}

void MultiPlayerJoinGameContentWindow::OnChildSelectionChanged(Window* child) {
    if (child == &gameBroadcastResponseList) ApplySelectedResponse();
}

void MultiPlayerJoinGameContentWindow::OnChildItemActivated(Window* child) {
    if (child != &gameBroadcastResponseList) return;
    // Must come before the join, because JoinGame takes the host from the settings and not from
    // the list.
    ApplySelectedResponse();
    JoinGame();
}

void MultiPlayerJoinGameContentWindow::OnGameBroadcastResponse(const GameBroadcastResponse& response, int index) {
    // The name is cut at 15 units whatever the datagram held.
    Char name[GameBroadcastResponse::kNameUnits] = {};
    for (int i = 0; i < GameBroadcastResponse::kMaxNameLength && response.gameName[i] != 0; ++i) name[i] = response.gameName[i];
    for (int i = 0; i < gameBroadcastResponseList.GetItemCount(); ++i) {
        TextListItem& item = gameBroadcastResponseList.GetItem(i);
        // Rows are matched by the answer's index and not by name, so two hosts with the same game
        // name keep separate rows.
        if (item.value != index) continue;
        // A host answering again keeps its place in the list.
        item.text = name;
        return;
    }
    // The index is stored as the item's value; ApplySelectedResponse uses it to find the address
    // and port in the client's answers.
    gameBroadcastResponseList.AddItem(TextListItem(0, name, index));
}

void MultiPlayerJoinGameContentWindow::StopGameDiscovery() {
    if (g_Game != nullptr) {
        GameBroadcastClient& client = g_Game->GetGameBroadcastClient();
        // The callback is removed first, so no answer can add a row while the client is being
        // stopped and emptied.
        client.SetCallback(nullptr);
        client.Stop();
        client.ClearResponses();
    }
    // The rows hold indexes into the client's answers and must go when those go; a row left over
    // could later point at a different host.
    gameBroadcastResponseList.RemoveAllItems();
    gameBroadcastResponseList.ClearSelection();
}

void MultiPlayerJoinGameContentWindow::StartGameDiscovery() {
    // A restart thus begins with no callback, answers or rows, whether it comes from the tab or
    // from the reset button.
    StopGameDiscovery();
    const NetworkSystem* network = Network();
    if (g_Game == nullptr || network == nullptr) return;
    GameBroadcastClient& client = g_Game->GetGameBroadcastClient();
    // Set before the request goes out, so that the first answer already finds the page.
    client.SetCallback(this);
    int port = g_Settings != nullptr ? g_Settings->GetInt(kSettingGameBroadcastPort) : kDefaultBroadcastPort;
    // A setting such as 0 or 70000 falls back to 6000. The check also makes the cast to 16 bits
    // below lossless.
    if (port <= 0 || port > kMaxPort) port = kDefaultBroadcastPort;
    client.SendRequest(network->GetBroadcastAddress(), static_cast<uint16_t>(port));
}

void MultiPlayerJoinGameContentWindow::ApplySelectedResponse() {
    const int selected = gameBroadcastResponseList.GetFirstSelectedIndex();
    if (selected < 0 || g_Game == nullptr) return;
    // The item's value leads to the answer; its position in the list is not used for that.
    const int i = gameBroadcastResponseList.GetItem(selected).value;
    const auto& responses = g_Game->GetGameBroadcastClient().GetResponses();
    const int size = static_cast<int>(responses.size());
    ZV_ASSERT_MSG(i >= 0, u"i >= 0");
    ZV_ASSERT_MSG(i < size, u"i < m_CurrentSize");
    // Tested again apart from the asserts, so a row without a matching answer changes neither the
    // entries nor the settings.
    if (i < 0 || i >= size) return;
    const GameBroadcastResponse& response = responses[static_cast<size_t>(i)];
    const FixedString<16> address = SocketSystem::AddressToString(response.address);
    // A port outside the range becomes 0: the entry then shows "0", for which ParsePort keeps the
    // join button disabled, and the remembered port is not replaced.
    const int port = response.port >= 1 && response.port <= kMaxPort ? static_cast<int>(response.port) : 0;
    hostAddressTextEntry.textEntry.SetText(address.CStr());
    hostPortTextEntry.textEntry.SetText(IntToString(port));
    GameSetup::SetLastGameAddress(address.CStr());
    if (g_Settings != nullptr && port != 0) {
        g_Settings->SetInt(kSettingLastGameHostPortConnectedTo, port);
        g_Settings->Save();
    }
}

// Works from the settings alone, so each way of choosing a host has to store it there first:
// typing through OnTextChanged, picking a row through ApplySelectedResponse.
bool MultiPlayerJoinGameContentWindow::JoinGame() {
    if (g_Settings == nullptr) return false;
    const Char* text = g_Settings->GetString(kSettingLastGameAddressConnectedTo);
    const int port = g_Settings->GetInt(kSettingLastGameHostPortConnectedTo);
    uint32_t address = 0;
    // The port is tested first, so no host name is looked up for a port that could not be used. On
    // failure the game setup is still unchanged.
    if (port < 1 || port > kMaxPort || !SocketSystem::ResolveHostAddress(text, address)) {
        ZV_LOG(u"Join: no host at the address and port given.\n");
        return false;
    }
    GameSetup& setup = screen.gameSetup;
    // Slots left from an earlier hosted or joined game are discarded before the open ones are
    // filled in; the other order would wipe the new slots.
    setup.playerSetup = PlayerSetup();
    FillOpenSlots(setup.playerSetup);
    // The online lobby service is absent: no lobby connection can stand in the way.
    return setup.JoinGame(port, u"", address);
}

void MultiPlayerJoinGameContentWindow::ReadContents(Archive& archive) {
    // The base class reads its own part of the page first. The password dialog is not read here,
    // as the screen registers it under its own definition.
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    archive.ReadObject(u"hostAddressTextEntry", hostAddressTextEntry);
    archive.ReadObject(u"hostPortTextEntry", hostPortTextEntry);
    archive.ReadObject(u"gameBroadcastResponseLabel", gameBroadcastResponseLabel);
    archive.ReadObject(u"gameBroadcastResponseList", gameBroadcastResponseList);
    archive.ReadObject(u"resetGameBroadcastButton", resetGameBroadcastButton);
    archive.ReadObject(u"joinGameButton", joinGameButton);
}

}  // namespace Zorv

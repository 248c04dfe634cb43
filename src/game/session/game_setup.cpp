/*
 * Carries a network match from hosting or joining, through the lobby, to its start, its end and
 * the return to the front end. HostGame and JoinGame set hostingMode, and the later callbacks
 * branch on it. Once connected, the received game information triggers a join request; the host
 * then seats the player in playerSetup and the joining machine changes screen on the result. Seat
 * changes, migration records and the start itself reach the other machines as commands. Many
 * callbacks first ask whether a game is running, because the same connection events also occur
 * during a match.
 */
#include "game/player/game_setup.h"

#include <cstdint>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/file/file_system.h"
#include "engine/network/network_system.h"
#include "engine/network/socket_transport.h"
#include "engine/render/texture/texture_system.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "game/command/command_system.h"
#include "game/command/types/session_commands.h"
#include "game/command/types/setup_commands.h"
#include "game/command/types/start_game_commands.h"
#include "game/core/game_session.h"
#include "game/galaxy/galaxy.h"
#include "game/core/game_save_system.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "game/player/player_system.h"
#include "game/window/support/front_end.h"
#include "game/window/support/dialog_window.h"
#include "game/window/support/enter_password_dialog_window.h"

namespace Zorv {

namespace {

// These are indices into the settings, not values. EnsureProfileSettings treats a stored -1 in the
// theme, picture and colour entries as not chosen yet.
constexpr int kSettingPlayerName = 1;
constexpr int kSettingPlayerThemeIndex = 2;
constexpr int kSettingPlayerPictureIndex = 3;
constexpr int kSettingPlayerColorIndex = 4;
constexpr int kSettingLastGameAddressConnectedTo = 5;
constexpr int kSettingGameHostPort = 7;
constexpr int kSettingGameBroadcastPort = 8;
constexpr const Char* kNetworkErrorTitle = u"IDS_MESSAGEWINDOW_TITLETEXT_NETWORKERROR";

// Null until there is a game with a network system, so each caller tests the result before using
// it.
NetworkSystem* Network() { return g_Game != nullptr ? g_Game->GetNetworkSystem() : nullptr; }

void ChangeScreen(int screen) {
    if (g_FrontEnd != nullptr) g_FrontEnd->ChangeScreen(screen);
}

bool IsHostMode(int mode) {
    return mode == GameSetup::LANHostNewGame || mode == GameSetup::LANHostSavedGame ||
           mode == GameSetup::LobbyHostNewGame || mode == GameSetup::LobbyHostSavedGame;
}
// Relies on the order of the enumerators: the LAN modes must stay contiguous from LANHostNewGame
// to LANClient, and the lobby modes likewise from their first host mode to LobbyClient.
bool IsLANMode(int mode) { return mode >= GameSetup::LANHostNewGame && mode <= GameSetup::LANClient; }
bool IsLobbyMode(int mode) { return mode >= GameSetup::LobbyHostNewGame && mode <= GameSetup::LobbyClient; }

// A stored value that does not fit 16 bits gives the fallback: 70000 would otherwise be cut to
// 4464 by the cast.
uint16_t PortSetting(int index, int fallback) {
    const int port = g_Settings != nullptr ? g_Settings->GetInt(index) : fallback;
    // 0 lets the system choose a free port.
    return port >= 0 && port < 65536 ? static_cast<uint16_t>(port) : static_cast<uint16_t>(fallback);
}

}  // namespace

// Written through a volatile pointer so that the compiler cannot drop the stores as having no
// effect. The fixed count of 256 must not exceed the password's buffer.
void GameSetup::WipePassword() {
    volatile Char* p = password.Data();
    for (int i = 0; i < 256; ++i) p[i] = 0;
}

// Separates the lobby from a running match. The connection callbacks use it to tell a first join
// from a reconnection, and a freed lobby seat from a player leaving the game.
bool GameSetup::IsGameRunning() { return g_Game != nullptr && g_Game->IsGameCreated(); }

// Lighter than LeaveGameLobby: it neither stops the transport nor changes the screen.
void GameSetup::DisconnectGameClient() {
    if (NetworkSystem* network = Network()) network->GetGameClient().Disconnect();
    // The host's settings held for its game only.
    hostSettings.Clear();
}

void GameSetup::ShowNetworkError(const Char* stringID) { ShowNetworkError(stringID, u"", u""); }

void GameSetup::ShowNetworkError(const Char* stringID, const Char* value, const Char* secondValue) {
    // Stored before the window check, so the last error is on record even when there is no message
    // window to show it.
    networkErrorStringID = stringID;
    ZV_LOG(u"Network setup: %s\n", stringID);
    if (g_MessageWindow == nullptr || stringID == nullptr) return;
    // The user reads the string table's words, with the names the message takes put in.
    const auto text = [](const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; };
    FixedString<MessageWindow::kTextSize + 1> message;
    // Missing values become empty text, so the table's message can be formatted whether or not it
    // takes names.
    FormatTextSafely(message, text(stringID), {value != nullptr ? value : u"", secondValue != nullptr ? secondValue : u""});
    g_MessageWindow->Show(text(kNetworkErrorTitle), message.CStr(), -1);
}

// Without a network mode LeaveGameLobby would have no screen to return to and would assert, so in
// that case only the client is disconnected.
void GameSetup::LeaveNetworkGameSetup() {
    if (IsLANMode(hostingMode) || IsLobbyMode(hostingMode)) {
        LeaveGameLobby();
    } else {
        DisconnectGameClient();
    }
}

// Gives a profile without a theme, picture or colour random ones and saves them, so the choice is
// made once and kept. It draws from stream 1, which leaves stream 0, the one StartGame seeds the
// match from, undisturbed.
void GameSetup::EnsureProfileSettings() {
    if (g_Settings == nullptr || g_Core == nullptr) return;
    RandomStream& stream = g_Core->GetRandomStream(1);
    const struct {
        int index;
        int range;
    } profile[] = {{kSettingPlayerThemeIndex, 101}, {kSettingPlayerPictureIndex, 101}, {kSettingPlayerColorIndex, 10}};
    for (const auto& p : profile) {
        if (g_Settings->GetInt(p.index) != -1) continue;
        // Scales the draw to 0..range-1: 0.5 with a range of 101 gives 50.5, cut to 50. A draw of
        // exactly 1.0 would give 101 and is brought down to 100 by the next line.
        int value = static_cast<int>(stream.GetRandomFloat() * static_cast<float>(p.range));
        if (value > p.range - 1) value = p.range - 1;
        if (value < 0) value = 0;
        g_Settings->SetInt(p.index, value);
        g_Settings->Save();
    }
}

const Char* GameSetup::GetLocalPlayerName() {
    // The online lobby is absent: never logged in.
    return g_Settings != nullptr ? g_Settings->GetString(kSettingPlayerName) : u"";
}

// A null address is stored as empty text, and the settings are saved at once instead of at some
// later point.
void GameSetup::SetLastGameAddress(const Char* address) {
    if (g_Settings == nullptr) return;
    g_Settings->SetString(kSettingLastGameAddressConnectedTo, address != nullptr ? address : u"");
    g_Settings->Save();
}

// Opens the port, publishes the game, then joins it as a client, so the host passes through the
// same request and seating as everyone else. On a failed open or join the mode returns to None and
// the password is wiped, but the galaxy and player setups given here stay in place. On success the
// password is kept until OnGameInfoReceived has sent it.
bool GameSetup::HostGame(const Char* gameName, const Char* gamePassword, const GalaxySetup& galaxy,
                         const PlayerSetup& players, int mode, bool startBroadcastServer) {
    NetworkSystem* network = Network();
    if (network == nullptr) return false;
    galaxySetup = galaxy;
    playerSetup = players;
    password = gamePassword != nullptr ? gamePassword : u"";
    hostingMode = mode;
    SocketTransport& transport = network->GetSocketTransport();
    const uint16_t port = PortSetting(kSettingGameHostPort, 6112);
    if (!transport.HostGame(port)) {
        WipePassword();
        hostingMode = None;
        return false;
    }
    // Must come before JoinOwnGame, so that the server already has its name and password when the
    // host's own client connects.
    network->GetGameServer().SetGameInfo(gameName != nullptr ? gameName : u"", password.CStr());
    if (startBroadcastServer) transport.OpenBroadcastServer(PortSetting(kSettingGameBroadcastPort, 6000));
    if (!transport.JoinOwnGame()) {
        // The port, and perhaps the broadcast server, are already open here, so the transport is
        // stopped before the failure is reported.
        transport.Stop();
        WipePassword();
        hostingMode = None;
        return false;
    }
    return true;
}

// Port 0 is refused here although hosting accepts it: a client has to name the port it wants to
// reach.
bool GameSetup::JoinGame(int port, const Char* gamePassword, uint32_t address) {
    NetworkSystem* network = Network();
    if (network == nullptr || port <= 0 || port >= 65536) return false;
    // Set before connecting, because OnGameInfoReceived chooses its answer by this mode.
    hostingMode = LANClient;
    // A client's password answers the host's nonce once the host has accepted the connection.
    password = gamePassword != nullptr ? gamePassword : u"";
    return network->GetSocketTransport().JoinGame(static_cast<uint16_t>(port), address);
}

// Sends name, password and profile choices to the host, which seats the player with them. The flag
// is true only when the host's own client asks. Without settings the three profile indices keep
// the request's defaults.
void GameSetup::SendJoinGameRequest(const Char* gamePassword, bool flag) {
    NetworkSystem* network = Network();
    if (network == nullptr) return;
    JoinGameRequest request;
    request.name = GetLocalPlayerName();
    request.password = gamePassword != nullptr ? gamePassword : u"";
    request.flag = flag;
    if (g_Settings != nullptr) {
        request.themeIndex = g_Settings->GetInt(kSettingPlayerThemeIndex);
        request.pictureIndex = g_Settings->GetInt(kSettingPlayerPictureIndex);
        request.colorIndex = g_Settings->GetInt(kSettingPlayerColorIndex);
    }
    network->GetGameClient().SendJoinGameRequest(request);
}

void GameSetup::OnGameClientConnected() { ZV_LOG(u"GameClient connected.\n"); }

// Second step of a join: the server has described its game and the client answers with its
// request. During a running match nothing is sent from here.
void GameSetup::OnGameInfoReceived(const GameInfo& info) {
    if (IsGameRunning()) return;
    if (IsHostMode(hostingMode)) {
        // The request is sent before the wipe because the pointer passed leads into the very
        // buffer that WipePassword clears.
        SendJoinGameRequest(password.CStr(), true);
        WipePassword();
    } else if (hostingMode == LANClient) {
        if (!info.isPasswordNeeded) {
            // The host wants no password, so one typed for the join is cleared without being sent.
            WipePassword();
            SendJoinGameRequest(u"", false);
        } else if (!password.IsEmpty()) {
            // The password came with the join: it answers the host's nonce and is gone.
            SendJoinGameRequest(password.CStr(), false);
            WipePassword();
        } else if (passwordDialog != nullptr) {
            // The join pauses here. The dialog is given this object, and the request goes out from
            // OnPasswordEntered or the connection is dropped by OnPasswordCancelled.
            passwordDialog->Open(this);
        } else {
            ZV_LOG(u"Network setup: The host wants a password and there is no page to enter it.\n");
        }
    } else if (hostingMode == LobbyClient) {
        SendJoinGameRequest(u"", false);
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
}

// A password is of use only between connecting and joining. The dialog may stay open longer than
// that, so OnPasswordEntered asks here first and drops a late entry.
bool GameSetup::CanSendPassword() {
    NetworkSystem* network = Network();
    return network != nullptr && network->GetGameClient().GetConnectStatus() == GameClient::Connected &&
           network->GetGameClient().GetJoinGameStatus() == GameClient::NotJoined;
}

void GameSetup::OnPasswordEntered(const Char* enteredPassword) {
    if (!CanSendPassword()) return;
    SendJoinGameRequest(enteredPassword, false);
}

void GameSetup::OnPasswordCancelled() { DisconnectGameClient(); }

// Maps a refusal to its string table entry. Results without a case of their own share the unknown
// failure text, so a new code still gives a message.
const Char* GameSetup::GetJoinResultMessage(int result) {
    switch (result) {
        case JoinGameResult::SessionFull: return u"IDS_CONNECTFAILED_SESSION_FULL";
        case JoinGameResult::RejectedByHost: return u"IDS_CONNECTFAILED_REJECTED_BY_HOST";
        case JoinGameResult::InvalidPassword: return u"IDS_CONNECTFAILED_INVALID_PASSWORD";
        default: return u"IDS_CONNECTFAILED_UNKNOWN_FAILURE";
    }
}

// Last step of a join on the joining machine. In the lobby phase a refusal shows its message and
// disconnects, and success opens the lobby screen for the mode. In a running match success needs
// nothing more here.
void GameSetup::OnJoinGameResult(int result) {
    NetworkSystem* network = Network();
    if (network == nullptr) return;
    if (IsGameRunning()) {
        // A reconnection after the host left: a failure ends the server move and the
        // connection.
        if (result != JoinGameResult::Joined) {
            network->GetMigration() = GameServerMigration();
            network->SetMigrating(false);
            DisconnectGameClient();
        }
        return;
    }
    if (result != JoinGameResult::Joined) {
        ShowNetworkError(GetJoinResultMessage(result));
        DisconnectGameClient();
        return;
    }
    if (IsLANMode(hostingMode)) {
        ZV_ASSERT_MSG(network->GetGameClient().GetConnectStatus() == GameClient::Connected,
                      u"g_Game.networkSystem->GetGameClient().IsConnected()");
        ChangeScreen(kScreenMultiPlayerGameLobby);
    } else if (IsLobbyMode(hostingMode)) {
        if (network->GetGameClient().GetConnectStatus() == GameClient::Connected) ChangeScreen(kScreenLobbyGameLobby);
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
}

// Runs on the host when a machine has joined. It first clears the migration record and sends the
// cleared one out, also during a running match; seats are given out only while still in the lobby.
void GameSetup::OnGameServerPlayerJoined(NetworkPlayerID id, const JoinGameRequest& request) {
    NetworkSystem* network = Network();
    if (network == nullptr || g_Game->GetCommandSystem() == nullptr) return;
    network->GetMigration() = GameServerMigration();
    UpdateGameServerMigrationCommand migration;
    migration.migration = network->GetMigration();
    g_Game->GetCommandSystem()->SendCommand(migration);
    if (IsGameRunning()) return;
    // The player takes the slot kept under its name, or the best open one.
    const std::u16string name = request.name;
    if (id == network->GetLocalNetworkPlayerID()) {
        // The host's own machine: its Human slot carries this machine's identifier. A setup
        // that has none yet (a hosted scenario or saved game opens its slots to everyone)
        // seats the host like any joining player.
        bool seated = false;
        for (PlayerSetupSlot& slot : playerSetup.slots) {
            // Accepts a Human slot that is unclaimed or already carries this identifier, so a
            // repeated join by the host finds its old seat instead of taking a second one.
            if (slot.status == PlayerSetupSlotStatus::Human &&
                (slot.networkPlayerID == kInvalidNetworkPlayerID || slot.networkPlayerID == id)) {
                slot.networkPlayerID = id;
                seated = true;
                break;
            }
        }
        if (seated) {
            // The host's own lobby takes the galaxy and the options it hosts.
            playerSetup.SendSetupToClients();
            return;
        }
    }
    // One seat per machine.
    if (playerSetup.FindSlotIndexByNetworkPlayerID(id) >= 0) return;
    // The theme, picture and colour come from the join request, so the seat shows the choices made
    // on the player's own machine.
    playerSetup.AddNetworkPlayer(id, name.c_str(), false, request.themeIndex, request.pictureIndex, request.colorIndex);
}

// Runs on the host when a machine has gone. In the lobby its seats are opened again; in a running
// match its players are handed over by command.
void GameSetup::OnGameServerPlayerDisconnected(NetworkPlayerID id) {
    ZV_LOG(u"GameServer_OnPlayerDisconnected:%d\n", static_cast<int>(id));
    NetworkSystem* network = Network();
    if (network == nullptr || g_Game->GetCommandSystem() == nullptr) return;
    GameServerMigration& migration = network->GetMigration();
    // A move of the host cannot go on once either of its two ends has left, so the record is
    // cleared here and on the other machines.
    if (migration.oldServerPlayerNetworkId == id || migration.newServerPlayerNetworkId == id) {
        migration = GameServerMigration();
        UpdateGameServerMigrationCommand update;
        update.migration = migration;
        g_Game->GetCommandSystem()->SendCommand(update);
    }
    if (!IsGameRunning()) {
        // Every seat of the machine is freed (bounded: each turn frees one of ten slots).
        for (int slotIndex = playerSetup.FindSlotIndexByNetworkPlayerID(id); slotIndex >= 0;
             slotIndex = playerSetup.FindSlotIndexByNetworkPlayerID(id)) {
            PlayerSetupSlot& slot = playerSetup.slots[slotIndex];
            // Clearing the identifier is what ends the loop: the next search no longer finds this
            // slot.
            slot.networkPlayerID = kInvalidNetworkPlayerID;
            // Returns the slot to the kind of opening it had by default, not to one fixed status
            // for all slots.
            slot.status = slot.defaultAvailableStatus;
            slot.isReadyToStart = false;
            ChangePlayerSetupSlotCommand change;
            change.playerIndex = slotIndex;
            change.slot = slot;
            // Sent once per seat, after the slot is fully reset, because the command carries the
            // slot's new state.
            g_Game->GetCommandSystem()->SendCommand(change);
        }
        return;
    }
    if (id == network->GetLocalNetworkPlayerID()) return;
    PlayerSystem* players = g_Game->GetRunningPlayers();
    // Looks in the running game's own setup, not in the lobby's playerSetup, which this branch
    // leaves alone.
    int slotIndex = players != nullptr ? players->GetPlayerSetup().FindSlotIndexByNetworkPlayerID(id) : -1;
    // Every player of the machine goes to the computer; a machine seated nowhere still tells
    // the others it went.
    do {
        // Cleared before the next search, which would otherwise return the same slot again and
        // again.
        if (slotIndex >= 0) players->GetPlayerSetup().slots[slotIndex].networkPlayerID = kInvalidNetworkPlayerID;
        InGamePlayerDisconnectedCommand dropped;
        dropped.playerIndex = slotIndex;
        dropped.isForSurrender = false;
        g_Game->GetCommandSystem()->SendCommand(dropped);
        // A machine holding seats 2 and 5 causes two commands, for 2 and then 5. One without a
        // seat causes a single command with index -1, since the body runs once before the test.
        slotIndex = slotIndex >= 0 ? players->GetPlayerSetup().FindSlotIndexByNetworkPlayerID(id) : -1;
    } while (slotIndex >= 0);
}

// Stops the transport and returns to the screen the mode came from. The mode itself is left as it
// is, and a call without a network mode asserts, which is why LeaveNetworkGameSetup checks first.
void GameSetup::LeaveGameLobby() {
    lobbyCustomGameContext = -1;
    if (NetworkSystem* network = Network()) network->GetSocketTransport().Stop();
    hostSettings.Clear();
    if (IsLANMode(hostingMode)) {
        ChangeScreen(kScreenMultiPlayerSetup);
    } else if (IsLobbyMode(hostingMode)) {
        ChangeScreen(kScreenLobby);
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
}

// Ends the network side only; screens are left to the caller. The host's settings are cleared
// before the network check, so that happens even without a network system.
void GameSetup::StopGame() {
    ZV_LOG(u"Stopping Game...\n");
    hostSettings.Clear();
    NetworkSystem* network = Network();
    if (network == nullptr) return;
    network->GetMigration() = GameServerMigration();
    network->SetMigrating(false);
    network->GetSocketTransport().Stop();
}

// Checks the teams, closes the open slots, leaves the front end and sends the start command. When
// it returns false, the slots and the front end have not been touched.
bool GameSetup::StartGame() {
    ZV_LOG(u"Starting Game...\n");
    ZV_ASSERT_MSG(playerSetup.CanStartGame(), u"CanStartGame()");
    // A match needs at least two distinct teams among the occupied slots.
    int teamCount = 0;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        const PlayerSetupSlot& slot = playerSetup.slots[i];
        if (!slot.IsPlayer()) continue;
        bool seenBefore = false;
        // A team counts at its first occupied slot only: teams 1, 1, 2 give two, while 3, 3, 3
        // give one and stop the start.
        for (int j = 0; j < i && !seenBefore; ++j)
            seenBefore = playerSetup.slots[j].IsPlayer() && playerSetup.slots[j].teamIndex == slot.teamIndex;
        if (!seenBefore) ++teamCount;
    }
    if (teamCount < 2) {
        messageStringID = u"IDS_GAMESTARTFAIL_TEAMCOUNT_MESSAGE";
        if (g_MessageWindow != nullptr)
            g_MessageWindow->Show(u"IDS_GAMESTARTFAIL_TEAMCOUNT_TITLE", u"IDS_GAMESTARTFAIL_TEAMCOUNT_MESSAGE", -1);
        return false;
    }
    // Slots still open are closed before the command is built, so the setup it carries offers no
    // seat that nobody took.
    for (PlayerSetupSlot& slot : playerSetup.slots) {
        if (slot.status == PlayerSetupSlotStatus::Available || slot.status == PlayerSetupSlotStatus::AvailableForFriend)
            slot.status = PlayerSetupSlotStatus::Closed;
    }
    if (g_FrontEnd != nullptr) g_FrontEnd->Leave();
    // The stream's state is what its saved form calls its seed: seeding with it continues
    // the sequence on every machine.
    const int seed = g_Core != nullptr ? g_Core->GetRandomStream(0).GetState() : 1;
    // Seed, galaxy and players travel together, so the machines start from the same values instead
    // of each from its own lobby state.
    StartGameCommand start(seed, galaxySetup, playerSetup);
    if (g_Game != nullptr && g_Game->GetCommandSystem() != nullptr) g_Game->GetCommandSystem()->SendCommand(start);
    // The online lobby is absent: there is no custom-game status to tell it.
    return true;
}

namespace {
// Not owned: nothing here deletes it. Whoever registers a notice must set null before destroying
// it, or QuitGame would call through a dangling pointer.
IHUDMatchQuitNotice* g_HUDMatchQuitNotice = nullptr;
}  // namespace

void SetHUDMatchQuitNotice(IHUDMatchQuitNotice* notice) { g_HUDMatchQuitNotice = notice; }
IHUDMatchQuitNotice* GetHUDMatchQuitNotice() { return g_HUDMatchQuitNotice; }

// Stops the network first, then tells the game and the HUD notice that the match was quit, then
// opens the end window.
void GameSetup::QuitGame() {
    StopGame();
    if (g_Game == nullptr) return;
    g_Game->OnMatchQuit();
    if (g_HUDMatchQuitNotice != nullptr) g_HUDMatchQuitNotice->OnMatchQuit();
    g_Game->OpenEndWindow();
    // Never logged in to the online lobby here: back to the single-player setup.
    const GalaxySetup& played = g_Game->GetGalaxy().GetGalaxySetup();
    // Previews and tutorials (a tutorial type other than -1) go straight on to the single-player
    // setup. Other matches stay at the end window.
    if (played.isPreview || played.tutorialType != -1) ReturnToFrontEnd(kScreenSinglePlayerSetup);
}

void GameSetup::ReturnToFrontEnd(int screen) {
    if (g_TextureSystem != nullptr) g_TextureSystem->UnloadAllFileTextures();
    GameOptions& options = galaxySetup.gameOptions;
    // The four flags are set again so that the next setup does not inherit what the last match had
    // switched off.
    options.hollowreachDLCEnabled = true;
    options.glimmerfallDLCEnabled = true;
    options.driftmarchDLCEnabled = true;
    options.lesserholdsDLCEnabled = true;
    if (g_Game != nullptr) g_Game->OnReturnToFrontEnd();
    // Back into the front end without its opening film (the HUD hidden), at the screen.
    if (g_FrontEnd != nullptr) g_FrontEnd->Enter(true);
    ChangeScreen(screen);
}

// Takes over the galaxy the host has chosen if this machine can build the same one. A scenario
// file or saved game must exist here, and a scenario file must also match the host's checksum; a
// random scenario needs no file. Either refusal shows an error, sets mustLeaveNetworkGame,
// disconnects and returns false. A missing file leaves galaxySetup as it was, while a checksum
// mismatch is found after it has been replaced.
bool GameSetup::ApplyHostGalaxySetup(const GalaxySetup& setup, int hostScenarioCheckSum) {
    bool present = true;
    const Char* savedName = setup.savedGameFileName.CStr();
    const bool namesScenarioFile =
        setup.savedGameType == GameSaveType::Invalid && setup.scenarioFileLocation != GalaxyScenarioFileLocation::Invalid;
    if (namesScenarioFile) {
        // A scenario named by the host must be a plain file name before any path is built
        // from it.
        if (!GameSaveSystem::IsBareFileName(setup.scenarioFileName.CStr())) {
            ZV_LOG(u"Refused the host's galaxy setup: its scenario name is not a plain file name.\n");
            present = false;
        } else {
            present = GalaxyScenarioFileSystem::DoesScenarioFileExist(setup.scenarioFileName.CStr(),
                                                                      setup.scenarioFileLocation);
        }
    } else if (setup.savedGameType == GameSaveType::Invalid) {
        // A random scenario: nothing to check.
    } else if (!GameSaveSystem::IsSafeSaveName(savedName)) {
        ZV_LOG(u"Refused the host's galaxy setup: its saved game name is not a plain save name.\n");
        present = false;
    } else {
        // There is no cloud storage here: a cloud save is looked for under its local type.
        int type = setup.savedGameType;
        // Only the local type used for the search changes; the setup keeps the type the host sent.
        if (type == GameSaveType::CloudMultiPlayer) type = GameSaveType::MultiPlayer;
        if (type == GameSaveType::CloudSinglePlayer) type = GameSaveType::SinglePlayer;
        FixedString<260> path;
        GameSaveSystem::GetFullFileName(path.GetBuffer(), savedName, type, false);
        // An empty path means no file name could be formed and counts as a missing file.
        present = !path.IsEmpty() && FileSystem::Exists(path.CStr());
    }
    if (!present) {
        ShowNetworkError(u"IDS_GAMESERVERGALAXYSETUPNOTVALID");
        ZV_ASSERT_MSG(false, u"false");
        mustLeaveNetworkGame = true;
        DisconnectGameClient();
        return false;
    }
    galaxySetup = setup;
    galaxySetup.hostScenarioCheckSum = hostScenarioCheckSum;
    if (namesScenarioFile) {
        // The same scenario file gives the same running checksum when read: a client whose
        // copy differs from the host's would build another galaxy.
        GalaxyScenario scenario;
        // Read into a temporary just to obtain the checksum; the scenario itself is dropped at the
        // end of the block.
        const bool loaded = GalaxyScenarioFileSystem::LoadScenarioFile(scenario, galaxySetup.scenarioFileName.CStr(),
                                                                       galaxySetup.scenarioFileLocation);
        // A file that cannot be read is treated like a differing copy, since neither shows that
        // this machine would build the host's galaxy.
        if (!loaded || scenario.fileChecksum != hostScenarioCheckSum) {
            ShowNetworkError(u"IDS_GAMESERVERGALAXYSCENARIODIFFERSFROMHOST");
            ZV_ASSERT_MSG(false, u"false");
            mustLeaveNetworkGame = true;
            DisconnectGameClient();
            return false;
        }
    }
    // The lobby shows the setup taken.
    if (g_FrontEnd != nullptr) g_FrontEnd->OnGalaxySetupReceived(galaxySetup);
    return true;
}

}  // namespace Zorv

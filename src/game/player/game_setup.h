// The setup of the game being prepared or played: its players' slots and its galaxy. What
// runs it (hosting, joining, the front end's screens) is the session's, in game_setup.cpp.
#pragma once

#include "engine/network/network_types.h"
#include "game/core/enter_password_dialog_window_callback.h"
#include "game/core/exe_stats.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_setup.h"

namespace Zorv {

class EnterPasswordDialogWindow;
class SinglePlayerGameLobbyScreen;

// It also answers the network's events while machines connect, join and go away.
// The heads-up display hears that the match was quit (its started flag cleared). Installed
// by the heads-up display; nothing is told without one.
class IHUDMatchQuitNotice {
public:
    virtual void OnMatchQuit() = 0;

protected:
    ~IHUDMatchQuitNotice() = default;
};
void SetHUDMatchQuitNotice(IHUDMatchQuitNotice* notice);
IHUDMatchQuitNotice* GetHUDMatchQuitNotice();

class GameSetup : public NetworkEventHandler, public EnterPasswordDialogWindowCallback {
public:
    // The kinds of match being set up or played.
    enum HostingMode : int {
        None = -1,
        LANHostNewGame = 0,
        LANHostSavedGame = 1,
        LANClient = 2,
        LobbyHostNewGame = 3,
        LobbyHostSavedGame = 4,
        LobbyClient = 5,
    };
    // The front-end screens the setup changes to.
    static constexpr int kScreenMainMenu = 3;
    static constexpr int kScreenSinglePlayerSetup = 4;
    static constexpr int kScreenSinglePlayerGameLobby = 5;
    static constexpr int kScreenMultiPlayerSetup = 6;
    static constexpr int kScreenMultiPlayerGameLobby = 7;
    static constexpr int kScreenLobby = 9;
    static constexpr int kScreenLobbyGameLobby = 10;

    GameSetup() = default;
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;
    virtual ~GameSetup() { WipePassword(); }

    // Gives "PlayerThemeIndex" and "PlayerPictureIndex" a value 0..100 and "PlayerColorIndex"
    // 0..9 from the core's second stream when they are -1, saving the settings after each.
    static void EnsureProfileSettings();
    // Takes the setups and the password and hosts on "GameHostPort" (with the broadcast
    // server on "GameBroadcastPort" when asked); this machine's client then joins its own
    // server. False (reported, nothing hosted) when the port cannot be had.
    bool HostGame(const Char* gameName, const Char* gamePassword, const GalaxySetup& galaxy, const PlayerSetup& players,
                  int mode, bool startBroadcastServer);
    // A local-network client: connects to the host's port at the address (this machine by
    // default). The password, when given, answers the host's nonce once accepted; when the
    // host wants one and none was given, the join page's password dialog opens.
    bool JoinGame(int port, const Char* gamePassword, uint32_t address = 0x7F000001u);
    // Sends the local player's join request (name, password, flag, theme, picture and colour
    // settings); the password is wiped once sent.
    void SendJoinGameRequest(const Char* gamePassword, bool flag);
    // Stops hosting or joining and goes back to the multiplayer or lobby screen.
    void LeaveGameLobby();
    // Ends the network connections of a match.
    void StopGame();
    // The host's start: logs "Starting Game...\n"; fewer than two teams among the occupied
    // slots show "IDS_GAMESTARTFAIL_TEAMCOUNT_MESSAGE" and send nothing (false); otherwise
    // the open slots are closed, the front end left and one StartGameCommand sent with the
    // simulation stream's current seed and copies of both setups (true).
    bool StartGame();
    // Stops the match's connections, counts the finished game, clears the started flag (and
    // tells the heads-up display) and opens the end window (the statistics screen shows); a
    // preview or a tutorial goes back to the front end at once.
    void QuitGame();
    // Leaves the match for the given front-end screen: textures let go of their device data,
    // the four add-on flags set again, the end window closed (the statistics screen hidden),
    // the game released and the front end entered without its opening film.
    void ReturnToFrontEnd(int screen);
    // The lobby account name when logged in (never: the lobby is absent), else "PlayerName".
    static const Char* GetLocalPlayerName();
    // Stores "LastGameAddressConnectedTo" and saves the settings.
    static void SetLastGameAddress(const Char* address);
    // A client takes the host's galaxy setup when this machine has what it names; a saved
    // game's name must be a plain save name. False (the network error shown, the client
    // disconnected, nothing taken) otherwise.
    bool ApplyHostGalaxySetup(const GalaxySetup& setup, int hostScenarioCheckSum);

    // NetworkEventHandler.
    void OnGameClientConnected() override;
    void OnJoinGameResult(int result) override;
    void OnGameServerPlayerJoined(NetworkPlayerID id, const JoinGameRequest& request) override;
    void OnGameServerPlayerDisconnected(NetworkPlayerID id) override;
    // In state 2 (a local-network client): with a password needed the join page's password
    // dialog, else the join request with no password.
    void OnGameInfoReceived(const GameInfo& info) override;

    // EnterPasswordDialogWindowCallback: the accept button while connected and not joined;
    // an entered password goes as the join request; a cancel disconnects.
    bool CanSendPassword() override;
    void OnPasswordEntered(const Char* enteredPassword) override;
    void OnPasswordCancelled() override;
    // The join page's password dialog; null while no join page exists.
    EnterPasswordDialogWindow* passwordDialog = nullptr;
    // Stores both setups for the single-player lobby, which takes them (description, option
    // dialogs, option buttons), and changes to the lobby's screen.
    void OpenSinglePlayerLobby(const GalaxySetup& galaxy, const PlayerSetup& players);
    // The single-player lobby screen; null while none exists.
    SinglePlayerGameLobbyScreen* singlePlayerLobby = nullptr;

    // The message of a refused join.
    static const Char* GetJoinResultMessage(int result);
    // Shows a network error in the message window titled
    // "IDS_MESSAGEWINDOW_TITLETEXT_NETWORKERROR" (when there is one), in the string table's
    // words with the values put in its placeholders, and keeps its id.
    void ShowNetworkError(const Char* stringID);
    void ShowNetworkError(const Char* stringID, const Char* value, const Char* secondValue);
    // A client leaves the networked game being set up: back to the screen it joined from,
    // the connection closed.
    void LeaveNetworkGameSetup();

    PlayerSetup playerSetup;
    GalaxySetup galaxySetup;
    // A client's copy of the host's synchronisation, autosave and migration settings for the
    // networked game being set up or played; dropped when this machine leaves that game (its
    // connection closed, the lobby left, the match stopped) and when a game is released.
    HostSessionSettings hostSettings;
    // The network error message the last host announcement gave ("IDS_NETWORKERROR_..."),
    // null when none; the message window shows it.
    const Char* networkErrorStringID = nullptr;
    FixedString<256> networkErrorValue;
    // The message the last refused start showed ("IDS_GAMESTARTFAIL_..."), null when none.
    const Char* messageStringID = nullptr;
    // The second value of a message that takes two (the host's mod name after the client's).
    FixedString<256> networkErrorSecondValue;
    // Set when the client must leave the network game (the host continues a saved game this
    // machine does not have).
    bool mustLeaveNetworkGame = false;

    int hostingMode = None;
    // The hosting password, only until the host's own client has joined.
    FixedString<256> password;
    bool lobbyLoginFailed = false;
    // The lobby custom game being set up; -1 none.
    int lobbyCustomGameContext = -1;
    FixedString<64> previousLobbyChannel;

private:
    void WipePassword();
    // Whether a game runs on this machine.
    static bool IsGameRunning();
    void DisconnectGameClient();
};

}  // namespace Zorv

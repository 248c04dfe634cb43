// Front-end screen 6, where a game on the local network is hosted or joined: a tab window
// with a page that hosts a new game, one that hosts a saved game, one that finds the games
// answering on the local network and joins one (giving a password when the host asks for
// one), the player profile and the random-galaxy editor. While a connection is being made or
// exists, or this machine runs a game server, only the active hosting or joining page (and
// the profile and editor pages) may be chosen. Closing the tab window leaves every
// connection and returns to the main menu.
#pragma once

#include "game/window/support/galaxy_randomizer_tab_content_window.h"
#include "game/window/support/player_setup_content_window.h"
#include "engine/network/game_broadcast.h"
#include "engine/window/text_entry.h"
#include "game/window/support/file_name_list_window.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/galaxy_info_window.h"
#include "game/window/support/galaxy_setup_window.h"
#include "game/window/support/game_name_and_password_entry_window.h"
#include "game/window/support/enter_password_dialog_window.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/select_game_save_type_window.h"
#include "game/window/support/tab_window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class GameSetup;
class MultiPlayerSetupScreen;
class WindowDefs;

// The host-a-new-game page: the game's name and password, the scenario picker and play.
class MultiPlayerNewGameContentWindow : public FixedIconAndTextTabContentWindow, public ScreenButtonCallback {
public:
    explicit MultiPlayerNewGameContentWindow(MultiPlayerSetupScreen& screen);
    ~MultiPlayerNewGameContentWindow() override;

    bool IsTabEnabled() override;
    // The scenario list refreshed and the name entry given its first name.
    void OnTabActivated() override;
    // Play: no connection or server, a valid game name, a selected scenario with a valid
    // description.
    bool IsWindowEnabled(const Window* window) const override;
    // Hosts the picker's galaxy as a new local-network game.
    void OnScreenButtonPressed(ScreenButton* button, int source) override;

    void ReadContents(Archive& archive) override;

    MultiPlayerSetupScreen& screen;
    GameNameAndPasswordEntryWindow gameNameAndPasswordEntryWindow;
    GalaxySetupWindow galaxySetupWindow;
    FixedIconAndTextScreenButton playNewGameButton{u"playNewGameButton", this};
};

// The host-a-saved-game page: the game's name and password, the list of multiplayer saved
// games with its type selector, the selected game's description and load.
class MultiPlayerLoadGameContentWindow : public FixedIconAndTextTabContentWindow,
                                         public ScreenButtonCallback,
                                         public SelectGameSaveTypeWindowCallback,
                                         public ScreenLabelCallback,
                                         public FileNameListWindowCallback {
public:
    explicit MultiPlayerLoadGameContentWindow(MultiPlayerSetupScreen& screen);
    ~MultiPlayerLoadGameContentWindow() override;

    bool IsTabEnabled() override;
    // The list refilled for the selector's type and the name entry given its first name.
    void OnTabActivated() override;
    void OnGameSaveTypeChanged(SelectGameSaveTypeWindow* window) override;
    const Char* GetText(ScreenLabel* label) override;
    // The description shows the selected stored game, or nothing without a selection.
    void OnFileNameSelected(FileNameListWindow* window) override;
    bool IsWindowEnabled(const Window* window) const override;
    // Hosts the selected saved game.
    void OnScreenButtonPressed(ScreenButton* button, int source) override;

    void ReadContents(Archive& archive) override;

    MultiPlayerSetupScreen& screen;
    GameNameAndPasswordEntryWindow gameNameAndPasswordEntryWindow;
    ScreenLabel fileNameListLabel{u"fileNameListLabel", this};
    FileNameListWindow fileNameList{u"fileNameList"};
    SelectGameSaveTypeWindow selectGameSaveTypeWindow{this, 3};
    FixedIconAndTextScreenButton loadButton{u"loadButton", this};
    GalaxyInfoWindow galaxyInfoWindow{true};
};

// The join page: the host's address and port, the games that answered the local-network
// query (in arrival order), a button that asks again, join, and the password dialog the
// network opens when the host wants a password.
class MultiPlayerJoinGameContentWindow : public FixedIconAndTextTabContentWindow,
                                         public ScreenButtonCallback,
                                         public TextEntryCallback,
                                         public GameBroadcastClientCallback {
public:
    static constexpr int kMaxAddressLength = 128;
    static constexpr int kMaxPortLength = 10;

    explicit MultiPlayerJoinGameContentWindow(MultiPlayerSetupScreen& screen);
    ~MultiPlayerJoinGameContentWindow() override;

    bool IsTabEnabled() override;
    // The remembered address and port into the entries, then a new query.
    void OnTabActivated() override;
    // The password dialog always; everything else only without a connection.
    bool IsWindowEnabled(const Window* window) const override;

    // Digits only for the port entry; anything for the address entry.
    bool IsCharacterAllowed(const TextEntry* entry, Char character) const;
    bool AllowCharacter(TextEntry* entry, Char character) override { return IsCharacterAllowed(entry, character); }
    // The entry's text into its setting (saved), then the response list's selection emptied
    // so that a typed address is never overwritten by a selected answer.
    void OnTextChanged(TextEntry* entry) override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    void OnChildSelectionChanged(Window* child) override;
    // A response chosen twice: taken into the entries, then joined.
    void OnChildItemActivated(Window* child) override;
    // Appends the answer's game name with its index as the item's value (a repeat of one
    // host replaces its item's text).
    void OnGameBroadcastResponse(const GameBroadcastResponse& response, int index) override;

    // Forgets the earlier answers, then sends the query to the broadcast address at
    // "GameBroadcastPort".
    void StartGameDiscovery();
    // The broadcast client's socket released, its answers and the list emptied.
    void StopGameDiscovery();
    // The selected answer's address and port into the entries and the settings.
    void ApplySelectedResponse();
    // Connects to the address and port of the settings; false (nothing changed) when the
    // address names no host or the port lies outside 1..65535.
    bool JoinGame();

    void ReadContents(Archive& archive) override;

    MultiPlayerSetupScreen& screen;
    ScreenTextEntry hostAddressTextEntry;
    ScreenTextEntry hostPortTextEntry;
    FixedTextScreenLabel gameBroadcastResponseLabel{u"gameBroadcastResponseLabel"};
    ScreenTextList gameBroadcastResponseList{u"gameBroadcastResponseList"};
    FixedIconAndTextScreenButton resetGameBroadcastButton{u"resetGameBroadcastButton", this};
    FixedIconAndTextScreenButton joinGameButton{u"joinGameButton", this};
    EnterPasswordDialogWindow enterPasswordDialogWindow;
};

class MultiPlayerSetupScreen : public FrontEndScreen, public TabWindowCallback, public WindowDef {
public:
    static constexpr int kScreenIndex = 6;
    static constexpr int kTabCount = 5;

    explicit MultiPlayerSetupScreen(GameSetup& gameSetup);
    ~MultiPlayerSetupScreen() override;

    // "MultiPlayerSetupScreen", the scenario picker's set, "SelectGameSaveType", "GalaxyInfo"
    // and "EnterPasswordDialog"; the unregistration removes them again. The two name and
    // password entries read their layout inside their pages' objects.
    void RegisterWindowDefs(WindowDefs& defs);
    void UnregisterWindowDefs(WindowDefs& defs);

    // The active page shown again (the join page asks the network anew).
    void OnShow() override;
    // The local-network query stops.
    void OnHide() override;
    // Every connection left and the game server stopped, then the main menu.
    void OnTabWindowClose() override;
    void OnCloseButtonPressed() { OnTabWindowClose(); }

    // Whether the page may be chosen: always without a connection (being made or made) and
    // without a game server here; otherwise only the active page.
    bool IsTabSelectable(const TabContentWindow* page) const;
    // Whether a connection is being made or exists, or this machine runs a game server.
    static bool IsNetworkBusy();
    // Both direct connections dropped (with no reason).
    static void DisconnectClients();

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    GameSetup& gameSetup;
    TabWindow tabWindow{this, kTabCount};
    ScreenTextEntryDef sharedScreenTextEntryDef;
    MultiPlayerNewGameContentWindow newGameContentWindow{*this};
    MultiPlayerLoadGameContentWindow loadGameContentWindow{*this};
    MultiPlayerJoinGameContentWindow joinGameContentWindow{*this};
    PlayerSetupContentWindow playerSetupContentWindow;
    GalaxyRandomizerTabContentWindow galaxyRandomizer;
};

}  // namespace Zorv

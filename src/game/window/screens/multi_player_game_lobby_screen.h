// Front-end screen 7, where the players of a local-network game gather before it starts, on
// the host and on every joined machine: the player table, the description of the map or the
// saved game, the enabled victory conditions as lines, a chat, and the back, start and
// option-dialog buttons. It keeps no copy of the game: it reads the game setup and sends
// commands to change it. The network's news of the setup reaches it through the front end.
#pragma once

#include "engine/window/brush_ref.h"
#include "game/core/game_options.h"
#include "game/window/dialogwindows/game_options_dialog_window.h"
#include "game/window/dialogwindows/victory_options_dialog_window.h"
#include "game/core/hud_chat_window.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/galaxy_info_window.h"
#include "game/window/support/player_setup_window.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class GalaxySetup;
class GameSetup;
class WindowDefs;

class MultiPlayerGameLobbyScreen : public FrontEndScreen,
                                   public ScreenButtonCallback,
                                   public WindowDef,
                                   public GameOptionsDialogWindowCallback,
                                   public ILobbyChatList {
public:
    static constexpr int kScreenIndex = 7;
    static constexpr int kMaxChatLength = 200;

    // Shows the given game setup; the lobby's chat lines come to this screen while it lives.
    explicit MultiPlayerGameLobbyScreen(GameSetup& gameSetup_);
    ~MultiPlayerGameLobbyScreen() override;

    // "MultiPlayerGameLobbyScreen", the player table's set, "GalaxyInfo", "GameOptionsDialog"
    // and "VictoryOptionsDialog"; the unregistration removes them again.
    void RegisterWindowDefs(WindowDefs& defs);
    void UnregisterWindowDefs(WindowDefs& defs);

    // A new galaxy setup from the host: the description and both dialogs take it; a change of
    // the options posts "IDSChatFormatGameSetupChanged" (not for the first setup after the
    // screen was shown); the option buttons are enabled for a new game only.
    void OnGalaxySetupReceived(const GalaxySetup& setup);

    // The chat entry emptied, the chat list cleared, and the next setup counts as the first.
    void OnHide() override;
    // Enter in the chat entry sends its text (an empty one too) and empties it; the key goes
    // on to the other handlers.
    bool OnKeyboardEvent(const KeyboardEvent& event) override;
    // The backdrop, then a line for each enabled victory condition.
    void Paint(const Point& cursor) override;
    // Back: not while the local player is ready; start: while the player setup may start.
    bool IsWindowEnabled(const Window* window) const override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;

    bool ShouldRememberOptions() override { return false; }
    // Editable on a host (the odd setup types) only.
    bool AreOptionsReadOnly() override;
    // Both dialogs' states into the setup's options, then the setup to every machine.
    void OnOptionsAccepted() override;

    // ILobbyChatList: a line appended and scrolled to.
    void AddLobbyChatLine(const Char* text) override;

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    GameSetup& gameSetup;
    bool isWaitingForFirstSetup = true;
    BrushRef backdrop;
    ScreenTextEntryDef textEntryDef;
    FixedIconAndTextScreenButton backButton{u"backButton", this};
    FixedIconAndTextScreenButton startGameButton{u"startGameButton", this};
    FixedIconAndTextScreenButton openGameOptionsDialogButton{u"openGameOptionsDialogButton", this};
    FixedIconAndTextScreenButton openVictoryOptionsDialogButton{u"openVictoryOptionsDialogButton", this};
    ScreenTextList chatReceivedTextList{u"chatReceivedTextList", ScreenTextList::ChatFont{}};
    ScreenTextEntry chatEntry{u"chatEntry", &textEntryDef, kMaxChatLength};
    PlayerSetupWindow playerSetupWindow;
    GalaxyInfoWindow galaxyInfoWindow{false};
    GameOptionsDialogWindow gameOptionsDialog{this};
    VictoryOptionsDialogWindow victoryOptionsDialog{this};
    int victoryInfoFont = -1;
    Point victoryInfoPosition;
    int spaceBetweenVictoryInfo = 0;

private:
    // The options of the last setup received, to tell a change.
    GameOptions receivedOptions;
};

}  // namespace Zorv

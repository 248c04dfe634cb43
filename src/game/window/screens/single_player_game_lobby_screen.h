// Front-end screen 5, the last stop before a single-player game: the player table, the
// description of the chosen scenario or saved game, the game option and victory condition
// dialogs, and the back and start buttons. It shows and edits the game setup the game keeps.
#pragma once

#include "engine/window/brush_ref.h"
#include "game/window/dialogwindows/game_options_dialog_window.h"
#include "game/window/dialogwindows/victory_options_dialog_window.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/galaxy_info_window.h"
#include "game/window/support/player_setup_window.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class GameSetup;
class WindowDefs;

class SinglePlayerGameLobbyScreen : public FrontEndScreen,
                                    public ScreenButtonCallback,
                                    public WindowDef,
                                    public GameOptionsDialogWindowCallback {
public:
    static constexpr int kScreenIndex = 5;

    // Shows the given game setup; the game's setup hears of the screen while it lives.
    explicit SinglePlayerGameLobbyScreen(GameSetup& gameSetup_);
    ~SinglePlayerGameLobbyScreen() override;

    // "SinglePlayerGameLobbyScreen", "GalaxyInfo", the player table's set, "GameOptionsDialog"
    // and "VictoryOptionsDialog"; the unregistration removes them again.
    void RegisterWindowDefs(WindowDefs& defs);
    void UnregisterWindowDefs(WindowDefs& defs);

    // The lobby's part of opening it: the description shows the setup, the dialogs take its
    // options and victory conditions, and the option buttons are enabled for a new game only.
    void OnLobbyOpened();

    void Paint(const Point& cursor) override;
    // "startGameButton" is enabled exactly while the player setup may start.
    bool IsWindowEnabled(const Window* window) const override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;

    bool ShouldRememberOptions() override { return false; }
    // Editable for single player and a host (the odd setup types).
    bool AreOptionsReadOnly() override;
    // Both dialogs' states into the setup's game options.
    void OnOptionsAccepted() override;

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    GameSetup& gameSetup;
    BrushRef backdrop;
    FixedIconAndTextScreenButton backButton{u"backButton", this};
    FixedIconAndTextScreenButton startGameButton{u"startGameButton", this};
    FixedIconAndTextScreenButton openGameOptionsDialogButton{u"openGameOptionsDialogButton", this};
    FixedIconAndTextScreenButton openVictoryOptionsDialogButton{u"openVictoryOptionsDialogButton", this};
    PlayerSetupWindow playerSetupWindow;
    GalaxyInfoWindow galaxyInfoWindow{false};
    GameOptionsDialogWindow gameOptionsDialog{this};
    VictoryOptionsDialogWindow victoryOptionsDialog{this};
};

}  // namespace Zorv

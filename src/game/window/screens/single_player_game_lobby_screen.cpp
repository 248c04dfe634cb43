/*
 * Shows the game setup that is about to be played and lets the player adjust it, working directly
 * on the GameSetup it was constructed with. OnLobbyOpened pushes the setup's options into the two
 * dialogs, the player edits them there, and OnOptionsAccepted writes both dialogs back into the
 * same options. The player setup decides whether the start button works. Windows and definitions
 * are attached in one order and detached in the reverse one.
 */
#include "game/window/screens/single_player_game_lobby_screen.h"

#include "engine/window/window_painter.h"
#include "game/player/game_setup.h"
#include "game/window/support/front_end.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

SinglePlayerGameLobbyScreen::SinglePlayerGameLobbyScreen(GameSetup& gameSetup_)
    : FrontEndScreen(u"SinglePlayerGameLobbyScreen"), gameSetup(gameSetup_), playerSetupWindow(gameSetup_.playerSetup) {
    AddChild(&backButton);
    AddChild(&openGameOptionsDialogButton);
    AddChild(&openVictoryOptionsDialogButton);
    AddChild(&startGameButton);
    AddChild(&playerSetupWindow);
    AddChild(&galaxyInfoWindow);
    playerSetupWindow.AddDialogsTo(*this);
    AddChild(&gameOptionsDialog);
    AddChild(&victoryOptionsDialog);
    // Published last, so that whoever reaches the screen through the setup finds all its children
    // attached.
    gameSetup.singlePlayerLobby = this;
}

SinglePlayerGameLobbyScreen::~SinglePlayerGameLobbyScreen() {
    // Cleared only while it still names this screen: a lobby constructed later has put itself
    // there and must stay known.
    if (gameSetup.singlePlayerLobby == this) gameSetup.singlePlayerLobby = nullptr;
    RemoveChild(&victoryOptionsDialog);
    RemoveChild(&gameOptionsDialog);
    playerSetupWindow.RemoveDialogsFrom(*this);
    RemoveChild(&galaxyInfoWindow);
    RemoveChild(&playerSetupWindow);
    RemoveChild(&startGameButton);
    RemoveChild(&openVictoryOptionsDialogButton);
    RemoveChild(&openGameOptionsDialogButton);
    RemoveChild(&backButton);
}

void SinglePlayerGameLobbyScreen::RegisterWindowDefs(WindowDefs& defs) {
    defs.AddWindowDef(this, this, u"SinglePlayerGameLobbyScreen");
    defs.AddWindowDef(&galaxyInfoWindow.def, &galaxyInfoWindow, u"GalaxyInfo");
    playerSetupWindow.RegisterWindowDefs(defs);
    defs.AddWindowDef(&gameOptionsDialog, &gameOptionsDialog, u"GameOptionsDialog");
    gameOptionsDialog.LoadRememberedOptions();
    defs.AddWindowDef(&victoryOptionsDialog, &victoryOptionsDialog, u"VictoryOptionsDialog");
    victoryOptionsDialog.LoadRememberedVictoryConditions();
}

void SinglePlayerGameLobbyScreen::UnregisterWindowDefs(WindowDefs& defs) {
    defs.RemoveWindowDef(&victoryOptionsDialog);
    defs.RemoveWindowDef(&gameOptionsDialog);
    playerSetupWindow.UnregisterWindowDefs(defs);
    defs.RemoveWindowDef(&galaxyInfoWindow.def);
    defs.RemoveWindowDef(this);
}

void SinglePlayerGameLobbyScreen::OnLobbyOpened() {
    const GalaxySetup& galaxy = gameSetup.galaxySetup;
    const bool isNewGame = galaxy.savedGameType == GameSaveType::Invalid;
    if (isNewGame) {
        galaxyInfoWindow.Clear();
    } else {
        galaxyInfoWindow.ShowSavedFile(galaxy.savedGameFileName.CStr(), galaxy.savedGameType);
    }
    // Both dialogs are filled together because OnOptionsAccepted reads both back; otherwise
    // accepting one would write the other's stale state into the setup.
    gameOptionsDialog.SetGameOptions(galaxy.gameOptions);
    victoryOptionsDialog.SetVictoryConditions(galaxy.gameOptions);
    openGameOptionsDialogButton.SetEnabledByOwner(isNewGame);
    openVictoryOptionsDialogButton.SetEnabledByOwner(isNewGame);
}

void SinglePlayerGameLobbyScreen::Paint(const Point&) { PaintBrushInArea(backdrop.GetBrush(), GetArea()); }

bool SinglePlayerGameLobbyScreen::IsWindowEnabled(const Window* window) const {
    // Worked out on each query and not stored, so a change in the player slots needs no
    // notification.
    if (window == &startGameButton) return gameSetup.playerSetup.CanStartGame();
    return true;
}

void SinglePlayerGameLobbyScreen::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button == &startGameButton) {
        gameSetup.StartGame();
    } else if (button == &backButton) {
        if (g_FrontEnd != nullptr) g_FrontEnd->ChangeScreen(GameSetup::kScreenSinglePlayerSetup);
    } else if (button == &openGameOptionsDialogButton) {
        gameOptionsDialog.Show();
    } else if (button == &openVictoryOptionsDialogButton) {
        victoryOptionsDialog.Show();
    }
}

// The sign is tested too because a C++ remainder takes the sign of its left operand: -1 % 2 is -1,
// not 0, so the first test alone would make type -1 editable. Type 1 is editable, type 2
// read-only.
bool SinglePlayerGameLobbyScreen::AreOptionsReadOnly() { return gameSetup.playerSetup.type % 2 == 0 || gameSetup.playerSetup.type < 0; }

void SinglePlayerGameLobbyScreen::OnOptionsAccepted() {
    GameOptions& options = gameSetup.galaxySetup.gameOptions;
    gameOptionsDialog.GetGameOptions(options);
    victoryOptionsDialog.GetVictoryConditions(options);
}

void SinglePlayerGameLobbyScreen::ReadContents(Archive& archive) {
    // The two dialogs have no key here; they are registered under definitions of their own in
    // RegisterWindowDefs.
    archive.ReadSingleLine(u"backdrop", backdrop);
    archive.ReadObject(u"backButton", backButton);
    archive.ReadObject(u"startGameButton", startGameButton);
    archive.ReadObject(u"openGameOptionsDialogButton", openGameOptionsDialogButton);
    archive.ReadObject(u"openVictoryOptionsDialogButton", openVictoryOptionsDialogButton);
    archive.ReadObject(u"playerSetupWindow", playerSetupWindow);
    archive.ReadObject(u"galaxyInfoWindow", galaxyInfoWindow);
}

}  // namespace Zorv

/*
 * Builds and runs the in-game menu: a tabbed screen that pauses the game while it is shown, plus
 * the tab that quits or surrenders. The screen holds its tabs and dialogs as members and links
 * them into the window tree by pointer, so constructors add them and destructors take them out
 * again. Definitions follow the same pairing: what is registered with WindowDefs has to be
 * unregistered. Showing and hiding are paired too, each show adding a local pause request that the
 * hide takes back. Button presses arrive at the quit tab through callbacks and are told apart by
 * the button's address.
 */
#include "game/window/screens/escape_menu_screen.h"

#include "engine/debug/assert.h"
#include "game/command/command_system.h"
#include "game/command/types/session_commands.h"
#include "game/core/game_session.h"
#include "game/galaxy/galaxy.h"
#include "game/command/game_record_system.h"
#include "game/player/game_setup.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/window/hudwindows/game_over_window.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

namespace {

// A tutorialType of -1 means no tutorial, so type 0 already counts as one. Without a game the
// answer is false.
bool IsTutorialRunning() { return g_Game != nullptr && g_Game->GetGalaxy().GetGalaxySetup().tutorialType != -1; }

// Walks from the game to the player system, the active entity and its player interface. A missing
// link at any step gives null, so callers must test the result.
IPlayer* GetActivePlayerPart() {
    PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    Entity* active = players != nullptr ? players->GetActivePlayer() : nullptr;
    return active != nullptr ? active->GetIPlayerPtr() : nullptr;
}

}  // namespace

// ----- quit tab ---------------------------------------------------------------------------

EscapeMenuQuitGameContentWindow::EscapeMenuQuitGameContentWindow()
    : FixedIconAndTextTabContentWindow(u"EscapeMenuQuitGameContentWindow"),
      quitGameButton(u"quitGameButton", this),
      surrenderButton(u"surrenderButton", this) {
    AddChild(&quitGameButton);
    AddChild(&surrenderButton);
    // With the tab as enabled callback, the state of both buttons is decided in IsWindowEnabled.
    quitGameButton.SetEnabledCallback(this);
    surrenderButton.SetEnabledCallback(this);
}

// The buttons are members and are destroyed before the base class, so they are unlinked here,
// while they still exist, to leave no child pointer to a dead window.
EscapeMenuQuitGameContentWindow::~EscapeMenuQuitGameContentWindow() {
    RemoveChild(&surrenderButton);
    RemoveChild(&quitGameButton);
}

bool EscapeMenuQuitGameContentWindow::IsWindowEnabled(const Window* window) const {
    if (window != &surrenderButton) return true;
    if (IsPlayingBackRecordedGame()) return false;
    const IPlayer* player = GetActivePlayerPart();
    // The player must still be in play: once the status leaves kVictoryStatusPlaying, through a
    // win or a loss, surrendering is no longer offered.
    return player != nullptr && player->GetVictoryStatus() == IPlayer::kVictoryStatusPlaying && !IsTutorialRunning();
}

void EscapeMenuQuitGameContentWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button == &quitGameButton) {
        QuitGame();
    } else if (button == &surrenderButton) {
        Surrender();
    }
}

void EscapeMenuQuitGameContentWindow::QuitGame() {
    if (g_Game != nullptr && g_Game->GetGameSetup() != nullptr) g_Game->GetGameSetup()->QuitGame();
}

// Two paths lead to the loss. In a network game this machine changes no player state itself and
// only sends a command; otherwise the active player is marked defeated directly. Both then reach
// the HUD step, so in a network game the game-over dialog is requested without waiting for the
// command to run.
void EscapeMenuQuitGameContentWindow::Surrender() {
    PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    if (g_Game != nullptr && g_Game->IsNetworked()) {
        // The loss comes when the command runs, on every machine at the same tick.
        if (g_Game->GetCommandSystem() != nullptr) {
            InGamePlayerDisconnectedCommand command;
            command.playerIndex = active;
            // The flag marks this disconnect command as a surrender.
            command.isForSurrender = true;
            g_Game->GetCommandSystem()->SendCommand(command);
        }
    } else if (IPlayer* player = GetActivePlayerPart()) {
        player->SetDefeated(1);
    }
    if (g_HUD != nullptr) {
        // Screens are closed first, so that the closing call is over before the game-over dialog
        // opens.
        g_HUD->CloseAllScreens(true);
        OpenGameOverDialog(g_HUD->GetDialog(HUD::ChildGameOver));
    }
}

void EscapeMenuQuitGameContentWindow::ReadContents(Archive& archive) {
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    archive.ReadObject(u"quitGameButton", quitGameButton);
    archive.ReadObject(u"surrenderButton", surrenderButton);
}

void EscapeMenuQuitGameContentWindow::WriteContents(Archive& archive) {
    ReportDefinitionWrite();
    archive.WriteObject(u"quitGameButton", quitGameButton);
    archive.WriteObject(u"surrenderButton", surrenderButton);
}

// ----- screen -----------------------------------------------------------------------------

EscapeMenuScreen::EscapeMenuScreen()
    : FrontEndScreen(u"EscapeMenuScreen"),
      tabWindow(this, kTabCapacity),
      saveGame(this, EscapeMenuSaveGameContentWindow::kModeSave, &sharedScreenTextEntryDef),
      recordGame(this, EscapeMenuSaveGameContentWindow::kModeRecord, &sharedScreenTextEntryDef),
      loadGame(this, EscapeMenuLoadGameContentWindow::kModeLoad),
      watchGame(this, EscapeMenuLoadGameContentWindow::kModeWatch),
      soundOptions(&optionsScreenSharedDef),
      videoOptions(&optionsScreenSharedDef),
      effectOptions(&optionsScreenSharedDef),
      keyBindingsOptions(&optionsScreenSharedDef),
      userInterfaceOptions(&optionsScreenSharedDef) {
    isAutoOpened = false;
    SetAlignmentMode(1);
    AddChild(&tabWindow);
    // This array sets the order in which tabs are added, which is neither the member order nor the
    // kTab numbering: networkStatus is at index 5 here, while kTabNetworkStatus is 3. The eleven
    // entries fit into kTabCapacity, 13; a longer list has to stay within it.
    TabContentWindow* tabs[] = {&quitGame,      &saveGame,     &loadGame,     &recordGame,
                                &watchGame,     &networkStatus, &userInterfaceOptions, &videoOptions,
                                &soundOptions,  &effectOptions, &keyBindingsOptions};
    for (TabContentWindow* tab : tabs) tabWindow.AddTab(tab);
    // These dialogs belong to tabs but are children of the screen itself, so the screen's
    // destructor has to remove them, not the tabs.
    AddChild(&saveGame.askToOverwriteFileDialog);
    AddChild(&recordGame.askToOverwriteFileDialog);
    AddChild(&videoOptions.confirmDialog);
}

EscapeMenuScreen::~EscapeMenuScreen() {
    RemoveChild(&videoOptions.confirmDialog);
    RemoveChild(&recordGame.askToOverwriteFileDialog);
    RemoveChild(&saveGame.askToOverwriteFileDialog);
    tabWindow.RemoveAllTabs();
    RemoveChild(&tabWindow);
    // The registration is cleared only if it still points to this menu, so one made for another
    // menu survives.
    if (GetEscapeMenuWaiting() == this) SetEscapeMenuWaiting(nullptr);
}

// The menu starts hidden, and the same object is handed out through three pointers. Nothing here
// keeps it, so the receiver of the parts is responsible for it.
HUD::ChildParts EscapeMenuScreen::Make() {
    auto* menu = new EscapeMenuScreen();
    menu->SetVisible(false);
    HUD::ChildParts parts;
    parts.window = menu;
    parts.screen = menu;
    parts.escapeMenu = menu;
    return parts;
}

// Each call pairs a definition with the object it belongs to and a name. Names repeat on purpose:
// "GalaxyInfo" is registered four times, once each for the save, record, load and watch tabs. The
// flag makes a second call do nothing.
void EscapeMenuScreen::RegisterWindowDefs(WindowDefs& windowDefs) {
    if (areDefsRegistered) return;
    areDefsRegistered = true;
    windowDefs.AddWindowDef(this, this, u"EscapeMenuScreen");
    windowDefs.AddWindowDef(&saveGame.askToOverwriteFileDialog, &saveGame.askToOverwriteFileDialog,
                            u"AskToOverwriteFileDialog");
    windowDefs.AddWindowDef(&saveGame.galaxyInfoWindow.def, &saveGame.galaxyInfoWindow, u"GalaxyInfo");
    windowDefs.AddWindowDef(&recordGame.askToOverwriteFileDialog, &recordGame.askToOverwriteFileDialog,
                            u"AskToOverwriteFileDialog");
    windowDefs.AddWindowDef(&recordGame.galaxyInfoWindow.def, &recordGame.galaxyInfoWindow, u"GalaxyInfo");
    windowDefs.AddWindowDef(&loadGame.selectGameSaveTypeWindow.def, &loadGame.selectGameSaveTypeWindow,
                            u"SelectGameSaveType");
    windowDefs.AddWindowDef(&loadGame.galaxyInfoWindow.def, &loadGame.galaxyInfoWindow, u"GalaxyInfo");
    windowDefs.AddWindowDef(&watchGame.selectGameSaveTypeWindow.def, &watchGame.selectGameSaveTypeWindow,
                            u"SelectGameSaveType");
    windowDefs.AddWindowDef(&watchGame.galaxyInfoWindow.def, &watchGame.galaxyInfoWindow, u"GalaxyInfo");
    windowDefs.AddWindowDef(&userInterfaceOptions.definition, &userInterfaceOptions, u"UserInterfaceOptionsTabContent");
    windowDefs.AddWindowDef(&videoOptions.definition, &videoOptions, u"VideoOptionsTabContent");
    windowDefs.AddWindowDef(&videoOptions.confirmDialog, &videoOptions.confirmDialog, u"ConfirmVideoChangesDialog");
    windowDefs.AddWindowDef(&soundOptions.definition, &soundOptions, u"SoundOptionsTabContent");
    windowDefs.AddWindowDef(&effectOptions.definition, &effectOptions, u"EffectOptionsTabContent");
    windowDefs.AddWindowDef(&keyBindingsOptions.definition, &keyBindingsOptions, u"KeyBindingsTabContent");
}

void EscapeMenuScreen::UnregisterWindowDefs(WindowDefs& windowDefs) {
    if (!areDefsRegistered) return;
    areDefsRegistered = false;
    // Removal goes by definition pointer, since the names are not unique. This list must match the
    // registrations above; a definition added there needs an entry here too.
    WindowDef* defs[] = {this,
                         &saveGame.askToOverwriteFileDialog,
                         &saveGame.galaxyInfoWindow.def,
                         &recordGame.askToOverwriteFileDialog,
                         &recordGame.galaxyInfoWindow.def,
                         &loadGame.selectGameSaveTypeWindow.def,
                         &loadGame.galaxyInfoWindow.def,
                         &watchGame.selectGameSaveTypeWindow.def,
                         &watchGame.galaxyInfoWindow.def,
                         &userInterfaceOptions.definition,
                         &videoOptions.definition,
                         &videoOptions.confirmDialog,
                         &soundOptions.definition,
                         &effectOptions.definition,
                         &keyBindingsOptions.definition};
    for (WindowDef* def : defs) windowDefs.RemoveWindowDef(def);
}

// Maps the HUD's numbers to tabs by address, so reordering the tab strip does not affect callers.
// For example, 3 selects networkStatus. Numbers outside -1 to 3 assert and leave the active tab as
// it is.
void EscapeMenuScreen::SelectTab(int tab) {
    switch (tab) {
        case -1: return;
        case kTabQuit: tabWindow.SelectTab(&quitGame); return;
        case kTabSave: tabWindow.SelectTab(&saveGame); return;
        case kTabLoad: tabWindow.SelectTab(&loadGame); return;
        case kTabNetworkStatus: tabWindow.SelectTab(&networkStatus); return;
        default: ZV_ASSERT_MSG(false, u"false"); return;
    }
}

bool EscapeMenuScreen::IsTextTabActive() const {
    const TabContentWindow* active = tabWindow.GetActiveContentWindow();
    return active == &saveGame || active == &recordGame || active == &loadGame || active == &watchGame;
}

void EscapeMenuScreen::OnShow() {
    tabWindow.ShowActiveTab();
    // The rows are filled whichever tab is active, so they are already assigned if the user
    // switches to the network tab later.
    networkStatus.AssignHumanPlayers();
    if (g_Game != nullptr) g_Game->ChangeLocalPause(true, false);
    // The interface tab's scale entry shows the scale as it is now.
    userInterfaceOptions.uiScaleTextEntry.RefreshFromSetting();
}

void EscapeMenuScreen::OnHide() {
    // Any hide ends the auto-opened state. If the user closes an auto-opened menu and opens it
    // again, the mark stays false, which tells that menu from one the game opened.
    isAutoOpened = false;
    if (g_Game != nullptr) g_Game->ChangeLocalPause(false, false);
}

void EscapeMenuScreen::OnTabWindowClose() {
    if (Window::IsVisible() && IsClosable()) Hide();
}

bool EscapeMenuScreen::OnKeyboardEvent(const KeyboardEvent& event) {
    // The tab's own answer is dropped: even a key it does not handle, or one pressed with no
    // active tab, is reported as handled.
    if (TabContentWindow* active = tabWindow.GetActiveContentWindow()) active->OnKeyboardEvent(event);
    return true;
}

// The option tabs are absent here because each has its own definition, registered in
// RegisterWindowDefs; only their shared definition is read with the screen.
void EscapeMenuScreen::ReadContents(Archive& archive) {
    archive.ReadObject(u"tabWindow", tabWindow);
    archive.ReadObject(u"sharedScreenTextEntryDef", sharedScreenTextEntryDef);
    archive.ReadObject(u"quitGame", quitGame);
    archive.ReadObject(u"saveGame", saveGame);
    archive.ReadObject(u"recordGame", recordGame);
    archive.ReadObject(u"loadGame", loadGame);
    archive.ReadObject(u"watchGame", watchGame);
    archive.ReadObject(u"networkStatus", networkStatus);
    archive.ReadObject(u"optionsScreenSharedDef", optionsScreenSharedDef);
}

}  // namespace Zorv

// Front-end screen 8: one tab window with the five option tabs, the saved-game tab and the
// mod tab. The video tab's confirmation dialog is the screen's own child above the tab window.
// Hiding the screen writes the settings file, which stores what no control saves itself.
#pragma once

#include "game/window/screens/options_tabs.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/manage_mods_window.h"
#include "game/window/support/manage_save_games_window.h"
#include "game/window/support/tab_window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class WindowDefs;

class OptionsScreen : public FrontEndScreen, public TabWindowCallback, public WindowDef {
public:
    static constexpr int kTabCount = 7;

    OptionsScreen();
    ~OptionsScreen() override;

    // "OptionsScreen", the five tabs (the video tab's dialog after its tab), the saved-game
    // tab with its selector and description, and the mod tab.
    void RegisterWindowDefs(WindowDefs& windowDefs);
    void UnregisterWindowDefs(WindowDefs& windowDefs);

    // The saved-game list of the chosen kind, and the scale entry's text.
    void OnShow() override;
    void OnHide() override;
    // The close button: back to the main menu.
    void OnTabWindowClose() override;

    // "tabWindow", then "sharedDef".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    TabWindow& GetTabWindow() { return tabWindow; }

    TabWindow tabWindow;
    OptionsScreenSharedDef sharedDef;
    SoundOptionsTabContentWindow soundOptions;
    VideoOptionsTabContentWindow videoOptions;
    EffectOptionsTabContentWindow effectOptions;
    KeyBindingsTabContentWindow keyBindingsOptions;
    UserInterfaceOptionsTabContentWindow userInterfaceOptions;
    ManageSaveGamesWindow manageSaveGames;
    ManageModsWindow manageMods;

private:
    bool areDefsRegistered = false;
};

}  // namespace Zorv

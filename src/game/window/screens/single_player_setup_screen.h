// Front-end screen 4: the tab window from which the player starts a tutorial or a new game,
// loads a saved game or a recording, edits the profile and the random galaxies, and looks at
// the achievements. A new game and a saved game go on to the single-player lobby (screen 5);
// a recording and a tutorial start at once. The last tab shown is kept in the settings.
#pragma once

#include "game/window/support/galaxy_randomizer_tab_content_window.h"
#include "game/window/support/achievements_window.h"
#include "game/window/support/file_name_list_window.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/galaxy_info_window.h"
#include "game/window/support/galaxy_setup_window.h"
#include "game/window/support/player_setup_content_window.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/select_game_save_type_window.h"
#include "game/window/support/tab_window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class GalaxySetup;
class PlayerSetup;
class WindowDefs;

// The scenario picker and the button that takes its scenario to the lobby.
class SinglePlayerNewGameContentWindow : public FixedIconAndTextTabContentWindow, public ScreenButtonCallback {
public:
    SinglePlayerNewGameContentWindow();
    ~SinglePlayerNewGameContentWindow() override;

    // The picker lists its scenarios again.
    void OnTabActivated() override;
    // "playNewGameButton" while a scenario is selected and its description is a valid one.
    bool IsWindowEnabled(const Window* window) const override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    // The selected scenario's setups for the local player, handed to the lobby; nothing
    // while the button is disabled.
    void StartNewGame();

    // The tab's keys, "galaxySetupWindow", "playNewGameButton".
    void ReadContents(Archive& archive) override;

    GalaxySetupWindow galaxySetupWindow;
    FixedIconAndTextScreenButton playNewGameButton;
};

// The saved games (selector mode 1) or the recordings (mode 2), the selected file's
// description and the button that loads it.
class SinglePlayerLoadSavedGameContentWindow : public FixedIconAndTextTabContentWindow,
                                               public ScreenButtonCallback,
                                               public SelectGameSaveTypeWindowCallback,
                                               public ScreenLabelCallback,
                                               public FileNameListWindowCallback {
public:
    SinglePlayerLoadSavedGameContentWindow(const Char* name, bool isRecordings);
    ~SinglePlayerLoadSavedGameContentWindow() override;

    // The list shows the selector's kind.
    void OnTabActivated() override;
    // "loadButton" while the description shows a valid file.
    bool IsWindowEnabled(const Window* window) const override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    void OnGameSaveTypeChanged(SelectGameSaveTypeWindow* window) override;
    // The selector's label of its kind.
    const Char* GetText(ScreenLabel* label) override;
    void OnFileNameSelected(FileNameListWindow* window) override;

    // A recording plays back at once with the slots it stored; a saved game goes to the
    // lobby with the local player's slot prepared. Nothing while the button is disabled.
    void LoadSelectedFile();

    // The tab's keys, "fileNameListLabel", "fileNameList", "selectGameSaveTypeWindow",
    // "loadButton", "galaxyInfoWindow".
    void ReadContents(Archive& archive) override;

    bool isRecordings;
    ScreenLabel fileNameListLabel;
    FileNameListWindow fileNameList;
    SelectGameSaveTypeWindow selectGameSaveTypeWindow;
    FixedIconAndTextScreenButton loadButton;
    GalaxyInfoWindow galaxyInfoWindow;
};

// A button that starts one tutorial.
class GalaxyTutorialTypeButton : public FixedIconAndTextScreenButton, public ScreenButtonCallback {
public:
    GalaxyTutorialTypeButton(const Char* name, int tutorialType_)
        : FixedIconAndTextScreenButton(name, this), tutorialType(tutorialType_) {}

    void OnScreenButtonPressed(ScreenButton* button, int source) override;

    // The tutorial's player setup: slot 0 the local human of the first race, slot 1 a
    // computer player, and for the diplomacy tutorial slot 2 as well.
    static void SetUpTutorialPlayers(PlayerSetup& players, const GalaxySetup& galaxy, int tutorialType);

    int tutorialType;
};

class SinglePlayerTutorialContentWindow : public FixedIconAndTextTabContentWindow {
public:
    static constexpr int kButtonCount = 6;

    SinglePlayerTutorialContentWindow();
    ~SinglePlayerTutorialContentWindow() override;

    // The tab's keys, "titleLabel", then the six buttons by name.
    void ReadContents(Archive& archive) override;

    FixedTextScreenLabel titleLabel{u"titleLabel"};
    GalaxyTutorialTypeButton basicGameplayButton{u"basicGameplayButton", 0};
    GalaxyTutorialTypeButton resourcingButton{u"resourcingButton", 1};
    GalaxyTutorialTypeButton advancedLogisticsButton{u"advancedLogisticsButton", 2};
    GalaxyTutorialTypeButton advancedInterfaceButton{u"advancedInterfaceButton", 3};
    GalaxyTutorialTypeButton advancedDefenseButton{u"advancedDefenseButton", 4};
    GalaxyTutorialTypeButton diplomacyButton{u"diplomacyButton", 5};
};

class SinglePlayerSetupScreen : public FrontEndScreen, public TabWindowCallback, public WindowDef {
public:
    static constexpr int kScreenIndex = 4;
    static constexpr int kTabCount = 7;
    static constexpr int kLastSinglePlayerSetupTabSetting = 119;

    SinglePlayerSetupScreen();
    ~SinglePlayerSetupScreen() override;

    // "SinglePlayerSetupScreen", the picker's set, "SelectGameSaveType" and "GalaxyInfo" for
    // each load tab, the profile's set and "Achievements"; the unregistration removes them.
    void RegisterWindowDefs(WindowDefs& defs);
    void UnregisterWindowDefs(WindowDefs& defs);

    // The tab kept in "LastSinglePlayerSetupTab" (0 for a value outside 0..6) is shown.
    void OnShow() override;
    // The shown tab is kept in the settings, saved at once.
    void OnHide() override;
    // The close button goes back to the main menu.
    void OnTabWindowClose() override;

    // A kept tab index as a tab of this screen.
    static int ToTabIndex(int value) { return value >= 0 && value < kTabCount ? value : 0; }

    // "tabWindow", "newGame", "loadSavedGame", "loadRecordedGame", "tutorial",
    // "playerSetup", "galaxyRandomizer", "achievements".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    TabWindow tabWindow;
    SinglePlayerTutorialContentWindow tutorial;
    SinglePlayerNewGameContentWindow newGame;
    SinglePlayerLoadSavedGameContentWindow loadSavedGame{u"loadSavedGameContentWindow", false};
    SinglePlayerLoadSavedGameContentWindow loadRecordedGame{u"loadRecordedGameContentWindow", true};
    PlayerSetupContentWindow playerSetup;
    GalaxyRandomizerTabContentWindow galaxyRandomizer;
    AchievementsTabContentWindow achievements;
};

}  // namespace Zorv

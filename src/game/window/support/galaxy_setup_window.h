// The scenario picker: a label naming the current scenario location, the list of that
// location's scenarios, the selected scenario's description, a button that cycles the
// location, and two buttons that open the game-options and victory-options dialogs, which
// it owns and whose choices it remembers in the settings. The owning new-game tab asks it for
// the galaxy setup of the selection.
#pragma once

#include <vector>

#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/window/dialogwindows/game_options_dialog_window.h"
#include "game/window/dialogwindows/victory_options_dialog_window.h"
#include "game/window/infocards/window_info_cards.h"
#include "game/window/support/enum_screen_buttons.h"
#include "game/window/support/galaxy_info_window.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class GalaxySetup;
class WindowDefs;

class GalaxySetupWindow : public ScreenWindow,
                          public WindowInfoCards,
                          public StatefulScreenButtonCallback,
                          public TextListCallback,
                          public ScreenLabelCallback,
                          public GameOptionsDialogWindowCallback,
                          public ScreenButtonCallback {
public:
    // Steps through the five locations both ways, wrapping.
    class ScenarioFileLocationButton : public StatefulEnumScreenButton<GalaxyScenarioFileLocation> {
    public:
        explicit ScenarioFileLocationButton(StatefulScreenButtonCallback* callback)
            : StatefulEnumScreenButton<GalaxyScenarioFileLocation>(u"ScenarioFileLocationButton", callback) {}
    };

    // The picker's layout, registered as "GalaxySetup"; it owns the picker's children.
    class Def : public WindowDef {
    public:
        explicit Def(GalaxySetupWindow* owner);
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        ScreenLabel scenarioListLabel;
        FixedString<256> scenarioListLabelTextIds[GalaxyScenarioFileLocation::Count];
        ScreenTextList scenarioList;
        GalaxyInfoWindow galaxyInfoWindow;
        ScenarioFileLocationButton scenarioFileLocationButton;
        FixedIconAndTextScreenButton openGameOptionsDialogButton;
        FixedIconAndTextScreenButton openVictoryOptionsDialogButton;
        GameOptionsDialogWindow gameOptionsDialog;
        VictoryOptionsDialogWindow victoryOptionsDialog;
    };

    GalaxySetupWindow();
    ~GalaxySetupWindow() override;

    // "GalaxySetup", "GalaxyInfo", "GameOptionsDialog" (then its remembered choices) and
    // "VictoryOptionsDialog" (likewise); removed in the same order.
    void RegisterWindowDefs(WindowDefs& defs);
    void UnregisterWindowDefs(WindowDefs& defs);

    // Lists the current location's scenarios and selects the remembered one (else the first)
    // without writing the settings.
    void RefreshScenarioList();
    // The file name of the first selected scenario; null without a selection.
    const Char* GetSelectedScenarioFileName() const;
    // The setup of the selection and the two dialogs' choices, from the defaults.
    GalaxySetup& GetGalaxySetup(GalaxySetup& setup) const;
    int GetCurrentLocation() const { return def.scenarioFileLocationButton.state; }

    void OnStateChanged(ScreenButton* button) override;
    void OnSelectionChanged(TextList* list) override;
    const Char* GetText(ScreenLabel* label) override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;

    bool ShouldRememberOptions() override { return true; }
    bool AreOptionsReadOnly() override { return false; }
    void OnOptionsAccepted() override {}

    // The card of the registered window under the pointer; whether one was shown.
    bool OnCursorOver(const Point& point) override;
    void Paint(const Point& cursor) override;

private:
    // Set once every member is built: the location button tells its owner of its first state
    // while the picker is still being built.
    bool isBuilt = false;

public:
    Def def;
    bool isRefreshingList = false;

private:
    // The file name of each list item, by item index.
    std::vector<FixedString<256>> itemFileNames;
};

}  // namespace Zorv

// The random-galaxy editor: the list of the player's own random-galaxy scenario files (the
// user-generated location) with buttons that create, copy, rename, delete, save and preview
// them, and the controls that edit the loaded scenario's randomizer parameters in place: the
// galaxy scale, the stars (type, players, radius, lane range and chance), each star's rings
// (radius band, militia share) and each ring's planet groups (type, minimum and maximum
// count). Selecting a file loads it into the one scenario held in memory; nothing is written
// before Save, Copy, Rename or Preview. Its companions, the rename dialog, the entity-type
// chooser and the two type buttons, are nested classes; the screen that shows the editor adds
// the two dialogs as its own children so that they draw above its tabs.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/window/brush_ref.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/window/support/dialog_window.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class WindowDefs;

class GalaxyRandomizerWindow : public ScreenWindow,
                               public ScreenButtonCallback,
                               public TextListCallback,
                               public TextEntryCallback,
                               public ScreenScrollBarCallback,
                               public ScreenLabelCallback {
public:
    // The entity-type kinds of the type buttons and the chooser.
    static constexpr int kStarKind = 0;
    static constexpr int kPlanetKind = 1;
    // The values the three count entries take at most.
    static constexpr int kMaxStarPlayerCount = 10;
    static constexpr int kMaxPlanetMinCount = 99;
    static constexpr int kMaxPlanetMaxCount = 999;
    // Scenario names the editor writes: at most this many characters.
    static constexpr int kMaxFileNameLength = 100;

    // Opens the chooser for the selected star's or planet group's type.
    class SelectEntityTypeButton : public ScreenButton, public ScreenButtonCallback {
    public:
        SelectEntityTypeButton(const Char* name, GalaxyRandomizerWindow* owner, int kind);

        const Char* GetText() override;
        Brush* GetIconBrush() override { return icon.GetBrush(); }
        void OnScreenButtonPressed(ScreenButton* button, int source) override;
        // The screen button's keys, then "icon" and "text".
        void ReadContents(Archive& archive) override;

        GalaxyRandomizerWindow* owner;
        int kind;
        // The design name of the type shown; set by the editor whenever it shows a selection.
        FixedString<256> currentTypeName;
        BrushRef icon;
        FixedString<256> textId;
    };

    // Renames the selected file: the new file is written with the editor's scenario (unsaved
    // edits included) and the old one deleted only once that write succeeded.
    class RenameFileDialogWindow : public FixedTitleDialogWindow {
    public:
        explicit RenameFileDialogWindow(GalaxyRandomizerWindow* owner);
        ~RenameFileDialogWindow() override;

        // A plain file name that no user-generated scenario has yet.
        bool GetIsAcceptButtonEnabled() override;
        bool OnAccept() override;
        void OnShown() override;
        void OnAreaChanged() override;
        // The dialog's keys, "titleTextId", "textEntryDef", "textEntry".
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        GalaxyRandomizerWindow* owner;
        ScreenTextEntryDef textEntryDef;
        ScreenTextEntry textEntry;
    };

    // Lists the catalogue's star or planet types by their shown names; accepting gives the
    // chosen type to the editor's selected star or planet group.
    class SelectEntityTypeDialogWindow : public FixedTitleDialogWindow {
    public:
        explicit SelectEntityTypeDialogWindow(GalaxyRandomizerWindow* owner);
        ~SelectEntityTypeDialogWindow() override;

        // The catalogue's types of the kind in catalogue order; the row showing the current
        // display name is selected, else row 0.
        void FillTypeList(int kind, const Char* currentDisplayName);

        bool GetIsAcceptButtonEnabled() override;
        bool OnAccept() override;
        void OnAreaChanged() override;
        // The dialog's keys, "titleTextId", "typeList".
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        GalaxyRandomizerWindow* owner;
        int kind = -1;
        ScreenTextList typeList;
        // The catalogue index of each row.
        DynamicVector<int> typeIndices;
    };

    // The editor's layout, registered as "GalaxyRandomizer"; it owns the editor's children.
    class Def : public WindowDef {
    public:
        explicit Def(GalaxyRandomizerWindow* owner);
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        ScreenTextEntryDef textEntryDef;
        ScreenScrollBarDef scrollBarDef;
        ScreenScrollBarDef galaxyScaleScrollBarDef;

        FixedTextScreenLabel fileListLabel;
        ScreenTextList fileList;
        FixedIconAndTextScreenButton previewButton;
        FixedIconAndTextScreenButton createScenarioButton;
        FixedIconAndTextScreenButton deleteScenarioButton;
        FixedIconAndTextScreenButton copyScenarioButton;
        FixedIconAndTextScreenButton renameScenarioButton;
        FixedIconAndTextScreenButton saveScenarioButton;
        ScreenScrollBar galaxyScaleScrollBar;
        FixedTextScreenLabel galaxyPlayerCountLabel;
        FixedTextScreenLabel galaxyPlanetCountLabel;
        ScreenLabel galaxyPlayerCount;
        ScreenLabel galaxyPlanetCount;
        FixedTextScreenLabel starListLabel;
        ScreenTextList starList;
        FixedIconAndTextScreenButton addStarButton;
        FixedIconAndTextScreenButton removeStarButton;
        SelectEntityTypeButton selectStarTypeButton;
        ScreenTextEntry starPlayerCountTextEntry;
        ScreenScrollBar starRadiusScrollBar;
        ScreenScrollBar starConnectionsRangeScrollBar;
        ScreenScrollBar starConnectionsChanceScrollBar;
        FixedTextScreenLabel ringListLabel;
        ScreenTextList ringList;
        FixedIconAndTextScreenButton addRingButton;
        FixedIconAndTextScreenButton removeRingButton;
        ScreenScrollBar ringMinRangeScrollBar;
        ScreenScrollBar ringMaxRangeScrollBar;
        ScreenScrollBar militiaColonizationPercScrollBar;
        FixedTextScreenLabel planetListLabel;
        ScreenTextList planetList;
        FixedIconAndTextScreenButton addPlanetButton;
        FixedIconAndTextScreenButton removePlanetButton;
        SelectEntityTypeButton selectPlanetTypeButton;
        ScreenTextEntry planetMinCountTextEntry;
        ScreenTextEntry planetMaxCountTextEntry;

        int minGalaxyScale = 0;
        int maxGalaxyScale = 0;
        int minStarRadius = 0;
        int maxStarRadius = 0;
        FixedString<256> starListItemStringId;
        FixedString<256> ringListItemStringId;
        FixedString<256> newScenarioTemplateName;
        GalaxyScenarioRandomizer::StarParams newStarTemplate;
        GalaxyScenarioRandomizer::StarRingParams newRingTemplate;
        GalaxyScenarioRandomizer::PlanetGroup newPlanetTemplate;
    };

    GalaxyRandomizerWindow();
    ~GalaxyRandomizerWindow() override;

    // "GalaxyRandomizer", "GalaxyRandomizerRenameFileDialog" and
    // "GalaxyRandomizerEntityTypeDialog"; removed in the same order.
    void RegisterWindowDefs(WindowDefs& defs);
    void UnregisterWindowDefs(WindowDefs& defs);

    // Lists the user-generated scenarios again and re-selects the file shown before (else the
    // first), loading it when it is not the loaded one; then every control is refreshed.
    void RefreshFileList();
    void RefreshScenarioControls();
    void RefreshStarList();
    void RefreshRingList();
    void RefreshPlanetList();
    void ShowSelectedStar();
    void ShowSelectedRing();
    void ShowSelectedPlanetGroup();
    void UpdatePlanetCountRange();

    // The catalogue's shown name of a star (kind 0) or planet (kind 1) type; "unknown" for a
    // name the catalogue lacks.
    const Char* GetEntityTypeDisplayName(int kind, const Char* typeName) const;
    // The selection of the star, ring and planet lists; null without one.
    GalaxyScenarioRandomizer::StarParams* GetSelectedStarParams();
    GalaxyScenarioRandomizer::StarRingParams* GetSelectedRingParams();
    GalaxyScenarioRandomizer::PlanetGroup* GetSelectedPlanetGroup();
    // The text of the selected file row; empty without one.
    const Char* GetSelectedFileName() const { return def.fileList.GetSelectedText(); }

    // Swaps each planet group's minimum and maximum when the minimum is the larger, then
    // writes the scenario under the selected file's name. False without a selected file (no
    // file is written) or when the write fails.
    bool SaveScenario();
    // Saves, then starts a preview game of the scenario against computer players.
    void PreviewScenario();

    bool IsWindowEnabled(const Window* window) const override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    void OnSelectionChanged(TextList* list) override;
    void OnTextChanged(TextEntry* entry) override;
    void OnScreenScrollBarChanged(ScreenScrollBar* bar) override;
    const Char* GetText(ScreenLabel* label) override;
    // The area's outline in red with the debug window outlines on; nothing else.
    void Paint(const Point& cursor) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    Def def;
    GalaxyScenario scenario;
    RenameFileDialogWindow renameFileDialog;
    SelectEntityTypeDialogWindow selectEntityTypeDialog;
    // The file last loaded through the list.
    FixedString<256> currentFileName;
    // Grows with every name tried by create; never reset.
    int newFileCounter = 0;
    int playerCount = 0;
    int planetCountMin = 0;
    int planetCountMax = 0;

private:
    void CreateScenario();
    void DeleteScenario();
    void CopyScenario();
    void OpenRenameDialog();
    static void ShowWindows(std::initializer_list<Window*> windows, bool visible);

    // The text the two count labels show.
    FixedString<64> labelText;
    // The planet group of each planet-list row: groups without a type name have no row.
    std::vector<int> planetRowGroups;
};

}  // namespace Zorv

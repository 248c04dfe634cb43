/*
 * Fills a list with the scenarios of the location the cycling button shows and turns the selected
 * row into a galaxy setup. A change of location rebuilds the list; a change of selection shows
 * that file's description and stores its name in the settings, from where the next rebuild selects
 * it again. Rows carry only titles and colours, so itemFileNames, kept in step by index, links a
 * row to its file. isRefreshingList marks the rebuild's own selection changes so that they are not
 * stored as the player's choice.
 */
#include "game/window/support/galaxy_setup_window.h"

#include "engine/core/settings.h"
#include "engine/render/color.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/hud_color.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

namespace {

// RefreshScenarioList reads this setting and OnSelectionChanged writes it; both have to use the
// same index for a selection to be found again.
constexpr int kLastSelectedScenarioNameSetting = 120;
constexpr int kPink = 108;

const Char* LookUp(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

// Null counts as empty, and at most 255 characters are taken, which leaves the last of the
// target's 256 places for the terminator: a source of 300 characters keeps its first 255.
void CopyCut(FixedString<256>& target, const Char* source) {
    if (source == nullptr) source = u"";
    const int length = StringLibrary::GetLength(source);
    StringLibrary::CopySubString(target.GetBuffer(), source, 0, length < 255 ? length : 255);
}

}  // namespace

GalaxySetupWindow::Def::Def(GalaxySetupWindow* owner)
    : scenarioListLabel(u"scenarioListLabel", owner),
      scenarioList(u"scenarioList"),
      galaxyInfoWindow(true),
      scenarioFileLocationButton(owner),
      openGameOptionsDialogButton(u"openGameOptionsDialogButton", owner),
      openVictoryOptionsDialogButton(u"openVictoryOptionsDialogButton", owner),
      gameOptionsDialog(owner),
      victoryOptionsDialog(owner) {
    scenarioList.SetCallback(owner);
}

void GalaxySetupWindow::Def::ReadContents(Archive& archive) {
    archive.ReadObject(u"scenarioListLabel", scenarioListLabel);
    for (int i = 0; i < GalaxyScenarioFileLocation::Count; ++i) {
        FixedString<96> key;
        // Each location has its own caption, keyed by the location's name after the dash; GetText
        // later picks the caption by the same index.
        key.Format(u"scenarioListLabelTextId-%s", GalaxyScenarioFileLocation::ToString(i));
        archive.ReadString(key.CStr(), scenarioListLabelTextIds[i].Data(), 256);
    }
    archive.ReadObject(u"scenarioList", scenarioList);
    archive.ReadObject(u"galaxyInfoWindow", galaxyInfoWindow);
    archive.ReadObject(u"scenarioFileLocationButton", scenarioFileLocationButton);
    archive.ReadObject(u"openGameOptionsDialogButton", openGameOptionsDialogButton);
    archive.ReadObject(u"openVictoryOptionsDialogButton", openVictoryOptionsDialogButton);
}

GalaxySetupWindow::GalaxySetupWindow() : ScreenWindow(u"GalaxySetupWindow"), def(this) {
    SetHandlesCursorPresses(false);
    AddChild(&def.scenarioListLabel);
    AddChild(&def.scenarioList);
    AddChild(&def.galaxyInfoWindow);
    AddChild(&def.scenarioFileLocationButton);
    AddChild(&def.openGameOptionsDialogButton);
    AddChild(&def.openVictoryOptionsDialogButton);
    // isBuilt is declared before def and so is already false when def's location button reports
    // its state; itemFileNames, declared after def, does not exist yet then, and a refresh would
    // touch it.
    isBuilt = true;
}

// The children are members of def, so they are unlinked here, while def still exists, and not
// deleted. The loop takes the last one until none is left.
GalaxySetupWindow::~GalaxySetupWindow() {
    while (GetChildren().Size() > 0) RemoveChild(GetChildren()[GetChildren().Size() - 1]);
}

void GalaxySetupWindow::RegisterWindowDefs(WindowDefs& defs) {
    defs.AddWindowDef(&def, this, u"GalaxySetup");
    defs.AddWindowDef(&def.galaxyInfoWindow.def, &def.galaxyInfoWindow, u"GalaxyInfo");
    defs.AddWindowDef(&def.gameOptionsDialog, &def.gameOptionsDialog, u"GameOptionsDialog");
    def.gameOptionsDialog.LoadRememberedOptions();
    defs.AddWindowDef(&def.victoryOptionsDialog, &def.victoryOptionsDialog, u"VictoryOptionsDialog");
    def.victoryOptionsDialog.LoadRememberedVictoryConditions();
}

void GalaxySetupWindow::UnregisterWindowDefs(WindowDefs& defs) {
    defs.RemoveWindowDef(&def);
    defs.RemoveWindowDef(&def.galaxyInfoWindow.def);
    defs.RemoveWindowDef(&def.gameOptionsDialog);
    defs.RemoveWindowDef(&def.victoryOptionsDialog);
}

void GalaxySetupWindow::RefreshScenarioList() {
    ScreenTextList& list = def.scenarioList;
    // Emptying the list shows nothing new: the description keeps what it showed.
    isRefreshingList = true;
    list.ClearSelection();
    list.RemoveAllItems();
    itemFileNames.clear();
    isRefreshingList = false;
    DynamicVector<FixedString<260>> names;
    GalaxyScenarioFileSystem::GetScenarioFileNames(names, GetCurrentLocation());
    for (int i = 0; i < names.Size(); ++i) {
        GalaxyScenario scenario;
        GalaxyScenarioFileSystem::LoadScenarioFile(scenario, names[i].CStr(), GetCurrentLocation());
        Color colour(NamedColor::White);
        FixedVector<int32_t, GalaxyScenario::kMaxRequiredContentIds> required;
        scenario.GetRequiredContentIds(required);
        // Scenarios that require content ids stand out in the HUD's positive colour; the others,
        // or all of them without g_HUDColor, stay white.
        if (!required.IsEmpty() && g_HUDColor != nullptr) colour = g_HUDColor->positive;
        FixedString<256> title;
        scenario.GetDisplayName(title);
        list.AddItem(TextListItem(0, title.CStr(), colour));
        FixedString<256> fileName;
        CopyCut(fileName, names[i].CStr());
        // Exactly one name is pushed for each AddItem; a row skipped on one side would make later
        // selections open the wrong file.
        itemFileNames.push_back(fileName);
    }
    if (list.GetItemCount() == 0) return;
    // Row 0 is the fallback: with files a, b and c and b remembered, chosen becomes 1; with a name
    // this location lacks it stays 0.
    int chosen = 0;
    const Char* remembered = g_Settings != nullptr ? g_Settings->GetString(kLastSelectedScenarioNameSetting) : u"";
    for (int i = 0; i < static_cast<int>(itemFileNames.size()); ++i) {
        if (StringLibrary::Compare(itemFileNames[static_cast<size_t>(i)].CStr(), remembered) == 0) {
            chosen = i;
            break;
        }
    }
    isRefreshingList = true;
    list.AddToSelection(chosen);
    list.MakeItemVisible(chosen);
    // The direct call shows the chosen description without relying on the list to report the
    // selection, and the flag keeps the remembered name as it was.
    OnSelectionChanged(&list);
    isRefreshingList = false;
}

const Char* GalaxySetupWindow::GetSelectedScenarioFileName() const {
    const int index = def.scenarioList.GetFirstSelectedIndex();
    if (index < 0 || index >= static_cast<int>(itemFileNames.size())) return nullptr;
    return itemFileNames[static_cast<size_t>(index)].CStr();
}

GalaxySetup& GalaxySetupWindow::GetGalaxySetup(GalaxySetup& setup) const {
    setup = GalaxySetup();
    const Char* selected = GetSelectedScenarioFileName();
    // A user-generated scenario travels as loaded data in randomScenario, while the other
    // locations pass only file name and location. With no selection, or a file gone since the list
    // was built, randomScenario keeps its defaults.
    if (GetCurrentLocation() == GalaxyScenarioFileLocation::UserGenerated) {
        setup.useRandomScenario = true;
        if (selected != nullptr &&
            GalaxyScenarioFileSystem::DoesScenarioFileExist(selected, GalaxyScenarioFileLocation::UserGenerated)) {
            GalaxyScenarioFileSystem::LoadScenarioFile(setup.randomScenario, selected,
                                                       GalaxyScenarioFileLocation::UserGenerated);
        }
    } else {
        CopyCut(setup.scenarioFileName, selected);
        setup.scenarioFileLocation = GetCurrentLocation();
    }
    GameOptions& options = setup.gameOptions;
    options.hollowreachDLCEnabled = true;
    options.glimmerfallDLCEnabled = true;
    options.driftmarchDLCEnabled = true;
    options.lesserholdsDLCEnabled = true;
    // The dialogs write last, so where they set an option their choice replaces what was put there
    // above.
    def.gameOptionsDialog.GetGameOptions(options);
    def.victoryOptionsDialog.GetVictoryConditions(options);
    return setup;
}

void GalaxySetupWindow::OnStateChanged(ScreenButton* button) {
    if (isBuilt && button == &def.scenarioFileLocationButton) RefreshScenarioList();
}

void GalaxySetupWindow::OnSelectionChanged(TextList* list) {
    if (list != &def.scenarioList) return;
    const Char* fileName = GetSelectedScenarioFileName();
    if (fileName == nullptr) {
        if (!isRefreshingList) def.galaxyInfoWindow.Clear();
        return;
    }
    def.galaxyInfoWindow.ShowScenarioFile(fileName, GetCurrentLocation());
    if (!isRefreshingList && g_Settings != nullptr) {
        g_Settings->SetString(kLastSelectedScenarioNameSetting, fileName);
        g_Settings->Save();
    }
}

const Char* GalaxySetupWindow::GetText(ScreenLabel* label) {
    if (label != &def.scenarioListLabel) {
        ZV_ASSERT_MSG(false, u"false");
        return u"";
    }
    const int location = GetCurrentLocation();
    // The location indexes the caption array, so a state outside 0 to Count - 1 gives an empty
    // text.
    if (location < 0 || location >= GalaxyScenarioFileLocation::Count) return u"";
    return LookUp(def.scenarioListLabelTextIds[location].CStr());
}

void GalaxySetupWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button == &def.openGameOptionsDialogButton) {
        def.gameOptionsDialog.Show();
    } else if (button == &def.openVictoryOptionsDialogButton) {
        def.victoryOptionsDialog.Show();
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
}

bool GalaxySetupWindow::OnCursorOver(const Point& point) { return ShowInfoCardAt(point); }

void GalaxySetupWindow::Paint(const Point&) {
    if (g_WindowPainter != nullptr && WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(GetArea(), Color(kPink), 1);
    }
}

}  // namespace Zorv

/*
 * Edits random galaxy scenarios kept in user files: it lists, loads, creates, copies, deletes,
 * saves and previews them, and changes their stars, rings and planet groups. The handlers share
 * one scenario in memory, which the controls write into and the list rows index into. Refreshes
 * run downwards: a selected file is loaded and refills the stars, a star refills its rings, a ring
 * refills its planet groups, and the last step recomputes the planet totals. Selections are plain
 * row numbers, so a change to one of the scenario's vectors has to be followed by a refill of the
 * matching list.
 */
#include "game/window/support/galaxy_randomizer_window.h"

#include <algorithm>
#include <utility>

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/render/color.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/core/game_session.h"
#include "game/player/game_setup.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/galaxy/galaxy_scenario_def.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_setup.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

namespace {

using Randomizer = GalaxyScenarioRandomizer;
// Listing, loading and the checks for a free name use this location; the template for new
// scenarios comes from BuiltInSmall instead.
constexpr int kUserGenerated = GalaxyScenarioFileLocation::UserGenerated;
// These three are positions passed to the settings object, so they have to agree with the order in
// which it keeps its values.
constexpr int kPlayerThemeIndexSetting = 2;
constexpr int kPlayerPictureIndexSetting = 3;
constexpr int kPlayerColorIndexSetting = 4;
// Create and copy give up after this many names that all exist.
constexpr int kMaxNameTries = 100000;
// Ring bands never go below this percentage.
constexpr int kMinRingPercentage = 10;

// Without a string system the id itself is returned, so the screen shows the id instead of a text.
// In that case the result points into the caller's own string and lives no longer than it does.
const Char* LookUp(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

// The entry's text as a count: base 10, empty and negative read as 0, large values capped.
int ReadCount(const TextEntry& entry, int maximum) {
    // The 64-bit value cannot overflow: it is compared with the maximum after each digit, so it is
    // at most ten times an int plus nine. With a maximum of 99, the text 250 goes 2, 25, 250 and
    // returns 99.
    int64_t value = 0;
    for (const Char* c = entry.GetText(); *c != 0; ++c) {
        // Reading stops at the first character that is not a digit, so 12a gives 12, and a leading
        // minus sign gives 0.
        if (*c < u'0' || *c > u'9') break;
        value = value * 10 + (*c - u'0');
        if (value > maximum) return maximum;
    }
    return static_cast<int>(value);
}

// Writes the number in the same plain decimal form that ReadCount reads back. An int needs at most
// eleven characters, so the buffer of 32 is ample.
void SetCountText(ScreenTextEntry& entry, int value) {
    FixedString<32> text;
    text.Format(u"%d", value);
    entry.textEntry.SetText(text.CStr());
}

// The list refresh of every list of the editor: the rows are replaced, the selection cleared
// (told), then the remembered row, or row 0 when it is gone, is selected (told).
void RefillList(ScreenTextList& list, const std::vector<FixedString<256>>& rows) {
    // The row has to be read before the items are removed. It is remembered by number, not by
    // content: after the middle one of three rows is removed, row 1 stays selected and now shows
    // the former row 2.
    const int remembered = list.GetFirstSelectedIndex();
    list.RemoveAllItems();
    for (const FixedString<256>& row : rows) list.AddItem(TextListItem(0, row.CStr()));
    // This notification empties the lists that depend on this one, through OnSelectionChanged.
    // When there are no new rows it is the last one sent, and it is what hides the controls of the
    // entry that is gone.
    list.ClearSelection();
    if (list.GetItemCount() == 0) return;
    const int index = remembered >= 0 && remembered < list.GetItemCount() ? remembered : 0;
    list.SelectItem(index, true);
}

// Tests the upper bound as well as the lower one, so an index left over from a longer list does
// not count as a selection.
bool IsSelectedRow(const TextList& list) {
    const int index = list.GetFirstSelectedIndex();
    return index >= 0 && index < list.GetItemCount();
}

// A name for a new file: the base (cut so that the whole name keeps to the editor's limit)
// followed by the suffix.
FixedString<256> MakeName(const Char* base, const FixedString<32>& suffix) {
    FixedString<256> name;
    // The suffix is kept whole and the base gives way. The suffix -Copy-7 has seven characters and
    // -Copy-10 has eight, so a base that is already being cut loses one more character at the
    // tenth copy. A suffix longer than the limit leaves no base at all.
    const int room = GalaxyRandomizerWindow::kMaxFileNameLength - suffix.GetLength();
    const int length = StringLibrary::GetLength(base);
    StringLibrary::CopySubString(name.GetBuffer(), base, 0, length < room ? length : (room > 0 ? room : 0));
    name.Append(suffix.CStr());
    return name;
}

// Null stands for a missing game, a missing catalogue or an unknown kind, so callers have to test
// for it. The result points into the game's catalogue and is not owned here.
const DynamicVector<GalaxyScenarioDef::MultipleOrbitBodyTypeInfo>* CatalogueTypes(int kind) {
    const GalaxyScenarioDef* catalogue = g_Game != nullptr ? g_Game->GetGalaxyScenarioDef() : nullptr;
    if (catalogue == nullptr) return nullptr;
    if (kind == GalaxyRandomizerWindow::kStarKind) return &catalogue->starTypes;
    if (kind == GalaxyRandomizerWindow::kPlanetKind) return &catalogue->planetTypes;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Definition

GalaxyRandomizerWindow::Def::Def(GalaxyRandomizerWindow* owner)
    : fileListLabel(u"fileListLabel"),
      fileList(u"fileList"),
      previewButton(u"previewButton", owner),
      createScenarioButton(u"createScenarioButton", owner),
      deleteScenarioButton(u"deleteScenarioButton", owner),
      copyScenarioButton(u"copyScenarioButton", owner),
      renameScenarioButton(u"renameScenarioButton", owner),
      saveScenarioButton(u"saveScenarioButton", owner),
      galaxyScaleScrollBar(u"galaxyScaleScrollBar", &galaxyScaleScrollBarDef),
      galaxyPlayerCountLabel(u"galaxyPlayerCountLabel"),
      galaxyPlanetCountLabel(u"galaxyPlanetCountLabel"),
      galaxyPlayerCount(u"galaxyPlayerCount", owner),
      galaxyPlanetCount(u"galaxyPlanetCount", owner),
      starListLabel(u"starListLabel"),
      starList(u"starList"),
      addStarButton(u"addStarButton", owner),
      removeStarButton(u"removeStarButton", owner),
      selectStarTypeButton(u"selectStarTypeButton", owner, kStarKind),
      starPlayerCountTextEntry(u"starPlayerCountTextEntry", &textEntryDef, 2),
      starRadiusScrollBar(u"starRadiusScrollBar", &scrollBarDef),
      starConnectionsRangeScrollBar(u"starConnectionsRangeScrollBar", &scrollBarDef),
      starConnectionsChanceScrollBar(u"starConnectionsChanceScrollBar", &scrollBarDef),
      ringListLabel(u"ringListLabel"),
      ringList(u"ringList"),
      addRingButton(u"addRingButton", owner),
      removeRingButton(u"removeRingButton", owner),
      ringMinRangeScrollBar(u"ringMinRangeScrollBar", &scrollBarDef),
      ringMaxRangeScrollBar(u"ringMaxRangeScrollBar", &scrollBarDef),
      militiaColonizationPercScrollBar(u"militiaColonizationPercScrollBar", &scrollBarDef),
      planetListLabel(u"planetListLabel"),
      planetList(u"planetList"),
      addPlanetButton(u"addPlanetButton", owner),
      removePlanetButton(u"removePlanetButton", owner),
      selectPlanetTypeButton(u"selectPlanetTypeButton", owner, kPlanetKind),
      planetMinCountTextEntry(u"planetMinCountTextEntry", &textEntryDef, 2),
      // Three digits, so that every maximum the entry takes is shown whole.
      planetMaxCountTextEntry(u"planetMaxCountTextEntry", &textEntryDef, 3) {
    // The owner is told of changes in these entries and reads them with ReadCount, which caps the
    // value. The digit limits given above restrict only the length of the text.
    for (ScreenTextEntry* entry : {&starPlayerCountTextEntry, &planetMinCountTextEntry, &planetMaxCountTextEntry}) {
        entry->textEntry.isDigitsOnly = true;
        entry->textEntry.callback = owner;
    }
    // Lists, entries and scroll bars get their owner here instead of in the initializers. A
    // control added to the window but left out of these loops would not report its changes to the
    // editor.
    for (ScreenTextList* list : {&fileList, &starList, &ringList, &planetList}) list->SetCallback(owner);
    for (ScreenScrollBar* bar : {&galaxyScaleScrollBar, &starRadiusScrollBar, &starConnectionsRangeScrollBar,
                                 &starConnectionsChanceScrollBar, &ringMinRangeScrollBar, &ringMaxRangeScrollBar,
                                 &militiaColonizationPercScrollBar}) {
        bar->callback = owner;
    }
}

// Reads the shared text entry and scroll bar definitions ahead of the controls that were
// constructed with their addresses; the scale bar's own definition likewise precedes that bar. The
// keys are the names used in the data, so renaming one here means renaming it there too.
void GalaxyRandomizerWindow::Def::ReadContents(Archive& archive) {
    archive.ReadObject(u"textEntryDef", textEntryDef);
    archive.ReadObject(u"scrollBarDef", scrollBarDef);
    const std::pair<const Char*, Archivable*> fileControls[] = {
        {u"fileListLabel", &fileListLabel},
        {u"fileList", &fileList},
        {u"previewButton", &previewButton},
        {u"createScenarioButton", &createScenarioButton},
        {u"deleteScenarioButton", &deleteScenarioButton},
        {u"copyScenarioButton", &copyScenarioButton},
        {u"renameScenarioButton", &renameScenarioButton},
        {u"saveScenarioButton", &saveScenarioButton},
    };
    for (const auto& [key, control] : fileControls) archive.ReadObject(key, *control);
    archive.ReadObject(u"galaxyScaleScrollBarDef", galaxyScaleScrollBarDef);
    const std::pair<const Char*, Archivable*> editControls[] = {
        {u"galaxyScaleScrollBar", &galaxyScaleScrollBar},
        {u"galaxyPlayerCountLabel", &galaxyPlayerCountLabel},
        {u"galaxyPlanetCountLabel", &galaxyPlanetCountLabel},
        {u"galaxyPlayerCount", &galaxyPlayerCount},
        {u"galaxyPlanetCount", &galaxyPlanetCount},
        {u"starListLabel", &starListLabel},
        {u"starList", &starList},
        {u"addStarButton", &addStarButton},
        {u"removeStarButton", &removeStarButton},
        {u"selectStarTypeButton", &selectStarTypeButton},
        {u"starPlayerCountTextEntry", &starPlayerCountTextEntry},
        {u"starRadiusScrollBar", &starRadiusScrollBar},
        {u"starConnectionsRangeScrollBar", &starConnectionsRangeScrollBar},
        {u"starConnectionsChanceScrollBar", &starConnectionsChanceScrollBar},
        {u"ringListLabel", &ringListLabel},
        {u"ringList", &ringList},
        {u"addRingButton", &addRingButton},
        {u"removeRingButton", &removeRingButton},
        {u"ringMinRangeScrollBar", &ringMinRangeScrollBar},
        {u"ringMaxRangeScrollBar", &ringMaxRangeScrollBar},
        {u"militiaColonizationPercScrollBar", &militiaColonizationPercScrollBar},
        {u"planetListLabel", &planetListLabel},
        {u"planetList", &planetList},
        {u"addPlanetButton", &addPlanetButton},
        {u"removePlanetButton", &removePlanetButton},
        {u"selectPlanetTypeButton", &selectPlanetTypeButton},
        {u"planetMinCountTextEntry", &planetMinCountTextEntry},
        {u"planetMaxCountTextEntry", &planetMaxCountTextEntry},
    };
    for (const auto& [key, control] : editControls) archive.ReadObject(key, *control);
    // These limits come from data. They bound the scale and star radius bars, and through those
    // bars the values that end up in the scenario.
    archive.ReadInt(u"minGalaxyScale", minGalaxyScale);
    archive.ReadInt(u"maxGalaxyScale", maxGalaxyScale);
    archive.ReadInt(u"minStarRadius", minStarRadius);
    archive.ReadInt(u"maxStarRadius", maxStarRadius);
    archive.ReadString(u"starListItemStringId", starListItemStringId.Data(), 256);
    archive.ReadString(u"ringListItemStringId", ringListItemStringId.Data(), 256);
    archive.ReadString(u"newScenarioTemplateName", newScenarioTemplateName.Data(), 256);
    // The template is read with the current scenario version, so its data has to follow the
    // present layout of a star even when older scenario files still load.
    archive.ReadVersionedObject(u"newStarTemplate", newStarTemplate, GalaxyScenario::kCurrentVersion);
    archive.ReadObject(u"newRingTemplate", newRingTemplate);
    archive.ReadObject(u"newPlanetTemplate", newPlanetTemplate);
}

// ---------------------------------------------------------------------------------------------
// The editor

GalaxyRandomizerWindow::GalaxyRandomizerWindow()
    : ScreenWindow(u"GalaxyRandomizerWindow"), def(this), renameFileDialog(this), selectEntityTypeDialog(this) {
    // These are addresses of members of def, so the window tree refers to the controls without
    // owning them. A new control needs an entry here as well as in the Def constructor and in
    // ReadContents.
    Window* const children[] = {
        &def.fileListLabel,
        &def.fileList,
        &def.previewButton,
        &def.createScenarioButton,
        &def.deleteScenarioButton,
        &def.copyScenarioButton,
        &def.renameScenarioButton,
        &def.saveScenarioButton,
        &def.galaxyScaleScrollBar,
        &def.galaxyPlayerCountLabel,
        &def.galaxyPlanetCountLabel,
        &def.galaxyPlayerCount,
        &def.galaxyPlanetCount,
        &def.starListLabel,
        &def.starList,
        &def.addStarButton,
        &def.removeStarButton,
        &def.selectStarTypeButton,
        &def.starPlayerCountTextEntry,
        &def.starRadiusScrollBar,
        &def.starConnectionsRangeScrollBar,
        &def.starConnectionsChanceScrollBar,
        &def.ringListLabel,
        &def.ringList,
        &def.addRingButton,
        &def.removeRingButton,
        &def.ringMinRangeScrollBar,
        &def.ringMaxRangeScrollBar,
        &def.militiaColonizationPercScrollBar,
        &def.planetListLabel,
        &def.planetList,
        &def.addPlanetButton,
        &def.removePlanetButton,
        &def.selectPlanetTypeButton,
        &def.planetMinCountTextEntry,
        &def.planetMaxCountTextEntry,
    };
    for (Window* child : children) AddChild(child);
    // Brings the lists and the visibility of the controls into line with the blank scenario before
    // a file has been chosen.
    RefreshScenarioControls();
}

// Detaches the children while they still exist: they are members of def, and members are destroyed
// before the base class destructor runs. Taking the last one each time ends the loop when the list
// is empty, without an index that shifts.
GalaxyRandomizerWindow::~GalaxyRandomizerWindow() {
    while (GetChildren().Size() > 0) RemoveChild(GetChildren()[GetChildren().Size() - 1]);
}

// The main definition is registered with this window as its target, while each dialog serves as
// both definition and window. UnregisterWindowDefs has to name the same three, since the
// registered addresses are those of members of this object.
void GalaxyRandomizerWindow::RegisterWindowDefs(WindowDefs& defs) {
    defs.AddWindowDef(&def, this, u"GalaxyRandomizer");
    defs.AddWindowDef(&renameFileDialog, &renameFileDialog, u"GalaxyRandomizerRenameFileDialog");
    defs.AddWindowDef(&selectEntityTypeDialog, &selectEntityTypeDialog, u"GalaxyRandomizerEntityTypeDialog");
}

void GalaxyRandomizerWindow::UnregisterWindowDefs(WindowDefs& defs) {
    defs.RemoveWindowDef(&def);
    defs.RemoveWindowDef(&renameFileDialog);
    defs.RemoveWindowDef(&selectEntityTypeDialog);
}

// Windows already in the wanted state are skipped, so OnVisibilityChanged runs only on a real
// change. The refreshes call this often, mostly with an unchanged answer.
void GalaxyRandomizerWindow::ShowWindows(std::initializer_list<Window*> windows, bool visible) {
    for (Window* window : windows) {
        if (window->IsVisible() == visible) continue;
        window->SetVisible(visible);
        window->OnVisibilityChanged();
    }
}

// ---- Lists

void GalaxyRandomizerWindow::RefreshFileList() {
    // The name is copied because the rows it comes from are removed below. Files are remembered by
    // name instead of by row, since a new or deleted file can shift the others.
    FixedString<260> remembered;
    remembered = def.fileList.GetSelectedText();
    DynamicVector<FixedString<260>> names;
    GalaxyScenarioFileSystem::GetScenarioFileNames(names, kUserGenerated);
    ScreenTextList& list = def.fileList;
    list.RemoveAllItems();
    for (const FixedString<260>& name : names) list.AddItem(TextListItem(0, name.CStr()));
    // Selects the remembered name, else row 0; a name other than the loaded one loads.
    list.SelectItemByText(remembered.CStr());
    RefreshScenarioControls();
}

// Shows the scenario as a whole. Refilling the stars carries on through rings and planet groups,
// so the lower levels need no calls here.
void GalaxyRandomizerWindow::RefreshScenarioControls() {
    RefreshStarList();
    // Setting the range also reports the position, which OnScreenScrollBarChanged stores. A scale
    // outside the limits of the definition is therefore pulled to the nearest limit in the
    // scenario in memory.
    def.galaxyScaleScrollBar.SetRange(def.minGalaxyScale, def.maxGalaxyScale,
                                      Math::FloatToInt(scenario.metersPerGalaxyUnit));
    // The file list and the create and delete buttons are left out, so a scenario that does not
    // use the random generator can still be left or removed.
    ShowWindows({&def.starListLabel, &def.starList, &def.addStarButton, &def.removeStarButton,
                 &def.galaxyScaleScrollBar, &def.galaxyPlayerCount, &def.galaxyPlanetCount,
                 &def.galaxyPlayerCountLabel, &def.galaxyPlanetCountLabel, &def.copyScenarioButton,
                 &def.renameScenarioButton, &def.previewButton, &def.saveScenarioButton},
                scenario.useRandomGenerator);
}

void GalaxyRandomizerWindow::RefreshStarList() {
    std::vector<FixedString<256>> rows;
    for (const Randomizer::StarParams& star : scenario.randomizerParams.stars) {
        rows.emplace_back(GetEntityTypeDisplayName(kStarKind, star.type.CStr()));
    }
    RefillList(def.starList, rows);
}

// Rings have no name of their own, so a row is the localized pattern filled with the ring's index,
// counted from 0. Without a selected star the list is refilled with nothing, which clears the ring
// controls as well.
void GalaxyRandomizerWindow::RefreshRingList() {
    std::vector<FixedString<256>> rows;
    if (const Randomizer::StarParams* star = GetSelectedStarParams()) {
        for (int i = 0; i < star->rings.Size(); ++i) {
            FixedString<32> index;
            index.Format(u"%d", i);
            FixedString<256> row;
            FormatTextSafely(row, LookUp(def.ringListItemStringId.CStr()), {index.CStr()});
            rows.push_back(row);
        }
    }
    RefillList(def.ringList, rows);
}

void GalaxyRandomizerWindow::RefreshPlanetList() {
    std::vector<FixedString<256>> rows;
    // The map is complete before the rows go in: selecting a row already asks for its group.
    planetRowGroups.clear();
    if (const Randomizer::StarRingParams* ring = GetSelectedRingParams()) {
        for (int i = 0; i < ring->planetGroups.Size(); ++i) {
            const Randomizer::PlanetGroup& group = ring->planetGroups[i];
            // A group without a type has no name to show and gets no row, so row numbers and group
            // indices can differ. With groups 0 and 2 named and group 1 empty, the map holds 0 and
            // 2, and row 1 stands for group 2.
            if (group.planetTypeNames.Size() == 0) continue;
            rows.emplace_back(GetEntityTypeDisplayName(kPlanetKind, group.planetTypeNames[0].CStr()));
            planetRowGroups.push_back(i);
        }
    }
    RefillList(def.planetList, rows);
}

// Copies the selected star into its controls, then refills the rings and recounts the players. It
// also runs when no star is selected; the controls then keep their old values but are hidden.
void GalaxyRandomizerWindow::ShowSelectedStar() {
    if (Randomizer::StarParams* star = GetSelectedStarParams()) {
        SetCountText(def.starPlayerCountTextEntry, star->maxPlayerCount);
        def.selectStarTypeButton.currentTypeName = star->type.CStr();
        def.starRadiusScrollBar.SetRange(def.minStarRadius, def.maxStarRadius, Math::FloatToInt(star->radius));
        // The scenario stores fractions and the bars work in whole percent: 0.5 is shown as 50,
        // and OnScreenScrollBarChanged divides by 100 to store 0.5 again.
        def.starConnectionsRangeScrollBar.SetRange(0, 100, Math::FloatToInt(star->connectionStarRadiusRange * 100.0f));
        def.starConnectionsChanceScrollBar.SetRange(0, 100, Math::FloatToInt(star->connectionChance * 100.0f));
    }
    RefreshRingList();
    // The total covers all stars, not just the selected one, and is taken even without a
    // selection, so it drops to 0 when the last star is removed. It is summed in 64 bits and
    // clamped to the range of an int.
    int64_t total = 0;
    for (const Randomizer::StarParams& star : scenario.randomizerParams.stars) total += star.maxPlayerCount;
    playerCount = static_cast<int>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    ShowWindows({&def.selectStarTypeButton, &def.starPlayerCountTextEntry, &def.starRadiusScrollBar,
                 &def.starConnectionsRangeScrollBar, &def.starConnectionsChanceScrollBar, &def.ringListLabel,
                 &def.ringList, &def.addRingButton, &def.removeRingButton},
                GetSelectedStarParams() != nullptr);
}

void GalaxyRandomizerWindow::ShowSelectedRing() {
    if (const Randomizer::StarRingParams* ring = GetSelectedRingParams()) {
        // Each bar writes its clamped position back into the ring (a minimum above the
        // maximum drags the maximum along) before the next bar reads the ring.
        def.ringMinRangeScrollBar.SetRange(kMinRingPercentage, 100,
                                           Math::FloatToInt(ring->starRadiusRange.minPercentage * 100.0f));
        def.ringMaxRangeScrollBar.SetRange(kMinRingPercentage, 100,
                                           Math::FloatToInt(ring->starRadiusRange.maxPercentage * 100.0f));
        def.militiaColonizationPercScrollBar.SetRange(0, 100, Math::FloatToInt(ring->militiaColonizationPerc * 100.0f));
    }
    RefreshPlanetList();
    ShowWindows({&def.ringMinRangeScrollBar, &def.ringMaxRangeScrollBar, &def.militiaColonizationPercScrollBar,
                 &def.planetListLabel, &def.planetList, &def.addPlanetButton, &def.removePlanetButton},
                GetSelectedRingParams() != nullptr);
}

void GalaxyRandomizerWindow::ShowSelectedPlanetGroup() {
    const Randomizer::PlanetGroup* group = GetSelectedPlanetGroup();
    // Guards the access to the first type name. Rows come only from groups that have one, but the
    // group is looked up afresh here and may have changed since the list was filled.
    if (group != nullptr && group->planetTypeNames.Size() > 0) {
        def.selectPlanetTypeButton.currentTypeName = group->planetTypeNames[0].CStr();
        SetCountText(def.planetMinCountTextEntry, group->minCount);
        SetCountText(def.planetMaxCountTextEntry, group->maxCount);
    }
    // Runs with or without a selected group, because removing the last group changes the totals
    // too. Every refill of a higher list ends here, so those callers need not ask for the recount.
    UpdatePlanetCountRange();
    ShowWindows({&def.selectPlanetTypeButton, &def.planetMinCountTextEntry, &def.planetMaxCountTextEntry},
                group != nullptr);
}

// Adds up the fewest and the most planets the scenario can ask for. Take one star for 2 players,
// an extra group of 1 to 3 and a ring group of 4 to 6: each player counts for 2 to 4 planets, so
// the range is 2 * 2 + 4 = 8 to 2 * 4 + 6 = 14.
void GalaxyRandomizerWindow::UpdatePlanetCountRange() {
    const Randomizer::Params& params = scenario.randomizerParams;
    // Starts at 1 because each player accounts for one planet before the extra groups are added.
    int64_t perPlayerMin = 1;
    int64_t perPlayerMax = 1;
    for (const Randomizer::PlanetGroup& group : params.playerParams.extraPlanetGroups) {
        perPlayerMin += group.minCount;
        perPlayerMax += group.maxCount;
    }
    int64_t minimum = 0;
    int64_t maximum = 0;
    for (const Randomizer::StarParams& star : params.stars) {
        // The per-player sums are 64-bit, so the product is formed in 64 bits as well. Narrowing
        // them to int would let large counts overflow before the clamp below.
        minimum += star.maxPlayerCount * perPlayerMin;
        maximum += star.maxPlayerCount * perPlayerMax;
        for (const Randomizer::StarRingParams& ring : star.rings) {
            for (const Randomizer::PlanetGroup& group : ring.planetGroups) {
                minimum += group.minCount;
                maximum += group.maxCount;
            }
        }
    }
    planetCountMin = static_cast<int>(std::clamp<int64_t>(minimum, INT32_MIN, INT32_MAX));
    planetCountMax = static_cast<int>(std::clamp<int64_t>(maximum, INT32_MIN, INT32_MAX));
}

// ---- Types and selections

const Char* GalaxyRandomizerWindow::GetEntityTypeDisplayName(int kind, const Char* typeName) const {
    // A kind other than star or planet is a mistake of the caller and asserts. A type name missing
    // from the catalogue can come from the scenario's data, so it just shows as unknown.
    if (kind != kStarKind && kind != kPlanetKind) {
        ZV_ASSERT_MSG(false, u"false");
        ZV_ASSERT_MSG(false, u"typeInfo != 0");
        return u"unknown";
    }
    const DynamicVector<GalaxyScenarioDef::MultipleOrbitBodyTypeInfo>* types = CatalogueTypes(kind);
    if (types == nullptr || typeName == nullptr) return u"unknown";
    for (const GalaxyScenarioDef::MultipleOrbitBodyTypeInfo& type : *types) {
        if (StringLibrary::Compare(type.designName.CStr(), typeName) == 0) return LookUp(type.designStringId.CStr());
    }
    return u"unknown";
}

// The pointer leads into the scenario's vector and is good only until stars are added or erased or
// another scenario is assigned. Fetch it anew after such a change.
Randomizer::StarParams* GalaxyRandomizerWindow::GetSelectedStarParams() {
    const int index = def.starList.GetFirstSelectedIndex();
    DynamicVector<Randomizer::StarParams>& stars = scenario.randomizerParams.stars;
    if (index < 0 || index >= stars.Size()) return nullptr;
    return &stars[index];
}

Randomizer::StarRingParams* GalaxyRandomizerWindow::GetSelectedRingParams() {
    const int index = def.ringList.GetFirstSelectedIndex();
    if (index < 0) return nullptr;
    // The ring index means nothing without its star, so the star is resolved first. A selected
    // ring without a selected star means that the lists have come apart, hence the assertion.
    Randomizer::StarParams* star = GetSelectedStarParams();
    if (star == nullptr) {
        ZV_ASSERT_MSG(false, u"starParams != 0");
        return nullptr;
    }
    if (index >= star->rings.Size()) return nullptr;
    return &star->rings[index];
}

Randomizer::PlanetGroup* GalaxyRandomizerWindow::GetSelectedPlanetGroup() {
    const int row = def.planetList.GetFirstSelectedIndex();
    if (row < 0) return nullptr;
    Randomizer::StarRingParams* ring = GetSelectedRingParams();
    if (ring == nullptr) {
        ZV_ASSERT_MSG(false, u"ringParams != 0");
        return nullptr;
    }
    // The row goes through planetRowGroups, since groups without a type have no row. Both the row
    // and the group index are checked, so a map older than the ring's groups gives null instead of
    // an access past the end.
    if (row >= static_cast<int>(planetRowGroups.size())) return nullptr;
    const int index = planetRowGroups[static_cast<size_t>(row)];
    if (index < 0 || index >= ring->planetGroups.Size()) return nullptr;
    return &ring->planetGroups[index];
}

// ---- Files

bool GalaxyRandomizerWindow::SaveScenario() {
    for (Randomizer::StarParams& star : scenario.randomizerParams.stars) {
        for (Randomizer::StarRingParams& ring : star.rings) {
            for (Randomizer::PlanetGroup& group : ring.planetGroups) {
                // The two entries are stored independently, so a minimum may exceed its maximum
                // while editing. A group of 5 to 3 becomes 3 to 5 here, in the edited scenario as
                // well as in the file.
                if (group.minCount > group.maxCount) std::swap(group.minCount, group.maxCount);
            }
        }
    }
    // Without a selected file there is no name to save under.
    if (!IsSelectedRow(def.fileList)) return false;
    FixedString<260> name;
    name = GetSelectedFileName();
    return GalaxyScenarioFileSystem::SaveScenarioFile(scenario, name.CStr());
}

void GalaxyRandomizerWindow::PreviewScenario() {
    // The preview starts only after a successful save. Saving also puts the planet counts in
    // order, so the scenario copied below already has them that way.
    if (!SaveScenario()) return;
    if (g_Game == nullptr || g_Game->GetGameSetup() == nullptr) return;
    // Both setups are built as locals and handed over complete, ahead of StartGame, which is
    // called on the setup that receives them.
    GalaxySetup galaxySetup;
    galaxySetup.isPreview = true;
    galaxySetup.useRandomScenario = true;
    galaxySetup.randomScenario = scenario;
    PlayerSetup playerSetup;
    const EntitySystem* entities = GetGameEntitySystem();
    const DynamicVector<EntityDefName> noRaces;
    // Without settings, theme, picture and colour fall back to index 0.
    const int theme = g_Settings != nullptr ? g_Settings->GetInt(kPlayerThemeIndexSetting) : 0;
    const int picture = g_Settings != nullptr ? g_Settings->GetInt(kPlayerPictureIndexSetting) : 0;
    const int colour = g_Settings != nullptr ? g_Settings->GetInt(kPlayerColorIndexSetting) : 0;
    playerSetup.SetUpGalaxyTestGame(GameSetup::GetLocalPlayerName(), theme, picture, colour,
                                    entities != nullptr ? entities->GetAllDefNames().allSelectablePlayerDefNames : noRaces);
    GameSetup& setup = *g_Game->GetGameSetup();
    setup.galaxySetup = galaxySetup;
    setup.playerSetup = playerSetup;
    setup.StartGame();
}

void GalaxyRandomizerWindow::CreateScenario() {
    FixedString<256> name;
    // The counter is a member and moves on with each try, so later calls do not test the same
    // names again. With the counter at 4 and New-4 already on disk, New-5 is taken and the counter
    // stands at 6.
    for (int tries = 0;; ++tries) {
        if (tries == kMaxNameTries) {
            ZV_LOG(u"No free name for a new scenario file.\n");
            return;
        }
        FixedString<32> suffix;
        suffix.Format(u"New-%d", newFileCounter);
        name = suffix.CStr();
        // The counter stops at the largest int instead of overflowing. From then on the same name
        // is tried again, and the limit on tries ends the loop.
        if (newFileCounter < INT32_MAX) ++newFileCounter;
        if (!GalaxyScenarioFileSystem::DoesScenarioFileExist(name.CStr(), kUserGenerated)) break;
    }
    GalaxyScenario created;
    const Char* templateName = def.newScenarioTemplateName.CStr();
    // The template is optional: without the file, the new scenario starts from the defaults.
    if (GalaxyScenarioFileSystem::DoesScenarioFileExist(templateName, GalaxyScenarioFileLocation::BuiltInSmall)) {
        GalaxyScenarioFileSystem::LoadScenarioFile(created, templateName, GalaxyScenarioFileLocation::BuiltInSmall);
    }
    // Set after loading, so that the template's own value does not replace it.
    created.isBrowsable = true;
    GalaxyScenarioFileSystem::SaveScenarioFile(created, name.CStr());
    RefreshScenarioControls();
    // The refresh selects the remembered file again, so the new one appears in the list without
    // taking the place of the scenario being edited. With nothing remembered, row 0 is selected
    // and loaded.
    RefreshFileList();
}

void GalaxyRandomizerWindow::DeleteScenario() {
    FixedString<260> name;
    name = GetSelectedFileName();
    if (!name.IsEmpty()) GalaxyScenarioFileSystem::DeleteScenarioFile(name.CStr());
    // Blanked ahead of the refresh, because after the last file is deleted no selection follows
    // that would load another scenario. If files remain, the refresh selects row 0 and loads it.
    scenario = GalaxyScenario();
    RefreshScenarioControls();
    RefreshFileList();
}

// Saves the scenario as it stands in memory under a new name, so changes not yet saved go into the
// copy and the source file keeps its contents. Numbering starts at 0 for each call: if Map-Copy-0
// exists, a copy of Map becomes Map-Copy-1.
void GalaxyRandomizerWindow::CopyScenario() {
    if (!IsSelectedRow(def.fileList)) return;
    FixedString<260> base;
    base = GetSelectedFileName();
    FixedString<256> name;
    for (int n = 0;; ++n) {
        if (n == kMaxNameTries) {
            ZV_LOG(u"No free name for a copy of %s.\n", base.CStr());
            return;
        }
        FixedString<32> suffix;
        suffix.Format(u"-Copy-%d", n);
        name = MakeName(base.CStr(), suffix);
        if (!GalaxyScenarioFileSystem::DoesScenarioFileExist(name.CStr(), kUserGenerated)) break;
    }
    if (!GalaxyScenarioFileSystem::SaveScenarioFile(scenario, name.CStr())) return;
    // The refresh has to come first, since the copy has no row to select before it. Selecting that
    // row then makes the copy the loaded file.
    RefreshFileList();
    def.fileList.SelectItemByText(name.CStr());
}

// The entry is filled before the dialog is shown, so it opens with the current name ready to edit.
void GalaxyRandomizerWindow::OpenRenameDialog() {
    renameFileDialog.textEntry.textEntry.SetText(GetSelectedFileName());
    renameFileDialog.Show();
}

// ---- Callbacks

bool GalaxyRandomizerWindow::IsWindowEnabled(const Window* window) const {
    const bool isFileSelected = IsSelectedRow(def.fileList);
    if (window == &def.previewButton) return scenario.useRandomGenerator && isFileSelected;
    if (window == &def.deleteScenarioButton || window == &def.copyScenarioButton ||
        window == &def.renameScenarioButton || window == &def.saveScenarioButton || window == &def.addStarButton) {
        return isFileSelected;
    }
    if (window == &def.removeStarButton) return IsSelectedRow(def.starList);
    if (window == &def.removeRingButton) return IsSelectedRow(def.ringList);
    if (window == &def.removePlanetButton) return IsSelectedRow(def.planetList);
    // These two show computed totals and take no input.
    if (window == &def.galaxyPlayerCount || window == &def.galaxyPlanetCount) return false;
    return true;
}

void GalaxyRandomizerWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    Randomizer::Params& params = scenario.randomizerParams;
    if (button == &def.previewButton) {
        PreviewScenario();
    } else if (button == &def.createScenarioButton) {
        CreateScenario();
    } else if (button == &def.deleteScenarioButton) {
        DeleteScenario();
    } else if (button == &def.copyScenarioButton) {
        CopyScenario();
    } else if (button == &def.renameScenarioButton) {
        OpenRenameDialog();
    } else if (button == &def.saveScenarioButton) {
        SaveScenario();
    } else if (button == &def.addStarButton) {
        // The new star goes to the end and the refresh keeps the selected row, so it becomes the
        // selection only when the list was empty before.
        params.stars.Add(def.newStarTemplate);
        RefreshStarList();
    } else if (button == &def.removeStarButton) {
        const int index = def.starList.GetFirstSelectedIndex();
        if (index < 0 || index >= params.stars.Size()) {
            ZV_ASSERT_MSG(false, u"index != -1");
            return;
        }
        // The refresh finds the old row number still selected. The star that moved up into that
        // row is shown next, or row 0 if the last star was removed.
        params.stars.Erase(params.stars.Begin() + index);
        RefreshStarList();
    } else if (button == &def.addRingButton) {
        Randomizer::StarParams* star = GetSelectedStarParams();
        if (star == nullptr) {
            ZV_ASSERT_MSG(false, u"starParams != 0");
            return;
        }
        star->rings.Add(def.newRingTemplate);
        RefreshRingList();
    } else if (button == &def.removeRingButton) {
        Randomizer::StarParams* star = GetSelectedStarParams();
        const int index = def.ringList.GetFirstSelectedIndex();
        if (star == nullptr || index < 0 || index >= star->rings.Size()) {
            ZV_ASSERT_MSG(false, u"starParams != 0 && index != -1");
            return;
        }
        star->rings.Erase(star->rings.Begin() + index);
        RefreshRingList();
    } else if (button == &def.addPlanetButton) {
        Randomizer::StarRingParams* ring = GetSelectedRingParams();
        if (ring == nullptr) {
            ZV_ASSERT_MSG(false, u"ringParams != 0");
            return;
        }
        ring->planetGroups.Add(def.newPlanetTemplate);
        RefreshPlanetList();
    } else if (button == &def.removePlanetButton) {
        Randomizer::StarRingParams* ring = GetSelectedRingParams();
        const int row = def.planetList.GetFirstSelectedIndex();
        // Translates the row into a group index, as the two can differ. Erasing by row would hit
        // the wrong group whenever a group without a type comes earlier.
        const int index = row >= 0 && row < static_cast<int>(planetRowGroups.size())
                              ? planetRowGroups[static_cast<size_t>(row)]
                              : -1;
        if (ring == nullptr || index < 0 || index >= ring->planetGroups.Size()) {
            ZV_ASSERT_MSG(false, u"ringParams != 0 && index != -1");
            return;
        }
        ring->planetGroups.Erase(ring->planetGroups.Begin() + index);
        // Also rebuilds the row map, in which the indices after the erased group are now one too
        // high.
        RefreshPlanetList();
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
}

void GalaxyRandomizerWindow::OnSelectionChanged(TextList* list) {
    if (list == &def.fileList) {
        // A refill clears the selection before it selects a row. Returning here keeps the scenario
        // in memory during that gap.
        if (!IsSelectedRow(def.fileList)) return;
        const Char* name = GetSelectedFileName();
        // A refresh selects the same file again, and loading it then would discard the changes
        // made since. The name is recorded before the load is tried, so a file that cannot be read
        // is not tried again until another one has been selected.
        if (StringLibrary::Compare(name, currentFileName.CStr()) == 0) return;
        const int length = StringLibrary::GetLength(name);
        StringLibrary::CopySubString(currentFileName.GetBuffer(), name, 0, length < 255 ? length : 255);
        // Read into a blank scenario: a file that cannot be read leaves the edited one as it
        // was, and nothing of the previous file's lists survives into the next.
        GalaxyScenario loaded;
        if (GalaxyScenarioFileSystem::LoadScenarioFile(loaded, name, kUserGenerated)) scenario = loaded;
        RefreshScenarioControls();
    } else if (list == &def.starList) {
        ShowSelectedStar();
    } else if (list == &def.ringList) {
        ShowSelectedRing();
    } else if (list == &def.planetList) {
        ShowSelectedPlanetGroup();
    }
}

// Stores the typed number and shows the selection again, which puts the capped value in the entry.
// An emptied entry counts as 0.
void GalaxyRandomizerWindow::OnTextChanged(TextEntry* entry) {
    if (entry == &def.starPlayerCountTextEntry.textEntry) {
        Randomizer::StarParams* star = GetSelectedStarParams();
        if (star == nullptr) {
            ZV_ASSERT_MSG(false, u"starParams != 0");
            return;
        }
        star->maxPlayerCount = ReadCount(*entry, kMaxStarPlayerCount);
        // The planet totals depend on the players per star. Showing the star refills its lists
        // down to the planet groups, and so brings those totals up to date too.
        ShowSelectedStar();
    } else if (entry == &def.planetMinCountTextEntry.textEntry || entry == &def.planetMaxCountTextEntry.textEntry) {
        Randomizer::PlanetGroup* group = GetSelectedPlanetGroup();
        if (group == nullptr) {
            ZV_ASSERT_MSG(false, u"planetGroup != 0");
            return;
        }
        if (entry == &def.planetMinCountTextEntry.textEntry) {
            group->minCount = ReadCount(*entry, kMaxPlanetMinCount);
        } else {
            group->maxCount = ReadCount(*entry, kMaxPlanetMaxCount);
        }
        ShowSelectedPlanetGroup();
    }
}

// Runs when the user moves a bar and also when a range is set while an entry is being shown. The
// position is a whole percent for every bar except scale and star radius, which store it as it is.
void GalaxyRandomizerWindow::OnScreenScrollBarChanged(ScreenScrollBar* bar) {
    const int value = bar->scrollBar.position;
    const float fraction = static_cast<float>(value) / 100.0f;
    if (bar == &def.galaxyScaleScrollBar) {
        scenario.metersPerGalaxyUnit = static_cast<float>(value);
    } else if (bar == &def.starRadiusScrollBar || bar == &def.starConnectionsRangeScrollBar ||
               bar == &def.starConnectionsChanceScrollBar) {
        Randomizer::StarParams* star = GetSelectedStarParams();
        // A bar can report while nothing is selected, so this returns without an assertion.
        if (star == nullptr) return;
        if (bar == &def.starRadiusScrollBar) star->radius = static_cast<float>(value);
        if (bar == &def.starConnectionsRangeScrollBar) star->connectionStarRadiusRange = fraction;
        if (bar == &def.starConnectionsChanceScrollBar) star->connectionChance = fraction;
    } else if (bar == &def.ringMinRangeScrollBar || bar == &def.ringMaxRangeScrollBar ||
               bar == &def.militiaColonizationPercScrollBar) {
        Randomizer::StarRingParams* ring = GetSelectedRingParams();
        if (ring == nullptr) return;
        Randomizer::RadiusRange& range = ring->starRadiusRange;
        if (bar == &def.ringMinRangeScrollBar) {
            range.minPercentage = fraction;
            // Keeps the minimum from passing the maximum by moving the other end along. With a
            // maximum of 50, raising the minimum to 70 makes both 70. Showing the ring again leads
            // back into this method, but the ends are equal by then and the recursion stops.
            if (range.minPercentage > range.maxPercentage) {
                range.maxPercentage = fraction;
                ShowSelectedRing();
            }
        } else if (bar == &def.ringMaxRangeScrollBar) {
            range.maxPercentage = fraction;
            // The mirror case: with a minimum of 40, lowering the maximum to 20 brings the minimum
            // down to 20 as well.
            if (range.minPercentage > range.maxPercentage) {
                range.minPercentage = fraction;
                ShowSelectedRing();
            }
        } else {
            ring->militiaColonizationPerc = fraction;
        }
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
}

// Formats the totals cached by ShowSelectedStar and UpdatePlanetCountRange, so asking for the text
// costs no walk through the scenario. Both labels share one buffer, and a returned text holds only
// until the next call. The planet label reads 8 - 14, for example.
const Char* GalaxyRandomizerWindow::GetText(ScreenLabel* label) {
    if (label == &def.galaxyPlayerCount) {
        labelText.Format(u"%d", playerCount);
    } else if (label == &def.galaxyPlanetCount) {
        labelText.Format(u"%d - %d", planetCountMin, planetCountMax);
    } else {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return labelText.CStr();
}

void GalaxyRandomizerWindow::Paint(const Point&) {
    // The window draws nothing of its own except this outline, and that only while the display of
    // window areas is switched on.
    if (g_WindowPainter != nullptr && WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(GetArea(), Color(NamedColor::Red), 1);
    }
}

}  // namespace Zorv

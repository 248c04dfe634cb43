// The random-galaxy editor's companions: the entity-type button, the rename dialog and the
// entity-type chooser.
#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/core/game_save_system.h"
#include "game/galaxy/galaxy_scenario_def.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "game/window/support/galaxy_randomizer_window.h"

namespace Zorv {

namespace {

using Randomizer = GalaxyScenarioRandomizer;

// Falls back to the id itself when there is no string system.
const Char* LookUp(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Entity-type button

GalaxyRandomizerWindow::SelectEntityTypeButton::SelectEntityTypeButton(const Char* name, GalaxyRandomizerWindow* owner_,
                                                                       int kind_)
    : ScreenButton(name, this), owner(owner_), kind(kind_) {}

const Char* GalaxyRandomizerWindow::SelectEntityTypeButton::GetText() { return LookUp(textId.CStr()); }

// The dialog's rows are found by their displayed text, so the current type name is turned into its
// display name before the list is filled. Filling must come before showing: it also tells the
// dialog which kind OnAccept will change.
void GalaxyRandomizerWindow::SelectEntityTypeButton::OnScreenButtonPressed(ScreenButton*, int) {
    if (owner == nullptr) return;
    FixedString<256> displayName;
    displayName = owner->GetEntityTypeDisplayName(kind, currentTypeName.CStr());
    owner->selectEntityTypeDialog.FillTypeList(kind, displayName.CStr());
    owner->selectEntityTypeDialog.Show();
}

void GalaxyRandomizerWindow::SelectEntityTypeButton::ReadContents(Archive& archive) {
    ScreenButton::ReadContents(archive);
    archive.ReadSingleLine(u"icon", icon);
    // Holds a string id, not the text itself; GetText looks it up on each call. 256 is the
    // capacity passed for the buffer.
    archive.ReadString(u"text", textId.Data(), 256);
}

// ---------------------------------------------------------------------------------------------
// Rename dialog

GalaxyRandomizerWindow::RenameFileDialogWindow::RenameFileDialogWindow(GalaxyRandomizerWindow* owner_)
    : FixedTitleDialogWindow(u"RenameFileDialogWindow"),
      owner(owner_),
      textEntry(u"textEntry", &textEntryDef, kMaxFileNameLength) {
    textEntry.textEntry.isFileNameSafe = true;
    // The entry is placed by OnAreaChanged inside the dialog's content area, so it must not take
    // over the whole area of its parent.
    textEntry.followsParentArea = false;
    AddChild(&textEntry);
}

// The entry is a member and is destroyed before the base class, so it is taken out of the child
// list while it still exists.
GalaxyRandomizerWindow::RenameFileDialogWindow::~RenameFileDialogWindow() { RemoveChild(&textEntry); }

// The name must be a plain file name that no user-generated scenario bears yet. Leaving the old
// name unchanged therefore keeps the button disabled as long as that file exists.
bool GalaxyRandomizerWindow::RenameFileDialogWindow::GetIsAcceptButtonEnabled() {
    const Char* name = textEntry.textEntry.GetText();
    // "." and ".." pass the entry's filter but name no file.
    if (!GameSaveSystem::IsBareFileName(name)) return false;
    return !GalaxyScenarioFileSystem::DoesScenarioFileExist(name, GalaxyScenarioFileLocation::UserGenerated);
}

// Renames by writing the scenario held by the owner under the new name and then deleting the old
// file. The check of GetIsAcceptButtonEnabled is repeated because files can change between the two
// calls.
bool GalaxyRandomizerWindow::RenameFileDialogWindow::OnAccept() {
    if (owner == nullptr) return true;
    FixedString<260> oldName;
    // Copied before the list is refreshed, since the selection it comes from can change then.
    oldName = owner->GetSelectedFileName();
    FixedString<256> newName;
    newName = textEntry.textEntry.GetText();
    bool renamed = false;
    if (GameSaveSystem::IsBareFileName(newName.CStr()) &&
        !GalaxyScenarioFileSystem::DoesScenarioFileExist(newName.CStr(), GalaxyScenarioFileLocation::UserGenerated)) {
        // The old file goes only once the new one is written: a failed write keeps it.
        renamed = GalaxyScenarioFileSystem::SaveScenarioFile(owner->scenario, newName.CStr());
        // With nothing selected the old name is empty and there is no file to delete; the rename
        // is then simply a save.
        if (renamed && !oldName.IsEmpty()) GalaxyScenarioFileSystem::DeleteScenarioFile(oldName.CStr());
    } else {
        // A file of that name appeared meanwhile: it is selected, nothing is written.
        renamed = true;
    }
    owner->RefreshFileList();
    // Must follow the refresh, as the new name is not in the list before it. After a failed write
    // there is no new file to select.
    if (renamed) owner->def.fileList.SelectItemByText(newName.CStr());
    return true;
}

void GalaxyRandomizerWindow::RenameFileDialogWindow::OnShown() { SetFocusedWindow(&textEntry.textEntry); }

void GalaxyRandomizerWindow::RenameFileDialogWindow::OnAreaChanged() { textEntry.SetArea(Placed(contentRefArea)); }

void GalaxyRandomizerWindow::RenameFileDialogWindow::ReadContents(Archive& archive) {
    FixedTitleDialogWindow::ReadContents(archive);
    // The constructor gave the entry a pointer to this definition, so it is read in place, and
    // before the entry itself.
    archive.ReadObject(u"textEntryDef", textEntryDef);
    archive.ReadObject(u"textEntry", textEntry);
}

// ---------------------------------------------------------------------------------------------
// Entity-type chooser

GalaxyRandomizerWindow::SelectEntityTypeDialogWindow::SelectEntityTypeDialogWindow(GalaxyRandomizerWindow* owner_)
    : FixedTitleDialogWindow(u"SelectEntityTypeDialogWindow"), owner(owner_), typeList(u"typeList") {
    typeList.followsParentArea = false;
    AddChild(&typeList);
}

GalaxyRandomizerWindow::SelectEntityTypeDialogWindow::~SelectEntityTypeDialogWindow() { RemoveChild(&typeList); }

// Rebuilds the rows from the star or planet types of the game's catalogue. typeIndices runs
// parallel to the rows and holds each row's place in the catalogue, so both are emptied and filled
// together. Without a game or catalogue the list stays empty.
void GalaxyRandomizerWindow::SelectEntityTypeDialogWindow::FillTypeList(int newKind, const Char* currentDisplayName) {
    kind = newKind;
    typeList.RemoveAllItems();
    typeIndices.Clear();
    const GalaxyScenarioDef* catalogue = g_Game != nullptr ? g_Game->GetGalaxyScenarioDef() : nullptr;
    const DynamicVector<GalaxyScenarioDef::MultipleOrbitBodyTypeInfo>* types = nullptr;
    if (kind == kStarKind) {
        if (catalogue != nullptr) types = &catalogue->starTypes;
    } else if (kind == kPlanetKind) {
        if (catalogue != nullptr) types = &catalogue->planetTypes;
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
    if (types != nullptr) {
        for (int i = 0; i < types->Size(); ++i) {
            typeList.AddItem(TextListItem(0, LookUp((*types)[i].designStringId.CStr())));
            typeIndices.Add(i);
        }
    }
    // Comes last because the rows have to exist before one can be matched by its text.
    typeList.SelectItemByText(currentDisplayName);
}

bool GalaxyRandomizerWindow::SelectEntityTypeDialogWindow::GetIsAcceptButtonEnabled() {
    return typeList.GetFirstSelectedIndex() != -1;
}

// Maps the chosen row back to a catalogue entry and writes that entry's design name, not the
// displayed text, into the star or planet group selected in the owner. The kind is the one stored
// by the last FillTypeList.
bool GalaxyRandomizerWindow::SelectEntityTypeDialogWindow::OnAccept() {
    const int row = typeList.GetFirstSelectedIndex();
    if (row == -1) {
        ZV_ASSERT_MSG(false, u"index != -1");
        return true;
    }
    const GalaxyScenarioDef* catalogue = g_Game != nullptr ? g_Game->GetGalaxyScenarioDef() : nullptr;
    const DynamicVector<GalaxyScenarioDef::MultipleOrbitBodyTypeInfo>* types = nullptr;
    if (catalogue != nullptr) types = kind == kStarKind ? &catalogue->starTypes : &catalogue->planetTypes;
    // Row 2 reads typeIndices[2], which is 2, as the rows were added in catalogue order. A row
    // beyond the list gives -1 and is turned away below.
    const int index = row < typeIndices.Size() ? typeIndices[row] : -1;
    // The catalogue is fetched anew here, so the index is checked against its present size rather
    // than the size at filling time.
    if (owner == nullptr || types == nullptr || index < 0 || index >= types->Size()) return true;
    const FixedString<256>& designName = (*types)[index].designName;
    if (kind == kStarKind) {
        Randomizer::StarParams* star = owner->GetSelectedStarParams();
        if (star == nullptr) {
            ZV_ASSERT_MSG(false, u"starParams != 0");
            return true;
        }
        star->type = designName;
        // The list is refreshed after the type is written, so that it is built from the new value.
        owner->RefreshStarList();
    } else if (kind == kPlanetKind) {
        Randomizer::PlanetGroup* group = owner->GetSelectedPlanetGroup();
        if (group == nullptr || group->planetTypeNames.Size() == 0) {
            ZV_ASSERT_MSG(false, u"planetGroup != 0 && planetGroup->planetTypeNames.Size() > 0");
            return true;
        }
        // Only the first name is replaced, and further names in the group stay. This is why an
        // empty group is turned away above.
        group->planetTypeNames[0] = designName;
        owner->RefreshPlanetList();
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
    return true;
}

// Needed because the list does not follow the parent's area; it gets the content area, placed in
// the dialog.
void GalaxyRandomizerWindow::SelectEntityTypeDialogWindow::OnAreaChanged() { typeList.SetArea(Placed(contentRefArea)); }

void GalaxyRandomizerWindow::SelectEntityTypeDialogWindow::ReadContents(Archive& archive) {
    FixedTitleDialogWindow::ReadContents(archive);
    archive.ReadObject(u"typeList", typeList);
}

}  // namespace Zorv

/*
 * Shows the data-file system's available and enabled mods in two text lists and turns button
 * presses into edits of the enabled one. Activating the tab refills both lists. An edit changes
 * the enabled list in the data-file system, sets its changed flag, and then refills only the
 * enabled text list and its checksum. IsWindowEnabled reads the same selection and flag to decide
 * which buttons can be used. The apply button stores the order and clears the flag. Rows of the
 * enabled text list must match the data by index, because reordering uses the row number directly.
 */
#include "game/window/support/manage_mods_window.h"

#include <utility>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/string/string_system.h"
#include "game/player/hud_color.h"
#include "game/window/support/dialog_window.h"

namespace Zorv {

namespace {

// Passed to Directories::GetPath by ShowModPath, so it must stay equal to the index under which
// the mods folder is kept there.
constexpr int kModsFolderIndex = 32;

// Empties the list and fills it with the names; the remembered selection (at most 256
// characters) is selected again, else the first name.
void Refill(TextList& list, const DataFileSystem::FolderList& names) {
    // The selection is remembered by name, and taken before the items are removed, because a row
    // number may mean another mod after an edit. When rows 1 and 2 have been swapped, the selected
    // mod is found again at its new row.
    FixedString<256> remembered;
    const int selected = list.GetFirstSelectedIndex();
    if (selected >= 0 && selected < list.GetItemCount()) remembered = list.GetItem(selected).text.CStr();
    list.RemoveAllItems();
    list.ClearSelection();
    int toSelect = -1;
    for (int i = 0; i < names.Size(); ++i) {
        list.AddItem(TextListItem(0, names[i].CStr()));
        // The test on toSelect keeps the first of equal names. The test for an empty string keeps
        // a list that had no selection from matching an empty name.
        if (toSelect < 0 && !remembered.IsEmpty() && StringLibrary::Compare(names[i].CStr(), remembered.CStr()) == 0) {
            toSelect = i;
        }
    }
    // Covers a list that had no selection and a selected name that has gone, as after disabling
    // it. An empty list leaves toSelect at -1, and then nothing is selected or notified.
    if (toSelect < 0 && list.GetItemCount() > 0) toSelect = 0;
    if (toSelect >= 0) {
        list.AddToSelection(toSelect);
        list.NotifySelectionChanged();
    }
}

// Linear search that keeps a mod from being enabled twice; both the button state and the edit
// itself rely on it.
bool Contains(const DataFileSystem::FolderList& names, const Char* name) {
    for (const FixedString<260>& entry : names) {
        if (StringLibrary::Compare(entry.CStr(), name) == 0) return true;
    }
    return false;
}

// Null when nothing is selected or the row is past the end. The pointer leads into the list item's
// own text, so it must be used before that list is refilled.
const Char* SelectedText(const TextList& list) {
    const int index = list.GetFirstSelectedIndex();
    return index >= 0 && index < list.GetItemCount() ? list.GetItem(index).text.CStr() : nullptr;
}

}  // namespace

ManageModsWindow::ManageModsWindow()
    : FixedIconAndTextTabContentWindow(u"ManageModsWindow"),
      availableModNameList(u"availableModNameList"),
      enabledModNameList(u"enabledModNameList"),
      enableModButton(u"enableModButton", this),
      disableModButton(u"disableModButton", this),
      increaseModPriorityButton(u"increaseModPriorityButton", this),
      decreaseModPriorityButton(u"decreaseModPriorityButton", this),
      showModPathButton(u"showModPathButton", this),
      applyModChangesButton(u"applyModChangesButton", this),
      availableModNameListLabel(u"availableModNameListLabel"),
      enabledModNameListLabel(u"enabledModNameListLabel"),
      enabledModChecksumHeaderLabel(u"enabledModChecksumHeaderLabel"),
      enabledModChecksumValueLabel(u"enabledModChecksumValueLabel", this),
      def(this) {
    // The children are members of this window and are registered by pointer; a new member widget
    // has to be added here as well as to ReadContents.
    Window* children[] = {&availableModNameList,          &enabledModNameList,        &enableModButton,
                          &disableModButton,              &increaseModPriorityButton, &decreaseModPriorityButton,
                          &showModPathButton,             &applyModChangesButton,     &availableModNameListLabel,
                          &enabledModNameListLabel,       &enabledModChecksumHeaderLabel,
                          &enabledModChecksumValueLabel};
    for (Window* child : children) AddChild(child);
    FixedIconAndTextScreenButton* buttons[] = {&enableModButton,           &disableModButton,
                                               &increaseModPriorityButton, &decreaseModPriorityButton,
                                               &showModPathButton,         &applyModChangesButton};
    // Makes each button ask this window's IsWindowEnabled whether it can be used.
    for (FixedIconAndTextScreenButton* button : buttons) button->SetEnabledCallback(this);
}

// Runs while the member widgets still exist, so the base class is not left with pointers to
// destroyed children. It takes out the last child until none is left, whatever the constructor
// added.
ManageModsWindow::~ManageModsWindow() {
    while (GetChildren().Size() > 0) RemoveChild(GetChildren()[GetChildren().Size() - 1]);
}

// Null while there is no core; each caller tests for it before use.
DataFileSystem* ManageModsWindow::Files() { return g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr; }

void ManageModsWindow::OnTabActivated() {
    RefreshAvailableList();
    RefreshEnabledList();
}

void ManageModsWindow::RefreshAvailableList() {
    if (DataFileSystem* files = Files()) Refill(availableModNameList, files->GetAvailableMods());
}

void ManageModsWindow::RefreshEnabledList() {
    DataFileSystem* files = Files();
    // Without a data-file system the shown list and the checksum stay as they were.
    if (files == nullptr) return;
    Refill(enabledModNameList, files->GetEnabledMods());
    // Taken together with the refill, so the checksum label follows the list after every edit.
    enabledModsCheckSum = files->ComputeModSignature();
}

bool ManageModsWindow::IsWindowEnabled(const Window* window) const {
    DataFileSystem* files = Files();
    const int enabledIndex = enabledModNameList.GetFirstSelectedIndex();
    const int enabledCount = enabledModNameList.GetItemCount();
    if (window == &enableModButton) {
        // A name that would lead out of the mods folder is never enabled.
        const Char* name = SelectedText(availableModNameList);
        // The same four conditions that EnableSelected tests; keep the two in step, or the button
        // will look usable and do nothing.
        return name != nullptr && files != nullptr && DataFileSystem::IsSafeModName(name) &&
               !Contains(files->GetEnabledMods(), name);
    }
    if (window == &disableModButton) return enabledIndex >= 0;
    // Row 0 has the highest priority and cannot rise; the last row cannot sink. With three enabled
    // mods row 0 can only go down, row 2 only up, and a single mod can do neither.
    if (window == &increaseModPriorityButton) return enabledIndex > 0;
    if (window == &decreaseModPriorityButton) return enabledIndex >= 0 && enabledIndex < enabledCount - 1;
    if (window == &applyModChangesButton) return files != nullptr && files->HaveModsChanged();
    // The path button has no condition and ends here.
    return true;
}

void ManageModsWindow::EnableSelected() {
    DataFileSystem* files = Files();
    const Char* name = SelectedText(availableModNameList);
    // Tested again so that the edit does not depend on the button's state. The null tests come
    // first because the later ones use both pointers.
    if (files == nullptr || name == nullptr || !DataFileSystem::IsSafeModName(name) ||
        Contains(files->GetEnabledMods(), name)) {
        return;
    }
    // A newly enabled mod goes to the end, which is the lowest priority. The enabled list's
    // selection stays on the mod it was on, since Refill restores it by name.
    files->GetEnabledMods().Add(FixedString<260>(name));
    files->SetModsChanged(true);
    RefreshEnabledList();
}

void ManageModsWindow::DisableSelected() {
    DataFileSystem* files = Files();
    const Char* name = SelectedText(enabledModNameList);
    if (files == nullptr || name == nullptr) return;
    DataFileSystem::FolderList& enabled = files->GetEnabledMods();
    for (int i = 0; i < enabled.Size(); ++i) {
        // Matches by name and removes one entry only; the loop has to stop after the erase, which
        // shifts the later entries down by one.
        if (StringLibrary::Compare(enabled[i].CStr(), name) != 0) continue;
        enabled.Erase(enabled.Begin() + i);
        break;
    }
    files->SetModsChanged(true);
    RefreshEnabledList();
}

// An offset of -1 raises the priority by one place, 1 lowers it.
void ManageModsWindow::MoveSelected(int offset) {
    DataFileSystem* files = Files();
    const int index = enabledModNameList.GetFirstSelectedIndex();
    if (files == nullptr || index < 0) return;
    DataFileSystem::FolderList& enabled = files->GetEnabledMods();
    const int other = index + offset;
    // Both positions are checked against the data and not the text list, since it is the data that
    // the swap indexes.
    if (index >= enabled.Size() || other < 0 || other >= enabled.Size()) return;
    // With A, B, C and B selected, an offset of -1 gives B, A, C. The refill then selects B at row
    // 0, so repeated presses keep moving the same mod.
    std::swap(enabled[index], enabled[other]);
    files->SetModsChanged(true);
    RefreshEnabledList();
}

void ManageModsWindow::ShowModPath() {
    if (g_MessageWindow == nullptr) return;
    // Without a string system the raw string id serves as the title.
    const Char* title = g_StringSystem != nullptr ? g_StringSystem->GetString(showModPathDialogTitleStringId.CStr())
                                                  : showModPathDialogTitleStringId.CStr();
    g_MessageWindow->Show(title, Directories::GetPath(kModsFolderIndex), showModPathDialogContentFontId);
}

void ManageModsWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button == &enableModButton) {
        EnableSelected();
    } else if (button == &disableModButton) {
        DisableSelected();
    } else if (button == &increaseModPriorityButton) {
        MoveSelected(-1);
    } else if (button == &decreaseModPriorityButton) {
        MoveSelected(1);
    } else if (button == &showModPathButton) {
        ShowModPath();
    } else if (button == &applyModChangesButton) {
        if (DataFileSystem* files = Files()) {
            // The applied order is the one the next run starts with.
            if (files->HaveModsChanged()) files->StoreEnabledMods();
            // Has to come before the flag is cleared, because it records the flag's present value;
            // the other way round it would always record false.
            files->SetAppliedModChanges(files->HaveModsChanged());
            files->SetModsChanged(false);
        }
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
}

const Char* ManageModsWindow::GetText(ScreenLabel* label) {
    // Only the checksum value label was given this window as its callback; a request from another
    // label is reported.
    if (label != &enabledModChecksumValueLabel) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    // Formatted into a member so that the returned pointer outlives the call; the next call
    // overwrites it. The checksum is a signed 32-bit number and can appear with a minus sign.
    checkSumText.Format(u"%d", enabledModsCheckSum);
    return checkSumText.CStr();
}

Color& ManageModsWindow::GetTextColor(Color& colour, ScreenLabel* label) {
    if (label != &enabledModChecksumValueLabel) {
        ZV_ASSERT_MSG(false, u"false");
        colour = Color(1.0f, 1.0f, 1.0f, GetAlpha());
        return colour;
    }
    colour = g_HUDColor != nullptr ? g_HUDColor->positive : Color(1.0f, 1.0f, 1.0f, 1.0f);
    // Scales the caller's copy and leaves the shared HUD colour alone, so the label fades with the
    // window: a colour alpha of 0.8 in a window at 0.5 gives 0.4.
    colour.a *= GetAlpha();
    return colour;
}

void ManageModsWindow::ReadContents(Archive& archive) {
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    archive.ReadObject(u"availableModNameList", availableModNameList);
    archive.ReadObject(u"enabledModNameList", enabledModNameList);
    archive.ReadObject(u"enableModButton", enableModButton);
    archive.ReadObject(u"disableModButton", disableModButton);
    archive.ReadObject(u"increaseModPriorityButton", increaseModPriorityButton);
    archive.ReadObject(u"decreaseModPriorityButton", decreaseModPriorityButton);
    archive.ReadObject(u"showModPathButton", showModPathButton);
    archive.ReadObject(u"applyModChangesButton", applyModChangesButton);
    archive.ReadObject(u"availableModNameListLabel", availableModNameListLabel);
    archive.ReadObject(u"enabledModNameListLabel", enabledModNameListLabel);
    archive.ReadObject(u"enabledModChecksumHeaderLabel", enabledModChecksumHeaderLabel);
    archive.ReadObject(u"enabledModChecksumValueLabel", enabledModChecksumValueLabel);
    // Reads straight into the string's buffer, so the limit of 256 must follow the size the member
    // is declared with.
    archive.ReadString(u"showModPathDialogTitleStringId", showModPathDialogTitleStringId.Data(), 256);
    ArchiveReader io(archive);
    io.Enum(u"showModPathDialogContentFontId", showModPathDialogContentFontId, GetFontIDNames());
}

}  // namespace Zorv

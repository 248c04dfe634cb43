/*
 * Lists the saved games of one type, shows details of the selected one, and deletes one or all of
 * them. The type window leads: a change of type refills the file list, and a selection in that
 * list is handed on to galaxyInfoWindow. Both ways of erasing delete through GameSaveSystem and
 * then refill the list from the current type.
 */
#include "game/window/support/manage_save_games_window.h"

#include <vector>

#include "engine/debug/assert.h"
#include "game/core/game_save_system.h"

namespace Zorv {

ManageSaveGamesWindow::ManageSaveGamesWindow()
    : FixedIconAndTextTabContentWindow(u"ManageSaveGamesWindow"),
      fileNameListLabel(u"fileNameListLabel", this),
      fileNameList(u"fileNameList"),
      selectGameSaveTypeWindow(this, 0),
      eraseButton(u"eraseButton", this),
      eraseAllButton(u"eraseAllButton", this),
      galaxyInfoWindow(true),
      def(this) {
    // Brings the list's selections to OnFileNameSelected, which feeds the galaxy info.
    fileNameList.callback = this;
    eraseButton.SetEnabledCallback(this);
    eraseAllButton.SetEnabledCallback(this);
    AddChild(&fileNameListLabel);
    AddChild(&fileNameList);
    AddChild(&selectGameSaveTypeWindow);
    AddChild(&eraseButton);
    AddChild(&eraseAllButton);
    AddChild(&galaxyInfoWindow);
}

// Takes the children out in the reverse of the order they were added, while these members still
// exist.
ManageSaveGamesWindow::~ManageSaveGamesWindow() {
    RemoveChild(&galaxyInfoWindow);
    RemoveChild(&eraseAllButton);
    RemoveChild(&eraseButton);
    RemoveChild(&selectGameSaveTypeWindow);
    RemoveChild(&fileNameList);
    RemoveChild(&fileNameListLabel);
}

void ManageSaveGamesWindow::RefreshFileList() {
    fileNameList.SetSaveType(selectGameSaveTypeWindow.GetCurrentType(), true);
}

bool ManageSaveGamesWindow::IsWindowEnabled(const Window* window) const {
    if (window == &eraseButton) return fileNameList.IsFileNameSelected();
    // Depends on the rows shown and not on a selection, unlike the single erase.
    if (window == &eraseAllButton) return fileNameList.fileNameList.GetItemCount() > 0;
    return true;
}

void ManageSaveGamesWindow::EraseSelected() {
    ZV_ASSERT_MSG(fileNameList.IsFileNameSelected(), u"fileNameList.IsFileNameSelected()");
    // Stops the deletion without a selection even where the assert lets the code run on.
    if (!fileNameList.IsFileNameSelected()) return;
    FixedString<256> name;
    name = fileNameList.GetSelectedFileName();
    // Name and type both come from the file list, so they describe the same save even if the type
    // window has moved on.
    GameSaveSystem::DeleteGameSave(name.CStr(), fileNameList.GetSaveType());
    RefreshFileList();
}

void ManageSaveGamesWindow::EraseAll() {
    // The names first: the list is refilled only once, after the loop.
    std::vector<FixedString<256>> names;
    const TextList& list = fileNameList.fileNameList;
    for (int i = 0; i < list.GetItemCount(); ++i) names.emplace_back(list.GetItem(i).text.CStr());
    // Taken once before deleting, so every name is deleted under the type it was listed with.
    const int type = fileNameList.GetSaveType();
    for (const FixedString<256>& name : names) GameSaveSystem::DeleteGameSave(name.CStr(), type);
    RefreshFileList();
}

void ManageSaveGamesWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    if (button == &eraseButton) {
        EraseSelected();
    } else if (button == &eraseAllButton) {
        EraseAll();
    }
}

void ManageSaveGamesWindow::OnGameSaveTypeChanged(SelectGameSaveTypeWindow*) { RefreshFileList(); }

// The label above the list shows the chosen type's own label, so it changes along with the type.
const Char* ManageSaveGamesWindow::GetText(ScreenLabel*) { return selectGameSaveTypeWindow.GetTypeLabel(); }

void ManageSaveGamesWindow::OnFileNameSelected(FileNameListWindow* window) {
    galaxyInfoWindow.ShowSelectedSave(window);
}

void ManageSaveGamesWindow::ReadContents(Archive& archive) {
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    archive.ReadObject(u"fileNameListLabel", fileNameListLabel);
    archive.ReadObject(u"fileNameList", fileNameList);
    archive.ReadObject(u"selectGameSaveTypeWindow", selectGameSaveTypeWindow);
    archive.ReadObject(u"eraseButton", eraseButton);
    archive.ReadObject(u"eraseAllButton", eraseAllButton);
    archive.ReadObject(u"galaxyInfoWindow", galaxyInfoWindow);
}

}  // namespace Zorv

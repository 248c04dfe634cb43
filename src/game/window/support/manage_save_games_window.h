// The options screen's saved-game tab: the stored games of one kind, the description of the
// selected one, and two buttons that erase the selected file or every listed file of the kind.
#pragma once

#include "game/window/support/file_name_list_window.h"
#include "game/window/support/galaxy_info_window.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/select_game_save_type_window.h"
#include "game/window/support/tab_window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class ManageSaveGamesWindow : public FixedIconAndTextTabContentWindow,
                              public ScreenButtonCallback,
                              public SelectGameSaveTypeWindowCallback,
                              public ScreenLabelCallback,
                              public FileNameListWindowCallback {
public:
    // The window's definition file: "tabButtonIcon", "tabButtonText", "fileNameListLabel",
    // "fileNameList", "selectGameSaveTypeWindow", "eraseButton", "eraseAllButton",
    // "galaxyInfoWindow".
    class Def : public WindowDef {
    public:
        explicit Def(ManageSaveGamesWindow* window_) : window(window_) {}
        void ReadContents(Archive& archive) override { window->ReadContents(archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        ManageSaveGamesWindow* window;
    };

    ManageSaveGamesWindow();
    ~ManageSaveGamesWindow() override;

    // The list is refilled by the options screen's showing, not here.
    void OnTabActivated() override {}
    // Refills the list for the selector's kind, the first file selected when the earlier
    // selection has gone.
    void RefreshFileList();
    // Erase while a file is selected, erase-all while the list holds a file.
    bool IsWindowEnabled(const Window* window) const override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    void OnGameSaveTypeChanged(SelectGameSaveTypeWindow* window) override;
    // The selector's label of its kind.
    const Char* GetText(ScreenLabel* label) override;
    // The description follows the selection.
    void OnFileNameSelected(FileNameListWindow* window) override;

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    ScreenLabel fileNameListLabel;
    FileNameListWindow fileNameList;
    SelectGameSaveTypeWindow selectGameSaveTypeWindow;
    FixedIconAndTextScreenButton eraseButton;
    FixedIconAndTextScreenButton eraseAllButton;
    GalaxyInfoWindow galaxyInfoWindow;
    Def def;

private:
    void EraseSelected();
    void EraseAll();
};

}  // namespace Zorv

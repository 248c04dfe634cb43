// The options screen's mod tab: the available and the enabled mods of the data-file system,
// the enabled ones in priority order (the first wins), with buttons that enable, disable and
// reorder them, the enabled mods' checksum, the mods folder's path and the apply button. The
// window owns no mod data: every edit goes to the data-file system's lists at once.
#pragma once

#include "game/window/support/screen_button.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/tab_window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class DataFileSystem;

class ManageModsWindow : public FixedIconAndTextTabContentWindow, public ScreenButtonCallback, public ScreenLabelCallback {
public:
    // The window's definition file: the tab button, the two lists, the six buttons, the four
    // labels, "showModPathDialogTitleStringId" and "showModPathDialogContentFontId".
    class Def : public WindowDef {
    public:
        explicit Def(ManageModsWindow* window_) : window(window_) {}
        void ReadContents(Archive& archive) override { window->ReadContents(archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        ManageModsWindow* window;
    };

    ManageModsWindow();
    ~ManageModsWindow() override;

    // Both lists are read again, the available one first.
    void OnTabActivated() override;
    bool IsWindowEnabled(const Window* window) const override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    // The checksum in decimal, in the heads-up display's positive colour.
    const Char* GetText(ScreenLabel* label) override;
    Color& GetTextColor(Color& colour, ScreenLabel* label) override;

    void RefreshAvailableList();
    // Also takes the enabled mods' checksum.
    void RefreshEnabledList();

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    ScreenTextList availableModNameList;
    ScreenTextList enabledModNameList;
    FixedIconAndTextScreenButton enableModButton;
    FixedIconAndTextScreenButton disableModButton;
    FixedIconAndTextScreenButton increaseModPriorityButton;
    FixedIconAndTextScreenButton decreaseModPriorityButton;
    FixedIconAndTextScreenButton showModPathButton;
    FixedIconAndTextScreenButton applyModChangesButton;
    FixedTextScreenLabel availableModNameListLabel;
    FixedTextScreenLabel enabledModNameListLabel;
    FixedTextScreenLabel enabledModChecksumHeaderLabel;
    ScreenLabel enabledModChecksumValueLabel;
    FixedString<256> showModPathDialogTitleStringId;
    int showModPathDialogContentFontId = -1;
    int32_t enabledModsCheckSum = 0;
    Def def;

private:
    static DataFileSystem* Files();
    void EnableSelected();
    void DisableSelected();
    // Swaps the selected enabled mod with its neighbour at the offset.
    void MoveSelected(int offset);
    void ShowModPath();

    FixedString<32> checkSumText;
};

}  // namespace Zorv

// The five option tabs: sound, video, effects, key bindings and user interface. The front
// end's options screen and the escape menu each build one of every tab over their own shared
// definition. Every control is bound to one user setting and writes it when it changes; only
// the video tab's display mode and the effect tab's texture and shadow choices wait for an
// apply button.
#pragma once

#include <cstdint>

#include "engine/core/settings.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/directx/window/video_option_lists.h"
#include "engine/window/list_window.h"
#include "game/window/screens/options_screen_controls.h"
#include "game/window/support/dialog_window.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/screen_records.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/tab_window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class D3D9;
struct VideoModeRequest;

// What every option tab has: its definition file (read through `definition`), the shared
// look, the anchor window holding its controls, and the anchor layout.
class OptionsTabContentWindow : public FixedIconAndTextTabContentWindow,
                                public ScreenButtonCallback,
                                public AnchorWindowContainer {
public:
    // The tab's definition file: "tabButtonIcon", "tabButtonText", then the tab's controls.
    class Def : public WindowDef {
    public:
        explicit Def(OptionsTabContentWindow* tab_) : tab(tab_) {}
        void ReadContents(Archive& archive) override { tab->ReadContents(archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        OptionsTabContentWindow* tab;
    };

    OptionsTabContentWindow(const Char* name, OptionsScreenSharedDef* sharedDef_);
    ~OptionsTabContentWindow() override;

    // The anchor layout.
    void OnAreaChanged() override;
    void OnScreenButtonPressed(ScreenButton*, int) override {}
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    OptionsScreenSharedDef* sharedDef;
    Def definition;

protected:
    // The tabs' destructors take their controls off the anchor window, last first.
    void RemoveAnchoredControls();
};

class SoundOptionsTabContentWindow : public OptionsTabContentWindow {
public:
    explicit SoundOptionsTabContentWindow(OptionsScreenSharedDef* sharedDef);
    ~SoundOptionsTabContentWindow() override;

    // The reset button: the sound group's defaults, saved at once.
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    void ReadContents(Archive& archive) override;

    FixedIconAndTextScreenButton resetButton;
    BoolSettingCheckBox stopSoundsWhenWindowLosesFocusCheckBox;
    BoolSettingCheckBox changeMusicVolumeInBattleCheckBox;
    PercentageSettingScrollBar musicVolumeScrollBar;
    PercentageSettingScrollBar effectVolumeScrollBar;
    PercentageSettingScrollBar dialogueVolumeScrollBar;
    PercentageSettingScrollBar uiVolumeScrollBar;
    PercentageSettingScrollBar voiceChatScrollBar;
};

class VideoOptionsTabContentWindow : public OptionsTabContentWindow, public SettingsCallback {
public:
    // Seconds after which an unanswered change is taken back.
    static constexpr float kConfirmSeconds = 15.0f;

    // Asks whether the new display mode stays; no answer within 15 seconds takes it back.
    // Not a child of the tab: the screen that holds the tab adds it above its tab window.
    class ConfirmVideoChangesDialogWindow : public FixedTitleDialogWindow {
    public:
        explicit ConfirmVideoChangesDialogWindow(VideoOptionsTabContentWindow* owner_);
        ~ConfirmVideoChangesDialogWindow() override;

        bool GetIsAcceptButtonEnabled() override { return true; }
        // Writes the seven video settings from the tab's choices and saves once.
        bool OnAccept() override;
        // Puts the windowed check box back when it differs from the mode at the apply, then
        // queues the mode of the settings for the device's next frame.
        bool OnCancel() override;
        void OnShown() override;
        void OnAreaChanged() override;
        // As a dialog; past the time limit the dialog cancels and closes itself.
        void Paint(const Point& cursor) override;
        // The dialog's keys, "titleTextId", then "label".
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        VideoOptionsTabContentWindow* owner;
        FixedTextScreenLabel label;
        bool wasWindowed = false;
        float shownTime = 0.0f;
    };

    explicit VideoOptionsTabContentWindow(OptionsScreenSharedDef* sharedDef);
    ~VideoOptionsTabContentWindow() override;

    // The anchor layout, then the four lists at their definition areas.
    void OnAreaChanged() override;
    // The apply button while every list has a choice and a choice differs; the rest enabled.
    bool IsWindowEnabled(const Window* window) const override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    // Refills the list that shows the changed setting.
    void OnSettingChanged(int index) override;
    void ReadContents(Archive& archive) override;

    // Whether a choice differs from the device or the settings; the comparisons stop at the
    // first difference.
    bool HasChanges() const;
    // Switches the device to the choices and asks for the confirmation.
    void ApplyChanges();
    // The device request of the choices; the windowed size is the captured client size.
    void MakeDeviceSettings(VideoModeRequest& request) const;

    Rectangle resolutionListArea;
    Rectangle refreshRateListArea;
    Rectangle multiSampleTypeListArea;
    Rectangle anisotropyLevelListArea;
    FixedIconAndTextScreenButton resetButton;
    FixedIconAndTextScreenButton applyChangesButton;
    ResolutionList resolutionList;
    RefreshRateList refreshRateList;
    MultiSampleTypeList multiSampleTypeList;
    AnisotropyLevelList anisotropyLevelList;
    FixedTextScreenLabel resolutionListLabel;
    FixedTextScreenLabel refreshRateListLabel;
    FixedTextScreenLabel multiSampleTypeListLabel;
    FixedTextScreenLabel anisotropyLevelListLabel;
    BoolSettingCheckBox isWindowedCheckBox;
    PercentageSettingScrollBar gammaScrollBar;
    BoolSettingCheckBox useSystemCursorCheckBox;
    ConfirmVideoChangesDialogWindow confirmDialog;

private:
    // The device layer the lists were registered with.
    D3D9* deviceLayer = nullptr;
};

class EffectOptionsTabContentWindow : public OptionsTabContentWindow, public SettingsCallback {
public:
    static constexpr int kTextureButtonCount = 7;
    static constexpr int kCheckBoxCount = 11;

    explicit EffectOptionsTabContentWindow(OptionsScreenSharedDef* sharedDef);
    ~EffectOptionsTabContentWindow() override;

    // The anchor layout, then the shadow-quality list at its definition area.
    void OnAreaChanged() override;
    // The apply button while a texture button changed or the shadow choice differs.
    bool IsWindowEnabled(const Window* window) const override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    // The shadow-quality list follows its setting.
    void OnSettingChanged(int index) override;
    // Fills a shadow-quality list that is still empty.
    void OnTabActivated() override;
    void ReadContents(Archive& archive) override;

    // The texture buttons in member order: planet colour, ship colour, data and bump, module
    // colour, data and bump.
    TextureQualitySettingButton* GetTextureButton(int index);
    const TextureQualitySettingButton* GetTextureButton(int index) const;

    Rectangle shadowQualityListArea;
    FixedIconAndTextScreenButton resetButton;
    FixedIconAndTextScreenButton applyChangesButton;
    BoolSettingCheckBox showAsteroidsCheckBox;
    BoolSettingCheckBox showDustCloudsCheckBox;
    BoolSettingCheckBox showElevatorsCheckBox;
    BoolSettingCheckBox showPlanetRingsCheckBox;
    BoolSettingCheckBox showDebrisCheckBox;
    BoolSettingCheckBox useColoredSkyboxesCheckBox;
    BoolSettingCheckBox useDeepSpaceSkyboxesCheckBox;
    BoolSettingCheckBox shakeCameraCheckBox;
    BoolSettingCheckBox isPostProcessSceneEnabledCheckBox;
    BoolSettingCheckBox isShipBrighteningEnabledCheckBox;
    BoolSettingCheckBox showMeshTeamColorCheckBox;
    PercentageSettingScrollBar exhaustTrailDetailScrollBar;
    TextureQualitySettingButton planetColorTextureQualityButton;
    TextureQualitySettingButton shipColorTextureQualityButton;
    TextureQualitySettingButton shipDataTextureQualityButton;
    TextureQualitySettingButton shipBumpTextureQualityButton;
    TextureQualitySettingButton moduleColorTextureQualityButton;
    TextureQualitySettingButton moduleDataTextureQualityButton;
    TextureQualitySettingButton moduleBumpTextureQualityButton;
    FixedTextScreenLabel shadowQualityListLabel;
    ShadowQualityList shadowQualityList;
    // The shadow renderer the list is registered with, null when there was none.
    Shadows* shadowRenderer = nullptr;

private:
    void ApplyChanges();
    void Reset();
};

class UserInterfaceOptionsTabContentWindow : public OptionsTabContentWindow {
public:
    static constexpr int kCheckBoxCount = 24;

    explicit UserInterfaceOptionsTabContentWindow(OptionsScreenSharedDef* sharedDef);
    ~UserInterfaceOptionsTabContentWindow() override;

    // The scale entry shows the current scale.
    void OnTabActivated() override { uiScaleTextEntry.RefreshFromSetting(); }
    // The reset button: the interface group's defaults, saved, and the scale shown.
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    void ReadContents(Archive& archive) override;

    BoolSettingCheckBox& GetCheckBox(int index) { return checkBoxes[index]; }

    FixedIconAndTextScreenButton resetButton;
    ToggleScreenShotModeButton toggleScreenShotModeButton;
    // In child order, from "showInfoCardsCheckBox" to "showQuickNPCWindow".
    BoolSettingCheckBox checkBoxes[kCheckBoxCount];
    PercentageSettingScrollBar zoomSensitivityScrollBar;
    UIScaleScreenTextEntry uiScaleTextEntry;
};

// ----- key bindings -----------------------------------------------------------------------

struct UIMappingListDef : public Archivable {
    // "area", "fontId", "itemHeight", "itemTextOffsetFromLeft", "nameWidth",
    // "scrollBarWidth", "scrollWheelDelta", "scrollBarDelta", "selectedItemBackdrop".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override {}

    int fontId = -1;
    Rectangle area;
    int itemHeight = 0;
    int itemTextOffsetFromLeft = 0;
    int nameWidth = 0;
    int scrollBarWidth = 0;
    int scrollWheelDelta = 0;
    int scrollBarDelta = 0;
    BrushRef selectedItemBackdrop;
};

// A heading (category 0..22, no input), a binding row (an input, no category) or an empty
// separator (neither).
class UIMappingListItem : public ListWindowItem {
public:
    UIMappingListItem() = default;
    UIMappingListItem(const UIMappingListDef* def_, int category_, int inputId_)
        : def(def_), category(category_), inputId(inputId_) {}

    // The definition's height, scaled.
    int32_t GetHeight() const override;

    const UIMappingListDef* def = nullptr;
    int32_t category = -1;
    int32_t inputId = -1;
};

// Every bindable input under its category's heading, with its current bindings.
class UIMappingList : public ListWindow<UIMappingListItem>, public Archivable {
public:
    static constexpr int kCategoryCount = 23;

    UIMappingList();

    // The heading string id of a category 0..22; null for any other.
    static const Char* GetCategoryHeadingId(int category);
    // The category of an input id; -1 for the ids no category holds.
    static int GetCategory(int inputId);

    // Every heading, the category's inputs that have a display name, and a separator; no
    // selection.
    void Refill();
    int GetSelectedIndex() const { return selectedIndex; }
    bool HasSelectedItem() const { return selectedIndex >= 0 && selectedIndex < GetItemCount(); }
    void SetSelectedIndex(int index) { selectedIndex = index; }
    // The selected item's input (reported without one, giving -1).
    int GetSelectedInputId() const;

    void OnAreaChanged() override;
    // The definition's area, scaled and moved by the parent's corner.
    void OnParentAreaChanged() override;
    // Pressing an item selects it.
    void OnItemPressed(int index, const Rectangle& area, const Point& point, int button) override;
    void OnItemClicked(int, const Rectangle&, const Point&, int) override {}
    void OnItemCursorOver(int, const Rectangle&, const Point&) override {}
    void PaintItem(int index, const Rectangle& area, const Point& cursor) override;
    int32_t ComputeItemHeight(int index, int) override { return items[index].GetHeight(); }

    void ReadContents(Archive& archive) override { def.ReadContents(archive); }
    void WriteContents(Archive& archive) override { def.WriteContents(archive); }

    UIMappingListDef def;
    int32_t selectedIndex = -1;
};

class KeyBindingsTabContentWindow : public OptionsTabContentWindow {
public:
    explicit KeyBindingsTabContentWindow(OptionsScreenSharedDef* sharedDef);
    ~KeyBindingsTabContentWindow() override;

    // The list is built again; the selection goes.
    void OnTabActivated() override { uiMappingList.Refill(); }
    // Add and clear only for a selected binding row.
    bool IsWindowEnabled(const Window* window) const override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    void ReadContents(Archive& archive) override;

    UIMappingList uiMappingList;
    FixedIconAndTextScreenButton resetAllMappingsButton;
    FixedIconAndTextScreenButton addMappingButton;
    FixedIconAndTextScreenButton clearMappingButton;
    BoolSettingCheckBox showMappingsOnInfoCardsCheckBox;
};

}  // namespace Zorv

// What the option tabs share: the look of their check boxes, scroll bars and text entry, the
// anchor window under which each tab places its controls, and the controls bound to one
// setting each that the tabs add to the widget kit's check box: a percentage bar, the
// screenshot-mode button and the interface-scale entry.
#pragma once

#include "engine/core/settings.h"
#include "engine/math/geometry.h"
#include "engine/window/brush_ref.h"
#include "engine/window/window.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class OptionsScreenSharedDef : public Archivable {
public:
    // "screenCheckBoxDef", "screenScrollBarDef", "anchorOffset", "textEntryDef".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    ScreenCheckBoxDef screenCheckBoxDef;
    ScreenScrollBarDef screenScrollBarDef;
    // In design pixels.
    Point anchorOffset;
    ScreenTextEntryDef textEntryDef;
};

// Every option tab holds its controls under one child, "anchorWindow", which takes the tab's
// area moved by the shared anchor offset (scaled); the controls' areas are relative to it.
class AnchorWindowContainer {
public:
    explicit AnchorWindowContainer(const OptionsScreenSharedDef* anchorDef_)
        : anchorWindow(u"anchorWindow"), anchorDef(anchorDef_) {}

    // The anchor window's area from the tab's, then its own layout and its children's.
    void LayOutAnchorWindow(const Rectangle& tabArea);

    Window anchorWindow;

protected:
    ~AnchorWindowContainer() = default;

private:
    const OptionsScreenSharedDef* anchorDef;
};

// A scroll bar over 0..100 bound to a FLOAT setting holding a fraction 0..1. The setting moves
// the bar (through its change notification); each drawing of the bar writes the bar's
// position back to the setting (the settings file is written by whoever saves later).
class PercentageSettingScrollBar : public ScreenScrollBar, public SettingsCallback {
public:
    // Takes its position from the setting at once, so that a bar built after the settings
    // were loaded shows their value.
    PercentageSettingScrollBar(const Char* name, ScreenScrollBarDef* def_, int settingIndex_);
    ~PercentageSettingScrollBar() override;

    // The setting's value x 100, truncated and clamped to 0..100, becomes the position;
    // nothing while the bar writes the setting itself or for another index.
    void OnSettingChanged(int index) override;
    // The label; then the position as a fraction of the range, clamped to 0..1, stored in
    // the setting. A bar with an empty range writes nothing.
    void Paint(const Point& cursor) override;

    int settingIndex;
    bool isWritingSetting = false;
};

// The button that hides the eight interface overlays for screenshots and brings them back.
class ToggleScreenShotModeButton : public ScreenButton, public ScreenButtonCallback {
public:
    ToggleScreenShotModeButton();

    const Char* GetText() override;
    Brush* GetIconBrush() override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    // The button's keys, then "onIcon", "offIcon", "onText", "offText".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    BrushRef onIcon;
    BrushRef offIcon;
    FixedString<256> onText;
    FixedString<256> offText;
};

// The interface scale as a percentage of at most three digits. Typing applies each edit at
// once; a change of the scale lays out every window again.
class UIScaleScreenTextEntry : public ScreenTextEntry, public SettingsCallback, public TextEntryCallback {
public:
    static constexpr int kMaxLength = 3;

    explicit UIScaleScreenTextEntry(ScreenTextEntryDef* def_);
    ~UIScaleScreenTextEntry() override;

    // "UIScale" x 100, truncated, as the text; the callback is not told.
    void RefreshFromSetting();
    // The leading digits as a percentage (none give 0) through the clamping scale setter.
    void OnTextChanged(TextEntry* entry) override;
    // For a new "UIScale" only: the fonts are reloaded, the main window takes the display's
    // size and every top-level window is laid out again.
    void OnSettingChanged(int index) override;

    int settingIndex = Window::kUIScaleSetting;
    // The scale the windows were last laid out for.
    float laidOutScale = 1.0f;
};

}  // namespace Zorv

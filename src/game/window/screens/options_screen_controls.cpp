/*
 * Binds controls to single settings, in both directions. The percentage bar and the scale entry
 * register as settings callbacks and filter the notifications by index; the bar writes its setting
 * back while painting, the entry whenever its text is edited. The screenshot button keeps no state
 * and asks the settings each time. A changed interface scale goes furthest: it reloads the fonts
 * and lays out the windows again.
 */
#include "game/window/screens/options_screen_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/render/font/font_system.h"
#include "engine/string/string_system.h"
#include "engine/window/main_window.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"

namespace Zorv {

namespace {

constexpr int kNamedWhite = 135;
constexpr int kNamedGreen = 50;

// Without a string system the id itself is shown as the text.
const Char* LookUp(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

// The settings hold values only once they are set up (they tell every setting then).
bool AreSettingsSetUp() { return g_Settings != nullptr && g_Settings->IsSetup(); }

}  // namespace

// ----- shared definition and anchor --------------------------------------------------------

void OptionsScreenSharedDef::ReadContents(Archive& archive) {
    archive.ReadObject(u"screenCheckBoxDef", screenCheckBoxDef);
    archive.ReadObject(u"screenScrollBarDef", screenScrollBarDef);
    archive.ReadPoint(u"anchorOffset", anchorOffset);
    archive.ReadObject(u"textEntryDef", textEntryDef);
}

void AnchorWindowContainer::LayOutAnchorWindow(const Rectangle& tabArea) {
    const Point offset = anchorDef != nullptr ? anchorDef->anchorOffset : Point{};
    // The offset goes through the size scaling as a width and a height. Adding the result to
    // opposite edges alike moves the area without resizing it: a scaled offset of 15, 30 turns
    // 100, 50, 500, 350 into 115, 80, 515, 380.
    const Size scaled = ScaleSizeByUIScale(Size{offset.x, offset.y});
    anchorWindow.SetArea({tabArea.left + scaled.width, tabArea.top + scaled.height, tabArea.right + scaled.width,
                          tabArea.bottom + scaled.height});
    anchorWindow.OnAreaChanged();
    // The children place themselves relative to the anchor window, so they are told only after its
    // own area is set.
    for (Window* child : anchorWindow.GetChildren()) child->OnParentAreaChanged();
}

// ----- percentage bar ---------------------------------------------------------------------

PercentageSettingScrollBar::PercentageSettingScrollBar(const Char* name, ScreenScrollBarDef* def_, int settingIndex_)
    : ScreenScrollBar(name, def_), settingIndex(settingIndex_) {
    // The registration tells the bar of every setting, its own included.
    if (g_Settings != nullptr) g_Settings->AddCallback(this);
}

PercentageSettingScrollBar::~PercentageSettingScrollBar() {
    // The settings hold a pointer to this bar, which must be gone before the bar is.
    if (g_Settings != nullptr) g_Settings->RemoveCallback(this);
}

void PercentageSettingScrollBar::OnSettingChanged(int index) {
    // The flag is set while Paint stores the position. Without it that write could come back here
    // and move the bar in the middle of its own drawing.
    if (isWritingSetting || index != settingIndex || !AreSettingsSetUp()) return;
    const float scaled = g_Settings->GetFloat(settingIndex) * 100.0f;
    // Truncated toward zero; a value beyond the int range (or not a number) is clamped.
    int value = 0;
    // The cast is reached only for values between 0 and 100, so it cannot overflow. Not-a-number
    // fails both tests and leaves 0. A setting of 0.756 gives 75.
    if (scaled >= 100.0f) {
        value = 100;
    } else if (scaled > 0.0f) {
        value = static_cast<int>(scaled);
    }
    // The range is set here and not in the constructor, so it depends on a notification that
    // arrives once the settings are set up.
    scrollBar.minimum = 0;
    scrollBar.maximum = 100;
    scrollBar.position = std::clamp(scrollBar.position, 0, 100);
    scrollBar.position = value;
    // The position was written straight into the field, so the callback has to be told by hand.
    if (scrollBar.callback != nullptr) scrollBar.callback->OnScrollBarChanged(&scrollBar);
}

void PercentageSettingScrollBar::Paint(const Point&) {
    const Rectangle& window = GetArea();
    if (g_WindowPainter != nullptr) {
        const int labelWidth = def != nullptr ? ScaleByUIScale(def->labelWidth) : 0;
        const Rectangle labelArea{window.left, window.top, window.left + labelWidth, window.bottom};
        Color white(kNamedWhite);
        // The label fades with the window; the outlines drawn below keep their full colour.
        white.a *= GetAlpha();
        WindowPainter::FontTextInfo info;
        info.SetText(LookUp(textId.CStr()));
        info.area = labelArea;
        info.colour = white;
        info.fontIndex = def != nullptr ? def->labelFontId : -1;
        info.format.alignment[0] = 0;
        info.format.alignment[1] = 2;
        info.format.alignment[2] = 0;
        g_WindowPainter->PaintFontText(info);
        if (WindowServices::ShowWindowAreas()) {
            g_WindowPainter->PaintRectangleBorder(window, Color(kNamedWhite), 1);
            g_WindowPainter->PaintRectangleBorder(labelArea, Color(kNamedGreen), 1);
        }
    }
    // An empty range has no fraction: nothing is written from it.
    const int range = scrollBar.maximum - scrollBar.minimum;
    if (range == 0 || !AreSettingsSetUp()) return;
    // The cast avoids integer division: position 37 of 100 gives 0.37, not 0. The position is
    // measured from zero, which matches the minimum set in OnSettingChanged.
    float fraction = static_cast<float>(scrollBar.position) / static_cast<float>(range);
    if (fraction < 0.0f) fraction = 0.0f;
    if (fraction > 1.0f) fraction = 1.0f;
    isWritingSetting = true;
    g_Settings->SetFloat(settingIndex, fraction);
    isWritingSetting = false;
}

// ----- screenshot-mode button -------------------------------------------------------------

ToggleScreenShotModeButton::ToggleScreenShotModeButton() : ScreenButton(u"ToggleScreenShotModeButton", this) {}

namespace {

bool IsScreenShotModeOn() { return g_Settings != nullptr && g_Settings->AreOverlaysHidden(); }

}  // namespace

// Text and icon are chosen afresh on each call, so they follow the overlay state even when
// something other than this button changes it.
const Char* ToggleScreenShotModeButton::GetText() {
    return LookUp(IsScreenShotModeOn() ? onText.CStr() : offText.CStr());
}

Brush* ToggleScreenShotModeButton::GetIconBrush() {
    return IsScreenShotModeOn() ? onIcon.GetBrush() : offIcon.GetBrush();
}

void ToggleScreenShotModeButton::OnScreenButtonPressed(ScreenButton* button, int) {
    // The button is its own callback, so no other button is expected here.
    ZV_ASSERT_MSG(button == this, u"screenButton == this");
    if (g_Settings != nullptr) g_Settings->ToggleInterfaceOverlays();
}

void ToggleScreenShotModeButton::ReadContents(Archive& archive) {
    ScreenButton::ReadContents(archive);
    archive.ReadSingleLine(u"onIcon", onIcon);
    archive.ReadSingleLine(u"offIcon", offIcon);
    // The limit must match the capacity of the FixedString members, whose buffers are written
    // directly.
    archive.ReadString(u"onText", onText.Data(), 256);
    archive.ReadString(u"offText", offText.Data(), 256);
}

// ----- interface-scale entry --------------------------------------------------------------

UIScaleScreenTextEntry::UIScaleScreenTextEntry(ScreenTextEntryDef* def_)
    : ScreenTextEntry(u"uiScaleTextEntry", def_, kMaxLength) {
    textEntry.isDigitsOnly = true;
    textEntry.callback = this;
    // Must come before AddCallback. Registering reports every setting at once, and a scale
    // differing from laidOutScale would reload the fonts and lay out all windows during
    // construction.
    if (AreSettingsSetUp()) laidOutScale = g_Settings->GetFloat(settingIndex);
    if (g_Settings != nullptr) g_Settings->AddCallback(this);
    // Needed although registration has just reported the scale, because OnSettingChanged leaves
    // the text alone.
    RefreshFromSetting();
}

UIScaleScreenTextEntry::~UIScaleScreenTextEntry() {
    if (g_Settings != nullptr) g_Settings->RemoveCallback(this);
}

void UIScaleScreenTextEntry::RefreshFromSetting() {
    if (!AreSettingsSetUp()) return;
    const float percent = g_Settings->GetFloat(settingIndex) * 100.0f;
    // Truncated toward zero; kept within what the entry can show.
    const int value = percent >= 999.0f ? 999 : (percent > 0.0f ? static_cast<int>(percent) : 0);
    FixedString<16> text;
    text.Format(u"%d", value);
    textEntry.SetText(text.CStr());
}

// Each edit is applied as it stands: typing 125 sets 0.01, then 0.12, then 1.25, and an emptied
// entry passes 0. The setter clamps the scale but the text stays as typed, so the two can differ
// until RefreshFromSetting runs.
void UIScaleScreenTextEntry::OnTextChanged(TextEntry* entry) {
    const Char* text = entry != nullptr ? entry->GetText() : u"";
    int percent = 0;
    // At most three digits reach here; the bound keeps any longer text from overflowing.
    for (int i = 0; text[i] >= u'0' && text[i] <= u'9' && i < 9; ++i) percent = percent * 10 + (text[i] - u'0');
    SetUIScale(static_cast<float>(percent) / 100.0f);
}

void UIScaleScreenTextEntry::OnSettingChanged(int index) {
    if (index != settingIndex || !AreSettingsSetUp()) return;
    // The registration and a loaded settings file tell of every setting: only a new scale
    // needs the work.
    const float scale = g_Settings->GetFloat(settingIndex);
    if (scale == laidOutScale) return;
    // Recorded before the work, so a further notification of the same scale during the layout
    // returns above.
    laidOutScale = scale;
    // The fonts are reloaded first, so that the layout below already runs with them. This happens
    // even when there is no main window yet.
    if (g_FontSystem != nullptr) g_FontSystem->Reload();
    if (g_MainWindow == nullptr) return;
    const D3D9* layer = GetD3D9();
    // Without a display layer the main window keeps its area, but the layout still runs, since the
    // scale alone has changed.
    if (layer != nullptr) {
        g_MainWindow->SetArea({0, 0, layer->GetBackBufferWidth(), layer->GetBackBufferHeight()});
    }
    g_MainWindow->OnAreaChanged();
    for (Window* child : g_MainWindow->GetChildren()) child->OnParentAreaChanged();
    // Windows also hang under the proxy child, and its children are told directly, just like those
    // of the main window.
    for (Window* child : g_MainWindow->GetProxyTopLevelChild().GetChildren()) child->OnParentAreaChanged();
}

}  // namespace Zorv

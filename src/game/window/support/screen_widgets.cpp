/*
 * Lays out and paints the simple screen widgets: labels, check boxes, scroll bars, text entries
 * and text lists. Their areas are kept unscaled and relative to the parent; layout scales them
 * first and then moves them by the parent's corner or by a given point. Labels get their text, and
 * check boxes their checked state, from a callback at each paint, so a change shows without
 * telling the widget. Presses and scroll moves go out through callbacks as well. Each Paint here
 * gives up early when there is no g_WindowPainter.
 */
#include "game/window/support/screen_widgets.h"

#include <algorithm>

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/render/font/font_id.h"
#include "engine/string/string_system.h"
#include "engine/window/focus_window.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"

namespace Zorv {

namespace {

// Shifts both corners by the same amount, so the size stays: 10..30 moved by 5 becomes 15..35.
Rectangle Moved(const Rectangle& area, const Point& by) {
    return {area.left + by.x, area.top + by.y, area.right + by.x, area.bottom + by.y};
}

Point ParentTopLeft(const Window& window) {
    const Window* parent = window.GetParent();
    // Without a parent the offset is 0, 0, which leaves a scaled area where it is.
    return parent != nullptr ? Point{parent->GetArea().left, parent->GetArea().top} : Point{};
}

const Char* LookUpString(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

Color WindowWhite(const Window& window) { return Color(1.0f, 1.0f, 1.0f, window.GetAlpha()); }

// A single-line text left-aligned and vertically centred; the third value as given.
void PaintLabelText(const Char* text, const Rectangle& area, int font, int third, const Color& colour) {
    WindowPainter::FontTextInfo info;
    info.SetText(text);
    info.area = area;
    info.colour = colour;
    info.fontIndex = font;
    info.format.alignment[0] = 0;
    info.format.alignment[1] = 2;
    info.format.alignment[2] = third;
    // The painter is used unchecked, so callers must have tested g_WindowPainter first, as both
    // Paint methods that call this do.
    g_WindowPainter->PaintFontText(info);
}

const Color kPink(1.0f, 0.75f, 0.8f, 1.0f);
const Color kGreen(0.0f, 0.5f, 0.0f, 1.0f);
const Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

}  // namespace

const EnumNames& GetFontIDNames() { return FontID::kNames; }

// ---------------------------------------------------------------------------------------------
// ScreenWindow

void ScreenWindow::SetPosition(const Point& point) {
    // Scaling comes before the move because the point is already in final coordinates: at scale 2
    // a left edge of 10 moved by 100 lands at 120, not 220.
    SetArea(Moved(ScaleAreaByUIScale(area), point));
    // From here on OnParentAreaChanged leaves the window alone; otherwise the next change of the
    // parent would undo the explicit position.
    followsParentArea = false;
}

void ScreenWindow::OnParentAreaChanged() {
    if (followsParentArea && GetParent() != nullptr) SetArea(Moved(ScaleAreaByUIScale(area), ParentTopLeft(*this)));
}

// ---------------------------------------------------------------------------------------------
// Labels

Color& ScreenLabelCallback::GetTextColor(Color& colour, ScreenLabel* label) {
    // The label supplies only its alpha, so a null label gets opaque white.
    colour = Color(1.0f, 1.0f, 1.0f, label != nullptr ? label->GetAlpha() : 1.0f);
    return colour;
}

void ScreenLabel::SetPosition(const Point& point) {
    SetArea(Moved(ScaleAreaByUIScale(GetLook().area), point));
    followsParentArea = false;
}

void ScreenLabel::OnParentAreaChanged() {
    // A label placed by SetPosition, or one with no parent, keeps its present area.
    if (followsParentArea && GetParent() != nullptr) {
        SetArea(Moved(ScaleAreaByUIScale(GetLook().area), ParentTopLeft(*this)));
    }
}

void ScreenLabel::Paint(const Point&) {
    if (callback == nullptr || g_WindowPainter == nullptr) return;
    const Char* text = callback->GetText(this);
    // A null text skips the whole paint, the debugging border included; an empty string does not.
    if (text == nullptr) return;
    Color colour;
    // The callback fills the colour through the reference, and the returned reference is not used.
    callback->GetTextColor(colour, this);
    WindowPainter::FontTextInfo info;
    info.SetText(text);
    info.area = GetArea();
    info.colour = colour;
    info.fontIndex = GetLook().fontId;
    info.format.alignment[0] = 0;
    info.format.alignment[1] = 2;
    info.format.alignment[2] = 1;
    g_WindowPainter->PaintFontText(info);
    if (WindowServices::ShowWindowAreas()) g_WindowPainter->PaintRectangleBorder(GetArea(), kPink, 1);
}

const Char* FixedTextScreenLabel::GetText(ScreenLabel* label) {
    // The label passed in must be this very object, since the text comes from this object's textId
    // and not from the parameter.
    ZV_ASSERT_MSG(label == this, u"label == this");
    return LookUpString(textId.CStr());
}

void FixedTextScreenLabel::ReadContents(Archive& archive) {
    ScreenLabel::ReadContents(archive);
    // The 256 is the limit handed over with the raw buffer, so it must not exceed what textId can
    // hold.
    archive.ReadString(u"text", textId.Data(), 256);
}

// ---------------------------------------------------------------------------------------------
// Check boxes

void ScreenCheckBox::OnParentAreaChanged() { SetArea(Moved(ScaleAreaByUIScale(area), ParentTopLeft(*this))); }

// Clicks and keys both end here. The box does not flip any state itself; the callback does, and
// the next Paint asks it for the result.
void ScreenCheckBox::Press() {
    if (callback != nullptr) callback->OnCheckBoxPressed(this);
}

bool ScreenCheckBox::OnCursorButtonClicked(const Point&, int) {
    Press();
    // The click counts as handled for any cursor button, even when no callback is set.
    return true;
}

bool ScreenCheckBox::OnKeyboardEvent(const KeyboardEvent& event) {
    // Returning false leaves the key unhandled, so an unfocused box does not react to Enter or
    // Space.
    if (!IsFocused()) return false;
    if (event.kind != KeyboardEventKind::Enter && event.kind != KeyboardEventKind::Space) return false;
    Press();
    return true;
}

void ScreenCheckBox::Paint(const Point&) {
    if (g_WindowPainter == nullptr || def == nullptr) return;
    const Rectangle& window = GetArea();
    // The box takes the left end of the window at full height: with a left edge of 100 and a
    // scaled boxWidth of 20 it spans 100 to 120.
    const Rectangle box{window.left, window.top, window.left + ScaleByUIScale(def->boxWidth), window.bottom};
    const bool isEnabled = IsEnabledInTree();
    const bool isFocused = IsFocused();
    const Color white = WindowWhite(*this);
    WindowPainter::LayeredItem item(kLayerKey);
    item.AddBrush(WindowPainter::BrushInfo(def->boxBackdrop.GetBrush(), box, white, 5, isEnabled, isFocused, false, false));
    // Without a callback the box is drawn as off.
    const bool isChecked = callback != nullptr && callback->GetIsChecked(this);
    if (Brush* overlay = (isChecked ? def->boxOverlayWhenOn : def->boxOverlayWhenOff).GetBrush()) {
        item.AddBrush(WindowPainter::BrushInfo(overlay, box, white, 5, isEnabled, isFocused, false, false));
    } else {
        // An empty layer stands in for the missing overlay, so the item has three layers in both
        // states and the text is the third.
        item.AddEmptyLayer();
    }
    WindowPainter::FontTextInfo label;
    // An empty id gives an empty text without a string lookup.
    label.SetText(textId.IsEmpty() ? u"" : LookUpString(textId.CStr()));
    // The offset counts from the window's left edge, not from the box, so it has to exceed
    // boxWidth for the text to clear the box.
    label.area = {window.left + ScaleByUIScale(def->textLeftOffset), window.top, window.right, window.bottom};
    label.colour = white;
    label.fontIndex = def->textFontId;
    label.format.alignment[0] = 0;
    label.format.alignment[1] = 2;
    label.format.alignment[2] = 1;
    item.AddFontText(label);
    g_WindowPainter->PaintLayeredItem(item);
    if (WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(window, kWhite, 1);
        g_WindowPainter->PaintRectangleBorder(box, kRed, 1);
        g_WindowPainter->PaintRectangleBorder(label.area, kGreen, 1);
    }
}

bool BoolSettingCheckBox::GetIsChecked(ScreenCheckBox* checkBox) {
    ZV_ASSERT_MSG(checkBox == this, u"checkBox == this");
    // Read from the settings at each call, so no second copy can drift from the stored value;
    // without settings the box is unchecked.
    return g_Settings != nullptr && g_Settings->GetBool(settingIndex);
}

void BoolSettingCheckBox::OnCheckBoxPressed(ScreenCheckBox* checkBox) {
    ZV_ASSERT_MSG(checkBox == this, u"checkBox == this");
    if (g_Settings == nullptr) return;
    // The new value is set before Save so that the saved settings include it.
    g_Settings->SetBool(settingIndex, !g_Settings->GetBool(settingIndex));
    g_Settings->Save();
}

// ---------------------------------------------------------------------------------------------
// Scroll bars

ScreenScrollBar::ScreenScrollBar(const Char* name, ScreenScrollBarDef* def_)
    : ScreenWindow(name), def(def_), scrollBar(u"scrollBar", ScrollBar::kHorizontal) {
    // The inner bar reports to this object, which passes changes on to its own callback in
    // OnScrollBarChanged.
    scrollBar.callback = this;
    AddChild(&scrollBar);
}

// The bar is a member and is destroyed before the ScreenWindow base, so it is detached first; the
// base would otherwise still list a dead child.
ScreenScrollBar::~ScreenScrollBar() { RemoveChild(&scrollBar); }

void ScreenScrollBar::OnAreaChanged() {
    const Rectangle& window = GetArea();
    // Paint derives the label's width in the same way; the two must agree or the label and the bar
    // overlap or leave a gap. Without a definition the bar fills the window.
    const int labelWidth = def != nullptr ? ScaleByUIScale(def->labelWidth) : 0;
    scrollBar.SetArea({window.left + labelWidth, window.top, window.right, window.bottom});
}

void ScreenScrollBar::SetRange(int minimum, int maximum, int value) {
    scrollBar.minimum = minimum;
    scrollBar.maximum = maximum;
    // std::clamp needs its lower bound not above its upper one, hence the inner max: a range of 5
    // to 3 puts the position at 5, and a value of 15 in 0 to 10 becomes 10.
    scrollBar.position = std::clamp(value, minimum, std::max(minimum, maximum));
    scrollBar.pageSize = 0;
    // Called once all fields are set, so the owner sees a consistent range; it is told even when
    // the position did not change.
    if (scrollBar.callback != nullptr) scrollBar.callback->OnScrollBarChanged(&scrollBar);
}

void ScreenScrollBar::OnScrollBarChanged(ScrollBar* bar) {
    ZV_ASSERT_MSG(bar == &scrollBar, u"_scrollBar == &scrollBar");
    if (callback != nullptr) callback->OnScreenScrollBarChanged(this);
}

void ScreenScrollBar::Paint(const Point&) {
    if (g_WindowPainter == nullptr) return;
    const Rectangle& window = GetArea();
    const Rectangle labelArea{window.left, window.top,
                              window.left + (def != nullptr ? ScaleByUIScale(def->labelWidth) : 0), window.bottom};
    PaintLabelText(LookUpString(textId.CStr()), labelArea, def != nullptr ? def->labelFontId : -1, 0,
                   WindowWhite(*this));
    if (WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(window, kWhite, 1);
        g_WindowPainter->PaintRectangleBorder(labelArea, kGreen, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Text entries

ScreenTextEntry::ScreenTextEntry(const Char* name, ScreenTextEntryDef* def_, int maximumLength)
    : ScreenWindow(name), def(def_), textEntry(u"textEntry") {
    textEntry.SetMaximumLength(maximumLength);
    textEntry.SetHandlesCursorPresses(false);
    AddChild(&textEntry);
}

// As with the scroll bar, the child is a member and has to leave the child list before it is
// destroyed.
ScreenTextEntry::~ScreenTextEntry() { RemoveChild(&textEntry); }

void ScreenTextEntry::OnAreaChanged() {
    const Rectangle& window = GetArea();
    // Uses the labelWidth known at this moment. ReadContents changes it without a new layout, so
    // the definition has to be read before the area is set.
    textEntry.SetArea({window.left + ScaleByUIScale(labelWidth), window.top, window.right, window.bottom});
}

void ScreenTextEntry::ReadContents(Archive& archive) {
    archive.ReadRectangle(u"area", area);
    archive.ReadInt(u"labelWidth", labelWidth);
    archive.ReadString(u"labelText", labelTextId.Data(), 256);
}

void ScreenTextEntry::Paint(const Point&) {
    // The entry takes its font from the definition at each paint; without a definition it keeps
    // the font it has.
    if (def != nullptr) textEntry.fontIndex = def->textEntryFontId;
    if (g_WindowPainter == nullptr) return;
    const Rectangle& window = GetArea();
    const Rectangle labelArea{window.left, window.top, window.left + ScaleByUIScale(labelWidth), window.bottom};
    // An entry without a label id draws no label, though its labelWidth is still kept free.
    if (!labelTextId.IsEmpty()) {
        PaintLabelText(LookUpString(labelTextId.CStr()), labelArea, def != nullptr ? def->labelFontId : -1, 0,
                       WindowWhite(*this));
    }
    if (WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(window, kWhite, 1);
        g_WindowPainter->PaintRectangleBorder(labelArea, kGreen, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Text lists

ScreenTextList::ScreenTextList(const Char* name) : TextList(name, FontID::ListItem, 1, 1) {}

// The ChatFont parameter is unnamed because only its type matters: it selects this overload and
// with it the chat font.
ScreenTextList::ScreenTextList(const Char* name, ChatFont) : TextList(name, FontID::ChatListItem, 1, 1) {}

void ScreenTextList::SetPosition(const Point& point) {
    // Same rule as ScreenWindow: scale, then move, then stop following the parent.
    SetArea(Moved(ScaleAreaByUIScale(area), point));
    followsParentArea = false;
}

void ScreenTextList::OnParentAreaChanged() {
    if (followsParentArea && GetParent() != nullptr) SetArea(Moved(ScaleAreaByUIScale(area), ParentTopLeft(*this)));
}

void ScreenTextList::ReadContents(Archive& archive) {
    archive.ReadRectangle(u"area", area);
    // The gap is stored as read, without the interface scale being applied here.
    archive.ReadInt(u"itemGap", itemSpacing);
}

}  // namespace Zorv

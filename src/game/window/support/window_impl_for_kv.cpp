/*
 * Paints scroll bars, text entries and text lists with the brushes and sizes of one shared
 * definition, which the registry fills from the "Common" file. Each paint method looks its brushes
 * up in that definition anew, joins them with the widget's state and alpha, and hands the result
 * to the global window painter. A reload therefore shows at the next paint, except for the values
 * copied into a list when it is set up. Painting does nothing while there is no painter or no
 * widget.
 */
#include "game/window/support/window_impl_for_kv.h"

#include "engine/debug/assert.h"
#include "engine/render/font/font_id.h"
#include "engine/window/scroll_bar.h"
#include "engine/window/text_entry.h"
#include "engine/window/text_list.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/player/hud_color.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

namespace {

// White with the widget's alpha.
Color WidgetColour(const Window& widget) {
    Color colour(NamedColor::White);
    colour.a *= widget.GetAlpha();
    return colour;
}

// The widget's brush record: enabled when it and its parent chain are, focused when it is its
// focus window's focused window.
WindowPainter::BrushInfo WidgetBrush(const Window& widget, Brush* brush, const Rectangle& area, int drawMode) {
    const Window* parent = widget.GetParent();
    // A widget without a parent depends on its own state alone.
    const bool isEnabled = widget.IsEnabled() && (parent == nullptr || parent->IsEnabledInTree());
    return WindowPainter::BrushInfo(brush, area, WidgetColour(widget), drawMode, isEnabled, widget.IsFocused(), false,
                                    false);
}

// Takes the colour by value, so the shared HUD colours stay unchanged. A colour alpha of 0.5 in a
// widget at 0.5 gives 0.25.
Color WithAlpha(Color colour, float alpha) {
    colour.a *= alpha;
    return colour;
}

// Gives default-built colours as long as the global set does not exist, so callers need no null
// test.
const HUDColor& GetHUDColors() {
    static const HUDColor kUnread;
    return g_HUDColor != nullptr ? *g_HUDColor : kUnread;
}

}  // namespace

WindowImplForKV& WindowImplForKV::GetInstance() {
    static WindowImplForKV instance;
    return instance;
}

// The file is read during this call. No window is given, so no layout follows a load or a reload.
// The registry keeps the address of implDef until UnregisterDefs, which must be called before the
// registry is destroyed.
void WindowImplForKV::RegisterDefs(WindowDefs& defs) { defs.AddWindowDef(&implDef, nullptr, u"Common"); }

void WindowImplForKV::UnregisterDefs(WindowDefs& defs) { defs.RemoveWindowDef(&implDef); }

// No button is drawn here: a call only reports the assertion.
void WindowImplForKV::PaintButton(Button*) { ZV_ASSERT_MSG(false, u"false"); }

Brush* WindowImplForKV::GetScrollBarBackdropBrush(bool vertical) { return GetScrollBarDef(vertical).backdrop.GetBrush(); }

Brush* WindowImplForKV::GetScrollBarThumbBrush(bool vertical, bool dragging) {
    ScrollBarDef& def = GetScrollBarDef(vertical);
    return dragging ? def.thumbDragging.GetBrush() : def.thumb.GetBrush();
}

Brush* WindowImplForKV::GetScrollBarThumbOverlayBrush(bool vertical, bool dragging) {
    ScrollBarDef& def = GetScrollBarDef(vertical);
    return dragging ? def.thumbOverlayDragging.GetBrush() : def.thumbOverlay.GetBrush();
}

Brush* WindowImplForKV::GetScrollBarBeginArrowBrush(bool vertical) { return GetScrollBarDef(vertical).beginArrow.GetBrush(); }

Brush* WindowImplForKV::GetScrollBarEndArrowBrush(bool vertical) { return GetScrollBarDef(vertical).endArrow.GetBrush(); }

// The caller works out the three areas; this method picks the brushes by orientation and dragging
// and gives them to the painter as one layered item.
void WindowImplForKV::PaintScrollBar(ScrollBar* scrollBar, bool dragging, const Rectangle& thumbArea,
                                     const Rectangle& beginArrowArea, const Rectangle& endArrowArea) {
    if (scrollBar == nullptr || g_WindowPainter == nullptr) return;
    const bool vertical = scrollBar->orientation == ScrollBar::kVertical;
    const int drawMode = vertical ? 2 : 1;
    // The margins come from the thumb at rest even during a drag, so the thumb's painted area does
    // not change size when the drag starts.
    Brush* thumbAtRest = GetScrollBarThumbBrush(vertical, false);
    const Brush::Margins margins = thumbAtRest != nullptr ? thumbAtRest->contentMargins : Brush::Margins();
    Rectangle widened;
    if (scrollBar->orientation == ScrollBar::kHorizontal) {
        widened = thumbArea;
        widened.left -= margins.left;
        widened.right += margins.right;
    } else if (vertical) {
        // The thumb grows along the scroll direction only: from top 100 and bottom 140, margins of
        // 4 give 96 to 144. The overlay below keeps the area that was passed in.
        widened = thumbArea;
        widened.top -= margins.top;
        widened.bottom += margins.bottom;
    } else {
        // With an unknown orientation the report is made and painting goes on with a default thumb
        // rectangle and the horizontal brushes.
        ZV_ASSERT_MSG(false, u"false");
    }
    WindowPainter::LayeredItem item(2);
    item.AddBrush(WidgetBrush(*scrollBar, GetScrollBarBackdropBrush(vertical), scrollBar->GetArea(), drawMode));
    item.AddBrush(WidgetBrush(*scrollBar, GetScrollBarThumbBrush(vertical, dragging), widened, drawMode));
    item.AddBrush(WidgetBrush(*scrollBar, GetScrollBarThumbOverlayBrush(vertical, dragging), thumbArea, 5));
    item.AddBrush(WidgetBrush(*scrollBar, GetScrollBarBeginArrowBrush(vertical), beginArrowArea, 5));
    item.AddBrush(WidgetBrush(*scrollBar, GetScrollBarEndArrowBrush(vertical), endArrowArea, 5));
    g_WindowPainter->PaintLayeredItem(item);
    // A debugging aid drawn after the bar itself: blue around the whole bar, yellow around the
    // thumb, green and red around the begin and end arrows, and the range as text, such as
    // "0:5:20" for position 5 between 0 and 20.
    if (WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(scrollBar->GetArea(), Color(0.0f, 0.0f, 0.55f, 1.0f), 2);
        g_WindowPainter->PaintRectangleBorder(thumbArea, Color(1.0f, 1.0f, 0.0f, 1.0f), 1);
        g_WindowPainter->PaintRectangleBorder(beginArrowArea, Color(0.0f, 0.5f, 0.0f, 1.0f), 1);
        g_WindowPainter->PaintRectangleBorder(endArrowArea, Color(1.0f, 0.0f, 0.0f, 1.0f), 1);
        FixedString<64> text;
        text.Format(u"%d:%d:%d", scrollBar->minimum, scrollBar->position, scrollBar->maximum);
        g_WindowPainter->PaintText(text.CStr(), scrollBar->GetArea(), FontID::Debugger, 0, 1,
                                   Color(NamedColor::White));
    }
}

// Without a backdrop brush there are no margins to take off, so the whole area is content.
Rectangle WindowImplForKV::GetTextEntryContentArea(const Rectangle& area) {
    Brush* backdrop = implDef.textEntryDef.backdropBrush.GetBrush();
    return backdrop != nullptr ? backdrop->GetContentArea(area) : area;
}

// The order gives the layers: backdrop, selection, text, then the caret on top. A selection
// rectangle painted after the runs would cover the selected text.
void WindowImplForKV::PaintTextEntry(TextEntry* entry) {
    if (entry == nullptr || g_WindowPainter == nullptr) return;
    const TextEntry::Layout layout = entry->ComputeLayout();
    const float alpha = entry->GetAlpha();
    if (entry->showsBackdrop) {
        g_WindowPainter->PaintBrush(WidgetBrush(*entry, implDef.textEntryDef.backdropBrush.GetBrush(), entry->GetArea(), 0));
    }
    const Rectangle& selected = layout.runs[2].area;
    // The width is tested before the widening, so an empty selection draws no sliver of its own.
    // The selection is also hidden whenever the caret is not shown.
    if (layout.isCaretShown && selected.right - selected.left > 0) {
        const int widen = implDef.textEntryDef.selectionAreaShrinkWidth;
        // For a selection from 10 to 50, a value of 2 gives 8 to 52 and a value of -2 gives 12 to
        // 48.
        const Rectangle area{selected.left - widen, selected.top, selected.right + widen, selected.bottom};
        g_WindowPainter->PaintRectangle(area, WithAlpha(GetHUDColors().textListSelectionBackdropColor, alpha), 0);
        g_WindowPainter->PaintRectangleBorder(area, WithAlpha(GetHUDColors().textListSelectionBorderColor, alpha), 1);
    }
    for (const TextEntry::Run& run : layout.runs) {
        WindowPainter::FontTextInfo info;
        info.text = run.text;
        info.area = run.area;
        info.colour = WithAlpha(entry->textColour, alpha);
        info.fontIndex = entry->fontIndex;
        info.format.alignment[0] = 0;
        info.format.alignment[1] = 2;
        g_WindowPainter->PaintFontText(info);
    }
    if (layout.isCaretShown) {
        // The caret's colour channels fall together with its alpha: at 0.5 it is painted as (0.5,
        // 0.5, 0.5, 0.5).
        const float a = layout.caretAlpha;
        g_WindowPainter->PaintRectangle(layout.caretArea, Color(a, a, a, a), 0);
    }
}

// Single-line and multi-line items differ in two fields only, the second alignment and the word
// wrap.
TextDrawFormat WindowImplForKV::GetTextListItemFormat(const TextListItem& item) {
    TextDrawFormat format;
    format.alignment[0] = 0;
    format.alignment[1] = item.isMultiLine ? 0 : 2;
    format.alignment[2] = 1;
    format.isWordWrapped = item.isMultiLine ? 1 : 0;
    format.hasNoShadow = 0;
    return format;
}

void WindowImplForKV::PaintTextListItem(TextList* list, int index, const Rectangle& area) {
    if (list == nullptr || g_WindowPainter == nullptr || index < 0 || index >= list->GetItemCount()) return;
    const TextListItem& item = list->GetItem(index);
    const bool isSelected = list->IsSelected(index);
    if (isSelected) {
        g_WindowPainter->PaintBrush(
            WidgetBrush(*list, implDef.textListDef.itemSelectedBackdropBrush.GetBrush(), area, 0));
    }
    Color colour;
    if (isSelected) {
        // The highlight replaces the item's own colour, and a fade in progress has no effect while
        // the item is selected.
        colour = WithAlpha(GetHUDColors().highlight, list->GetAlpha());
    } else {
        colour = item.colour;
        const float x = item.isFading ? item.GetFadeAlpha() : item.colour.a;
        // The item's alpha counts twice and the list's once: 0.5 in a list at 0.8 gives 0.5 * (0.8
        // * 0.5) = 0.2. For a fading item the fade alpha stands in for the colour's own.
        colour.a = x * (list->GetAlpha() * x);
    }
    WindowPainter::FontTextInfo info;
    info.SetText(item.text.CStr());
    info.area = area;
    // Only the left edge moves, so the text loses that width, while the selected backdrop above
    // covers the full area.
    info.area.left += GetTextListItemTextOffset();
    info.colour = colour;
    info.fontIndex = list->GetFontIndex();
    info.format = GetTextListItemFormat(item);
    g_WindowPainter->PaintFontText(info);
}

void WindowImplForKV::PaintTextListBackdrop(TextList* list, const Rectangle& area) {
    if (list == nullptr || g_WindowPainter == nullptr) return;
    g_WindowPainter->PaintBrush(WidgetBrush(*list, implDef.textListDef.backdropBrush.GetBrush(), area, 0));
}

void WindowImplForKV::SetupTextList(TextList* list) {
    if (list == nullptr) return;
    // Both values are copied, so what a reload of the definition brings reaches this list only
    // through another call.
    list->GetScrollBar().thickness = implDef.textListDef.scrollBarWidth;
    list->GetScrollBar().wheelStep = implDef.textListDef.scrollWheelPositionMovement;
}

// Shrinks the caller's rectangle in place: top 0 and bottom 200 with margins of 10 and 6 become 10
// and 194.
void WindowImplForKV::GetTextListContentArea(Rectangle& area) {
    area.top += implDef.textListDef.contentMarginTop;
    area.bottom -= implDef.textListDef.contentMarginBottom;
    area.left += implDef.textListDef.contentMarginLeft;
    area.right -= implDef.textListDef.contentMarginRight;
}

// These margins belong to the backdrop brush and are separate from the four content margins of the
// definition. Without a brush they are the default ones.
Brush::Margins WindowImplForKV::GetTextListBackdropContentMargins() {
    Brush* backdrop = implDef.textListDef.backdropBrush.GetBrush();
    return backdrop != nullptr ? backdrop->contentMargins : Brush::Margins();
}

// Scaled at each call rather than once at loading, so the stored offset stays unscaled.
int WindowImplForKV::GetTextListItemTextOffset() { return ScaleByUIScale(implDef.textListDef.itemTextOffsetFromLeft); }

}  // namespace Zorv

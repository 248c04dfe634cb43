/*
 * Paints the lobby's screen buttons and passes their presses on. ScreenButton registers itself as
 * the callback of its Button base, so a press arrives in OnButtonPressed and goes from there to
 * the screen button callback. StatefulBoolScreenButton puts itself in that second place too, flips
 * its value and then tells its own callback. Paint takes the look from GetLook and the text, icon
 * and colours from virtual methods, so a derived button changes its appearance by overriding
 * those.
 */
#include "game/window/support/screen_button.h"

#include "engine/debug/assert.h"
#include "engine/render/font/font_id.h"
#include "engine/string/string_system.h"
#include "engine/window/window_impl.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/window/support/hovered_item.h"

namespace Zorv {

namespace {

bool IsStrictlyInside(const Point& p, const Rectangle& area) {
    return p.x > area.left && p.x < area.right && p.y > area.top && p.y < area.bottom;
}

Rectangle Moved(const Rectangle& area, const Point& by) {
    return {area.left + by.x, area.top + by.y, area.right + by.x, area.bottom + by.y};
}

}  // namespace

// Without a string system the id itself is returned, so the button shows the id as its text.
const Char* LookUpButtonText(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

const EnumNames& ScreenButtonInternals::FontIDNames() { return FontID::kNames; }

ScreenButton::ScreenButton(const Char* name, ScreenButtonCallback* callback)
    : Button(name, -1, this), screenButtonCallback(callback) {}

void ScreenButton::SetEnabledByOwner(bool enabled) {
    enabledByOwner = enabled;
    // Enabling passes null and disabling passes the button itself. A class that installs its own
    // enabled callback, as ItemButton does, should not be mixed with this call.
    SetEnabledCallback(enabled ? nullptr : this);
}

void ScreenButton::SetPosition(const Point& point) {
    // Only the look's area is scaled; the point is added afterwards and must already be in screen
    // units. At scale 2 a look area starting at 10 and a point.x of 5 give a left edge of 25.
    SetArea(Moved(ScaleAreaByUIScale(GetLook().area), point));
    // From here on OnParentAreaChanged leaves the button alone; otherwise the next move of the
    // parent would overwrite this position.
    followsParentArea = false;
}

void ScreenButton::OnParentAreaChanged() {
    if (!followsParentArea || GetParent() == nullptr) return;
    const Rectangle& parent = GetParent()->GetArea();
    // Only the parent's top left corner matters. The button's size comes from its look, so
    // resizing the parent does not stretch it.
    SetArea(Moved(ScaleAreaByUIScale(GetLook().area), {parent.left, parent.top}));
}

bool ScreenButton::OnCursorOver(const Point&) {
    SetHUDHoveredToken(reinterpret_cast<intptr_t>(this));
    return true;
}

void ScreenButton::OnButtonPressed(Button*, int source) {
    if (screenButtonCallback != nullptr) screenButtonCallback->OnScreenButtonPressed(this, source);
}

Color& ScreenButton::GetTextColor(Color& colour) {
    colour = Color(1.0f, 1.0f, 1.0f, GetAlpha());
    return colour;
}

Color& ScreenButton::GetIconColor(Color& colour) {
    colour = Color(1.0f, 1.0f, 1.0f, GetAlpha());
    return colour;
}

void ScreenButton::Paint(const Point&) {
    if (g_WindowPainter == nullptr) return;
    ScreenButtonInternals& look = GetLook();
    const Rectangle& area = GetArea();
    const bool isEnabled = IsEnabledInTree();
    const bool isFocused = IsFocused();
    const Point cursor = WindowServices::GetCursorPosition();
    const bool isCursorOver = IsStrictlyInside(cursor, area);
    const bool showAreas = WindowServices::ShowWindowAreas();
    const Color white(1.0f, 1.0f, 1.0f, GetAlpha());
    auto brushInfo = [&](Brush* brush, const Rectangle& where, const Color& colour) {
        return WindowPainter::BrushInfo(brush, where, colour, 5, isEnabled, isFocused, isCursorOver, isInert);
    };
    // The item takes four layers in a fixed order: underlay, icon, text, overlay. A missing part
    // still adds an empty layer, so the later parts keep their places.
    WindowPainter::LayeredItem item(kLayerKey);

    if (Brush* underlay = look.underlay.GetBrush()) {
        item.AddBrush(brushInfo(underlay, area, white));
    } else {
        item.AddEmptyLayer();
    }

    Point offset;
    // The offset moves the icon and the text while the first cursor button is held over an enabled
    // button that is not inert. The underlay and overlay stay where they are.
    if (!isInert && isEnabled && WindowServices::IsCursorButtonDown(0) && area.Contains(cursor)) {
        WindowImpl* impl = WindowImpl::Get();
        if (const ScreenButtonDef* def = impl != nullptr ? impl->GetScreenButtonDef() : nullptr) {
            offset = def->offsetWhenPressed;
        }
    }
    const int textOffset = ScaleByUIScale(look.textOffsetFromLeft);

    if (Brush* icon = GetIconBrush()) {
        // The icon ends where the text begins, or at the button's right edge when there is no text
        // offset. For an area from 100 to 300 with icon offset 10 and text offset 50, the icon
        // spans 110 to 150 and the text 150 to 300; with text offset 0 the icon spans 110 to 300.
        const int right = textOffset != 0 ? area.left + textOffset : area.right;
        const Rectangle iconArea{area.left + ScaleByUIScale(look.iconOffsetFromLeft) + offset.x, area.top + offset.y,
                                 right + offset.x, area.bottom + offset.y};
        Color colour;
        item.AddBrush(brushInfo(icon, iconArea, GetIconColor(colour)));
        if (showAreas) g_WindowPainter->PaintRectangleBorder(iconArea, Color(0.0f, 0.5f, 0.0f, 1.0f), 1);
    } else {
        item.AddEmptyLayer();
    }

    if (const Char* text = GetText()) {
        WindowPainter::FontTextInfo info;
        info.SetText(text);
        info.area = {area.left + textOffset + offset.x, area.top + offset.y, area.right + offset.x,
                     area.bottom + offset.y};
        info.format.alignment[0] = GetIconBrush() != nullptr ? 0 : 2;
        info.format.alignment[1] = 2;
        info.format.alignment[2] = 1;
        info.format.isWordWrapped = 0;
        info.format.hasNoShadow = 1;
        // GetTextColor is asked only while the button is enabled, so an override has no effect on
        // the disabled colour. Without a definition that colour has alpha 0.
        if (isEnabled) {
            GetTextColor(info.colour);
        } else {
            WindowImpl* impl = WindowImpl::Get();
            const ScreenButtonDef* def = impl != nullptr ? impl->GetScreenButtonDef() : nullptr;
            info.colour = def != nullptr ? def->textColorWhenDisabled : Color(0.0f, 0.0f, 0.0f, 0.0f);
            info.colour.a *= GetAlpha();
        }
        info.fontIndex = look.fontId;
        item.AddFontText(info);
        if (showAreas) g_WindowPainter->PaintRectangleBorder(info.area, Color(1.0f, 0.0f, 0.0f, 1.0f), 1);
    } else {
        item.AddEmptyLayer();
    }

    if (Brush* overlay = look.overlay.GetBrush()) {
        item.AddBrush(brushInfo(overlay, area, white));
    } else {
        item.AddEmptyLayer();
    }
    g_WindowPainter->PaintLayeredItem(item);
}

const Char* FixedIconAndTextScreenButton::GetText() { return LookUpButtonText(textId.CStr()); }

void FixedIconAndTextScreenButton::ReadContents(Archive& archive) {
    ScreenButton::ReadContents(archive);
    archive.ReadSingleLine(u"icon", icon);
    archive.ReadString(u"text", textId.Data(), 256);
}

StatefulBoolScreenButton::StatefulBoolScreenButton(const Char* name, StatefulScreenButtonCallback* callback)
    : ScreenButton(name, this), statefulCallback(callback) {
    // The callback hears the initial state during construction. If the button is a member of the
    // object that is its callback, members declared after the button do not exist yet at this
    // point.
    if (statefulCallback != nullptr) statefulCallback->OnStateChanged(this);
}

const Char* StatefulBoolScreenButton::GetText() { return LookUpButtonText((value ? trueState : falseState).text.CStr()); }

void StatefulBoolScreenButton::OnScreenButtonPressed(ScreenButton* button, int) {
    ZV_ASSERT_MSG(button == this, u"screenButton == this");
    // The value changes before the callback is told, so the callback reads the new state. The
    // source is ignored, so every kind of press toggles.
    value = !value;
    if (statefulCallback != nullptr) statefulCallback->OnStateChanged(this);
}

void StatefulBoolScreenButton::ReadContents(Archive& archive) {
    ScreenButton::ReadContents(archive);
    archive.ReadObject(u"true", trueState);
    archive.ReadObject(u"false", falseState);
}

void StatefulBoolScreenButton::WriteContents(Archive& archive) {
    ScreenButton::WriteContents(archive);
    // The keys must stay the same as in ReadContents, or a written button would not read back its
    // two states.
    archive.WriteObject(u"true", trueState);
    archive.WriteObject(u"false", falseState);
}

}  // namespace Zorv

/*
 * Draws a theme image button and turns input into presses for its callback. A cursor click or
 * gamepad button 0 ends in Press, which plays the sound and then tells the callback. Paint asks
 * the callback for the image, tint and selection on every call, while the shared definition
 * supplies the surrounding brushes and the offsets.
 */
#include "game/window/support/player_theme_button.h"

#include "engine/sound/sound_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/window/support/hovered_item.h"
#include "game/window/support/screen_button.h"

namespace Zorv {

void PlayerThemeButtonDef::ReadContents(Archive& archive) {
    archive.ReadSingleLine(u"underlayOn", underlayOn);
    archive.ReadSingleLine(u"underlayOff", underlayOff);
    archive.ReadSingleLine(u"overlayOn", overlayOn);
    archive.ReadSingleLine(u"overlayOff", overlayOff);
    archive.ReadPoint(u"themeOffset", themeOffset);
    archive.ReadPoint(u"themeOffsetWhenButtonDown", themeOffsetWhenButtonDown);
}

void PlayerThemeButton::Press() {
    // The sound is optional: the callback still hears the press when there is no sound system or
    // interface sounds are off.
    if (g_SoundSystem != nullptr && g_SoundSystem->AreInterfaceSoundsEnabled()) g_SoundSystem->CreateStereoSound(u"BUTTONPRESS");
    if (callback != nullptr) callback->OnPressed();
}

bool PlayerThemeButton::OnCursorButtonClicked(const Point&, int) {
    Press();
    return true;
}

bool PlayerThemeButton::OnCursorOver(const Point&) {
    SetHUDHoveredToken(reinterpret_cast<intptr_t>(this));
    return false;
}

bool PlayerThemeButton::OnGamepadButtonEvent(const GamepadEvent& event) {
    if (event.button == 0) Press();
    return true;
}

namespace {

Rectangle Moved(const Rectangle& area, const Point& by) {
    return {area.left + by.x, area.top + by.y, area.right + by.x, area.bottom + by.y};
}

bool StrictlyInside(const Rectangle& area, const Point& p) {
    // The edges do not count: with left 10 and right 20, only x from 11 to 19 is inside.
    return p.x > area.left && p.x < area.right && p.y > area.top && p.y < area.bottom;
}

}  // namespace

void PlayerThemeButton::Paint(const Point& cursor) {
    if (g_WindowPainter == nullptr || callback == nullptr) return;
    const bool focused = IsFocused();
    const bool enabled = IsEnabled();
    Brush* image = callback->GetThemeImage();
    Color colour;
    callback->GetColor(colour);
    const bool selected = callback->IsSelected();
    const Color white(1.0f, 1.0f, 1.0f, GetAlpha());
    const Rectangle& area = GetArea();
    Brush* underlay = nullptr;
    Brush* overlay = nullptr;
    Point offset;
    Point downOffset;
    // Without a definition both brushes stay null, so only the theme image is drawn.
    if (def != nullptr) {
        underlay = (selected ? def->underlayOn : def->underlayOff).GetBrush();
        overlay = (selected ? def->overlayOn : def->overlayOff).GetBrush();
        offset = def->themeOffset;
        downOffset = def->themeOffsetWhenButtonDown;
    }
    if (underlay != nullptr) {
        g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(underlay, area, white, 0, enabled, focused, false, false));
    }
    Rectangle imageArea = Moved(area, offset);
    // A selected button keeps the pressed offset wherever the cursor is. With area.left 100,
    // themeOffset.x 4 and themeOffsetWhenButtonDown.x 2, the image starts at 104 at rest and at
    // 106 when held down or selected.
    if (selected || (StrictlyInside(area, cursor) && WindowServices::IsCursorButtonDown(0))) {
        imageArea = Moved(imageArea, downOffset);
    }
    if (image != nullptr) g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(image, imageArea, colour, 0));
    if (overlay != nullptr) {
        g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(overlay, area, white, 0, true, focused, false, false));
    }
}

}  // namespace Zorv

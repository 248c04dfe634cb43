// Placing the parts of a screen: definition rectangles are in screen units, scaled by the
// interface scale and moved by a window's top-left.
#pragma once

#include "engine/window/window.h"

namespace Zorv::ScreenLayout {

inline Rectangle Moved(const Rectangle& area, const Point& by) {
    return {area.left + by.x, area.top + by.y, area.right + by.x, area.bottom + by.y};
}

inline Point TopLeft(const Rectangle& area) { return {area.left, area.top}; }

// A definition rectangle scaled and moved by the window's top-left.
inline Rectangle Placed(const Rectangle& area, const Window& window) {
    return Moved(ScaleAreaByUIScale(area), TopLeft(window.GetArea()));
}

// The definition area scaled and moved by the parent's top-left.
inline void LayOutFromParent(Window& window, const Rectangle& area) {
    const Point origin = window.GetParent() != nullptr ? TopLeft(window.GetParent()->GetArea()) : Point{0, 0};
    window.SetArea(Moved(ScaleAreaByUIScale(area), origin));
}

// The in-game screens that keep the chat at hand hand their keyboard events to the HUD they
// lie in (their parent), whose Enter opens the chat entry while the screen has the focus.
inline bool PassKeyboardEventToHUD(Window& screen, const KeyboardEvent& event) {
    Window* hud = screen.GetParent();
    return hud != nullptr && hud->OnKeyboardEvent(event);
}

inline Color WithAlpha(Color colour, float alpha) {
    colour.a *= alpha;
    return colour;
}

}  // namespace Zorv::ScreenLayout

// The game's debug menu, as far as the window toolkit reads it: the "Windows" page under
// "Root" with the switches that outline window areas, list the brushes under the cursor and
// every brush drawn, and show the window tree's status; the "Sound" page's "Stop all sounds",
// which the sound system's next update clears after stopping every sound. All start off.
#pragma once

#include "engine/debug/debug_menu.h"
#include "engine/window/window_services.h"

namespace Zorv {

class GameDebugMenu : public DebugMenu2, public WindowDebugSwitches {
public:
    // Builds the pages and makes "Root" the current page; the menu starts closed.
    GameDebugMenu();
    ~GameDebugMenu() override = default;

    bool ShowWindowAreas() const override { return showWindowAreas.value; }
    bool ShowBrushesUnderCursor() const override { return showBrushesUnderCursor.value; }
    bool ShowBrushesRendered() const override { return showBrushesRendered.value; }
    bool ShowWindowStatus() const override { return showWindowStatus.value; }

    DebugMenuPage root;
    DebugMenuPage windows;
    DebugMenuPage sound;
    BoolDebugMenuItem showWindowAreas;
    BoolDebugMenuItem showWindowStatus;
    BoolDebugMenuItem showBrushesUnderCursor;
    BoolDebugMenuItem showBrushesRendered;
    BoolDebugMenuItem stopAllSounds;
};

}  // namespace Zorv

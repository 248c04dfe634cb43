// What the window toolkit asks of the layers above the engine: the cursor's position and
// buttons, the held modifier key, the debug menu's window switches and the game's look
// (WindowImpl). The engine never includes the game: each is a small interface that the game
// layer installs at start-up; until then the cursor is at (0, 0) with every button up, the
// modifier is not held and every debug switch is off.
#pragma once

#include "engine/math/geometry.h"

namespace Zorv {

class WindowCursor {
public:
    virtual Point GetCursorPosition() const = 0;
    // Whether a cursor button (0 to 2) is down.
    virtual bool IsCursorButtonDown(int button) const = 0;

protected:
    ~WindowCursor() = default;
};

class WindowModifierKey {
public:
    // The modifier-key state that makes text entries extend selections and step by words.
    virtual bool IsModifierHeld() const = 0;

protected:
    ~WindowModifierKey() = default;
};

// The debug menu's switches that the toolkit reads.
class WindowDebugSwitches {
public:
    virtual bool ShowWindowAreas() const = 0;
    virtual bool ShowBrushesUnderCursor() const = 0;
    virtual bool ShowBrushesRendered() const = 0;
    virtual bool ShowWindowStatus() const = 0;

protected:
    ~WindowDebugSwitches() = default;
};

namespace WindowServices {

void SetCursor(const WindowCursor* cursor);
void SetModifierKey(const WindowModifierKey* modifier);
void SetDebugSwitches(const WindowDebugSwitches* switches);
const WindowCursor* GetCursorSource();
const WindowModifierKey* GetModifierKeySource();
const WindowDebugSwitches* GetDebugSwitchesSource();

Point GetCursorPosition();
bool IsCursorButtonDown(int button);
bool IsModifierHeld();
bool ShowWindowAreas();
bool ShowBrushesUnderCursor();
bool ShowBrushesRendered();
bool ShowWindowStatus();

// The real time in seconds (0 without a time system).
float Now();

}  // namespace WindowServices

}  // namespace Zorv

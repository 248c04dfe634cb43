/*
 * Forwards the toolkit's questions to three interface pointers kept at file scope, and answers
 * with a neutral value while a pointer is null. A setter changes which object is asked from the
 * next query on, and no answer is kept between calls. The clock has no setter here: it is read
 * from the global time system.
 */
#include "engine/window/window_services.h"

#include "engine/time/time_system.h"

namespace Zorv::WindowServices {

namespace {
const WindowCursor* g_WindowCursor = nullptr;
const WindowModifierKey* g_WindowModifierKey = nullptr;
const WindowDebugSwitches* g_WindowDebugSwitches = nullptr;
}  // namespace

// Just the pointer is kept and nothing here frees the object, so it must stay alive until another
// source, or null, replaces it.
void SetCursor(const WindowCursor* cursor) { g_WindowCursor = cursor; }
void SetModifierKey(const WindowModifierKey* modifier) { g_WindowModifierKey = modifier; }
void SetDebugSwitches(const WindowDebugSwitches* switches) { g_WindowDebugSwitches = switches; }
const WindowCursor* GetCursorSource() { return g_WindowCursor; }
const WindowModifierKey* GetModifierKeySource() { return g_WindowModifierKey; }
const WindowDebugSwitches* GetDebugSwitchesSource() { return g_WindowDebugSwitches; }

Point GetCursorPosition() { return g_WindowCursor != nullptr ? g_WindowCursor->GetCursorPosition() : Point{}; }
bool IsCursorButtonDown(int button) { return g_WindowCursor != nullptr && g_WindowCursor->IsCursorButtonDown(button); }
bool IsModifierHeld() { return g_WindowModifierKey != nullptr && g_WindowModifierKey->IsModifierHeld(); }
bool ShowWindowAreas() { return g_WindowDebugSwitches != nullptr && g_WindowDebugSwitches->ShowWindowAreas(); }
bool ShowBrushesUnderCursor() {
    return g_WindowDebugSwitches != nullptr && g_WindowDebugSwitches->ShowBrushesUnderCursor();
}
bool ShowBrushesRendered() { return g_WindowDebugSwitches != nullptr && g_WindowDebugSwitches->ShowBrushesRendered(); }
bool ShowWindowStatus() { return g_WindowDebugSwitches != nullptr && g_WindowDebugSwitches->ShowWindowStatus(); }

float Now() { return g_TimeSystem != nullptr ? g_TimeSystem->GetRealSeconds() : 0.0f; }

}  // namespace Zorv::WindowServices

// A focus window keeps, for one part of the interface (a dialog, a screen, the heads-up
// display), the windows in it that can take the keyboard and gamepad focus, and which one
// has it.
#pragma once

#include <cstdint>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/window/window.h"

namespace Zorv {

class FocusWindowCallback {
public:
    // Whether the focus window holds the keyboard: nothing below it gets a key.
    virtual bool Query() { return true; }
    // Whether every key is offered to the focused window; when not, only a focused window
    // that takes typed text gets the keys, and the others go to the callback's keyboard
    // operation.
    virtual bool OffersEveryKeyToFocused() { return true; }
    virtual bool OnEvent(const GamepadEvent&) { return false; }
    virtual bool OnKeyboardEvent(const KeyboardEvent&) { return false; }

protected:
    ~FocusWindowCallback() = default;
};

class FocusWindow {
public:
    FocusWindow() = default;
    // The windows still listed lose their link to it.
    virtual ~FocusWindow();
    FocusWindow(const FocusWindow&) = delete;
    FocusWindow& operator=(const FocusWindow&) = delete;

    // The window at focusIndex modulo the count (none for a negative index), when it and its
    // parent chain are enabled and visible; else null.
    Window* GetFocused() const;
    // The index becomes the window's place in the list, or -1 when it is not listed.
    void SetFocusedWindow(Window* window);

    // Makes a window its owner: the window's focus window becomes this one.
    void SetOwner(Window* owner);
    Window* GetOwner() const { return owner; }
    void ClearOwner() { owner = nullptr; }
    void SetCallback(FocusWindowCallback* callback_) { callback = callback_; }
    FocusWindowCallback* GetCallback() const { return callback; }

    void AddWindow(Window* window) { windows.Add(window); }
    void RemoveWindow(Window* window) { windows.Remove(window); }
    const DynamicVector<Window*>& GetWindows() const { return windows; }
    int32_t GetFocusIndex() const { return focusIndex; }
    void SetFocusIndex(int32_t index) { focusIndex = index; }

private:
    FocusWindowCallback* callback = nullptr;
    Window* owner = nullptr;
    DynamicVector<Window*> windows;
    int32_t focusIndex = 0;
};

}  // namespace Zorv

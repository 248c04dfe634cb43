/*
 * Translates key presses into keyboard events and delivers each event to the focus windows shown
 * under a root. MakeKeyboardEvent decides whether a key means anything to the toolkit.
 * DispatchKeyboardEvent then walks the shown owners from the last painted to the first, trying the
 * focused window, its parents and finally the callback, until one handles the event or a focus
 * window holds the keyboard.
 */
#include "engine/window/keyboard_input.h"

#include "engine/datastructures/dynamic_vector.h"
#include "engine/platform/input_devices.h"
#include "engine/window/focus_window.h"

namespace Zorv {

namespace {

// Having a focus window is not enough: that focus window must also name this window as its owner.
bool IsOwner(const Window& window) {
    const FocusWindow* focusWindow = window.GetFocusWindow();
    return focusWindow != nullptr && focusWindow->GetOwner() == &window;
}

// The shown owners of focus windows in paint order; shown children of hidden windows are not
// painted and not listed.
void CollectShownOwners(Window& window, DynamicVector<Window*>& owners) {
    if (!window.IsVisible()) return;
    // A window is listed before its children, so the reverse walk in DispatchKeyboardEvent reaches
    // nested owners before the one around them.
    if (IsOwner(window)) owners.Add(&window);
    for (Window* child : window.GetChildren()) {
        if (child != nullptr) CollectShownOwners(*child, owners);
    }
}

}  // namespace

bool MakeKeyboardEvent(int keyID, bool isAltDown, bool isCtrlDown, bool isShiftDown, KeyboardEvent& event) {
    event = KeyboardEvent();
    if (isAltDown || keyID <= 0 || keyID >= 256) return false;
    // Named keys are matched before Ctrl is looked at, so Ctrl+Left still gives Left.
    switch (keyID) {
        case KeyboardKey::Escape: event.kind = KeyboardEventKind::Escape; return true;
        case KeyboardKey::Backspace: event.kind = KeyboardEventKind::Backspace; return true;
        case KeyboardKey::Tab: event.kind = KeyboardEventKind::Tab; return true;
        case KeyboardKey::Enter:
        case KeyboardKey::NumPadEnter: event.kind = KeyboardEventKind::Enter; return true;
        case KeyboardKey::Space: event.kind = KeyboardEventKind::Space; return true;
        case KeyboardKey::Up: event.kind = KeyboardEventKind::Up; return true;
        case KeyboardKey::Down: event.kind = KeyboardEventKind::Down; return true;
        case KeyboardKey::Left: event.kind = KeyboardEventKind::Left; return true;
        case KeyboardKey::Right: event.kind = KeyboardEventKind::Right; return true;
        case KeyboardKey::Home: event.kind = KeyboardEventKind::Home; return true;
        case KeyboardKey::End: event.kind = KeyboardEventKind::End; return true;
        case KeyboardKey::Delete: event.kind = KeyboardEventKind::Delete; return true;
        default: break;
    }
    if (isCtrlDown) {
        switch (keyID) {
            case KeyboardKey::X: event.kind = KeyboardEventKind::Cut; return true;
            case KeyboardKey::C: event.kind = KeyboardEventKind::Copy; return true;
            case KeyboardKey::V: event.kind = KeyboardEventKind::Paste; return true;
            // Other Ctrl combinations give no event, which keeps Ctrl+A from typing a letter.
            default: return false;
        }
    }
    const Char character = Platform::MapKeyToCharacter(static_cast<uint32_t>(keyID), isShiftDown);
    // Keys that map to no character are refused, and the event stays in its reset state.
    if (character == 0) return false;
    event.kind = KeyboardEventKind::Character;
    event.character = character;
    return true;
}

bool DispatchKeyboardEvent(Window& root, const KeyboardEvent& event) {
    DynamicVector<Window*> owners;
    CollectShownOwners(root, owners);
    for (int i = owners.Size() - 1; i >= 0; --i) {
        Window* owner = owners[i];
        FocusWindow* focusWindow = owner->GetFocusWindow();
        FocusWindowCallback* callback = focusWindow->GetCallback();
        // Without a callback a focus window holds the keyboard and offers every key to its focused
        // window.
        const bool holdsKeyboard = callback == nullptr || callback->Query();
        const bool offersEveryKey = holdsKeyboard && (callback == nullptr || callback->OffersEveryKeyToFocused());
        Window* focused = focusWindow->GetFocused();
        if (focused != nullptr && (offersEveryKey || focused->TakesTypedText())) {
            // An unhandled key climbs from the focused window through its parents and stops short
            // of the owner, whose own OnKeyboardEvent is not called here.
            for (Window* window = focused; window != nullptr && window != owner; window = window->GetParent()) {
                if (window->OnKeyboardEvent(event)) return true;
            }
        }
        if (callback != nullptr && callback->OnKeyboardEvent(event)) return true;
        // Ends the walk even though nobody handled the key: with a screen and a dialog painted
        // over it, a dialog that holds the keyboard keeps the key from the screen.
        if (holdsKeyboard) return false;
    }
    return false;
}

}  // namespace Zorv

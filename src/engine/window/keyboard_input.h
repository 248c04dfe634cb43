// The keyboard as the window tree takes it: a pressed key becomes a keyboard event (a typed
// character, or an editing or navigation key), and the event goes to the windows that take
// keys.
//
// Which windows take keys: the focus windows whose owners are shown, the one painted last
// (on top) first. A focus window whose callback's Query answers true holds the keyboard
// while it is shown (a dialog, a full screen): its focused window is offered the event, then
// each parent of that window up to the owner, then the callback's own keyboard operation;
// the windows below it get nothing. One whose callback does not offer every key to the
// focused window (a full screen) offers them only to a focused text entry, so a button that
// merely joined first is not pressed by Enter. A focus window whose Query answers false (the
// heads-up display, the chat window) hands the event to its focused window only when that is
// a text entry (a button focused there does not press on Enter), then to its callback, and
// lets the event go on to the focus windows below when neither took it.
#pragma once

#include "engine/window/window.h"

namespace Zorv {

// The DirectInput key codes the window tree knows by their meaning.
struct KeyboardKey {
    enum Enum : int {
        Escape = 0x01,
        Backspace = 0x0E,
        Tab = 0x0F,
        Enter = 0x1C,
        X = 0x2D,
        C = 0x2E,
        V = 0x2F,
        Space = 0x39,
        NumPadEnter = 0x9C,
        Home = 0xC7,
        Up = 0xC8,
        Left = 0xCB,
        Right = 0xCD,
        End = 0xCF,
        Down = 0xD0,
        Delete = 0xD3,
    };
};

// The event that pressing the key gives, with the modifier keys as they are held: Escape,
// Backspace, Tab, Enter (both), Space, the arrows, Home, End and Delete give their kinds;
// with Ctrl, X, C and V give Cut, Copy and Paste; without Ctrl, a key that types a character
// in the keyboard layout gives that character (Shift applied). While Alt is held, and for
// any other key, there is no event (false).
bool MakeKeyboardEvent(int keyID, bool isAltDown, bool isCtrlDown, bool isShiftDown, KeyboardEvent& event);

// Offers the event to the windows under root that take keys (above); true when one of them
// handled it.
bool DispatchKeyboardEvent(Window& root, const KeyboardEvent& event);

}  // namespace Zorv

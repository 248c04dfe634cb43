/*
 * Turns clicks, Enter and gamepad button 0 into one common path, Press, which logs, plays the
 * sound and then tells the callback. The input handlers differ only in their conditions and in the
 * source value they pass on. Painting is handed to the installed WindowImpl, and without one
 * nothing is drawn.
 */
#include "engine/window/button.h"

#include "engine/debug/assert.h"
#include "engine/sound/sound_system.h"
#include "engine/window/window_impl.h"

namespace Zorv {

const Char* ButtonPressSource::ToString(int value) {
    static const Char* const kNames[] = {u"ENTER_KEY", u"CURSOR_BUTTON_0", u"CURSOR_BUTTON_1", u"GAMEPAD_ACCEPT"};
    // The names are indexed by enum value, so their order must match the enum.
    return value >= 0 && value < 4 ? kNames[value] : u"Invalid";
}

Button::Button(const Char* name, int32_t identifier_, ButtonCallback* callback_)
    : Window(name), identifier(identifier_), callback(callback_) {}

void Button::Press(int source) {
    ZV_LOG(u"Window(%s) Button Press from %s.\n", GetName(), ButtonPressSource::ToString(source));
    if (playsPressSound && g_SoundSystem != nullptr && g_SoundSystem->AreInterfaceSoundsEnabled()) {
        g_SoundSystem->CreateStereoSound(u"BUTTONPRESS");
    }
    if (callback != nullptr) callback->OnButtonPressed(this, source);
}

bool Button::OnCursorButtonClicked(const Point&, int button) {
    if (button == 0) Press(ButtonPressSource::CURSOR_BUTTON_0);
    if (button == 1) Press(ButtonPressSource::CURSOR_BUTTON_1);
    return true;
}

bool Button::OnKeyboardEvent(const KeyboardEvent& event) {
    // Returning false leaves the key unhandled, so DispatchKeyboardEvent goes on to offer it to
    // the parent window.
    if (!IsFocused() || event.kind != KeyboardEventKind::Enter) return false;
    Press(ButtonPressSource::ENTER_KEY);
    return true;
}

bool Button::OnGamepadButtonEvent(const GamepadEvent& event) {
    if (!IsFocused() || event.button != 0) return false;
    Press(ButtonPressSource::GAMEPAD_ACCEPT);
    return true;
}

void Button::Paint(const Point&) {
    if (WindowImpl* impl = WindowImpl::Get()) impl->PaintButton(this);
}

}  // namespace Zorv

// The engine button: a click, Enter or the gamepad's accept button gives one press, which is
// logged, sounds and is handed to its callback. The look is the game layer's.
#pragma once

#include <cstdint>

#include "engine/window/window.h"

namespace Zorv {

class Button;

struct ButtonPressSource {
    enum Enum : int { ENTER_KEY = 0, CURSOR_BUTTON_0 = 1, CURSOR_BUTTON_1 = 2, GAMEPAD_ACCEPT = 3 };
    static const Char* ToString(int value);
};

class ButtonCallback {
public:
    virtual void OnButtonPressed(Button* button, int source) = 0;

protected:
    ~ButtonCallback() = default;
};

class Button : public Window {
public:
    Button(const Char* name, int32_t identifier, ButtonCallback* callback);
    ~Button() override = default;

    // Presses with cursor button 0 or 1; any click is handled, so none falls through.
    bool OnCursorButtonClicked(const Point& point, int button) override;
    // Enter while focused.
    bool OnKeyboardEvent(const KeyboardEvent& event) override;
    // The accept button while focused.
    bool OnGamepadButtonEvent(const GamepadEvent& event) override;
    void Paint(const Point& cursor) override;
    void AttachToFocusWindow() override { AttachWindowToFocusWindow(GetParent(), this); }

    void Press(int source);

    int32_t GetIdentifier() const { return identifier; }
    FixedString<256>& GetCaption() { return caption; }
    bool PlaysPressSound() const { return playsPressSound; }
    void SetPlaysPressSound(bool plays) { playsPressSound = plays; }
    ButtonCallback* GetCallback() const { return callback; }

private:
    int32_t identifier;
    FixedString<256> caption;
    bool unusedFlag = false;
    bool playsPressSound = true;
    ButtonCallback* callback;
};

}  // namespace Zorv

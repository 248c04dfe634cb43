/*
 * Turns raw XInput pad states into callbacks. Update polls the pads and hands each state it can
 * read to ProcessState, which compares it with the one kept for that pad. The d-pad and buttons
 * are reported as differences, while sticks and triggers are sent as current values with every new
 * packet. The tables filled by the constructor decide which bits count as directions and which
 * number a button gets.
 */
#include "engine/directx/xinput.h"

#include "engine/debug/assert.h"

namespace Zorv {

namespace {

constexpr uint32_t XINPUT_GAMEPAD_DPAD_UP = 0x0001;
constexpr uint32_t XINPUT_GAMEPAD_DPAD_DOWN = 0x0002;
constexpr uint32_t XINPUT_GAMEPAD_DPAD_LEFT = 0x0004;
constexpr uint32_t XINPUT_GAMEPAD_DPAD_RIGHT = 0x0008;

// The reported button number is the position in this table.
constexpr uint32_t kButtonMasks[] = {
    0x0010,  // START
    0x0020,  // BACK
    0x0040,  // LEFT_THUMB
    0x0080,  // RIGHT_THUMB
    0x0100,  // LEFT_SHOULDER
    0x0200,  // RIGHT_SHOULDER
    0x1000,  // A
    0x2000,  // B
    0x4000,  // X
    0x8000,  // Y
};

// Both ends count as inside: with a limit of 7848, -7848 passes and 7849 does not.
bool Within(int value, int limit) { return value >= -limit && value <= limit; }

}  // namespace

XInput::XInput() {
    // Y grows downwards, so up is -1.
    dpadDirections.Add({XINPUT_GAMEPAD_DPAD_UP, 0, -1});
    dpadDirections.Add({XINPUT_GAMEPAD_DPAD_DOWN, 0, 1});
    dpadDirections.Add({XINPUT_GAMEPAD_DPAD_LEFT, -1, 0});
    dpadDirections.Add({XINPUT_GAMEPAD_DPAD_RIGHT, 1, 0});
    for (uint32_t mask : kButtonMasks) buttons.Add(mask);
}

void XInput::GetDPadDirection(const Platform::XINPUT_STATE& state, int32_t& x, int32_t& y) const {
    x = 0;
    y = 0;
    for (const DPadDirection& direction : dpadDirections) {
        if ((state.Gamepad.wButtons & direction.buttonMask) != 0) {
            // Opposite buttons cancel and neighbours combine: up with right gives (1, -1), left
            // with right gives (0, 0).
            x += direction.x;
            y += direction.y;
        }
    }
}

void XInput::ProcessState(XInputUpdateCallback* callback, int pad, const Platform::XINPUT_STATE& state) {
    ZV_ASSERT(pad >= 0 && pad < kPadCount);
    if (pad < 0 || pad >= kPadCount || callback == nullptr) return;
    Platform::XINPUT_STATE& stored = states[pad];
    // XInput changes the packet number whenever the pad's state changes, so an equal number means
    // nothing new to report.
    if (state.dwPacketNumber == stored.dwPacketNumber) return;

    int32_t oldX = 0, oldY = 0, newX = 0, newY = 0;
    GetDPadDirection(stored, oldX, oldY);
    GetDPadDirection(state, newX, newY);
    if (oldX != newX || oldY != newY) callback->OnPad(pad, 0, newX, newY);

    for (int index = 0; index < buttons.Size(); ++index) {
        const uint32_t mask = buttons[index];
        const bool wasHeld = (stored.Gamepad.wButtons & mask) != 0;
        const bool isHeld = (state.Gamepad.wButtons & mask) != 0;
        if (wasHeld != isHeld) callback->OnButton(pad, index, isHeld);
    }

    // Kept only after the comparisons, which need the previous state. The zeroing below touches
    // axes alone, so the button bits stay exact for the next comparison.
    stored = state;
    Platform::XINPUT_GAMEPAD& gamepad = stored.Gamepad;
    // A stick is zeroed only when both its axes lie inside the dead zone.
    if (Within(gamepad.sThumbLX, kLeftStickDeadZone) && Within(gamepad.sThumbLY, kLeftStickDeadZone)) {
        gamepad.sThumbLX = 0;
        gamepad.sThumbLY = 0;
    }
    if (Within(gamepad.sThumbRX, kRightStickDeadZone) && Within(gamepad.sThumbRY, kRightStickDeadZone)) {
        gamepad.sThumbRX = 0;
        gamepad.sThumbRY = 0;
    }
    // A raw 29 becomes 0; a raw 30 stays and is reported as 30 / 255, about 0.12.
    if (gamepad.bLeftTrigger < kTriggerThreshold) gamepad.bLeftTrigger = 0;
    if (gamepad.bRightTrigger < kTriggerThreshold) gamepad.bRightTrigger = 0;

    callback->OnAxis(pad, 0, static_cast<float>(gamepad.sThumbLX) / 32767.0f);
    callback->OnAxis(pad, 1, static_cast<float>(gamepad.sThumbLY) / 32767.0f);
    callback->OnAxis(pad, 2, static_cast<float>(gamepad.sThumbRX) / 32767.0f);
    callback->OnAxis(pad, 3, static_cast<float>(gamepad.sThumbRY) / 32767.0f);
    callback->OnAxis(pad, 4, static_cast<float>(gamepad.bLeftTrigger) / 255.0f);
    callback->OnAxis(pad, 5, static_cast<float>(gamepad.bRightTrigger) / 255.0f);
}

void XInput::Update(XInputUpdateCallback* callback) {
    for (int pad = 0; pad < kPadCount; ++pad) {
        // Pad 0 is polled even while disconnected; the others are skipped until SetConnected marks
        // them, and a failed read clears the mark again.
        if (pad != 0 && !isConnected[pad]) continue;
        Platform::XINPUT_STATE state;
        if (Platform::XInputGetState(static_cast<uint32_t>(pad), state) != Platform::kInputOk) {
            isConnected[pad] = false;
            continue;
        }
        ProcessState(callback, pad, state);
        isConnected[pad] = true;
    }
}

}  // namespace Zorv

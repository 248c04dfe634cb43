// Up to four XInput game pads: each new state is compared with the kept one and the
// differences reported (d-pad, buttons), then the sticks and triggers with their dead zones.
#pragma once

#include <cstdint>

#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/platform/input_devices.h"

namespace Zorv {

// The receiver of the pads' changes.
class XInputUpdateCallback {
public:
    virtual void OnButton(int pad, int button, bool isDown) = 0;
    virtual void OnAxis(int pad, int axis, float value) = 0;
    virtual void OnPad(int pad, int dpad, int32_t x, int32_t y) = 0;

protected:
    ~XInputUpdateCallback() = default;
};

class XInput {
public:
    static constexpr int kPadCount = 4;
    static constexpr int kLeftStickDeadZone = 7848;
    static constexpr int kRightStickDeadZone = 8688;
    static constexpr int kTriggerThreshold = 30;

    struct DPadDirection {
        uint32_t buttonMask = 0;
        int32_t x = 0;
        int32_t y = 0;
    };

    // No pad connected, zero states, the d-pad and button tables filled.
    XInput();

    // Reports the changes of one pad's new state and keeps it (sticks and triggers dead-zoned).
    void ProcessState(XInputUpdateCallback* callback, int pad, const Platform::XINPUT_STATE& state);
    // The summed direction of the d-pad buttons held in the state.
    void GetDPadDirection(const Platform::XINPUT_STATE& state, int32_t& x, int32_t& y) const;
    // The frame's read: pad 0 and every pad already connected; a pad whose state cannot be read
    // counts as disconnected and reports nothing.
    void Update(XInputUpdateCallback* callback);

    bool IsConnected(int pad) const { return isConnected[pad]; }
    void SetConnected(int pad, bool connected) { isConnected[pad] = connected; }
    const Platform::XINPUT_STATE& GetState(int pad) const { return states[pad]; }
    int GetButtonCount() const { return buttons.Size(); }
    uint32_t GetButtonMask(int index) const { return buttons[index]; }

private:
    FixedArray<bool, kPadCount> isConnected;
    FixedArray<Platform::XINPUT_STATE, kPadCount> states;
    FixedVector<DPadDirection, 4> dpadDirections;
    FixedVector<uint32_t, 20> buttons;
};

}  // namespace Zorv

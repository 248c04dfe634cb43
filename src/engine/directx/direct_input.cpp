/*
 * Turns buffered keyboard and mouse events and polled controller state into calls on an
 * UpdateFunctor. Update reads the keyboard, then the mouse, then the controller, and finally
 * advances the frame counter. Key events also set the held bytes that the modifier tests read,
 * while the controller is compared with the state kept from the previous read. The device pointers
 * are lent by an owner, who has to clear them through ReleaseDevices before the object is
 * destroyed.
 */
#include "engine/directx/direct_input.h"

#include <cmath>

#include "engine/debug/assert.h"

namespace Zorv {

// Constant initialisation puts the zero state in place before any dynamic initialiser runs. The
// destructor still runs at program exit, so the devices must be cleared by then.
constinit DirectInput g_DirectInput;

namespace {
constexpr float kAxisScale = 1000.0f;
// Applies after scaling and excludes its own limit: raw 150 becomes 0.15 and is reported as 0,
// while raw 200 becomes 0.2 and passes unchanged.
constexpr float kAxisDeadZone = 0.2f;
}  // namespace

DirectInput::~DirectInput() {
    ZV_ASSERT_MSG(m_pDI == nullptr, u"m_pDI == NULL");
    ZV_ASSERT_MSG(m_pKeyboard == nullptr, u"m_pKeyboard == NULL");
    ZV_ASSERT_MSG(m_pMouse == nullptr, u"m_pMouse == NULL");
    ZV_ASSERT_MSG(m_pGamePad == nullptr, u"m_pGamePad == NULL");
}

// Only forgets the pointers. Nothing is released on the devices themselves, so that remains the
// owner's task.
void DirectInput::ReleaseDevices() {
    m_pKeyboard = nullptr;
    m_pMouse = nullptr;
    m_pGamePad = nullptr;
    m_pDI = nullptr;
}

FixedString<256> DirectInput::GetKeyName(int keyID) const {
    FixedString<256> name;
    ZV_ASSERT_MSG(m_pKeyboard != nullptr, u"m_pKeyboard != NULL");
    ZV_ASSERT_MSG(keyID >= 0, u"keyID >= 0");
    ZV_ASSERT_MSG(keyID < 256, u"keyID < 256");
    if (keyID == 0) ZV_ASSERT_MSG(false, u"false");
    // Repeats the conditions as a plain test, so a missing keyboard or a code outside 0..255 gives
    // an empty name instead of reaching the device.
    if (m_pKeyboard == nullptr || keyID < 0 || keyID >= 256) return name;
    Platform::DIPROPSTRING property{};
    property.diph.dwSize = sizeof(Platform::DIPROPSTRING);
    property.diph.dwHeaderSize = sizeof(Platform::DIPROPHEADER);
    // With DIPH_BYOFFSET the object is named by its offset in the device's data format, which here
    // is the key code itself.
    property.diph.dwObj = static_cast<uint32_t>(keyID);
    property.diph.dwHow = Platform::DIPH_BYOFFSET;
    if (m_pKeyboard->GetKeyName(property) != Platform::kInputOk) return name;
    // The device's text is bounded by its buffer, whether or not it ends it.
    property.wsz[259] = 0;
    name = property.wsz;
    return name;
}

// y grows downwards, so straight up (0) gives (0, -1) and right (9000) gives (1, 0). Only the
// eight exact values match; 4600, for instance, falls to the default.
void DirectInput::GetPovDirection(uint32_t pov, int32_t& x, int32_t& y) {
    switch (pov) {
        case 0: x = 0, y = -1; break;
        case 4500: x = 1, y = -1; break;
        case 9000: x = 1, y = 0; break;
        case 13500: x = 1, y = 1; break;
        case 18000: x = 0, y = 1; break;
        case 22500: x = -1, y = 1; break;
        case 27000: x = -1, y = 0; break;
        case 31500: x = -1, y = -1; break;
        default: x = 0, y = 0; break;
    }
}

void DirectInput::ProcessGamePadState(UpdateFunctor* functor, const Platform::DIJOYSTATE2& state) {
    // Without a receiver the kept state stays untouched, so a button change that is still in
    // effect is reported on the next call that has one.
    if (functor == nullptr) return;
    Platform::DIJOYSTATE2& previous = previousGamePadState;
    for (int button = 0; button < 128; ++button) {
        const bool wasDown = previous.rgbButtons[button] != 0;
        const bool isDown = state.rgbButtons[button] != 0;
        if (wasDown != isDown) functor->OnGamePadButton(0, button, isDown);
        previous.rgbButtons[button] = state.rgbButtons[button];
    }
    int32_t Platform::DIJOYSTATE2::* const axes[] = {&Platform::DIJOYSTATE2::lX,  &Platform::DIJOYSTATE2::lY,
                                                           &Platform::DIJOYSTATE2::lZ,  &Platform::DIJOYSTATE2::lRx,
                                                           &Platform::DIJOYSTATE2::lRy, &Platform::DIJOYSTATE2::lRz};
    // Axes 0 to 5 come from the member table and axis 6 is the first slider. Unlike the buttons,
    // each axis is reported on every call, changed or not. The raw value is what is kept, without
    // scaling or dead zone.
    for (int axis = 0; axis < 7; ++axis) {
        const int32_t raw = axis < 6 ? state.*axes[axis] : state.rglSlider[0];
        float value = static_cast<float>(raw) / kAxisScale;
        if (std::fabs(value) < kAxisDeadZone) value = 0.0f;
        functor->OnGamePadAxis(0, axis, value);
        if (axis < 6) {
            previous.*axes[axis] = raw;
        } else {
            previous.rglSlider[0] = raw;
        }
    }
    if (state.rgdwPOV[0] != previous.rgdwPOV[0]) {
        int32_t x = 0, y = 0;
        GetPovDirection(state.rgdwPOV[0], x, y);
        functor->OnGamePadPad(0, 0, x, y);
        previous.rgdwPOV[0] = state.rgdwPOV[0];
    }
}

void DirectInput::UpdateKeyboard(UpdateFunctor* functor) {
    if (m_pKeyboard == nullptr) return;
    // A full batch may mean that more events are waiting, so reading goes on until a batch comes
    // back short. The limit on reads keeps a steady stream of events from holding up the frame.
    for (int read = 0; read < kMaxEventReads; ++read) {
        Platform::DIDEVICEOBJECTDATA events[Platform::kDeviceBufferSize];
        uint32_t count = Platform::kDeviceBufferSize;
        if (m_pKeyboard->GetDeviceData(events, count) != Platform::kInputOk) return;
        if (count > Platform::kDeviceBufferSize) count = Platform::kDeviceBufferSize;
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t key = events[i].dwOfs;
            // Guards the index into keyStates, which has 256 entries.
            if (key >= 256) continue;
            // DirectInput marks a press with the high bit of the low byte.
            const bool isDown = (events[i].dwData & 0x80) != 0;
            // Stored even without a receiver, and before the callback, so a receiver that asks for
            // the key's state sees the new one.
            keyStates[key] = isDown ? 1 : 0;
            if (functor != nullptr) functor->OnKeyboardKey(0, static_cast<int>(key), isDown);
        }
        if (count < Platform::kDeviceBufferSize) return;
    }
}

void DirectInput::UpdateMouse(UpdateFunctor* functor) {
    if (m_pMouse == nullptr) return;
    for (int read = 0; read < kMaxEventReads; ++read) {
        Platform::DIDEVICEOBJECTDATA events[Platform::kDeviceBufferSize];
        uint32_t count = Platform::kDeviceBufferSize;
        if (m_pMouse->GetDeviceData(events, count) != Platform::kInputOk) return;
        if (count > Platform::kDeviceBufferSize) count = Platform::kDeviceBufferSize;
        // Without a receiver the events are still taken from the buffer but dropped, because no
        // mouse state is kept here.
        for (uint32_t i = 0; i < count && functor != nullptr; ++i) {
            const uint32_t offset = events[i].dwOfs;
            if (offset == Platform::DIMOFS_X || offset == Platform::DIMOFS_Y || offset == Platform::DIMOFS_Z) {
                // Movement is relative and signed. Going through int32_t first keeps a leftward or
                // upward step negative instead of a huge positive number.
                const float delta = static_cast<float>(static_cast<int32_t>(events[i].dwData));
                // The axis offsets are four bytes apart, so dividing by 4 gives 0, 1 and 2 for X,
                // Y and Z.
                functor->OnMouseAxis(0, static_cast<int>(offset / 4), delta);
            } else if (offset >= Platform::DIMOFS_BUTTON0 && offset < Platform::DIMOFS_BUTTON0 + 8) {
                functor->OnMouseButton(0, static_cast<int>(offset - Platform::DIMOFS_BUTTON0),
                                       (events[i].dwData & 0x80) != 0);
            }
        }
        if (count < Platform::kDeviceBufferSize) return;
    }
}

void DirectInput::Update(UpdateFunctor* functor) {
    UpdateKeyboard(functor);
    UpdateMouse(functor);
    if (m_pGamePad != nullptr) {
        Platform::DIJOYSTATE2 state{};
        // A failed read skips the comparison, so the kept state survives and no false button
        // releases are reported.
        if (m_pGamePad->GetGamePadState(state) == Platform::kInputOk) ProcessGamePadState(functor, state);
    }
    ++updateCounter;
}

}  // namespace Zorv

// The keyboard, the mouse and one DirectInput game controller: key names from the keyboard
// device, the buffered key and mouse events with one held byte per key code (from which the
// Alt, Ctrl and Shift tests read), and the controller's state turned into change reports
// (buttons, axes with their dead zone, the first point of view as a direction) for the user
// input system.
#pragma once

#include <cstdint>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/platform/input_devices.h"

namespace Zorv {

class DirectInput {
public:
    // The receiver of the devices' changes; the device index comes first and is always 0.
    class UpdateFunctor {
    public:
        virtual void OnKeyboardKey(int keyboard, int keyID, bool isDown) = 0;
        virtual void OnMouseButton(int mouse, int button, bool isDown) = 0;
        virtual void OnMouseAxis(int mouse, int axis, float delta) = 0;
        virtual void OnGamePadButton(int gamePad, int button, bool isDown) = 0;
        virtual void OnGamePadAxis(int gamePad, int axis, float value) = 0;
        virtual void OnGamePadPad(int gamePad, int pad, int32_t x, int32_t y) = 0;

    protected:
        ~UpdateFunctor() = default;
    };

    // Zero state, no devices: the one global is constant-initialised.
    constexpr DirectInput() = default;
    // Reports devices still held: every one must be released first.
    ~DirectInput();
    DirectInput(const DirectInput&) = delete;
    DirectInput& operator=(const DirectInput&) = delete;

    // The keyboard's name for a key, up to 256 characters; empty without a keyboard.
    FixedString<256> GetKeyName(int keyID) const;
    // Compares a new controller state with the kept one and reports the differences.
    void ProcessGamePadState(UpdateFunctor* functor, const Platform::DIJOYSTATE2& state);
    // The frame's read: the keyboard's and the mouse's buffered events, the controller's
    // state, each when its device is attached, then the frame stamp.
    void Update(UpdateFunctor* functor);
    // The buffered events of one device: keys keep their held byte and are reported (slot 0);
    // mouse axes (slot 2) and buttons (slot 1). At most kMaxEventReads batches per update.
    void UpdateKeyboard(UpdateFunctor* functor);
    void UpdateMouse(UpdateFunctor* functor);

    // Key codes of the modifier keys.
    static constexpr int kLeftShift = 0x2A, kRightShift = 0x36;
    static constexpr int kLeftControl = 0x1D, kRightControl = 0x9D;
    static constexpr int kLeftAlt = 0x38, kRightAlt = 0xB8;
    static constexpr int kMaxEventReads = 16;
    // The held byte of a key code: 1 while held, 0 otherwise and outside 0..255.
    uint8_t GetKeyState(int keyID) const { return keyID >= 0 && keyID < 256 ? keyStates[keyID] : 0; }
    void SetKeyState(int keyID, bool isDown) {
        if (keyID >= 0 && keyID < 256) keyStates[keyID] = isDown ? 1 : 0;
    }
    bool IsAltDown() const { return keyStates[kLeftAlt] != 0 || keyStates[kRightAlt] != 0; }
    bool IsCtrlDown() const { return keyStates[kLeftControl] != 0 || keyStates[kRightControl] != 0; }
    bool IsShiftDown() const { return keyStates[kLeftShift] != 0 || keyStates[kRightShift] != 0; }
    bool HasKeyboard() const { return m_pKeyboard != nullptr; }

    // The devices its owner acquired (null for none) and releases again.
    void SetKeyboard(Platform::DirectInputDevice* device) { m_pKeyboard = device; }
    void SetMouse(Platform::DirectInputDevice* device) { m_pMouse = device; }
    void SetGamePad(Platform::DirectInputDevice* device) { m_pGamePad = device; }
    void ReleaseDevices();

    int GetUpdateCounter() const { return updateCounter; }
    void IncrementUpdateCounter() { ++updateCounter; }
    const Platform::DIJOYSTATE2& GetGamePadState() const { return previousGamePadState; }
    DynamicVector<Platform::DIDEVICEINSTANCE>& GetGamePadList() { return gamePads; }

    // The direction of a point-of-view value: eight directions by hundredths of a degree,
    // (0, 0) for any other value (centred included).
    static void GetPovDirection(uint32_t pov, int32_t& x, int32_t& y);

private:
    int32_t updateCounter = 0;
    void* m_pDI = nullptr;
    Platform::DirectInputDevice* m_pKeyboard = nullptr;
    Platform::DirectInputDevice* m_pMouse = nullptr;
    Platform::DirectInputDevice* m_pGamePad = nullptr;
    Platform::DIJOYSTATE2 previousGamePadState{};
    uint8_t keyStates[256] = {};
    DynamicVector<Platform::DIDEVICEINSTANCE> gamePads;
};

extern DirectInput g_DirectInput;

}  // namespace Zorv

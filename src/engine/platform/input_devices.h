// The input devices behind the engine's input layer: the DirectInput keyboard, mouse and game
// controller, and the XInput pads, in the record layouts those interfaces publish. This
// program reads no device: no DirectInput device exists and every pad reads as not
// connected, unless a test supplies a device or a pad source of its own.
#pragma once

#include <cstdint>

#include "engine/string/string_library.h"

namespace Zorv::Platform {

// The game-controller state record of DirectInput (DIJOYSTATE2).
struct DIJOYSTATE2 {
    int32_t lX, lY, lZ;
    int32_t lRx, lRy, lRz;
    int32_t rglSlider[2];
    uint32_t rgdwPOV[4];  // hundredths of a degree; 0xFFFFFFFF centred
    uint8_t rgbButtons[128];
    int32_t lVX, lVY, lVZ;
    int32_t lVRx, lVRy, lVRz;
    int32_t rglVSlider[2];
    int32_t lAX, lAY, lAZ;
    int32_t lARx, lARy, lARz;
    int32_t rglASlider[2];
    int32_t lFX, lFY, lFZ;
    int32_t lFRx, lFRy, lFRz;
    int32_t rglFSlider[2];
};
static_assert(sizeof(DIJOYSTATE2) == 272, "the published layout");

// One attached DirectInput device as the enumeration reports it.
struct DIDEVICEINSTANCE {
    uint8_t guidInstance[16] = {};
    uint8_t guidProduct[16] = {};
    uint32_t dwDevType = 0;
    Char tszInstanceName[260] = {};
    Char tszProductName[260] = {};
};

// A string property request of DirectInput.
struct DIPROPHEADER {
    uint32_t dwSize;
    uint32_t dwHeaderSize;
    uint32_t dwObj;
    uint32_t dwHow;
};
struct DIPROPSTRING {
    DIPROPHEADER diph;
    Char wsz[260];
};
static_assert(sizeof(DIPROPSTRING) == 536, "the published layout");
constexpr uint32_t DIPH_BYOFFSET = 0;

// The state record of an XInput pad (XINPUT_STATE).
struct XINPUT_GAMEPAD {
    uint16_t wButtons = 0;
    uint8_t bLeftTrigger = 0;
    uint8_t bRightTrigger = 0;
    int16_t sThumbLX = 0;
    int16_t sThumbLY = 0;
    int16_t sThumbRX = 0;
    int16_t sThumbRY = 0;
};
struct XINPUT_STATE {
    uint32_t dwPacketNumber = 0;
    XINPUT_GAMEPAD Gamepad;
};
static_assert(sizeof(XINPUT_STATE) == 16, "the published layout");

// One buffered event of a keyboard or a mouse (DIDEVICEOBJECTDATA): the key code or the mouse
// offset, and the data (bit 0x80 held for keys and buttons, the signed movement for axes).
struct DIDEVICEOBJECTDATA {
    uint32_t dwOfs = 0;
    uint32_t dwData = 0;
    uint32_t dwTimeStamp = 0;
    uint32_t dwSequence = 0;
    uintptr_t uAppData = 0;
};
constexpr uint32_t DIMOFS_X = 0;
constexpr uint32_t DIMOFS_Y = 4;
constexpr uint32_t DIMOFS_Z = 8;
constexpr uint32_t DIMOFS_BUTTON0 = 12;
// The events read at once.
constexpr uint32_t kDeviceBufferSize = 64;

constexpr uint32_t kInputOk = 0;
constexpr uint32_t ERROR_DEVICE_NOT_CONNECTED = 1167;

// An acquired DirectInput device.
class DirectInputDevice {
public:
    // The key-name property of the keyboard (DIPROP_KEYNAME); 0 on success.
    virtual int32_t GetKeyName(DIPROPSTRING& property) = 0;
    // The current state of a game controller; 0 on success.
    virtual int32_t GetGamePadState(DIJOYSTATE2& state) = 0;
    // The buffered events since the last read (GetDeviceData): at most count on entry, the
    // number read on return; 0 on success. A device without a buffer has none.
    virtual int32_t GetDeviceData(DIDEVICEOBJECTDATA* data, uint32_t& count) {
        (void)data;
        count = 0;
        return 1;
    }

protected:
    ~DirectInputDevice() = default;
};

// Where XInputGetState reads the pads.
class XInputSource {
public:
    virtual uint32_t GetState(uint32_t pad, XINPUT_STATE& state) = 0;

protected:
    ~XInputSource() = default;
};

// The character a key of the keyboard types, by its DirectInput key code, with or without
// Shift: what the system's keyboard layout gives for the key (MapVirtualKey and ToUnicode).
// This program reads no layout of the system: the layout is the usual one of a US keyboard,
// for the letter, digit and punctuation keys of the main block, the space bar and the keys
// of the number pad that type (the number pad's digits as with Num Lock on). 0 for a key
// that types nothing (the function, arrow, editing and modifier keys) and any code outside
// 0..255. Dead keys and an input method's composed characters do not exist here.
char16_t MapKeyToCharacter(uint32_t keyID, bool isShiftDown);

// The pad's state; ERROR_DEVICE_NOT_CONNECTED while no source is installed.
uint32_t XInputGetState(uint32_t pad, XINPUT_STATE& state);
void SetXInputSource(XInputSource* source);

}  // namespace Zorv::Platform

// A keyboard and a mouse whose buffered events a test scripts: each Press, Release, Click or
// Move queues one event (Type queues the key events that type a text) that the next input update reads (through the device layer, as the
// real devices would report them). Both devices are attached to the device layer while the
// object lives; every key state is cleared before and after, so no held key leaks into
// another test.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/directx/direct_input.h"
#include "engine/platform/input_devices.h"

namespace Zorv::Testing {

class ScriptedInput {
public:
    ScriptedInput() {
        ClearKeys();
        g_DirectInput.SetKeyboard(&keyboard);
        g_DirectInput.SetMouse(&mouse);
    }
    ~ScriptedInput() {
        g_DirectInput.SetKeyboard(nullptr);
        g_DirectInput.SetMouse(nullptr);
        ClearKeys();
    }
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    void Press(int key) { keyboard.Queue(static_cast<uint32_t>(key), 0x80); }
    void Release(int key) { keyboard.Queue(static_cast<uint32_t>(key), 0); }
    // Press and release in the same update.
    void Tap(int key) {
        Press(key);
        Release(key);
    }
    // Text typed on the keyboard: for each character the key that types it in the keyboard
    // layout, tapped, with the left Shift held around it when the character needs Shift.
    // False, with nothing queued, when a character has no key (the layout types no such
    // character).
    bool Type(const std::u16string& text) {
        std::vector<std::pair<int, bool>> keys;
        for (char16_t c : text) {
            const std::pair<int, bool> key = KeyTyping(c);
            if (key.first == 0) return false;
            keys.push_back(key);
        }
        for (const auto& [key, shift] : keys) {
            if (shift) Press(DirectInput::kLeftShift);
            Tap(key);
            if (shift) Release(DirectInput::kLeftShift);
        }
        return true;
    }
    // The key and the Shift state that type the character; key 0 for none.
    static std::pair<int, bool> KeyTyping(char16_t c) {
        for (bool shift : {false, true}) {
            for (int key = 1; key < 256; ++key) {
                if (Platform::MapKeyToCharacter(static_cast<uint32_t>(key), shift) == c) return {key, shift};
            }
        }
        return {0, false};
    }
    void MouseButton(int button, bool isDown) {
        mouse.Queue(Platform::DIMOFS_BUTTON0 + static_cast<uint32_t>(button), isDown ? 0x80 : 0);
    }
    // Axis 0 horizontal, 1 vertical, 2 the wheel.
    void MouseMove(int axis, int32_t delta) {
        mouse.Queue(static_cast<uint32_t>(axis) * 4, static_cast<uint32_t>(delta));
    }
    // Events not read yet.
    int Pending() const { return static_cast<int>(keyboard.events.size() + mouse.events.size()); }

    // The key names the keyboard gives: "Key" and the code in hexadecimal, the modifier keys
    // by name.
    class Device : public Platform::DirectInputDevice {
    public:
        int32_t GetKeyName(Platform::DIPROPSTRING& property) override {
            const uint32_t key = property.diph.dwObj;
            const char16_t* name = nullptr;
            switch (key) {
                case DirectInput::kLeftShift: name = u"Shift"; break;
                case DirectInput::kLeftControl: name = u"Ctrl"; break;
                case DirectInput::kLeftAlt: name = u"Alt"; break;
                default: break;
            }
            char16_t text[16] = {};
            if (name == nullptr) {
                const char16_t digits[] = u"0123456789ABCDEF";
                text[0] = u'K', text[1] = u'e', text[2] = u'y';
                text[3] = digits[(key >> 4) & 15], text[4] = digits[key & 15];
                name = text;
            }
            int i = 0;
            for (; name[i] != 0 && i < 259; ++i) property.wsz[i] = name[i];
            property.wsz[i] = 0;
            return 0;
        }
        int32_t GetGamePadState(Platform::DIJOYSTATE2&) override { return 1; }
        int32_t GetDeviceData(Platform::DIDEVICEOBJECTDATA* data, uint32_t& count) override {
            uint32_t n = 0;
            while (n < count && !events.empty()) {
                data[n++] = events.front();
                events.pop_front();
            }
            count = n;
            return 0;
        }
        void Queue(uint32_t offset, uint32_t value) {
            Platform::DIDEVICEOBJECTDATA event;
            event.dwOfs = offset;
            event.dwData = value;
            events.push_back(event);
        }
        std::deque<Platform::DIDEVICEOBJECTDATA> events;
    };

    Device keyboard;
    Device mouse;

private:
    static void ClearKeys() {
        for (int key = 0; key < 256; ++key) g_DirectInput.SetKeyState(key, false);
    }
};

}  // namespace Zorv::Testing

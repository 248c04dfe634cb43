/*
 * Feeds hand-made device states to the XInput and DirectInput layers and compares the reports they
 * send back with expected lines of text. Pad and Joy build raw states that go straight into
 * ProcessState or ProcessGamePadState, while the fake devices answer the reads made by Update.
 * Recorder takes the callbacks of both layers, and ReportRecorder collects the asserts raised
 * while it is alive. A layer remembers the last state it was given, so the steps inside a test
 * depend on the ones before them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/directx/direct_input.h"
#include "engine/directx/xinput.h"
#include "support/report_recorder.h"
#include "support/scripted_input.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Every report as one line of text, in order.
class Recorder : public XInputUpdateCallback, public DirectInput::UpdateFunctor {
public:
    void OnButton(int pad, int button, bool isDown) override { Add("button", pad, button, isDown); }
    void OnAxis(int pad, int axis, float value) override {
        // std::to_string prints a float with six decimals, so expected lines are built with the
        // same call: 30 / 255.0f becomes "0.117647" on both sides.
        events.push_back("axis " + std::to_string(pad) + " " + std::to_string(axis) + " " + std::to_string(value));
    }
    void OnPad(int pad, int dpad, int32_t x, int32_t y) override { Add("dpad", pad, dpad, x, y); }
    void OnKeyboardKey(int k, int key, bool isDown) override { Add("key", k, key, isDown); }
    void OnMouseButton(int m, int button, bool isDown) override { Add("mouse", m, button, isDown); }
    // The cast drops any fraction, so a movement of -120 reads "-120" and not "-120.000000".
    void OnMouseAxis(int m, int axis, float value) override { Add("mouseaxis", m, axis, static_cast<int>(value)); }
    void OnGamePadButton(int g, int button, bool isDown) override { Add("padbutton", g, button, isDown); }
    void OnGamePadAxis(int g, int axis, float value) override {
        events.push_back("padaxis " + std::to_string(g) + " " + std::to_string(axis) + " " + std::to_string(value));
    }
    void OnGamePadPad(int g, int pov, int32_t x, int32_t y) override { Add("pov", g, pov, x, y); }

    // The fold appends the arguments from left to right with a space before each. A bool is
    // promoted to int, so OnButton(0, 6, true) becomes "button 0 6 1".
    template <class... Args>
    void Add(const char* kind, Args... args) {
        std::string line = kind;
        ((line += " " + std::to_string(args)), ...);
        events.push_back(line);
    }
    // The reports of one kind.
    std::vector<std::string> Of(const std::string& kind) const {
        std::vector<std::string> found;
        for (const std::string& e : events) {
            // The added space keeps "mouse" from also matching "mouseaxis". Position 0 limits
            // rfind to the start of the line.
            if (e.rfind(kind + " ", 0) == 0) found.push_back(e);
        }
        return found;
    }
    std::vector<std::string> events;
};

Platform::XINPUT_STATE Pad(uint32_t packet, uint16_t buttons = 0, int16_t lx = 0, int16_t ly = 0, int16_t rx = 0,
                           int16_t ry = 0, uint8_t lt = 0, uint8_t rt = 0) {
    Platform::XINPUT_STATE state;
    state.dwPacketNumber = packet;
    state.Gamepad.wButtons = buttons;
    state.Gamepad.sThumbLX = lx;
    state.Gamepad.sThumbLY = ly;
    state.Gamepad.sThumbRX = rx;
    state.Gamepad.sThumbRY = ry;
    state.Gamepad.bLeftTrigger = lt;
    state.Gamepad.bRightTrigger = rt;
    return state;
}

TEST(XInputTest, SamePacketNumberReportsNothing) {
    XInput input;
    Recorder recorder;
    // A new XInput counts packet 0 as already seen, so even a set button bit is ignored. Tests
    // that want a report start at packet 1 or later.
    input.ProcessState(&recorder, 0, Pad(0, 0x1000));
    EXPECT_TRUE(recorder.events.empty());
    input.ProcessState(&recorder, 0, Pad(5, 0x1000));
    EXPECT_EQ(recorder.Of("button"), std::vector<std::string>{"button 0 6 1"});
    EXPECT_EQ(recorder.Of("axis").size(), 6u);
    recorder.events.clear();
    // The button is up now, but the packet number alone decides whether a state is looked at, so
    // no release is reported.
    input.ProcessState(&recorder, 0, Pad(5, 0));
    EXPECT_TRUE(recorder.events.empty());
    ReportRecorder reports;
    // Packet 6 would be new, so only the pad index can stop this state: 4 is past the last pad, 3,
    // and gives one assert and no events.
    input.ProcessState(&recorder, 4, Pad(6));
    EXPECT_EQ(reports.Asserts().size(), 1u);
    EXPECT_TRUE(recorder.events.empty());
}

// A stick is zeroed only when both axes are inside; triggers below 30 read 0.
TEST(XInputTest, DeadZones) {
    struct Case {
        int16_t lx, ly, rx, ry;
        uint8_t lt;
        int16_t keptLX, keptLY, keptRX, keptRY;
        uint8_t keptLT;
    };
    // Each row holds the raw input, then the values that must be kept. In the first, ly = 100
    // survives because lx = 8000 is outside the zone. The largest zeroed values are 7848 on the
    // left stick, 8688 on the right and 29 on the trigger.
    const Case cases[] = {
        {8000, 100, 0, 0, 0, 8000, 100, 0, 0, 0},
        {7848, -7848, 0, 0, 0, 0, 0, 0, 0, 0},
        {7849, 0, 0, 0, 0, 7849, 0, 0, 0, 0},
        {0, 0, 8688, -8688, 29, 0, 0, 0, 0, 0},
        {0, 0, 8689, 0, 30, 0, 0, 8689, 0, 30},
    };
    // One XInput serves all the rows, so the number must grow with each; a repeated one would be
    // skipped and leave the previous row's state in place.
    uint32_t packet = 1;
    XInput input;
    for (const Case& c : cases) {
        Recorder recorder;
        input.ProcessState(&recorder, 2, Pad(packet++, 0, c.lx, c.ly, c.rx, c.ry, c.lt));
        // Reads the stored state, which shows that the dead zone changes what is kept and not just
        // what is reported.
        const Platform::XINPUT_GAMEPAD& kept = input.GetState(2).Gamepad;
        EXPECT_EQ(kept.sThumbLX, c.keptLX);
        EXPECT_EQ(kept.sThumbLY, c.keptLY);
        EXPECT_EQ(kept.sThumbRX, c.keptRX);
        EXPECT_EQ(kept.sThumbRY, c.keptRY);
        EXPECT_EQ(kept.bLeftTrigger, c.keptLT);
        const std::vector<std::string> axes = recorder.Of("axis");
        ASSERT_EQ(axes.size(), 6u);
        // Sticks are divided by 32767 and triggers by 255, after the dead zone: lx = 8000 is
        // reported as 0.244148.
        EXPECT_EQ(axes[0], "axis 2 0 " + std::to_string(c.keptLX / 32767.0f));
        EXPECT_EQ(axes[4], "axis 2 4 " + std::to_string(c.keptLT / 255.0f));
    }
}

TEST(XInputTest, DPadDirectionsAndButtonTable) {
    XInput input;
    // Starting at 9, a value no direction gives, shows that both outputs are written even when the
    // result is 0.
    int32_t x = 9, y = 9;
    input.GetDPadDirection(Pad(0, 0x0001 | 0x0004), x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    // Up and down held together cancel out to 0.
    input.GetDPadDirection(Pad(0, 0x0001 | 0x0002), x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    Recorder recorder;
    input.ProcessState(&recorder, 1, Pad(1, 0x0001 | 0x0008));
    EXPECT_EQ(recorder.Of("dpad"), std::vector<std::string>{"dpad 1 0 1 -1"});
    input.ProcessState(&recorder, 1, Pad(2, 0x0001 | 0x0008 | 0x0010));  // same direction, START down
    EXPECT_EQ(recorder.Of("dpad").size(), 1u);
    input.ProcessState(&recorder, 1, Pad(3, 0x8000));
    EXPECT_EQ(recorder.Of("dpad").back(), "dpad 1 0 0 0");
    // Direction bits never show up as buttons. START (0x0010) is index 0 and 0x8000 is index 9;
    // the third state releases the one and presses the other, reported in index order.
    EXPECT_EQ(recorder.Of("button"), (std::vector<std::string>{"button 1 0 1", "button 1 0 0", "button 1 9 1"}));
    ASSERT_EQ(input.GetButtonCount(), 10);
    EXPECT_EQ(input.GetButtonMask(6), 0x1000u);
}

// Installs itself as the process-wide pad source for as long as it lives. The destructor clears
// the source whatever it was before, so two of these must not overlap.
class FakePads : public Platform::XInputSource {
public:
    FakePads() { Platform::SetXInputSource(this); }
    ~FakePads() { Platform::SetXInputSource(nullptr); }
    uint32_t GetState(uint32_t pad, Platform::XINPUT_STATE& state) override {
        auto it = pads.find(pad);
        // A pad missing from the map reads as unplugged, so a test disconnects one by erasing its
        // entry.
        if (it == pads.end()) return Platform::ERROR_DEVICE_NOT_CONNECTED;
        state = it->second;
        return Platform::kInputOk;
    }
    std::map<uint32_t, Platform::XINPUT_STATE> pads;
};

// Pad 0 is read every frame, the others once connected; no pad exists without a source.
TEST(XInputTest, TheFramesReadWithAndWithoutPads) {
    XInput input;
    Recorder recorder;
    input.Update(&recorder);
    EXPECT_FALSE(input.IsConnected(0));
    EXPECT_TRUE(recorder.events.empty());
    FakePads pads;
    pads.pads[0] = Pad(1, 0x2000);
    pads.pads[1] = Pad(1, 0x4000);
    input.Update(&recorder);
    EXPECT_TRUE(input.IsConnected(0));
    // The source does have pad 1, but it is not read until SetConnected marks it.
    EXPECT_FALSE(input.IsConnected(1));
    EXPECT_EQ(recorder.Of("button"), std::vector<std::string>{"button 0 7 1"});
    input.SetConnected(1, true);
    input.Update(&recorder);
    EXPECT_EQ(recorder.Of("button").back(), "button 1 8 1");
    // The failed read alone clears the connected mark; nobody calls SetConnected(1, false).
    pads.pads.erase(1);
    input.Update(&recorder);
    EXPECT_FALSE(input.IsConnected(1));
    // The Core holds the engine's pads.
    ASSERT_NE(g_Core->GetXInput(), nullptr);
    EXPECT_FALSE(g_Core->GetXInput()->IsConnected(0));
}

Platform::DIJOYSTATE2 Joy() {
    Platform::DIJOYSTATE2 state{};
    // A zeroed point of view would mean straight up, since 0 maps to (0, -1), so the centred value
    // has to be set explicitly.
    for (uint32_t& pov : state.rgdwPOV) pov = 0xFFFFFFFFu;
    return state;
}

TEST(DirectInputTest, GamePadButtonsAxesAndPointOfView) {
    DirectInput input;
    Recorder recorder;
    Platform::DIJOYSTATE2 state = Joy();
    // Any non-zero byte counts as down, 0x80 and 1 alike; 127 is the last button index.
    state.rgbButtons[3] = 0x80;
    state.rgbButtons[127] = 1;
    // Magnitudes below 200 read 0 and the rest are divided by 1000: 199 gives 0, 200 gives 0.2 and
    // -200 gives -0.2.
    state.lX = 199;
    state.lY = 200;
    state.lZ = -200;
    state.lRz = -199;
    state.rglSlider[0] = 1000;
    state.rgdwPOV[0] = 9000;
    input.ProcessGamePadState(&recorder, state);
    EXPECT_EQ(recorder.Of("padbutton"), (std::vector<std::string>{"padbutton 0 3 1", "padbutton 0 127 1"}));
    const std::vector<std::string> axes = recorder.Of("padaxis");
    ASSERT_EQ(axes.size(), 7u);
    EXPECT_EQ(axes[0], "padaxis 0 0 " + std::to_string(0.0f));
    EXPECT_EQ(axes[1], "padaxis 0 1 " + std::to_string(0.2f));
    EXPECT_EQ(axes[2], "padaxis 0 2 " + std::to_string(-0.2f));
    EXPECT_EQ(axes[5], "padaxis 0 5 " + std::to_string(0.0f));
    EXPECT_EQ(axes[6], "padaxis 0 6 " + std::to_string(1.0f));
    EXPECT_EQ(recorder.Of("pov"), std::vector<std::string>{"pov 0 0 1 0"});

    // Unchanged: axes are reported again, buttons and the point of view are not.
    recorder.events.clear();
    input.ProcessGamePadState(&recorder, state);
    EXPECT_TRUE(recorder.Of("padbutton").empty());
    EXPECT_TRUE(recorder.Of("pov").empty());
    EXPECT_EQ(recorder.Of("padaxis").size(), 7u);
    // Centring the point of view is itself a change and is reported as 0 0. Button 127 stays held
    // and so adds no line.
    state.rgdwPOV[0] = 0xFFFFFFFFu;
    state.rgbButtons[3] = 0;
    input.ProcessGamePadState(&recorder, state);
    EXPECT_EQ(recorder.Of("pov"), std::vector<std::string>{"pov 0 0 0 0"});
    EXPECT_EQ(recorder.Of("padbutton"), std::vector<std::string>{"padbutton 0 3 0"});
}

TEST(DirectInputTest, PointOfViewDirections) {
    // Angles are hundredths of a degree, clockwise from up, with y growing downwards. Only the
    // eight exact values give a direction: 100, one degree off up, reads as centred.
    const std::vector<std::pair<uint32_t, std::pair<int, int>>> cases = {
        {0, {0, -1}},     {4500, {1, -1}},  {9000, {1, 0}},   {13500, {1, 1}}, {18000, {0, 1}},
        {22500, {-1, 1}}, {27000, {-1, 0}}, {31500, {-1, -1}}, {100, {0, 0}},  {0xFFFFFFFFu, {0, 0}},
    };
    for (const auto& [pov, direction] : cases) {
        int32_t x = 7, y = 7;
        DirectInput::GetPovDirection(pov, x, y);
        EXPECT_EQ(x, direction.first) << pov;
        EXPECT_EQ(y, direction.second) << pov;
    }
}

// Serves as keyboard, game pad or mouse, since the layer takes all three as the same device type.
class FakeKeyboard : public Platform::DirectInputDevice {
public:
    int32_t GetKeyName(Platform::DIPROPSTRING& property) override {
        // Copied before the answer is written, so the test can check the header the layer filled
        // in.
        last = property.diph;
        const std::u16string name = property.diph.dwObj == 57 ? u"SPACE" : u"";
        // Runs one step past the last character to write the terminating zero; an empty name
        // writes just that zero.
        for (size_t i = 0; i <= name.size(); ++i) property.wsz[i] = i < name.size() ? name[i] : 0;
        return 0;
    }
    int32_t GetGamePadState(Platform::DIJOYSTATE2& state) override {
        state = Joy();
        state.rgbButtons[0] = 1;
        return 0;
    }
    Platform::DIPROPHEADER last{};
};

TEST(DirectInputTest, KeyNamesComeFromTheKeyboardDevice) {
    DirectInput input;
    {
        ReportRecorder reports;
        EXPECT_TRUE(input.GetKeyName(57).IsEmpty());
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"m_pKeyboard != NULL"});
    }
    FakeKeyboard keyboard;
    input.SetKeyboard(&keyboard);
    EXPECT_EQ(std::u16string(input.GetKeyName(57).CStr()), u"SPACE");
    // The header's four 32-bit fields take 16 bytes and the 260 two-byte characters 520, together
    // 536.
    EXPECT_EQ(keyboard.last.dwSize, 536u);
    EXPECT_EQ(keyboard.last.dwHeaderSize, 16u);
    EXPECT_EQ(keyboard.last.dwObj, 57u);
    EXPECT_EQ(keyboard.last.dwHow, 0u);
    ReportRecorder reports;
    // The fake has no name for key 0, which raises the plain "false" assert; 256 fails the range
    // check instead.
    input.GetKeyName(0);
    input.GetKeyName(256);
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"false", u"keyID < 256"}));

    // The frame's read takes the controller's state and stamps the frame.
    Recorder recorder;
    // No game pad is set yet, so nothing is reported, but the frame is still counted.
    input.Update(&recorder);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(input.GetUpdateCounter(), 1);
    input.SetGamePad(&keyboard);
    input.Update(&recorder);
    EXPECT_EQ(recorder.Of("padbutton"), std::vector<std::string>{"padbutton 0 0 1"});
    EXPECT_EQ(input.GetUpdateCounter(), 2);
    // The fake is declared after the layer and so is destroyed first; the layer has to let go of
    // it while it still exists.
    input.ReleaseDevices();
}

// The keyboard's and the mouse's buffered events: every batch is read (a full one means more
// may wait), the keys keep their held bytes and the modifier tests read them.
TEST(DirectInputTest, BufferedKeysAndMouseEventsAndTheModifierTests) {
    Testing::ScriptedInput input;
    Recorder recorder;
    // A layer of the test's own, so that the program's frame stamp stays as it was.
    DirectInput layer;
    layer.SetKeyboard(&input.keyboard);
    layer.SetMouse(&input.mouse);
    EXPECT_FALSE(layer.IsShiftDown() || layer.IsCtrlDown() || layer.IsAltDown());
    // Seventy taps queue 140 key events and the two presses below make 142. A single Update has to
    // drain them all.
    for (int i = 0; i < 70; ++i) input.Tap(0x10);
    input.Press(DirectInput::kRightControl);
    input.Press(DirectInput::kLeftAlt);
    input.MouseMove(2, -120);
    input.MouseButton(1, true);
    layer.Update(&recorder);
    EXPECT_EQ(input.Pending(), 0);
    EXPECT_EQ(recorder.Of("key").size(), 142u);
    EXPECT_EQ(recorder.Of("key").back(), "key 0 56 1");
    EXPECT_EQ(recorder.Of("mouseaxis"), (std::vector<std::string>{"mouseaxis 0 2 -120"}));
    EXPECT_EQ(recorder.Of("mouse"), (std::vector<std::string>{"mouse 0 1 1"}));
    // The last event for this key was a release, so its held byte is back to 0 after all the taps.
    EXPECT_EQ(layer.GetKeyState(0x10), 0);
    EXPECT_EQ(layer.GetKeyState(DirectInput::kRightControl), 1);
    EXPECT_TRUE(layer.IsCtrlDown());
    EXPECT_TRUE(layer.IsAltDown());
    EXPECT_FALSE(layer.IsShiftDown());
    // Codes outside 0 to 255 read as not held.
    EXPECT_EQ(layer.GetKeyState(-1), 0);
    EXPECT_EQ(layer.GetKeyState(256), 0);
    // Held bytes carry over between updates, so Ctrl reads as up only once this release has been
    // processed.
    input.Release(DirectInput::kRightControl);
    input.Press(DirectInput::kLeftShift);
    layer.Update(&recorder);
    EXPECT_FALSE(layer.IsCtrlDown());
    EXPECT_TRUE(layer.IsShiftDown());
    layer.ReleaseDevices();
}

TEST(DirectInputTest, DevicesStillHeldAtDestructionAreReported) {
    FakeKeyboard keyboard;
    ReportRecorder reports;
    {
        DirectInput input;
        // Left set on purpose: the layer's destructor runs at the closing brace, while the outer
        // ReportRecorder is still there to catch the assert.
        input.SetMouse(&keyboard);
    }
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"m_pMouse == NULL"});
    // The tests here update only layers of their own. An Update on the global one earlier in the
    // same run would make this fail.
    EXPECT_EQ(g_DirectInput.GetUpdateCounter(), 0);
}

}  // namespace
}  // namespace Zorv

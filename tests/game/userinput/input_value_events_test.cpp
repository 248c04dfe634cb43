// Axis values reach every input bound to the control whatever the change handler answers, and
// never complete an awaited binding; a press while a binding is awaited goes to its inputs as
// usual, and the release that completes the binding goes to none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/userinput/user_input_system.h"
#include "support/file_bytes.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Device = UserInputSystem::Device;

// Keeps the id of every change handed on and answers "handled" to all of them.
class HandlingEverything : public UserInputChangeHandler {
public:
    bool OnUserInputChanged(UserInput& input) override {
        ids.push_back(input.m_ID);
        return true;
    }
    std::vector<int> ids;
};

class InputValueEvents : public testing::Test {
protected:
    InputValueEvents() { system.SetChangeHandler(&handler); }

    HeadlessGame game;
    UserInputSystem system;
    HandlingEverything handler;
    ReportRecorder reports;
};

TEST_F(InputValueEvents, EveryInputBoundToAMouseAxisTakesTheDeltaWhateverTheHandlerAnswers) {
    system.m_UserInputMappings[UserInputID::SCROLLWHEEL].AddMapping(Device::MOUSE_AXIS, 2, false, false, false);
    system.m_UserInputMappings[UserInputID::CURSOR_MOVE_X].AddMapping(Device::MOUSE_AXIS, 2, true, false, false);
    system.OnDeltaEvent(2, 3.5f);
    EXPECT_EQ(system.m_UserInputs[UserInputID::CURSOR_MOVE_X].deltaValue, 3.5f);
    EXPECT_EQ(system.m_UserInputs[UserInputID::SCROLLWHEEL].deltaValue, 3.5f);
    EXPECT_EQ(handler.ids, (std::vector<int>{UserInputID::CURSOR_MOVE_X, UserInputID::SCROLLWHEEL}))
        << "in id order, both, though the first was handled";
    handler.ids.clear();
    system.OnDeltaEvent(1, 9.0f);
    EXPECT_TRUE(handler.ids.empty()) << "an axis bound to nothing";
    EXPECT_EQ(system.m_UserInputs[UserInputID::SCROLLWHEEL].deltaValue, 3.5f);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(InputValueEvents, AnAwaitedBindingIgnoresValuesAndPressesAndTakesTheNextRelease) {
    constexpr int kKey = 0x1E;
    const int pressed = UserInputID::ACTION_CAPITALSHIP_STOP;
    const int awaited = UserInputID::CURSOR_BUTTON_0;
    system.m_UserInputMappings[pressed].AddMapping(Device::KEYBOARD, kKey, false, false, false);
    system.m_UserInputIDBeingMapped = awaited;
    FixedString<256> file;
    system.GetMappingsFileName(file);

    // Values of an axis, a gamepad axis or a pad complete nothing.
    system.OnDeltaEvent(0, 1.0f);
    system.OnAxisEvent(0, 0.5f);
    const int32_t pair[2] = {1, -1};
    system.OnPadEvent(0, pair);
    EXPECT_EQ(system.m_UserInputIDBeingMapped, awaited);

    // A press is handled as usual.
    system.OnButtonEvent(Device::KEYBOARD, kKey, true);
    EXPECT_TRUE(system.m_UserInputs[pressed].isDown);
    EXPECT_EQ(handler.ids, std::vector<int>{pressed});
    EXPECT_EQ(system.m_UserInputIDBeingMapped, awaited);
    EXPECT_TRUE(ReadBytes(std::u16string(file.CStr())).empty()) << "nothing saved yet";

    // The release becomes the awaited input's binding, is saved, and reaches no input.
    system.OnButtonEvent(Device::KEYBOARD, kKey, false);
    EXPECT_EQ(system.m_UserInputIDBeingMapped, UserInputID::Invalid);
    const UserInputSystem::UserInputMappings::MappingInfo* binding =
        system.m_UserInputMappings[awaited].FindMapping(Device::KEYBOARD, kKey);
    ASSERT_NE(binding, nullptr);
    EXPECT_FALSE(binding->isAltDown || binding->isCtrlDown || binding->isShiftDown);
    EXPECT_FALSE(ReadBytes(std::u16string(file.CStr())).empty()) << "the key-binding file is written";
    EXPECT_EQ(handler.ids, std::vector<int>{pressed});
    EXPECT_TRUE(system.m_UserInputs[pressed].isDown) << "the release went to no input";
    EXPECT_FALSE(system.m_UserInputs[awaited].isDown);
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing

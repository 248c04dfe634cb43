// The screenshot key: the main camera saves a tiled screenshot under the first free name and
// the chat tells the player that name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/string/string_system.h"
#include "game/core/user_input_id.h"
#include "game/render/galaxy_camera.h"
#include "game/userinput/user_input_system.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"
#include "support/fake_device.h"
#include "support/scripted_input.h"
#include "support/selection_fixture.h"

namespace Zorv {
namespace {

using Device = UserInputSystem::Device;
constexpr int kKeyP = 0x19;

class ScreenshotKeyTest : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override {}
    void SetUpGame() override { system.SetChangeHandler(&system); }

    Testing::ScriptedInput input;
    UserInputSystem system;
    Testing::ReportRecorder reports;
};

TEST_F(ScreenshotKeyTest, TheChatNamesTheFileTheScreenshotWasSavedUnder) {
    for (const char* name : {"HighRes00000.bmp", "HighRes00001.bmp"}) {
        game.GetFolder().WriteBytes(std::string("User/My Games/Zorvanth/Vyre Mutinance/ScreenShot/") + name, "BM");
    }
    GalaxyCamera::SetHighResScreenShotCounter(0);
    system.m_UserInputMappings[UserInputID::TakeHighResScreenShot].AddMapping(Device::KEYBOARD, kKeyP, false, false, false);
    Testing::DataFolder strings;
    strings.StartStrings({{"IDS_NOTIFY_SCREENSHOT_TAKEN", "Screenshot saved as %s."}});
    Testing::RecordingChatWindow chat;
    input.Press(kKeyP);
    system.Update();
    input.Release(kKeyP);
    system.Update();
    // The first free name is the third; the line carries it, not the next one to try.
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{u"Screenshot saved as HighRes00002."});
    EXPECT_EQ(GalaxyCamera::GetHighResScreenShotCounter(), 3);
}

}  // namespace
}  // namespace Zorv

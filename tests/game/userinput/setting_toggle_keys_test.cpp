// The keys that switch an interface setting: each released key flips its setting, writes the
// settings file (the info-card switch has no key of its own), and the free-look key hands its new value to the main camera; the auto-place
// key also has the action grid rebuilt. Driven by scripted key events through the input update.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/settings.h"
#include "engine/string/string_library.h"
#include "game/core/user_input_id.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/userinput/user_input_system.h"
#include "support/file_bytes.h"
#include "support/report_recorder.h"
#include "support/scripted_input.h"
#include "support/selection_fixture.h"

namespace Zorv {
namespace {

using U = UserInputID;
using Device = UserInputSystem::Device;

constexpr int kKeyA = 0x1E;

int SettingIndex(const Char* key) {
    for (int i = 0; i < Settings::MAX_SIZE; ++i) {
        if (StringLibrary::Compare(Settings::GetKeyName(i), key) == 0) return i;
    }
    return -1;
}

class SettingToggleKeysTest : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override {}
    void SetUpGame() override {
        game.AttachCommandSystem();
        system.SetChangeHandler(&system);
        wasSetUp = g_Settings->IsSetup();
        g_Settings->SetIsSetup(true);
        FixedString<260> name;
        g_Settings->GetFileName(name.GetBuffer());
        settingsFile = Testing::OsPath(name.CStr());
    }
    void TearDown() override {
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(wasSetUp);
        std::error_code ignored;
        std::filesystem::remove(settingsFile, ignored);
        SelectionFixture::TearDown();
    }
    // A key bound to the input alone, pressed and released in two input updates.
    void TapBound(int id) {
        system.m_UserInputMappings[id].m_Mappings.Clear();
        system.m_UserInputMappings[id].AddMapping(Device::KEYBOARD, kKeyA, false, false, false);
        input.Press(kKeyA);
        system.Update();
        input.Release(kKeyA);
        system.Update();
        system.m_UserInputMappings[id].m_Mappings.Clear();
    }
    bool SettingsFileWritten() const { return std::filesystem::exists(settingsFile); }
    void ForgetSettingsFile() {
        std::error_code ignored;
        std::filesystem::remove(settingsFile, ignored);
    }

    Testing::ScriptedInput input;
    UserInputSystem system;
    Testing::ReportRecorder reports;
    bool wasSetUp = false;
    std::string settingsFile;
};

TEST_F(SettingToggleKeysTest, EachKeyFlipsItsSettingAndWritesTheSettingsFile) {
    const struct {
        int id;
        const Char* setting;
    } cases[] = {
        {U::ActionCameraToggleFreeLook, u"IsCameraFreeRotateEnabled"},
        {U::ActionCameraToggleZoomToCursor, u"IsCameraZoomToCursor"},
        {U::ActionToggleShowConnections, u"ShowConnections"},
        {U::ActionToggleShowNames, u"ShowNames"},
        {U::ActionToggleEmpireWindowStacked, u"IsEmpireWindowStacked"},
        {U::ActionToggleShowMainViewIcons, u"ShowMainViewIcons"},
        {U::ActionToggleTeamColors, u"ShowTeamColors"},
        {U::ActionToggleIsAutoPlaceModuleActive, u"IsAutoPlaceModuleActive"},
    };
    for (const auto& c : cases) {
        const int setting = SettingIndex(c.setting);
        ASSERT_GE(setting, 0) << StringConvert::ToUtf8(U::ToString(c.id));
        const bool before = g_Settings->GetBool(setting);
        for (bool expected : {!before, before}) {
            ForgetSettingsFile();
            TapBound(c.id);
            EXPECT_EQ(g_Settings->GetBool(setting), expected) << StringConvert::ToUtf8(c.setting);
            EXPECT_TRUE(SettingsFileWritten()) << StringConvert::ToUtf8(c.setting);
            EXPECT_EQ(game.GetGalaxy().GetTutorial().GetEvents().actionId, c.id);
        }
    }
    // The info-card switch is the options screen's; its key does nothing.
    const int infoCards = SettingIndex(u"ShowInfoCards");
    const bool shown = g_Settings->GetBool(infoCards);
    ForgetSettingsFile();
    TapBound(U::ActionToggleShowInfoCards);
    EXPECT_EQ(g_Settings->GetBool(infoCards), shown);
    EXPECT_FALSE(SettingsFileWritten());
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(SettingToggleKeysTest, FreeLookReachesTheMainCameraAndAutoPlaceRebuildsTheGrid) {
    const CameraController& camera = g_CameraSystem.GetCameraController(0);
    const bool before = camera.IsFreeRotateActive();
    TapBound(U::ActionCameraToggleFreeLook);
    EXPECT_EQ(camera.IsFreeRotateActive(), !before);
    TapBound(U::ActionCameraToggleFreeLook);
    EXPECT_EQ(camera.IsFreeRotateActive(), before);

    const int rebuilds = display.gridRebuilds;
    TapBound(U::ActionToggleIsAutoPlaceModuleActive);
    EXPECT_GT(display.gridRebuilds, rebuilds);
    // A plain display setting leaves the grid alone.
    const int afterAutoPlace = display.gridRebuilds;
    TapBound(U::ActionToggleShowNames);
    EXPECT_EQ(display.gridRebuilds, afterAutoPlace);
}

}  // namespace
}  // namespace Zorv

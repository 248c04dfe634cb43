// The effect tab's texture-quality buttons of the sample game's options screen, clicked as the
// mouse reports it: each of the seven edits its own setting, a left click steps the level up
// and a right click down (wrapping through the five levels), a value outside them is brought
// back, and every click writes the settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/settings.h"
#include "engine/string/string_library.h"
#include "game/player/game_setup.h"
#include "support/report_recorder.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/options_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/screen_records.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

int CountSettingsSaves(const ReportRecorder& reports) {
    int saves = 0;
    for (const ReportRecorder::Report& report : reports.All()) {
        saves += report.kind == ReportRecorder::Kind::Log && report.text.rfind(u"Settings Saved: ", 0) == 0;
    }
    return saves;
}

TEST(TextureQualityClicksTest, EachButtonStepsItsOwnSettingByTheButtonClickedAndWritesTheSettings) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.Frames(120);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    auto* menu = static_cast<MainMenuScreen*>(g_FrontEnd->GetScreen(GameSetup::kScreenMainMenu));
    ASSERT_TRUE(whole.Click(menu->optionsButton));
    whole.Frames(10);
    ASSERT_TRUE(FrontEndShows(FrontEnd::kOptionsScreen));
    // The sample's screenshot-mode button of the interface tab has empty on and off texts,
    // and painting it looks the empty id up: that one report is not this test's concern.
    whole.Reports().Clear();
    auto* options = static_cast<OptionsScreen*>(g_FrontEnd->GetScreen(FrontEnd::kOptionsScreen));
    EffectOptionsTabContentWindow& effects = options->effectOptions;
    TabWindow& tabs = options->GetTabWindow();
    bool clickedTab = false;
    for (int i = 0; i < tabs.GetTabCount() && !clickedTab; ++i) {
        if (tabs.GetTabButton(i)->content != &effects) continue;
        ASSERT_TRUE(whole.Click(*tabs.GetTabButton(i)));
        clickedTab = true;
    }
    ASSERT_TRUE(clickedTab);
    whole.Frames(2);
    ASSERT_TRUE(effects.IsVisibleInTree());
    whole.ExpectNoFaults("choosing the effect tab");

    const char* const settingNames[] = {
        "TextureQualityForPlanetColor", "TextureQualityForShipColor",   "TextureQualityForShipData",
        "TextureQualityForShipBump",    "TextureQualityForModuleColor", "TextureQualityForModuleData",
        "TextureQualityForModuleBump",
    };
    ASSERT_EQ(EffectOptionsTabContentWindow::kTextureButtonCount, 7);
    for (int b = 0; b < 7; ++b) {
        TextureQualitySettingButton& button = *effects.GetTextureButton(b);
        const int setting = button.settingIndex;
        ASSERT_EQ(StringConvert::ToUtf8(Settings::GetKeyName(setting)), settingNames[b]) << b;
        const Rectangle area = WholeGame::ScreenArea(button);
        // Two of the sample's buttons reach past the right edge of a 1024-wide screen: the
        // click goes to the middle of the part that is shown.
        const int right = std::min(area.right, 1024);
        ASSERT_LT(area.left, right) << settingNames[b];
        const Point middle{(area.left + right) / 2, (area.top + area.bottom) / 2};
        struct Case {
            int value;
            int mouseButton;
            int expected;
        };
        // Left (0) steps up, right (1) steps down, both wrapping; 7 is outside the levels.
        const Case cases[] = {{4, 0, 0}, {0, 1, 4}, {2, 0, 3}, {3, 1, 2}, {7, 0, 3}, {-6, 1, 3}};
        for (const Case& c : cases) {
            g_Settings->SetInt(setting, c.value);
            if (c.value < 0 || c.value > 4) {
                EXPECT_EQ(button.GetText(), nullptr) << settingNames[b] << " " << c.value;
                EXPECT_EQ(button.GetIconBrush(), nullptr) << settingNames[b] << " " << c.value;
            }
            ReportRecorder reports;
            ASSERT_TRUE(whole.ClickAt(middle, c.mouseButton));
            EXPECT_EQ(g_Settings->GetInt(setting), c.expected)
                << settingNames[b] << " at " << c.value << " mouse button " << c.mouseButton;
            EXPECT_EQ(CountSettingsSaves(reports), 1) << settingNames[b] << " every click writes the settings file";
            for (const ReportRecorder::Report& report : reports.All()) {
                EXPECT_EQ(report.kind, ReportRecorder::Kind::Log) << StringConvert::ToUtf8(report.text);
            }
        }
        g_Settings->SetInt(setting, 3);
    }
    whole.ExpectNoFaults("clicking the texture-quality buttons");
}

}  // namespace
}  // namespace Zorv::Testing

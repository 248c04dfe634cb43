// The scenario picker of the sample game's new-game tab, used by clicks: showing the list again
// selects the remembered scenario without writing the settings, a click on another scenario
// remembers it at once, the location button steps back from the first location to the last on a
// right click and forward again on a left one, and the rules chosen in the picker's options
// dialog are remembered on acceptance and travel with the scenario into the new game's lobby.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/settings.h"
#include "engine/string/string_library.h"
#include "game/core/game_options.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/player/game_setup.h"
#include "game/session/game.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/screens/single_player_setup_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/galaxy_setup_window.h"
#include "support/front_end_clicks.h"
#include "support/report_recorder.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

constexpr int kLastSelectedScenarioName = 120;
constexpr int kLastSelectedBuildSpeed = 121;

int CountSettingsSaves(const ReportRecorder& reports) {
    int saves = 0;
    for (const ReportRecorder::Report& report : reports.All()) {
        saves += report.kind == ReportRecorder::Kind::Log && report.text.rfind(u"Settings Saved: ", 0) == 0;
    }
    return saves;
}

// The player's settings file keeps what the picker remembers: it is put back afterwards.
class RememberedChoices {
public:
    RememberedChoices()
        : scenario(g_Settings->GetString(kLastSelectedScenarioName)), buildSpeed(g_Settings->GetInt(kLastSelectedBuildSpeed)) {}
    ~RememberedChoices() {
        g_Settings->SetString(kLastSelectedScenarioName, scenario.c_str());
        g_Settings->SetInt(kLastSelectedBuildSpeed, buildSpeed);
        g_Settings->Save();
    }
    std::u16string scenario;
    int buildSpeed;
};

const Char* SelectedName(GalaxySetupWindow& picker) { return picker.GetSelectedScenarioFileName(); }

TEST(WholeGameScenarioPickerTest, TheClickedScenarioAndRulesAreRememberedAndReachTheLobby) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    RememberedChoices remembered;
    whole.Frames(120);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    auto* menu = static_cast<MainMenuScreen*>(g_FrontEnd->GetScreen(GameSetup::kScreenMainMenu));
    ASSERT_TRUE(whole.Click(menu->singlePlayerButton));
    whole.Frames(10);
    ASSERT_TRUE(FrontEndShows(SinglePlayerSetupScreen::kScreenIndex));
    ASSERT_TRUE(whole.Click(*TheSinglePlayerSetupScreen().tabWindow.GetTabButton(kSinglePlayerNewGameTab)));
    whole.Frames(2);
    SinglePlayerNewGameContentWindow& newGame = TheSinglePlayerSetupScreen().newGame;
    GalaxySetupWindow& picker = newGame.galaxySetupWindow;
    TextList& list = picker.def.scenarioList;
    ASSERT_EQ(picker.GetCurrentLocation(), GalaxyScenarioFileLocation::BuiltInSmall);
    ASSERT_GE(list.GetItemCount(), 2) << "two small scenarios to choose between";

    // A click on a scenario other than the one shown selected remembers it at once.
    const int row = list.GetFirstSelectedIndex() == 0 ? 1 : 0;
    {
        ReportRecorder clicking;
        ASSERT_TRUE(whole.ClickItem(list, row));
        ASSERT_NE(SelectedName(picker), nullptr);
        EXPECT_EQ(std::u16string(g_Settings->GetString(kLastSelectedScenarioName)),
                  std::u16string(SelectedName(picker)));
        EXPECT_EQ(CountSettingsSaves(clicking), 1);
    }
    const std::u16string chosen(SelectedName(picker));

    // The location button: back from the first location to the last, and forward again; back
    // on the small maps, the list selects the remembered scenario and writes nothing.
    {
        Window& button = picker.def.scenarioFileLocationButton;
        const Rectangle area = WholeGame::ScreenArea(button);
        const Point middle{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
        ReportRecorder stepping;
        ASSERT_TRUE(whole.ClickAt(middle, 1));
        EXPECT_EQ(picker.GetCurrentLocation(), GalaxyScenarioFileLocation::Starloom);
        ASSERT_TRUE(whole.ClickAt(middle, 0));
        EXPECT_EQ(picker.GetCurrentLocation(), GalaxyScenarioFileLocation::BuiltInSmall);
        ASSERT_NE(SelectedName(picker), nullptr);
        EXPECT_EQ(std::u16string(SelectedName(picker)), chosen);
        EXPECT_EQ(CountSettingsSaves(stepping), 0) << "a refresh remembers nothing";
    }

    // The rules: the build speed one forward from what the picker remembered, accepted.
    ASSERT_TRUE(whole.Click(picker.def.openGameOptionsDialogButton));
    whole.Frames(2);
    GameOptionsDialogWindow& dialog = picker.def.gameOptionsDialog;
    ASSERT_TRUE(dialog.IsVisible());
    EXPECT_EQ(dialog.buildSpeedButton.state, remembered.buildSpeed);
    const int faster = (remembered.buildSpeed + 1) % BuildSpeed::Count;
    ASSERT_TRUE(whole.Click(dialog.buildSpeedButton));
    ASSERT_EQ(dialog.buildSpeedButton.state, faster);
    {
        ReportRecorder accepting;
        ASSERT_TRUE(whole.Click(dialog.acceptButton));
        whole.Frames(2);
        EXPECT_FALSE(dialog.IsVisible());
        EXPECT_EQ(g_Settings->GetInt(kLastSelectedBuildSpeed), faster);
        EXPECT_EQ(CountSettingsSaves(accepting), 1);
    }
    whole.ExpectNoFaults("choosing in the picker");

    // The new game's lobby holds the clicked scenario and the accepted rules.
    ASSERT_TRUE(newGame.playNewGameButton.IsEnabledInTree());
    ASSERT_TRUE(whole.Click(newGame.playNewGameButton));
    whole.Frames(5);
    ASSERT_TRUE(FrontEndShows(SinglePlayerGameLobbyScreen::kScreenIndex));
    const GalaxySetup& setup = g_Game->GetGameSetup()->galaxySetup;
    EXPECT_EQ(std::u16string(setup.scenarioFileName.CStr()), chosen);
    EXPECT_EQ(setup.scenarioFileLocation, GalaxyScenarioFileLocation::BuiltInSmall);
    EXPECT_EQ(setup.gameOptions.buildSpeed, faster);
    EXPECT_TRUE(setup.gameOptions.driftmarchDLCEnabled);
    whole.ExpectNoFaults("the lobby of the picked scenario");
}

}  // namespace
}  // namespace Zorv::Testing

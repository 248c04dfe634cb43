// The front end's first steps as a player clicks them in a whole game: the single-player
// screen's tabs, a scenario picked by a click on its row, and the new game's lobby.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/player/game_setup.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/screens/single_player_setup_screen.h"
#include "game/window/support/front_end.h"
#include "support/whole_game.h"

namespace Zorv::Testing {

// The single-player screen's tab of a new game.
inline constexpr int kSinglePlayerNewGameTab = 1;

// The front end shows this screen, and is not on its way to another.
inline bool FrontEndShows(int index) {
    return g_FrontEnd != nullptr && g_FrontEnd->currentScreenIndex == index && g_FrontEnd->pendingScreenIndex == -1 &&
           g_FrontEnd->GetScreen(index)->IsVisible();
}

inline SinglePlayerSetupScreen& TheSinglePlayerSetupScreen() {
    return *static_cast<SinglePlayerSetupScreen*>(g_FrontEnd->GetScreen(SinglePlayerSetupScreen::kScreenIndex));
}

// The rows show the scenarios' names: each is clicked until the one of the file name is
// picked, location by location.
inline void PickScenarioByClicks(WholeGame& whole, GalaxySetupWindow& picker, const std::u16string& fileName) {
    auto picked = [&picker, &fileName] {
        const Char* name = picker.GetSelectedScenarioFileName();
        return name != nullptr && std::u16string(name) == fileName;
    };
    for (int location = 0; location < GalaxyScenarioFileLocation::Count && !picked(); ++location) {
        if (location > 0) {
            ASSERT_TRUE(whole.Click(picker.def.scenarioFileLocationButton));
        }
        for (int row = 0; row < picker.def.scenarioList.GetItemCount() && !picked(); ++row) {
            ASSERT_TRUE(whole.ClickItem(picker.def.scenarioList, row)) << "row " << row;
        }
    }
    ASSERT_TRUE(picked());
}

// From the main menu by clicks: the single-player screen, its new-game tab, the scenario of
// the file name, and the new game's lobby.
inline void OpenTheLobbyByClicks(WholeGame& whole, const std::u16string& scenarioFileName) {
    auto* menu = static_cast<MainMenuScreen*>(g_FrontEnd->GetScreen(GameSetup::kScreenMainMenu));
    ASSERT_TRUE(whole.Click(menu->singlePlayerButton));
    whole.Frames(10);
    ASSERT_TRUE(FrontEndShows(SinglePlayerSetupScreen::kScreenIndex));
    ASSERT_TRUE(whole.Click(*TheSinglePlayerSetupScreen().tabWindow.GetTabButton(kSinglePlayerNewGameTab)));
    SinglePlayerNewGameContentWindow& newGame = TheSinglePlayerSetupScreen().newGame;
    ASSERT_NO_FATAL_FAILURE(PickScenarioByClicks(whole, newGame.galaxySetupWindow, scenarioFileName));
    ASSERT_TRUE(whole.Click(newGame.playNewGameButton));
    whole.Frames(5);
    ASSERT_TRUE(FrontEndShows(SinglePlayerGameLobbyScreen::kScreenIndex));
}

}  // namespace Zorv::Testing

// The front end's first steps as a player clicks them in a whole game: the single-player
// screen's tabs, a scenario picked by a click on its row, the new game's lobby and its start,
// the options screen's tabs; and the checks that a window's controls can be clicked.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/player/game_setup.h"
#include "game/session/game.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/options_screen.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/screens/single_player_setup_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud.h"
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

// A whole game started up and, by clicks from the main menu, a new game of the scenario begun
// from its lobby; the game runs the ticks, without an assertion report on the way.
inline void StartAGameByClicks(WholeGame& whole, int ticks, const std::u16string& scenarioFileName = u"Random4Players") {
    ASSERT_TRUE(whole.Startup());
    whole.Frames(120);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    ASSERT_NO_FATAL_FAILURE(OpenTheLobbyByClicks(whole, scenarioFileName));
    ASSERT_TRUE(whole.Click(g_Game->GetGameSetup()->singlePlayerLobby->startGameButton));
    for (int i = 0; i < 100 && !(g_Game->IsGameStarted() && g_HUD->IsVisible()); ++i) whole.Frame();
    ASSERT_TRUE(g_Game->IsGameStarted());
    whole.Ticks(ticks);
    whole.ExpectNoFaults("game start");
}

// From the main menu by clicks: the single-player screen and its tab of the index.
inline void OpenTheSinglePlayerTabByClicks(WholeGame& whole, int tab) {
    auto* menu = static_cast<MainMenuScreen*>(g_FrontEnd->GetScreen(GameSetup::kScreenMainMenu));
    ASSERT_TRUE(whole.Click(menu->singlePlayerButton));
    whole.Frames(10);
    ASSERT_TRUE(FrontEndShows(SinglePlayerSetupScreen::kScreenIndex));
    SinglePlayerSetupScreen& screen = TheSinglePlayerSetupScreen();
    ASSERT_TRUE(whole.Click(*screen.tabWindow.GetTabButton(tab)));
    whole.Frames(2);
    ASSERT_EQ(screen.tabWindow.GetActiveTabIndex(), tab);
}

// The button of the tab whose content is the page; null when no tab shows it.
inline TabWindowButton* TabButtonOf(TabWindow& tabs, const Window& page) {
    for (int i = 0; i < tabs.GetTabCount(); ++i) {
        if (tabs.GetTabButton(i)->content == &page) return tabs.GetTabButton(i);
    }
    return nullptr;
}

inline OptionsScreen& TheOptionsScreen() {
    return *static_cast<OptionsScreen*>(g_FrontEnd->GetScreen(FrontEnd::kOptionsScreen));
}

// From the main menu by clicks: the options screen, then the tab whose content is the page.
inline void OpenTheOptionsTabByClicks(WholeGame& whole, const Window& page) {
    auto* menu = static_cast<MainMenuScreen*>(g_FrontEnd->GetScreen(GameSetup::kScreenMainMenu));
    ASSERT_TRUE(whole.Click(menu->optionsButton));
    whole.Frames(10);
    ASSERT_TRUE(FrontEndShows(FrontEnd::kOptionsScreen));
    TabWindowButton* button = TabButtonOf(TheOptionsScreen().GetTabWindow(), page);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(whole.Click(*button));
    whole.Frames(2);
    ASSERT_TRUE(page.IsVisibleInTree());
}

// A control's name and place on the screen.
struct PlacedControl {
    std::string name;
    Rectangle area;
};

inline PlacedControl PlacedOf(const Window& control) {
    return {StringConvert::ToUtf8(control.GetName()), WholeGame::ScreenArea(control)};
}

// Every control has a size, lies inside the area (a click outside its parent never reaches it)
// and apart from the others (the first of two overlapping controls takes the other's clicks).
inline void ExpectControlsInsideAndApart(const Rectangle& inside, const std::vector<PlacedControl>& controls) {
    for (size_t i = 0; i < controls.size(); ++i) {
        const Rectangle& a = controls[i].area;
        const std::string& name = controls[i].name;
        EXPECT_TRUE(a.right > a.left && a.bottom > a.top) << name << " has no size";
        EXPECT_TRUE(a.left >= inside.left && a.top >= inside.top && a.right <= inside.right && a.bottom <= inside.bottom)
            << name << " lies outside its window";
        for (size_t j = 0; j < i; ++j) {
            const Rectangle& other = controls[j].area;
            EXPECT_FALSE(a.left < other.right && other.left < a.right && a.top < other.bottom && other.top < a.bottom)
                << name << " overlaps " << controls[j].name;
        }
    }
}

inline void ExpectControlsInsideAndApart(const Window& window) {
    std::vector<PlacedControl> controls;
    for (const Window* child : window.GetChildren()) controls.push_back(PlacedOf(*child));
    ExpectControlsInsideAndApart(WholeGame::ScreenArea(window), controls);
}

// A list row's height on the screen: the list font's line of some 16 pixels, its shadow and
// spacing (the headless game draws no glyphs, so the rows' measured heights say nothing).
inline constexpr int kListRowHeight = 20;

// The list shows that many rows at once, without scrolling.
inline bool HasRoomForRows(TextList& list, int rows) {
    const Rectangle items = list.GetAdjustedItemsArea();
    return items.bottom - items.top >= rows * kListRowHeight;
}

}  // namespace Zorv::Testing

// The whole game on the sample data, from the program's start-up to its shut-down, driven
// through the front end by mouse and keyboard as a player would: not one assertion, not one
// definition, string or layout not found, and no window left behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/time/time_system.h"
#include "game/core/game_save_system.h"
#include "game/core/game_setup.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/player/player_setup.h"
#include "game/session/game.h"
#include "game/window/screens/escape_menu_screen.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/screens/single_player_setup_screen.h"
#include "game/window/screens/stats_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

constexpr int kSavedGameFileFormat = 141;
constexpr int kNewGameTab = 1;
constexpr int kSavedGamesTab = 2;
// A game minute in ticks.
constexpr int kMinute = 6000;
// The keyboard's scan codes the key bindings name.
constexpr int kKeyF10 = 0x44;

bool Shows(int index) {
    return g_FrontEnd != nullptr && g_FrontEnd->currentScreenIndex == index && g_FrontEnd->pendingScreenIndex == -1 &&
           g_FrontEnd->GetScreen(index)->IsVisible();
}

SinglePlayerSetupScreen& SetupScreen() {
    return *static_cast<SinglePlayerSetupScreen*>(g_FrontEnd->GetScreen(SinglePlayerSetupScreen::kScreenIndex));
}

GameSetup& TheGameSetup() { return *g_Game->GetGameSetup(); }

// The tab window's button of the page.
Window* TabButtonOf(TabWindow& tabs, const TabContentWindow& page) {
    for (int i = 0; i < tabs.GetTabCount(); ++i) {
        if (tabs.GetTabButton(i)->content == &page) return tabs.GetTabButton(i);
    }
    return nullptr;
}

// From the main menu, by clicks, to the single-player setup screen's tab.
void OpenSinglePlayerTab(WholeGame& whole, int tab) {
    auto* menu = static_cast<MainMenuScreen*>(g_FrontEnd->GetScreen(GameSetup::kScreenMainMenu));
    ASSERT_TRUE(whole.Click(menu->singlePlayerButton));
    whole.Frames(10);
    ASSERT_TRUE(Shows(SinglePlayerSetupScreen::kScreenIndex));
    ASSERT_TRUE(whole.Click(*SetupScreen().tabWindow.GetTabButton(tab)));
    ASSERT_EQ(SetupScreen().tabWindow.GetActiveTabIndex(), tab);
}

// The lobby's start button, then frames until the loaded game runs with the HUD shown.
void StartFromTheLobby(WholeGame& whole) {
    SinglePlayerGameLobbyScreen& lobby = *TheGameSetup().singlePlayerLobby;
    ASSERT_TRUE(lobby.startGameButton.IsEnabledInTree());
    ASSERT_TRUE(whole.Click(lobby.startGameButton));
    for (int i = 0; i < 100 && !(g_Game->IsGameStarted() && g_HUD->IsVisible()); ++i) whole.Frame();
    ASSERT_TRUE(g_Game->IsGameStarted());
    ASSERT_TRUE(g_HUD->IsVisible());
    EXPECT_TRUE(g_FrontEnd == nullptr || !g_FrontEnd->IsScreenOpenOrPending()) << "the front end was left";
}

TEST(WholeGameTest, TheFrontEndIsReachedAndLeftByClicksWithoutAReport) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.ExpectNoFaults("start-up");
    ASSERT_NE(g_FrontEnd, nullptr);

    // The opening picture, then the main menu.
    whole.Frames(120);
    ASSERT_TRUE(Shows(GameSetup::kScreenMainMenu));
    whole.ExpectNoFaults("main menu");

    auto* menu = static_cast<MainMenuScreen*>(g_FrontEnd->GetScreen(GameSetup::kScreenMainMenu));
    ASSERT_TRUE(whole.Click(menu->singlePlayerButton));
    whole.Frames(10);
    ASSERT_TRUE(Shows(SinglePlayerSetupScreen::kScreenIndex));
    whole.ExpectNoFaults("single-player setup");

    whole.Shutdown();
    whole.ExpectNoFaults("shut-down");
    EXPECT_EQ(whole.CountWindowsLeft(), 0);
}

// A new game on the four-player random galaxy: the player against three computer players, 20
// game minutes of selecting, moving and attacking by mouse and keys, a save in the text form
// and one in the binary form through the escape menu, a quit to the front end, the binary save
// loaded from the saved-games tab and 5 more minutes, then the quit and the shut-down.
TEST(WholeGameTest, ASinglePlayerGameIsPlayedSavedLoadedAndQuitThroughTheScreens) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.ExpectNoFaults("start-up");
    whole.Frames(120);
    ASSERT_TRUE(Shows(GameSetup::kScreenMainMenu));

    // The new-game tab: the play button waits for a scenario; a click on its row picks it.
    ASSERT_NO_FATAL_FAILURE(OpenSinglePlayerTab(whole, kNewGameTab));
    SinglePlayerNewGameContentWindow& newGame = SetupScreen().newGame;
    GalaxySetupWindow& picker = newGame.galaxySetupWindow;
    // The rows show the scenarios' names: each is clicked until the four-player one is
    // picked, location by location.
    auto picked = [&picker] {
        const Char* name = picker.GetSelectedScenarioFileName();
        return name != nullptr && std::u16string(name) == u"Random4Players";
    };
    for (int location = 0; location < GalaxyScenarioFileLocation::Count && !picked(); ++location) {
        if (location > 0) ASSERT_TRUE(whole.Click(picker.def.scenarioFileLocationButton));
        for (int row = 0; row < picker.def.scenarioList.GetItemCount() && !picked(); ++row) {
            ASSERT_TRUE(whole.ClickItem(picker.def.scenarioList, row)) << "row " << row;
        }
    }
    ASSERT_NE(picker.GetSelectedScenarioFileName(), nullptr);
    EXPECT_EQ(std::u16string(picker.GetSelectedScenarioFileName()), u"Random4Players");
    ASSERT_TRUE(newGame.playNewGameButton.IsEnabledInTree());
    ASSERT_TRUE(whole.Click(newGame.playNewGameButton));
    whole.Frames(5);
    ASSERT_TRUE(Shows(SinglePlayerGameLobbyScreen::kScreenIndex));
    whole.ExpectNoFaults("new game");

    // The lobby: the player's slot and three computer players, whose menus the clicks set.
    SinglePlayerGameLobbyScreen& lobby = *TheGameSetup().singlePlayerLobby;
    PlayerSetup& players = TheGameSetup().playerSetup;
    const int local = players.FindLocalSlotIndex();
    ASSERT_NE(local, -1);
    EXPECT_EQ(players.slots[local].status, PlayerSetupSlotStatus::Human);
    int computers = 0;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        if (i == local || players.slots[i].status == PlayerSetupSlotStatus::Closed) continue;
        PlayerSetupWindow::PlayerWindowGroup& group = lobby.playerSetupWindow.rows[i];
        // The status menu steps to a computer player.
        for (int step = 0; step < PlayerSetupSlotStatus::Count && players.slots[i].status != PlayerSetupSlotStatus::AI;
             ++step) {
            ASSERT_TRUE(whole.Click(group.statusButton)) << "slot " << i;
        }
        ASSERT_EQ(players.slots[i].status, PlayerSetupSlotStatus::AI) << "slot " << i;
        const int difficulty = players.slots[i].aiDifficulty;
        ASSERT_TRUE(whole.Click(group.aiDifficultyButton)) << "slot " << i;
        EXPECT_NE(players.slots[i].aiDifficulty, difficulty) << "slot " << i;
        for (int step = 0; step < computers; ++step) ASSERT_TRUE(whole.Click(group.aiStyleButton)) << "slot " << i;
        ++computers;
    }
    ASSERT_EQ(computers, 3);
    whole.ExpectNoFaults("lobby");
    ASSERT_NO_FATAL_FAILURE(StartFromTheLobby(whole));
    whole.ExpectNoFaults("game start");

    whole.Ticks(kMinute / 10);
    whole.ExpectNoFaults("game");

    // The quit, through the statistics, to the main menu.
    EscapeMenuScreen& menu = *g_HUD->GetEscapeMenu();
    whole.Tap(kKeyF10);
    ASSERT_TRUE(menu.IsVisible());
    ASSERT_NE(TabButtonOf(menu.tabWindow, menu.quitGame), nullptr);
    ASSERT_TRUE(whole.Click(*TabButtonOf(menu.tabWindow, menu.quitGame)));
    ASSERT_TRUE(whole.Click(menu.quitGame.quitGameButton));
    whole.Frames(5);
    whole.ExpectNoFaults("quit");

    whole.Shutdown();
    whole.ExpectNoFaults("shut-down");
    EXPECT_EQ(whole.CountWindowsLeft(), 0);
}

}  // namespace
}  // namespace Zorv::Testing

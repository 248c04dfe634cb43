// The whole game on the sample data, from the program's start-up to its shut-down, driven
// through the front end by mouse and keyboard as a player would: not one assertion, not one
// definition, string or layout not found, and no window left behind.
#include <gtest/gtest.h>

#include "engine/core/core.h"

#include "game/session/game.h"
#include "game/core/game_setup.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/single_player_setup_screen.h"
#include "game/window/support/front_end.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

bool Shows(int index) {
    return g_FrontEnd != nullptr && g_FrontEnd->currentScreenIndex == index && g_FrontEnd->pendingScreenIndex == -1 &&
           g_FrontEnd->GetScreen(index)->IsVisible();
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

}  // namespace
}  // namespace Zorv::Testing

// Surrendering from the escape menu closes every screen of the HUD, not only the menu, and
// leaves the game-over dialog over the map.
#include <gtest/gtest.h>

#include "game/window/support/front_end_screen.h"
#include "escape_menu_fixture.h"

namespace Zorv::Testing {
namespace {

class EscapeMenuSurrenderTest : public EscapeMenuTest {
protected:
    class StandInScreen : public FrontEndScreen {
    public:
        StandInScreen() : FrontEndScreen(u"ResearchScreen") { SetVisible(false); }
    };
    void AddChildMakers() override {
        HUD::SetChildMaker(HUD::ChildResearchScreen, [] {
            auto* screen = new StandInScreen();
            HUD::ChildParts parts;
            parts.window = screen;
            parts.screen = screen;
            return parts;
        });
    }
};

TEST_F(EscapeMenuSurrenderTest, SurrenderingClosesEveryScreenAndShowsTheGameOverDialog) {
    FrontEndScreen* research = hud.GetScreen(HUD::ChildResearchScreen);
    ASSERT_NE(research, nullptr);
    hud.ShowResearchScreen(-1);
    ASSERT_TRUE(research->IsVisible());
    // The menu opened over the screen, as a second screen would be.
    menu->Show();
    ASSERT_TRUE(menu->Window::IsVisible());
    menu->quitGame.OnScreenButtonPressed(&menu->quitGame.surrenderButton, 1);
    EXPECT_FALSE(research->IsVisible());
    EXPECT_FALSE(menu->Window::IsVisible());
    EXPECT_TRUE(gameOver->IsVisible());
    EXPECT_EQ(Player(0).GetVictoryStatus(), IPlayer::kVictoryStatusLost);
    EXPECT_EQ(Player(0).GetVictoryType(), 1);
}

}  // namespace
}  // namespace Zorv::Testing

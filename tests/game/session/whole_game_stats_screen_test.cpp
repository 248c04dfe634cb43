// The statistics screen of the sample game, as a player meets it after quitting a game: the
// credits tab comes first with its first statistic chosen, a button for each player of the game
// stands on the screen one stride after the other, a click on one switches that player's line
// off and on, resting on the graph shows the statistics card of the sample under the cursor,
// and the close button goes back to the main menu.
#include <gtest/gtest.h>

#include "game/player/game_setup.h"
#include "game/player/game_stats.h"
#include "game/player/player_setup.h"
#include "game/session/game.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/screens/escape_menu_screen.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/screens/stats_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

constexpr int kKeyF10 = 0x44;

Point Middle(const Rectangle& area) { return {(area.left + area.right) / 2, (area.top + area.bottom) / 2}; }

bool Inside(const Rectangle& inner, const Rectangle& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom && inner.left < inner.right && inner.top < inner.bottom;
}

TabWindowButton* TabButtonOf(TabWindow& tabs, const Window& content) {
    for (int i = 0; i < tabs.GetTabCount(); ++i) {
        if (tabs.GetTabButton(i)->content == &content) return tabs.GetTabButton(i);
    }
    return nullptr;
}

TEST(WholeGameStatsScreenTest, AfterAGameThePlayersLinesAreSwitchedByClicksAndTheGraphNamesItsSample) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.Frames(120);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    ASSERT_NO_FATAL_FAILURE(OpenTheLobbyByClicks(whole, u"Random4Players"));
    GameSetup& setup = *g_Game->GetGameSetup();
    SinglePlayerGameLobbyScreen& lobby = *setup.singlePlayerLobby;
    PlayerSetup& players = setup.playerSetup;
    const int local = players.FindLocalSlotIndex();
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        if (i == local || players.slots[i].status == PlayerSetupSlotStatus::Closed) continue;
        for (int step = 0; step < PlayerSetupSlotStatus::Count && players.slots[i].status != PlayerSetupSlotStatus::AI;
             ++step) {
            ASSERT_TRUE(whole.Click(lobby.playerSetupWindow.rows[i].statusButton)) << "slot " << i;
        }
    }
    int occupied = 0;
    for (const PlayerSetupSlot& slot : players.slots) {
        occupied += slot.status == PlayerSetupSlotStatus::Human || slot.status == PlayerSetupSlotStatus::AI;
    }
    ASSERT_GE(occupied, 2);
    ASSERT_TRUE(whole.Click(lobby.startGameButton));
    for (int i = 0; i < 100 && !(g_Game->IsGameStarted() && g_HUD->IsVisible()); ++i) whole.Frame();
    ASSERT_TRUE(g_Game->IsGameStarted());
    whole.Ticks(30);

    EscapeMenuScreen& escape = *g_HUD->GetEscapeMenu();
    whole.Tap(kKeyF10);
    ASSERT_TRUE(escape.IsVisible());
    ASSERT_TRUE(whole.Click(*TabButtonOf(escape.tabWindow, escape.quitGame)));
    ASSERT_TRUE(whole.Click(escape.quitGame.quitGameButton));
    whole.Frames(5);
    StatsScreen* stats = TheGame()->statsScreen;
    ASSERT_NE(stats, nullptr);
    ASSERT_TRUE(stats->IsVisible());
    whole.ExpectNoFaults("quitting to the statistics");

    // The credits tab first, its first statistic chosen; the titans tab lists three.
    StatsContentWindow& credits = stats->GetTab(0);
    EXPECT_TRUE(credits.IsVisibleInTree());
    EXPECT_EQ(credits.GetSelectedStatType(), GameStatType::CreditIncomeRate);
    EXPECT_EQ(stats->GetTab(5).gameStatTypeList.GetItemCount(), 3);
    ASSERT_TRUE(credits.gameStatTypeList.IsVisibleInTree());
    EXPECT_TRUE(Inside(WholeGame::ScreenArea(credits.gameStatTypeList), Rectangle{0, 0, 1024, 768}));

    // One button per player of the game, one stride after the other, all on the screen.
    const Rectangle screen{0, 0, 1024, 768};
    std::vector<StatsContentWindow::ShowPlayerButton*> shown;
    for (StatsContentWindow::ShowPlayerButton& button : credits.showPlayerButtons) {
        if (button.IsVisible()) shown.push_back(&button);
    }
    ASSERT_EQ(static_cast<int>(shown.size()), occupied);
    for (size_t i = 0; i < shown.size(); ++i) {
        const Rectangle area = WholeGame::ScreenArea(*shown[i]);
        EXPECT_TRUE(Inside(area, screen)) << "button " << i;
        if (i > 0) {
            const Rectangle before = WholeGame::ScreenArea(*shown[i - 1]);
            EXPECT_GE(area.left, before.right) << "button " << i << " stands apart from the one before";
        }
    }

    // A click switches that player's line off, another on again; the others keep theirs.
    StatsContentWindow::ShowPlayerButton& second = *shown[1];
    ASSERT_TRUE(second.isShown);
    ASSERT_TRUE(whole.Click(second));
    EXPECT_FALSE(second.isShown);
    EXPECT_TRUE(shown[0]->isShown);
    ASSERT_TRUE(whole.Click(second));
    EXPECT_TRUE(second.isShown);

    // Resting on the graph: the statistics card of the chosen statistic at a sample.
    GameStats* sampled = g_Game->GetGameStats();
    ASSERT_NE(sampled, nullptr);
    ASSERT_GE(sampled->GetSampleCount(), 1);
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    g_DetailedInfoCardWindow->ClearContext();
    // The sample lays the graph 300 pixels into the tab, 560 x 400.
    const Rectangle tab = WholeGame::ScreenArea(credits);
    const Rectangle graph{tab.left + 300, tab.top + 40, tab.left + 860, tab.top + 440};
    whole.MoveCursorTo({graph.right - 2, Middle(graph).y});
    whole.Frame();
    const DetailedInfoCardContext& card = g_DetailedInfoCardWindow->GetContext();
    EXPECT_EQ(card.m_Type, DetailedInfoCardContext::Type::Statistic);
    EXPECT_EQ(card.statisticType, GameStatType::CreditIncomeRate);
    EXPECT_EQ(card.statisticSample, sampled->GetSampleCount() - 1) << "the right end is the newest sample";
    whole.ExpectNoFaults("the statistics");

    ASSERT_TRUE(whole.Click(stats->GetTabWindow().closeButton));
    whole.Frames(5);
    EXPECT_FALSE(stats->IsVisible());
    EXPECT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    whole.ExpectNoFaults("closing the statistics");
}

}  // namespace
}  // namespace Zorv::Testing

// The HUD's layouts in a whole game on the sample data. The victory window: the research victory
// switched on in the new game's lobby by clicks, the column stands at the HUD's right edge with
// rows of their own, and a click on the research page's toggle where it is drawn opens the page.
// The game-event strip: it floats above the bottom bar, and a new event's text stays readable
// for a while. Not one assertion report on the way.
#include <gtest/gtest.h>

#include <string>

#include "engine/window/window.h"
#include "game/core/game_event_sink.h"
#include "game/player/game_event_system.h"
#include "game/window/hudwindows/bottom_window.h"
#include "game/window/hudwindows/game_event_window.h"
#include "game/player/game_setup.h"
#include "game/player/player_setup.h"
#include "game/session/game.h"
#include "game/window/hudwindows/victory_window.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/support/hud.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

Point Middle(const Rectangle& area) { return {(area.left + area.right) / 2, (area.top + area.bottom) / 2}; }

// From the main menu by clicks to a game of the player and three computer players.
void StartAFourPlayerGame(WholeGame& whole, bool researchVictory) {
    whole.Frames(120);
    ASSERT_NO_FATAL_FAILURE(OpenTheLobbyByClicks(whole, u"Random4Players"));
    GameSetup& setup = *g_Game->GetGameSetup();
    SinglePlayerGameLobbyScreen& lobby = *setup.singlePlayerLobby;

    // The research victory, switched on in the victory options by clicks.
    if (researchVictory) {
        ASSERT_TRUE(whole.Click(lobby.openVictoryOptionsDialogButton));
        whole.Frames(2);
        VictoryOptionsDialogWindow& victories = lobby.victoryOptionsDialog;
        ASSERT_TRUE(victories.IsVisible());
        if (!victories.researchVictoryButton.value) {
            ASSERT_TRUE(whole.Click(victories.researchVictoryButton));
        }
        ASSERT_TRUE(victories.researchVictoryButton.value);
        ASSERT_TRUE(whole.Click(victories.acceptButton));
        whole.Frames(2);
        EXPECT_TRUE(setup.galaxySetup.gameOptions.researchVictoryEnabled);
    }

    PlayerSetup& players = setup.playerSetup;
    const int local = players.FindLocalSlotIndex();
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        if (i == local || players.slots[i].status == PlayerSetupSlotStatus::Closed) continue;
        for (int step = 0; step < PlayerSetupSlotStatus::Count && players.slots[i].status != PlayerSetupSlotStatus::AI;
             ++step) {
            ASSERT_TRUE(whole.Click(lobby.playerSetupWindow.rows[i].statusButton)) << "slot " << i;
        }
    }
    ASSERT_TRUE(whole.Click(lobby.startGameButton));
    for (int i = 0; i < 100 && !(g_Game->IsGameStarted() && g_HUD->IsVisible()); ++i) whole.Frame();
    ASSERT_TRUE(g_Game->IsGameStarted());
    whole.Frames(5);
}

TEST(WholeGameHudLayoutTest, TheVictoryColumnStandsOnTheScreenAndItsToggleTakesAClick) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    ASSERT_NO_FATAL_FAILURE(StartAFourPlayerGame(whole, true));
    whole.ExpectNoFaults("start");

    auto* victory = static_cast<VictoryWindow*>(g_HUD->GetChild(HUD::ChildVictory));
    ASSERT_NE(victory, nullptr);
    const Rectangle column = WholeGame::ScreenArea(*victory);
    const Rectangle hud = WholeGame::ScreenArea(*g_HUD);
    EXPECT_GT(column.right - column.left, 0);
    EXPECT_GT(column.bottom - column.top, 0);
    EXPECT_GE(column.left, hud.left);
    EXPECT_LE(column.right, hud.right) << "the column lies inside the HUD";
    EXPECT_GT(victory->GetRowHeight(), 0);
    EXPECT_GE(victory->rowCount, 1) << "the research page's header";

    // The toggle, clicked where the research header row draws it.
    const Rectangle toggle = victory->GetRowArea(victory->def.toggleButtonArea, victory->headerRows[VictoryPage::Kind::Research]);
    EXPECT_GT(toggle.right - toggle.left, 0);
    EXPECT_GE(toggle.left, column.left);
    EXPECT_LE(toggle.right, column.right);
    const bool wasExpanded = victory->researchPage.isExpanded;
    ASSERT_TRUE(whole.ClickAt(Middle(toggle)));
    EXPECT_NE(victory->researchPage.isExpanded, wasExpanded);
    whole.ExpectNoFaults("game");
    whole.Shutdown();
}

TEST(WholeGameHudLayoutTest, TheEventStripFloatsAboveTheBottomBarAndANewEventStaysReadable) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    ASSERT_NO_FATAL_FAILURE(StartAFourPlayerGame(whole, false));
    whole.ExpectNoFaults("start");

    GameEventWindow* events = g_HUD->GetGameEventWindow();
    ASSERT_NE(events, nullptr);
    const Rectangle strip = WholeGame::ScreenArea(*events);
    const Rectangle hud = WholeGame::ScreenArea(*g_HUD);
    const Rectangle bar = WholeGame::ScreenArea(*g_HUD->GetBottomWindow());
    EXPECT_GT(strip.right - strip.left, 0);
    EXPECT_GT(strip.bottom - strip.top, 0);
    EXPECT_GE(strip.left, hud.left);
    EXPECT_LE(strip.right, hud.right);
    EXPECT_LE(strip.bottom, bar.top) << "the strip floats above the bottom bar";

    PostGameEvent(u"AllianceOtherOffered", u"IDS_GAMEMESSAGE_ALLIANCEOFFERED", {u"Tester", u"Trade"});
    whole.Ticks(5);
    float alpha = 0.0f;
    const GameEvent* newest = events->GetNewestEvent(alpha);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(std::u16string(newest->contextString.CStr()), u"Tester offers you an alliance: Trade.");
    EXPECT_FLOAT_EQ(alpha, 1.0f) << "half a second after the event its text is fully shown";
    whole.ExpectNoFaults("game");
    whole.Shutdown();
}

}  // namespace
}  // namespace Zorv::Testing

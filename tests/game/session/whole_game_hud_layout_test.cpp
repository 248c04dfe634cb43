// The HUD's layouts in a whole game on the sample data. The victory window: the research victory
// switched on in the new game's lobby by clicks, the column stands at the HUD's right edge with
// rows of their own, and a click on the research page's toggle where it is drawn opens the page.
// The game-event strip: it floats above the bottom bar, and a new event's text stays readable
// for a while. The chat strip: Enter opens its typing line under the top bar, the typed line
// is sent and comes back as a readable line. The scuttle panel: a ship's scuttle started by its
// key shows the count-down above the bottom bar, and the panel takes the pointer there. Not one assertion report on the way.
#include <gtest/gtest.h>

#include <string>

#include "engine/string/string_library.h"
#include "engine/window/window.h"
#include "game/core/game_event_sink.h"
#include "game/player/game_event_system.h"
#include "game/window/hudwindows/bottom_window.h"
#include "game/window/hudwindows/chat_window.h"
#include "game/window/hudwindows/scuttle_window.h"
#include "game/window/hudwindows/top_window.h"
#include "game/window/hudwindows/game_event_window.h"
#include "game/player/game_setup.h"
#include "game/player/player_setup.h"
#include "game/session/game.h"
#include "game/core/user_input_id.h"
#include "game/entity/entity.h"
#include "game/entity/entity_type.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_input_system.h"
#include "game/window/hudwindows/victory_window.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/support/hud.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

// The keyboard's Enter key.
constexpr int kKeyReturn = 0x1C;
constexpr int kKeyLeftShift = 0x2A;
constexpr int kKeyLeftControl = 0x1D;

// The input's first keyboard binding tapped, its modifier keys held.
bool PressInput(WholeGame& whole, int id) {
    for (const auto& mapping : g_UserInputSystem.m_UserInputMappings[id].m_Mappings) {
        if (mapping.device != UserInputSystem::Device::KEYBOARD) continue;
        if (mapping.isShiftDown) whole.Input().Press(kKeyLeftShift);
        if (mapping.isCtrlDown) whole.Input().Press(kKeyLeftControl);
        whole.Tap(mapping.deviceInputID);
        if (mapping.isCtrlDown) whole.Input().Release(kKeyLeftControl);
        if (mapping.isShiftDown) whole.Input().Release(kKeyLeftShift);
        whole.Frame();
        return true;
    }
    return false;
}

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

TEST(WholeGameHudLayoutTest, EnterOpensTheChatLineUnderTheTopBarAndATypedLineComesBackReadable) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    ASSERT_NO_FATAL_FAILURE(StartAFourPlayerGame(whole, false));
    whole.ExpectNoFaults("start");

    ChatWindow* chat = g_HUD->GetChatWindow();
    ASSERT_NE(chat, nullptr);
    whole.Tap(kKeyReturn);
    whole.Frames(2);
    ASSERT_TRUE(chat->IsTyping());
    ASSERT_TRUE(chat->textEntry.IsVisible());

    const Rectangle strip = WholeGame::ScreenArea(*chat);
    const Rectangle entry = WholeGame::ScreenArea(chat->textEntry);
    const Rectangle hud = WholeGame::ScreenArea(*g_HUD);
    const Rectangle bar = WholeGame::ScreenArea(*g_HUD->GetTopWindow());
    EXPECT_GT(entry.right - entry.left, 0);
    EXPECT_GT(entry.bottom - entry.top, 0);
    EXPECT_GE(strip.left, hud.left);
    EXPECT_LE(strip.right, hud.right);
    EXPECT_GE(strip.top, bar.bottom) << "the chat strip hangs under the top bar";
    EXPECT_LE(strip.bottom, hud.bottom);
    EXPECT_GE(entry.top, strip.top);
    EXPECT_LE(entry.bottom, strip.bottom);

    ASSERT_TRUE(whole.TypeKeys(u"hello"));
    whole.Tap(kKeyReturn);
    whole.Ticks(10);
    EXPECT_FALSE(chat->IsTyping()) << "Enter sends the line and closes the entry";
    ChatWindow::CustomTextList& lines = chat->textList;
    ASSERT_GE(lines.GetItemCount(), 1);
    const std::u16string newest(lines.GetItem(lines.GetItemCount() - 1).text.CStr());
    EXPECT_NE(newest.find(u"hello"), std::u16string::npos) << "the sent line comes back: " << StringConvert::ToUtf8(newest.c_str());
    EXPECT_FLOAT_EQ(lines.GetLineAlpha(lines.GetItemCount() - 1), 1.0f);
    EXPECT_TRUE(lines.IsVisible());
    const Rectangle list = WholeGame::ScreenArea(lines);
    EXPECT_GT(list.bottom - list.top, 0);
    EXPECT_GE(list.top, entry.bottom) << "the lines lie below the typing line";
    whole.ExpectNoFaults("game");
    whole.Shutdown();
}

TEST(WholeGameHudLayoutTest, AScuttledShipsCountDownStandsAboveTheBottomBarAndTakesThePointer) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    ASSERT_NO_FATAL_FAILURE(StartAFourPlayerGame(whole, false));
    whole.ExpectNoFaults("start");

    const int local = g_Game->GetPlayerSystem()->GetActivePlayerIndex();
    Entity* ship = nullptr;
    for (Entity* e : g_Game->GetGalaxy().GetEntityListOfType(EntityType::Frigate)) {
        if (ship == nullptr && IPlayerOwned::GetEntityPlayerOwnerIndex(e) == local) ship = e;
    }
    ASSERT_NE(ship, nullptr);
    g_Selection.SelectOnly(ship);
    whole.Frames(2);
    ASSERT_TRUE(PressInput(whole, UserInputID::ActionToggleScuttle));
    whole.Ticks(5);
    ASSERT_TRUE(ship->GetIScuttlePtr()->IsScuttled()) << "the key starts the scuttle";
    whole.Frames(2);

    auto* panel = static_cast<ScuttleWindow*>(g_HUD->GetChild(HUD::ChildScuttle));
    ASSERT_NE(panel, nullptr);
    const Rectangle area = WholeGame::ScreenArea(*panel);
    const Rectangle hud = WholeGame::ScreenArea(*g_HUD);
    const Rectangle bar = WholeGame::ScreenArea(*g_HUD->GetBottomWindow());
    EXPECT_GT(area.right - area.left, 0);
    EXPECT_GT(area.bottom - area.top, 0);
    EXPECT_GE(area.left, hud.left);
    EXPECT_LE(area.right, hud.right);
    EXPECT_LE(area.bottom, bar.top) << "the panel stands above the bottom bar";
    EXPECT_TRUE(panel->OnCursorOver(Middle(area))) << "the counting panel takes the pointer over it";

    // Spared by the key again: the panel lets the pointer through.
    ASSERT_TRUE(PressInput(whole, UserInputID::ActionToggleScuttle));
    whole.Ticks(5);
    EXPECT_FALSE(ship->GetIScuttlePtr()->IsScuttled());
    EXPECT_FALSE(panel->OnCursorOver(Middle(area)));
    whole.ExpectNoFaults("game");
    whole.Shutdown();
}

}  // namespace
}  // namespace Zorv::Testing

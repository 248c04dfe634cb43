// The top bar of the sample game, started through the front end by clicks: the cursor resting
// on each summary shows the economy card of its kind and resource, and the tutorial finds each
// of the bar's buttons where it stands on the screen.
#include <gtest/gtest.h>

#include "game/core/user_input_id.h"
#include "game/player/game_setup.h"
#include "game/player/player_setup.h"
#include "game/session/game.h"
#include "game/userinput/selection.h"
#include "game/window/hudwindows/bottom_entity_info_window.h"
#include "game/window/hudwindows/bottom_window.h"
#include "game/window/hudwindows/top_window.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/infocards/economy_info_card.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/support/hud.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

using Kind = EconomyInfoCard::Kind;

Point Middle(const Rectangle& area) { return {(area.left + area.right) / 2, (area.top + area.bottom) / 2}; }

TEST(TopBarHoverTest, RestingOnASummaryShowsItsEconomyCardAndTheButtonsAreFoundWhereTheyStand) {
    WholeGame whole;
    ASSERT_NO_FATAL_FAILURE(StartAGameByClicks(whole, 5));
    TopWindow* bar = g_HUD->GetTopWindow();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);

    struct Case {
        Window* window;
        int kind;
        int resource;
    };
    const Case cases[] = {{&bar->creditsSummary, Kind::ResourceIncome, 0},
                          {&bar->metalSummary, Kind::ResourceIncome, 1},
                          {&bar->crystalSummary, Kind::ResourceIncome, 2},
                          {&bar->shipSlotSummary, Kind::ShipSlots, -1},
                          {&bar->capitalShipSlotSummary, Kind::CapitalShipSlots, -1}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.window->IsVisibleInTree());
        g_DetailedInfoCardWindow->ClearContext();
        whole.MoveCursorTo(Middle(WholeGame::ScreenArea(*c.window)));
        whole.Frame();
        const DetailedInfoCardContext& card = g_DetailedInfoCardWindow->GetContext();
        EXPECT_EQ(card.m_Type, DetailedInfoCardContext::Type::Callback) << c.kind << " " << c.resource;
        EXPECT_EQ(card.callback, &bar->economyCard) << c.kind << " " << c.resource;
        EXPECT_EQ(bar->economyCard.kind, c.kind);
        EXPECT_EQ(bar->economyCard.resource, c.resource);
    }

    const struct {
        int action;
        Window* button;
    } buttons[] = {{UserInputID::ActionOpenGameMenuScreen, &bar->escapeMenuButton},
                   {UserInputID::ActionOpenResearchScreen, &bar->researchButton},
                   {UserInputID::ActionOpenPlayerScreen, &bar->playersButton},
                   {UserInputID::ActionOpenRelationshipsScreen, &bar->relationshipsButton},
                   {UserInputID::ActionCameraToggleScreenShotMode, &bar->screenShotModeButton},
                   {UserInputID::ActionCameraToggleZoomToCursor, &bar->zoomToCursorButton}};
    for (const auto& b : buttons) {
        EXPECT_EQ(bar->GetButtonArea(b.action), b.button->GetArea()) << b.action;
        EXPECT_NE(bar->GetButtonArea(b.action), Rectangle{}) << b.action;
    }
    EXPECT_EQ(bar->GetButtonArea(UserInputID::ActionOpenNPCScreen), Rectangle{});
    whole.ExpectNoFaults("resting on the top bar");
}

// With nothing sub-selected the bottom bar's text block shows the local player's rankings; the
// cursor resting on a ranking's row makes the block itself the card of that row.
TEST(BottomInfoHoverTest, RestingOnARankingRowShowsThatRowsCard) {
    WholeGame whole;
    ASSERT_NO_FATAL_FAILURE(StartAGameByClicks(whole, 5));
    ASSERT_NE(g_HUD->GetBottomWindow(), nullptr);
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    BottomEntityInfoWindow& info = g_HUD->GetBottomWindow()->entityInfoWindow;
    ASSERT_TRUE(info.IsVisibleInTree());
    // A game opens with the player's first planet selected: the player lets it go first.
    g_Selection.SelectOnly(nullptr);
    whole.Frames(2);
    ASSERT_EQ(g_Selection.GetSubSelectedEntity(), nullptr);
    const Rectangle window = WholeGame::ScreenArea(info);
    for (int row : {BottomEntityInfoType::MilitaryPlayerRanking, BottomEntityInfoType::CivilianPlayerRanking,
                    BottomEntityInfoType::EconomyPlayerRanking}) {
        Rectangle area = ScaleAreaByUIScale(info.rowAreas[row]);
        area = {area.left + window.left, area.top + window.top, area.right + window.left, area.bottom + window.top};
        g_DetailedInfoCardWindow->ClearContext();
        whole.MoveCursorTo(Middle(area));
        whole.Frame();
        EXPECT_EQ(info.hoveredRow, row);
        const DetailedInfoCardContext& card = g_DetailedInfoCardWindow->GetContext();
        EXPECT_EQ(card.m_Type, DetailedInfoCardContext::Type::Callback) << row;
        EXPECT_EQ(card.callback, &info) << row;
    }
    whole.ExpectNoFaults("resting on the rankings");
}

}  // namespace
}  // namespace Zorv::Testing

// What the relationship window and the gift buttons of a player's tab explain when the pointer
// rests on them: the tab's card, of the window's kind, for the tab's player.
#include <gtest/gtest.h>

#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/infocards/player_screen_info_card.h"
#include "game/window/screens/player_screen_fixture.h"

namespace Zorv::Testing {
namespace {

class PlayerTabHoverCardsTest : public PlayerScreenTest {
protected:
    // The kind of the tab's card when hovering the window shows it, else -1.
    int Hover(Window& window, PlayerTabContentWindow& tab) {
        g_DetailedInfoCardWindow->ClearContext();
        tab.infoCard.kind = -1;
        tab.infoCard.resource = -7;
        EXPECT_TRUE(window.OnCursorOver({0, 0})) << "handled in every case";
        const DetailedInfoCardContext& shown = g_DetailedInfoCardWindow->GetContext();
        const bool isCard = shown.m_Type == DetailedInfoCardContext::Type::Callback && shown.callback == &tab.infoCard;
        return isCard ? tab.infoCard.kind : -1;
    }
};

TEST_F(PlayerTabHoverCardsTest, TheRelationshipWindowExplainsItselfOnlyOnAnotherPlayersTab) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    PlayerTabContentWindow& other = AddTabs();
    PlayerTabContentWindow& own = *screen->GetTab(0);
    using K = PlayerScreenInfoCard::Kind;

    other.infoCard.perspectivePlayerIndex = 3;
    EXPECT_EQ(Hover(other.happinessWindow, other), K::Relationship);
    EXPECT_EQ(other.infoCard.player, Players().GetPlayer(2));
    EXPECT_EQ(other.infoCard.perspectivePlayerIndex, -1);

    EXPECT_EQ(Hover(own.happinessWindow, own), -1) << "the own tab shows no card";
    g_DetailedInfoCardWindow->ClearContext();
}

TEST_F(PlayerTabHoverCardsTest, EachGiftButtonExplainsTheResourceItGives) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    PlayerTabContentWindow& other = AddTabs();
    PlayerTradeResourcesWindow& trade = other.tradeResourcesWindow;
    struct Case {
        PlayerTradeResourceButton* button;
        int resource;
    };
    for (const Case& c : {Case{&trade.tradeCreditsButton, Resource::Credits}, Case{&trade.tradeMetalButton, Resource::Metal},
                          Case{&trade.tradeCrystalButton, Resource::Crystal}}) {
        EXPECT_EQ(Hover(*c.button, other), PlayerScreenInfoCard::Kind::GiveResources) << c.resource;
        EXPECT_EQ(other.infoCard.resource, c.resource);
    }
    // The three buttons are the window's children in credits, metal, crystal order.
    const auto& children = trade.GetChildren();
    ASSERT_EQ(children.Size(), 3);
    EXPECT_EQ(children[0], &trade.tradeCreditsButton);
    EXPECT_EQ(children[1], &trade.tradeMetalButton);
    EXPECT_EQ(children[2], &trade.tradeCrystalButton);
    g_DetailedInfoCardWindow->ClearContext();

    // A button for no resource gives nothing.
    PlayerTradeResourcesWindow::Def& def = screen->GetTabDef().tradeResourcesWindowDef;
    PlayerTradeResourceButton nothing(u"tradeNothingButton", &other, &def.tradeResourceButtonSharedDef,
                                      &def.tradeCreditsButtonDef, Resource::Invalid);
    nothing.OnScreenButtonPressed(&nothing, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_EQ(reports.CountAsserts(u"resource != Resource::Invalid"), 1);
    EXPECT_TRUE(TakeSent().empty());
}

}  // namespace
}  // namespace Zorv::Testing

// The market's buy and sell cards read from outside: what one press costs or yields is the
// press amount times the unit price times the research factor (1 + a for a >= 0, 1 / (1 - a)
// below), rounded to whole credits; the research line shows -a on the buy card and a on the
// sell card, and with no adjustment the line and the gap before it are left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/market.h"
#include "game/galaxy/market_def.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/market_screen_info_card.h"

namespace Zorv::Testing {
namespace {

class MarketPressCard : public EntityCardFixture {
protected:
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDS_RESOURCENAME_METAL", "Metal"},
            {"IDS_RESOURCENAME_CRYSTAL", "Crystal"},
            {"IDSMarketScreenInfoCardBuyButtonTitleFormat", "Buy %s"},
            {"IDSMarketScreenInfoCardSellButtonTitleFormat", "Sell %s"},
            {"IDSMarketScreenInfoCardBuyButtonPriceStatus", "Cost=*VALUE0*"},
            {"IDSMarketScreenInfoCardSellButtonPriceStatus", "Gain=*VALUE0*"},
            {"IDSMarketScreenInfoCardBuyButtonPriceResearchBonus", "Bonus=*VALUE0*"},
            {"IDSMarketScreenInfoCardBuyButtonDesc", "BuyDesc"},
            {"IDSMarketScreenInfoCardSellButtonDesc", "SellDesc"},
        };
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        layout.entityIconSize = Size{24, 24};
        // Flat prices: 2.4 credits to buy a unit, 1.5 for selling one, whatever the shift.
        marketDef.buyPrice = 2.4f;
        marketDef.sellPrice = 1.5f;
        g_Game->GetGalaxy().m_Market.SetDef(&marketDef);
        g_Game->GetGalaxy().m_Market.StartUp();
    }
    void TearDown() override {
        g_Game->GetGalaxy().m_Market.SetDef(nullptr);
        EntityCardFixture::TearDown();
    }
    MarketDef marketDef;
    float& Modifier(int type) {
        IPlayer& player = *g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr();
        return player.GetResearch().GetModifiers(false).floatModifiers[type];
    }
    struct Painter {
        MarketScreenInfoCard* card;
        InfoCardPaintContext* paint;
    };
    CardPasses RunCard(MarketScreenInfoCard& card) {
        return Run<Painter>([](Painter& p) { p.card->PaintInfoCard(*p.paint); },
                            [&card](InfoCardPaintContext* paint) { return Painter{&card, paint}; });
    }
};

TEST_F(MarketPressCard, APressCostsTheAmountTimesThePriceTimesTheResearchFactor) {
    const Market& market = g_Game->GetGalaxy().m_Market;
    ButtonPressAmount amount;
    amount.smallAmount = 100.0f;
    amount.largeAmount = 1000.0f;
    struct Case {
        float research;  // the player's research value; the market's adjustment is its negative
        const char16_t* cost;
        const char16_t* bonus;
    };
    // 100 x 2.4 = 240 credits; a = -1: 1 / (1 - (-1)) = 0.5, 120; a = 0.25: 1.25, 300; a = 0: 240, no line.
    for (const Case& c : {Case{1.0f, u"120", u"Bonus=100%"}, Case{-0.25f, u"300", u"Bonus=-25%"}, Case{0.0f, u"240", nullptr}}) {
        SCOPED_TRACE(c.research);
        Modifier(ResearchFloatModifierType::BlackMarketBuyPriceAdjustment) = c.research;
        ASSERT_FLOAT_EQ(market.GetBuyPrice(1, 0).price, 2.4f);
        MarketScreenInfoCard card;
        card.ShowBuy(1, nullptr, amount, true);
        EXPECT_TRUE(card.IsDocked());
        const CardPasses passes = RunCard(card);
        ASSERT_GE(passes.rows.size(), 3u);
        EXPECT_EQ(passes.rows[0].Text(), u"Buy Metal");
        EXPECT_EQ(passes.rows[1].Text(), u"Cost=" + std::u16string(c.cost));
        EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(c.cost), g_HUDColor->negative));
        if (c.bonus != nullptr) {
            ASSERT_EQ(passes.rows[2].Text(), std::u16string(c.bonus));
            EXPECT_EQ(passes.rows[2].top - passes.rows[1].top, 16 + kGap);
            EXPECT_TRUE(SameColour(passes.rows[2].ColourOf(std::u16string(c.bonus).substr(6)), g_HUDColor->positive));
            EXPECT_EQ(passes.rows[3].Text(), u"BuyDesc");
        } else {
            EXPECT_EQ(passes.Find(u"Bonus"), nullptr);
            ASSERT_EQ(passes.rows[2].Text(), u"BuyDesc");
            EXPECT_EQ(passes.rows[2].top - passes.rows[1].top, 16 + kGap) << "one gap only";
        }
    }
}

TEST_F(MarketPressCard, TheSellCardSharesTheBuyLineAndShowsTheAdjustmentWithItsOwnSign) {
    const Market& market = g_Game->GetGalaxy().m_Market;
    ButtonPressAmount amount;
    amount.smallAmount = 30.0f;
    amount.largeAmount = 300.0f;
    // Research 0.5: a = -0.5, factor 1 / 1.5; 30 x 1.5 / 1.5 = 30 credits.
    Modifier(ResearchFloatModifierType::BlackMarketSellPriceAdjustment) = 0.5f;
    ASSERT_FLOAT_EQ(market.GetSellPrice(2, 0).price, 1.5f);
    MarketScreenInfoCard card;
    card.ShowSell(2, nullptr, amount, false);
    EXPECT_FALSE(card.IsDocked());
    const CardPasses passes = RunCard(card);
    ASSERT_GE(passes.rows.size(), 4u);
    EXPECT_EQ(passes.rows[0].Text(), u"Sell Crystal");
    EXPECT_EQ(passes.rows[1].Text(), u"Gain=30");
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"30"), g_HUDColor->positive));
    EXPECT_EQ(passes.rows[2].Text(), u"Bonus=-50%");
    EXPECT_EQ(passes.rows[3].Text(), u"SellDesc");
}

}  // namespace
}  // namespace Zorv::Testing

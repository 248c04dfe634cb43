// The market card: the unit prices in the window's colours, a press's total by the modifier
// key and the research factor (1 + a, or 1 / (1 - a)), the research line dropped with its gap
// at 0 and shown with its own sign on the sell card, the bucket's price share and lowest-price
// status, the combined bucket quantity of the players still in, and the docked flag.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/directx/direct_input.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/price.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/market.h"
#include "game/galaxy/market_def.h"
#include "game/player/player_economy.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/market_screen_info_card.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A single market card is set to one kind after another, painted, and compared row by row with the
// expected texts, colours and heights. The card reads live game state when it paints: the market's
// definition, player 0's research modifiers, the players' buckets and the shift key. A test can
// therefore change one of these and run the same card again without setting it up anew. That state
// outlives a single run, so tests put back what a later run must not see, and TearDown releases
// the key and the definition.
class MarketCard : public EntityCardFixture {
protected:
    // The combined quantity test needs three: the player who owns the bucket, another still in the
    // game and one who has lost.
    int PlayerCount() const override { return 3; }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDS_RESOURCENAME_METAL", "Metal"},
            {"IDS_RESOURCENAME_CRYSTAL", "Crystal"},
            {"IDSMarketScreenInfoCardPriceTitleFormat", "%s prices"},
            {"IDSMarketScreenInfoCardBuyPriceStatus", "Buy=*VALUE0*"},
            {"IDSMarketScreenInfoCardSellPriceStatus", "Sell=*VALUE0*"},
            {"IDSMarketScreenInfoCardPriceDesc", "Prices"},
            {"IDSMarketScreenInfoCardBuyButtonTitleFormat", "Buy %s"},
            {"IDSMarketScreenInfoCardSellButtonTitleFormat", "Sell %s"},
            {"IDSMarketScreenInfoCardBuyButtonPriceStatus", "Cost=*VALUE0*"},
            {"IDSMarketScreenInfoCardSellButtonPriceStatus", "Gain=*VALUE0*"},
            {"IDSMarketScreenInfoCardBuyButtonPriceResearchBonus", "Bonus=*VALUE0*"},
            {"IDSMarketScreenInfoCardBuyButtonDesc", "Buys"},
            {"IDSMarketScreenInfoCardSellButtonDesc", "Sells"},
            {"IDSMarketScreenInfoCardBucketPriceButtonTitle", "Bucket price"},
            {"IDSMarketScreenInfoCardBucketPriceButtonPricePercStatus", "Share=*VALUE0*"},
            {"IDSMarketScreenInfoCardBucketIsLowestPriceStatus", "Lowest=*VALUE0*"},
            {"IDSMarketScreenInfoCardBucketIsLowestPriceTrue", "yes"},
            {"IDSMarketScreenInfoCardBucketIsLowestPriceFalse", "no"},
            {"IDSMarketScreenInfoCardBucketTotalPriceStatus", "Worth=*VALUE0*"},
            {"IDSMarketScreenInfoCardBucketPriceButtonDesc", "Asks"},
            {"IDSMarketScreenInfoCardBucketQuantityButtonTitle", "Bucket amount"},
            {"IDSMarketScreenInfoCardCombinedBucketQuantity", "All=*VALUE0*"},
            {"IDSMarketScreenInfoCardBucketQuantityButtonDesc", "Offers"},
        };
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        layout.entityIconSize = Size{24, 24};
        // Together with the amounts below these give round products: 100 x 2.5 = 250 to buy with a
        // plain press, 1000 x 2.5 = 2500 with shift held.
        def.buyPrice = 2.5f;
        def.sellPrice = 1.0f;
        // The market is given the address of a member of this fixture, so it must be told to
        // forget it before the fixture is destroyed; TearDown does that.
        g_Game->GetGalaxy().m_Market.SetDef(&def);
        amount.smallAmount = 100.0f;
        amount.largeAmount = 1000.0f;
    }
    void TearDown() override {
        // The key state belongs to a global object. A test that stops early on a failed assertion
        // would otherwise leave shift held for the tests after it.
        g_DirectInput.SetKeyState(DirectInput::kLeftShift, false);
        g_Game->GetGalaxy().m_Market.SetDef(nullptr);
        EntityCardFixture::TearDown();
    }
    IPlayer& PlayerOf(int index) { return *g_Game->GetPlayerSystem()->GetPlayer(index)->GetIPlayerPtr(); }
    // Returns a reference into player 0's modifiers, so assigning to the result changes what the
    // next paint reads.
    float& Modifier(int type) { return PlayerOf(0).GetResearch().GetModifiers(false).floatModifiers[type]; }
    struct Painter {
        MarketScreenInfoCard* card;
        InfoCardPaintContext* paint;
    };
    // Paints the member card in its current state; the tests choose the kind and resource first.
    CardPasses RunCard() {
        return Run<Painter>([](Painter& p) { p.card->PaintInfoCard(*p.paint); },
                            [this](InfoCardPaintContext* paint) { return Painter{&card, paint}; });
    }

    MarketDef def;
    ButtonPressAmount amount;
    MarketScreenInfoCard card;
};

TEST_F(MarketCard, ThePriceWindowShowsBothUnitPricesInTheWindowsColours) {
    const Color buyColour{0.2f, 0.4f, 0.6f, 0.5f};
    card.Set(MarketScreenInfoCard::Kind::PriceWindow, Resource::Metal, nullptr, true, buyColour,
             Color{0.1f, 0.1f, 0.1f, 1.0f});
    const CardPasses passes = RunCard();
    // Unit prices keep one decimal even when whole (1.0), unlike the totals of a press, which are
    // shown without decimals.
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Metal prices", u"Buy=2.5", u"Sell=1.0", u"Prices"}));
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"2.5"), buyColour));
    EXPECT_TRUE(card.IsForFullScreenDialog()) << "the market tab's cards dock";
    EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
}

TEST_F(MarketCard, APressCostsItsAmountAtTheResearchAdjustedPriceAndTheModifierTakesTheLargeAmount) {
    card.ShowBuy(Resource::Metal, nullptr, amount, false);
    EXPECT_FALSE(card.IsForFullScreenDialog()) << "the quick market's card follows the cursor";
    struct Case {
        float modifier;
        bool shift;
        // The whole card from title to description, so a research line that should be missing is
        // caught as well as a wrong one.
        std::vector<std::u16string> lines;
    };
    // The adjustment is the modifier's negative: a modifier of 1 halves, one of -0.25 adds a quarter.
    const std::vector<Case> cases = {
        {0.0f, false, {u"Buy Metal", u"Cost=250", u"Buys"}},
        {0.0f, true, {u"Buy Metal", u"Cost=2500", u"Buys"}},
        {1.0f, false, {u"Buy Metal", u"Cost=125", u"Bonus=100%", u"Buys"}},
        {-0.25f, false, {u"Buy Metal", u"Cost=312", u"Bonus=-25%", u"Buys"}},
    };
    // Filled by the cases with modifier 0, which must stay ahead of the others in the list: a case
    // with a research line compares its height with this value.
    int heightWithoutLine = 0;
    for (const Case& c : cases) {
        Modifier(ResearchFloatModifierType::BlackMarketBuyPriceAdjustment) = c.modifier;
        g_DirectInput.SetKeyState(DirectInput::kLeftShift, c.shift);
        const CardPasses passes = RunCard();
        EXPECT_EQ(passes.Texts(), c.lines) << c.modifier << " " << c.shift;
        if (c.modifier == 0.0f) heightWithoutLine = passes.paintedHeight;
        else EXPECT_EQ(passes.paintedHeight, heightWithoutLine + 16 + kGap) << "the line comes with its gap";
    }
    // Back to a plain press without research, so that the colour check below can look for 250.
    g_DirectInput.SetKeyState(DirectInput::kLeftShift, false);
    Modifier(ResearchFloatModifierType::BlackMarketBuyPriceAdjustment) = 0.0f;
    const CardPasses passes = RunCard();
    EXPECT_TRUE(SameColour(passes.rows.at(1).ColourOf(u"250"), g_HUDColor->negative));

    // The sell card labels its research line with the buy card's text and the adjustment's own sign.
    card.ShowSell(Resource::Crystal, nullptr, amount, true);
    // a = -1 again halves the total: 100 x 1.0 x 0.5 = 50. The same modifier reads 100% on the buy
    // card and -100% here, because this card does not turn the sign of a.
    Modifier(ResearchFloatModifierType::BlackMarketSellPriceAdjustment) = 1.0f;
    const CardPasses sell = RunCard();
    EXPECT_EQ(sell.Texts(), (std::vector<std::u16string>{u"Sell Crystal", u"Gain=50", u"Bonus=-100%", u"Sells"}));
    EXPECT_TRUE(SameColour(sell.rows.at(1).ColourOf(u"50"), g_HUDColor->positive));
}

TEST_F(MarketCard, TheBucketCardsShowTheShareTheLowestPriceAndTheCombinedAmount) {
    // A reference to the live bucket: the amounts set further down reach the card without another
    // call to Set.
    PlayerMarketBucket& own = PlayerOf(0).GetEconomy().marketBucket;
    // The share is set while the bucket is still empty, so the first run shows 25% although there
    // is nothing to be worth anything.
    own.metalResourceBucket.pricePerc = 0.25f;
    card.Set(MarketScreenInfoCard::Kind::BucketPriceButton, Resource::Metal, nullptr, true);
    CardPasses passes = RunCard();
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Bucket price", u"Share=25%", u"Lowest=no", u"Worth=0", u"Asks"}))
        << "no bucket holds metal: not the lowest";
    EXPECT_TRUE(SameColour(passes.rows[2].ColourOf(u"no"), g_HUDColor->negative));

    // With 40 units this is the only bucket that holds metal, which makes its price the lowest and
    // turns the status to yes.
    own.metalResourceBucket.amount = 40.0f;
    passes = RunCard();
    // The unit price is taken from the market itself, so this test pins the multiplication by 40
    // and the rounding, not how a bucket's price is worked out.
    const float unit = g_Game->GetGalaxy().m_Market.GetBucketPrice(own, Resource::Metal);
    const std::u16string worth = u"Worth=" + std::u16string(StringFormat::FormatNumber(StringFormat::IntegerRounded, 40.0f * unit));
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Bucket price", u"Share=25%", u"Lowest=yes", worth, u"Asks"}));

    // The combined amount leaves out the players who have lost; nothing is drawn in "subValue".
    card.Set(MarketScreenInfoCard::Kind::BucketQuantityButton, Resource::Crystal, nullptr, true);
    passes = RunCard();
    ASSERT_EQ(passes.Texts().at(1), u"All=0");
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"0"), g_HUDColor->subValue));
    own.crystalResourceBucket.amount = 10.4f;
    PlayerOf(1).GetEconomy().marketBucket.crystalResourceBucket.amount = 5.0f;
    PlayerOf(2).GetEconomy().marketBucket.crystalResourceBucket.amount = 100.0f;
    // Player 2's 100 units must now drop out: 10.4 + 5 = 15.4 is shown as 15, whereas counting
    // them would give 115.
    PlayerOf(2).SetVictoryStatus(IPlayer::kVictoryStatusLost);
    passes = RunCard();
    EXPECT_EQ(passes.Texts().at(1), u"All=15");
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"15"), g_HUDColor->highlight));
}

TEST_F(MarketCard, ResourceNamesAndAKindOutsideTheTable) {
    EXPECT_EQ(std::u16string(MarketScreenInfoCard::GetResourceName(Resource::Metal)), u"Metal");
    {
        // The recorder lives only in this block, so it counts the report of this one lookup and
        // nothing from the card painted afterwards.
        ReportRecorder reports;
        // Metal and crystal have names here; a value that names neither gives an empty text and
        // one report, not a null pointer.
        EXPECT_EQ(std::u16string(MarketScreenInfoCard::GetResourceName(3)), u"");
        EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    }
    // A kind that the card does not know leaves it without any row, not even a title.
    card.Set(7, Resource::Metal, nullptr, false);
    EXPECT_TRUE(RunCard().rows.empty());
}

}  // namespace
}  // namespace Zorv::Testing

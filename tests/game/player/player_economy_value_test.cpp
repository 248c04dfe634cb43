// What a price is worth in credits at the market and how long a player's income takes to pay
// it, with the market standing in for a resource that has no income.
#include <gtest/gtest.h>

#include <limits>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/price.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/market.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class PriceValueTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        Entity* entity = game.Create("PlayerA");
        entity->GetIPlayerPtr()->SetIndex(0);
        game.GetPlayerSystem().normalPlayers[0] = entity;
        game.GetPlayerSystem().allPlayers.Add(entity);
        game.GetPlayerSystem().playerSetup.slots[0].status = PlayerSetupSlotStatus::AI;
        // At the start-up shift of one half: buy 120, sell 60, for metal and crystal alike.
        def.buyPrice = 100.0f;
        def.sellPrice = 50.0f;
        def.priceIncreaseAtMaxShift = 40.0f;
        game.GetGalaxy().m_Market.SetDef(&def);
        game.GetGalaxy().m_Market.StartUp();
    }
    void TearDown() override {
        game.GetGalaxy().m_Market.SetDef(nullptr);
        game.GetPlayerSystem().allPlayers.Clear();
        game.GetPlayerSystem().normalPlayers[0] = nullptr;
    }
    IPlayer& Player() { return *game.GetPlayerSystem().normalPlayers[0]->GetIPlayerPtr(); }
    void Hold(float credits, float metal, float crystal) {
        Player().credits = credits;
        Player().metal = metal;
        Player().crystal = crystal;
    }
    MarketDef def;
};

TEST_F(PriceValueTest, MetalAndCrystalAreValuedAtTheMarketsBuyPrices) {
    ReportRecorder reports;
    EXPECT_FLOAT_EQ(Player().GetPriceValue(Price(100.0f, 2.0f, 1.0f)), 100.0f + 240.0f + 120.0f);
    EXPECT_EQ(Player().GetPriceValue(Price()), 0.0f);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(PriceValueTest, TheTimeToAffordIsTheSlowestResourceAndTheMarketCoversAResourceWithoutIncome) {
    constexpr float kNever = std::numeric_limits<float>::max();
    struct Case {
        float credits, metal, crystal;
        float creditRate, metalRate;
        Price price;
        float seconds;
    };
    const Case cases[] = {
        // 100 credits short at 10 a second; metal is there.
        {50.0f, 5.0f, 0.0f, 10.0f, 0.0f, Price(150.0f, 5.0f, 0.0f), 10.0f},
        // The slower of the two: 2 metal short at 0.5 a second.
        {50.0f, 3.0f, 0.0f, 10.0f, 0.5f, Price(150.0f, 5.0f, 0.0f), 10.0f},
        {50.0f, 1.0f, 0.0f, 100.0f, 0.1f, Price(150.0f, 5.0f, 0.0f), 40.0f},
        // No credit income: 2 spare metal sell for 120, enough for 100 credits short.
        {50.0f, 2.0f, 0.0f, 0.0f, 0.0f, Price(150.0f, 0.0f, 0.0f), 0.0f},
        // One spare metal (60) is not enough, and there is no crystal.
        {50.0f, 1.0f, 0.0f, 0.0f, 0.0f, Price(150.0f, 0.0f, 0.0f), kNever},
        // No metal income: 200 spare credits buy the one metal short (120); 100 do not.
        {200.0f, 0.0f, 0.0f, 0.0f, 0.0f, Price(0.0f, 1.0f, 0.0f), 0.0f},
        {100.0f, 0.0f, 0.0f, 0.0f, 0.0f, Price(0.0f, 1.0f, 0.0f), kNever},
        // Nothing short: at once.
        {10.0f, 0.0f, 0.0f, 0.0f, 0.0f, Price(10.0f, 0.0f, 0.0f), 0.0f},
    };
    ReportRecorder reports;
    for (const Case& c : cases) {
        Hold(c.credits, c.metal, c.crystal);
        Player().GetRates().planetTaxIncomeRate = c.creditRate;
        Player().GetRates().metalExtractionRate = c.metalRate;
        EXPECT_FLOAT_EQ(Player().GetTimeToAfford(c.price), c.seconds)
            << c.credits << " " << c.metal << " " << c.creditRate << " " << c.metalRate;
    }
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing

// The market: prices by shift, purchases capped by credits, buckets filled cheapest first and
// never the buyer's own, refused trades, the drift, booms and crashes with their draws, the
// statistics ring and the saved form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/price.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/market.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/recording_build_ai_spending.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "support/sample_strings.h"

namespace Zorv::Testing {
namespace {

// Three AI players around one market whose definition belongs to the fixture. The market keeps the
// address of that definition, so a test changes prices, bands or thresholds by writing to def and
// the next market call sees them. Trades go through Buy and Sell and show up in the players'
// economies, their market buckets and the resource's shift and net change; Update then moves the
// shift over game time, 100 ticks to the second, with draws from random stream 0.
class MarketTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 3; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
            players.playerSetup.slots[i].status = PlayerSetupSlotStatus::AI;
        }
        // These prices give round results at the starting shift of 0.5: buying costs 100 + 40 *
        // 0.5 = 120, selling brings 50 + 20 * (50 / 100) = 60.
        def.buyPrice = 100.0f;
        def.sellPrice = 50.0f;
        def.priceIncreaseAtMaxShift = 40.0f;
        market().SetDef(&def);
        market().StartUp();
    }
    void TearDown() override {
        // The definition is a member of this fixture and is destroyed before the inherited game,
        // so the market must let go of it here.
        market().SetDef(nullptr);
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    Market& market() { return game.GetGalaxy().m_Market; }
    IPlayer& Player(int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }
    PlayerMarketBucket::ResourceBucket& MetalBucket(int i) {
        return Player(i).GetEconomy().marketBucket.metalResourceBucket;
    }
    // Writes the bucket directly, without taking the amount from the player's stock.
    void SetBucket(int i, float perc, float amount) {
        MetalBucket(i).pricePerc = perc;
        MetalBucket(i).amount = amount;
    }
    MarketDef def;
};

// The index -1 asks for the price without a player, so the adjustment is 0. The shift stands at
// its starting 0.5 throughout.
TEST_F(MarketTest, PricesFollowTheShift) {
    ReportRecorder reports;
    EXPECT_FLOAT_EQ(market().GetBuyPrice(Resource::Metal, -1).price, 120.0f);
    EXPECT_FLOAT_EQ(market().GetSellPrice(Resource::Crystal, -1).price, 60.0f);
    EXPECT_EQ(market().GetBuyPrice(Resource::Metal, -1).adjustment, 0.0f);
    // A bucket asks between the two prices by its share.
    MetalBucket(1).pricePerc = 0.25f;
    // At a share of 0.25 the bucket asks a quarter of the way from the sell price to the buy
    // price: 60 + 0.25 * (120 - 60) = 75.
    EXPECT_FLOAT_EQ(market().GetBucketPrice(Player(1).GetEconomy().marketBucket, Resource::Metal), 75.0f);
    // A buy price of 0 gives the seller no share of the increase instead of dividing by zero.
    def.buyPrice = 0.0f;
    // The seller's part of the increase is scaled by sell price over buy price; with a buy price
    // of 0 that part drops out and the plain 50 remains.
    EXPECT_FLOAT_EQ(market().GetSellPrice(Resource::Metal, -1).price, 50.0f);
    EXPECT_TRUE(reports.IsEmpty());
    // Credits are not traded.
    EXPECT_EQ(market().GetBuyPrice(Resource::Credits, -1).price, 0.0f);
    // The recorder was still empty just before, so this one report comes from the request for a
    // credits price.
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

// With no increase the price is a flat 20, so 100 credits pay for 5 of the 10 units asked for. Net
// change counts what was really bought, not what was requested.
TEST_F(MarketTest, APurchaseIsCappedByTheCreditsAndBookedForTheBuildPlanner) {
    RecordingBuildAISpending spending;
    def.buyPrice = 20.0f;
    def.priceIncreaseAtMaxShift = 0.0f;
    Player(0).GetEconomy().credits = 100.0f;
    market().Buy(Resource::Metal, 0, 10.0f);
    EXPECT_FLOAT_EQ(Player(0).GetEconomy().metal, 5.0f);
    EXPECT_FLOAT_EQ(Player(0).GetEconomy().credits, 0.0f);
    EXPECT_FLOAT_EQ(market().metalState.netChange, 5.0f);
    // No bucket covered it: the shift takes all of it (clamped).
    EXPECT_FLOAT_EQ(market().metalState.shift, 1.0f);
    ASSERT_EQ(spending.entries.size(), 1u);
    EXPECT_EQ(spending.entries[0].category, IBuildAISpending::kMetalPurchases);
    // The planner is told the credits spent, 5 * 20, and not the amount of metal.
    EXPECT_FLOAT_EQ(spending.entries[0].credits, 100.0f);
    // A sale sells at most the stock.
    market().metalState.shift = 0.0f;
    market().Sell(Resource::Metal, 0, 8.0f);
    EXPECT_FLOAT_EQ(Player(0).GetEconomy().metal, 0.0f);
    EXPECT_FLOAT_EQ(Player(0).GetEconomy().credits, 5.0f * 50.0f);
    // Sales count against purchases: 5 bought and 5 sold leave 0, although 8 were offered.
    EXPECT_FLOAT_EQ(market().metalState.netChange, 0.0f);
}

// The buyer has far more credits than needed, so the credit cap plays no part and the amounts show
// the choice of buckets alone.
TEST_F(MarketTest, BucketsFillCheapestFirstInSlotOrderAndNeverTheBuyersOwn) {
    Player(0).GetEconomy().credits = 1e6f;
    // The buyer's own bucket is the cheapest but is never used.
    SetBucket(0, 0.0f, 100.0f);
    SetBucket(1, 0.8f, 10.0f);
    SetBucket(2, 0.2f, 10.0f);
    const float shift = market().metalState.shift;
    // Read before the purchase, as the bucket's price depends on the current shift: at 0.5 a share
    // of 0.2 asks 60 + 0.2 * 60 = 72, and the owner later receives 720 for 10 units.
    const float cheap = market().GetBucketPrice(Player(2).GetEconomy().marketBucket, Resource::Metal);
    market().Buy(Resource::Metal, 0, 12.0f);
    EXPECT_FLOAT_EQ(MetalBucket(2).amount, 0.0f);
    // Of the 12 units, 10 come from the bucket at 0.2 and the other 2 from the one at 0.8, which
    // keeps 8.
    EXPECT_FLOAT_EQ(MetalBucket(1).amount, 8.0f);
    EXPECT_FLOAT_EQ(MetalBucket(0).amount, 100.0f);
    EXPECT_FLOAT_EQ(Player(2).GetEconomy().credits, cheap * 10.0f);
    EXPECT_FLOAT_EQ(Player(2).GetResourceChangeTotals().perContext[Resource::Credits]
                                                                   [ResourceChangeContext::GainedFromStockMarketBucketPurchase],
                    cheap * 10.0f);
    // Fully covered: the shift does not move; the buyer got the full amount.
    EXPECT_FLOAT_EQ(market().metalState.shift, shift);
    EXPECT_FLOAT_EQ(Player(0).GetEconomy().metal, 12.0f);

    // Equal shares go in slot order; a partly covered purchase adds the uncovered part.
    SetBucket(1, 0.5f, 3.0f);
    SetBucket(2, 0.5f, 3.0f);
    market().metalState.shift = 0.25f;
    market().Buy(Resource::Metal, 0, 3.5f);
    // Player 1 comes first in slot order and gives all 3 units; player 2 gives the remaining 0.5.
    // The purchase is fully covered, so the shift stays at 0.25.
    EXPECT_FLOAT_EQ(MetalBucket(1).amount, 0.0f);
    EXPECT_FLOAT_EQ(MetalBucket(2).amount, 2.5f);
    EXPECT_FLOAT_EQ(market().metalState.shift, 0.25f);
    market().Buy(Resource::Metal, 0, 2.75f);
    // The bucket had 2.5 left for a purchase of 2.75. The uncovered 0.25 is added to the shift:
    // 0.25 + 0.25 = 0.5.
    EXPECT_FLOAT_EQ(market().metalState.shift, 0.5f);
    // Both other buckets are now empty and are passed over, which leaves player 0. This query
    // takes no buyer, so it leaves nobody's bucket out.
    EXPECT_EQ(market().GetCheapestBucketOwner(Resource::Metal), game.GetPlayerSystem().normalPlayers[0]);
}

// A positive change moves stock into the bucket and a negative one takes it out. The flag decides
// whether the player's economy is charged or credited for the move.
TEST_F(MarketTest, BucketAmountsMoveWithinWhatIsHeld) {
    PlayerEconomy& economy = Player(1).GetEconomy();
    economy.metal = 30.0f;
    economy.marketBucket.ChangeBucketAmount(Resource::Metal, 50.0f, true, economy);
    // The request for 50 is cut to the 30 the player holds, so metal is neither created nor driven
    // below zero.
    EXPECT_FLOAT_EQ(MetalBucket(1).amount, 30.0f);
    EXPECT_FLOAT_EQ(economy.metal, 0.0f);
    economy.marketBucket.ChangeBucketAmount(Resource::Metal, -10.0f, true, economy);
    EXPECT_FLOAT_EQ(economy.metal, 10.0f);
    // Without the flag the bucket's remaining 20 units vanish instead of going back, and the
    // economy stays at 10. The request for 100 stops at an empty bucket.
    economy.marketBucket.ChangeBucketAmount(Resource::Metal, -100.0f, false, economy);
    EXPECT_FLOAT_EQ(MetalBucket(1).amount, 0.0f);
    EXPECT_FLOAT_EQ(economy.metal, 10.0f);
    // A NaN must leave the bucket alone; once stored, it would spread into later sums and
    // comparisons.
    economy.marketBucket.ChangeBucketAmount(Resource::Metal, std::numeric_limits<float>::quiet_NaN(), true, economy);
    EXPECT_FLOAT_EQ(MetalBucket(1).amount, 0.0f);
}

// Both players have credits to spend, so an unchanged balance means the trade was refused and not
// merely capped to nothing. Each of the six calls breaks one rule and raises one report.
TEST_F(MarketTest, TradesOfNoPlayerALostPlayerOrABadAmountAreRefused) {
    Player(0).GetEconomy().credits = 1000.0f;
    Player(1).SetVictoryStatus(IPlayer::kVictoryStatusLost);
    Player(1).GetEconomy().credits = 1000.0f;
    ReportRecorder reports;
    market().Buy(Resource::Metal, 1, 1.0f);
    // Seat 7 was never filled, so looking up the player gives null, and this must be noticed
    // before the player is asked whether it has lost.
    market().Buy(Resource::Metal, 7, 1.0f);
    market().Buy(Resource::Metal, 0, -1.0f);
    market().Buy(Resource::Metal, 0, std::numeric_limits<float>::infinity());
    market().Sell(Resource::Crystal, 0, std::numeric_limits<float>::quiet_NaN());
    market().Buy(Resource::Credits, 0, 1.0f);
    EXPECT_EQ(Player(0).GetEconomy().credits, 1000.0f);
    EXPECT_EQ(Player(1).GetEconomy().credits, 1000.0f);
    EXPECT_EQ(market().metalState.netChange, 0.0f);
    EXPECT_EQ(market().crystalState.netChange, 0.0f);
    EXPECT_EQ(reports.CountAsserts(u"!galaxy->GetPlayerSystem().GetAnyPlayer(playerIndex)->GetIPlayerPtr()->HasLost()"), 1);
    EXPECT_EQ(reports.CountAsserts(u"galaxy->GetPlayerSystem().GetAnyPlayer(playerIndex) != NULL"), 1);
    // The three are the negative amount, the infinite one and the NaN. Infinity would pass a plain
    // comparison with zero, so the check also has to reject values that are not finite.
    EXPECT_EQ(reports.CountAsserts(u"amount >= 0.f"), 3);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

// The thresholds are set out of reach so that no boom or crash can interrupt the drift.
TEST_F(MarketTest, TheShiftDriftsInsideTheNormalBandWithThreeDrawsAtMost) {
    def.normalMarketMinShift = 0.4f;
    def.normalMarketMaxShift = 0.6f;
    def.minTimeForMarketChange = 10.0f;
    def.maxTimeForMarketChange = 20.0f;
    def.boomThresholdPerPlayer = 1e9f;
    def.crashThresholdPerPlayer = -1e9f;
    RandomStream& stream = g_Core->GetRandomStream(0);
    // A copy of the stream replays the same numbers, so the expected values can be drawn without
    // touching the market's own stream. The copy has to be taken before Update draws.
    RandomStream expected = stream;
    game.SetGameTick(0);
    market().Update(market().metalState);
    // The first segment starts at once, from 0.5: one duration and one target.
    const float duration = expected.GetRandomFloat(10.0f, 20.0f);
    const float target = expected.GetRandomFloat(0.4f, 0.6f);
    EXPECT_FLOAT_EQ(market().metalState.timeOfLerpEnd, duration);
    EXPECT_FLOAT_EQ(market().metalState.shiftAtLerpEnd, target);
    EXPECT_FLOAT_EQ(market().metalState.shiftAtLerpStart, 0.5f);
    // The next number agrees on both streams only if the update consumed exactly two draws. An
    // extra or missing draw would shift every later user of the stream.
    EXPECT_FLOAT_EQ(stream.GetRandomFloat(), expected.GetRandomFloat());
    for (int tick = 0; tick <= 6000; tick += 100) {
        game.SetGameTick(tick);
        market().Update();
        // Tick 2000 is 20 seconds, the longest a first segment can last, so from here on the shift
        // has reached a target drawn from the band. The small margin allows for rounding in the
        // interpolation.
        if (tick >= 2000) {
            EXPECT_GE(market().metalState.shift, 0.4f - 1e-5f) << tick;
            EXPECT_LE(market().metalState.shift, 0.6f + 1e-5f) << tick;
        }
        EXPECT_EQ(market().metalState.marketState, Market::MarketState::Normal);
    }
}

// With equal limits the target is 0.3 whatever is drawn. The segment has to end in the same update
// that starts it, and dividing by its zero length would make the shift NaN or infinite.
TEST_F(MarketTest, AZeroLengthSegmentReachesItsTarget) {
    def.normalMarketMinShift = 0.3f;
    def.normalMarketMaxShift = 0.3f;
    def.boomThresholdPerPlayer = 1e9f;
    def.crashThresholdPerPlayer = -1e9f;
    game.SetGameTick(100);
    market().Update();
    EXPECT_TRUE(std::isfinite(market().metalState.shift));
    EXPECT_FLOAT_EQ(market().metalState.shift, 0.3f);
}

TEST_F(MarketTest, NetPurchasesStartABoomAndTellEveryone) {
    RecordingGameEvents events;
    def.normalMarketMinShift = 0.4f;
    def.normalMarketMaxShift = 0.6f;
    // Equal limits fix the first segment at 100 seconds, from 10 s to 110 s. The boom at 11 s
    // therefore breaks into a running segment and does not wait for its end.
    def.minTimeForMarketChange = 100.0f;
    def.maxTimeForMarketChange = 100.0f;
    def.minTimeToCrashOrBoom = 5.0f;
    def.maxTimeToCrashOrBoom = 8.0f;
    def.minLengthOfCrashOrBoom = 60.0f;
    def.maxLengthOfCrashOrBoom = 90.0f;
    def.boomMinShift = 0.9f;
    def.boomThresholdPerPlayer = 1.0f;
    def.crashThresholdPerPlayer = -1.0f;
    def.netChangeForBoom = 0.0f;
    def.netChangeForCrash = 0.0f;
    game.SetGameTick(1000);
    market().Update();
    // Three players in the game: the boom level is 3.
    market().metalState.netChange = 3.5f;
    // The strings have to be in place before the update, because the event's text is checked in
    // its finished form.
    SampleStrings strings(game);
    // Copied after the first update, whose draws are already spent, so the copy starts where the
    // boom's draws start.
    RandomStream expected = g_Core->GetRandomStream(0);
    game.SetGameTick(1100);
    market().Update(market().metalState);
    // A reference, not a copy, so the checks after the later update see the new state.
    const Market::ResourceState& metal = market().metalState;
    EXPECT_EQ(metal.marketState, Market::MarketState::Boom);
    // The net change starts again from 0; left at 3.5 it would pass the threshold again once the
    // boom is over.
    EXPECT_EQ(metal.netChange, 0.0f);
    EXPECT_FLOAT_EQ(metal.stateStartTime, 11.0f);
    // Three draws in a fixed order: the length of the boom, the length of its first segment, then
    // the target shift. The target lies between boomMinShift and the top of the range, 1.
    EXPECT_FLOAT_EQ(metal.stateEndTime, 11.0f + expected.GetRandomFloat(60.0f, 90.0f));
    EXPECT_FLOAT_EQ(metal.timeOfLerpEnd, 11.0f + expected.GetRandomFloat(5.0f, 8.0f));
    EXPECT_FLOAT_EQ(metal.shiftAtLerpEnd, expected.GetRandomFloat(0.9f, 1.0f));
    ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"MarketBoom"});
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_MARKETBOOM");
    // The player reads the resource's name; a click opens the market.
    EXPECT_EQ(events.events[0].text, u"Market boom: Metal.");
    EXPECT_EQ(events.events[0].focusActionType, 3);
    // After its end, in an update passing no threshold, back to normal.
    game.SetGameTick(1100 + 10000);
    market().Update(market().metalState);
    EXPECT_EQ(metal.marketState, Market::MarketState::Normal);
    // Net sales below the crash level.
    market().crystalState.netChange = -4.0f;
    market().Update(market().crystalState);
    EXPECT_EQ(market().crystalState.marketState, Market::MarketState::Crash);
    EXPECT_EQ(events.Names().back(), u"MarketCrash");
}

// Sixty samples in a ring of fifty drop the first ten, so index 0 is the oldest one kept, number
// 10, and index 49 is number 59.
TEST_F(MarketTest, TheStatisticsRingKeepsTheLastFiftySamples) {
    MarketStats& stats = game.GetGalaxy().m_MarketStats;
    stats.StartUp();
    for (int i = 0; i < 60; ++i) stats.AddSample({static_cast<float>(i), -static_cast<float>(i)});
    EXPECT_EQ(stats.GetSampleCount(), 50);
    // Each dropped sample moves the start time on by one interval of 500 ticks, or 5 seconds: 10 *
    // 5 = 50.
    EXPECT_FLOAT_EQ(stats.firstSampleTime, 50.0f);
    EXPECT_EQ(stats.GetSample(0).metalShift, 10.0f);
    EXPECT_EQ(stats.GetSample(49).crystalShift, -59.0f);
    // Only ticks that are multiples of 500 sample.
    stats.StartUp();
    stats.Update(499);
    stats.Update(500);
    EXPECT_EQ(stats.GetSampleCount(), 1);
}

// The market and its statistics pass through two further galaxies in turn, so a value lost in
// either reading or writing shows up as a difference.
TEST_F(MarketTest, TheSavedFormRoundTripsAndAHostileRingIsKeptInside) {
    market().metalState.netChange = 2.5f;
    market().crystalState.marketState = Market::MarketState::Crash;
    MarketStats& stats = game.GetGalaxy().m_MarketStats;
    stats.StartUp();
    // Five samples more than the ring holds, so that it is saved in its wrapped state with the
    // oldest entry at index 5. The shifts are multiples of a quarter, which a float holds exactly.
    for (int i = 0; i < 55; ++i) stats.AddSample({0.25f * static_cast<float>(i % 4), 0.5f});
    Galaxy second, third;
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { market().WriteContents(a); },
                                      [&](Archive& a) { second.m_Market.ReadContents(a); },
                                      [&](Archive& a) { second.m_Market.WriteContents(a); },
                                      [&](Archive& a) { third.m_Market.ReadContents(a); },
                                      [&](Archive& a) { third.m_Market.WriteContents(a); }));
    EXPECT_EQ(third.m_Market.crystalState.marketState, Market::MarketState::Crash);
    EXPECT_EQ(third.m_Market.GetCheckSum(), market().GetCheckSum());
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { stats.WriteContents(a); },
                                      [&](Archive& a) { second.m_MarketStats.ReadContents(a); },
                                      [&](Archive& a) { second.m_MarketStats.WriteContents(a); },
                                      [&](Archive& a) { third.m_MarketStats.ReadContents(a); },
                                      [&](Archive& a) { third.m_MarketStats.WriteContents(a); }));
    EXPECT_EQ(third.m_MarketStats.GetSampleCount(), 50);
    const std::string text = game.RecordText([&](Archive& a) { market().WriteContents(a); });
    // The state is saved by name and not by number.
    EXPECT_NE(text.find("\tmarketState \"Crash\"\n"), std::string::npos) << text;
    const std::string statsText = game.RecordText([&](Archive& a) { stats.WriteContents(a); });
    EXPECT_NE(statsText.find("sampledStats\n\tbeginIndex 5\n\tcurrentSize 50\n\tmaxSize 50\n\tvalue\n\t\tmarketStat "),
              std::string::npos)
        << statsText;

    // A ring claiming room for 1000 is brought inside the 50 it has.
    std::string hostile = "TXT\nfirstSampleTime 0\nsampledStats\n\tbeginIndex 999\n\tcurrentSize 2\n\tmaxSize 1000\n";
    for (int i = 0; i < 2; ++i) hostile += "\tvalue\n\t\tmarketStat 1\n\t\tmarketStat 2\n";
    ReportRecorder reports;
    MarketStats read(nullptr);
    game.ReadRecord(hostile, [&](Archive& a) { read.ReadContents(a); });
    EXPECT_EQ(reports.CountAsserts(u"maxSize <= MAX_SIZE"), 1);
    // Just the size is corrected. The two samples that were really in the record survive and can
    // still be read in order.
    EXPECT_EQ(read.GetSampleCount(), 2);
    EXPECT_EQ(read.GetSample(1).crystalShift, 2.0f);
}

// The market's checksum is part of the galaxy's, so a change to a single market field must alter
// both.
TEST_F(MarketTest, TheChecksumCoversEveryValue) {
    const uint32_t before = market().GetCheckSum();
    market().crystalState.stateEndTime = 5.0f;
    EXPECT_NE(market().GetCheckSum(), before);
    const uint32_t galaxyBefore = game.GetGalaxy().GetCheckSum(true);
    market().metalState.netChange += 1.0f;
    EXPECT_NE(game.GetGalaxy().GetCheckSum(true), galaxyBefore);
}

}  // namespace
}  // namespace Zorv::Testing

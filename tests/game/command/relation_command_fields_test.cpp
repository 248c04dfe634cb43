// The fields of the commands between players each reach the step that names them: the
// resource of a trade picks what moves and what is predicted, the tradee is who receives it,
// the bounty's target is the list that shows the predicted bounty and the buyer's adjustment
// scales it, the market's player and resource pick the bucket, a resource change takes each
// amount from its own stock, and an alliance change touches one type toward one player.
#include "game/command/simulation_command_fixture.h"
#include "game/command/types/diplomacy_commands.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_constants.h"
#include "game/research/research_enums.h"
#include "support/recording_game_events.h"
#include "support/sample_strings.h"

namespace Zorv::Testing {
namespace {

using AT = AllianceType;

// Sends commands whose fields differ from one another and checks both the place each field names
// and the neighbouring places that must stay as they were. Trades and bounties are followed
// through OnSend, which predicts, and OnLocalExecute, which withdraws the prediction; the trade is
// then executed too. Market, resource and alliance commands go through ExecuteFrom with the player
// they act for as sender. Stocks are set to equal values beforehand, so an amount booked to the
// wrong player or resource stands out.
class RelationCommandFieldsTest : public SimulationCommandTest {
protected:
    // Returns a reference, so the tests both set and read a stock through it. Whatever is neither
    // credits nor metal is taken as crystal.
    float& Stock(int player, int resource) {
        PlayerEconomy& economy = Player(player).GetEconomy();
        return resource == Resource::Credits ? economy.credits : resource == Resource::Metal ? economy.metal : economy.crystal;
    }
    void SetBountyAdjustment(int player, float value) {
        PlayerResearch& research = Player(player).GetResearch();
        // Both modifier sets get the same value, so the result does not depend on which of them a
        // command reads.
        research.current.floatModifiers[ResearchFloatModifierType::BountyBoughtAdjustment] = value;
        research.queued.floatModifiers[ResearchFloatModifierType::BountyBoughtAdjustment] = value;
    }
};

TEST_F(RelationCommandFieldsTest, ATradeMovesTheNamedResourceToTheNamedTradee) {
    for (int resource : {Resource::Credits, Resource::Metal, Resource::Crystal}) {
        // The trade really moves stock, so all four players are levelled to 100 before each
        // resource; otherwise the second round would start from 70 and 130.
        for (int p = 0; p < 4; ++p) {
            for (int r : {Resource::Credits, Resource::Metal, Resource::Crystal}) Stock(p, r) = 100.0f;
        }
        TradeResourceCommand c;
        c.traderPlayerIndex = 0;
        c.tradeePlayerIndex = 2;
        c.resource = resource;
        c.delta = 30.0f;
        c.senderPlayerIndex = 0;
        c.OnSend(&game.GetGalaxy());
        for (int r : {Resource::Credits, Resource::Metal, Resource::Crystal}) {
            // With 30 traded, the named resource shows 70 before anything has executed, and the
            // other two stay at 100.
            EXPECT_EQ(Player(0).GetResource(r, 1), r == resource ? 70.0f : 100.0f) << resource << " shown " << r;
        }
        c.OnLocalExecute(&game.GetGalaxy());
        // The tradee's machine hears of it.
        game.GetPlayerSystem().SetActivePlayerIndex(2);
        // The strings and the event recorder have to be in place before Execute, which raises the
        // event.
        SampleStrings strings(game);
        RecordingGameEvents events;
        c.Execute(&game.GetGalaxy());
        // The next round sends as player 0 again, so the active player is switched back.
        game.GetPlayerSystem().SetActivePlayerIndex(0);
        reports.Clear();
        ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"PlayerReceivedResourcesFromAlly"}) << resource;
        // The arguments are indexed next, so a short list has to end the test here.
        ASSERT_GE(events.events[0].arguments.size(), 2u);
        EXPECT_EQ(events.events[0].arguments[0], u"Player0");
        EXPECT_EQ(events.events[0].arguments[1], u"30");
        for (int r : {Resource::Credits, Resource::Metal, Resource::Crystal}) {
            EXPECT_EQ(Stock(0, r), r == resource ? 70.0f : 100.0f) << resource << " trader " << r;
            EXPECT_EQ(Stock(2, r), r == resource ? 130.0f : 100.0f) << resource << " tradee " << r;
            EXPECT_EQ(Stock(1, r), 100.0f) << resource << " bystander " << r;
            // The second argument 0 is the real stock and 1 the shown one. They agree at 70 for
            // the traded resource; a prediction still booked would show 40.
            EXPECT_EQ(Player(0).GetResource(r, 1), Player(0).GetResource(r, 0)) << "prediction withdrawn";
        }
    }
}

// paid = min(shown credits, delta); the bounty shown on the target grows by paid times
// 1 + m (m >= 0) or 1 / (1 - m) (m < 0), m the buyer's bounty adjustment.
TEST_F(RelationCommandFieldsTest, ABountyPredictionScalesThePaidCreditsByTheBuyersAdjustment) {
    struct Case {
        float adjustment;
        float credits;
        float delta;
        float paid;
        float shownBounty;
    };
    // Traced: an adjustment of 0.5 turns 100 paid into 100 * 1.5 = 150, and -1 turns it into 100 /
    // (1 + 1) = 50. In the last row the buyer has only 40 credits, so 40 is paid and 40 * 1.25 =
    // 50 is shown.
    const Case cases[] = {
        {0.0f, 300.0f, 100.0f, 100.0f, 100.0f},
        {0.5f, 300.0f, 100.0f, 100.0f, 150.0f},
        {-1.0f, 300.0f, 100.0f, 100.0f, 50.0f},
        {0.25f, 40.0f, 100.0f, 40.0f, 50.0f},
    };
    for (const Case& k : cases) {
        Stock(0, Resource::Credits) = k.credits;
        SetBountyAdjustment(0, k.adjustment);
        ChangePlayerBountyCommand c;
        c.playerChangingBounty = 0;
        c.bountyPlayerIndex = 3;
        c.delta = k.delta;
        c.senderPlayerIndex = 0;
        // Read from the real value, so the difference taken after OnSend is the prediction alone.
        const float before = Player(0).GetBountyOnPlayer(3, 0);
        c.OnSend(&game.GetGalaxy());
        EXPECT_FLOAT_EQ(Player(0).GetResource(Resource::Credits, 1), k.credits - k.paid) << k.adjustment;
        EXPECT_FLOAT_EQ(Player(0).GetBountyOnPlayer(3, 1) - before, k.shownBounty) << k.adjustment;
        EXPECT_FLOAT_EQ(Player(0).GetBountyOnPlayer(2, 1), Player(0).GetBountyOnPlayer(2, 0)) << "another target";
        // The command is withdrawn without being executed: the shown figures must fall back to the
        // real ones, and the next case starts without a pending prediction.
        c.OnLocalExecute(&game.GetGalaxy());
        EXPECT_FLOAT_EQ(Player(0).GetBountyOnPlayer(3, 1), Player(0).GetBountyOnPlayer(3, 0));
        EXPECT_FLOAT_EQ(Player(0).GetResource(Resource::Credits, 1), Player(0).GetResource(Resource::Credits, 0));
    }
}

TEST_F(RelationCommandFieldsTest, APricePercentageChangesTheNamedPlayersBucketOfTheNamedResource) {
    for (int resource : {Resource::Metal, Resource::Crystal}) {
        for (int p : {0, 2}) {
            // Both buckets of the acting player and of player 0 start at 0.5, so a change in the
            // wrong bucket or for the wrong player is visible.
            Player(p).marketBucket.metalResourceBucket.pricePerc = 0.5f;
            Player(p).marketBucket.crystalResourceBucket.pricePerc = 0.5f;
        }
        ChangeMarketCommand c;
        c.action = ChangeMarketCommand::kChangePricePerc;
        c.playerIndex = 2;
        c.resource = resource;
        // The value is added to the percentage and does not replace it: 0.5 + 0.25 = 0.75.
        c.value = 0.25f;
        ExecuteFrom(c, 2);
        const auto& mine = Player(2).marketBucket;
        EXPECT_FLOAT_EQ(mine.metalResourceBucket.pricePerc, resource == Resource::Metal ? 0.75f : 0.5f) << resource;
        EXPECT_FLOAT_EQ(mine.crystalResourceBucket.pricePerc, resource == Resource::Crystal ? 0.75f : 0.5f) << resource;
        EXPECT_FLOAT_EQ(Player(0).marketBucket.metalResourceBucket.pricePerc, 0.5f) << "the sender of the tests' other commands";
        EXPECT_FLOAT_EQ(Player(0).marketBucket.crystalResourceBucket.pricePerc, 0.5f);
    }
}

TEST_F(RelationCommandFieldsTest, AQuestRewardPaymentTakesEachAmountFromItsOwnStock) {
    for (int p : {0, 2}) {
        for (int r : {Resource::Credits, Resource::Metal, Resource::Crystal}) Stock(p, r) = 100.0f;
    }
    PlayerChangeResourceCommand c;
    c.playerIndex = 2;
    // Three different amounts against equal stocks of 100: swapping any two fields would change
    // the 90, 80 and 70 expected below.
    c.deltaResource.credits = -10.0f;
    c.deltaResource.metal = -20.0f;
    c.deltaResource.crystal = -30.0f;
    ExecuteFrom(c, 2);
    EXPECT_EQ(Stock(2, Resource::Credits), 90.0f);
    EXPECT_EQ(Stock(2, Resource::Metal), 80.0f);
    EXPECT_EQ(Stock(2, Resource::Crystal), 70.0f);
    for (int r : {Resource::Credits, Resource::Metal, Resource::Crystal}) EXPECT_EQ(Stock(0, r), 100.0f) << r;
    // The total counts the loss as a positive amount: a change of -20 metal is booked as 20 under
    // its context.
    EXPECT_EQ(Player(2).GetResourceChangeTotals().GetValue(Resource::Metal, ResourceChangeContext::LostToPayForQuestReward),
              20.0f);
}

TEST_F(RelationCommandFieldsTest, AnAllianceOfferTouchesOnlyTheNamedTypeTowardTheNamedRequestee) {
    // Each type takes a turn as the offered one, and each turn checks four players times three
    // types, of which a single pair may be set.
    for (int type : {AT::Trade, AT::ExternalVision, AT::InternalVision}) {
        RequestAllianceChangeCommand c;
        c.action = RequestAllianceChangeCommand::kChangeOne;
        c.requesterPlayerIndex = 1;
        c.requesteePlayerIndex = 3;
        c.allianceType = type;
        c.isOffering = true;
        ExecuteFrom(c, 1);
        reports.Clear();
        for (int other = 0; other < 4; ++other) {
            for (int t : {AT::Trade, AT::ExternalVision, AT::InternalVision}) {
                EXPECT_EQ(Player(1).GetAlliance().HasOfferedAlliance(other, t), other == 3 && t == type)
                    << "offer of " << type << ": toward " << other << " type " << t;
                EXPECT_FALSE(Player(other).GetAlliance().HasOfferedAlliance(1, t)) << "the requestee offers nothing";
            }
        }
        // Sent again, the same command withdraws the offer.
        ExecuteFrom(c, 1);
        reports.Clear();
        // The withdrawal also clears the way for the next type: an offer left standing would fail
        // the check that no other type is set.
        EXPECT_FALSE(Player(1).GetAlliance().HasOfferedAlliance(3, type)) << type;
    }
}

}  // namespace
}  // namespace Zorv::Testing

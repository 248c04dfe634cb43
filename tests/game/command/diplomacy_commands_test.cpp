// Alliance changes, trades, bounties, market actions and quest payments: each acts for its
// sender only, refuses amounts that would take from another player, and predicts what it
// will change on the sending machine until it executes.
#include <cmath>
#include <limits>

#include "game/command/simulation_command_fixture.h"
#include "game/command/types/diplomacy_commands.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_market_actions.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "engine/archive/bit_stream_archive.h"
#include "game/entity/types/orders/quest.h"
#include "game/player/player_constants.h"
#include "support/record_archive.h"
#include "support/recording_game_events.h"
#include "support/sample_strings.h"

namespace Zorv::Testing {
namespace {

using AT = AllianceType;

// Most tests hand a command to ExecuteFrom with a chosen sender, which covers what any machine
// does with it. Tests about prediction call the slots by hand instead, because they have to look
// at the state between OnSend and Execute.
class DiplomacyCommandsTest : public SimulationCommandTest {
protected:
    // An alliance is an offer held on each side, so both players' tables must be changed; one call
    // alone would leave an offer the other never took. Clearing the reports drops everything
    // reported so far, which lets a test check for an empty or exact log right after this call.
    void Ally(int a, int b, int type) {
        Player(a).GetAlliance().ChangeAlliance(b, type, true);
        Player(b).GetAlliance().ChangeAlliance(a, type, true);
        reports.Clear();
    }
    // Sends the command as the active player would: OnSend, then (its clump's tick) the
    // sender's OnLocalExecute and every machine's Execute.
    void SendAndExecute(Command& c) {
        // The sender is set before any slot runs. Commands passed here must also name player 0 as
        // the acting player, since Execute refuses a sender who acts for someone else.
        c.senderPlayerIndex = 0;
        c.OnSend(&game.GetGalaxy());
        c.OnLocalExecute(&game.GetGalaxy());
        c.Execute(&game.GetGalaxy());
    }
};

// Player 0 holds 100 credits and offers 500. The prediction may take no more than the 100 held,
// and the execution moves the same 100.
TEST_F(DiplomacyCommandsTest, ATradeOfMoreThanHeldGivesWhatIsHeldAndPredictsAtMostTheShownAmount) {
    Player(0).credits = 100.0f;
    Player(1).credits = 10.0f;
    TradeResourceCommand c;
    c.traderPlayerIndex = 0;
    c.tradeePlayerIndex = 1;
    c.resource = Resource::Credits;
    c.delta = 500.0f;
    c.senderPlayerIndex = 0;
    c.OnSend(&game.GetGalaxy());
    // The second argument picks the reading: 1 counts what is pending on this machine, 0 gives the
    // real holdings. The pending reading stops at 0 instead of going to 100 - 500 = -400, and the
    // real 100 stays until Execute.
    EXPECT_EQ(Player(0).GetResource(Resource::Credits, 1), 0.0f);
    EXPECT_EQ(Player(0).GetResource(Resource::Credits, 0), 100.0f);
    c.OnLocalExecute(&game.GetGalaxy());
    // The tradee's machine tells its player who sent what.
    Player(0).name = u"Vasari";
    // The game event is raised for the player at the receiving machine, so player 1 becomes the
    // active player just for Execute. Index 0 is put back afterwards, because the rest of the
    // fixture treats player 0 as the local one.
    game.GetPlayerSystem().SetActivePlayerIndex(1);
    SampleStrings strings(game);
    RecordingGameEvents events;
    c.Execute(&game.GetGalaxy());
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    reports.Clear();
    // The amount asked for, in whole units, and the resource's name.
    ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"PlayerReceivedResourcesFromAlly"});
    EXPECT_EQ(events.events[0].text, u"Vasari sent you 500 Credits.");
    // The message quotes the 500 asked for, but the transfer is limited to the holdings: 100 - 100
    // = 0 for the trader and 10 + 100 = 110 for the tradee.
    EXPECT_EQ(Player(0).credits, 0.0f);
    EXPECT_EQ(Player(1).credits, 110.0f);
    // Equal readings mean that no prediction is left pending. A leftover one would keep lowering
    // the amount shown to the sender after the trade was settled.
    EXPECT_EQ(Player(0).GetResource(Resource::Credits, 1), Player(0).GetResource(Resource::Credits, 0));
}

TEST_F(DiplomacyCommandsTest, NegativeOrNonFiniteAmountsAreRefusedOnEveryMachine) {
    Player(0).credits = 100.0f;
    Player(1).credits = 100.0f;
    // Taken after the credits are set, so that a difference at the end can come only from a
    // command that was wrongly let through.
    const uint32_t before = GalaxyCheckSum();
    // NaN needs its own case because every ordered comparison with it is false, so a plain check
    // for amounts below zero would let it pass. Infinity passes such a check as well.
    for (float amount : {-50.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        TradeResourceCommand trade;
        trade.traderPlayerIndex = 0;
        trade.tradeePlayerIndex = 1;
        trade.resource = Resource::Credits;
        trade.delta = amount;
        ExecuteFrom(trade, 0);
        ChangePlayerBountyCommand bounty;
        bounty.playerChangingBounty = 0;
        bounty.bountyPlayerIndex = 1;
        bounty.delta = amount;
        ExecuteFrom(bounty, 0);
        ChangeMarketCommand market;
        market.playerIndex = 0;
        market.resource = Resource::Metal;
        market.value = amount;
        // A negative amount takes units out of the bucket: only sales and purchases refuse it.
        for (int action : {0, 2, 3}) {
            // For -50 this action is a valid withdrawal from the bucket and would log no refusal,
            // so it is left out. NaN and infinity are refused here as for the other actions.
            if (action == ChangeMarketCommand::kPutIntoBucket && std::isfinite(amount)) continue;
            market.action = action;
            ExecuteFrom(market, 0);
        }
        // One line each comes from the trade and the bounty, the rest from the market. For -50 two
        // market actions run, 2 + 2 = 4; for NaN and infinity all three run, 2 + 3 = 5. The
        // reports are cleared after each amount so that the counts do not add up.
        EXPECT_EQ(reports.Logs().size(), std::isfinite(amount) ? 4u : 5u) << amount;
        reports.Clear();
    }
    // An index outside the resources is refused too.
    TradeResourceCommand trade;
    trade.traderPlayerIndex = 0;
    trade.tradeePlayerIndex = 1;
    // The players and the amount are valid here, so the resource index is the one thing left to
    // refuse.
    trade.resource = 7;
    trade.delta = 5.0f;
    ExecuteFrom(trade, 0);
    EXPECT_EQ(reports.Logs().size(), 1u);
    reports.Clear();
    EXPECT_EQ(Player(0).credits, 100.0f);
    EXPECT_EQ(Player(1).credits, 100.0f);
    EXPECT_EQ(GalaxyCheckSum(), before);
}

// The sign of the price decides: a payment may only take. With 100 credits, +25 is refused with
// one log line and changes nothing, while -25 leaves 75.
TEST_F(DiplomacyCommandsTest, AQuestPaymentNeverGrantsResources) {
    Player(0).credits = 100.0f;
    PlayerChangeResourceCommand c;
    c.playerIndex = 0;
    c.deltaResource = Price(25.0f, 0.0f, 0.0f);
    ExecuteFrom(c, 0);
    EXPECT_EQ(reports.Logs().size(), 1u);
    reports.Clear();
    EXPECT_EQ(Player(0).credits, 100.0f);
    c.deltaResource = Price(-25.0f, 0.0f, 0.0f);
    ExecuteFrom(c, 0);
    EXPECT_EQ(Player(0).credits, 75.0f);
    // The statistics keep losses as positive amounts, so a change of -25 is counted as 25 under
    // its own context.
    EXPECT_EQ(Player(0).GetResourceChangeTotals().GetValue(Resource::Credits, ResourceChangeContext::LostToPayForQuestReward),
              25.0f);
}

TEST_F(DiplomacyCommandsTest, BreakingEverythingNeedsACeaseFireOrATreaty) {
    Ally(0, 1, AT::Trade);
    Ally(0, 1, AT::ExternalVision);
    RequestAllianceChangeCommand c;
    c.action = RequestAllianceChangeCommand::kBreakAll;
    c.requesterPlayerIndex = 0;
    c.requesteePlayerIndex = 1;
    ExecuteFrom(c, 0);
    EXPECT_TRUE(Player(0).GetAlliance().HasAlliance(1, AT::Trade, false));
    // The sender is entitled to ask, so this is a command without effect and not a refusal: it
    // logs nothing. The check relies on Ally having cleared the reports.
    EXPECT_TRUE(reports.IsEmpty());

    // The cease-fire is the one difference from the first attempt; the same command now goes
    // through.
    Ally(0, 1, AT::CeaseFire);
    ExecuteFrom(c, 0);
    reports.Clear();  // the diplomacy lines of the break
    // Both directions are checked for each type, because a break that cleared just the requester's
    // table would leave the other player's offers standing.
    for (int type : {AT::Trade, AT::ExternalVision, AT::CeaseFire}) {
        EXPECT_FALSE(Player(0).GetAlliance().HasOfferedAlliance(1, type)) << type;
        EXPECT_FALSE(Player(1).GetAlliance().HasOfferedAlliance(0, type)) << type;
    }
}

TEST_F(DiplomacyCommandsTest, AnAllianceOfferIsPredictedUntilItExecutes) {
    RequestAllianceChangeCommand c;
    c.action = RequestAllianceChangeCommand::kChangeOne;
    c.requesterPlayerIndex = 0;
    c.requesteePlayerIndex = 2;
    c.allianceType = AT::Trade;
    c.isOffering = true;
    c.senderPlayerIndex = 0;
    c.OnSend(&game.GetGalaxy());
    // OnSend records the offer as pending and leaves the real table alone, so the two readings
    // differ until the command executes.
    EXPECT_TRUE(Player(0).GetAlliance().HasOfferedAllianceWithPending(2, AT::Trade, true));
    EXPECT_FALSE(Player(0).GetAlliance().HasOfferedAlliance(2, AT::Trade));
    c.OnLocalExecute(&game.GetGalaxy());
    c.Execute(&game.GetGalaxy());
    reports.Clear();
    EXPECT_TRUE(Player(0).GetAlliance().HasOfferedAlliance(2, AT::Trade));
    // The offer must now come from the real table. An entry left in the pending list would go on
    // overriding or doubling what the simulation decided.
    EXPECT_TRUE(Player(0).GetAlliance().GetAllianceStatus(2, AT::Trade).pending.IsEmpty());

    // A type outside the table is refused before any table is indexed.
    c.allianceType = 23;
    ExecuteFrom(c, 0);
    EXPECT_EQ(reports.Logs().size(), 1u);
    reports.Clear();
}

// An offer needs the relationship the requester's diplomacy asks for the type, both ways; a
// withdrawal (not an offer) does not. The prediction on the sending machine agrees.
TEST_F(DiplomacyCommandsTest, AnOfferBelowTheRelationshipRequirementIsRefusedAndPredictedSo) {
    PlayerDiplomacyAIDef def;
    def.relationshipRequirement[AT::Trade] = 5.0f;
    for (int i : {0, 2}) {
        Player(i).GetDiplomacyAI().SetDefinition(&def);
        Player(i).GetDiplomacyAI().SetPlayerCount(10);
    }
    // The refusal below proves something only if the relationship really is under the requirement
    // of 5, so the test stops here otherwise.
    ASSERT_LT(Player(2).GetDiplomacyAI().GetRelationship(0, false), 5.0f);
    RequestAllianceChangeCommand c;
    c.action = RequestAllianceChangeCommand::kChangeOne;
    c.requesterPlayerIndex = 0;
    c.requesteePlayerIndex = 2;
    c.allianceType = AT::Trade;
    c.isOffering = true;
    c.senderPlayerIndex = 0;
    c.OnSend(&game.GetGalaxy());
    EXPECT_FALSE(Player(0).GetAlliance().HasOfferedAllianceWithPending(2, AT::Trade, true)) << "predicted refused";
    c.OnLocalExecute(&game.GetGalaxy());
    c.Execute(&game.GetGalaxy());
    EXPECT_FALSE(Player(0).GetAlliance().HasOfferedAlliance(2, AT::Trade)) << "refused on every machine";
    // Withdrawing an offer made earlier asks no relationship.
    Player(0).GetAlliance().ChangeAlliance(2, AT::Trade, true);
    // The earlier offer was written straight into the alliance table, since the command would have
    // refused to make it. Turning isOffering off makes the same command a withdrawal, which passes
    // at the same low relationship.
    c.isOffering = false;
    SendAndExecute(c);
    EXPECT_FALSE(Player(0).GetAlliance().HasOfferedAlliance(2, AT::Trade));
    reports.Clear();
}

TEST_F(DiplomacyCommandsTest, BreakingAMutualAllianceCostsTheBreakerInTheVictimsEyes) {
    PlayerDiplomacyAIDef def;
    def.breakRelationshipPenalty[AT::Trade] = -3.0f;
    def.breakRelationshipPenalty[AT::ExternalVision] = -4.0f;
    for (int i : {0, 1}) {
        Player(i).GetDiplomacyAI().SetDefinition(&def);
        Player(i).GetDiplomacyAI().SetPlayerCount(10);
    }
    // A reference, so each check below reads the current value. The penalties add up in it over
    // the whole test: 0, then -3, then -7.
    const float& victimsView = Player(1).GetDiplomacyAI().GetPlayerInfo(0)->diplomaticModifierActionsMod;
    RequestAllianceChangeCommand c;
    c.action = RequestAllianceChangeCommand::kChangeOne;
    c.requesterPlayerIndex = 0;
    c.requesteePlayerIndex = 1;
    c.allianceType = AT::Trade;
    // Withdrawing an offer the other never took costs nothing.
    Player(0).GetAlliance().ChangeAlliance(1, AT::Trade, true);
    // isOffering keeps its default, which makes this command a withdrawal. Player 1 has not
    // offered trade, so there is no mutual alliance to break and no penalty.
    ExecuteFrom(c, 0);
    EXPECT_FLOAT_EQ(victimsView, 0.0f);
    // The withdrawal above removed player 0's offer, so both sides are set again before the break
    // that counts.
    Ally(0, 1, AT::Trade);
    ExecuteFrom(c, 0);
    EXPECT_FLOAT_EQ(victimsView, -3.0f);
    // Going to war pays for every mutual alliance it ends.
    Ally(0, 1, AT::ExternalVision);
    // Breaking everything has no effect without a cease-fire. This type has no penalty set in the
    // definition, so it does not disturb the sum.
    Ally(0, 1, AT::CeaseFire);
    c.action = RequestAllianceChangeCommand::kBreakAll;
    ExecuteFrom(c, 0);
    // Trade already ended with the previous command and is not charged again, so only external
    // vision adds its penalty: -3 + -4 = -7.
    EXPECT_FLOAT_EQ(victimsView, -7.0f);
    reports.Clear();  // the diplomacy lines
}

// Values far outside the range are used so that the result is the limit whatever the percentage
// was before: -1000 ends at 0 and 1000 at 1.
TEST_F(DiplomacyCommandsTest, APricePercentageStaysBetweenZeroAndOne) {
    ChangeMarketCommand c;
    c.action = ChangeMarketCommand::kChangePricePerc;
    c.playerIndex = 0;
    c.resource = Resource::Metal;
    c.value = -1000.0f;
    ExecuteFrom(c, 0);
    EXPECT_EQ(Player(0).marketBucket.metalResourceBucket.pricePerc, 0.0f);
    c.resource = Resource::Crystal;
    c.value = 1000.0f;
    ExecuteFrom(c, 0);
    EXPECT_EQ(Player(0).marketBucket.crystalResourceBucket.pricePerc, 1.0f);
    c.resource = Resource::Credits;
    ExecuteFrom(c, 0);
    // The market bucket has price percentages for metal and crystal. Credits have none, and naming
    // them ends in one assertion.
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    reports.Clear();
}

TEST_F(DiplomacyCommandsTest, AMarketActionOrResourceOutsideTheTablesChangesNothing) {
    Player(0).credits = 300.0f;
    const uint32_t before = GalaxyCheckSum();
    ChangeMarketCommand c;
    c.playerIndex = 0;
    c.resource = Resource::Metal;
    c.value = 10.0f;
    c.action = 7;
    ExecuteFrom(c, 0);
    // The two bad values are treated differently: an unknown action falls through silently, while
    // an unknown resource is refused with a log line.
    EXPECT_TRUE(reports.IsEmpty());
    c.action = ChangeMarketCommand::kSell;
    c.resource = 9;
    ExecuteFrom(c, 0);
    EXPECT_EQ(reports.Logs().size(), 1u);
    reports.Clear();
    EXPECT_EQ(GalaxyCheckSum(), before);
}

// The market commands trade at the galaxy's market for their sender: at shift 0.5 with a buy
// price of 100, a sell price of 50 and an increase of 40, a unit costs 120 and sells for 60;
// the bucket takes units from the stock and gives them back.
TEST_F(DiplomacyCommandsTest, MarketCommandsTradeAtTheGalaxysMarket) {
    // Installs the real market actions for this test. The old pointer is read in the initializer
    // list, before the constructor body replaces it, and the destructor puts it back however the
    // test ends.
    struct Installed {
        Installed() : saved(GetGalaxyMarketActions()) { SetGalaxyMarketActions(&GalaxyMarketActions::Get()); }
        ~Installed() { SetGalaxyMarketActions(saved); }
        IGalaxyMarketActions* saved;
    } installed;
    MarketDef def;
    // At shift 0.5 half of the 40 is added to the buy price: 100 + 0.5 * 40 = 120.
    def.buyPrice = 100.0f;
    def.sellPrice = 50.0f;
    def.priceIncreaseAtMaxShift = 40.0f;
    Market& market = game.GetGalaxy().m_Market;
    market.SetDef(&def);
    struct Case {
        int action;
        int resource;
        float value;
        // The holdings expected after the command. They carry over from row to row, so moving,
        // adding or removing a row changes the expected values of those after it.
        float credits, metal, crystal, metalBucket;
    };
    // From 1000 credits, 100 metal and 100 crystal, one after the other.
    const Case cases[] = {
        {ChangeMarketCommand::kBuy, Resource::Metal, 5.0f, 400.0f, 105.0f, 100.0f, 0.0f},
        {ChangeMarketCommand::kSell, Resource::Crystal, 10.0f, 1000.0f, 105.0f, 90.0f, 0.0f},
        {ChangeMarketCommand::kPutIntoBucket, Resource::Metal, 30.0f, 1000.0f, 75.0f, 90.0f, 30.0f},
        {ChangeMarketCommand::kPutIntoBucket, Resource::Metal, -10.0f, 1000.0f, 85.0f, 90.0f, 20.0f},
        // Taking out more than the bucket holds gives back what it holds; putting in more than
        // the stock puts in the stock.
        {ChangeMarketCommand::kPutIntoBucket, Resource::Metal, -50.0f, 1000.0f, 105.0f, 90.0f, 0.0f},
        {ChangeMarketCommand::kPutIntoBucket, Resource::Metal, 500.0f, 1000.0f, 0.0f, 90.0f, 105.0f},
        // Buying more than the credits pay for buys what they pay for.
        {ChangeMarketCommand::kBuy, Resource::Crystal, 100.0f, 0.0f, 0.0f, 90.0f + 1000.0f / 120.0f, 105.0f},
    };
    IPlayer& player = Player(0);
    player.credits = 1000.0f;
    player.metal = 100.0f;
    player.crystal = 100.0f;
    // In numbers: 5 metal cost 5 * 120 = 600, leaving 400 credits, and 10 crystal bring 10 * 60 =
    // 600, back to 1000. The bucket rows move metal between stock and bucket, whose sum stays 105.
    // The last row asks for 100 crystal, worth 12000, and gets 1000 / 120, about 8.33.
    for (const Case& c : cases) {
        // Each trade at shift 0.5 (a trade moves the shift until the next market update).
        market.metalState.shift = 0.5f;
        market.crystalState.shift = 0.5f;
        ChangeMarketCommand command;
        command.action = c.action;
        command.playerIndex = 0;
        command.resource = c.resource;
        command.value = c.value;
        ExecuteFrom(command, 0);
        const std::string where = std::to_string(c.action) + " " + std::to_string(c.value);
        EXPECT_FLOAT_EQ(player.credits, c.credits) << where;
        EXPECT_FLOAT_EQ(player.metal, c.metal) << where;
        EXPECT_FLOAT_EQ(player.crystal, c.crystal) << where;
        EXPECT_FLOAT_EQ(player.marketBucket.metalResourceBucket.amount, c.metalBucket) << where;
    }
    // Another sender's command for player 0 trades nothing.
    ChangeMarketCommand other;
    // The last row left 105 units in the bucket, so this withdrawal would bring it down to 55 if
    // it were carried out for player 1.
    other.action = ChangeMarketCommand::kPutIntoBucket;
    other.playerIndex = 0;
    other.resource = Resource::Metal;
    other.value = -50.0f;
    ExecuteFrom(other, 1);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_FLOAT_EQ(player.marketBucket.metalResourceBucket.amount, 105.0f);
    // The definition is a local of this test while the market belongs to the galaxy, so the
    // pointer is taken out before the definition goes away.
    market.SetDef(nullptr);
}

TEST_F(DiplomacyCommandsTest, ABountyIsPaidAndPredictedOnBothLists) {
    Player(0).credits = 300.0f;
    ChangePlayerBountyCommand c;
    c.playerChangingBounty = 0;
    c.bountyPlayerIndex = 3;
    c.delta = 100.0f;
    c.senderPlayerIndex = 0;
    c.OnSend(&game.GetGalaxy());
    // The prediction covers both sides of the payment: the credits shown fall to 300 - 100 = 200,
    // and the bounty shown on player 3 rises to 100.
    EXPECT_EQ(Player(0).GetResource(Resource::Credits, 1), 200.0f);
    EXPECT_EQ(Player(0).GetBountyOnPlayer(3, 1), 100.0f);
    c.OnLocalExecute(&game.GetGalaxy());
    // Execute has not run yet, so equal readings mean that the prediction has been withdrawn, not
    // that it has come true. Withdrawing it first keeps the bounty from being counted twice once
    // Execute adds the real one.
    EXPECT_EQ(Player(0).GetBountyOnPlayer(3, 1), Player(0).GetBountyOnPlayer(3, 0));
    c.Execute(&game.GetGalaxy());
    reports.Clear();
    EXPECT_LT(Player(0).credits, 300.0f);
}

// Each command names player 1 as the acting player but is sent by player 0. The amounts and
// indices are otherwise valid, so the sender is the reason for each refusal.
TEST_F(DiplomacyCommandsTest, NobodyActsInAnotherPlayersName) {
    Player(1).credits = 100.0f;
    // Gives the break something to end. Without a cease-fire it would do nothing even for the
    // right sender, and the test would pass for the wrong reason.
    Ally(1, 2, AT::CeaseFire);
    const uint32_t before = GalaxyCheckSum();
    TradeResourceCommand trade;
    trade.traderPlayerIndex = 1;
    trade.tradeePlayerIndex = 0;
    trade.resource = Resource::Credits;
    trade.delta = 50.0f;
    ExecuteFrom(trade, 0);
    EXPECT_TRUE(TakeRefusal());
    RequestAllianceChangeCommand breakAll;
    breakAll.action = RequestAllianceChangeCommand::kBreakAll;
    breakAll.requesterPlayerIndex = 1;
    breakAll.requesteePlayerIndex = 2;
    ExecuteFrom(breakAll, 0);
    EXPECT_TRUE(TakeRefusal());
    ChangePlayerBountyCommand bounty;
    bounty.playerChangingBounty = 1;
    bounty.bountyPlayerIndex = 2;
    bounty.delta = 50.0f;
    ExecuteFrom(bounty, 0);
    EXPECT_TRUE(TakeRefusal());
    ChangeMarketCommand market;
    market.action = ChangeMarketCommand::kChangePricePerc;
    market.playerIndex = 1;
    market.resource = Resource::Metal;
    market.value = 0.3f;
    ExecuteFrom(market, 0);
    EXPECT_TRUE(TakeRefusal());
    PlayerChangeResourceCommand pay;
    pay.playerIndex = 1;
    pay.deltaResource = Price(-10.0f, 0.0f, 0.0f);
    ExecuteFrom(pay, 0);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_EQ(Player(1).credits, 100.0f);
    EXPECT_TRUE(Player(1).GetAlliance().HasAlliance(2, AT::CeaseFire, false));
    EXPECT_EQ(GalaxyCheckSum(), before);
}

class MissionAnswerTest : public DiplomacyCommandsTest {
protected:
    // SendQuest creates its quests by this name, so the definition has to be added to the sample
    // game first.
    void AddDefinitions() override { game.AddSampleDefinition("QuestKill", "Quest.entity"); }
    // A quest the sender offered the receiver, kept in the sender's quest list.
    Quest* SendQuest(int sender, int receiver) {
        auto* quest = static_cast<Quest*>(game.Create("QuestKill"));
        EXPECT_NE(quest, nullptr) << Describe(reports);
        quest->Start(sender, receiver);
        Player(sender).GetDiplomacyAI().questManager.sentQuests.PushBack(quest);
        reports.Clear();
        return quest;
    }
    // The roles are reversed from the quest's own: the player who received the mission sends the
    // answer, and the one who sent the mission receives it. A quest from SendQuest(1, 0) is
    // therefore answered with 0 as answering and 1 as missionSender.
    static void Answer(RespondToMissionCommand& c, int response, int answering, int missionSender) {
        c.response = response;
        c.sendingPlayerIndex = answering;
        c.receivingPlayerIndex = missionSender;
    }
};

TEST_F(MissionAnswerTest, OnlyARejectionEndsTheMissionSentToTheAnsweringPlayer) {
    Quest* toMe = SendQuest(1, 0);
    // A second mission from the same sender to someone else, to show that a rejection is matched
    // by receiver and not just by sender.
    Quest* toOther = SendQuest(1, 2);
    RespondToMissionCommand accept;
    Answer(accept, 1, 0, 1);
    ExecuteFrom(accept, 0);
    EXPECT_FALSE(toMe->isDone);

    RespondToMissionCommand reject;
    Answer(reject, RespondToMissionCommand::kReject, 0, 1);
    ExecuteFrom(reject, 0);
    EXPECT_TRUE(toMe->isDone);
    // A rejected mission ends as a failure: done, but without success.
    EXPECT_FALSE(toMe->isSuccess);
    EXPECT_FALSE(toOther->isDone);
    reports.Clear();  // the rejection's messages

    // A rejection with nothing left to reject, or naming nobody, changes nothing.
    ExecuteFrom(reject, 0);
    RespondToMissionCommand nobody;
    Answer(nobody, RespondToMissionCommand::kReject, 0, 10);
    ExecuteFrom(nobody, 0);
    EXPECT_FALSE(toOther->isDone);
    // Both commands come from the player they name, so they end quietly, unlike an answer in
    // another player's name, which is reported.
    EXPECT_TRUE(reports.IsEmpty()) << Describe(reports);
}

TEST_F(MissionAnswerTest, NobodyAnswersInAnotherPlayersName) {
    Quest* toMe = SendQuest(1, 0);
    const uint32_t before = GalaxyCheckSum();
    RespondToMissionCommand reject;
    Answer(reject, RespondToMissionCommand::kReject, 0, 1);
    // The answer names player 0 but comes from player 2. The mission is still open, so a rejection
    // let through would show in isDone.
    ExecuteFrom(reject, 2);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_FALSE(toMe->isDone);
    EXPECT_EQ(GalaxyCheckSum(), before);
}

TEST(RespondToMissionCommandForms, KeysInOrderThroughEveryForm) {
    RespondToMissionCommand c;
    EXPECT_EQ(TextOf(c), "response -1\nsendingPlayerIndex -1\nreceivingPlayerIndex -1\n");
    // Three different values, so that two fields swapped in writing or reading would show in the
    // text.
    c.response = 0;
    c.sendingPlayerIndex = 3;
    c.receivingPlayerIndex = 7;
    const std::string text = TextOf(c);
    EXPECT_EQ(text, "response 0\nsendingPlayerIndex 3\nreceivingPlayerIndex 7\n");
    EXPECT_TRUE(RecordRoundTrips(c));
    // The bit stream stores the bare values without their keys, so a read gets the right fields
    // only if it takes them in the order they were written.
    BitStreamArchive out;
    c.WriteContents(out);
    RespondToMissionCommand back;
    BitStreamArchive in(out.GetStream().data(), static_cast<int>(out.GetStream().size()));
    back.ReadContents(in);
    EXPECT_FALSE(in.HasFailed());
    EXPECT_EQ(TextOf(back), text);
}

}  // namespace
}  // namespace Zorv::Testing

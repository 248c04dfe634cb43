// A player's economy: bookkeeping by context, prices for a player, paying, refunds, gifts,
// the queued user-interface view, bounties and their reward, the fleet supply, income and its
// stored forms.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "engine/archive/checksum.h"
#include "engine/file/file.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/session/game.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/types/orders/quest.h"
#include "game/entity/types/orders/quest_def.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/player/player_system.h"
#include "support/combat_test_entity.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using RT = ResearchFloatModifierType;

// Overwrites one research modifier of the player rather than adding to it. The queued set gets the
// same value unless alsoQueued is false. UpdateShipSlots reads that set for its queued limit, so a
// test that wants the two sets to differ writes the queued one afterwards.
void SetModifier(IPlayer& player, int type, float value, bool alsoQueued = true) {
    player.GetResearch().current.floatModifiers[type] = value;
    if (alsoQueued) player.GetResearch().queued.floatModifiers[type] = value;
}

// A galaxy with n normal players in Human slots, indexed and listed as the galaxy's creation
// leaves them.
class EconomyGame {
public:
    // Registers the definition before LoadRegistry, so that Create can find it by name. Entity i
    // gets index i, place i in normalPlayers and setup slot i, and the tests rely on these three
    // agreeing. The slots must be occupied because, for one, the share paid out of another
    // player's purchases skips a closed slot.
    explicit EconomyGame(int count) {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < count; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
            players.playerSetup.slots[i].status = PlayerSetupSlotStatus::Human;
        }
    }
    // The body of a destructor runs before the members are destroyed, so the player system lets go
    // of the entity pointers while the HeadlessGame member still exists.
    ~EconomyGame() {
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    // Dereferences the entity without a check, so i must be below the count given to the
    // constructor.
    IPlayer& operator[](int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }
    PlayerSystem& Players() { return game.GetPlayerSystem(); }

    // Public because tests also need the tick and the galaxy, which they reach as game.game.
    HeadlessGame game;
};

// Covers the two effects of a resource change: the balance itself, and the totals kept for each
// resource and context.
TEST(PlayerEconomy, ChangesAreBookedByContextAndMinusOneBooksNothing) {
    IPlayer player;
    player.AddResource(Resource::Credits, -1, 50.0f);
    EXPECT_EQ(player.GetResource(Resource::Credits), 50.0f);
    // Context -1 moves the balance to 50 but leaves each credit column at 0. Other tests use it to
    // hand a player starting funds without disturbing the totals they check later.
    for (float v : player.GetResourceChangeTotals().perContext[Resource::Credits]) EXPECT_EQ(v, 0.0f);
    player.AddResource(Resource::Metal, ResourceChangeContext::LostToShipPurchase, -30.0f);
    EXPECT_EQ(player.GetResource(Resource::Metal), -30.0f);
    // A loss is booked as a positive amount: the change of -30 takes the balance to -30 and adds
    // 30 to both the context's column and totalLost.
    EXPECT_EQ(player.GetResourceChangeTotals().perContext[Resource::Metal][ResourceChangeContext::LostToShipPurchase], 30.0f);
    EXPECT_EQ(player.GetResourceChangeTotals().totalLost[Resource::Metal], 30.0f);
    EXPECT_EQ(player.GetResourceChangeTotals().totalGained[Resource::Metal], 0.0f);
    // The savings context has a column but no name.
    player.AddResources(Price(1.0f, 2.0f, 3.0f));
    // AddResources is called without a context here, and its crystal part of 3 turns up in column
    // 31.
    EXPECT_EQ(player.GetResourceChangeTotals().perContext[Resource::Crystal][31], 3.0f);
    EXPECT_EQ(std::u16string(ResourceChangeContext::ToString(26)), u"LostToShipPurchase");
    EXPECT_EQ(std::u16string(ResourceChangeContext::ToString(-1)), u"Invalid");
    // Created only now, so that the count below covers just the three calls that follow: the name
    // of context 31, resource 3 and resource 7.
    ReportRecorder reports;
    EXPECT_EQ(ResourceChangeContext::ToString(31), nullptr);
    // Valid resources are 0 to 2. An index beyond them asserts and reads as -1, which a balance
    // can also be, so the result alone does not prove an error.
    EXPECT_EQ(player.GetResource(3), -1.0f);
    player.AddResource(7, 0, 5.0f);
    EXPECT_EQ(reports.CountAsserts(u"false"), 3);
}

// Credits follow one modifier, metal and crystal share the other. The price is divided by the
// adjustment factor: 0.25 gives 100 / 1.25 = 80, while -0.25 gives a factor of 1 / 1.25 and so 100
// * 1.25 = 125.
TEST(PlayerEconomy, CostAdjustmentsMakePricesCheaperOrDearer) {
    struct Case {
        float creditAdjustment, resourceAdjustment;
        Price expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f, Price(100.0f, 60.0f, 30.0f)},
        {0.25f, 0.0f, Price(80.0f, 60.0f, 30.0f)},
        {-0.25f, 0.0f, Price(125.0f, 60.0f, 30.0f)},
        {0.0f, 0.5f, Price(100.0f, 40.0f, 20.0f)},
    };
    for (const Case& c : cases) {
        IPlayer player;
        SetModifier(player, RT::CreditCostAdjustment, c.creditAdjustment);
        SetModifier(player, RT::ResourceCostAdjustment, c.resourceAdjustment);
        const Price adjusted = player.GetCostAdjustedPrice(Price(100.0f, 60.0f, 30.0f));
        EXPECT_FLOAT_EQ(adjusted.credits, c.expected.credits) << c.creditAdjustment;
        EXPECT_FLOAT_EQ(adjusted.metal, c.expected.metal) << c.resourceAdjustment;
        EXPECT_FLOAT_EQ(adjusted.crystal, c.expected.crystal) << c.resourceAdjustment;
    }
    // For a negative adjustment a the factor is 1 / (1 - a), not 1 + a: -0.5 gives 1 / 1.5, about
    // 0.67, where 1 + a would give 0.5. In this form a strongly negative value never reaches zero,
    // which matters where prices are divided by it.
    EXPECT_FLOAT_EQ(AdjustmentFactor(-0.5f), 1.0f / 1.5f);
}

// The second argument of GetResource picks the view: 0 is the simulation's balance, 1 adds the
// values pushed to the queue. Here that is 100 + 30 - 10 = 120, with the balance itself still 100.
TEST(PlayerEconomy, OnlyTheUserInterfaceViewAddsQueuedValues) {
    IPlayer player;
    player.AddResource(Resource::Credits, -1, 100.0f);
    player.GetResourceUIValue(Resource::Credits).Push(30.0f);
    player.GetResourceUIValue(Resource::Credits).Push(-10.0f);
    EXPECT_EQ(player.GetResource(Resource::Credits, 0), 100.0f);
    EXPECT_EQ(player.GetResource(Resource::Credits, 1), 120.0f);
    // With the toggle on, view 1 shows the plain balance even though the queue still holds its two
    // entries.
    GetForceShowSimulationValuesToggle().value = true;
    EXPECT_EQ(player.GetResource(Resource::Credits, 1), 100.0f);
    // The toggle is reached through a free function and not through the player, so it has to be
    // switched back before view 1 is read again.
    GetForceShowSimulationValuesToggle().value = false;
    // Removes the entry pushed first, the 30, which leaves 100 - 10 = 90 in view 1.
    player.GetResourceUIValue(Resource::Credits).PopOldest();
    EXPECT_EQ(player.GetResource(Resource::Credits, 1), 90.0f);
    // The affordability test takes the view it is given.
    EXPECT_FALSE(player.CanAfford(Price(95.0f, 0.0f, 0.0f), false, 1));
    // The same price of 95 is refused against the 90 of view 1 and accepted against the 100 of
    // view 0.
    EXPECT_TRUE(player.CanAfford(Price(95.0f, 0.0f, 0.0f), false, 0));
}

// The player holds nothing, so any positive part of a price is short. The second argument of
// CanAfford decides whether a shortage raises an event.
TEST(PlayerEconomy, TheFirstShortResourceAloneIsAnnounced) {
    IPlayer player;
    RecordingGameEvents events;
    EXPECT_FALSE(player.CanAfford(Price(0.0f, 100.0f, 0.0f), true, 0));
    EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"BuyNoMetal"});
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_NOMETAL");
    // Emptied between the checks because Names() is compared with the whole list, and an older
    // event would make the next comparison fail.
    events.events.clear();
    // All three resources are short here, yet only the credits are announced: the check goes
    // through them in order and reports the first one missing.
    EXPECT_FALSE(player.CanAfford(Price(10.0f, 100.0f, 5.0f), true, 0));
    EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"BuyNoCredits"});
    events.events.clear();
    // A negative part costs nothing, so -5 credits are affordable with a balance of 0.
    EXPECT_TRUE(player.CanAfford(Price(-5.0f, 0.0f, 0.0f), true, 0));
    // Short of crystal, but asked without announcing: the answer is still false and no event is
    // raised.
    EXPECT_FALSE(player.CanAfford(Price(0.0f, 0.0f, 1.0f), false, 0));
    EXPECT_TRUE(events.events.empty());
}

// With completion c held to 0..1, the refund is price * ((1 - c) + c * f), where f is the base
// fraction plus the scuttle adjustment, at most 1.
TEST(PlayerEconomy, RefundsReturnTheUnbuiltPartInFullAndAFractionOfTheRest) {
    struct Case {
        float completion, baseFraction, scuttle, expectedCredits;
    };
    // Half built at a fraction of 0.5: 0.5 + 0.5 * 0.5 = 0.75, so 750. A completion of -1 counts
    // as 0 and one of 2 counts as 1. In the fifth case 0.5 + 0.75 = 1.25 is cut to 1, so a refund
    // does not exceed the price paid.
    const Case cases[] = {
        {0.5f, 0.5f, 0.0f, 750.0f},  {0.0f, 0.5f, 0.0f, 1000.0f}, {-1.0f, 0.0f, 0.0f, 1000.0f},
        {1.0f, 0.5f, 0.0f, 500.0f},  {1.0f, 0.5f, 0.75f, 1000.0f}, {2.0f, 0.25f, 0.0f, 250.0f},
    };
    for (const Case& c : cases) {
        IPlayer player;
        SetModifier(player, RT::ScuttleValueAdjustment, c.scuttle);
        EXPECT_FLOAT_EQ(player.GetRefundPrice(Price(1000.0f, 0.0f, 0.0f), c.completion, nullptr, c.baseFraction).credits,
                        c.expectedCredits)
            << c.completion << " " << c.baseFraction << " " << c.scuttle;
    }
    IPlayer player;
    // Refund takes the entity as its second argument, GetRefundPrice as its third. Both resources
    // are scaled by the same 0.75: 1000 gives 750 and 200 gives 150, and the credits are booked as
    // a gain from a refund.
    player.Refund(Price(1000.0f, 200.0f, 0.0f), nullptr, 0.5f, 0.5f);
    EXPECT_EQ(player.GetResource(Resource::Credits), 750.0f);
    EXPECT_EQ(player.GetResource(Resource::Metal), 150.0f);
    EXPECT_EQ(player.GetResourceChangeTotals().perContext[Resource::Credits][ResourceChangeContext::GainedFromRefund], 750.0f);
}

// For a finished entity the refund is also multiplied by hull points over maximum hull points:
// 1000 * 0.5 * 250 / 1000 = 125.
TEST(PlayerEconomy, AFinishedEntitysRefundCountsByItsRemainingHull) {
    ReportRecorder reports;
    // One ship serves all the cases; only its hull points change from case to case, and the
    // maximum stays at 1000 until the check after the loop.
    CombatTestEntity ship;
    ship.maxHullPoints = 1000.0f;
    struct Case {
        float hull, completion, expectedCredits;
    };
    // Price 1000, base fraction 0.5: the hull factor applies only once the entity is finished.
    const Case cases[] = {
        {250.0f, 1.0f, 125.0f},  // a quarter of the hull left: a quarter of the refund
        {1000.0f, 1.0f, 500.0f}, // undamaged: the whole refund
        {-50.0f, 1.0f, 0.0f},    // below 0 counts as nothing left
        {250.0f, 0.5f, 750.0f},  // unfinished: the hull does not matter
    };
    for (const Case& c : cases) {
        IPlayer player;
        ship.hullPoints = c.hull;
        EXPECT_FLOAT_EQ(player.GetRefundPrice(Price(1000.0f, 0.0f, 0.0f), c.completion, &ship, 0.5f).credits,
                        c.expectedCredits)
            << c.hull << " " << c.completion;
    }
    // Without any hull to judge by the refund is whole.
    ship.maxHullPoints = 0.0f;
    // With a maximum of 0 the ratio would be 0 / 0, which is not a number and would spoil the
    // price. The hull factor counts as 1 instead, which leaves 1000 * 0.5 = 500.
    ship.hullPoints = 0.0f;
    IPlayer player;
    EXPECT_FLOAT_EQ(player.GetRefundPrice(Price(1000.0f, 0.0f, 0.0f), 1.0f, &ship, 0.5f).credits, 500.0f);
    EXPECT_TRUE(reports.Asserts().empty());
}

// Three values meet here: the ratio for the resource given, the giver's research that lifts the
// effect, and the cap on the modifier, which the giver's research can raise as well.
TEST(PlayerEconomy, AGiftRaisesTheReceiversRelationshipByTheAmountOffered) {
    EconomyGame game(2);
    ReportRecorder reports;
    // Declared after the game and so destroyed before it. The AIs are handed its address, which is
    // why the test sets their definition back to null at the end.
    PlayerDiplomacyAIDef def;
    def.maxRelationship = 100.0f;
    def.creditsGivenRelationshipRatio = 0.01f;
    def.metalGivenRelationshipRatio = 0.1f;
    def.resourceGivenMax = 20.0f;
    for (int i = 0; i < 2; ++i) {
        game[i].GetDiplomacyAI().SetDefinition(&def);
        game[i].GetDiplomacyAI().SetPlayerCount(2);
    }
    // Reads how player 1, the receiver, sees player 0, the giver. It is a lambda because the value
    // is read again after each gift.
    auto given = [&]() { return game[1].GetDiplomacyAI().GetRelationshipMod(0, RelationshipModType::ResourceGiven); };
    // 500 offered with 200 held: the relationship counts the 500, lifted by the giver's research.
    game[0].AddResource(Resource::Credits, -1, 200.0f);
    SetModifier(game[0], RT::TemporaryRelationshipFromGiveCreditsValueAdjustment, 0.5f);
    // 500 * 0.01 = 5, lifted by the research of 0.5 to 7.5. Counting only the 200 actually held
    // would give 3.
    EXPECT_TRUE(game[0].GiveResources(1, Resource::Credits, 500.0f));
    EXPECT_FLOAT_EQ(given(), 7.5f);
    // Metal has its own ratio; the modifier stops at the cap, which the giver's research lifts.
    game[0].AddResource(Resource::Metal, -1, 1000.0f);
    // 200 * 0.1 = 20 on top of the 7.5 makes 27.5, which is cut to the cap of 20.
    EXPECT_TRUE(game[0].GiveResources(1, Resource::Metal, 200.0f));
    EXPECT_FLOAT_EQ(given(), 20.0f);
    // This modifier is added to the cap and does not scale it: 20 + 5 = 25. The next gift would
    // take the value to 40, so it stops at 25.
    SetModifier(game[0], RT::TemporaryRelationshipFromGiveResourceMaxAdjustment, 5.0f);
    EXPECT_TRUE(game[0].GiveResources(1, Resource::Metal, 200.0f));
    EXPECT_FLOAT_EQ(given(), 25.0f);
    // The giver's own view of the receiver is untouched.
    EXPECT_FLOAT_EQ(game[0].GetDiplomacyAI().GetRelationshipMod(1, RelationshipModType::ResourceGiven), 0.0f);
    EXPECT_TRUE(reports.Asserts().empty());
    // The definition is a local that goes away before the game does, so the AIs must not keep its
    // address.
    for (int i = 0; i < 2; ++i) game[i].GetDiplomacyAI().SetDefinition(nullptr);
}

// Give-resources quests in a sender's list: the first owed 300 credits, the pirate one 100.
class GiftQuests {
public:
    // Needs a game of at least three players. The quests go into the lists as raw pointers to
    // members of this object, and each remaining price is written after Start, so that it holds
    // whatever Start leaves there.
    GiftQuests(EconomyGame& game_) : game(game_) {
        def.quest.questType = QuestType::GiveResources;
        for (Quest* q : {&asked, &pirate, &otherTarget}) q->SetGalaxy(&game.game.GetGalaxy());
        asked.Start(1, 0);
        asked.priceRemaining = Price(300.0f, 0.0f, 0.0f);
        for (Quest* q : {&pirate, &otherTarget}) {
            q->Start(2, 0);
            q->isPirateQuest = true;
            q->priceRemaining = Price(100.0f, 0.0f, 0.0f);
        }
        // The two pirate quests differ only in their target, so a gift to player 1 must touch the
        // first and leave the second alone.
        pirate.targetPlayerIndex = 1;
        otherTarget.targetPlayerIndex = 2;
        game[1].GetDiplomacyAI().questManager.sentQuests.PushBack(&asked);
        game[2].GetDiplomacyAI().questManager.sentQuests.PushBack(&pirate);
        game[2].GetDiplomacyAI().questManager.sentQuests.PushBack(&otherTarget);
    }
    // Takes the quests out of the senders' lists and detaches them from the galaxy before the
    // members themselves are destroyed; otherwise the AIs would keep pointers to dead objects.
    ~GiftQuests() {
        for (int i = 0; i < 3; ++i) game[i].GetDiplomacyAI().questManager.sentQuests.Clear();
        for (Quest* q : {&asked, &pirate, &otherTarget}) q->SetGalaxy(nullptr);
    }
    // Only a reference, and the destructor still uses it, so the game has to be declared before
    // this object.
    EconomyGame& game;
    // Declared ahead of the quests that are given its address. Members are destroyed in reverse
    // order, so it outlives them.
    QuestDef def;
    Quest asked{&def};
    Quest pirate{&def};
    Quest otherTarget{&def};
};

// One gift counts in full towards each quest it fits; it is not split between them.
TEST(PlayerEconomy, AGiftPaysTowardsTheReceiversQuestAndThePiratesQuestAgainstIt) {
    EconomyGame game(3);
    ReportRecorder reports;
    GiftQuests quests(game);
    game[0].AddResource(Resource::Credits, -1, 1000.0f);
    // 200 credits to player 1: its own quest still wants 100, the pirates' quest against
    // player 1 is paid off; the one against another player stays as it was.
    EXPECT_TRUE(game[0].GiveResources(1, Resource::Credits, 200.0f));
    // 300 - 200 = 100 is still owed. The same 200 also covers the pirates' 100, and the remainder
    // there stops at 0 and does not go to -100.
    EXPECT_FLOAT_EQ(quests.asked.priceRemaining.credits, 100.0f);
    EXPECT_FALSE(quests.asked.isDone);
    EXPECT_TRUE(quests.pirate.isDone);
    EXPECT_TRUE(quests.pirate.isSuccess);
    EXPECT_FLOAT_EQ(quests.pirate.priceRemaining.credits, 0.0f);
    EXPECT_FLOAT_EQ(quests.otherTarget.priceRemaining.credits, 100.0f);
    // Metal counts for nothing of a credit demand; more credits than owed complete it at 0.
    game[0].AddResource(Resource::Metal, -1, 50.0f);
    EXPECT_TRUE(game[0].GiveResources(1, Resource::Metal, 50.0f));
    EXPECT_FALSE(quests.asked.isDone);
    // 500 credits against the 100 still owed: the quest completes and the surplus does not make
    // the remaining price negative.
    EXPECT_TRUE(game[0].GiveResources(1, Resource::Credits, 500.0f));
    EXPECT_TRUE(quests.asked.isDone);
    EXPECT_FLOAT_EQ(quests.asked.priceRemaining.credits, 0.0f);
    EXPECT_FALSE(quests.otherTarget.isDone);
}

TEST(PlayerEconomy, ComputerPlayersThankTheLocalPlayerForUnaskedGiftsAndWarnOfBounties) {
    EconomyGame game(3);
    ReportRecorder reports;
    // Player 0 becomes the local player, the one who is thanked and who hears the taunts. Players
    // 1 and 2 are put under computer control below and know player 0.
    game.Players().SetActivePlayerIndex(0);
    // The sensor info gets its player count first, before a player is marked as discovered in it.
    for (int i = 0; i < 3; ++i) game[i].GetSensorInfo().SetPlayerCount(3);
    for (int i = 1; i < 3; ++i) {
        game[i].SetPlayerAIControlActive(true);
        game[i].GetSensorInfo().SetDiscovered(0);
    }
    // 100000 ticks correspond to the game time of 1000 that the stamps are compared with, so 100
    // ticks make one unit of time.
    game.game.SetGameTick(100000);
    // A reference to player 0's taunt times, not a copy, so each check below sees the current
    // stamps. A taunt is recognised by its stamp being set to the current game time.
    auto& received = game[0].GetDiplomacyAI().tauntTime;
    game[0].AddResource(Resource::Credits, -1, 1000.0f);
    {
        // A gift that answers player 1's quest earns no thanks.
        GiftQuests quests(game);
        EXPECT_TRUE(game[0].GiveResources(1, Resource::Credits, 10.0f));
        // Only a stamp of 1000 would mean thanks at this tick. The quests leave the senders' lists
        // at the end of this block, which makes the next gift an unasked one.
        EXPECT_NE(received[TauntType::AllyResourcesReceived], 1000.0f);
    }
    // Unasked, it does (the taunt's throttle stamped; the test race has no texts).
    EXPECT_TRUE(game[0].GiveResources(1, Resource::Credits, 10.0f));
    EXPECT_EQ(received[TauntType::AllyResourcesReceived], 1000.0f);
    // A gift between two other players thanks nobody here.
    game.game.SetGameTick(200000);
    // The clock has moved to 2000, so a wrongly sent thank-you would show as a changed stamp. It
    // must still read 1000 after this gift.
    game[2].AddResource(Resource::Credits, -1, 100.0f);
    EXPECT_TRUE(game[2].GiveResources(1, Resource::Credits, 10.0f));
    EXPECT_EQ(received[TauntType::AllyResourcesReceived], 1000.0f);
    // A bounty notice about player 2 comes with player 2's own word on it.
    PlayerEconomy& target = game[2].GetEconomy();
    // Player 1 has placed 2500 on player 2. That is above the 2000 at which a notice goes out
    // without a long quiet time.
    game[1].GetEconomy().bounty.amountOnPlayers[2] = 2500.0f;
    target.bountyIncreaseSinceNotice = 2500.0f;
    target.isBountyNoticePending = true;
    target.bountyNoticeTimer.Start();
    // Moves the start two seconds into the past, as if the last increase were that old. Start
    // comes first because the new start time is worked out from the one it sets.
    target.bountyNoticeTimer.StartAt(target.bountyNoticeTimer.GetStartTime() - 2.0f);
    target.bountyQuietTimer.Start();
    {
        RecordingGameEvents events;
        target.UpdateBounty();
        EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"BountyIncreasedOther"});
    }
    // The stamp is the game time at tick 200000, so the taunt went out together with the notice.
    EXPECT_EQ(received[TauntType::BountyIncreasedOther], 2000.0f);
    game.Players().SetActivePlayerIndex(-1);
}

TEST(PlayerEconomy, ASmallBountyIsAnnouncedAtOnceOnlyWhileThePiratesHaveWarned) {
    EconomyGame game(2);
    ReportRecorder reports;
    RecordingGameEvents events;
    // The target of the bounty is the local player here, so the notice is the
    // BountyIncreasedPlayer event; for another player's bounty it is BountyIncreasedOther.
    game.Players().SetActivePlayerIndex(1);
    game[0].GetEconomy().bounty.amountOnPlayers[1] = 100.0f;
    PlayerEconomy& target = game[1].GetEconomy();
    // 100 pending, the last increase two seconds ago: neither 250 after 120 quiet seconds nor 2000.
    auto pending = [&]() {
        // Sets up the complete state again on each call, since a notice that went out clears the
        // pending flag and would leave the next round with nothing to announce.
        target.bountyIncreaseSinceNotice = 100.0f;
        target.isBountyNoticePending = true;
        target.bountyNoticeTimer.Start();
        target.bountyNoticeTimer.StartAt(target.bountyNoticeTimer.GetStartTime() - 2.0f);
        target.bountyQuietTimer.Start();
    };
    pending();
    target.UpdateBounty();
    EXPECT_TRUE(events.events.empty());
    // The notice is held back, not dropped: the flag stays set, so a later update can still
    // announce it.
    EXPECT_TRUE(target.isBountyNoticePending);

    // The same pending 100 is tried in both states. Waiting changes nothing, while RaidImminent
    // lets the small amount through at once.
    for (int state : {PirateRaidState::Waiting, PirateRaidState::RaidImminent}) {
        game.game.GetGalaxy().m_pirateRaidSystem.state = state;
        pending();
        target.UpdateBounty();
        const bool warned = state == PirateRaidState::RaidImminent;
        EXPECT_EQ(events.Names(), warned ? std::vector<std::u16string>{u"BountyIncreasedPlayer"} : std::vector<std::u16string>{})
            << state;
        // The flag must mirror the event: cleared once the notice is out, kept while it waits.
        // Otherwise a notice would be repeated or lost.
        EXPECT_EQ(target.isBountyNoticePending, !warned) << state;
        events.events.clear();
    }
    game.game.GetGalaxy().m_pirateRaidSystem.state = PirateRaidState::Inactive;
    EXPECT_TRUE(reports.Asserts().empty());
}

// The amount moved is the smaller of the offer and the balance, min(500, 200) = 200. The receiver
// gets 200 * (1 - 0.25) = 150.
TEST(PlayerEconomy, GiftsMoveAtMostWhatIsHeldLessTheReceiversIncomeLoss) {
    EconomyGame game(2);
    ReportRecorder reports;
    game[0].AddResource(Resource::Credits, -1, 200.0f);
    SetModifier(game[1], RT::IncomePercLost, 0.25f);
    EXPECT_TRUE(game[0].GiveResources(1, Resource::Credits, 500.0f));
    EXPECT_EQ(game[0].GetResource(Resource::Credits), 0.0f);
    EXPECT_EQ(game[1].GetResource(Resource::Credits), 150.0f);
    // The two sides book different amounts: the giver loses the full 200 and the receiver gains
    // 150. The missing 50 goes to nobody, so the totals of a transfer need not balance.
    EXPECT_EQ(game[0].GetResourceChangeTotals().perContext[0][ResourceChangeContext::LostToPlayerTransfer], 200.0f);
    EXPECT_EQ(game[1].GetResourceChangeTotals().perContext[0][ResourceChangeContext::GainedFromPlayerTransfer], 150.0f);
    // Nobody to receive it: nothing leaves the giver.
    game[0].AddResource(Resource::Metal, -1, 10.0f);
    // Index 7 has no player and index 0 is the giver. Both are refused before anything is booked,
    // and the empty recorder at the end shows that a refusal is not reported as an error.
    EXPECT_FALSE(game[0].GiveResources(7, Resource::Metal, 10.0f));
    EXPECT_FALSE(game[0].GiveResources(0, Resource::Metal, 10.0f));
    EXPECT_EQ(game[0].GetResource(Resource::Metal), 10.0f);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(PlayerEconomy, SpendingPaysOtherPlayersTheirDerivativeShare) {
    EconomyGame game(3);
    ReportRecorder reports;
    SetModifier(game[1], RT::DerivativeCreditsFromPurchasesPercent, 0.1f);
    SetModifier(game[1], RT::IncomePercLost, 0.5f);
    // The spender has a share as well, to show that it earns nothing from its own purchase; its
    // balance would otherwise not be exactly -400.
    SetModifier(game[0], RT::DerivativeCreditsFromPurchasesPercent, 0.3f);
    game[0].SpendPrice(Price(400.0f, 10.0f, 0.0f), ResourceChangeContext::LostToShipPurchase);
    // SpendPrice does not test the balance: a player with nothing ends up at -400. Whoever must
    // not go into debt has to ask CanAfford first.
    EXPECT_EQ(game[0].GetResource(Resource::Credits), -400.0f);
    EXPECT_EQ(game[0].GetResource(Resource::Metal), -10.0f);
    EXPECT_FLOAT_EQ(game[1].GetResource(Resource::Credits), 20.0f);
    EXPECT_EQ(game[2].GetResource(Resource::Credits), 0.0f);
    // A refund takes the share back.
    game[0].Refund(Price(400.0f, 0.0f, 0.0f), nullptr, 0.0f, 0.0f);
    // A completion of 0 refunds the whole 400, and the share is reversed by the same calculation,
    // -400 * 0.1 * 0.5 = -20, which brings player 1 from 20 back to 0.
    EXPECT_FLOAT_EQ(game[1].GetResource(Resource::Credits), 0.0f);
    // An unoccupied slot gets nothing.
    game.Players().playerSetup.slots[1].status = PlayerSetupSlotStatus::Closed;
    // The player still exists and still has its research; only the slot's status has changed, and
    // that alone stops the payment.
    game[0].SpendPrice(Price(400.0f, 0.0f, 0.0f), ResourceChangeContext::LostToShipPurchase);
    EXPECT_FLOAT_EQ(game[1].GetResource(Resource::Credits), 0.0f);
    EXPECT_TRUE(reports.IsEmpty());
}

// The 150 is collected from the players in slot order: 100 from player 1, which empties its
// bounty, then 50 from player 2, which keeps 50.
TEST(PlayerEconomy, ABountyKillIsPaidFromThePoolInSlotOrder) {
    EconomyGame game(6);
    ReportRecorder reports;
    RecordingGameEvents events;
    game[1].bounty.amountOnPlayers[5] = 100.0f;
    game[2].bounty.amountOnPlayers[5] = 100.0f;
    game.Players().AwardBounty(3, 5, u"Frigate:12", 150.0f);
    EXPECT_EQ(game[3].GetResource(Resource::Credits), 150.0f);
    EXPECT_EQ(game[3].GetResourceChangeTotals().perContext[0][ResourceChangeContext::GainedFromBountyRewarded], 150.0f);
    EXPECT_EQ(game[1].bounty.amountOnPlayers[5], 0.0f);
    EXPECT_EQ(game[2].bounty.amountOnPlayers[5], 50.0f);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Player:3 has received a bounty of 150.00 for killing Frigate:12(Player:5)\n"), 1);
    // 50 is still left on the victim, so the event for a used-up bounty must not come yet.
    EXPECT_TRUE(events.events.empty());
    // Takes the last 50. The pool is now empty, and that is what raises the event.
    game.Players().AwardBounty(3, 5, u"Frigate:13", 50.0f);
    EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"BountyAllDepleted"});
    // No killer, no reward.
    game.Players().AwardBounty(-1, 5, u"Frigate:14", 50.0f);
    // A reward of 0 is ignored just like a missing killer, so the balance stays at 150 + 50 = 200.
    game.Players().AwardBounty(3, 5, u"Frigate:14", 0.0f);
    EXPECT_EQ(game[3].GetResource(Resource::Credits), 200.0f);
}

// The reward is experience times a rate, and the rate rises with the total bounty between the two
// thresholds. The result is then limited to what the other players have placed.
TEST(PlayerEconomy, TheRewardIsCutToThePoolOfTheOtherPlayers) {
    EconomyGame game(6);
    PlayerSystem::BountyConstants constants;
    // The rate runs from 1 at a total of 0 to 3 at a total of 1000.
    constants.bountyPerExperiencePointMin = 1.0f;
    constants.bountyPerExperiencePointMax = 3.0f;
    constants.bountyThresholdMin = 0.0f;
    constants.bountyThresholdMax = 1000.0f;
    game[1].bounty.amountOnPlayers[5] = 100.0f;
    // The killer's own bounty and the trigger bounty count in the total, not in the pool.
    game[3].bounty.amountOnPlayers[5] = 400.0f;
    game.Players().triggerBounties[5] = 500.0f;
    // 100 from player 1, 400 from the killer and 500 from the trigger bounty make 1000, which
    // reaches the upper threshold and so the full rate of 3.
    EXPECT_EQ(game.Players().GetTotalBountyOnPlayer(5, false), 1000.0f);
    // 10 * 3 = 30 is below the pool of 100 and is paid in full. With 100 points the 300 is cut to
    // 100, since the killer's own 400 and the trigger's 500 cannot be collected.
    EXPECT_EQ(game.Players().ComputeBountyReward(3, 5, 10.0f, constants), 30.0f);
    EXPECT_EQ(game.Players().ComputeBountyReward(3, 5, 100.0f, constants), 100.0f);
    // An adjustment of 1 doubles the reward: 30 becomes 60, still within the pool.
    SetModifier(game[3], RT::BountyCollectedAdjustment, 1.0f);
    EXPECT_EQ(game.Players().ComputeBountyReward(3, 5, 10.0f, constants), 60.0f);
    // An unowned victim or an NPC's pays nothing.
    EXPECT_EQ(game.Players().ComputeBountyReward(3, -1, 10.0f, constants), 0.0f);
    EXPECT_EQ(game.Players().ComputeBountyReward(3, 10, 10.0f, constants), 0.0f);
    EXPECT_EQ(game.Players().GetTotalBountyOnPlayer(10, false), 0.0f);
}

// Only the 300 held can be spent of the 500 asked for. The research then raises what is placed to
// 300 * 1.5 = 450, and the return value is this placed amount, not the credits paid.
TEST(PlayerEconomy, PayingForABountyTakesAtMostTheCreditsHeld) {
    EconomyGame game(3);
    ReportRecorder reports;
    game[0].AddResource(Resource::Credits, -1, 300.0f);
    SetModifier(game[0], RT::BountyBoughtAdjustment, 0.5f);
    EXPECT_FLOAT_EQ(game[0].IncreaseBounty(2, 500.0f, true), 450.0f);
    EXPECT_EQ(game[0].GetResource(Resource::Credits), 0.0f);
    EXPECT_FLOAT_EQ(game[0].GetBountyOnPlayer(2, 0), 450.0f);
    // Without payment (a buff's bounty) the credits stay.
    EXPECT_FLOAT_EQ(game[1].IncreaseBounty(2, 100.0f, false), 100.0f);
    // The total adds up what each player has placed: 450 + 100 = 550.
    EXPECT_FLOAT_EQ(game.Players().GetTotalBountyOnPlayer(2, false), 550.0f);
    // A queued amount shows only in the user-interface view, asked for with true: 550 + 25 = 575.
    game[1].GetBountyUIValue(2).Push(25.0f);
    EXPECT_FLOAT_EQ(game.Players().GetTotalBountyOnPlayer(2, true), 575.0f);
    EXPECT_TRUE(reports.IsEmpty());
    // A player cannot place a bounty on itself: the call asserts and returns 0. It comes after the
    // check for an empty recorder because it adds a report.
    EXPECT_EQ(game[0].IncreaseBounty(0, 10.0f, true), 0.0f);
    EXPECT_EQ(reports.CountAsserts(u"playerIndex != thisEntity->GetIPlayerPtr()->GetIndex()"), 1);
}

// Either side having lost is enough to forbid a bounty, so both directions are tried.
TEST(PlayerEconomy, ALostPlayerTakesNoBounty) {
    EconomyGame game(3);
    EXPECT_TRUE(game[0].CanPlaceBountyOnPlayer(1));
    game[1].SetVictoryStatus(IPlayer::kVictoryStatusLost);
    EXPECT_FALSE(game[0].CanPlaceBountyOnPlayer(1));
    game[0].SetVictoryStatus(IPlayer::kVictoryStatusLost);
    // Player 2 is still in the game; here it is the one placing the bounty who has lost.
    EXPECT_FALSE(game[0].CanPlaceBountyOnPlayer(2));
    // With locked teams a player who has lost may place bounties again, on a target that has not
    // lost.
    game.Players().economyOptions.areTeamsLocked = true;
    EXPECT_TRUE(game[0].CanPlaceBountyOnPlayer(2));
}

// The supply limit is the researched slots times the adjustment factor times the fleet scalar: 100
// * 1.5 * 2 = 300, and 100 / 1.5 for an adjustment of -0.5.
TEST(PlayerEconomy, FleetSupplyFollowsResearch) {
    struct Case {
        float shipMaxSlots, slotAdjustment, capitalShipMaxSlots, fleetScalar;
        float expectedSupply;
        int expectedCapitalShipSlots;
    };
    // Capital ship slots are cut to a whole number, 4.9 to 4. The last case shows that the fleet
    // scalar of 2 leaves them alone: 1 stays 1.
    const Case cases[] = {
        {100.0f, 0.0f, 4.9f, 1.0f, 100.0f, 4},
        {100.0f, -0.5f, 0.0f, 1.0f, 100.0f / 1.5f, 0},
        {100.0f, 0.5f, 1.0f, 2.0f, 300.0f, 1},
    };
    for (const Case& c : cases) {
        EconomyGame game(1);
        game.Players().economyOptions.fleetSupplyScalar = c.fleetScalar;
        SetModifier(game[0], RT::ShipMaxSlots, c.shipMaxSlots);
        SetModifier(game[0], RT::PlanetSlotsShipsAdjustment, c.slotAdjustment);
        SetModifier(game[0], RT::CapitalShipMaxSlots, c.capitalShipMaxSlots);
        // The queued set counts research still in the queue.
        game[0].GetResearch().queued.floatModifiers[RT::ShipMaxSlots] = c.shipMaxSlots * 2.0f;
        // Works out both limits in one call, the current one from the current research and the
        // queued one from the queued research. Twice the slots in the queued set must therefore
        // give exactly twice the limit.
        game[0].UpdateShipSlots();
        EXPECT_FLOAT_EQ(game[0].shipSlots.maxSupplySlots, c.expectedSupply);
        EXPECT_FLOAT_EQ(game[0].shipSlots.maxQueuedSupplySlots, 2.0f * c.expectedSupply);
        EXPECT_EQ(game[0].shipSlots.maxCapitalShipSlots, c.expectedCapitalShipSlots);
    }
}

TEST(PlayerEconomy, TheSameRaceAllianceBonusNeedsAlliesAllOfTheOwnRace) {
    // Player 0 and 1 of one race, player 2 of another; the allies are those of a peace treaty.
    struct Case {
        const char* what;
        float bonus;
        std::vector<int> allies;
        float expectedSupply;
    };
    // The bonus is added after the adjustment factor and is not scaled by it: 100 / 1.5 + 50. A
    // single ally of another race is enough to lose it, even with an ally of the own race beside
    // it.
    const Case cases[] = {
        {"no allies", 50.0f, {}, 100.0f / 1.5f},
        {"an ally of the own race", 50.0f, {1}, 100.0f / 1.5f + 50.0f},
        {"an ally of another race", 50.0f, {2}, 100.0f / 1.5f},
        {"allies of both races", 50.0f, {1, 2}, 100.0f / 1.5f},
        {"no bonus researched", 0.0f, {1}, 100.0f / 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessGame game;
        game.AddTestPlayerDefinition("PlayerA");
        // Player B's definition is player A's with the race name replaced, so the race is the
        // relevant difference between the two.
        game.AddTestPlayerDefinition("PlayerB", {{"raceNameStringID \"IDS_RACE_TECHLOYALIST\"", "raceNameStringID \"IDS_RACE_OTHER\""}});
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 3; ++i) {
            Entity* entity = game.Create(i < 2 ? "PlayerA" : "PlayerB");
            entity->GetIPlayerPtr()->SetIndex(i);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
        IPlayer& player = *players.normalPlayers[0]->GetIPlayerPtr();
        SetModifier(player, RT::ShipMaxSlots, 100.0f);
        SetModifier(player, RT::PlanetSlotsShipsAdjustment, -0.5f);
        SetModifier(player, RT::ShipMaxSlotsWhenOnlyAlliedWithSameRaceSameFactionPlayers, c.bonus);
        // The queued research counts the bonus twice over: the queued limit takes that value.
        player.GetResearch().queued.floatModifiers[RT::ShipMaxSlotsWhenOnlyAlliedWithSameRaceSameFactionPlayers] =
            2.0f * c.bonus;
        // The allies are entered only in player 0's own treaty list, since only its limit is
        // calculated.
        for (int ally : c.allies) player.GetAlliance().peaceTreatyPlayers.PushBack(players.normalPlayers[ally]);
        player.UpdateShipSlots();
        EXPECT_FLOAT_EQ(player.shipSlots.maxSupplySlots, c.expectedSupply);
        // Reads from the expected supply whether this case earns the bonus: about 116.7 lies above
        // 67.7, so the queued limit gets 2 * 50. The margin of 1 keeps rounding from deciding.
        const float queuedBonus = c.expectedSupply > 100.0f / 1.5f + 1.0f ? 2.0f * c.bonus : 0.0f;
        EXPECT_FLOAT_EQ(player.shipSlots.maxQueuedSupplySlots, 100.0f / 1.5f + queuedBonus);
        // The list holds entity pointers, so it is emptied along with the player lists before this
        // case's game is destroyed.
        player.GetAlliance().peaceTreatyPlayers.Clear();
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
}

// A titan counts for two capital ship slots, a capital ship for one and a frigate for none, so the
// first three ships use 2 + 1 = 3.
TEST(PlayerEconomy, TitansTakeTwoCapitalShipSlotsAsShipsAndAsRequests) {
    PlayerEconomyShipSlots slots;
    slots.AddShip(PlayerEconomyShipSlots::ShipKind::Titan, 50.0f);
    slots.AddShip(PlayerEconomyShipSlots::ShipKind::CapitalShip, 20.0f);
    slots.AddShip(PlayerEconomyShipSlots::ShipKind::Frigate, 5.0f);
    EXPECT_EQ(slots.usedCapitalShipSlots, 3);
    slots.AddRequests(PlayerEconomyShipSlots::ShipKind::Titan, 50.0f, 1);
    slots.AddRequests(PlayerEconomyShipSlots::ShipKind::Frigate, 10.0f, 2);
    // The requested titan takes its two slots already while it is only a request: 3 + 2 = 5.
    EXPECT_EQ(slots.usedCapitalShipSlots, 5);
    // The used supply includes requests: 50 for the ship and 50 for the request. The request's
    // part is also kept on its own, as the next check shows.
    EXPECT_EQ(slots.supplySlotsUsedByTitans, 100.0f);
    EXPECT_EQ(slots.supplySlotsUsedByTitanRequests, 50.0f);
    // 5 + 10 = 15: the supply passed to AddRequests is the sum for all the requests, so the count
    // of 2 does not multiply it.
    EXPECT_EQ(slots.supplySlotsUsedByFrigates, 15.0f);
    EXPECT_EQ(slots.numFrigateRequests, 2);
    EXPECT_EQ(slots.numTitanRequests, 0);
    slots.usedCapitalShipSlotsQueue.Push(1);
    slots.Reset();
    EXPECT_EQ(slots.usedCapitalShipSlots, 0);
    EXPECT_EQ(slots.supplySlotsUsedByTitans, 0.0f);
    // Reset clears the counters but keeps the user-interface queue, so the queued view still reads
    // 0 + 1.
    EXPECT_EQ(slots.usedCapitalShipSlotsQueue.GetValue(slots.usedCapitalShipSlots, 1), 1);
}

// The share and the loss have different bases: the share is taken of the 100 passed in, the loss
// of this player's own trade income of 10. In the second case that gives 0.2 * 100 = 20 and 0.4 *
// 10 = 4.
TEST(PlayerEconomyRates, SmugglersShareAtMostFourTenthsOfTheTrade) {
    struct Case {
        float T, v, expectedShare, expectedLoss;
    };
    const Case cases[] = {{0.2f, 0.2f, 0.2f, 0.2f}, {1.0f, 0.5f, 0.2f, 0.4f}, {0.0f, 0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        PlayerEconomyRates rates;
        rates.tradeNetworkIncomeRate = 10.0f;
        rates.ApplySmuggling(c.T, c.v, 100.0f);
        EXPECT_FLOAT_EQ(rates.smugglingIncomeRate, c.expectedShare * 100.0f) << c.T << " " << c.v;
        EXPECT_FLOAT_EQ(rates.smugglingLossRate, c.expectedLoss * 10.0f) << c.T << " " << c.v;
    }
}

// Both slots carry the highest difficulty, but only player 0 is run by the computer. Player 1
// shows that the setting means nothing for a human.
TEST(PlayerEconomyRates, AComputerPlayersDifficultyScalesTaxAndExtractionOnly) {
    EconomyGame game(2);
    ReportRecorder reports;
    game.Players().playerSetup.slots[0].status = PlayerSetupSlotStatus::AI;
    game.Players().playerSetup.slots[0].aiDifficulty = PlayerAIDifficulty::Impossible;
    game.Players().playerSetup.slots[1].aiDifficulty = PlayerAIDifficulty::Impossible;
    game[0].SetPlayerAIControlActive(true);
    for (int i = 0; i < 2; ++i) {
        PlayerEconomyRates& rates = game[i].GetRates();
        rates.planetTaxIncomeRate = 1.0f;
        rates.tradeNetworkIncomeRate = 2.0f;
        rates.starBaseTaxIncomeRate = 3.0f;
        rates.metalExtractionRate = 1.0f;
        rates.crystalRefineryIncomeRate = 1.0f;
        rates.ApplyCreditIncome(1.0f);
        rates.ApplyExtractionIncome(Resource::Metal, 1.0f);
        rates.ApplyRefineryIncome(Resource::Crystal, 1.0f);
    }
    // Only the planet tax is multiplied by 7: 7 + 3 from star bases + 2 from trade = 12. Player 1
    // gets the plain 1 + 2 + 3 = 6.
    EXPECT_FLOAT_EQ(game[0].GetResource(Resource::Credits), 7.0f + 3.0f + 2.0f);
    EXPECT_FLOAT_EQ(game[0].GetResource(Resource::Metal), 7.0f);
    // Crystal comes from a refinery here, and that income stays at 1 while the extracted metal is
    // scaled to 7.
    EXPECT_FLOAT_EQ(game[0].GetResource(Resource::Crystal), 1.0f);
    EXPECT_FLOAT_EQ(game[1].GetResource(Resource::Credits), 6.0f);
    EXPECT_FLOAT_EQ(game[1].GetResource(Resource::Metal), 1.0f);
    const float factors[] = {0.95f, 1.0f, 2.0f, 3.06f, 5.35f, 7.0f};
    for (int d = 0; d < 6; ++d) EXPECT_EQ(PlayerEconomyRates::GetAIDifficultyIncomeFactor(d), factors[d]);
    EXPECT_TRUE(reports.IsEmpty());
    // A difficulty outside 0 to 5 asserts and falls back to the neutral factor of 1. It is tried
    // after the recorder was found empty.
    EXPECT_EQ(PlayerEconomyRates::GetAIDifficultyIncomeFactor(6), 1.0f);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST(PlayerEconomyRates, UpkeepNeverTakesCreditsBelowZero) {
    IPlayer player;
    player.AddResource(Resource::Credits, -1, 30.0f);
    player.GetRates().planetUpkeepRate = 50.0f;
    player.GetRates().ApplyCreditIncome(1.0f);
    // The upkeep of 50 meets a balance of 30: only the 30 is taken, and only 30 is booked as lost.
    EXPECT_EQ(player.GetResource(Resource::Credits), 0.0f);
    EXPECT_EQ(player.GetResourceChangeTotals().perContext[0][ResourceChangeContext::LostToPlanetIncome], 30.0f);
    // Income loss applies to income, never to upkeep, and shows in the displayed rate.
    SetModifier(player, RT::IncomePercLost, 0.5f);
    player.GetRates().planetTaxIncomeRate = 10.0f;
    // With true the loss is applied to the tax alone, 10 * 0.5 - 50 = -45; with false it is left
    // out, giving -40.
    EXPECT_FLOAT_EQ(player.GetRates().GetIncomeRate(Resource::Credits, true), 5.0f - 50.0f);
    EXPECT_FLOAT_EQ(player.GetRates().GetIncomeRate(Resource::Credits, false), 10.0f - 50.0f);
}

// The rate is the number passed to Update times the research value, 5 * 2 = 10, and it stays 0
// while the modifier is 0.
TEST(PlayerEconomyRates, CapitalShipIncomeNeedsItsResearch) {
    IPlayer player;
    player.GetRates().Update(5);
    EXPECT_EQ(player.GetRates().capitalShipIncomeRate, 0.0f);
    SetModifier(player, RT::CapitalShipTaxIncome, 2.0f);
    player.GetRates().Update(5);
    EXPECT_EQ(player.GetRates().capitalShipIncomeRate, 10.0f);
}

TEST(PlayerEconomyRates, OldSavedGamesKeepTheSmugglingRates) {
    HeadlessGame game;
    PlayerEconomyRates rates;
    rates.planetTaxIncomeRate = 1.5f;
    rates.smugglingIncomeRate = 2.0f;
    rates.smugglingLossRate = 3.0f;
    rates.crystalRefineryIncomeRate = 4.0f;
    const std::string text = game.RecordText([&](Archive& a) { rates.WriteContents(a); });
    EXPECT_NE(text.find("smugglingIncomeRate 2"), std::string::npos) << text;
    // The values are written, read into second, written again and read into third, so a field that
    // is missing on either the reading or the writing side has two chances to show.
    PlayerEconomyRates second, third;
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { rates.WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    // A version-38 game carries no smuggling keys: the rates stay as they were.
    PlayerEconomyRates old;
    // Values that differ from the 1 stored under each key, so that an overwritten rate would be
    // noticed.
    old.smugglingIncomeRate = 9.0f;
    old.smugglingLossRate = 8.0f;
    // Writes the older layout by hand: nine rates and no smuggling keys.
    const std::string bytes = game.RecordText([&](Archive& a) {
        for (const char16_t* key : {u"planetTaxIncomeRate", u"planetUpkeepRate", u"tradeNetworkIncomeRate",
                                    u"starBaseTaxIncomeRate", u"capitalShipIncomeRate", u"metalExtractionRate",
                                    u"crystalExtractionRate", u"metalRefineryIncomeRate", u"crystalRefineryIncomeRate"}) {
            a.WriteFloat(key, 1.0f);
        }
    });
    game.ReadRecord(TextRecordFile(bytes, 38), [&](Archive& a) {
        old.ReadContents(a);
        // A failed archive would mean that the reader asked for a key the older text does not
        // have.
        EXPECT_FALSE(a.HasFailed());
    });
    EXPECT_EQ(old.smugglingIncomeRate, 9.0f);
    EXPECT_EQ(old.smugglingLossRate, 8.0f);
    // The last of the nine keys was read properly, so leaving the two smuggling rates out did not
    // put the reader out of step.
    EXPECT_EQ(old.crystalRefineryIncomeRate, 1.0f);
}

TEST(PlayerEconomy, TheRecordRoundTripsAndLeavesTheQueuesOut) {
    HeadlessGame game;
    IPlayer first;
    first.AddResource(Resource::Credits, -1, 1250.5f);
    first.AddResource(Resource::Crystal, -1, 7.0f);
    // A queued value belongs to the user interface and must not reach the saved record. The search
    // for 99 further down relies on this number appearing nowhere else in the text, so new sample
    // values should avoid these digits.
    first.GetResourceUIValue(Resource::Credits).Push(99.0f);
    first.bounty.amountOnPlayers[4] = 300.0f;
    first.highestPurchasePrice = Price(1.0f, 2.0f, 3.0f);
    first.highestTitanSlotCost = 40.0f;
    first.HighestModuleSlotCostArray[1] = 2.0f;
    first.shipSlots.maxSupplySlots = 100.0f;
    first.shipSlots.numFrigateRequests = 3;
    first.marketBucket.crystalResourceBucket.amount = 12.0f;
    first.population = 55.0f;
    first.hasTitan = true;
    const std::string text = game.RecordText([&](Archive& a) { first.WriteContents(a); });
    for (const char* key : {"credits 1250.5", "shipSlots", "maxSupplySlots 100", "bounty", "amountOnPlayers",
                            "type 2", "HighestModuleSlotCostArray 2", "marketBucket", "metalResourceBucket",
                            "pricePerc 0.5", "hasTitan TRUE"}) {
        EXPECT_NE(text.find(key), std::string::npos) << key << "\n" << text;
    }
    EXPECT_EQ(text.find("99"), std::string::npos);
    IPlayer second, third;
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { first.WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    // Asked through the view that adds queued values, so the plain 1250.5 also shows that no queue
    // was restored.
    EXPECT_EQ(third.GetResource(Resource::Credits, 1), 1250.5f);
    EXPECT_EQ(third.GetCheckSum(), first.GetCheckSum());
    // A flag adds exactly 1 to the checksum, so a difference in this one field is enough to tell
    // two players apart.
    third.hasBuiltFirstCapitalShip = true;
    EXPECT_EQ(third.GetCheckSum(), first.GetCheckSum() + 1);
}

TEST(PlayerEconomy, TheDebugLineCarriesOneValuePerField) {
    HeadlessGame game;
    IPlayer player;
    player.AddResource(Resource::Metal, -1, 3.0f);
    player.population = 12.0f;
    player.highestTitanSlotCost = 1.0f;
    const std::u16string path = game.GetFolder().Wide("debugline.txt");
    File* file = File::Open(path.c_str(), FileAccess::Write, FileTranslation::Text);
    // Ends the test here on failure, since the calls below need an open file.
    ASSERT_NE(file, nullptr);
    player.WriteDebugLine(file);
    File::Close(file);
    std::string line = game.GetFolder().ReadBytes("debugline.txt");
    // Each value is printed as its Fletcher checksum, cast to a signed integer, and not as the
    // number itself. The expected text must use the same cast, or large checksums would print
    // differently.
    const auto value = [](float v) { return std::to_string(static_cast<int>(CheckSum::Fletcher32(v))); };
    // Credits and crystal share the label Cr, so only their order around Me tells them apart: 0,
    // then 3 for metal, then 0.
    const std::string expected = "PlayerEconomy" + std::to_string(static_cast<int>(player.GetEconomy().GetCheckSum())) + " Cr" +
                                 value(0.0f) + " Me" + value(3.0f) + " Cr" + value(0.0f);
    EXPECT_EQ(line.substr(0, expected.size()), expected) << line;
    // The figure after LS is one sum over several fields: three whole numbers of 0 and three
    // floats, of which the highest titan slot cost of 1 is the only one not 0.
    const std::string tail = " LS" + std::to_string(static_cast<int>(3 * 0 + CheckSum::Fletcher32(1.0f) +
                                                                      2 * CheckSum::Fletcher32(0.0f))) +
                             " LM" + std::to_string(static_cast<int>(2 * CheckSum::Fletcher32(0.0f))) + " Po" +
                             value(12.0f);
    EXPECT_NE(line.find(tail), std::string::npos) << line;
}

}  // namespace
}  // namespace Zorv::Testing

// A computer player's treaty decisions: towards a human by the relationship and the number of
// players left, between computer players by the cease-fire and the income balance; the
// alliance pass that answers offers and breaks, its own offers, and what breaking costs.
#include <gtest/gtest.h>

#include "engine/time/time_system.h"
#include "game/ai/player_ai.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/session/game.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_constants.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using A = AllianceType;
using Act = AllianceAction;
using M = RelationshipModType;

// Player 0 is the local human, 1 to 3 computer players that have discovered it; everyone
// likes everyone at 20. Trade needs 10 and breaks below 5, external vision needs 50.
class TreatyDecisions : public HeadlessGameTest {
public:
    // The members are built in the order of their declaration, so race exists before players takes
    // its address, and def exists by the time the body hands it to each player.
    TreatyDecisions() : players(game.GetGalaxy(), kCount, &race) {
        def.maxRelationship = 100.0f;
        // The gap between 10 and 5 is a band in which nothing changes: at 7 a player neither joins
        // a trade alliance nor leaves one. Limits not set here keep the definition's defaults.
        def.relationshipRequirement[A::Trade] = 10.0f;
        def.breakRelationshipThreshold[A::Trade] = 5.0f;
        def.relationshipRequirement[A::ExternalVision] = 50.0f;
        // The breaking test expects this value twice, in the partner's modifier and, printed with
        // six decimals, in the log line; change them together.
        def.breakRelationshipPenalty[A::ResearchPact] = -7.0f;
        def.timeBetweenTreatyOffers = 60.0f;
        PlayerSystem& system = *game.GetGalaxy().GetPlayerSystem();
        for (int i = 0; i < kCount; ++i) {
            system.normalPlayers[i] = &players[i];
            system.playerSetup.slots[i].status = i == 0 ? PlayerSetupSlotStatus::Human : PlayerSetupSlotStatus::AI;
            players[i].name.Format(u"P%d", i);
            players[i].GetSensorInfo().SetPlayerCount(kCount);
            PlayerDiplomacyAI& ai = players[i].GetDiplomacyAI();
            ai.SetDefinition(&def);
            ai.SetPlayerCount(kCount);
            // 20 meets the 10 for trade but not the 50 for external vision, so with no further
            // setup a computer player takes the human's trade offer and rejects its vision offer.
            // The loop fills a player's entry for itself too.
            for (int j = 0; j < kCount; ++j) ai.GetPlayerInfo(j)->relationshipMods[M::Aggressiveness] = 20.0f;
            players[i].GetResearch().current.unlockedPacts[A::ResearchPact] = true;
        }
        system.SetActivePlayerIndex(0);
        for (int i = 1; i < kCount; ++i) {
            players[i].SetPlayerAIControlActive(true);
            players[i].GetSensorInfo().SetDiscovered(0);
        }
        // TheGame() is not owned by this fixture, so the old flag is kept here and put back in the
        // destructor; otherwise a started simulation would leak into whatever runs next.
        wasStarted = TheGame()->isSimulationStarted;
        TheGame()->isSimulationStarted = true;
        At(1000.0f);
    }
    // The player system belongs to the base class's game and outlives the players, which are
    // members here. Its pointers to them have to be cleared in this body, before the members are
    // destroyed, or they would dangle.
    ~TreatyDecisions() override {
        TheGame()->isSimulationStarted = wasStarted;
        PlayerSystem& system = *game.GetGalaxy().GetPlayerSystem();
        system.SetActivePlayerIndex(-1);
        for (int i = 0; i < kCount; ++i) system.playerSetup.slots[i].status = PlayerSetupSlotStatus::Closed;
        for (Entity*& p : system.normalPlayers) p = nullptr;
    }
    // A second has 100 ticks. The added 0.5 turns the cast's truncation into rounding to the
    // nearest tick: 1061 s gives 106100.5 and so tick 106100.
    void At(float seconds) { game.SetGameTick(static_cast<int>(seconds * 100.0f + 0.5f)); }
    // Each player holds its own record of an alliance, so a mutual one needs both calls. A test
    // that calls ChangeAlliance for one side alone creates a standing offer instead.
    void Ally(int a, int b, int type) {
        players[a].GetAlliance().ChangeAlliance(b, type, true);
        players[b].GetAlliance().ChangeAlliance(a, type, true);
    }
    // Reads a's record only. Keeps(1, 2, type) with Keeps(2, 1, type) false therefore means that 1
    // has offered and 2 has not joined.
    bool Keeps(int a, int b, int type) { return players[a].GetAlliance().GetAllianceStatus(b, type).isAllied; }
    // Works in one direction, a's view of b, and replaces the 20 from the constructor because it
    // writes the same modifier.
    void Like(int a, int b, float value) {
        players[a].GetDiplomacyAI().GetPlayerInfo(b)->relationshipMods[M::Aggressiveness] = value;
    }
    PlayerDiplomacyAI& AI(int i) { return players[i].GetDiplomacyAI(); }
    // The local player received the taunt at the current time.
    bool Taunted(int type) { return AI(0).tauntTime[type] == g_TimeSystem->GetGameSeconds(); }

    static constexpr int kCount = 4;
    IPlayerDef race;
    TestPlayers players;
    PlayerDiplomacyAIDef def;
    bool wasStarted = false;
    ReportRecorder reports;
};

// One trade alliance is judged for all three actions at each relationship. While more than two
// players remain, 10 is enough to join and 4 is low enough to break; once only players 0 and 1 are
// left, even a relationship of 20 leads to a break.
TEST_F(TreatyDecisions, TowardsAHumanTheRelationshipDecidesUntilOnlyTwoPlayersAreLeft) {
    struct Case {
        float relationship;
        bool twoLeft;
        bool accept, offer, breakIt;
    };
    const Case cases[] = {
        {20.0f, false, true, true, false},
        {10.0f, false, true, true, false},  // the requirement itself suffices
        {7.0f, false, false, false, false},
        {4.0f, false, false, false, true},
        {20.0f, true, false, false, true},
    };
    for (const Case& c : cases) {
        Like(1, 0, c.relationship);
        // Written in both directions on each row, so that a row with twoLeft does not leave
        // players 2 and 3 lost for a row placed after it.
        for (int i : {2, 3}) players[i].SetVictoryStatus(c.twoLeft ? IPlayer::kVictoryStatusLost : 0);
        EXPECT_EQ(AI(1).ShouldChangeAlliance(Act::Accept, A::Trade, 0), c.accept) << c.relationship << c.twoLeft;
        EXPECT_EQ(AI(1).ShouldChangeAlliance(Act::Offer, A::Trade, 0), c.offer) << c.relationship << c.twoLeft;
        EXPECT_EQ(AI(1).ShouldChangeAlliance(Act::Break, A::Trade, 0), c.breakIt) << c.relationship << c.twoLeft;
    }
    // Reject has no threshold of its own: the lookup answers -1 and the decision answers false.
    // The two calls together leave the two failed asserts counted below.
    EXPECT_FLOAT_EQ(AI(1).GetAllianceThreshold(Act::Reject, A::Trade), -1.0f);
    EXPECT_FALSE(AI(1).ShouldChangeAlliance(Act::Reject, A::Trade, 0));
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

TEST_F(TreatyDecisions, WithTwoPlayersLeftEveryAllianceWithTheHumanBreaksAtTheNextPass) {
    for (int type : {A::Trade, A::ExternalVision, A::CeaseFire}) Ally(1, 0, type);
    // Three players in the game: the well-liked alliances stay (external vision's own
    // requirement does not matter for keeping it).
    players[3].SetVictoryStatus(IPlayer::kVictoryStatusLost);
    // Player 3 is out, which leaves 0, 1 and 2. The pass runs for player 1 alone, and the same
    // call after the next loss gives the opposite result, so the number of players left is what
    // decides.
    AI(1).UpdateAlliances();
    for (int type : {A::Trade, A::ExternalVision, A::CeaseFire}) EXPECT_TRUE(Keeps(1, 0, type)) << type;
    players[2].SetVictoryStatus(IPlayer::kVictoryStatusLost);
    AI(1).UpdateAlliances();
    for (int type : {A::Trade, A::ExternalVision, A::CeaseFire}) {
        EXPECT_FALSE(Keeps(1, 0, type)) << type;
        EXPECT_FALSE(Keeps(0, 1, type)) << type << ": the cease-fire ends in war on both sides";
    }
    EXPECT_TRUE(Taunted(TauntType::AllianceBreakTrade));
}

// Both offers stand on the human's side only, and one pass of player 1 answers them. With a
// relationship of 20, trade (10) is accepted and external vision (50) is refused.
TEST_F(TreatyDecisions, AnOfferIsAcceptedOrRejectedAndARejectedOneIsWithdrawn) {
    players[0].GetAlliance().ChangeAlliance(1, A::Trade, true);
    players[0].GetAlliance().ChangeAlliance(1, A::ExternalVision, true);
    AI(1).UpdateAlliances();
    EXPECT_TRUE(players[1].GetAlliance().HasAlliance(0, A::Trade, false));
    EXPECT_TRUE(Taunted(TauntType::AllianceAcceptTrade));
    // External vision needs 50: the offer goes from the human's side too.
    EXPECT_FALSE(Keeps(1, 0, A::ExternalVision));
    EXPECT_FALSE(Keeps(0, 1, A::ExternalVision));
    EXPECT_TRUE(Taunted(TauntType::AllianceRejectExternalVision));
    // Withdrawing the offer also has to take back the count that goes with it, not just clear the
    // flag checked above.
    EXPECT_EQ(players[0].GetAlliance().allianceCounts[A::ExternalVision], 0);
}

TEST_F(TreatyDecisions, BetweenComputerPlayersEveryTypeButThePeaceTreatyFollowsTheCeaseFire) {
    // The round without a cease-fire must come first, since Ally is not undone. In it each listed
    // type is to be broken, the peace treaty included; in the second round the peace treaty is
    // neither joined nor broken, while the others are joined.
    for (bool ceaseFire : {false, true}) {
        if (ceaseFire) Ally(1, 2, A::CeaseFire);
        for (int type : {0, 1, 2, 4, 5, 12}) {
            const bool joins = ceaseFire && type != A::PeaceTreaty;
            EXPECT_EQ(AI(1).ShouldChangeAlliance(Act::Accept, type, 2), joins) << type << ceaseFire;
            EXPECT_EQ(AI(1).ShouldChangeAlliance(Act::Offer, type, 2), joins) << type << ceaseFire;
            EXPECT_EQ(AI(1).ShouldChangeAlliance(Act::Break, type, 2), !ceaseFire) << type << ceaseFire;
        }
    }
}

// Player 3's income of 14 against player 1's 10 gives the ratio of 1.4 that the cases are built
// around. Accepting depends on difficulty, relationship and ratio; offering asks in addition for a
// near empire.
TEST_F(TreatyDecisions, ACeaseFireBetweenComputerPlayersFollowsTheIncomeBalance) {
    PlayerSetupSlot& slot = game.GetGalaxy().GetPlayerSystem()->playerSetup.slots[1];
    players[1].GetRates().planetTaxIncomeRate = 10.0f;
    players[3].GetRates().planetTaxIncomeRate = 14.0f;  // 1.4 times ahead
    // At distance 4 no offer is made, yet accepting is still possible, as the first case shows.
    // Further down, distance 3 is near enough to offer.
    AI(1).GetPlayerInfo(2)->empireDistance = 4;
    struct Case {
        int difficulty;
        float relationship;
        bool accept;
    };
    const Case cases[] = {
        {PlayerAIDifficulty::Medium, 20.0f, true},  // 1.4 > 1.3
        {PlayerAIDifficulty::Easy, 20.0f, false},   // needs more than 1.5
        {PlayerAIDifficulty::Medium, 0.0f, false},  // and some liking
    };
    for (const Case& c : cases) {
        slot.aiDifficulty = c.difficulty;
        Like(1, 2, c.relationship);
        EXPECT_EQ(AI(1).ShouldChangeAlliance(Act::Accept, A::CeaseFire, 2), c.accept) << c.difficulty;
        EXPECT_FALSE(AI(1).ShouldChangeAlliance(Act::Offer, A::CeaseFire, 2)) << "offered only to near empires";
    }
    slot.aiDifficulty = PlayerAIDifficulty::Medium;
    // The last case left this relationship at 0, which would refuse the cease-fire whatever the
    // distance.
    Like(1, 2, 20.0f);
    AI(1).GetPlayerInfo(2)->empireDistance = 3;
    EXPECT_TRUE(AI(1).ShouldChangeAlliance(Act::Offer, A::CeaseFire, 2));
    // Friends lower the count of others: with two of three friendly only one is left, and
    // the cease-fire is broken once fewer than two remain.
    EXPECT_FALSE(AI(1).ShouldChangeAlliance(Act::Break, A::CeaseFire, 2));
    // With 2 and 3 both friendly, player 1 would no longer accept a cease-fire but does not break
    // the one it has. Adding the human as a third friend tips it into breaking, although income
    // and relationship are unchanged.
    Ally(1, 2, A::CeaseFire);
    Ally(1, 3, A::CeaseFire);
    EXPECT_EQ(AI(1).CountFriendlyPlayers(), 2);
    EXPECT_FALSE(AI(1).ShouldChangeAlliance(Act::Accept, A::CeaseFire, 2));
    EXPECT_FALSE(AI(1).ShouldChangeAlliance(Act::Break, A::CeaseFire, 2));
    Ally(1, 0, A::CeaseFire);
    EXPECT_TRUE(AI(1).ShouldChangeAlliance(Act::Break, A::CeaseFire, 2));
}

// Two computer players well behind the leader's income make a cease-fire through an offer and
// the other's alliance pass, and vision follows it; the leader itself rejects, and its
// rejection withdraws the offer.
TEST_F(TreatyDecisions, TwoComputerPlayersBehindTheLeaderMakeACeaseFireAndVisionFollows) {
    players[1].GetRates().planetTaxIncomeRate = 10.0f;
    players[2].GetRates().planetTaxIncomeRate = 10.0f;
    players[3].GetRates().planetTaxIncomeRate = 14.0f;  // 1.4 times ahead of both
    // Only player 1 gets distances, as it makes all the offers here; the players that answer do
    // not need one.
    AI(1).GetPlayerInfo(2)->empireDistance = 2;
    AI(1).GetPlayerInfo(3)->empireDistance = 2;
    AI(1).TryOfferAlliance(3, A::CeaseFire);
    ASSERT_TRUE(Keeps(1, 3, A::CeaseFire));
    // The offer has changed player 1's record only. Nothing is decided until the receiver runs its
    // own alliance pass, so each offer in this test is followed by one.
    AI(3).UpdateAlliances();
    EXPECT_FALSE(Keeps(3, 1, A::CeaseFire)) << "the leader is not behind anyone";
    EXPECT_FALSE(Keeps(1, 3, A::CeaseFire)) << "a rejected offer is withdrawn";

    At(1200.0f);
    AI(1).TryOfferAlliance(2, A::CeaseFire);
    ASSERT_TRUE(Keeps(1, 2, A::CeaseFire));
    AI(2).UpdateAlliances();
    EXPECT_TRUE(Keeps(2, 1, A::CeaseFire));
    EXPECT_TRUE(players[1].GetPlayerAI().IsMutualAlliance(2, A::CeaseFire));
    EXPECT_EQ(AI(1).CountFriendlyPlayers(), 1);
    // The next pass keeps it: three players are still not friendly to each other.
    AI(1).UpdateAlliances();
    AI(2).UpdateAlliances();
    EXPECT_TRUE(players[1].GetPlayerAI().IsMutualAlliance(2, A::CeaseFire));

    // The last offer to player 2 was made at 1200 s, and another one to the same player has to
    // wait more than 60 s.
    At(1400.0f);
    // The relationship is still 20, below the 50 asked for towards a human. Between computer
    // players the cease-fire is what counts.
    AI(1).TryOfferAlliance(2, A::ExternalVision);
    AI(2).UpdateAlliances();
    EXPECT_TRUE(players[2].GetPlayerAI().IsMutualAlliance(1, A::ExternalVision));
}

TEST_F(TreatyDecisions, OwnOffersWaitBetweenOffersAndTradeNeedsATradePort) {
    Ally(1, 2, A::CeaseFire);
    AI(1).TryOfferAlliance(2, A::ExternalVision);
    EXPECT_TRUE(Keeps(1, 2, A::ExternalVision));
    EXPECT_FALSE(Keeps(2, 1, A::ExternalVision));
    EXPECT_FLOAT_EQ(AI(1).GetPlayerInfo(2)->lastOfferTime, 1000.0f);
    // The first offer was stamped at 1000 s, so exactly 60 s have passed here, and the wait is
    // over only at 1061 s.
    At(1060.0f);
    AI(1).TryOfferAlliance(2, A::InternalVision);
    EXPECT_FALSE(Keeps(1, 2, A::InternalVision)) << "60 s are not more than 60 s";
    At(1061.0f);
    AI(1).TryOfferAlliance(2, A::Trade);
    EXPECT_FALSE(Keeps(1, 2, A::Trade)) << "no trade port";
    // Succeeds at the same moment as the refused trade offer, which shows that an offer that is
    // not made does not restart the wait.
    AI(1).TryOfferAlliance(2, A::InternalVision);
    EXPECT_TRUE(Keeps(1, 2, A::InternalVision));
    // An offer standing from the other side is left to the alliance pass.
    At(2000.0f);
    players[2].GetAlliance().ChangeAlliance(1, A::ResearchPact, true);
    AI(1).TryOfferAlliance(2, A::ResearchPact);
    EXPECT_FALSE(Keeps(1, 2, A::ResearchPact));
    // 939 s have passed, so the wait was not the obstacle. The unchanged stamp shows that no offer
    // went out.
    EXPECT_FLOAT_EQ(AI(1).GetPlayerInfo(2)->lastOfferTime, 1061.0f);
}

// Player 1 breaks the pact. The penalty lands in player 0's entry for player 1, so it is the
// wronged side's view of the breaker that suffers, while the pact count falls on both sides.
TEST_F(TreatyDecisions, BreakingAPactCostsThePenaltyLowersBothPactCountsAndIsLogged) {
    Ally(0, 1, A::ResearchPact);
    ASSERT_EQ(AI(0).GetPlayerInfo(1)->pactCount, 1);
    ASSERT_EQ(AI(1).GetPlayerInfo(0)->pactCount, 1);
    players[1].GetSensorInfo().SetDiscovered(0);
    reports.Clear();
    // Ending the alliance and settling its cost are separate steps: this clears player 1's record,
    // and OnRelationshipBroken then applies the penalty, the taunt and the log line.
    players[1].GetAlliance().ChangeAlliance(0, A::ResearchPact, false);
    AI(1).OnRelationshipBroken(0, A::ResearchPact);
    EXPECT_EQ(AI(0).GetPlayerInfo(1)->pactCount, 0);
    EXPECT_EQ(AI(1).GetPlayerInfo(0)->pactCount, 0);
    EXPECT_FLOAT_EQ(AI(0).GetPlayerInfo(1)->diplomaticModifierActionsMod, -7.0f);
    EXPECT_TRUE(Taunted(TauntType::AlliancePlayerBrokenPact));
    const std::u16string line = u"Player P1 broke relationship of type ResearchPact with player P0 for a penalty of -7.000000\n";
    bool logged = false;
    for (const std::u16string& log : reports.Logs()) logged = logged || log == line;
    EXPECT_TRUE(logged);
}

// Some types have taunts of their own, while 7 and 22 get the general pact taunts and 23 gets
// none.
TEST_F(TreatyDecisions, TheAllianceTauntsFollowTheTableAndGoOnlyToTheLocalPlayer) {
    using T = TauntType;
    struct Case {
        int type, action, taunt;
    };
    const Case cases[] = {
        {A::Trade, Act::Reject, T::AllianceRejectTrade},
        {A::CeaseFire, Act::Accept, T::AllianceAcceptCeaseFire},
        {A::PeaceTreaty, Act::Offer, T::AllianceOfferPeaceTreaty},
        {A::EfficiencyPact, Act::Break, T::AllianceBreakEfficiencyPact},
        {7, Act::Offer, T::AllianceOfferPact},
        {22, Act::Break, T::AllianceBreakPact},
        {23, Act::Offer, T::Invalid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerDiplomacyAI::GetAllianceTauntType(c.type, c.action), c.taunt) << c.type << " " << c.action;
    }
    // The offer to computer player 2 has to be tried first. Both calls use the same taunt at the
    // same time, so after the one to player 0 this check could no longer tell them apart.
    AI(1).SendAllianceTaunt(2, A::Trade, Act::Offer);
    EXPECT_FALSE(Taunted(T::AllianceOfferTrade));
    AI(1).SendAllianceTaunt(0, A::Trade, Act::Offer);
    EXPECT_TRUE(Taunted(T::AllianceOfferTrade));
}

}  // namespace
}  // namespace Zorv::Testing

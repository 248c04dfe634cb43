// Alliances: offers, acceptance, breaks and withdrawals with their log lines and messages,
// the peace-treaty cooldown, the derived partner lists, the one-partner rule of pacts and
// their research, the block reasons and the stored form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/types/orders/research_subject.h"
#include "game/entity/types/orders/research_subject_def.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"
#include "support/recording_player_screens.h"
#include "support/sample_strings.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using AT = AllianceType;

class AllianceTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 4; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(4);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
            players.playerSetup.slots[i].status = PlayerSetupSlotStatus::Human;
        }
        game.SetGameTick(1000);
    }
    void TearDown() override {
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 4; ++i) players.normalPlayers[i]->GetIPlayerPtr()->GetResearch().researchSubjects.Clear();
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    PlayerAlliance& A(int i) { return Player(i).GetAlliance(); }
    IPlayer& Player(int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }
    Entity* E(int i) { return game.GetPlayerSystem().normalPlayers[i]; }
    static std::u16string Line(int p, const char16_t* verb, const char16_t* type, int q, const char16_t* at) {
        return u"DIPLOMACY: Player " + std::u16string(1, u'0' + p) + u" " + verb + u" " + type + u" w/r to Player " +
               std::u16string(1, u'0' + q) + u" at " + at + u"\n";
    }
};

TEST_F(AllianceTest, AnOfferIsAcceptedIntoATradeAllianceThenBrokenOrRevoked) {
    ReportRecorder reports;
    A(0).ChangeAlliance(1, AT::Trade, true);
    EXPECT_TRUE(A(0).HasOfferedAlliance(1, AT::Trade));
    EXPECT_FALSE(A(0).HasAlliance(1, AT::Trade, false));
    A(1).ChangeAlliance(0, AT::Trade, true);
    EXPECT_TRUE(A(0).HasAlliance(1, AT::Trade, false));
    EXPECT_TRUE(A(1).HasAlliance(0, AT::Trade, false));
    ASSERT_EQ(A(0).tradePartnerPlayers.Size(), 1);
    EXPECT_EQ(*A(0).tradePartnerPlayers.Begin(), E(1));
    EXPECT_EQ(*A(1).tradePartnerPlayers.Begin(), E(0));
    A(1).ChangeAlliance(0, AT::Trade, false);
    EXPECT_TRUE(A(0).tradePartnerPlayers.IsEmpty());
    A(0).ChangeAlliance(1, AT::Trade, false);
    // Setting the value it already has changes and logs nothing.
    A(0).ChangeAlliance(1, AT::Trade, false);
    const std::vector<std::u16string> expected = {
        Line(0, u"Offer", u"Trade", 1, u"10.000000"), Line(1, u"Accept", u"Trade", 0, u"10.000000"),
        Line(1, u"Broke", u"Trade", 0, u"10.000000"), Line(0, u"Revoked", u"Trade", 1, u"10.000000")};
    EXPECT_EQ(reports.Logs(), expected);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(AllianceTest, TheLocalPlayerHearsOfOffersFormedAndBrokenAlliances) {
    game.GetPlayerSystem().SetActivePlayerIndex(1);
    Player(0).name = u"Vasari";
    SampleStrings strings(game);
    RecordingGameEvents events;
    A(0).ChangeAlliance(1, AT::CeaseFire, true);
    A(1).ChangeAlliance(0, AT::CeaseFire, true);  // the active player's own change: no message
    A(0).ChangeAlliance(1, AT::CeaseFire, false);
    A(0).ChangeAlliance(1, AT::Trade, true);
    A(1).ChangeAlliance(0, AT::Trade, true);
    A(0).ChangeAlliance(1, AT::ExternalVision, true);
    A(0).ChangeAlliance(1, AT::ExternalVision, false);
    // The withdrawn vision offer leaves both sides off: no message for it.
    EXPECT_EQ(events.Names(), (std::vector<std::u16string>{u"AllianceCeaseFireOffered", u"AllianceCeaseFireBroken",
                                                            u"AllianceOtherOffered", u"AllianceOtherOffered"}));
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_ALLIANCEOFFERED");
    // The player reads who offered or broke what, the type by its display name.
    const std::vector<std::u16string> read = {
        u"Vasari offers you an alliance: Truce.", u"Vasari broke the alliance with you: Truce.",
        u"Vasari offers you an alliance: Trade agreement.", u"Vasari offers you an alliance: Shared sight beyond borders."};
    for (size_t i = 0; i < read.size() && i < events.events.size(); ++i) EXPECT_EQ(events.events[i].text, read[i]);
    // Each is about the other player and opens that player's tab.
    for (const RecordingGameEvents::Event& event : events.events) {
        EXPECT_EQ(event.focusActionType, 1) << std::string(event.name.begin(), event.name.end());
        EXPECT_EQ(event.focusPlayerIndex, 0);
    }
    // An acceptance by the other side is announced as formed.
    events.events.clear();
    A(1).ChangeAlliance(0, AT::InternalVision, true);
    A(0).ChangeAlliance(1, AT::InternalVision, true);
    EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"AllianceOtherFormed"});
}

// An offer to the local player flags the offerer's tab of the player screen; an acceptance
// of the local player's own offer, a break, a withdrawal and offers to others do not.
TEST_F(AllianceTest, AnOfferToTheLocalPlayerFlagsTheOfferersTab) {
    game.GetPlayerSystem().SetActivePlayerIndex(1);
    RecordingPlayerScreens screens;
    A(0).ChangeAlliance(1, AT::Trade, true);          // offered to the local player
    A(2).ChangeAlliance(1, AT::CeaseFire, true);      // another offer to the local player
    A(3).ChangeAlliance(2, AT::Trade, true);          // not to the local player
    A(1).ChangeAlliance(3, AT::ExternalVision, true);  // the local player's own offer
    A(3).ChangeAlliance(1, AT::ExternalVision, true);  // accepted: formed, not an offer
    A(0).ChangeAlliance(1, AT::Trade, false);          // withdrawn
    EXPECT_EQ(screens.flagged, (std::vector<int>{0, 2}));
}

TEST_F(AllianceTest, AfterDroppingAPeaceTreatyOnlyTheBreakerStaysFriendlyDuringTheCooldown) {
    game.GetPlayerSystem().economyOptions.timeForPeaceTreatyCooldown = 30.0f;
    A(0).ChangeAlliance(1, AT::PeaceTreaty, true);
    A(1).ChangeAlliance(0, AT::PeaceTreaty, true);
    EXPECT_TRUE(A(0).IsFriendlyToPlayer(1));
    EXPECT_EQ(A(0).peaceTreatyPlayers.Size(), 1);
    A(0).ChangeAlliance(1, AT::PeaceTreaty, false);
    EXPECT_TRUE(A(0).IsFriendlyToPlayer(1));
    EXPECT_FALSE(A(1).IsFriendlyToPlayer(0));
    EXPECT_TRUE(A(1).IsHostileToPlayer(0));
    EXPECT_FLOAT_EQ(A(0).GetPeaceTreatyCooldownLeft(1), 30.0f);
    A(0).UpdateAllianceCooldowns();
    EXPECT_TRUE(A(0).GetAllianceStatus(1, AT::PeaceTreaty).forceHandleAllianceChangedWhenTimeExpired);
    game.SetGameTick(1000 + 3001);
    EXPECT_FALSE(A(0).IsFriendlyToPlayer(1));
    A(0).UpdateAllianceCooldowns();
    EXPECT_FALSE(A(0).GetAllianceStatus(1, AT::PeaceTreaty).forceHandleAllianceChangedWhenTimeExpired);
    // Oneself is always friendly, nobody never.
    EXPECT_TRUE(A(0).IsFriendlyToPlayer(0));
    EXPECT_FALSE(A(0).IsFriendlyToOtherPlayer(0));
    EXPECT_FALSE(A(0).IsFriendlyToPlayer(-1));
    EXPECT_FALSE(A(0).IsHostileToPlayer(-1));
}

// Friendliness is either truce kept by both players, or a broken peace treaty within its
// cooldown: every combination of the two sides' truces, pending values and a break, against
// that definition asked through HasAlliance.
TEST_F(AllianceTest, FriendlinessIsAKeptTruceOrABreakWithinItsCooldown) {
    game.GetPlayerSystem().economyOptions.timeForPeaceTreatyCooldown = 30.0f;
    game.SetGameTick(10000);  // game second 100
    for (int bits = 0; bits < 64; ++bits) {
        for (int side : {0, 1}) {
            PlayerAlliance& own = A(side);
            PlayerAlliance& other = A(1 - side);
            own.GetAllianceStatus(1 - side, AT::CeaseFire).isAllied = (bits & 1) != 0;
            other.GetAllianceStatus(side, AT::CeaseFire).isAllied = (bits & 2) != 0;
            own.GetAllianceStatus(1 - side, AT::PeaceTreaty).isAllied = (bits & 4) != 0;
            other.GetAllianceStatus(side, AT::PeaceTreaty).isAllied = (bits & 8) != 0;
            // At game second 100: a break 10 seconds ago (within the cooldown) or 40 (past it).
            own.GetAllianceStatus(1 - side, AT::PeaceTreaty).lastBrokenAllianceTime =
                (bits & 16) == 0 ? -1.0f : ((bits & 32) != 0 ? 90.0f : 60.0f);
            DynamicVector<bool>& pending = own.GetAllianceStatus(1 - side, AT::CeaseFire).pending;
            pending.Clear();
            pending.Add((bits & 1) == 0);
            const bool broken = (bits & 16) != 0;
            const bool expected = own.HasAlliance(1 - side, AT::CeaseFire, false) ||
                                  own.HasAlliance(1 - side, AT::PeaceTreaty, false) ||
                                  (broken && own.GetPeaceTreatyCooldownLeft(1 - side) > 0.0f);
            EXPECT_EQ(own.IsFriendlyToPlayer(1 - side), expected) << "bits " << bits << " side " << side;
            EXPECT_EQ(own.IsHostileToPlayer(1 - side), !expected) << "bits " << bits << " side " << side;
            EXPECT_EQ(expected, ((bits & 3) == 3) || ((bits & 12) == 12) || ((bits & 48) == 48)) << "bits " << bits;
        }
    }
    // An index past the players is reported and friendly to none.
    ReportRecorder reports;
    EXPECT_FALSE(A(0).IsFriendlyToPlayer(7));
    EXPECT_FALSE(reports.IsEmpty());
}

TEST_F(AllianceTest, PendingValuesCountOnlyWhenAskedFor) {
    A(1).ChangeAlliance(0, AT::Trade, true);
    A(0).GetAllianceStatus(1, AT::Trade).pending.Add(true);
    EXPECT_FALSE(A(0).HasAlliance(1, AT::Trade, false));
    EXPECT_TRUE(A(0).HasAlliance(1, AT::Trade, true));
    EXPECT_FALSE(A(0).HasAlliance(0, AT::Trade, true));
    EXPECT_FALSE(A(0).HasAlliance(-1, AT::Trade, true));
}

TEST_F(AllianceTest, TheAllianceButtonShowsBothSidesWithTheirQueuedChanges) {
    PlayerSystem& players = game.GetPlayerSystem();
    EXPECT_EQ(players.GetAllianceButtonState(1, AT::Trade), 3);
    players.SetActivePlayerIndex(0);
    EXPECT_EQ(players.GetAllianceButtonState(1, AT::Trade), 3);
    A(1).ChangeAlliance(0, AT::Trade, true);
    EXPECT_EQ(players.GetAllianceButtonState(1, AT::Trade), 2);
    A(0).GetAllianceStatus(1, AT::Trade).pending.Add(true);
    EXPECT_EQ(players.GetAllianceButtonState(1, AT::Trade), 0);
    A(1).GetAllianceStatus(0, AT::Trade).pending.Add(false);
    EXPECT_EQ(players.GetAllianceButtonState(1, AT::Trade), 1);
    // Towards oneself a status counts as off.
    EXPECT_EQ(players.GetAllianceButtonState(0, AT::Trade), 3);
}

TEST_F(AllianceTest, BlockReasonsComeInTheirOrder) {
    // Pacts are locked by research until unlocked.
    EXPECT_EQ(A(0).GetAllianceChangeBlockReason(1, AT::ResearchPact, false), 5);
    EXPECT_EQ(A(0).GetAllianceChangeBlockReason(1, AT::PeaceTreaty, false), 3);
    EXPECT_EQ(A(0).GetAllianceChangeBlockReason(1, AT::Trade, false), 0);
    A(0).ChangeAlliance(1, AT::CeaseFire, true);
    A(1).ChangeAlliance(0, AT::CeaseFire, true);
    EXPECT_EQ(A(0).GetAllianceChangeBlockReason(1, AT::CeaseFire, false), 4);
    EXPECT_EQ(A(0).GetAllianceChangeBlockReason(1, AT::PeaceTreaty, false), 0);
    EXPECT_TRUE(A(0).CanGoToWar(1));
    Player(1).SetVictoryStatus(IPlayer::kVictoryStatusLost);
    EXPECT_EQ(A(0).GetAllianceChangeBlockReason(1, AT::Trade, false), 2);
    game.GetPlayerSystem().economyOptions.areTeamsLocked = true;
    EXPECT_EQ(A(0).GetAllianceChangeBlockReason(1, AT::Trade, false), 1);
    EXPECT_FALSE(A(0).CanGoToWar(1));
}

TEST_F(AllianceTest, RelationshipReasonsJudgeBothDirectionsByTheRequestersRequirement) {
    PlayerDiplomacyAIDef def;
    def.maxRelationship = 100.0f;
    def.relationshipRequirement[AT::Trade] = 30.0f;
    PlayerDiplomacyAIDef strict = def;
    strict.relationshipRequirement[AT::Trade] = 90.0f;
    Player(0).GetDiplomacyAI().SetDefinition(&def);
    Player(1).GetDiplomacyAI().SetDefinition(&strict);
    for (int i = 0; i < 2; ++i) Player(i).GetDiplomacyAI().SetPlayerCount(4);
    auto relationship = [&](int from, int to, float value) {
        Player(from).GetDiplomacyAI().GetPlayerInfo(to)->relationshipMods[RelationshipModType::Aggressiveness] = value;
    };
    const struct {
        float oneToZero, zeroToOne;
        bool check;
        int code;
    } cases[] = {
        {20.0f, 50.0f, true, 9},   // the other's relationship towards the requester is short
        {50.0f, 20.0f, true, 10},  // the requester's own is short
        {20.0f, 20.0f, true, 9},   // both short: the other's counts first
        {30.0f, 30.0f, true, 0},   // reaching the requirement is enough (player 1's own is not used)
        {20.0f, 20.0f, false, 0},  // without the check relationships do not matter
    };
    for (const auto& c : cases) {
        relationship(1, 0, c.oneToZero);
        relationship(0, 1, c.zeroToOne);
        EXPECT_EQ(A(0).GetAllianceChangeBlockReason(1, AT::Trade, c.check, false), c.code)
            << c.oneToZero << " " << c.zeroToOne << " " << c.check;
    }
    // An earlier reason still wins.
    relationship(1, 0, 0.0f);
    EXPECT_EQ(A(0).GetAllianceChangeBlockReason(1, AT::PeaceTreaty, true, false), 3);
    for (int i = 0; i < 2; ++i) Player(i).GetDiplomacyAI().SetDefinition(nullptr);
}

TEST_F(AllianceTest, APactHasOnePartnerAndItsResearchComesWithTheFirstAndGoesWithTheLast) {
    for (int i = 0; i < 4; ++i) Player(i).GetResearch().current.unlockedPacts[AT::ResearchPact] = true;
    // Player 0's pact research subject.
    auto def = std::make_unique<ResearchSubjectDef>();
    def->name.SetName(u"ResearchPactBonus");
    def->researchSubject.m_ResearchField = ResearchField::PactBonus;
    def->researchSubject.m_MaxNumResearchLevels = 1;
    // Its research names it as the pact's subject.
    ResearchBoolModifierTable unlock;
    unlock.modifierType = ResearchBoolModifierType::UnlockPact;
    unlock.allianceType = AT::ResearchPact;
    unlock.pactUnlockEntityDefName.SetName(u"ResearchPactBonus");
    def->researchSubject.boolModifierTables.Add(unlock);
    ResearchSubject subject(def.get());
    subject.playerOwnerIndex = 0;
    Player(0).GetResearch().AddResearchSubject(&subject);
    Player(0).GetResearch().RecomputeModifiers(false);
    Player(0).GetResearch().current.unlockedPacts[AT::ResearchPact] = true;

    A(2).ChangeAlliance(0, AT::ResearchPact, true);
    EXPECT_EQ(A(0).GetAllianceChangeBlockReason(1, AT::ResearchPact, false), 0);
    A(0).ChangeAlliance(1, AT::ResearchPact, true);
    // Player 0 now keeps the pact towards 1: player 2's offer to 0 is withdrawn.
    EXPECT_FALSE(A(2).HasOfferedAlliance(0, AT::ResearchPact));
    EXPECT_EQ(A(0).GetAllianceChangeBlockReason(3, AT::ResearchPact, false), 7);
    EXPECT_EQ(A(3).GetAllianceChangeBlockReason(0, AT::ResearchPact, false), 8);
    EXPECT_EQ(subject.m_CurrentLevel, 0);
    ReportRecorder reports;
    A(1).ChangeAlliance(0, AT::ResearchPact, true);
    EXPECT_EQ(subject.m_CurrentLevel, 1);
    // The partner holds no such subject: reported for it, and skipped.
    EXPECT_FALSE(reports.Errors().empty());
    A(1).ChangeAlliance(0, AT::ResearchPact, false);
    EXPECT_EQ(subject.m_CurrentLevel, 0);
    Player(0).GetResearch().researchSubjects.Clear();
}

TEST_F(AllianceTest, AMissingPactSubjectIsReportedAndSkipped) {
    for (int i = 0; i < 2; ++i) {
        Player(i).GetResearch().current.unlockedPacts[AT::ArmorPact] = true;
        Player(i).GetResearch().current.pactUnlockEntityDefNames[AT::ArmorPact].SetName(u"ResearchNotHeld");
    }
    ReportRecorder reports;
    A(0).ChangeAlliance(1, AT::ArmorPact, true);
    A(1).ChangeAlliance(0, AT::ArmorPact, true);
    EXPECT_TRUE(A(0).HasAlliance(1, AT::ArmorPact, false));
    EXPECT_FALSE(reports.Errors().empty());
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(AllianceTest, TheRecordRoundTrips) {
    A(0).ChangeAlliance(1, AT::Trade, true);
    A(1).ChangeAlliance(0, AT::Trade, true);
    A(0).ChangeAlliance(2, AT::PeaceTreaty, true);
    A(0).ChangeAlliance(2, AT::PeaceTreaty, false);
    const std::string text = game.RecordText([&](Archive& a) { A(0).WriteContents(a); });
    for (const char* key : {"playerCount 4", "player", "Trade", "TradeIncomePact", "isAllied TRUE",
                            "lastBrokenAllianceTime 10", "forceHandleAllianceChangedWhenTimeExpired TRUE",
                            "tradePartnerPlayers 1", "peaceTreatyPlayers 0"}) {
        EXPECT_NE(text.find(key), std::string::npos) << key;
    }
    PlayerAlliance second, third;
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { A(0).WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    ASSERT_EQ(third.tradePartnerPlayers.Size(), 1);
    EXPECT_EQ(*third.tradePartnerPlayers.Begin(), E(1));
}

}  // namespace
}  // namespace Zorv::Testing

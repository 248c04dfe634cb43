// The relationship changes a diplomacy part applies by kind (territory, presence, actions,
// trade, envoys, the AI bonus, control changes), the view of the other's treaties with third
// players, and the bookkeeping after a change of alliance: counts, pacts, highest alliances
// and points rates on both sides.
#include <gtest/gtest.h>

#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/player/player_constants.h"
#include "support/headless_game.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Info = PlayerDiplomacyAI::PlayerInfo;
using Mod = RelationshipModType;
using Change = RelationshipChangeType;

class PlayerDiplomacyRelations : public testing::Test {
protected:
    void SetUp() override {
        def.maxRelationship = 50.0f;
        def.militaryPresenceMin = -4.0f;
        def.militaryPresenceMax = 6.0f;
        def.adjacentTerritoryModifiers = {-8.0f, -3.0f};
        def.tradeBonusRatePerTrip = 2.5f;
        def.tradeBonusCap = 4.0f;
        def.aiBonusMax = 3.0f;
        def.enemyPactCountRelationshipChanges = {0.0f, -1.0f, -2.0f};
        def.allyPactCountRelationshipChanges = {0.0f, 5.0f};
        for (int h = 0; h < PlayerDiplomacyAIDef::kBasicAllianceCount; ++h) {
            def.allyTreatyRelationshipChanges[h] = 10.0f * static_cast<float>(h + 1);
            def.enemyTreatyRelationshipChanges[h] = -static_cast<float>(h + 1);
        }
        for (int i = 0; i < PlayerDiplomacyAIDef::kBasicAllianceCount; ++i) def.diplomacyPointsForRelationship[i] = 1.0f;
        for (int i = 0; i < PlayerDiplomacyAIDef::kPactCountEntries; ++i) {
            def.diplomacyPointsForPactCount[i] = 0.5f * static_cast<float>(i + 1);
        }
        for (int i = 0; i < kCount; ++i) {
            players[i].GetDiplomacyAI().SetDefinition(&def);
            players[i].GetDiplomacyAI().SetPlayerCount(kCount);
        }
    }
    PlayerDiplomacyAI& Diplomacy(int i = 0) { return players[i].GetDiplomacyAI(); }
    Info& Record(int of, int towards) { return *Diplomacy(of).GetPlayerInfo(towards); }
    void Ally(int a, int b, int type) {
        players[a].GetAlliance().ChangeAlliance(b, type, true);
        players[b].GetAlliance().ChangeAlliance(a, type, true);
    }

    static constexpr int kCount = 4;
    HeadlessGame game;
    TestPlayers players{game.GetGalaxy(), kCount};
    PlayerDiplomacyAIDef def;
};

TEST_F(PlayerDiplomacyRelations, EachKindSetsOrMovesItsModifierWithinItsBounds) {
    Info& info = Record(0, 1);
    struct Step {
        int change;
        float amount;
        int mod;
        float expected;
    };
    const Step steps[] = {
        {Change::SetMilitaryPresence, 9.0f, Mod::MilitaryPresence, 6.0f},
        {Change::SetMilitaryPresence, -9.0f, Mod::MilitaryPresence, -4.0f},
        {Change::SetMilitaryPresence, 1.5f, Mod::MilitaryPresence, 1.5f},
        // Distance 1 takes the first entry; 0 and distances beyond the list take 0.
        {Change::SetAdjacentTerritory, 1.0f, Mod::AdjacentTerritory, -8.0f},
        {Change::SetAdjacentTerritory, 2.9f, Mod::AdjacentTerritory, -3.0f},
        {Change::SetAdjacentTerritory, 3.0f, Mod::AdjacentTerritory, 0.0f},
        {Change::SetAdjacentTerritory, 0.0f, Mod::AdjacentTerritory, 0.0f},
        // Unreachable (the largest int as a float) and negative distances give 0 without overflow.
        {Change::SetAdjacentTerritory, 2147483647.0f, Mod::AdjacentTerritory, 0.0f},
        {Change::SetAdjacentTerritory, -5.0f, Mod::AdjacentTerritory, 0.0f},
        {Change::EnvoyBonus, 2.0f, Mod::EnvoyBonus, 2.0f},
        {Change::EnvoyBonus, 0.5f, Mod::EnvoyBonus, 2.5f},
        // One trip adds the rate per trip, the cap holds, a decay never goes below 0.
        {Change::TradeTrip, 0.0f, Mod::TradeBonus, 2.5f},
        {Change::TradeTrip, 0.0f, Mod::TradeBonus, 4.0f},
        {Change::TradeBonusDecay, -1.0f, Mod::TradeBonus, 3.0f},
        {Change::TradeBonusDecay, -5.0f, Mod::TradeBonus, 0.0f},
        {Change::AIBonus, 2.0f, Mod::AIBonus, 2.0f},
        {Change::AIBonus, 2.0f, Mod::AIBonus, 3.0f},
    };
    for (const Step& step : steps) {
        Diplomacy().ChangeRelationship(1, step.change, step.amount);
        EXPECT_FLOAT_EQ(info.relationshipMods[step.mod], step.expected) << step.change << " " << step.amount;
    }
    // The AI bonus total grows by what the capped modifier took.
    EXPECT_FLOAT_EQ(Diplomacy().aiBonusRelationship, 3.0f);
    // A decay of the military actions only works on a positive value and stops at 0.
    float& actions = info.relationshipMods[Mod::MilitaryActions];
    actions = -2.0f;
    Diplomacy().ChangeRelationship(1, Change::MilitaryActionsDecay, -1.0f);
    EXPECT_FLOAT_EQ(actions, -2.0f);
    actions = 1.5f;
    Diplomacy().ChangeRelationship(1, Change::MilitaryActionsDecay, -1.0f);
    EXPECT_FLOAT_EQ(actions, 0.5f);
    Diplomacy().ChangeRelationship(1, Change::MilitaryActionsDecay, -1.0f);
    EXPECT_FLOAT_EQ(actions, 0.0f);
    // The aggressiveness without a race table: the value itself, no race or faction relation.
    Diplomacy().ChangeRelationship(1, Change::SetAggressiveness, 7.0f);
    EXPECT_FLOAT_EQ(info.relationshipMods[Mod::Aggressiveness], 7.0f);
    EXPECT_FLOAT_EQ(info.relationshipMods[Mod::RaceRelations], 0.0f);
    EXPECT_FLOAT_EQ(info.relationshipMods[Mod::FactionRelations], 0.0f);
}

TEST_F(PlayerDiplomacyRelations, DiplomaticActionsWeighTheOthersTreatiesWithThirdPlayers) {
    // Player 1's records: two pacts and a peace treaty with player 2 (player 0's ally),
    // three pacts and a trade alliance with player 3 (not player 0's ally).
    Record(1, 2).pactCount = 2;
    Record(1, 2).highestAlliance = AllianceType::PeaceTreaty;
    Record(1, 3).pactCount = 3;
    Record(1, 3).highestAlliance = AllianceType::Trade;
    players[0].GetAlliance().GetAllianceStatus(2, AllianceType::PeaceTreaty).isAllied = true;
    players[2].GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = true;
    Diplomacy().UpdateDiplomaticActions(1);
    // Ally pacts 2 capped at the last entry (5), enemy pacts 3 capped (-2), treaties 50 and -1.
    EXPECT_FLOAT_EQ(Record(0, 1).relationshipMods[Mod::DiplomaticActions], 5.0f - 2.0f + 50.0f - 1.0f);
    // A gift or penalty is kept apart and joins every recomputation.
    Diplomacy().ChangeRelationship(1, Change::DiplomaticAction, -10.0f);
    EXPECT_FLOAT_EQ(Record(0, 1).diplomaticModifierActionsMod, -10.0f);
    EXPECT_FLOAT_EQ(Record(0, 1).relationshipMods[Mod::DiplomaticActions], 42.0f);
    Diplomacy().ChangeRelationship(1, Change::SetDiplomaticActions, 1.0f);
    EXPECT_FLOAT_EQ(Record(0, 1).relationshipMods[Mod::DiplomaticActions], -9.0f);
}

TEST_F(PlayerDiplomacyRelations, ControlChangesAndMaximizingKeepTheRelationshipUp) {
    Info& info = Record(0, 1);
    info.relationshipMods[Mod::Aggressiveness] = 12.0f;
    info.relationshipMods[Mod::EnvoyBonus] = 4.0f;
    info.relationshipMods[Mod::AIBonus] = 2.0f;
    // A mutual alliance requiring more than the sum without the AI bonus (16): the difference
    // joins the actions; the control flag is back as it was.
    def.relationshipRequirement[AllianceType::Trade] = 20.0f;
    Ally(0, 1, AllianceType::Trade);
    Diplomacy().ChangeRelationship(1, Change::AIControlChanged, 0.0f);
    EXPECT_FLOAT_EQ(info.relationshipMods[Mod::DiplomaticActions], 20.0f - 16.0f);
    EXPECT_FALSE(players[0].IsPlayerAIControlActive());
    // The rest of the sum without the envoy and AI bonuses (16) is lifted to the maximum
    // through the kept actions.
    Diplomacy().ChangeRelationship(1, Change::MaximizeRelationship, 0.0f);
    EXPECT_FLOAT_EQ(info.diplomaticModifierActionsMod, 50.0f - 16.0f);
}

TEST_F(PlayerDiplomacyRelations, AnAllianceChangeKeepsCountsPactsAndPointsOnBothSides) {
    players[0].GetAlliance().ChangeAlliance(1, AllianceType::PeaceTreaty, true);
    EXPECT_EQ(players[0].GetAlliance().allianceCounts[AllianceType::PeaceTreaty], 1);
    // Only an offer: nothing formed yet.
    EXPECT_EQ(Record(0, 1).highestAlliance, -1);
    players[1].GetAlliance().ChangeAlliance(0, AllianceType::PeaceTreaty, true);
    EXPECT_EQ(Record(0, 1).highestAlliance, AllianceType::PeaceTreaty);
    EXPECT_EQ(Record(1, 0).highestAlliance, AllianceType::PeaceTreaty);
    EXPECT_FLOAT_EQ(Record(0, 1).diplomaticPointsRate, 5.0f);
    EXPECT_FLOAT_EQ(Record(1, 0).diplomaticPointsRate, 5.0f);
    // Player 2, at peace with neither, sees the new treaty among its enemy treaties.
    EXPECT_FLOAT_EQ(Record(2, 0).relationshipMods[Mod::DiplomaticActions], -5.0f);
    // A pact counts in both records and adds its points entry.
    Ally(0, 1, AllianceType::ResearchPact);
    EXPECT_EQ(Record(0, 1).pactCount, 1);
    EXPECT_EQ(Record(1, 0).pactCount, 1);
    EXPECT_FLOAT_EQ(Record(0, 1).diplomaticPointsRate, 5.5f);
    // And the pact among the enemy pacts (one: the second entry).
    EXPECT_FLOAT_EQ(Record(2, 0).relationshipMods[Mod::DiplomaticActions], -5.0f - 1.0f);
    // Breaking the pact takes it out of both records; a withdrawn offer lowers the count.
    players[1].GetAlliance().ChangeAlliance(0, AllianceType::ResearchPact, false);
    EXPECT_EQ(Record(0, 1).pactCount, 0);
    EXPECT_EQ(Record(1, 0).pactCount, 0);
    EXPECT_EQ(players[1].GetAlliance().allianceCounts[AllianceType::ResearchPact], 0);
    players[2].GetAlliance().ChangeAlliance(3, AllianceType::Trade, true);
    players[2].GetAlliance().ChangeAlliance(3, AllianceType::Trade, false);
    EXPECT_EQ(players[2].GetAlliance().allianceCounts[AllianceType::Trade], 0);
    EXPECT_EQ(Record(2, 3).highestAlliance, -1);
}

}  // namespace
}  // namespace Zorv::Testing

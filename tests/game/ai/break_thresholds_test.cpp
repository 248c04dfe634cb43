// Relationship changes break the alliances they no longer carry at once: below a threshold
// on either side, pacts neither player's research allows, everything of a player who has
// lost; and the warning when a pact partner's view nears the threshold.
#include <gtest/gtest.h>

#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/session/game.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_constants.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using A = AllianceType;
using M = RelationshipModType;
using C = RelationshipChangeType;

// Player 0 is the local human, 1 and 2 computer players that have discovered it. Every pair
// starts at a relationship of 20 both ways; trade breaks below 10, the research pact below 5.
class BreakThresholds : public HeadlessGameTest {
public:
    BreakThresholds() : players(game.GetGalaxy(), 3, &race) {
        def.maxRelationship = 100.0f;
        def.militaryActionsMin = -100.0f;
        def.militaryActionsMax = 100.0f;
        def.breakRelationshipThreshold[A::Trade] = 10.0f;
        def.breakRelationshipThreshold[A::ResearchPact] = 5.0f;
        PlayerSystem& system = *game.GetGalaxy().GetPlayerSystem();
        for (int i = 0; i < 3; ++i) {
            system.normalPlayers[i] = &players[i];
            players[i].GetSensorInfo().SetPlayerCount(3);
            PlayerDiplomacyAI& ai = players[i].GetDiplomacyAI();
            ai.SetDefinition(&def);
            ai.SetPlayerCount(3);
            for (int j = 0; j < 3; ++j) ai.GetPlayerInfo(j)->relationshipMods[M::Aggressiveness] = 20.0f;
            players[i].GetResearch().current.unlockedPacts[A::ResearchPact] = true;
        }
        system.SetActivePlayerIndex(0);
        for (int i = 1; i < 3; ++i) {
            players[i].SetPlayerAIControlActive(true);
            players[i].GetSensorInfo().SetDiscovered(0);
        }
        wasStarted = TheGame()->isSimulationStarted;
        TheGame()->isSimulationStarted = true;
        game.SetGameTick(100000);
    }
    ~BreakThresholds() override {
        TheGame()->isSimulationStarted = wasStarted;
        PlayerSystem& system = *game.GetGalaxy().GetPlayerSystem();
        system.SetActivePlayerIndex(-1);
        for (Entity*& p : system.normalPlayers) p = nullptr;
    }
    // Both players keep the alliance.
    void Ally(int a, int b, int type) {
        players[a].GetAlliance().GetAllianceStatus(b, type).isAllied = true;
        players[b].GetAlliance().GetAllianceStatus(a, type).isAllied = true;
    }
    bool Keeps(int a, int b, int type) { return players[a].GetAlliance().GetAllianceStatus(b, type).isAllied; }
    // a's view of b lowered by the amount through a military action.
    void Lower(int a, int b, float amount) { players[a].GetDiplomacyAI().ChangeRelationship(b, C::MilitaryAction, -amount); }
    float NearBreakingTime() { return players[0].GetDiplomacyAI().tauntTime[TauntType::AlliancePactNearBreaking]; }

    IPlayerDef race;
    TestPlayers players;
    PlayerDiplomacyAIDef def;
    bool wasStarted = false;
    ReportRecorder reports;
};

TEST_F(BreakThresholds, AFallOnEitherSideBreaksWhatTheThresholdNoLongerCarries) {
    // 1's view of 2 falls to 8: trade goes on both sides, the pact (threshold 5) stays.
    Ally(1, 2, A::Trade);
    Ally(1, 2, A::ResearchPact);
    Lower(1, 2, 12.0f);
    EXPECT_FALSE(Keeps(1, 2, A::Trade));
    EXPECT_FALSE(Keeps(2, 1, A::Trade));
    EXPECT_TRUE(Keeps(1, 2, A::ResearchPact));
    EXPECT_TRUE(Keeps(2, 1, A::ResearchPact));
    // The other side's view counts as well: 2's own check finds 1's view of 2 at 4.
    players[1].GetDiplomacyAI().GetPlayerInfo(2)->relationshipMods[M::Aggressiveness] = 16.0f;
    players[2].GetDiplomacyAI().ChangeRelationship(1, C::Refresh, 0.0f);
    EXPECT_FALSE(Keeps(1, 2, A::ResearchPact));
    EXPECT_FALSE(Keeps(2, 1, A::ResearchPact));
    // A one-sided offer below the threshold is withdrawn too.
    players[2].GetAlliance().GetAllianceStatus(1, A::Trade).isAllied = true;
    players[2].GetDiplomacyAI().ChangeRelationship(1, C::Refresh, 0.0f);
    EXPECT_FALSE(Keeps(2, 1, A::Trade));
}

TEST_F(BreakThresholds, NothingIsEnforcedOutsideARunningGameOrByTheAggressivenessSetting) {
    Ally(1, 2, A::Trade);
    players[1].GetDiplomacyAI().GetPlayerInfo(2)->relationshipMods[M::Aggressiveness] = 0.0f;
    TheGame()->isSimulationStarted = false;
    players[1].GetDiplomacyAI().ChangeRelationship(2, C::Refresh, 0.0f);
    EXPECT_TRUE(Keeps(1, 2, A::Trade));
    TheGame()->isSimulationStarted = true;
    players[1].GetDiplomacyAI().ChangeRelationship(2, C::SetAggressiveness, 0.0f);
    EXPECT_TRUE(Keeps(1, 2, A::Trade));
    players[1].GetDiplomacyAI().ChangeRelationship(2, C::Refresh, 0.0f);
    EXPECT_FALSE(Keeps(1, 2, A::Trade));
    EXPECT_FALSE(Keeps(2, 1, A::Trade));
}

TEST_F(BreakThresholds, LockedPactsAndLostPlayersKeepNothing) {
    // A pact neither player's research allows goes; one that one of them allows stays.
    Ally(1, 2, A::EfficiencyPact);
    players[1].GetResearch().current.unlockedPacts[A::EfficiencyPact] = true;
    players[1].GetDiplomacyAI().ChangeRelationship(2, C::Refresh, 0.0f);
    EXPECT_TRUE(Keeps(1, 2, A::EfficiencyPact));
    players[1].GetResearch().current.unlockedPacts[A::EfficiencyPact] = false;
    players[1].GetDiplomacyAI().ChangeRelationship(2, C::Refresh, 0.0f);
    EXPECT_FALSE(Keeps(1, 2, A::EfficiencyPact));
    EXPECT_FALSE(Keeps(2, 1, A::EfficiencyPact));
    // A player who loses keeps no alliance with anyone, in either direction.
    for (int type : {A::Trade, A::CeaseFire, A::ResearchPact}) {
        Ally(1, 0, type);
        Ally(1, 2, type);
    }
    players[1].SetDefeated(0);
    for (int type : {A::Trade, A::CeaseFire, A::ResearchPact}) {
        for (int other : {0, 2}) {
            EXPECT_FALSE(Keeps(1, other, type)) << type << " " << other;
            EXPECT_FALSE(Keeps(other, 1, type)) << type << " " << other;
        }
    }
}

TEST_F(BreakThresholds, APactPartnersViewNearingTheThresholdIsAnnouncedOnce) {
    Ally(0, 1, A::ResearchPact);
    Ally(0, 1, A::EfficiencyPact);
    players[0].GetResearch().current.unlockedPacts[A::EfficiencyPact] = true;
    PlayerDiplomacyAI& computer = players[1].GetDiplomacyAI();
    // The computer player's check remembers the local player's view of it (20).
    computer.ChangeRelationship(0, C::Refresh, 0.0f);
    EXPECT_FLOAT_EQ(players[0].GetDiplomacyAI().GetPlayerInfo(1)->oldRelationship, 20.0f);
    EXPECT_NE(NearBreakingTime(), 1000.0f);
    // The local player's view falls to 6, within 2 of the pact threshold 5: the next check of
    // the computer player warns once (both pacts cross together) and breaks nothing.
    Lower(0, 1, 14.0f);
    computer.ChangeRelationship(0, C::Refresh, 0.0f);
    EXPECT_EQ(NearBreakingTime(), 1000.0f);
    EXPECT_FLOAT_EQ(players[0].GetDiplomacyAI().GetPlayerInfo(1)->oldRelationship, 6.0f);
    EXPECT_TRUE(Keeps(0, 1, A::ResearchPact));
    // Staying in the margin warns no more.
    game.SetGameTick(200000);
    computer.ChangeRelationship(0, C::Refresh, 0.0f);
    EXPECT_EQ(NearBreakingTime(), 1000.0f);
}

}  // namespace
}  // namespace Zorv::Testing

// The trade chains' bonus: one step per well of each partner's chain beyond the first.
#include <gtest/gtest.h>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_constants.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class TradeNetworkTest : public HeadlessGameTest {
protected:
    // The registry must be loaded before the players can be created, and each player's alliances
    // are sized for three players before a test changes them.
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 3; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(3);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
        definition.incomeRateBonusPerLongestNodeDistanceNode = 0.25f;
        // The trade network holds a pointer to this fixture's own definition, shared by all
        // players, so TearDown must set it back to null before the fixture is gone.
        PlayerTradeNetwork::SetDefinition(&definition);
    }
    void TearDown() override {
        PlayerTradeNetwork::SetDefinition(nullptr);
        // The paths are cleared first because Player(i) goes through normalPlayers, whose entries
        // are nulled below.
        for (int i = 0; i < 3; ++i) Player(i).GetTradeNetwork().longestPath.Clear();
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    IPlayer& Player(int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }
    // The trade alliance is set from both sides, since each player keeps its own alliance record.
    void Trade(int a, int b) {
        ReportRecorder lines;  // the diplomacy lines
        Player(a).GetAlliance().ChangeAlliance(b, AllianceType::Trade, true);
        Player(b).GetAlliance().ChangeAlliance(a, AllianceType::Trade, true);
    }
    PlayerTradeNetworkDef definition;
};

// Player 0's own chain stays empty; its bonus comes from its partners. Player 1's three wells give
// two steps and player 2's single well gives none, so the bonus is (2 + 0) * 0.25 = 0.5.
TEST_F(TradeNetworkTest, EachPartnersChainBeyondItsFirstWellAddsItsSteps) {
    EXPECT_EQ(Player(0).GetTradeNetwork().GetTradeIncomeRateBonus(), 0.0f);  // no partner
    Trade(0, 1);
    Trade(0, 2);
    Entity* well = game.GetPlayerSystem().normalPlayers[2];  // any entity stands for a well here
    for (int i = 0; i < 3; ++i) Player(1).GetTradeNetwork().longestPath.PushBack(well);
    Player(2).GetTradeNetwork().longestPath.PushBack(well);
    EXPECT_FLOAT_EQ(Player(0).GetTradeNetwork().GetTradeIncomeRateBonus(), 2 * 0.25f);
    // Without the tuning the chains add nothing.
    PlayerTradeNetwork::SetDefinition(nullptr);
    EXPECT_EQ(Player(0).GetTradeNetwork().GetTradeIncomeRateBonus(), 0.0f);
}

}  // namespace
}  // namespace Zorv::Testing

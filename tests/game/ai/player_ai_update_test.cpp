// The computer player's update gates, its hand-over of a departed human, the opponents it
// considers, its game stage and its checksum while an older save is read; and the diplomacy
// AI's timed passes.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/time/time_system.h"
#include "game/ai/player_ai.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/core/game_save_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/player_test_entity.h"

namespace Zorv::Testing {
namespace {

// Ten normal players in the galaxy's player system, sized as a generated game sizes them.
class PlayerAIUpdateTest : public HeadlessGameTest {
public:
    PlayerAIUpdateTest() : players(game.GetGalaxy(), kCount) {
        PlayerSystem& system = *game.GetGalaxy().GetPlayerSystem();
        for (int i = 0; i < kCount; ++i) {
            system.normalPlayers[i] = &players[i];
            players[i].GetSensorInfo().SetPlayerCount(kCount);
            players[i].GetDiplomacyAI().SetPlayerCount(kCount);
            players[i].GetDiplomacyAI().SetDefinition(&def);
        }
    }
    ~PlayerAIUpdateTest() override {
        for (Entity*& p : game.GetGalaxy().GetPlayerSystem()->normalPlayers) p = nullptr;
    }
    PlayerSetupSlot& Slot(int index) { return game.GetGalaxy().GetPlayerSystem()->GetPlayerSetup().slots[index]; }

    static constexpr int kCount = 10;
    TestPlayers players;
    PlayerDiplomacyAIDef def;
};

TEST_F(PlayerAIUpdateTest, TakeOverPlaysTheDepartedHumanOnHardAndRepeatsWhenAlreadyTaken) {
    Slot(2).status = PlayerSetupSlotStatus::Human;
    Slot(2).aiDifficulty = PlayerAIDifficulty::Easy;
    PlayerAI& ai = players[2].GetPlayerAI();
    ai.TakeOverDisconnectedPlayer();
    EXPECT_TRUE(ai.isPlayerAIControlActive);
    EXPECT_TRUE(ai.isUnitAIControlActive);
    EXPECT_EQ(Slot(2).aiDifficulty, PlayerAIDifficulty::Hard);
    Slot(2).aiDifficulty = PlayerAIDifficulty::Impossible;
    ai.TakeOverDisconnectedPlayer();
    EXPECT_EQ(Slot(2).aiDifficulty, PlayerAIDifficulty::Hard);
}

TEST_F(PlayerAIUpdateTest, DiscoveredOpponentsAreTakenSlotsNotLostAndSeen) {
    for (int i = 0; i < kCount; ++i) Slot(i).status = PlayerSetupSlotStatus::AI;
    Slot(4).status = PlayerSetupSlotStatus::Closed;
    Slot(5).status = PlayerSetupSlotStatus::Human;
    players[6].SetVictoryStatus(IPlayer::kVictoryStatusLost);
    PlayerAI& ai = players[0].GetPlayerAI();
    for (int i : {0, 1, 3, 4, 5, 6, 9}) ai.sensorInfo.SetDiscovered(i);
    const FixedVector<int, 10> found = ai.GetDiscoveredOpponentIndices();
    EXPECT_EQ(std::vector<int>(found.begin(), found.end()), (std::vector<int>{1, 3, 5, 9}));
}

TEST_F(PlayerAIUpdateTest, GameStageByMostPlanetsByKnownCountsOrByTime) {
    PlayerAI& ai = players[1].GetPlayerAI();
    PlayerEntities& owned = players[1].GetEntities();
    game.SetGameTick(100);
    EXPECT_FALSE(ai.IsGameStageReached(4, 30.0f));
    // Never owned a planet: some normal player's known count decides.
    ai.sensorInfo.playerSensorInfo[7].ownedPlanetCount = 4;
    EXPECT_TRUE(ai.IsGameStageReached(4, 30.0f));
    // Once a planet was owned, only its own most counts.
    owned.maxOwnedPlanetsCount = 3;
    EXPECT_FALSE(ai.IsGameStageReached(4, 30.0f));
    owned.maxOwnedPlanetsCount = 4;
    EXPECT_TRUE(ai.IsGameStageReached(4, 30.0f));
    owned.maxOwnedPlanetsCount = 1;
    game.SetGameTick(180000);  // exactly 30 minutes: not more
    EXPECT_FALSE(ai.IsGameStageReached(4, 30.0f));
    game.SetGameTick(180001);
    EXPECT_TRUE(ai.IsGameStageReached(4, 30.0f));
}

TEST_F(PlayerAIUpdateTest, AHumansUpdateOnlyRefreshesItsSummaryAndCombatState) {
    RandomStream before = g_Core->GetRandomStream(0);
    PlayerAI& ai = players[3].GetPlayerAI();
    ai.Update();
    EXPECT_EQ(ai.GetCombatState(), PlayerCombatState::NONE);
    EXPECT_TRUE(ai.missionManagement.GetMissions().IsEmpty());
    // Nothing was planned: the simulation stream is untouched.
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), before.GetRandomFloat());
}

TEST_F(PlayerAIUpdateTest, AnOlderSaveIsSummedWithItsFourFactionFlags) {
    PlayerAI& ai = players[1].GetPlayerAI();
    struct Case {
        int version;
        int npcType;
        uint32_t flags;
    };
    const uint32_t base = [&] {
        ai.npcType = 0;
        const uint32_t withZero = ai.GetCheckSum();
        return withZero;  // the current form adds npcType itself: 0
    }();
    for (const Case& c : {Case{192, 0, 1}, Case{192, 2, 1}, Case{192, 3, 1}, Case{36, 3, 0}, Case{192, 4, 0},
                          Case{192, -1, 0}}) {
        ai.npcType = c.npcType;
        g_SaveGameVersion = c.version;
        // The older form has no minor-faction planner: its term is left out.
        EXPECT_EQ(ai.GetCheckSum(), base - ai.minorFactionAbilityAI.GetCheckSum() + c.flags) << c.version << " " << c.npcType;
        g_SaveGameVersion = -1;
        EXPECT_EQ(ai.GetCheckSum(), base + static_cast<uint32_t>(c.npcType));
    }
}

// The diplomacy AI's timed passes of a computer player.
TEST_F(PlayerAIUpdateTest, DiplomacyTimersDrawOnlyWhenTheirPassRuns) {
    PlayerAI& ai = players[1].GetPlayerAI();
    PlayerDiplomacyAI& diplomacy = players[1].GetDiplomacyAI();
    players[1].SetPlayerAIControlActive(true);
    // Quests may be offered (a kill quest is listed), though none can be paid for here.
    def.questLevelInfos[QuestType::KillShips].questDefNames = {EntityDefName(u"QuestNotInTheRegistry")};
    diplomacy.GetPlayerInfo(4)->missionOfferDelayCount = 2;
    diplomacy.nextTimeToUpdateFosterTarget = 1.0e9f;
    ai.nextTimeToUpdateMilitaryPresence = 1.0e9f;
    ai.nextTimeToOfferRandomQuest = 1.0e9f;
    game.SetGameTick(1000);  // 10 s
    RandomStream expected = g_Core->GetRandomStream(0);
    ai.UpdateDiplomacy();
    const float alliance = expected.GetRandomFloat();
    const float quest = expected.GetRandomFloat();
    EXPECT_FLOAT_EQ(diplomacy.nextTimeToUpdateAlliances, 10.0f + 5.0f + 10.0f * alliance);
    EXPECT_FLOAT_EQ(diplomacy.nextTimeToUpdateQuestsAndTaunts, 10.0f + 10.0f + 80.0f * quest);
    EXPECT_EQ(diplomacy.GetPlayerInfo(4)->missionOfferDelayCount, 1);
    EXPECT_FLOAT_EQ(ai.lastDiplomacyUpdateTime, 10.0f);
    // Before either timer runs out nothing is drawn and the delay stays.
    ai.UpdateDiplomacy();
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), expected.GetRandomFloat());
    EXPECT_EQ(diplomacy.GetPlayerInfo(4)->missionOfferDelayCount, 1);
    // The second quest pass ends the delay.
    game.SetGameTick(100000);
    ai.UpdateDiplomacy();
    EXPECT_EQ(diplomacy.GetPlayerInfo(4)->missionOfferDelayCount, 0);
    // While no quest can be offered at all, a pass counts no delay down.
    def.questLevelInfos[QuestType::KillShips].questDefNames.clear();
    diplomacy.GetPlayerInfo(4)->missionOfferDelayCount = 2;
    game.SetGameTick(200000);
    ai.UpdateDiplomacy();
    EXPECT_EQ(diplomacy.GetPlayerInfo(4)->missionOfferDelayCount, 2);
}

TEST_F(PlayerAIUpdateTest, NoSurrenderInTheFirstHour) {
    PlayerAI& diplomacy = players[1].GetPlayerAI();
    Slot(1).status = PlayerSetupSlotStatus::AI;
    game.GetGalaxy().GetGalaxySetup().gameOptions.isAISurrenderActive = true;
    // Lost every planet of the ten it once held, with nothing of income or supply.
    players[1].GetEntities().maxOwnedPlanetsCount = 10;
    players[2].shipSlots.supplySlotsUsedByFrigates = 50.0f;
    players[2].GetRates().planetTaxIncomeRate = 5.0f;
    game.SetGameTick(360000);  // exactly 3600 s
    EXPECT_FALSE(diplomacy.ShouldSurrender());
    game.SetGameTick(360001);
    EXPECT_TRUE(diplomacy.ShouldSurrender());
    game.GetGalaxy().GetGalaxySetup().gameOptions.isAISurrenderActive = false;
    EXPECT_FALSE(diplomacy.ShouldSurrender());
}

}  // namespace
}  // namespace Zorv::Testing

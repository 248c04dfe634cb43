// What the player system hands on to the players' missions and quests: released entities
// leave rosters and targets, planet attacks and envoy arrivals end quests, and a shut-down
// drops every mission and quest.
#include <gtest/gtest.h>

#include "game/ai/mission_management.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/entity/types/orders/quest.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/owned_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class RosterEntity : public Entity, public IMissionRosterMember {
public:
    explicit RosterEntity(int id) : Entity(nullptr) { SetEntityID(id); }
    ZV_ENTITY_PART(MissionRosterMember, IMissionRosterMember)
};

class PlayerSystemMissions : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.AddSampleDefinition("MissionExplore", "MissionExplore.entity");
        game.AddSampleDefinition("QuestKill", "Quest.entity");
        game.AddSampleDefinition("QuestEnvoy", "Quest.entity", {{"questType \"KillShips\"", "questType \"SendEnvoy\""}});
        game.AddSampleDefinition("QuestBomb", "Quest.entity", {{"questType \"KillShips\"", "questType \"BombAnyPlanet\""}});
        game.LoadRegistry();
        PlayerSystem& system = game.GetPlayerSystem();
        system.allPlayers.Clear();
        for (int i = 0; i < 2; ++i) {
            Entity* player = game.Create("PlayerA");
            player->GetIPlayerPtr()->SetIndex(i);
            system.allPlayers.Add(player);
            players[i] = player->GetIPlayerPtr();
        }
    }
    void TearDown() override {
        for (IPlayer* player : players) {
            if (player != nullptr) player->GetMissionManagement().RemoveAllMissions();
        }
        game.GetPlayerSystem().allPlayers.Clear();
    }
    IMission* NewMission(int player, Entity* target) {
        Entity* mission = players[player]->GetMissionManagement().CreateOwnMission(target, EntityDefName(u"MissionExplore"), 2.0f);
        return mission != nullptr ? mission->GetIMissionPtr() : nullptr;
    }
    Quest* NewQuest(const char* definition, int sender, int receiver) {
        auto* quest = static_cast<Quest*>(game.Create(definition));
        quest->Start(sender, receiver);
        players[sender]->GetQuestAI().quests.PushBack(quest);
        return quest;
    }

    IPlayer* players[2] = {};
};

TEST_F(PlayerSystemMissions, AReleasedEntityLeavesEveryRosterAndTarget) {
    RosterEntity ship(500);
    OwnedTestEntity target;
    IMission* first = NewMission(0, &target);
    IMission* second = NewMission(1, &target);
    ASSERT_NE(first, nullptr);
    first->AddToRoster(&ship);
    game.GetPlayerSystem().OnEntityReleased(&ship, 1);
    EXPECT_EQ(first->roster.Size(), 0);
    EXPECT_EQ(ship.m_pMission, nullptr);
    EXPECT_EQ(first->target, &target);
    game.GetPlayerSystem().OnEntityReleased(&target, 1);
    EXPECT_EQ(first->target, nullptr);
    EXPECT_EQ(second->target, nullptr);
    // A buff created on the target does the same through its own call.
    first->target = &target;
    game.GetPlayerSystem().ClearMissionTargets(&target);
    EXPECT_EQ(first->target, nullptr);
}

TEST_F(PlayerSystemMissions, EnvoyArrivalsCompleteOnlyTheMatchingEnvoyQuests) {
    Quest* envoy = NewQuest("QuestEnvoy", 0, 1);
    Quest* reversed = NewQuest("QuestEnvoy", 1, 0);
    Quest* other = NewQuest("QuestKill", 0, 1);
    game.GetPlayerSystem().NotifyQuestsOfEnvoyArrival(0, 1);
    EXPECT_TRUE(envoy->isSuccess);
    EXPECT_FALSE(reversed->isDone);
    EXPECT_FALSE(other->isDone);
}

TEST_F(PlayerSystemMissions, PlanetAttacksReachBombingQuests) {
    Quest* bomb = NewQuest("QuestBomb", 0, 1);
    bomb->targetPlayerIndex = 0;
    OwnedTestEntity planet;
    planet.playerOwnerIndex = 0;
    game.GetPlayerSystem().NotifyQuestsOfPlanetAttack(1, &planet);
    EXPECT_TRUE(bomb->isSuccess);
}

TEST_F(PlayerSystemMissions, BuildingThePlayerListSizesEveryDiplomacyRecord) {
    game.GetPlayerSystem().allPlayers.Clear();
    game.GetPlayerSystem().BuildAllPlayers();
    ASSERT_EQ(game.GetPlayerSystem().allPlayers.Size(), 2);
    EXPECT_EQ(players[0]->GetDiplomacyAI().GetPlayerCount(), 2);
    EXPECT_EQ(players[1]->GetDiplomacyAI().GetPlayerCount(), 2);
}

TEST_F(PlayerSystemMissions, AShutDownDropsEveryMissionAndQuest) {
    NewMission(0, nullptr);
    NewMission(1, nullptr);
    NewQuest("QuestKill", 0, 1);
    game.ProcessCreated();
    const int missionsBefore = game.GetGalaxy().GetEntityListOfType(EntityType::MissionExplore).Size();
    ASSERT_EQ(missionsBefore, 2);
    game.GetPlayerSystem().ShutDown(false);
    EXPECT_EQ(game.GetGalaxy().GetEntityListOfType(EntityType::MissionExplore).Size(), 0);
    EXPECT_EQ(game.GetGalaxy().GetEntityListOfType(EntityType::Quest).Size(), 0);
    players[0] = players[1] = nullptr;
}

}  // namespace
}  // namespace Zorv::Testing

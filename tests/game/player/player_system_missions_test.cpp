// What the player system hands on to the players' missions and quests: released entities
// leave rosters and targets, planet attacks and envoy arrivals end quests, and a shut-down
// drops every mission and quest.
#include <gtest/gtest.h>

#include "engine/archive/checksum.h"
#include "engine/time/time_system.h"
#include "game/ai/mission_management.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/entity/types/orders/missions.h"
#include "game/entity/types/orders/quest.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/session/game.h"
#include "game/entity/interfaces/planets/planet_services.h"
#include "game/ai/player_ai.h"
#include "support/headless_game.h"
#include "support/owned_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
// The end of a game for one player (the player system's shut-down step).
void ReleaseMissionsAndQuests(IPlayer& player, Galaxy& galaxy);
}  // namespace Zorv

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
        game.AddSampleDefinition("MissionDefendFlagship", "MissionDefendFlagship.entity");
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
        players[sender]->GetDiplomacyAI().questManager.sentQuests.PushBack(quest);
        return quest;
    }

    IPlayer* players[2] = {};
};

// A loaded frigate is named by its mission's roster but holds no mission of its own; the
// load's relink gives it back, so that its release later leaves the roster without a fault.
TEST_F(PlayerSystemMissions, ALoadedRosterLinksItsShipsAgainAndTheirReleaseLeavesItCleanly) {
    ReportRecorder reports;
    RosterEntity ship(501);
    IMission* mission = NewMission(0, nullptr);
    ASSERT_NE(mission, nullptr);
    Entity* missionEntity = *players[0]->GetMissionManagement().GetMissions().Begin();
    ASSERT_EQ(missionEntity->GetIMissionPtr(), mission);
    // As read from a save: the roster lists the ship, the ship names no mission.
    mission->roster.PushBack(&ship);
    RelinkMissionRosters(*players[0]);
    EXPECT_EQ(ship.m_pMission, missionEntity);
    EXPECT_FALSE(ship.isReleasable);
    game.GetPlayerSystem().OnEntityReleased(&ship, 1);
    EXPECT_TRUE(mission->roster.IsEmpty());
    EXPECT_EQ(ship.m_pMission, nullptr);
    EXPECT_TRUE(reports.Asserts().empty()) << StringConvert::ToUtf8(reports.Asserts().empty() ? u"" : reports.Asserts()[0]);
}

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

TEST_F(PlayerSystemMissions, AReleasedFlagshipIsNoLongerWatchedByTheDefence) {
    OwnedTestEntity flagship, other;
    Entity* entity = players[0]->GetMissionManagement().CreateOwnMission(nullptr, EntityDefName(u"MissionDefendFlagship"), 2.0f);
    ASSERT_NE(entity, nullptr);
    ASSERT_NE(entity->GetIMissionDefendFlagshipPtr(), nullptr);
    auto* defence = static_cast<Mission_DefendFlagship*>(entity);
    defence->flagship = &flagship;
    game.GetPlayerSystem().OnEntityReleased(&other, 1);
    EXPECT_EQ(defence->flagship, &flagship);
    game.GetPlayerSystem().OnEntityReleased(&flagship, 1);
    EXPECT_EQ(defence->flagship, nullptr);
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

// A planet bombed down ends the open quests aimed at it: completed when the bomber is the
// receiver, failed otherwise. The game's own planet services hand the planet's notice on.
TEST_F(PlayerSystemMissions, APlanetBombedDownEndsTheOpenQuestsAimedAtIt) {
    OwnedTestEntity planet;
    planet.SetEntityID(77);
    planet.SetGalaxy(&game.GetGalaxy());
    Quest* byReceiver = NewQuest("QuestKill", 0, 1);
    Quest* byOther = NewQuest("QuestKill", 1, 0);
    Quest* elsewhere = NewQuest("QuestKill", 0, 1);
    Quest* unaimed = NewQuest("QuestKill", 0, 1);
    Quest* done = NewQuest("QuestKill", 1, 0);
    byReceiver->planetId = byOther->planetId = done->planetId = 77;
    elsewhere->planetId = 78;
    done->isDone = true;
    PlanetServices::Get()->OnPlanetBombedDown(&planet, 1);
    EXPECT_TRUE(byReceiver->isDone);
    EXPECT_TRUE(byReceiver->isSuccess);
    EXPECT_TRUE(byOther->isDone);
    EXPECT_FALSE(byOther->isSuccess);
    EXPECT_FALSE(elsewhere->isDone);
    EXPECT_FALSE(unaimed->isDone);
    EXPECT_FALSE(done->isSuccess) << "an ended quest stays as it ended";
}

// A figure booked for a player directly counts only once the game's simulation has started.
TEST_F(PlayerSystemMissions, AFigureBookedForAPlayerCountsOnlyOnceTheSimulationHasStarted) {
    ASSERT_FALSE(g_Game->IsSimulationStarted());
    players[0]->GetStats().AddMiscStatForPlayer(13, 40.0f);
    EXPECT_EQ(players[0]->GetStats().playerMiscStats.values[13], 0.0f);
    ASSERT_TRUE(game.StartGlobalGame(5));
    ASSERT_TRUE(g_Game->IsSimulationStarted());
    Entity* player = game.CreateInGlobalGame("PlayerA");
    IPlayer* started = player->GetIPlayerPtr();
    started->GetStats().AddMiscStatForPlayer(13, 40.0f);
    EXPECT_EQ(started->GetStats().playerMiscStats.values[13], 40.0f);
    ReportRecorder quiet;
    game.StopGlobalGame();
}

// In a started game the game's own planet services hand an envoy's first arrival at a planet
// to the owner's envoy quests given to the envoy's player.
TEST_F(PlayerSystemMissions, AnEnvoysArrivalThroughThePlanetServicesCompletesTheOwnersEnvoyQuest) {
    ASSERT_TRUE(game.StartGlobalGame(5));
    PlayerSystem& system = *g_Game->GetGalaxy().GetPlayerSystem();
    IPlayer* started[2] = {};
    for (int i = 0; i < 2; ++i) {
        Entity* player = game.CreateInGlobalGame("PlayerA");
        started[i] = player->GetIPlayerPtr();
        started[i]->SetIndex(i);
        system.allPlayers.Add(player);
    }
    auto* envoy = static_cast<Quest*>(game.CreateInGlobalGame("QuestEnvoy"));
    envoy->Start(0, 1);
    started[0]->GetDiplomacyAI().questManager.sentQuests.PushBack(envoy);
    PlanetServices::Get()->OnEnvoyReachedPlanet(0, 1);
    EXPECT_FALSE(envoy->isDone) << "the owner's own envoy fulfils nothing given to another";
    PlanetServices::Get()->OnEnvoyReachedPlanet(1, 0);
    EXPECT_TRUE(envoy->isSuccess);
    ReportRecorder quiet;
    game.StopGlobalGame();
}

// Building the list leaves the per-player records to each player's preparation, which sizes
// them once: before, both sized them and the preparation reported "info.Size() == 0" and
// "playerInfo.Size() == 0" for every player of every new game.
TEST_F(PlayerSystemMissions, ThePlayersPreparationAloneSizesTheirPerPlayerRecords) {
    game.GetPlayerSystem().allPlayers.Clear();
    players[0]->GetDiplomacyAI().SetPlayerCount(0);
    players[1]->GetDiplomacyAI().SetPlayerCount(0);
    players[0]->GetSensorInfo().SetPlayerCount(0);
    players[1]->GetSensorInfo().SetPlayerCount(0);
    game.GetPlayerSystem().BuildAllPlayers();
    ASSERT_EQ(game.GetPlayerSystem().allPlayers.Size(), 2);
    EXPECT_EQ(players[0]->GetDiplomacyAI().GetPlayerCount(), 0);
    EXPECT_EQ(players[0]->GetSensorInfo().GetPlayerCount(), 0);
    ReportRecorder reports;
    for (int i = 0; i < 2; ++i) players[i]->GetPlayerAI().Init();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(players[i]->GetDiplomacyAI().GetPlayerCount(), 2) << i;
        EXPECT_EQ(players[i]->GetSensorInfo().GetPlayerCount(), 2) << i;
    }
    EXPECT_EQ(reports.CountAsserts(u"info.Size() == 0"), 0);
    EXPECT_EQ(reports.CountAsserts(u"playerInfo.Size() == 0"), 0);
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

TEST_F(PlayerSystemMissions, TheEndOfAGameReleasesTheQuestsAndStampsTheQuestTimes) {
    Quest* quest = NewQuest("QuestKill", 0, 1);
    game.ProcessCreated();
    QuestManager& manager = players[0]->GetDiplomacyAI().questManager;
    for (float stamp : manager.questTimeStamps) EXPECT_EQ(stamp, -1.0f);
    players[0]->GetDiplomacyAI().allyRequestManager.mission = quest;  // any entity stands for the request's mission
    const int tick = g_TimeSystem->GetGameTick();
    const float seconds = g_TimeSystem->GetGameSeconds();
    g_TimeSystem->SetGameTime(4321, 43.25);
    // A payment no quest took does not carry over into the next game.
    manager.AddQuestPayment(Resource::Credits, 80.0f);
    ReleaseMissionsAndQuests(*players[0], game.GetGalaxy());
    EXPECT_EQ(manager.GetQuestPayment(Resource::Credits), 0.0f);
    EXPECT_TRUE(manager.sentQuests.IsEmpty());
    EXPECT_EQ(players[0]->GetDiplomacyAI().allyRequestManager.mission, nullptr);
    ASSERT_EQ(manager.questTimeStamps.size(), 11u);
    for (float stamp : manager.questTimeStamps) EXPECT_EQ(stamp, 43.25f);
    g_TimeSystem->SetGameTime(tick, seconds);
}

TEST_F(PlayerSystemMissions, ThePlayersRecordHoldsTheSensorSummaryAndTheQuestManagers) {
    Quest* quest = NewQuest("QuestKill", 0, 1);
    game.ProcessCreated();
    QuestManager& manager = players[0]->GetDiplomacyAI().questManager;
    manager.questTimeStamps[3] = 12.5f;
    players[0]->GetSensorInfo().playerSensorInfo.resize(2);
    players[0]->GetSensorInfo().playerSensorInfo[1].ownedPlanetCount = 4;
    const std::string text = game.RecordText([&](Archive& a) { players[0]->WriteContents(a); });
    const size_t missions = text.find("missionManagement");
    const size_t sensors = text.find("allPlayerSensorInfo");
    const size_t foster = text.find("fosterTargetIndex");
    const size_t quests = text.find("sentQuests 1");
    const size_t stamps = text.find("questTimeStampCount 11");
    const size_t request = text.find("allyRequestMission -1");
    const size_t counts = text.find("alliancesCounts");
    ASSERT_NE(sensors, std::string::npos) << text;
    EXPECT_LT(missions, sensors);
    EXPECT_LT(sensors, foster);
    EXPECT_LT(foster, quests);
    EXPECT_LT(quests, stamps);
    EXPECT_LT(stamps, request);
    EXPECT_LT(request, counts);
    // The quest manager's checksum: the quests' identifiers and the eleven stamps; the diplomacy
    // keys read back into another player with an equal checksum.
    EXPECT_EQ(manager.ComputeCheckSum(), static_cast<uint32_t>(quest->GetEntityID()) + 10u * CheckSum::Fletcher32(-1.0f) +
                                             CheckSum::Fletcher32(12.5f));
    const std::string binary =
        game.RecordText([&](Archive& a) { players[0]->GetDiplomacyAI().WriteContents(a); }, ArchiveType::Binary);
    game.ReadRecord(binary, [&](Archive& a) { players[1]->GetDiplomacyAI().ReadContents(a); });
    const std::string again = game.RecordText([&](Archive& a) { players[1]->GetDiplomacyAI().WriteContents(a); });
    EXPECT_EQ(again, game.RecordText([&](Archive& a) { players[0]->GetDiplomacyAI().WriteContents(a); }));
    QuestManager& copy = players[1]->GetDiplomacyAI().questManager;
    ASSERT_EQ(copy.sentQuests.Size(), 1);
    EXPECT_EQ(*copy.sentQuests.Begin(), quest);
    EXPECT_EQ(copy.questTimeStamps[3], 12.5f);
    EXPECT_EQ(copy.ComputeCheckSum(), manager.ComputeCheckSum());
    copy.sentQuests.Clear();
    // The sensor summary is part of the computer player's checksum.
    const uint32_t before = players[0]->GetPlayerAICheckSum();
    players[0]->GetSensorInfo().playerSensorInfo[1].ownedPlanetCount = 5;
    EXPECT_EQ(players[0]->GetPlayerAICheckSum(), before + 1u);
}

}  // namespace
}  // namespace Zorv::Testing

// The computer player's update over its missions: who steps them, the priority order they are
// stepped in, the removal of done ones, the explore count and the defend-flagship mission, and
// a disabled or defeated player losing them all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ai/mission_management.h"
#include "game/ai/player_ai.h"
#include "game/ai/player_attack_ai.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/entity_enums.h"
#include "game/galaxy/galaxy.h"
#include "game/player/all_player_sensor_info.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/types/ships/frigate.h"
#include "support/combat_setup.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

class PlayerAIMissions : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.AddSampleDefinition("MissionExplore", "MissionExplore.entity");
        game.AddSampleDefinition("MissionDefendFlagship", "MissionDefendFlagship.entity");
        game.AddSampleDefinition("MissionAttackPlanet", "MissionAttackPlanet.entity");
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        AddWarshipFrigateDefinition(game, "FrigateSiegeA");
        game.LoadRegistry();
        previousConstants = g_GameplayConstants;
        using Names = GameplayConstantsSystem::MiscEntityDefNames;
        for (int i = 0; i < Names::kCount; ++i) {
            const std::u16string key = Names::kKeys[i];
            if (key == u"missionExploreDefName") constants.miscEntityDefNames.names[i] = EntityDefName(u"MissionExplore");
            if (key == u"missionAttackPlanetDefName") constants.miscEntityDefNames.names[i] = EntityDefName(u"MissionAttackPlanet");
            if (key == u"missionDefendFlagshipDefName") {
                constants.miscEntityDefNames.names[i] = EntityDefName(u"MissionDefendFlagship");
            }
        }
        g_GameplayConstants = &constants;
        game.GetPlayerSystem().allPlayers.Clear();
        game.CreatePlainPlayers("PlayerA", 2);
        for (int i = 0; i < 2; ++i) players[i] = &game.NormalPlayer(i);
    }
    void TearDown() override {
        for (IPlayer* player : players) {
            if (player != nullptr) player->GetMissionManagement().RemoveAllMissions();
        }
        game.GetPlayerSystem().allPlayers.Clear();
        g_GameplayConstants = previousConstants;
    }
    Entity* NewMission(int player, float priority, bool start = true) {
        Entity* mission =
            players[player]->GetMissionManagement().CreateOwnMission(nullptr, EntityDefName(u"MissionExplore"), priority);
        if (start && mission != nullptr) mission->GetIMissionPtr()->Start();
        return mission;
    }
    std::vector<float> Priorities(int player) {
        std::vector<float> out;
        for (Entity* mission : players[player]->GetMissionManagement().GetMissions()) {
            out.push_back(mission->GetIMissionPtr()->priority);
        }
        return out;
    }

    IPlayer* players[2] = {};
    GameplayConstantsSystem constants;
    GameplayConstantsSystem* previousConstants = nullptr;
};

TEST_F(PlayerAIMissions, OnlyAComputerPlayerOrThePirateRaiderStepsAndSortsItsMissions) {
    NewMission(0, 2.0f);
    NewMission(0, 9.0f);
    Entity* done = NewMission(0, 5.0f, false);  // never started: done
    ASSERT_NE(done, nullptr);
    // A human's update leaves the list as it is.
    players[0]->GetPlayerAI().Update();
    EXPECT_EQ(Priorities(0), (std::vector<float>{2.0f, 9.0f, 5.0f}));
    // A militia does the same.
    players[0]->SetNPCType(NPCType::Militia);
    players[0]->GetPlayerAI().Update();
    EXPECT_EQ(Priorities(0), (std::vector<float>{2.0f, 9.0f, 5.0f}));
    // The pirate raider sorts by priority and removes the done mission.
    players[0]->SetNPCType(NPCType::PirateRaider);
    players[0]->GetPlayerAI().Update();
    EXPECT_EQ(Priorities(0), (std::vector<float>{9.0f, 2.0f}));
}

TEST_F(PlayerAIMissions, MissionsOfEqualPriorityPutRunningBeforeDone) {
    Entity* done = NewMission(0, 3.0f, false);
    Entity* running = NewMission(0, 3.0f);
    EXPECT_TRUE(CompareMissions(running, done));
    EXPECT_FALSE(CompareMissions(done, running));
    EXPECT_FALSE(CompareMissions(running, running));
    Entity* higher = NewMission(0, 4.0f, false);
    EXPECT_TRUE(CompareMissions(higher, running));
    EXPECT_FALSE(CompareMissions(running, higher));
}

TEST_F(PlayerAIMissions, AComputerPlayerKeepsTwoExploreMissionsWithoutPlanets) {
    players[1]->SetPlayerAIControlActive(true);
    players[1]->GetPlayerAI().Update();
    GalaxyEntityList explore;
    players[1]->GetMissionManagement().GetMissionsOfType(explore, MissionType::Explore);
    EXPECT_EQ(explore.Size(), 2);
    for (Entity* mission : explore) EXPECT_FLOAT_EQ(mission->GetIMissionPtr()->priority, 15.0f);
    // The next update keeps the count.
    players[1]->GetPlayerAI().Update();
    explore.Clear();
    players[1]->GetMissionManagement().GetMissionsOfType(explore, MissionType::Explore);
    EXPECT_EQ(explore.Size(), 2);
}

TEST_F(PlayerAIMissions, FlagshipVictoryGivesADefendFlagshipMissionUntilTheFlagshipIsLost) {
    game.GetGalaxy().GetGalaxySetup().gameOptions.flagshipVictoryEnabled = true;
    players[1]->SetPlayerAIControlActive(true);
    MissionManagement& missions = players[1]->GetMissionManagement();
    players[1]->GetPlayerAI().Update();
    GalaxyEntityList defend;
    missions.GetMissionsOfType(defend, MissionType::DefendFlagship);
    ASSERT_EQ(defend.Size(), 1);
    EXPECT_FLOAT_EQ((*defend.Begin())->GetIMissionPtr()->priority, 16.0f);
    // The cached one is kept: no second mission.
    players[1]->GetPlayerAI().Update();
    defend.Clear();
    missions.GetMissionsOfType(defend, MissionType::DefendFlagship);
    EXPECT_EQ(defend.Size(), 1);
    // Once lost, none is made again.
    missions.RemoveAllMissions();
    missions.cachedDefendFlagshipMission = nullptr;
    missions.isFlagshipLost = true;
    players[1]->GetPlayerAI().Update();
    defend.Clear();
    missions.GetMissionsOfType(defend, MissionType::DefendFlagship);
    EXPECT_EQ(defend.Size(), 0);
}

TEST_F(PlayerAIMissions, ADisabledOrDefeatedPlayerLosesEveryMissionAtEachUpdate) {
    NewMission(1, 2.0f);
    players[1]->SetPlayerAIControlActive(true);
    BoolDebugMenuItem& toggle = GetAIDisabledToggle();
    const bool was = toggle.value;
    toggle.value = true;
    players[1]->GetPlayerAI().Update();
    toggle.value = was;
    EXPECT_TRUE(players[1]->GetMissionManagement().GetMissions().IsEmpty());

    NewMission(0, 2.0f);
    players[0]->SetVictoryStatus(IPlayer::kVictoryStatusLost);
    players[0]->GetPlayerAI().Update();
    EXPECT_TRUE(players[0]->GetMissionManagement().GetMissions().IsEmpty());
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

TEST_F(PlayerAIMissions, AttacksOnEnemyPlanetsWantFourSiegeFrigatesEachAtMostFourLessTheFreeOnesOwned) {
    PlayerDefEntities::Page siegeNames;
    siegeNames.AddIfRoom(EntityDefName(u"FrigateSiegeA"));
    PlayerAI& ai = players[0]->GetPlayerAI();
    EXPECT_EQ(ai.GetSiegeFrigatesWanted(siegeNames), 0);
    // A planet of player 1, with whom player 0 is at war.
    std::vector<Entity*> planets;
    for (int i = 0; i < 3; ++i) {
        planets.push_back(game.Create("PlanetA"));
        planets.back()->GetIPlayerOwnedPtr()->playerOwnerIndex = 1;
    }
    MissionManagement& missions = players[0]->GetMissionManagement();
    ASSERT_NE(missions.CreateMission(planets[0], AttackPlanetType::Conquer, 0, false), nullptr);
    EXPECT_EQ(ai.GetSiegeFrigatesWanted(siegeNames), 4);
    // Without the race's siege frigate names nothing is wanted.
    EXPECT_EQ(ai.GetSiegeFrigatesWanted(PlayerDefEntities::Page()), 0);
    // A free siege frigate of the player counts; another player's does not.
    auto* own = static_cast<Frigate*>(game.Create("FrigateSiegeA"));
    own->playerOwnerIndex = 0;
    players[0]->GetEntities().ownedFrigates.PushBack(own);
    EXPECT_EQ(ai.GetSiegeFrigatesWanted(siegeNames), 3);
    // Three attacks want four in all, not twelve.
    missions.CreateMission(planets[1], AttackPlanetType::Conquer, 0, false);
    missions.CreateMission(planets[2], AttackPlanetType::Conquer, 0, false);
    EXPECT_EQ(ai.GetSiegeFrigatesWanted(siegeNames), 3);
    // An attack on a planet of nobody's wants none.
    for (Entity* planet : planets) planet->GetIPlayerOwnedPtr()->playerOwnerIndex = -1;
    EXPECT_EQ(ai.GetSiegeFrigatesWanted(siegeNames), 0);
    players[0]->GetEntities().ownedFrigates.Clear();
}

TEST_F(PlayerAIMissions, AnAttackWhoseRosterHoldsASiegeFrigateWantsNoneAndFourOwnedAreEnough) {
    PlayerDefEntities::Page siegeNames;
    siegeNames.AddIfRoom(EntityDefName(u"FrigateSiegeA"));
    PlayerAI& ai = players[0]->GetPlayerAI();
    MissionManagement& missions = players[0]->GetMissionManagement();
    std::vector<Entity*> planets;
    for (int i = 0; i < 2; ++i) {
        planets.push_back(game.Create("PlanetA"));
        planets.back()->GetIPlayerOwnedPtr()->playerOwnerIndex = 1;
    }
    Entity* first = missions.CreateMission(planets[0], AttackPlanetType::Conquer, 0, false);
    missions.CreateMission(planets[1], AttackPlanetType::Conquer, 0, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ai.GetSiegeFrigatesWanted(siegeNames), 4);
    // A siege frigate on the first roster: that attack has its bomber, the other still wants
    // four, and three more bring the owned ones to four.
    auto* bomber = static_cast<Frigate*>(game.Create("FrigateSiegeA"));
    bomber->playerOwnerIndex = 0;
    players[0]->GetEntities().ownedFrigates.PushBack(bomber);
    first->GetIMissionPtr()->AssignToRoster(bomber);
    EXPECT_EQ(ai.GetSiegeFrigatesWanted(siegeNames), 3);
    // Siege frigates serving missions count towards the four in all: with four owned, none
    // more however many attacks still want theirs (the rest of the supply goes to warships).
    for (int i = 0; i < 3; ++i) {
        auto* more = static_cast<Frigate*>(game.Create("FrigateSiegeA"));
        more->playerOwnerIndex = 0;
        players[0]->GetEntities().ownedFrigates.PushBack(more);
        first->GetIMissionPtr()->AssignToRoster(more);
    }
    EXPECT_EQ(ai.GetSiegeFrigatesWanted(siegeNames), 0);
    missions.RemoveAllMissions();
    players[0]->GetEntities().ownedFrigates.Clear();
}

// Three players: the conquests of player 0 go first for the opponent it saw own the fewest
// planets, of equal counts the least defended one.
class AttackFocus : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.LoadRegistry();
        PlayerSystem& system = game.GetPlayerSystem();
        system.allPlayers.Clear();
        game.CreatePlainPlayers("PlayerA", 3);
        for (int i = 0; i < 3; ++i) {
            players[i] = &game.NormalPlayer(i);
            system.GetPlayerSetup().slots[i].status = PlayerSetupSlotStatus::AI;
        }
        AllPlayerSensorInfo& sensors = players[0]->GetPlayerAI().sensorInfo;
        sensors.SetPlayerCount(3);
        sensors.SetDiscovered(1);
        sensors.SetDiscovered(2);
        for (int i = 1; i < 3; ++i) {
            planets[i] = game.Create("PlanetA");
            planets[i]->GetIPlayerOwnedPtr()->playerOwnerIndex = i;
        }
    }
    void TearDown() override { game.GetPlayerSystem().allPlayers.Clear(); }
    void SetPlanetCounts(int first, int second) {
        AllPlayerSensorInfo& sensors = players[0]->GetPlayerAI().sensorInfo;
        sensors.playerSensorInfo[1].ownedPlanetCount = first;
        sensors.playerSensorInfo[2].ownedPlanetCount = second;
    }
    bool SecondBeforeFirst() {
        return PlayerAttackAI::CompareTargets(0, AttackPlanetType::Conquer, planets[2], planets[1]);
    }

    IPlayer* players[3] = {};
    Entity* planets[3] = {};
};

TEST_F(AttackFocus, TheConquestsGoFirstForTheOpponentSeenOwningTheFewestPlanets) {
    PlayerAI& ai = players[0]->GetPlayerAI();
    struct Case {
        int first, second, focus;
    };
    // Equal counts (and no defence seen): the lower index; a player seen owning none is passed by.
    for (const Case& c : {Case{3, 2, 2}, Case{2, 3, 1}, Case{3, 3, 1}, Case{0, 3, 2}, Case{0, 0, -1}}) {
        SetPlanetCounts(c.first, c.second);
        EXPECT_EQ(ai.GetFocusEnemyIndex(), c.focus) << c.first << " " << c.second;
    }
    SetPlanetCounts(3, 2);
    EXPECT_TRUE(SecondBeforeFirst());
    EXPECT_FALSE(PlayerAttackAI::CompareTargets(0, AttackPlanetType::Conquer, planets[1], planets[2]));
    // The order of the other purposes is left as it was: the weakest defended planet first.
    EXPECT_FALSE(PlayerAttackAI::CompareTargets(0, AttackPlanetType::ClearPlanet, planets[2], planets[1]));
    // One that has lost is no focus.
    players[2]->SetVictoryStatus(IPlayer::kVictoryStatusLost);
    EXPECT_EQ(ai.GetFocusEnemyIndex(), 1);
    players[2]->SetVictoryStatus(IPlayer::kVictoryStatusPlaying);
    // An undiscovered opponent is no focus either.
    players[0]->GetPlayerAI().sensorInfo.playerSensorInfo[2].isDiscovered = false;
    EXPECT_EQ(ai.GetFocusEnemyIndex(), 1);
}

// A keep answers what the focus was when it was first asked inside it; once the last keep
// closes the focus is worked out afresh, so a change made between two passes is seen.
TEST_F(AttackFocus, AKeptFocusIsDroppedWhenTheLastKeepCloses) {
    PlayerAI& ai = players[0]->GetPlayerAI();
    SetPlanetCounts(3, 2);
    {
        const PlayerAI::FocusEnemyKeep outer(ai);
        EXPECT_EQ(ai.GetFocusEnemyIndex(), 2);
        EXPECT_TRUE(SecondBeforeFirst());
        {
            const PlayerAI::FocusEnemyKeep inner(ai);
            EXPECT_EQ(ai.GetFocusEnemyIndex(), 2);
        }
        // Still inside the outer keep: the first answer stands.
        SetPlanetCounts(2, 3);
        EXPECT_EQ(ai.GetFocusEnemyIndex(), 2);
    }
    EXPECT_EQ(ai.GetFocusEnemyIndex(), 1);
    EXPECT_FALSE(SecondBeforeFirst());
    {
        // A new keep asks afresh.
        const PlayerAI::FocusEnemyKeep again(ai);
        EXPECT_EQ(ai.GetFocusEnemyIndex(), 1);
        players[1]->SetVictoryStatus(IPlayer::kVictoryStatusLost);
    }
    EXPECT_EQ(ai.GetFocusEnemyIndex(), 2);
    players[1]->SetVictoryStatus(IPlayer::kVictoryStatusPlaying);
}

}  // namespace
}  // namespace Zorv::Testing

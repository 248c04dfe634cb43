// The computer player's register of its missions, seen from outside: raid and attack missions
// created with their identifiers and started, listing by kind into a list that already holds
// entries, finishing attack missions whose target is no longer wanted (they stay listed and
// found), and removal clearing a mission's identifiers.
#include <gtest/gtest.h>

#include <vector>

#include "game/ai/mission_management.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/types/orders/mission_defs.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

std::vector<Entity*> Listed(const GalaxyEntityList& list) {
    std::vector<Entity*> out;
    for (Entity* e : list) out.push_back(e);
    return out;
}

class MissionRegister : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.AddSampleDefinition("MissionRaid", "MissionRaid.entity");
        game.AddSampleDefinition("MissionExplore", "MissionExplore.entity");
        game.AddSampleDefinition("MissionAttackPlanet", "MissionAttackPlanet.entity");
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.LoadRegistry();
        previousConstants = g_GameplayConstants;
        using Names = GameplayConstantsSystem::MiscEntityDefNames;
        for (int i = 0; i < Names::kCount; ++i) {
            const std::u16string key = Names::kKeys[i];
            if (key == u"missionRaidDefName") constants.miscEntityDefNames.names[i] = EntityDefName(u"MissionRaid");
            if (key == u"missionAttackPlanetDefName") constants.miscEntityDefNames.names[i] = EntityDefName(u"MissionAttackPlanet");
        }
        g_GameplayConstants = &constants;
        game.GetPlayerSystem().allPlayers.Clear();
        game.CreatePlainPlayers("PlayerA", 3);
        for (int i = 0; i < 2; ++i) planets[i] = game.Create("PlanetA");
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) game.NormalPlayer(i).GetMissionManagement().RemoveAllMissions();
        game.ProcessCreated();
        game.GetPlayerSystem().allPlayers.Clear();
        g_GameplayConstants = previousConstants;
    }
    MissionManagement& Register() { return game.NormalPlayer(2).GetMissionManagement(); }

    GameplayConstantsSystem constants;
    GameplayConstantsSystem* previousConstants = nullptr;
    Entity* planets[2] = {};
};

TEST_F(MissionRegister, ARaidMissionIsStartedWithPriorityFiveAndItsSourceOrTheOwnIndex) {
    struct Case {
        int source;
        bool pirateQuest;
        int expectedSource;
    };
    const Case cases[] = {{-1, false, 2}, {0, true, 0}, {2, false, 2}};
    ReportRecorder reports;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        Entity* mission = Register().CreateRaidMission(planets[0], planets[1], c.pirateQuest, c.source);
        ASSERT_NE(mission, nullptr);
        IMission& m = *mission->GetIMissionPtr();
        EXPECT_EQ(m.playerOwnerIndex, 2);
        EXPECT_EQ(m.sourcePlayerIndex, c.expectedSource);
        EXPECT_FLOAT_EQ(m.priority, 5.0f);
        EXPECT_EQ(m.target, planets[0]);
        EXPECT_FALSE(m.IsDone());
        ASSERT_NE(mission->GetIMissionRaidPtr(), nullptr);
        EXPECT_EQ(mission->GetIMissionRaidPtr()->returnPlanet, planets[1]);
        EXPECT_EQ(mission->GetIMissionRaidPtr()->isPirateQuest, c.pirateQuest);
        // Appended at the end of the register.
        EXPECT_EQ(Listed(Register().GetMissions()).back(), mission);
    }
    EXPECT_EQ(Register().GetMissions().Size(), 3);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(MissionRegister, AttackMissionsListByPurposeAndThoseWithoutAWantedTargetFinishButStayListed) {
    ReportRecorder reports;
    Entity* attackA = Register().CreateMission(planets[0], AttackMissionType::AttackPlanet, 1, true);
    Entity* attackB = Register().CreateMission(planets[1], AttackMissionType::AttackPlanet, 2, false);
    Entity* defend = Register().CreateMission(planets[1], AttackMissionType::DefendPlanet, 2, false);
    Entity* explore = Register().CreateOwnMission(planets[1], EntityDefName(u"MissionExplore"), 1.0f);
    ASSERT_NE(attackA, nullptr);
    ASSERT_NE(attackB, nullptr);
    ASSERT_NE(defend, nullptr);
    ASSERT_NE(explore, nullptr);
    EXPECT_EQ(attackA->GetIMissionPtr()->sourcePlayerIndex, 1);
    EXPECT_EQ(attackA->GetIMissionAttackPlanetPtr()->m_attackType, AttackMissionType::AttackPlanet);
    EXPECT_TRUE(attackA->GetIMissionAttackPlanetPtr()->isForced);
    EXPECT_FALSE(attackB->GetIMissionAttackPlanetPtr()->isForced);
    EXPECT_EQ(defend->GetIMissionAttackPlanetPtr()->m_attackType, AttackMissionType::DefendPlanet);
    EXPECT_FALSE(attackA->GetIMissionPtr()->IsDone());

    // Listing appends to what the list already holds, in register order.
    GalaxyEntityList listed;
    listed.PushBack(explore);
    Register().GetAttackMissionsOfType(listed, AttackMissionType::AttackPlanet);
    EXPECT_EQ(Listed(listed), (std::vector<Entity*>{explore, attackA, attackB}));
    listed.Clear();
    Register().GetMissionsOfType(listed, MissionType::AttackPlanet);
    EXPECT_EQ(listed.Size(), 3);

    // Only the first planet is still wanted for attacks: the attack on the second finishes; the
    // defence of the second and the exploration do not.
    GalaxyEntityList wanted;
    wanted.PushBack(planets[0]);
    Register().FinishAttackMissionsWithoutTarget(wanted, AttackMissionType::AttackPlanet);
    EXPECT_FALSE(attackA->GetIMissionPtr()->IsDone());
    EXPECT_TRUE(attackB->GetIMissionPtr()->IsDone());
    EXPECT_FALSE(defend->GetIMissionPtr()->IsDone());
    // The finished mission is still found and listed until it is removed.
    EXPECT_EQ(Register().FindMission(planets[1], MissionType::AttackPlanet), attackB);
    listed.Clear();
    Register().GetAttackMissionsOfType(listed, AttackMissionType::AttackPlanet);
    EXPECT_EQ(listed.Size(), 2);

    // Removal clears the identifiers and hands back the position after the mission.
    auto next = Register().RemoveMission(attackB);
    EXPECT_EQ(*next, defend);
    EXPECT_EQ(attackB->GetIMissionPtr()->playerOwnerIndex, -1);
    EXPECT_EQ(attackB->GetIMissionPtr()->sourcePlayerIndex, -1);
    EXPECT_FLOAT_EQ(attackB->GetIMissionPtr()->priority, -1.0f);
    EXPECT_EQ(attackB->GetIMissionPtr()->target, nullptr);
    // The defence of the same planet is an attack-planet mission too: it is found now.
    EXPECT_EQ(Register().FindMission(planets[1], MissionType::AttackPlanet), defend);
    EXPECT_EQ(Listed(Register().GetMissions()), (std::vector<Entity*>{attackA, defend, explore}));
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing

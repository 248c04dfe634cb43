// The players' knowledge of the orbit bodies answers from the orbit bodies' per-player records and the
// players' state, and keeps nothing of its own.
#include "game/player/player_orbit_body_knowledge.h"

#include <gtest/gtest.h>

#include "engine/time/time_system.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"
#include "game/player/player_constants.h"
#include "game/player/player_orbit_body_info.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// The three flags make the entity an orbit body, which can hold a record for each player, and
// something a player can own.
MotionParts PlanetBody() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    return parts;
}

// Without the orbitBody part the ship has no records of its own, so HasRecord is expected to be
// false for it even with a valid player index.
MotionParts Ship() {
    MotionParts parts;
    parts.capitalShip = parts.damage = parts.playerOwned = true;
    return parts;
}

// Members are destroyed in reverse order: knowledge and ship go before planet, players and galaxy,
// so the destructor body must first undo the links that point at them. The recorder comes first so
// that it already listens while the others are built.
class PlayerOrbitBodyKnowledgeTest : public testing::Test {
protected:
    PlayerOrbitBodyKnowledgeTest() : planet(50, PlanetBody()), ship(7, Ship()) {
        // The game time is global, so each test puts it back to frame 0, in step with the sensor
        // system's last update below.
        g_TimeSystem->SetGameTime(0, 0.0);
        galaxy.m_SensorSystem.lastUpdateFrame = 0;
        planet.SetGalaxy(&galaxy);
        planet.playerOwnerIndex = -1;
        // Creates the planet's records, one for each of the three players (0 to 2). The galaxy is
        // set before this, and the owner is still -1, nobody.
        planet.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        ship.SetGalaxy(&galaxy);
        ship.playerOwnerIndex = 1;
        galaxy.SetOrbitBodyKnowledge(&knowledge);
    }
    ~PlayerOrbitBodyKnowledgeTest() override {
        // Takes the ship out of the planet's records while both still live. It also runs after a
        // test that never added the ship.
        Infos().RemoveEntity(&ship);
        // The galaxy outlives the knowledge and would otherwise be left with a dangling pointer.
        galaxy.SetOrbitBodyKnowledge(nullptr);
        EXPECT_TRUE(reports.IsEmptyExceptLogsStartingWith(u"TimeSystem"));
    }
    AllPlayerOrbitBodyInfo& Infos() { return planet.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos(); }
    // Goes through the galaxy rather than the member, so the tests also cover the registration and
    // the interface other code sees.
    const OrbitBodyKnowledge& Knowledge() const { return *galaxy.GetOrbitBodyKnowledge(); }

    ReportRecorder reports;
    Galaxy galaxy;
    TestPlayers players{galaxy, 3};
    MotionTestEntity planet;
    MotionTestEntity ship;
    PlayerOrbitBodyKnowledge knowledge{&galaxy};
};

TEST_F(PlayerOrbitBodyKnowledgeTest, ItAnswersFromTheRecordsOfTheBodies) {
    ASSERT_NE(galaxy.GetOrbitBodyKnowledge(), nullptr);
    EXPECT_TRUE(Knowledge().HasRecord(&planet, 2));
    EXPECT_FALSE(Knowledge().HasRecord(&planet, 3));
    EXPECT_FALSE(Knowledge().HasRecord(&ship, 0));
    EXPECT_FALSE(Knowledge().IsExplored(&planet, 0));

    // The ship belongs to player 1, so this one entry is an attackable enemy in player 0's record
    // and an owned, friendly child in player 1's.
    Infos().AddEntity(&ship);
    EXPECT_TRUE(Knowledge().HasAttackableEnemyChildren(&planet, 0));
    EXPECT_FALSE(Knowledge().HasOwnedChildren(&planet, 0));
    EXPECT_TRUE(Knowledge().HasOwnedChildren(&planet, 1));
    EXPECT_TRUE(Knowledge().HasAttackableFriendlyChildren(&planet, 1));
    EXPECT_TRUE(Knowledge().IsEnemy(0, &ship));
    EXPECT_FALSE(Knowledge().IsEnemy(1, &ship));

    planet.playerOwnerIndex = 2;
    // Only player 0's record is refreshed, after the owner has changed, so it picks up owner 2
    // while player 1 still does not detect the planet.
    Infos().Find(0)->Refresh();
    EXPECT_TRUE(Knowledge().IsExplored(&planet, 0));
    EXPECT_EQ(Knowledge().GetLastDetectedPlayerOwnerIndex(&planet, 0), 2);
    EXPECT_TRUE(Knowledge().IsEntityDetected(0, &planet));
    EXPECT_FALSE(Knowledge().IsEntityDetected(1, &planet));
    // A ship outside any well: its owner detects it.
    EXPECT_TRUE(Knowledge().IsEntityDetected(1, &ship));
    EXPECT_FALSE(Knowledge().IsEntityDetected(0, &ship));

    EXPECT_FALSE(Knowledge().HasArmedEnemiesLastDetected(&planet, 0));
    // Written straight into the record, without a refresh: the next answer must change at once,
    // which a cached result would not do.
    Infos().Find(0)->lastDetectedFleetInfoOfEnemyEntities.dps[0] = 10.0f;
    EXPECT_TRUE(Knowledge().HasArmedEnemiesLastDetected(&planet, 0));
}

TEST_F(PlayerOrbitBodyKnowledgeTest, PlayersAreJudgedByTheirAlliancesAndKinds) {
    EXPECT_TRUE(Knowledge().IsFriendlyToPlayer(0, 0));
    EXPECT_FALSE(Knowledge().IsFriendlyToPlayer(0, 1));
    EXPECT_FALSE(Knowledge().IsFriendlyToPlayer(0, -1));
    players[0].GetAlliance().GetAllianceStatus(1, AllianceType::PeaceTreaty).isAllied = true;
    players[1].GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = true;
    EXPECT_TRUE(Knowledge().IsFriendlyToPlayer(0, 1));

    EXPECT_FALSE(Knowledge().HasMutualExternalVision(0, 2));
    // One direction is not enough: vision counts as mutual only when player 2 has granted it as
    // well.
    players[0].GetAlliance().GetAllianceStatus(2, AllianceType::ExternalVision).isAllied = true;
    EXPECT_FALSE(Knowledge().HasMutualExternalVision(0, 2));
    players[2].GetAlliance().GetAllianceStatus(0, AllianceType::ExternalVision).isAllied = true;
    EXPECT_TRUE(Knowledge().HasMutualExternalVision(0, 2));

    // A value no check expects, so that the 0 read below must have been written by GetNPCType.
    // Index 5 lies beyond the three players and yields false.
    int type = 99;
    players[2].SetNPCType(0);
    EXPECT_TRUE(Knowledge().GetNPCType(2, type));
    EXPECT_EQ(type, 0);
    EXPECT_FALSE(Knowledge().GetNPCType(5, type));
    EXPECT_EQ(Knowledge().GetLocalPlayerIndex(), galaxy.GetPlayerSystem()->GetActivePlayer() != nullptr ? 0 : -1);
}

}  // namespace
}  // namespace Zorv::Testing

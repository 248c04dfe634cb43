// What the sensors write into the players' records of the gravity wells in a started headless
// galaxy: the sensor pass stamps the wells a player detects, and the staggered step over the
// wells sums up, for each player that detects one, its own, its friends' and its enemies'
// forces there. A well out of sight keeps the summaries of its last sighting.
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/player/fleet_info.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "support/combat_galaxy_test.h"

namespace Zorv::Testing {
namespace {

class SensorKnowledgeTest : public CombatGalaxyTest {
protected:
    void SetUp() override {
        CombatGalaxyTest::SetUp();
        far = game.Create("PlanetA");
        game.GetGalaxy().ProcessCreatedEntities();
        for (Entity* well : {planet, far}) well->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    }
    // A frigate that holds its fire, so that the forces stay as they were placed.
    Frigate* Place(int player, Entity* well, const Vector3& position) {
        Frigate* frigate = MakeFrigate(player, position);
        frigate->SetParent(well);
        frigate->GetIAttackerPtr()->SetAutoAttackRange(0);
        return frigate;
    }
    Entity* Player(int index) { return game.GetGalaxy().GetPlayerSystem()->GetPlayer(index); }
    PlayerOrbitBodyInfo& Record(Entity* well, int player) {
        return *well->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(Player(player));
    }
    // The summary of the units as the player would count them now.
    FleetInfo Summary(std::initializer_list<const Entity*> units, int player) {
        FleetInfo info;
        for (const Entity* unit : units) info.AddEntity(unit, 0, false, Player(player), true);
        return info;
    }

    Entity* far = nullptr;
};

TEST_F(SensorKnowledgeTest, TheDetectedWellsAreStampedAndTheirForcesSummedUpForEachDetectingPlayer) {
    Frigate* ownA = Place(0, planet, Vector3(0.0f, 0.0f, -600.0f));
    Frigate* ownB = Place(0, planet, Vector3(300.0f, 0.0f, -600.0f));
    Frigate* enemy = Place(1, planet, Vector3(0.0f, 0.0f, 600.0f));
    Frigate* scout = Place(0, far, Vector3(0.0f, 0.0f, -600.0f));
    // Two sensor passes (ticks 0 and 50) and the staggered step over both wells in between.
    RunTicks(60);
    const int pass = game.GetGalaxy().m_SensorSystem.lastUpdateFrame;
    ASSERT_EQ(pass, 50);

    // Both players have ships at the planet; only player 0 has one at the far planet.
    EXPECT_EQ(Record(planet, 0).sensorSystemLastDetectedFrame, pass);
    EXPECT_EQ(Record(planet, 1).sensorSystemLastDetectedFrame, pass);
    EXPECT_EQ(Record(far, 0).sensorSystemLastDetectedFrame, pass);
    EXPECT_EQ(Record(far, 1).sensorSystemLastDetectedFrame, -1);
    EXPECT_TRUE(Record(planet, 1).IsDetected());
    EXPECT_FALSE(Record(far, 1).IsDetected());
    EXPECT_TRUE(Record(far, 0).isExplored);
    EXPECT_FALSE(Record(far, 1).isExplored);

    struct Case {
        const char* what;
        const FleetInfo& got;
        FleetInfo expected;
    };
    const Case cases[] = {
        {"planet, 0 own", Record(planet, 0).lastDetectedFleetInfoOfOwnedEntities, Summary({ownA, ownB}, 0)},
        {"planet, 0 enemy", Record(planet, 0).lastDetectedFleetInfoOfEnemyEntities, Summary({enemy}, 0)},
        {"planet, 1 own", Record(planet, 1).lastDetectedFleetInfoOfOwnedEntities, Summary({enemy}, 1)},
        {"planet, 1 enemy", Record(planet, 1).lastDetectedFleetInfoOfEnemyEntities, Summary({ownA, ownB}, 1)},
        {"far, 0 own", Record(far, 0).lastDetectedFleetInfoOfOwnedEntities, Summary({scout}, 0)},
        // Never seen: nothing summed up.
        {"far, 1 enemy", Record(far, 1).lastDetectedFleetInfoOfEnemyEntities, FleetInfo()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(c.got.GetTotalDps(), c.expected.GetTotalDps());
        EXPECT_EQ(c.got.ComputeCheckSum(), c.expected.ComputeCheckSum());
    }
    EXPECT_GT(Record(planet, 0).lastDetectedFleetInfoOfOwnedEntities.GetTotalDps(),
              Record(planet, 0).lastDetectedFleetInfoOfEnemyEntities.GetTotalDps());
    // No friend of player 0 is there.
    EXPECT_FALSE(Record(planet, 0).lastDetectedFleetInfoOfAlliedEntities.HasAnyDps());

    // The scout leaves the far planet just before the next pass (tick 100): out of sight from
    // then on, the well keeps what was seen last.
    const float seen = Record(far, 0).lastDetectedFleetInfoOfOwnedEntities.GetTotalDps();
    RunTicks(39);
    scout->SetParent(planet);
    RunTicks(61);
    EXPECT_EQ(game.GetGalaxy().m_SensorSystem.lastUpdateFrame, 150);
    EXPECT_FALSE(Record(far, 0).IsDetected());
    EXPECT_EQ(Record(far, 0).sensorSystemLastDetectedFrame, pass);
    EXPECT_FLOAT_EQ(Record(far, 0).lastDetectedFleetInfoOfOwnedEntities.GetTotalDps(), seen);
    // Where it went, it is counted now.
    EXPECT_FLOAT_EQ(Record(planet, 0).lastDetectedFleetInfoOfOwnedEntities.GetTotalDps(),
                    Summary({ownA, ownB, scout}, 0).GetTotalDps());
}

}  // namespace
}  // namespace Zorv::Testing

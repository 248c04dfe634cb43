// Whether a hurt capital ship should stay at home and whether a titan is badly damaged under
// threat: the enemies last seen in the gravity well, the planet there and the hull.
#include <gtest/gtest.h>

#include "engine/time/time_system.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_orbit_body_info.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Has the parts of something that can be owned and hold a gravity well's records, but no hull.
MotionParts PlanetBody() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    return parts;
}

// One entity is capital ship and titan at once, so the same ship and the same set-up serve both
// questions.
MotionParts Ship() {
    MotionParts parts;
    parts.capitalShip = parts.titan = parts.damage = parts.playerOwned = true;
    return parts;
}

bool Passes(const Entity*, const Entity*) { return true; }
bool Fails(const Entity*, const Entity*) { return false; }

// Starts each test exactly on the limits, 40 of 100 hull points and 10 damage per second, with the
// ship at its owner's home planet. A test then moves one value at a time across its limit.
class ShipThreatTest : public testing::Test {
protected:
    ShipThreatTest() : planet(50, PlanetBody()), other(51, PlanetBody()), ship(7, Ship()) {
        g_TimeSystem->SetGameTime(0, 0.0);
        planet.SetGalaxy(&galaxy);
        // The records of the players have to exist before Record is used, since it dereferences
        // what it finds.
        planet.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        other.SetGalaxy(&galaxy);
        other.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        ship.SetGalaxy(&galaxy);
        ship.playerOwnerIndex = 1;
        ship.ICapitalShip::owner = &ship;
        ship.ITitan::owner = &ship;
        ship.maxHullPoints = 100.0f;
        ship.hullPoints = 40.0f;
        ship.SetParent(&planet);
        Record(planet).AddEntity(&ship);
        Record(planet).lastDetectedFleetInfoOfEnemyEntities.dps[0] = 10.0f;
        players[1].GetEntities().homePlanet = &planet;
    }
    // The players are declared before the planets and so outlive them. Their pointers to the
    // planets are cleared here, and the ship is taken from the planet's record and from its parent
    // while all of them still exist.
    ~ShipThreatTest() override {
        players[1].GetEntities().homePlanet = nullptr;
        players[1].GetEntities().ownedPlanets.Clear();
        planet.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().RemoveEntity(&ship);
        ship.SetParent(nullptr);
        EXPECT_TRUE(reports.IsEmptyExceptLogsStartingWith(u"TimeSystem"));
    }
    // Looks up the record of player 1, the ship's owner. It must exist, as the result is not
    // checked.
    PlayerOrbitBodyInfo& Record(MotionTestEntity& body) {
        return *body.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(1);
    }

    // Declared first, so it is built before the galaxy and the players and gathers reports from
    // their construction on.
    ReportRecorder reports;
    Galaxy galaxy;
    TestPlayers players{galaxy, 3};
    MotionTestEntity planet;
    MotionTestEntity other;
    MotionTestEntity ship;
};

TEST_F(ShipThreatTest, AHurtShipStaysAtItsThreatenedHome) {
    EXPECT_TRUE(ship.ShouldDefendHome());
    ship.hullPoints = 41.0f;
    EXPECT_FALSE(ship.ShouldDefendHome()) << "above 40 % of its hull";
    ship.hullPoints = 40.0f;
    Record(planet).lastDetectedFleetInfoOfEnemyEntities.dps[0] = 9.9f;
    EXPECT_FALSE(ship.ShouldDefendHome()) << "enemies dealing less than 10 per second";
    Record(planet).lastDetectedFleetInfoOfEnemyEntities.dps[0] = 10.0f;
    // Not the home planet: only as the owner's only planet.
    players[1].GetEntities().homePlanet = &other;
    EXPECT_FALSE(ship.ShouldDefendHome());
    // Home is still the other planet, so the answer turns to true only because this is the single
    // planet owned.
    players[1].GetEntities().ownedPlanets.PushBack(&planet);
    EXPECT_TRUE(ship.ShouldDefendHome());
    players[1].GetEntities().ownedPlanets.PushBack(&other);
    EXPECT_FALSE(ship.ShouldDefendHome()) << "one of two planets";
    // Outside a gravity well there is no home to defend.
    players[1].GetEntities().homePlanet = &planet;
    ship.SetParent(nullptr);
    EXPECT_FALSE(ship.ShouldDefendHome());
}

TEST_F(ShipThreatTest, ATitanIsBadlyDamagedUnderThreatWhenAPlanetTestHolds) {
    // One of the two tests is enough, whichever it is; the next two checks swap them and then let
    // both fail.
    EXPECT_TRUE(ship.IsBadlyDamagedUnderThreat(&Passes, &Fails));
    EXPECT_TRUE(ship.IsBadlyDamagedUnderThreat(&Fails, &Passes));
    EXPECT_FALSE(ship.IsBadlyDamagedUnderThreat(&Fails, &Fails));
    ship.hullPoints = 40.5f;
    EXPECT_FALSE(ship.IsBadlyDamagedUnderThreat(&Passes, &Passes));
    // There is no lower limit: a hull of 0 still counts as badly damaged.
    ship.hullPoints = 0.0f;
    EXPECT_TRUE(ship.IsBadlyDamagedUnderThreat(&Passes, &Passes));
    // Low hull and two passing tests are not enough when no enemy deals damage.
    Record(planet).lastDetectedFleetInfoOfEnemyEntities.dps[0] = 0.0f;
    EXPECT_FALSE(ship.IsBadlyDamagedUnderThreat(&Passes, &Passes));
}

}  // namespace
}  // namespace Zorv::Testing

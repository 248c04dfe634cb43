// The flagship's guard: when the enemy outguns the allies in the flagship's gravity well and
// the flagship's orders lead elsewhere, it retreats to the owner's safest planet (the later of
// equal ones in the galaxy's planet list); otherwise it gets no order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/types/orders/missions.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_entities.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/order_test_entity.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Edits = std::vector<std::pair<std::string, std::string>>;

// The flagship and nearby sit at planets[0], elsewhere at planets[1], and planets[1] and
// planets[2] are the places player 1 can fall back to. A test writes what player 1 knows of a
// planet through View, gives the flagship a move with HeadFor, runs one mission->Update and reads
// the last order segment to see whether a retreat was added.
class DefendFlagshipRetreat : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            // The recorder ends with this block, so it covers the setting of the mock and nothing
            // after it.
            ReportRecorder quiet;
            MeshSystem::MockInfo info;
            info.boundingRadius = 500.0f;
            g_MeshSystem->SetMock(info);
        }
        // Each pair replaces a piece of the sample planet's text. The ability, ruin type and
        // bonuses named there are not among the definitions added below, so the names go. The
        // bonus lines go together with their counts, which keeps count and list in step.
        const Edits edits = {{"ability:0 \"PlanetAbilityMilitia\"", "ability:0 \"\""},
                             {"ruinPlanetType \"PlanetTerranRuin\"", "ruinPlanetType \"\""},
                             {"requiredPlanetBonusesCount 1\nbonus \"PlanetBonusFertileSoil\"", "requiredPlanetBonusesCount 0"},
                             {"possibleRandomPlanetBonusesCount 2\nbonus \"PlanetBonusAncientMines\"\nbonus \"PlanetBonusCrystalCaves\"",
                              "possibleRandomPlanetBonusesCount 0"}};
        game.AddSampleDefinition("PlanetTerran", "Planet.entity", edits);
        game.AddSampleDefinition("MissionDefendFlagship", "MissionDefendFlagship.entity");
        game.LoadRegistry();
        SetPlanetRuleConstants(&constants);
        for (int i = 0; i < 3; ++i) game.GetPlayerSystem().normalPlayers[i] = &players[i];
        // The flagship's well, where its owner (player 1) has no planet, and two planets of
        // player 1 that look equally safe.
        for (int i = 0; i < 3; ++i) {
            // The order of creation matters: planets[2] comes after planets[1], which decides
            // between equal ones. The per-player records are set up at once because View
            // dereferences what Find(1) returns.
            Entity* planet = game.Create("PlanetTerran");
            planet->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
            planets.push_back(planet);
        }
        planets[1]->GetIPlayerOwnedPtr()->playerOwnerIndex = 1;
        planets[2]->GetIPlayerOwnedPtr()->playerOwnerIndex = 1;
        MotionParts shipParts;
        shipParts.playerOwned = true;
        flagship = std::make_unique<OrderTestEntity>(7, shipParts);
        flagship->SetGalaxy(&game.GetGalaxy());
        flagship->playerOwnerIndex = 1;
        flagship->SetParent(planets[0]);
        // These two ships serve as order targets alone. They differ in their parent, which is what
        // makes an order lead out of the flagship's well or stay in it.
        elsewhere = std::make_unique<OrderTestEntity>(8, shipParts);
        elsewhere->SetGalaxy(&game.GetGalaxy());
        elsewhere->SetParent(planets[1]);
        nearby = std::make_unique<OrderTestEntity>(9, shipParts);
        nearby->SetGalaxy(&game.GetGalaxy());
        nearby->SetParent(planets[0]);
        // The flagship is entered with its player before the mission's first Update, which picks
        // it up from there; the first test asserts that this happened.
        players[1].GetEntities().m_pFlagship = flagship.get();
        mission = static_cast<Mission_DefendFlagship*>(game.Create("MissionDefendFlagship"));
        mission->playerOwnerIndex = 1;
        mission->Start();
        mission->Update(0.5f);  // takes the flagship
    }
    void TearDown() override {
        // The mission, the player and the ships let go of one another before ReleaseAll. The ships
        // belong to the fixture's unique_ptrs while planets and mission come from the game, so no
        // link may outlast either side.
        mission->Finish();
        mission->flagship = nullptr;
        mission->playerOwnerIndex = -1;
        players[1].GetEntities().m_pFlagship = nullptr;
        flagship->ClearOrders(0, true);
        for (OrderTestEntity* ship : {flagship.get(), elsewhere.get(), nearby.get()}) ship->SetParent(nullptr);
        for (int i = 0; i < 3; ++i) game.GetPlayerSystem().normalPlayers[i] = nullptr;
        game.ReleaseAll();
        SetPlanetRuleConstants(nullptr);
        g_MeshSystem->ClearMock();
    }
    PlayerOrbitBodyInfo& View(Entity* planet) { return *planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(1); }
    // The target is a ship, not a planet, so the mission has to work out the well from the ship's
    // parent.
    void HeadFor(Entity* target) {
        IOrder::OrderSegment segment;
        segment.m_owner = flagship.get();
        segment.m_order = OrderType::MOVETOLERANCE;
        segment.m_target = target;
        flagship->PushNewOrder(segment, true, 0);
    }

    PlanetRuleConstants constants;
    TestPlayers players{game.GetGalaxy(), 3};
    std::vector<Entity*> planets;
    std::unique_ptr<OrderTestEntity> flagship, elsewhere, nearby;
    Mission_DefendFlagship* mission = nullptr;
};

TEST_F(DefendFlagshipRetreat, AnOutgunnedFlagshipHeadingElsewhereRetreatsToTheLaterOfTheSafestPlanets) {
    ASSERT_EQ(mission->flagship, flagship.get());
    struct Case {
        const char* what;
        float enemyHere;
        float alliedHere;
        bool headsElsewhere;
        bool retreats;
    };
    // The first and third rows have the same strengths, 50 against 10, and differ in the order's
    // destination. The second shows that equal strength, 10 against 10, is not being outgunned.
    const Case cases[] = {
        {"outgunned, heading to another well", 50.0f, 10.0f, true, true},
        {"equal forces", 10.0f, 10.0f, true, false},
        {"outgunned, but its order stays in its own well", 50.0f, 10.0f, false, false},
        {"stronger than the enemy", 10.0f, 50.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        View(planets[0]).lastDetectedFleetInfoOfEnemyEntities.dps[0] = c.enemyHere;
        View(planets[0]).lastDetectedFleetInfoOfAlliedEntities.dps[0] = c.alliedHere;
        // Without this a retreat left by an earlier row would still be the last segment and would
        // be read as this row's result.
        flagship->ClearOrders(0, true);
        HeadFor(c.headsElsewhere ? elsewhere.get() : nearby.get());
        mission->Update(0.5f);
        // A retreat joins the queue behind the order it had.
        const IOrder::OrderSegment* last = flagship->GetLastOrderSegmentWithTarget();
        ASSERT_NE(last, nullptr);
        if (c.retreats) {
            EXPECT_EQ(last->m_order, OrderType::Retreat);
            // Nothing is recorded at planets[1] or planets[2], so both have a lead of 0 and the
            // tie goes to the one created last.
            EXPECT_EQ(last->m_target, planets[2]) << "of two equal planets the later one";
        } else {
            EXPECT_EQ(last->m_order, OrderType::MOVETOLERANCE);
            // One segment means the move from HeadFor is still alone and no order was added behind
            // it.
            EXPECT_EQ(flagship->GetSegments().Size(), 1);
        }
    }
}

// planets[1] is the earlier of the two, so the rule for equal planets cannot explain its choice:
// its lead of 30 has to beat the lead of 20 at planets[2], although planets[2] has more allies.
TEST_F(DefendFlagshipRetreat, TheSafestPlanetHasTheBestAlliedLeadOverTheEnemy) {
    // With no allies recorded here, 50 makes the flagship outgunned, so the Update below goes on
    // to choose a retreat.
    View(planets[0]).lastDetectedFleetInfoOfEnemyEntities.dps[0] = 50.0f;
    View(planets[1]).lastDetectedFleetInfoOfAlliedEntities.dps[0] = 30.0f;
    View(planets[2]).lastDetectedFleetInfoOfAlliedEntities.dps[0] = 40.0f;
    View(planets[2]).lastDetectedFleetInfoOfEnemyEntities.dps[0] = 20.0f;
    EXPECT_EQ(mission->FindSafestOwnedPlanet(), planets[1]) << "30 - 0 beats 40 - 20";
    HeadFor(elsewhere.get());
    mission->Update(0.5f);
    const IOrder::OrderSegment* last = flagship->GetLastOrderSegmentWithTarget();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->m_order, OrderType::Retreat);
    EXPECT_EQ(last->m_target, planets[1]);
}

}  // namespace
}  // namespace Zorv::Testing

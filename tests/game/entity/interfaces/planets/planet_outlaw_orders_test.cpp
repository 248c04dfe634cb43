// The planet's outlaw orders: an idle outlaw ship (no order) is sent to the outlaw target
// planet within the target's exit radius as an outlaw order; a ship with an order keeps it;
// without a target planet nothing is sent.
#include <gtest/gtest.h>

#include <memory>

#include "game/entity/support/gameplay_constants_sections.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/player/player_economy.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/order_test_entity.h"
#include "support/planet_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Sets up one player, one planet with a militia of two ships and one target planet, then calls the
// planet's outlaw methods directly instead of running a whole update. The fixture enters both
// ships in the planet's militia and gives them the player's index as owner. The order test hands
// one ship an order of its own, then reads the first order segment of both ships to see which one
// was sent. The schedule test swaps in its own gameplay constants, varies the player's supply
// slots and checks how far the next spawn time moves.
class OutlawPlayer : public Entity, public IPlayer {
public:
    OutlawPlayer() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

MotionParts ShipParts() {
    MotionParts parts;
    parts.move = parts.shipPhysics = parts.hyperspace = parts.playerOwned = true;
    return parts;
}

IOrbitBodyDefinition ExitAt(float radius) {
    IOrbitBodyDefinition definition;
    definition.hyperspaceExitRadius = radius;
    return definition;
}

// A target planet whose well opens at 6000.
class TargetBody : public Entity {
public:
    TargetBody() : Entity(nullptr), body(this, &definition) {}
    IOrbitBody* GetIOrbitBodyPtr() override { return &body; }
    using Entity::GetIOrbitBodyPtr;
    // The body is handed this definition's address. Members are built in declaration order, so the
    // definition has to stay above the body for the radius to be set first.
    IOrbitBodyDefinition definition = ExitAt(6000.0f);
    TestOrbitBody body;
};

// An outlaw ship of the militia.
class OutlawShip : public OrderTestEntity, public IOutlaw {
public:
    explicit OutlawShip(int id) : OrderTestEntity(id, ShipParts()), IOutlaw(this) { isOutlaw = true; }
    IOutlaw* GetIOutlawPtr() override { return static_cast<IOutlaw*>(this); }
    using Entity::GetIOutlawPtr;
};

class PlanetOutlawOrders : public HeadlessGameTest {
protected:
    void SetUp() override {
        player.SetIndex(0);
        game.GetPlayerSystem().allPlayers.Add(&player);
        for (OutlawShip* e : {&idle, &busy}) {
            e->SetGalaxy(&game.GetGalaxy());
            e->playerOwnerIndex = 0;
        }
        target.SetGalaxy(&game.GetGalaxy());
        planet = std::make_unique<PlanetTestEntity>(upgradeDef.get());
        planet->SetGalaxy(&game.GetGalaxy());
        planet->outlawShips.PushBack(&idle);
        planet->outlawShips.PushBack(&busy);
    }
    // The planet lists raw pointers to ships that belong to the fixture, and the player system
    // holds one to the fixture's player. Both lists are emptied here, before the members they
    // point to are destroyed.
    void TearDown() override {
        planet->outlawShips.Clear();
        planet.reset();
        game.GetPlayerSystem().allPlayers.Clear();
    }

    OutlawPlayer player;
    RecordingOrderServices services;
    std::unique_ptr<PlanetUpgradeDef> upgradeDef = MakeUpgradeDef(2);
    std::unique_ptr<PlanetTestEntity> planet;
    OutlawShip idle{20};
    OutlawShip busy{21};
    TargetBody target;
};

TEST_F(PlanetOutlawOrders, IdleOutlawsAreSentToTheTargetWithinItsExitRadius) {
    // Without a target planet nothing moves.
    planet->SendIdleOutlawShipsToTarget();
    EXPECT_EQ(idle.GetCurrentOrderType(), OrderType::NONE);

    // The order is aimed at the ship itself, so finding &busy as the target at the end shows that
    // this order survived; one sent by the planet would point at &target.
    busy.PushMoveToleranceOrder(&busy, true, 0, true, 10.0f);
    const int busyOrder = busy.GetCurrentOrderType();
    ASSERT_NE(busyOrder, OrderType::NONE);
    const IOrder::OrderSegment* before = busy.GetFirstOrderSegment();
    ASSERT_NE(before, nullptr);
    planet->outlawTargetPlanet = &target;
    planet->SendIdleOutlawShipsToTarget();
    ASSERT_EQ(idle.GetCurrentOrderType(), OrderType::MOVETOLERANCE);
    const IOrder::OrderSegment* segment = idle.GetFirstOrderSegment();
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->m_target, &target);
    EXPECT_FLOAT_EQ(segment->m_reachTolerance, 6000.0f);
    EXPECT_EQ(busy.GetFirstOrderSegment()->m_target, &busy) << "a ship with an order keeps it";
}

TEST_F(PlanetOutlawOrders, TheNextSpawnFollowsTheStrongestFleetSupplyBetweenTheTwoTimes) {
    GameplayConstantsSystem constants;
    DriftmarchData& data = constants.driftmarchData;
    data.fleetSupplyMin = 0.0f;
    data.fleetSupplyMax = 100.0f;
    // Spawns grow rarer with stronger players: the lower bound is the time at the maximum.
    data.timeBetweenSpawnShipsAtMinFleetSupply = 600.0f;
    data.timeBetweenSpawnShipsAtMaxFleetSupply = 200.0f;
    GameplayConstantsSystem* previous = g_GameplayConstants;
    g_GameplayConstants = &constants;
    struct Case {
        float strongest;
        float delay;
    };
    // The delay is 600 at a supply of 0 and 200 at 100, so the halfway supply of 50 gives 400.
    // Supplies outside the range are held to its ends: 1000 counts as 100 and -50 as 0. The order
    // of the cases matters: the last one leaves the spawn time at 10 + 600 = 610, which the check
    // without constants expects to find unchanged.
    for (const Case& c : {Case{50.0f, 400.0f}, Case{1000.0f, 200.0f}, Case{-50.0f, 600.0f}}) {
        player.GetEconomy().shipSlots.maxSupplySlots = c.strongest;
        // Set again for each case because the delay is added to the stored time; otherwise the
        // second case would start from 410.
        planet->nextOutlawSpawnTime = 10.0f;
        planet->ScheduleNextOutlawSpawn();
        EXPECT_FLOAT_EQ(planet->nextOutlawSpawnTime, 10.0f + c.delay) << c.strongest;
    }
    g_GameplayConstants = nullptr;
    planet->ScheduleNextOutlawSpawn();
    EXPECT_FLOAT_EQ(planet->nextOutlawSpawnTime, 610.0f) << "no constants, no schedule";
    // The global pointed at a local of this test, so the earlier pointer must be back before that
    // local goes out of scope.
    g_GameplayConstants = previous;
}

}  // namespace
}  // namespace Zorv::Testing

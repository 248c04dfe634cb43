// The bombing run of a bomber ordered to bomb an enemy planet: from beyond its bombing range it
// sets out towards the planet to stop within that range, and keeps that move; from within the
// range it stays where it is and bombs, and the planet's health falls.
#include <gtest/gtest.h>

#include "engine/time/time_system.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/orders/order_type.h"
#include "support/combat_galaxy_test.h"


namespace Zorv::Testing {
namespace {

class BombingApproachTest : public CombatGalaxyTest {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("CapitalShipA", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
    }

    // An armed capital ship of player 0 in the planet's well, the planet player 1's.
    Entity* MakeBomber(const Vector3& position) {
        Entity* ship = game.Create("CapitalShipA");
        ship->GetICapitalShipPtr()->InitializeNewShip();
        ship->GetIPlayerOwnedPtr()->playerOwnerIndex = 0;
        ship->GetIChildPtr()->SetParent(planet);
        ship->GetISpatialPtr()->basis.Pos.SetSectorPosition(position);
        return ship;
    }
    void Bomb(Entity* bomber) {
        IOrder::OrderSegment segment;
        segment.m_owner = bomber;
        segment.m_order = OrderType::BOMB;
        segment.m_target = planet;
        bomber->GetIOrderPtr()->PushNewOrder(segment, false, 0);
    }
    // Galaxy ticks with the bomber's fast order step after each (the fixture runs no AI update).
    void Play(Entity* bomber, int ticks) {
        for (int t = 0; t < ticks; ++t) {
            RunTicks(1);
            bomber->GetIOrderPtr()->FastUpdate(0.0f, true);
        }
    }
    float Surface(const Entity* bomber) const { return GetDistanceBetweenEntities(bomber, planet, true); }
};

TEST_F(BombingApproachTest, ABomberBeyondItsRangeSetsOutToComeWithinIt) {
    RunTicks(10);
    // The owner is given after the first ticks: a planet of no health would fall in its update.
    planet->GetIPlayerOwnedPtr()->playerOwnerIndex = 1;
    IPlanet* part = planet->GetIPlanetPtr();
    part->health = part->GetMaxHealth();
    Entity* bomber = MakeBomber(Vector3(0.0f, 0.0f, -20000.0f));
    RunTicks(10);
    const float range = bomber->GetIBombPlanetPtr()->GetBombingRange();
    ASSERT_GT(range, 0.0f);
    const float start = Surface(bomber);
    ASSERT_GT(start, 2.0f * range);
    quiet.Clear();
    ASSERT_TRUE(IBombPlanet::CanBomb(bomber, planet, false, false));
    Bomb(bomber);
    // The first step sets it moving towards the planet, to stop within its bombing range.
    Play(bomber, 1);
    const IMove::MoveSegment* move = bomber->GetIMovePtr()->GetCurrentMoveSegment();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->target, planet);
    EXPECT_EQ(bomber->GetIOrderPtr()->GetCurrentOrderType(), OrderType::BOMB);
    EXPECT_FLOAT_EQ(part->health, part->GetMaxHealth());
    // Later steps keep that move rather than start it again.
    Play(bomber, 5);
    EXPECT_EQ(bomber->GetIMovePtr()->GetCurrentMoveSegment(), move);
}

TEST_F(BombingApproachTest, ABomberWithinItsRangeBombsWhereItIs) {
    RunTicks(10);
    planet->GetIPlayerOwnedPtr()->playerOwnerIndex = 1;
    IPlanet* part = planet->GetIPlanetPtr();
    part->health = part->GetMaxHealth();
    Entity* bomber = MakeBomber(Vector3(0.0f, 0.0f, 20000.0f));
    RunTicks(10);
    const float range = bomber->GetIBombPlanetPtr()->GetBombingRange();
    // Placed half its range off the surface.
    const float centre = GetDistanceBetweenEntities(bomber, planet, false);
    const float radii = centre - Surface(bomber);
    bomber->GetISpatialPtr()->basis.Pos.SetSectorPosition(Vector3(0.0f, 0.0f, radii + 0.5f * range));
    RunTicks(2);
    const GalaxyPosition before = bomber->GetISpatialPtr()->basis.Pos;
    quiet.Clear();
    Bomb(bomber);
    const float fullHealth = part->health;
    Play(bomber, 600);
    EXPECT_LE(Surface(bomber), range);
    EXPECT_LT(before.GetVectorTo(bomber->GetISpatialPtr()->basis.Pos).GetLength(), 0.25f * range);
    EXPECT_LT(part->health, fullHealth);
}

}  // namespace
}  // namespace Zorv::Testing

// An envoy of the sample game on its trip: a game started through the front end by clicks, an
// envoy of the local player's race built beside another player's home planet and given the
// espionage order with that planet as its target. Its third ability may be used on an enemy
// planet, so the trip is not cut short; it reaches the planet, lowers the planet's allegiance
// by the envoy's amount, marks the planet's owner as spied upon and turns for home.
#include <gtest/gtest.h>

#include <string>

#include "engine/string/string_library.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/orders/envoy.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/support/orders/order_type.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "game/session/game.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/spatial.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

TEST(WholeGameEnvoyTripTest, AnEnvoySentToAnEnemyHomePlanetVisitsItAndTurnsForHome) {
    WholeGame whole;
    ASSERT_NO_FATAL_FAILURE(StartAGameByClicks(whole, 10));
    PlayerSystem* players = g_Game->GetPlayerSystem();
    const int me = players->GetActivePlayerIndex();
    Entity* mine = players->GetActivePlayer();
    ASSERT_NE(mine, nullptr);
    Entity* other = nullptr;
    for (int i = 0; i < 10 && other == nullptr; ++i) {
        Entity* player = players->GetPlayer(i);
        if (i != me && player != nullptr && player->GetIPlayerPtr()->GetEntities().homePlanet != nullptr) other = player;
    }
    ASSERT_NE(other, nullptr);
    Entity* target = other->GetIPlayerPtr()->GetEntities().homePlanet;
    IPlanet* planet = target->GetIPlanetPtr();
    ASSERT_NE(planet, nullptr);
    ASSERT_FALSE(other->GetIPlayerPtr()->hasBeenVictimOfEnvoyEspionage);

    for (const Char* kind : {u"FrigateTechEnvoy", u"FrigateKorrEnvoy", u"FrigateVellEnvoy"}) {
        SCOPED_TRACE(StringConvert::ToUtf8(kind));
        Entity* envoy = IShipBuilder::CreateShipAtBuilder(EntityDefName(kind), me, -1, false, target, nullptr, false);
        ASSERT_NE(envoy, nullptr);
        g_Game->GetGalaxy().ProcessCreatedEntities();
        // Built beside the planet, within the envoy's arrival distance of it: the trip's first
        // leg is short.
        envoy->GetISpatialPtr()->basis.Pos = GalaxyPosition(target->GetISpatialPtr()->basis.Pos, Vector3(40.0f, 0.0f, 0.0f));
        ASSERT_NE(envoy->GetIAbilityContainerPtr(), nullptr);
        ASSERT_NE(envoy->GetIAbilityContainerPtr()->GetAbility(2), nullptr) << "the envoy's espionage ability";
        IEnvoy* trip = envoy->GetIEnvoyPtr();
        ASSERT_NE(trip, nullptr);
        trip->targetPlanet = target;
        IOrder::OrderSegment order;
        order.m_owner = envoy;
        order.m_order = OrderType::ENVOYESPIONAGE;
        order.m_target = target;
        envoy->GetIOrderPtr()->PushNewOrder(order, false, 1);
        EXPECT_EQ(trip->state, EnvoyStates::GoingToTargetPlanet);

        // The planet's allegiance grows by itself; the visit takes the envoy's amount off in the
        // ticks it happens in.
        float before = planet->allegiance;
        bool visited = false;
        for (int step = 0; step < 400 && !visited; ++step) {
            // The planet's defences fire on the envoy; it is kept whole, so that only its own
            // trip can end it.
            envoy->GetIDamagePtr()->hullPoints = envoy->GetIDamagePtr()->GetMaxHullPoints();
            before = planet->allegiance;
            whole.Ticks(5);
            visited = trip->state == EnvoyStates::ReturningToHomeworld;
            ASSERT_NE(trip->state, EnvoyStates::Invalid) << "the trip was cut short";
        }
        ASSERT_TRUE(visited) << "the envoy's state is " << trip->state;
        EXPECT_FALSE(trip->hasReturnedToHomeworld);
        EXPECT_NEAR(planet->allegiance, std::max(0.0f, before - 0.05f), 0.005f) << "the visit lowers the allegiance";
        EXPECT_TRUE(other->GetIPlayerPtr()->hasBeenVictimOfEnvoyEspionage);
        other->GetIPlayerPtr()->hasBeenVictimOfEnvoyEspionage = false;
    }
    whole.ExpectNoFaults("the envoys' trips");
}

}  // namespace
}  // namespace Zorv::Testing

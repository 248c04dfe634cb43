// What the start of an order tells the heads-up display: a dock, an automatic dock and a
// launch rebuild the action grid (its dock and launch buttons change) and do nothing else; an
// exploration or an envoy's spying starts without telling anyone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/order_test_entity.h"

namespace Zorv::Testing {
namespace {

class PlayerEntity : public Entity, public IPlayer {
public:
    PlayerEntity() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

MotionParts ShipParts() {
    MotionParts parts;
    parts.shipPhysics = true;
    parts.hyperspace = true;
    parts.playerOwned = true;
    return parts;
}

class OrderStartGridRefreshTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        player.SetIndex(0);
        game.GetPlayerSystem().allPlayers.Add(&player);
        for (OrderTestEntity* e : {&ship, &target}) {
            e->SetGalaxy(&game.GetGalaxy());
            e->playerOwnerIndex = 0;
        }
    }
    void TearDown() override { game.GetPlayerSystem().allPlayers.Clear(); }

    PlayerEntity player;
    RecordingOrderServices services;
    OrderTestEntity ship{20, ShipParts()};
    OrderTestEntity target{22, ShipParts()};
};

TEST_F(OrderStartGridRefreshTest, DockingAndLaunchingRebuildTheGridAndExploringTellsNothing) {
    using Calls = std::vector<std::string>;
    struct Case {
        int order;
        Calls calls;
    };
    const Case cases[] = {
        {OrderType::DOCK, {"grid"}},
        {OrderType::AUTODOCK, {"grid"}},
        {OrderType::LAUNCH, {"grid"}},
        {OrderType::EXPLORE, {}},
        {OrderType::ENVOYESPIONAGE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        services.calls.clear();
        IOrder::OrderSegment segment;
        segment.m_order = c.order;
        segment.m_target = &target;
        ship.PushNewOrder(segment, true, 1);
        EXPECT_EQ(ship.GetCurrentOrderType(), c.order);
        EXPECT_EQ(services.calls, c.calls);
        ship.ClearOrders(1, false);
    }
}

}  // namespace
}  // namespace Zorv::Testing

// Stopping an entity's orders: the queue empties and the running order ends; mode 0 also takes
// the entity out of its formation, mode 1 keeps it there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/order_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A bare entity with a player part. It stands in allPlayers with index 0, the index the test
// entities carry as their owner.
class StopPlayer : public Entity, public IPlayer {
public:
    StopPlayer() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

MotionParts ShipParts() {
    MotionParts parts;
    parts.shipPhysics = parts.hyperspace = parts.playerOwned = true;
    return parts;
}

class OrderStopTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        player.SetIndex(0);
        game.GetPlayerSystem().allPlayers.Add(&player);
        for (OrderTestEntity* e : {&ship, &target, &leader}) {
            e->SetGalaxy(&game.GetGalaxy());
            e->playerOwnerIndex = 0;
        }
    }
    // allPlayers holds the address of a member of this fixture, so it is emptied before that
    // member is destroyed.
    void TearDown() override { game.GetPlayerSystem().allPlayers.Clear(); }

    StopPlayer player;
    RecordingOrderServices services;
    OrderTestEntity ship{40, ShipParts()};
    OrderTestEntity target{41, ShipParts()};
    OrderTestEntity leader{42, ShipParts()};
};

TEST_F(OrderStopTest, StopEmptiesTheQueueAndModeZeroLeavesTheFormation) {
    struct Case {
        int mode;
        std::vector<std::string> calls;
    };
    // Both cases run on the same ship, so the second also needs the first Stop to have left the
    // queue empty; otherwise the size of 2 checked below would not hold.
    for (const Case& c : {Case{0, {"leave formation"}}, Case{1, {}}}) {
        ship.PushMoveToleranceOrder(&target, true, 2, false, 10.0f);
        ship.PushMoveToleranceOrder(&leader, true, 2, false, 10.0f);
        ASSERT_EQ(ship.GetSegments().Size(), 2);
        services.formationLeader = &leader;
        // Cleared after the two pushes, so that anything they recorded stays out of the
        // comparison.
        services.calls.clear();
        ship.Stop(c.mode, false);
        EXPECT_EQ(ship.GetCurrentOrderType(), OrderType::NONE) << c.mode;
        EXPECT_TRUE(ship.GetSegments().IsEmpty()) << c.mode;
        // Other service calls are filtered out, so the comparison sees only how often the
        // formation was left: once for mode 0, not at all for mode 1.
        std::vector<std::string> formation;
        for (const std::string& call : services.calls) {
            if (call == "leave formation") formation.push_back(call);
        }
        EXPECT_EQ(formation, c.calls) << c.mode;
    }
}

}  // namespace
}  // namespace Zorv::Testing

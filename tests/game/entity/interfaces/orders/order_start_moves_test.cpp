// What starting a move order leaves on a ship: a tolerance move towards a ship that moves
// follows it and remembers it with an offset on the side facing the ship; towards a body that
// does not move it does not follow. And the formation direction a pushed segment gets.
#include <gtest/gtest.h>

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

MotionParts Parts(bool move, bool formationMember = false) {
    MotionParts parts;
    parts.move = move;
    parts.shipPhysics = true;
    parts.hyperspace = true;
    parts.playerOwned = true;
    parts.formationMember = formationMember;
    return parts;
}

class OrderStartMoves : public HeadlessGameTest {
protected:
    void SetUp() override {
        player.SetIndex(0);
        game.GetPlayerSystem().allPlayers.Add(&player);
        for (OrderTestEntity* e : {&ship, &movingTarget, &fixedTarget}) {
            e->SetGalaxy(&game.GetGalaxy());
            e->playerOwnerIndex = 0;
            e->basis.Rot.SetIdentity();
        }
        movingTarget.basis.Pos.SectorPosition = Vector3{0.0f, 0.0f, 3000.0f};
        fixedTarget.basis.Pos.SectorPosition = Vector3{0.0f, 0.0f, 3000.0f};
        // The moving target's engines can push it; the fixed one's cannot.
        movingTarget.physicsDefinition.maxAccelerationLinear = 10.0f;
    }
    void TearDown() override {
        ship.ClearOrders(1, false);
        game.GetPlayerSystem().allPlayers.Clear();
    }
    static IOrder::OrderSegment Segment(int type, Entity* to, float tolerance = 0.0f) {
        IOrder::OrderSegment segment;
        segment.m_order = type;
        segment.m_target = to;
        segment.m_reachTolerance = tolerance;
        return segment;
    }

    PlayerEntity player;
    RecordingOrderServices services;
    OrderTestEntity ship{40, Parts(true, true)};
    OrderTestEntity movingTarget{41, Parts(true)};
    OrderTestEntity fixedTarget{42, Parts(false)};
};

TEST_F(OrderStartMoves, AToleranceMoveFollowsAMovingTargetAndRemembersItFromTheShipsSide) {
    ship.PushNewOrder(Segment(OrderType::MOVETOLERANCE, &movingTarget, 500.0f), true, 1);
    ASSERT_GT(ship.GetMoveSegments().Size(), 0);
    const IMove::MoveSegment& move = *ship.GetMoveSegments().Begin();
    EXPECT_TRUE(move.m_goToPosition);
    EXPECT_EQ(move.target, &movingTarget);
    EXPECT_TRUE(move.useTolerance);
    EXPECT_FLOAT_EQ(move.tolerance, 500.0f);
    EXPECT_TRUE(move.follow);
    EXPECT_EQ(ship.preAutoActionTarget, &movingTarget);
    EXPECT_EQ(ship.preAutoActionOffset.Space, 1);
    // The ship stands 3000 behind the target: the offset points back at it, 500 long.
    EXPECT_FLOAT_EQ(ship.preAutoActionOffset.Offset.x, 0.0f);
    EXPECT_FLOAT_EQ(ship.preAutoActionOffset.Offset.z, -500.0f);

    // A fleet member that follows its fleet's leader does not follow the target itself.
    ship.ClearOrders(1, false);
    ship.preAutoActionTarget = nullptr;
    services.followsFleet = true;
    ship.PushNewOrder(Segment(OrderType::MOVETOLERANCE, &movingTarget, 500.0f), true, 1);
    ASSERT_GT(ship.GetMoveSegments().Size(), 0);
    EXPECT_FALSE(ship.GetMoveSegments().Begin()->follow);
    EXPECT_EQ(ship.preAutoActionTarget, nullptr);
}

TEST_F(OrderStartMoves, AToleranceMoveTowardsATargetThatCannotMoveDoesNotFollow) {
    ship.PushNewOrder(Segment(OrderType::MOVETOLERANCE, &fixedTarget, 500.0f), true, 1);
    ASSERT_GT(ship.GetMoveSegments().Size(), 0);
    const IMove::MoveSegment& move = *ship.GetMoveSegments().Begin();
    EXPECT_EQ(move.target, &fixedTarget);
    EXPECT_FALSE(move.follow);
    EXPECT_EQ(ship.preAutoActionTarget, nullptr);
}

TEST_F(OrderStartMoves, AFormationLeaderFacesAlongItsLegOrKeepsItsHeadingForALegOfNoLength) {
    // The ship leads its own formation (or none): the direction is its own leg's.
    services.formationLeader = &ship;
    // First leg: from the ship at the origin to the target 3000 ahead on z.
    ship.basis.Rot.SetIdentity();
    const IOrder::OrderSegment first = ship.FixOrderSegment(Segment(OrderType::MOVEARBITRARY, &fixedTarget), nullptr);
    EXPECT_FLOAT_EQ(first.formationDirection.z, 1.0f);
    EXPECT_FLOAT_EQ(first.formationDirection.x, 0.0f);
    // A second leg to the same place: no length, so the ship's facing (its third row).
    Matrix33 turned;
    turned.SetIdentity();
    turned.SetRotationAxisAngle(Vector3{0.0f, 1.0f, 0.0f}, 1.5707964f);
    ship.basis.Rot = turned;
    const IOrder::OrderSegment previous = Segment(OrderType::MOVEARBITRARY, &fixedTarget);
    const IOrder::OrderSegment again = ship.FixOrderSegment(Segment(OrderType::MOVEARBITRARY, &fixedTarget), &previous);
    const Vector3 facing = turned.GetForward();
    EXPECT_NEAR(again.formationDirection.x, facing.x, 1e-5f);
    EXPECT_NEAR(again.formationDirection.z, facing.z, 1e-5f);
    EXPECT_GT(again.formationDirection.GetLengthSquared(), 0.01f);
    services.formationLeader = nullptr;
}

}  // namespace
}  // namespace Zorv::Testing

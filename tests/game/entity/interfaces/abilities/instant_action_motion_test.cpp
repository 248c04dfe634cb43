// The instant actions that push, stop and move their owner, performed on motion test entities
// (rigid body, position, mover).
#include <gtest/gtest.h>

#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using K = BuffInstantActionType;
using Testing::MotionParts;
using Testing::MotionTestEntity;

MotionParts Ship(bool heavy) {
    MotionParts parts;
    parts.capitalShip = heavy;
    parts.frigate = !heavy;
    parts.move = true;
    parts.shipPhysics = true;
    return parts;
}

BuffInstantActionParams ParamsFor(Entity* owner, Entity* lastSpawner, Entity* target) {
    BuffInstantActionParams params;
    params.owner = owner;
    params.firstSpawner = lastSpawner;
    params.lastSpawner = lastSpawner;
    params.target = target;
    params.level = 0;
    return params;
}

void ExpectVector(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(InstantActionMotion, PushesFromAndTowardTheLastSpawner) {
    struct Case {
        K::Enum kind;
        bool heavy;
        float value;
        Vector3 momentum;
        Vector3 force;
    };
    // The owner (mass 2) is at (100, 0, 0), the last spawner at the origin.
    const Case cases[] = {
        // The impulse goes through the rigid body: momentum (0 + 30 / 2) x 2 along +x.
        {K::ApplyImpulseFromSpawner, false, 30.0f, {30.0f, 0.0f, 0.0f}, {}},
        {K::ApplyImpulseFromSpawner, true, 30.0f, {30.0f, 0.0f, 0.0f}, {}},
        {K::ApplyImpulseFromSpawner, false, 0.0f, {}, {}},
        {K::ApplyForceFromSpawner, false, 4.0f, {}, {4.0f, 0.0f, 0.0f}},
        {K::ApplyForceFromSpawner, true, 4.0f, {}, {20.0f, 0.0f, 0.0f}},
        {K::ApplyForceFromSpawner, true, -4.0f, {}, {-20.0f, 0.0f, 0.0f}},
        // Toward the spawner, five times as much for a capital ship.
        {K::ApplyImpulseInSpawnerDirection, false, 3.0f, {}, {-3.0f, 0.0f, 0.0f}},
        {K::ApplyImpulseInSpawnerDirection, true, 3.0f, {}, {-15.0f, 0.0f, 0.0f}},
        {K::ApplyImpulseInSpawnerDirection, true, 0.0f, {}, {}},
    };
    for (const Case& c : cases) {
        MotionTestEntity owner(1, Ship(c.heavy), nullptr, 2.0f);
        MotionTestEntity spawner(2, Ship(false));
        owner.PlaceAt({100.0f, 0.0f, 0.0f});
        BuffInstantAction action;
        action.buffInstantActionType = c.kind;
        action.impulse = c.value;
        action.force = c.value;
        BuffInstantActionRunState state;
        action.Perform(state, ParamsFor(&owner, &spawner, nullptr));
        ExpectVector(owner.linearMomentum, c.momentum);
        ExpectVector(owner.force, c.force);
        // Without a last spawner nothing moves.
        MotionTestEntity alone(3, Ship(c.heavy), nullptr, 2.0f);
        action.Perform(state, ParamsFor(&alone, nullptr, nullptr));
        ExpectVector(alone.linearMomentum, {});
        ExpectVector(alone.force, {});
    }
}

TEST(InstantActionMotion, MatchingVelocityCopiesVelocitiesAndResettingStopsEverything) {
    MotionTestEntity light(1, Ship(false), nullptr, 1.0f);
    MotionTestEntity heavy(2, Ship(true), nullptr, 4.0f);
    MotionTestEntity target(3, Ship(false), nullptr, 10.0f);
    target.linearVelocity = {3.0f, 0.0f, -1.0f};
    target.angularVelocity = {0.0f, 0.5f, 0.0f};
    target.linearMomentum = {30.0f, 0.0f, -10.0f};
    BuffInstantAction action;
    action.buffInstantActionType = K::MatchTargetVelocity;
    BuffInstantActionRunState state;
    for (MotionTestEntity* owner : {&light, &heavy}) {
        action.Perform(state, ParamsFor(owner, owner, &target));
        owner->IRigidBody::Update(0.0f);
        // Owners of any mass end at the target's speed.
        ExpectVector(owner->linearVelocity, target.linearVelocity);
        ExpectVector(owner->angularMomentum, target.angularVelocity * owner->GetEffectiveMass());
    }
    heavy.force = {1.0f, 2.0f, 3.0f};
    heavy.torque = {0.0f, 1.0f, 0.0f};
    action.buffInstantActionType = K::ResetPhysicsState;
    action.Perform(state, ParamsFor(&heavy, &heavy, nullptr));
    ExpectVector(heavy.linearMomentum, {});
    ExpectVector(heavy.angularMomentum, {});
    ExpectVector(heavy.force, {});
    ExpectVector(heavy.torque, {});
}

TEST(InstantActionMotion, TeleportingToThePointAndTowardTheMoveTarget) {
    MotionTestEntity owner(1, Ship(false));
    MotionTestEntity target(2, Ship(false));
    MotionTestEntity destination(3, Ship(false));
    owner.PlaceAt({0.0f, 0.0f, 0.0f});
    target.PlaceAt({500.0f, 0.0f, 0.0f});
    destination.PlaceAt({0.0f, 300.0f, 0.0f});
    BuffInstantActionRunState state;

    // Toward the move target: a step of at most the teleport distance; the moves stay.
    BuffInstantAction toMove;
    toMove.buffInstantActionType = K::TeleportTowardsMoveTarget;
    toMove.teleportDistance = 200.0f;
    toMove.Perform(state, ParamsFor(&owner, &owner, nullptr));  // no move segment: nothing
    EXPECT_EQ(owner.Position().SectorPosition, Vector3(0.0f, 0.0f, 0.0f));
    owner.MoveToTarget(&destination, false, false, 0.0f);
    ASSERT_NE(owner.GetCurrentMoveSegment(), nullptr);
    toMove.Perform(state, ParamsFor(&owner, &owner, nullptr));
    ExpectVector(owner.Position().SectorPosition, {0.0f, 200.0f, 0.0f});
    // Nearer than the distance, it lands exactly on the destination.
    toMove.Perform(state, ParamsFor(&owner, &owner, nullptr));
    EXPECT_EQ(owner.Position().SectorPosition, Vector3(0.0f, 300.0f, 0.0f));
    EXPECT_EQ(owner.GetMoveSegments().Size(), 1);

    // To the target's position plus the holder's offset; the queued moves are cleared.
    BuffInstantAction toPoint;
    toPoint.buffInstantActionType = K::TeleportTowardsArbitraryTarget;
    Vector3 offset{0.0f, 0.0f, 25.0f};
    BuffInstantActionParams params = ParamsFor(&owner, &owner, &target);
    params.offset = &offset;
    toPoint.Perform(state, params);
    EXPECT_EQ(owner.Position().SectorPosition, Vector3(500.0f, 0.0f, 25.0f));
    EXPECT_TRUE(owner.GetMoveSegments().IsEmpty());
    // Without a target nothing moves.
    params.target = nullptr;
    toPoint.Perform(state, params);
    EXPECT_EQ(owner.Position().SectorPosition, Vector3(500.0f, 0.0f, 25.0f));
}

}  // namespace
}  // namespace Zorv

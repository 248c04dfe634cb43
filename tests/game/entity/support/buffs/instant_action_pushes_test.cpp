// The instant actions that push, stop, match and teleport their owner: the direction from or
// to the last spawner, the heavy-body factor of capital ships and titans, the momentum that
// gives the target's speed, and the teleport along the line to the target in one gravity well.
#include <gtest/gtest.h>

#include <memory>

#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "support/headless_game.h"
#include "support/target_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::TargetTestEntity;
using K = BuffInstantActionType;

// A planet at the origin (radius 10) with the last spawner at the origin and the owner at 10
// along +z (radius 1).
class InstantActionPushesTest : public Testing::HeadlessGameTest {
protected:
    // Owner stays null here: each test calls MakeOwner first to choose the body class, and Perform
    // must not run before that.
    void SetUp() override {
        MotionParts planetParts = TargetTestEntity::WithOwner();
        planetParts.planet = planetParts.orbitBody = true;
        planet = Make(100, planetParts, 10.0f, {0.0f, 0.0f, 0.0f});
        MotionParts ship = TargetTestEntity::WithOwner();
        ship.frigate = true;
        spawner = Make(1, ship, 1.0f, {0.0f, 0.0f, 0.0f});
        spawner->SetParent(planet.get());
    }
    void TearDown() override {
        // Children are detached while the planet still exists. The owner may be null if a test
        // stops before MakeOwner, but SetUp makes the spawner for every test.
        if (owner) owner->SetParent(nullptr);
        spawner->SetParent(nullptr);
    }
    std::unique_ptr<TargetTestEntity> Make(int id, const MotionParts& parts, float radius, const Vector3& at) {
        auto e = std::make_unique<TargetTestEntity>(id, parts);
        e->SetGalaxy(&game.GetGalaxy());
        e->ISpatial::radius = radius;
        e->ISpatial::basis.Rot.SetIdentity();
        e->PlaceAt(at);
        return e;
    }
    // The new entity is built before the assignment destroys the old owner, so a test that calls
    // this repeatedly must first detach the old one from the planet.
    void MakeOwner(bool capital, bool titan, bool frigate) {
        MotionParts parts = TargetTestEntity::WithOwner();
        parts.capitalShip = capital;
        parts.titan = titan;
        parts.frigate = frigate;
        // Placed straight along +z from the spawner, so a push away shows as positive z, a pull
        // back as negative z, and x and y stay free to reveal side effects.
        owner = Make(2, parts, 1.0f, {0.0f, 0.0f, 10.0f});
        owner->SetParent(planet.get());
    }
    // One entity serves as both first and last spawner, so these tests cannot tell which of the
    // two an action reads. The run state and offset belong to the fixture and carry over between
    // calls within a test.
    void Perform(const BuffInstantAction& action, Entity* target = nullptr) {
        BuffInstantActionParams params;
        params.owner = owner.get();
        params.firstSpawner = spawner.get();
        params.lastSpawner = spawner.get();
        params.target = target;
        params.level = 0;
        params.offset = &offset;
        action.Perform(state, params);
    }
    // Sets just the kind and trigger; the strength or distance the kind reads is left for the test
    // to fill in.
    static BuffInstantAction Action(K::Enum kind) {
        BuffInstantAction action;
        action.buffInstantActionType = kind;
        action.instantActionTriggerType = InstantActionTriggerType::OnAbilityUsed;
        return action;
    }

    // Members are destroyed in reverse order, so the owner and spawner go before the planet that
    // was their parent.
    std::unique_ptr<TargetTestEntity> planet, spawner, owner;
    Vector3 offset;
    BuffInstantActionRunState state;
};

TEST_F(InstantActionPushesTest, ForcesGrowFromOrTowardTheLastSpawnerFiveTimesForHeavyBodies) {
    struct Case {
        bool capital, titan, frigate;
        float factor;
    };
    for (const Case& c : {Case{false, false, true, 1.0f}, Case{true, false, false, 5.0f}, Case{false, true, false, 5.0f}}) {
        MakeOwner(c.capital, c.titan, c.frigate);
        // The starting x of 1 shows that a push adds to the force already there instead of
        // replacing it.
        owner->force = Vector3(1.0f, 0.0f, 0.0f);
        BuffInstantAction away = Action(K::ApplyForceFromSpawner);
        away.force = 30.0f;
        Perform(away);
        EXPECT_FLOAT_EQ(owner->force.x, 1.0f);
        EXPECT_FLOAT_EQ(owner->force.z, 30.0f * c.factor) << c.factor;
        // Despite its name this kind changes the force, not the momentum, and it adds to the
        // previous push: 30 - 8 = 22 for a frigate, 150 - 40 = 110 for a heavy body.
        BuffInstantAction toward = Action(K::ApplyImpulseInSpawnerDirection);
        toward.impulse = 8.0f;
        Perform(toward);
        EXPECT_FLOAT_EQ(owner->force.z, 30.0f * c.factor - 8.0f * c.factor) << c.factor;
        // A push of 0 does nothing.
        away.force = 0.0f;
        Perform(away);
        EXPECT_FLOAT_EQ(owner->force.z, 22.0f * c.factor);
        // Detach before the next pass, where MakeOwner destroys this entity.
        owner->SetParent(nullptr);
    }
}

TEST_F(InstantActionPushesTest, AnImpulseFromTheSpawnerRebuildsTheMomentumFromTheVelocity) {
    MakeOwner(false, false, true);
    owner->rigidBodyDefinition.m_mass = 2.0f;
    owner->linearVelocity = Vector3(0.0f, 1.0f, 0.0f);
    // A stale momentum that disagrees with mass x velocity. It must be discarded: velocity (0, 1,
    // 0) plus 6 / 2 along z gives (0, 1, 3), times mass 2 gives (0, 2, 6), with no 9 left in it.
    owner->linearMomentum = Vector3(9.0f, 9.0f, 9.0f);
    BuffInstantAction push = Action(K::ApplyImpulseFromSpawner);
    push.impulse = 6.0f;
    Perform(push);
    // (velocity + impulse / mass) x mass, away from the spawner.
    EXPECT_FLOAT_EQ(owner->linearMomentum.x, 0.0f);
    EXPECT_FLOAT_EQ(owner->linearMomentum.y, 2.0f);
    EXPECT_FLOAT_EQ(owner->linearMomentum.z, 6.0f);
}

TEST_F(InstantActionPushesTest, MatchingTheTargetsVelocityAndResettingThePhysics) {
    MakeOwner(true, false, false);
    owner->rigidBodyDefinition.m_mass = 4.0f;
    spawner->linearVelocity = Vector3(0.0f, 0.0f, 3.0f);
    spawner->angularVelocity = Vector3(0.5f, 0.0f, 0.0f);
    // Deliberately not in step with the velocity: copying this momentum would give the owner a
    // speed of 100 / 4 = 25 instead of 3.
    spawner->linearMomentum = Vector3(0.0f, 0.0f, 100.0f);
    Perform(Action(K::MatchTargetVelocity), spawner.get());
    // The owner of mass 4 ends with the target's speed.
    EXPECT_FLOAT_EQ(owner->linearMomentum.z / 4.0f, 3.0f);
    EXPECT_FLOAT_EQ(owner->linearMomentum.x, 0.0f);
    // The linear momentum is still 12 along z from the match above, so the reset has all four
    // quantities to clear.
    owner->force = Vector3(1.0f, 2.0f, 3.0f);
    owner->torque = Vector3(1.0f, 2.0f, 3.0f);
    owner->angularMomentum = Vector3(1.0f, 2.0f, 3.0f);
    Perform(Action(K::ResetPhysicsState));
    EXPECT_FLOAT_EQ(owner->linearMomentum.GetLength(), 0.0f);
    EXPECT_FLOAT_EQ(owner->angularMomentum.GetLength(), 0.0f);
    EXPECT_FLOAT_EQ(owner->force.GetLength(), 0.0f);
    EXPECT_FLOAT_EQ(owner->torque.GetLength(), 0.0f);
}

TEST_F(InstantActionPushesTest, TheTeleportTowardTheTargetStopsShortByTheOffsetInOneWellOnly) {
    MakeOwner(false, false, true);
    MotionParts ship = TargetTestEntity::WithOwner();
    ship.frigate = true;
    auto target = Make(3, ship, 2.0f, {0.0f, 0.0f, 50.0f});
    target->SetParent(planet.get());
    BuffInstantAction teleport = Action(K::TeleportTowardsTarget);
    // The distance left between the two surfaces, not the distance travelled.
    teleport.teleportDistance = 5.0f;
    // The gap is 50 - 10 - 1 - 2 = 37; the owner moves 37 - 5 = 32, to 42.
    Perform(teleport, target.get());
    EXPECT_NEAR(owner->ISpatial::basis.Pos.SectorPosition.z, 42.0f, 1e-4f);
    EXPECT_NEAR(owner->ISpatial::basis.Pos.SectorPosition.x, 0.0f, 1e-5f);
    // A target in another gravity well: nothing.
    MotionParts planetParts = TargetTestEntity::WithOwner();
    planetParts.planet = planetParts.orbitBody = true;
    auto elsewhere = Make(101, planetParts, 10.0f, {0.0f, 0.0f, 5000.0f});
    target->SetParent(elsewhere.get());
    // Within the same well this would move the owner again: the gap is 100 - 42 - 1 - 2 = 55, less
    // 5 gives 50, ending at 92. Staying at 42 therefore shows that the well decides.
    target->PlaceAt({0.0f, 0.0f, 100.0f});
    Perform(teleport, target.get());
    EXPECT_NEAR(owner->ISpatial::basis.Pos.SectorPosition.z, 42.0f, 1e-4f);
    // The second planet is declared after the target and so is destroyed first; the target must
    // let go of it before that.
    target->SetParent(nullptr);
}

}  // namespace
}  // namespace Zorv

// The attack routines of ships that move to fight: a target beyond the weapon range is closed
// on, one within it is turned to until the weapons bear (straight ahead, or with the forward
// direction tilted for a ship that fires tilted forward), for both the capital-ship routine and
// the one of ships that attack the way fighters do.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/math/math.h"
#include "game/ai/order_routines.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/orders/order_type.h"
#include "support/combat_galaxy_test.h"

namespace Zorv::Testing {
namespace {

struct RoutineCase {
    const char* definition;
    OrderRoutine::Kind routine;
};

// The order AI visits each ship once in this many ticks.
constexpr int kOrderStepTicks = 50;

const std::pair<std::string, std::string> kCapitalShipRoutine = {"usesFighterAttack TRUE", "usesFighterAttack FALSE"};

class AttackRoutineFixture : public CombatGalaxyTest {
protected:
    void AddDefinitions() override {
        // The battle-ready frigate of the fixture ("FrigateA") attacks the way fighters do;
        // these two run the capital-ship routine, the second firing with its nose tilted
        // 30 degrees.
        AddWarshipFrigateDefinition(game, "FrigateCapitalRoutine", {kCapitalShipRoutine});
        AddWarshipFrigateDefinition(
            game, "FrigateTilted",
            {kCapitalShipRoutine,
             {"firingAlignmentType \"Default\"", "firingAlignmentType \"TiltForward\"\nfiringTiltAngle 30.000000"}});
    }
    Frigate* Make(const char* name, int player, const Vector3& position) {
        auto* frigate = static_cast<Frigate*>(game.Create(name));
        frigate->playerOwnerIndex = player;
        frigate->InitializeNewShip(0);
        frigate->SetParent(planet);
        frigate->basis.Pos.SetSectorPosition(position);
        return frigate;
    }
    // The attacker, facing +z, sent at its target at the offset once the sensors see it.
    void Start(const char* name, OrderRoutine::Kind routine, const Vector3& targetOffset) {
        ship = Make(name, 0, Vector3(0.0f, 0.0f, 0.0f));
        enemy = MakeFrigate(1, targetOffset);
        RunTicks(60);
        ship->GetIOrderPtr()->OrderAttack(enemy);
        ASSERT_EQ(ship->GetIOrderPtr()->GetCurrentOrderType(), OrderType::ATTACK);
        ASSERT_EQ(ship->GetIOrderPtr()->GetOrderAI().GetAttackRoutine(),
                  &ship->GetIOrderPtr()->GetOrderAI().GetRoutine(routine));
    }
    const IMove::MoveSegment* Current() const { return ship->GetIMovePtr()->GetCurrentMoveSegment(); }
    float Range() const { return ship->GetIAttackerPtr()->GetTargetingRange(); }
    Vector3 WayToTarget() const { return GetVectorBetweenEntities(ship, enemy).GetNormalized(); }
    float AngleOff(const Vector3& aim) const {
        return Math::ArcCosClamped(Vector3::Dot(ship->basis.Rot.GetForward(), aim));
    }

    Frigate* ship = nullptr;
    Frigate* enemy = nullptr;
};

class AttackRoutineTest : public AttackRoutineFixture, public testing::WithParamInterface<RoutineCase> {
protected:
    void Start(const Vector3& targetOffset) { AttackRoutineFixture::Start(GetParam().definition, GetParam().routine, targetOffset); }
};

TEST_P(AttackRoutineTest, ATargetBeyondTheWeaponRangeIsClosedOnUntilItIsWithinIt) {
    Start(Vector3(0.0f, 0.0f, 6000.0f));
    ASSERT_GT(GetDistanceBetweenEntities(ship, enemy, true), Range());
    enemy->GetIShipPhysicsPtr()->GetState().Stop();
    RunTicks(kOrderStepTicks);
    const IMove::MoveSegment* leg = Current();
    ASSERT_NE(leg, nullptr) << "the attack sends the ship at its target";
    EXPECT_TRUE(leg->m_goToPosition);
    EXPECT_EQ(leg->target, enemy);
    EXPECT_TRUE(leg->useTolerance);
    // It stops a fifth short of the range, measured from the edges.
    const float edges = GetDistanceBetweenEntities(ship, enemy, false) - GetDistanceBetweenEntities(ship, enemy, true);
    EXPECT_NEAR(leg->tolerance, edges + 0.8f * Range(), 1.0f);
    for (int i = 0; i < 120 && GetDistanceBetweenEntities(ship, enemy, true) > Range(); ++i) RunTicks(10);
    EXPECT_LE(GetDistanceBetweenEntities(ship, enemy, true), Range());
    EXPECT_GT(GetDistanceBetweenEntities(ship, enemy, true), 0.5f * Range()) << "no nearer than it needs";
}

TEST_P(AttackRoutineTest, ATargetWithinRangeOffToTheSideIsTurnedTo) {
    Start(Vector3(1200.0f, 0.0f, 0.0f));
    ASSERT_LE(GetDistanceBetweenEntities(ship, enemy, true), Range());
    ASSERT_GT(AngleOff(WayToTarget()), 1.5f);
    RunTicks(kOrderStepTicks);
    const IMove::MoveSegment* turn = Current();
    ASSERT_NE(turn, nullptr);
    EXPECT_TRUE(turn->m_faceDirection);
    EXPECT_FALSE(turn->m_goToPosition) << "within range the ship stays where it is";
    for (int i = 0; i < 100 && AngleOff(WayToTarget()) > 0.35f; ++i) RunTicks(10);
    EXPECT_LE(AngleOff(WayToTarget()), 0.35f);
}

TEST_P(AttackRoutineTest, AShipThatMayNotMoveToAttackStaysAsItIs) {
    Start(Vector3(1200.0f, 0.0f, 4000.0f));
    ship->GetIAttackerPtr()->SetCanMoveToAttack(false);
    RunTicks(2 * kOrderStepTicks);
    EXPECT_EQ(Current(), nullptr);
}

// A ship that fires tilted forward turns so that its nose, tilted by the angle about its right
// axis, points at the target: its forward ends 30 degrees off the way to the target.
TEST_F(AttackRoutineFixture, AShipThatFiresTiltedForwardTurnsItsTiltedNoseToTheTarget) {
    Start("FrigateTilted", OrderRoutine::AttackTarget, Vector3(1200.0f, 0.0f, 0.0f));
    const IWeaponOwnerDefinition* weapons = ship->GetIWeaponOwnerPtr()->GetDefinition();
    ASSERT_EQ(weapons->firingAlignmentType, FiringAlignmentType::TiltForward);
    ASSERT_NEAR(weapons->firingTiltAngle, 0.5235988f, 1e-4f);
    RunTicks(kOrderStepTicks);
    ASSERT_NE(Current(), nullptr);
    ASSERT_TRUE(Current()->m_faceDirection);
    const float tilt = weapons->firingTiltAngle;
    EXPECT_NEAR(Math::ArcCosClamped(Vector3::Dot(Current()->direction, WayToTarget())), tilt, 0.01f);
    for (int i = 0; i < 100 && !ship->GetIMovePtr()->GetMoveSegments().IsEmpty(); ++i) RunTicks(10);
    EXPECT_NEAR(AngleOff(WayToTarget()), tilt, 0.35f);
}

INSTANTIATE_TEST_SUITE_P(BothRoutines, AttackRoutineTest,
                         testing::Values(RoutineCase{"FrigateA", OrderRoutine::FighterAttack},
                                         RoutineCase{"FrigateCapitalRoutine", OrderRoutine::AttackTarget}),
                         [](const testing::TestParamInfo<RoutineCase>& info) {
                             return std::string(info.param.routine == OrderRoutine::AttackTarget ? "CapitalShip"
                                                                                                 : "Fighter");
                         });

}  // namespace
}  // namespace Zorv::Testing

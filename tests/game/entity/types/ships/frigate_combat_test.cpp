// Frigates of two enemy players in one planet's gravity well of a started galaxy, one ordered
// to attack the other: the order reaches the attacker's part, its weapons fire from the banks
// that face the target and may take it, and the shots wear the target down until it dies and
// leaves every attacker's targets.
#include <gtest/gtest.h>

#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/types/ships/frigate.h"
#include "game/galaxy/galaxy.h"
#include "support/combat_galaxy_test.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

class FrigateCombatTest : public Testing::CombatGalaxyTest {
protected:
    // Each armour point takes 5 % more of a hit to the hull.
    void AdjustDamage(DamageData& data) override { data.HullPointPercentageIncreasePerArmorPoint = 0.05f; }
    void AddDefinitions() override { game.AddSampleDefinition("FleetA", "Fleet.entity"); }
};

// The frigate's first mesh carries a weapon point without its weapon number.
class FrigateWithABadWeaponPoint : public Testing::CombatGalaxyTest {
protected:
    void AddDefinitions() override { game.WriteMeshWithPoints("FrigateMesh0.mesh", {"Weapon-0", "Weapon-1", "Weapon-"}); }
    Testing::ReportRecorder reports;  // from the registry's load on
};

// The first frigate that shows the mesh lays its weapon points out, once: the bad point is
// reported once, and the next frigate of the definition only counts itself in.
TEST_F(FrigateWithABadWeaponPoint, TheLayoutOfAMeshIsBuiltOnceByItsFirstUser) {
    const std::u16string bad = u"Invalid Mesh Point Data String Found by IWeapon (No Weapon Index?):  'Weapon-'\n";
    Frigate* first = MakeFrigate(0, Vector3(0.0f, 0.0f, 0.0f));
    const IWeaponOwnerMeshDefData* layout = first->GetWeaponOwnerMeshDefData();
    ASSERT_NE(layout, nullptr);
    const int users = layout->setupReferenceCount;
    EXPECT_GE(users, 1);
    EXPECT_EQ(reports.Count(Testing::ReportRecorder::Kind::Error, bad), 1);
    EXPECT_EQ(layout->GetWeaponPointCount(0, WeaponBank::FRONT), 1);
    MakeFrigate(1, Vector3(0.0f, 0.0f, 500.0f));
    EXPECT_EQ(reports.Count(Testing::ReportRecorder::Kind::Error, bad), 1);
    EXPECT_EQ(layout->setupReferenceCount, users + 1);
}

// A frigate released this tick is refused by the target-only test already, with the report
// that it should not have been asked about; the attacker's tests are not reached.
TEST_F(FrigateCombatTest, ATargetReleasedThisTickIsRefusedByTheTargetOnlyTest) {
    Frigate* attacker = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* target = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    RunTicks(60);
    ASSERT_EQ(GetAttackTargetStatus(target), AttackTargetStatus::Allowed);
    game.GetGalaxy().ReleaseEntity(target);
    Testing::ReportRecorder reports;
    EXPECT_EQ(GetAttackTargetStatus(target), AttackTargetStatus::TargetIsReleased);
    EXPECT_EQ(CanAttackTarget(target, attacker), AttackTargetStatus::TargetIsReleased);
    EXPECT_EQ(CanAttackTarget(target, nullptr), AttackTargetStatus::TargetIsReleased);
    EXPECT_EQ(reports.CountAsserts(u"!target->GetGalaxy()->IsEntityReleased(target)"), 3);
}

// The attacker sits 1,800 units behind its target, within its front bank's range and cone.
TEST_F(FrigateCombatTest, AnAttackOrderReachesTheAttackerWhoseFrontBankWearsTheTargetDown) {
    Frigate* attacker = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* target = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    // Nothing is attacked before the sensors have seen it.
    EXPECT_EQ(CanAttackTarget(target, attacker), AttackTargetStatus::NotDetected);
    RunTicks(60);
    EXPECT_EQ(CanAttackTarget(target, attacker), AttackTargetStatus::Allowed);
    attacker->GetIOrderPtr()->OrderAttack(target);
    ASSERT_NE(attacker->GetIAttackerPtr(), nullptr);
    EXPECT_EQ(attacker->GetIAttackerPtr()->GetUserTarget(), target);
    // The user target fills the front bank at once (the side banks take no targets).
    EXPECT_EQ(attacker->GetIAttackerPtr()->GetBankTargets()[WeaponBank::FRONT].Size(), 1);

    const IDamage* hit = target->GetIDamagePtr();
    ASSERT_NE(hit, nullptr);
    RunTicks(400);
    EXPECT_LT(hit->GetShieldPoints(), hit->GetMaxShieldPoints());
    const int targetID = target->GetEntityID();
    RunTicks(2000);
    // Worn down, dead and released; the attacker forgets it.
    EXPECT_EQ(game.GetGalaxy().GetEntityListOfType(EntityType::Frigate).Size(), 1);
    EXPECT_EQ(game.GetGalaxy().FindEntityById(targetID), nullptr);
    EXPECT_EQ(attacker->GetIAttackerPtr()->GetUserTarget(), nullptr);
}

// A target beside the attacker lies in its side cones, which take no targets: no shot.
TEST_F(FrigateCombatTest, ATargetInNoTargetingBankIsNotFiredAt) {
    Frigate* attacker = MakeFrigate(0, Vector3(-900.0f, 0.0f, 0.0f));
    Frigate* target = MakeFrigate(1, Vector3(900.0f, 0.0f, 0.0f));
    RunTicks(60);
    attacker->GetIOrderPtr()->OrderAttack(target);
    EXPECT_EQ(attacker->GetIAttackerPtr()->GetUserTarget(), target);
    RunTicks(400);
    EXPECT_EQ(target->GetIDamagePtr()->GetShieldPoints(), target->GetIDamagePtr()->GetMaxShieldPoints());
}

// A frigate that follows another leader in its fleet looks for targets within the fleet's
// cohesion range, whatever its own range, and a new range leaves the anchor its fleet gave it;
// the leader keeps its own range and re-anchors where it is.
TEST_F(FrigateCombatTest, AFleetMemberThatDoesNotLeadKeepsToTheCohesionRangeAndItsFleetsAnchor) {
    Frigate* leader = MakeFrigate(0, Vector3(0.0f, 0.0f, 0.0f));
    Frigate* member = MakeFrigate(0, Vector3(0.0f, 0.0f, 500.0f));
    Entity* fleetEntity = game.Create("FleetA");
    ASSERT_NE(fleetEntity, nullptr);
    IFleet& fleet = *fleetEntity->GetIFleetPtr();
    Galaxy::EntityList ships;
    ships.PushBack(leader);
    ships.PushBack(member);
    fleet.SetShips(leader, ships, false);
    ASSERT_TRUE(member->GetIFleetMemberPtr()->IsFollowingFleetLeader());
    IAttacker& follower = *member->GetIAttackerPtr();
    IAttacker& head = *leader->GetIAttackerPtr();
    follower.SetAutoAttackRange(AutoAttackRange::GravityWell);
    head.SetAutoAttackRange(AutoAttackRange::LocalArea);
    const struct {
        int cohesion;
        float distance;
    } cases[] = {{CohesionRange::None, 5000.0f}, {CohesionRange::Near, 7500.0f}, {CohesionRange::Far, 15000.0f}};
    for (const auto& c : cases) {
        fleet.cohesionRange = c.cohesion;
        EXPECT_FLOAT_EQ(follower.GetAutoAttackRangeDistance(), c.distance) << c.cohesion;
        EXPECT_FLOAT_EQ(head.GetAutoAttackRangeDistance(), IAttacker::kLocalAreaDistance) << c.cohesion;
    }

    IOrder& memberOrders = *member->GetIOrderPtr();
    memberOrders.SetPreAutoActionTarget(leader, GalaxyPositionOffset(0, Vector3(0.0f, 0.0f, 500.0f)));
    member->basis.Pos.SetSectorPosition(Vector3(3000.0f, 0.0f, 0.0f));
    follower.SetAutoAttackRange(AutoAttackRange::LocalArea);
    EXPECT_EQ(memberOrders.preAutoActionTarget, leader);
    EXPECT_EQ(memberOrders.preAutoActionOffset.Space, 0);

    IOrder& leaderOrders = *leader->GetIOrderPtr();
    leaderOrders.SetPreAutoActionTarget(nullptr, GalaxyPositionOffset());
    leader->basis.Pos.SetSectorPosition(Vector3(2000.0f, 0.0f, 0.0f));
    head.SetAutoAttackRange(AutoAttackRange::GravityWell);
    EXPECT_EQ(leaderOrders.preAutoActionTarget, planet);
    EXPECT_FLOAT_EQ(leaderOrders.GetAttackAnchorPosition().GetVectorTo(leader->basis.Pos).GetLength(), 0.0f);
    fleet.RemoveAllShips(false);
}

}  // namespace
}  // namespace Zorv

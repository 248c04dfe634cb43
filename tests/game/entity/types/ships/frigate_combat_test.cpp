// Frigates of two enemy players in one planet's gravity well of a started galaxy, one ordered
// to attack the other: the order reaches the attacker's part, its weapons fire from the banks
// that face the target and may take it, and the shots wear the target down until it dies and
// leaves every attacker's targets.
#include <gtest/gtest.h>

#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "game/entity/support/entity_enums.h"
#include "game/core/damage_data.h"
#include "game/core/gameplay_constants.h"
#include "game/core/misc_entity_def_names.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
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
};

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

}  // namespace
}  // namespace Zorv

// The entity's answer whether it holds weapons, on real units of a started headless galaxy,
// and what rests on it: disabled weapons and the "HasWeapons" target constraint.
#include <gtest/gtest.h>

#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/combat/target_filter.h"
#include "support/combat_galaxy_test.h"

namespace Zorv::Testing {
namespace {

using Bool = BuffEntityBoolModifierType;

class EntityWeaponOwnerTest : public CombatGalaxyTest {};

TEST_F(EntityWeaponOwnerTest, AUnitHoldsWeaponsWhileItsWeaponOwnerPartHasAny) {
    Frigate* armed = MakeFrigate(0, Vector3(0.0f, 0.0f, -300.0f));
    Frigate* stripped = MakeFrigate(0, Vector3(0.0f, 0.0f, 300.0f));
    RunTicks(1);
    ASSERT_GT(GetWeaponCount(armed), 0);
    stripped->GetIWeaponOwnerPtr()->ClearWeapons(true);
    ASSERT_EQ(GetWeaponCount(stripped), 0);

    EXPECT_TRUE(armed->HasWeaponOwnerWithWeapons());
    EXPECT_FALSE(stripped->HasWeaponOwnerWithWeapons());
    // A planet has no weapon owner part at all.
    EXPECT_EQ(planet->GetIWeaponOwnerPtr(), nullptr);
    EXPECT_FALSE(planet->HasWeaponOwnerWithWeapons());

    // Buffs that disable weapons reach a unit that has some.
    armed->boolModifiers[Bool::DisableWeapons] = true;
    EXPECT_TRUE(armed->AreWeaponsDisabled());
    armed->boolModifiers[Bool::DisableWeapons] = false;
    EXPECT_FALSE(armed->AreWeaponsDisabled());

    // "HasWeapons" admits only the armed unit.
    TargetFilter filter;
    filter.constraints.Add(TargetConstraint::HasWeapons);
    EXPECT_TRUE(filter.AreConstraintsMet(planet, nullptr, armed, false, false));
    EXPECT_FALSE(filter.AreConstraintsMet(planet, nullptr, stripped, false, false));
}

}  // namespace
}  // namespace Zorv::Testing

// What a passive ability's step at the galaxy's ability update hands to the buffs it gives.
#include <gtest/gtest.h>

#include "game/entity/interfaces/buffs/buff_test_fixture.h"
#include "game/entity/types/abilities/ability.h"
#include "game/entity/types/abilities/ability_def.h"

namespace Zorv::Testing {
namespace {

class PassiveAbilityBuffTest : public BuffTest {};

// A passive ability's action at the galaxy's ability step puts its buff on the owner as a use
// would, but with no target: the owner is the first and last spawner, its player the first
// spawner's player, the level the ability's and the offset the ability's own.
TEST_F(PassiveAbilityBuffTest, APassiveAbilityGivesItsBuffWithTheOwnerAsSpawnerAndNoTarget) {
    Entity* player = NewPlayer(0);
    AbilityDef def;
    def.abilityDef.m_levelSourceType = IAbilityDef::LevelSourceType::Intrinsic;
    def.abilityDef.maxNumLevels = 4;
    def.abilityDef.useCostType = UseCostType::Passive;
    def.abilityDef.m_buffApplyAction.buffInstantActionType = BuffInstantActionType::ApplyBuffToSelf;
    def.abilityDef.m_buffApplyAction.instantActionTriggerType = InstantActionTriggerType::AlwaysPerform;
    def.abilityDef.m_buffApplyAction.buffType = EntityDefName(u"BuffPlain");
    AbilityTestEntity& owner = NewOwner();
    owner.playerOwnerIndex = 0;
    AbilityTestEntity& someone = NewOwner();
    Ability ability(&def);
    ability.m_owner = &owner;
    ability.level = 2;
    ability.target = &someone;  // a passive step aims at nothing, whatever was stored
    ability.offset = Vector3(1.0f, 2.0f, 3.0f);
    At(0.5f);
    ability.UpdateAbility(50);
    Commit();
    ASSERT_EQ(owner.GetBuffs().Size(), 1);
    const IBuff& buff = *(*owner.GetBuffs().Begin())->GetIBuffPtr();
    EXPECT_EQ(buff.firstSpawner, &owner);
    EXPECT_EQ(buff.firstSpawnerPlayerOwner, player);
    EXPECT_EQ(buff.lastSpawner, &owner);
    EXPECT_EQ(buff.target, nullptr);
    EXPECT_EQ(buff.level, 2);
    EXPECT_EQ(buff.offset.x, 1.0f);
    EXPECT_EQ(buff.offset.z, 3.0f);
    EXPECT_EQ(ability.cooldownRecoveryPerc, 1.0f);
}

}  // namespace
}  // namespace Zorv::Testing

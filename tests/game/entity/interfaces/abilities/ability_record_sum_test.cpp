// A new ability's state and its checksum term worked out by hand, and a container that has
// nothing to create: its term is its source type.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/archive/checksum.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/types/abilities/ability.h"
#include "game/entity/types/abilities/ability_def.h"
#include "support/ability_test_entity.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

TEST(AbilityRecordSum, ANewAbilityAndItsChecksumTerm) {
    HeadlessGame game;
    AbilityDef def;
    def.abilityDef.m_isAutoCastOnByDefault = true;
    Ability ability(&def);
    EXPECT_EQ(ability.level, -1);
    EXPECT_FLOAT_EQ(ability.cooldownRecoveryPerc, 1.0f);
    EXPECT_EQ(ability.lastCooldownRecoveryTick, 0);
    EXPECT_TRUE(ability.isAutoCastEnabled);
    EXPECT_EQ(ability.m_owner, nullptr);
    EXPECT_EQ(ability.target, nullptr);
    EXPECT_EQ(ability.GetAbilityEntity(), &ability);
    // No owner, no target: 0 for both identifiers.
    ability.offset = Vector3(1.5f, -2.0f, 3.25f);
    ability.cooldownRecoveryPerc = 0.375f;
    ability.level = 2;
    ability.lastCooldownRecoveryTick = 1234;
    const float words[3] = {1.5f, -2.0f, 3.25f};
    uint32_t expected = CheckSum::Fletcher32(words, 3) + CheckSum::Fletcher32(0.375f) + 1u + 2u + 1234u;
    EXPECT_EQ(ability.ComputeCheckSum(), expected);
    // With an owner and a target their identifiers join; the auto-cast flag off takes its 1 away.
    AbilityTestEntity owner, target;
    owner.SetEntityID(70);
    target.SetEntityID(9);
    ability.m_owner = &owner;
    ability.target = &target;
    ability.isAutoCastEnabled = false;
    expected = expected - 1u + 70u + 9u;
    EXPECT_EQ(ability.ComputeCheckSum(), expected);
    // A level of -1 counts as the unsigned wrap of -1.
    ability.level = -1;
    EXPECT_EQ(ability.ComputeCheckSum(), expected - 3u);
}

TEST(AbilityRecordSum, AContainerWithNothingToCreateCountsItsSourceType) {
    HeadlessGame game;
    AbilityTestEntity owner;
    owner.SetGalaxy(&game.GetGalaxy());
    owner.CreateAbilities(true);
    for (Entity* slot : owner.m_abilities) EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(owner.ComputeCheckSum(), 0u);
    // A minor-faction source on an owner that is not minor-faction owned: reported, nothing made.
    ReportRecorder reports;
    owner.CreateAbilities(true, AbilitySourceType::MinorFactionPlanet);
    EXPECT_GE(reports.CountAsserts(u"m_thisEntity->GetIMinorFactionOwnedPtr() != nullptr"), 1);
    for (Entity* slot : owner.m_abilities) EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(owner.IAbilityContainer::ComputeCheckSum(), 1u);
}

}  // namespace
}  // namespace Zorv::Testing

// An ability's level by its source and cap, its queued intrinsic level in the interface, and its
// cooldown: the rate, the estimate between updates and the galaxy's half-second steps.
#include <gtest/gtest.h>

#include "game/core/simulation_debug_values.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_debug_toggles.h"
#include "game/entity/types/abilities/ability.h"
#include "game/entity/types/abilities/ability_def.h"
#include "support/ability_test_entity.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Ctx = UISimulationContext;
using Level = IAbilityDef::LevelSourceType;

struct Owned {
    explicit Owned(AbilityDef& d) : ability(&d) { ability.m_owner = &owner; }
    AbilityTestEntity owner;
    Ability ability;
};

TEST(AbilityLevelRules, TheCapAndTheUpgradeSources) {
    HeadlessGame game;
    struct Case {
        Level::Enum source;
        int maxLevels;
        float upgrade;
        bool starBase, titan;
        int level;
    };
    const Case cases[] = {
        {Level::FixedLevel0, 0, 0.0f, false, false, -1},  // no level at all: never available
        {Level::FixedLevel0, 1, 0.0f, false, false, 0},
        {Level::StarBaseUpgradeLevel, 6, 2.7f, true, false, 1},
        {Level::StarBaseUpgradeLevel, 6, 0.0f, true, false, -1},
        {Level::StarBaseUpgradeLevel, 6, 9.0f, true, false, 3},  // six levels cap at 3
        {Level::StarBaseUpgradeLevel, 2, 9.0f, true, false, 1},
        {Level::TitanUpgradeLevel, 4, 3.99f, false, true, 2},
    };
    for (const Case& c : cases) {
        AbilityDef def;
        def.abilityDef.m_levelSourceType = c.source;
        def.abilityDef.maxNumLevels = c.maxLevels;
        Owned o(def);
        o.owner.upgradeValue = c.upgrade;
        o.owner.isStarBase = c.starBase;
        o.owner.isTitan = c.titan;
        EXPECT_EQ(o.ability.GetLevel(Ctx::Simulation), c.level) << c.source << " " << c.upgrade;
    }
    AbilityDef unknown;
    unknown.abilityDef.m_levelSourceType = static_cast<Level::Enum>(-1);
    unknown.abilityDef.maxNumLevels = 4;
    Owned o(unknown);
    ReportRecorder reports;
    EXPECT_EQ(o.ability.GetLevel(Ctx::Simulation), -1);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST(AbilityLevelRules, QueuedIntrinsicLevelsShowInTheInterfaceOnly) {
    HeadlessGame game;
    AbilityDef def;
    def.abilityDef.m_levelSourceType = Level::Intrinsic;
    def.abilityDef.maxNumLevels = 4;
    def.abilityDef.m_minExperienceLevelRequired.SetValue(2, 5.9f);
    Owned o(def);
    o.ability.level = 1;
    o.ability.queuedLevelChanges.Add(1);
    EXPECT_EQ(o.ability.GetLevel(Ctx::UI), 2);
    EXPECT_EQ(o.ability.GetLevel(Ctx::Simulation), 1);
    // The next level's experience is read at the level after the current one, truncated.
    EXPECT_EQ(o.ability.GetNextLevelMinExperienceLevel(Ctx::Simulation), 5);
    BoolDebugMenuItem& force = GetForceShowSimulationValuesToggle();
    force.value = true;
    EXPECT_EQ(o.ability.GetLevel(Ctx::UI), 1);
    force.value = false;
    // Raising an intrinsic level at its maximum is reported but still raises it.
    o.ability.queuedLevelChanges.Clear();
    o.ability.level = 3;
    ReportRecorder reports;
    o.ability.IncreaseLevel();
    EXPECT_EQ(o.ability.level, 4);
    EXPECT_EQ(reports.CountAsserts(u"!IsMaxLevel(UISimulationContext::Simulation)"), 1);
}

TEST(AbilityLevelRules, CooldownRateEstimateAndHalfSecondSteps) {
    HeadlessGame game;
    AbilityDef def;
    def.abilityDef.m_levelSourceType = Level::FixedLevel0;
    def.abilityDef.maxNumLevels = 1;
    def.abilityDef.useCostType = UseCostType::None;
    def.abilityDef.cooldownTime.SetAll(10.0f);
    Owned o(def);
    EXPECT_FLOAT_EQ(o.ability.GetCooldownRecoveryRate(Ctx::Simulation), 0.1f);
    o.owner.cooldownRateScalar = 2.0f;
    EXPECT_FLOAT_EQ(o.ability.GetCooldownRecoveryRate(Ctx::Simulation), 0.2f);
    o.owner.cooldownRateScalar = 1.0f;
    // The estimate: 0.5 + 30 x 0.01 x 0.1.
    o.ability.cooldownRecoveryPerc = 0.5f;
    o.ability.lastCooldownRecoveryTick = 70;
    game.SetGameTick(100);
    EXPECT_NEAR(o.ability.GetCurrentCooldownRecoveryPerc(Ctx::UI), 0.53f, 1e-5f);
    // Twenty steps of 0.05 from a fresh use complete a 10 second cooldown.
    o.ability.cooldownRecoveryPerc = 0.0f;
    for (int i = 1; i <= 20; ++i) {
        game.SetGameTick(100 + 50 * i);
        o.ability.UpdateAbility(100 + 50 * i);
        if (i == 1) {
            EXPECT_NEAR(o.ability.cooldownRecoveryPerc, 0.05f, 1e-5f);
        }
        if (i == 19) {
            EXPECT_LT(o.ability.cooldownRecoveryPerc, 1.0f);
        }
    }
    EXPECT_NEAR(o.ability.cooldownRecoveryPerc, 1.0f, 1e-5f);
    EXPECT_EQ(o.ability.lastCooldownRecoveryTick, 1100);
    // Without a level nothing recovers; the debug toggle completes it at once.
    def.abilityDef.maxNumLevels = 0;
    o.ability.cooldownRecoveryPerc = 0.0f;
    EXPECT_FLOAT_EQ(o.ability.GetCooldownRecoveryRate(Ctx::Simulation), 0.0f);
    GetInstantAbilityCooldownsToggle().value = true;
    o.ability.UpdateAbility(1150);
    GetInstantAbilityCooldownsToggle().value = false;
    EXPECT_FLOAT_EQ(o.ability.cooldownRecoveryPerc, 1.0f);
}

}  // namespace
}  // namespace Zorv::Testing

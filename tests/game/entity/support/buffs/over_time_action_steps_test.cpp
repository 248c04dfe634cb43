// One step of the over-time actions on an owner outside any galaxy: the hits they deal (amount,
// kinds, attacker, sharing), the drain that scales its damage by what it could take, the
// restores and their caps, a step of 0 and a level below 0.
#include <gtest/gtest.h>

#include <vector>

#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/support/buffs/buff_over_time_action.h"
#include "support/ability_test_entity.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::AbilityTestEntity;
using Testing::ReportRecorder;
using T = BuffOverTimeActionType;

struct OverTimeStep {
    OverTimeStep() {
        owner.maxHullPoints = 1000.0f;
        owner.hullPoints = 1000.0f;
        owner.SetAntiMatter(0.0f);
    }
    void Perform(const BuffOverTimeAction& action, int level, float dt) {
        BuffOverTimeActionParams params;
        params.owner = &owner;
        params.firstSpawner = &spawner;
        params.lastSpawner = &owner;
        params.level = level;
        params.timeStep = dt;
        action.Perform(params);
    }
    float DamageDealt() const {
        float total = 0.0f;
        for (const auto& d : owner.damageTaken) total += d.info.m_damageAmount;
        return total;
    }
    AbilityTestEntity owner;
    AbilityTestEntity spawner;
};

TEST(OverTimeActionStep, DamageIsTheRateTimesTheStepAsAnAbilityHitOfTheFirstSpawner) {
    BuffOverTimeAction action;
    action.buffOverTimeActionType = T::DoDamage;
    action.damageRate.SetValue(1, 40.0f);
    action.damageAffectType = DamageAffectType::AFFECTS_SHIELDS_AND_HULL;
    action.damageType = DamageType::PHYSICAL;
    action.isDamageShared = true;
    OverTimeStep step;
    step.Perform(action, 1, 0.5f);
    ASSERT_EQ(step.owner.damageTaken.size(), 1u);
    const auto& hit = step.owner.damageTaken[0];
    EXPECT_FLOAT_EQ(hit.info.m_damageAmount, 20.0f);
    EXPECT_EQ(hit.dealer, &step.spawner);
    EXPECT_TRUE(hit.allowSharing);
    EXPECT_TRUE(hit.alwaysHit);
    EXPECT_EQ(hit.info.m_enums.m_AttackType, AttackType::CAPITALABILITY);
    EXPECT_EQ(hit.info.m_enums.m_DamageApplyType, DamageApplyType::BACKLOADED);
    EXPECT_EQ(hit.info.m_enums.m_WeaponClassType, WeaponClassType::CAPITALABILITY);
    EXPECT_EQ(hit.info.m_enums.m_DamageAffectType, DamageAffectType::AFFECTS_SHIELDS_AND_HULL);
    EXPECT_EQ(hit.info.m_enums.m_DamageType, DamageType::PHYSICAL);
    // The step in which the buff starts, and a level below 0: nothing comes off.
    OverTimeStep start;
    start.Perform(action, 1, 0.0f);
    start.Perform(action, -1, 0.5f);
    EXPECT_FLOAT_EQ(start.DamageDealt(), 0.0f);
    EXPECT_FLOAT_EQ(start.owner.hullPoints, 1000.0f);
    // Unshared when the action says so.
    action.isDamageShared = false;
    OverTimeStep unshared;
    unshared.Perform(action, 1, 0.5f);
    ASSERT_EQ(unshared.owner.damageTaken.size(), 1u);
    EXPECT_FALSE(unshared.owner.damageTaken[0].allowSharing);
}

TEST(OverTimeActionStep, ADrainDamagesByTheShareItCouldTake) {
    BuffOverTimeAction action;
    action.buffOverTimeActionType = T::DrainAntiMatterAndDoDamage;
    action.drainAntiMatterRate.SetAll(100.0f);
    action.damageRate.SetAll(60.0f);
    // The action's own kinds are not used: the drain hits the hull with energy.
    action.damageAffectType = DamageAffectType::AFFECTS_ONLY_SHIELDS;
    action.damageType = DamageType::PHYSICAL;
    struct Case {
        float antiMatter;
        float left;
        float damage;
    };
    // The step wants 100 x 0.5 = 50; the hit is (drained / 50) x 60 x 0.5.
    for (const Case& c : {Case{80.0f, 30.0f, 30.0f}, Case{20.0f, 0.0f, 12.0f}, Case{0.0f, 0.0f, 0.0f}}) {
        OverTimeStep step;
        step.owner.SetAntiMatter(c.antiMatter);
        step.Perform(action, 0, 0.5f);
        EXPECT_FLOAT_EQ(step.owner.GetAntiMatter(), c.left) << c.antiMatter;
        EXPECT_FLOAT_EQ(step.DamageDealt(), c.damage) << c.antiMatter;
        for (const auto& d : step.owner.damageTaken) {
            EXPECT_EQ(d.info.m_enums.m_DamageAffectType, DamageAffectType::AFFECTS_ONLY_HULL);
            EXPECT_EQ(d.info.m_enums.m_DamageType, DamageType::ENERGY);
        }
    }
    // The plain drain deals nothing.
    action.buffOverTimeActionType = T::DrainAntiMatter;
    OverTimeStep plain;
    plain.owner.SetAntiMatter(80.0f);
    plain.Perform(action, 0, 0.5f);
    EXPECT_FLOAT_EQ(plain.owner.GetAntiMatter(), 30.0f);
    EXPECT_TRUE(plain.owner.damageTaken.empty());
}

// The antimatter maximum is read through the owner's galaxy.
class OverTimeRestoreTest : public Testing::HeadlessGameTest {};

TEST_F(OverTimeRestoreTest, RestoresAddTheRateTimesTheStepUpToTheMaximum) {
    BuffOverTimeAction hull;
    hull.buffOverTimeActionType = T::RestoreHull;
    hull.hullRestoreRate.SetAll(100.0f);
    OverTimeStep step;
    step.owner.SetGalaxy(&game.GetGalaxy());
    step.owner.hullPoints = 500.0f;
    step.Perform(hull, 0, 0.5f);
    EXPECT_FLOAT_EQ(step.owner.hullPoints, 550.0f);
    step.owner.hullPoints = 990.0f;
    step.Perform(hull, 0, 0.5f);
    EXPECT_FLOAT_EQ(step.owner.hullPoints, 1000.0f);
    // A step of 0 adds nothing but still brings a hull above its maximum down to it.
    step.owner.hullPoints = 1200.0f;
    step.Perform(hull, 0, 0.0f);
    EXPECT_FLOAT_EQ(step.owner.hullPoints, 1000.0f);

    BuffOverTimeAction antiMatter;
    antiMatter.buffOverTimeActionType = T::RestoreAntiMatter;
    antiMatter.antiMatterRestoreRate.SetAll(40.0f);
    step.owner.SetAntiMatter(100.0f);
    step.Perform(antiMatter, 2, 0.5f);
    EXPECT_FLOAT_EQ(step.owner.GetAntiMatter(), 120.0f);
    step.owner.SetAntiMatter(990.0f);
    step.Perform(antiMatter, 2, 0.5f);
    EXPECT_FLOAT_EQ(step.owner.GetAntiMatter(), 1000.0f);
    step.Perform(antiMatter, -1, 0.5f);
    EXPECT_FLOAT_EQ(step.owner.GetAntiMatter(), 1000.0f);
}

TEST(OverTimeActionStep, DisplayKindEightAndOnesOutsideTheTableAreReported) {
    BuffOverTimeAction action;
    action.buffOverTimeActionType = T::EarnCredits;
    action.earnRate.SetValue(2, 7.0f);
    EXPECT_FLOAT_EQ(action.GetDisplayValue(0, 2), 7.0f);
    EXPECT_FLOAT_EQ(action.GetDisplayValue(1, 2), 0.0f);
    ReportRecorder reports;
    EXPECT_FLOAT_EQ(action.GetDisplayValue(8, 2), 0.0f);
    EXPECT_FLOAT_EQ(action.GetDisplayValue(15, 2), 0.0f);
    EXPECT_FLOAT_EQ(action.GetDisplayValue(-1, 2), 0.0f);
    EXPECT_EQ(reports.CountAsserts(u"false"), 3);
}

}  // namespace
}  // namespace Zorv

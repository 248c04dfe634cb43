// The damage and restore kinds worked out by hand: the amount each hit is made of, who deals
// it, which description it carries and whether it may be shared; restores by the maximum and
// their refusals.
#include <gtest/gtest.h>

#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "support/ability_test_entity.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using K = BuffInstantActionType;

// Four entities with the same maximum hull but different current hulls stand for the owner, the
// two spawners and a damage source. Each test builds an action and params from the helpers,
// performs them, and reads the hits or points left on the entities.
class InstantActionHitsTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        for (AbilityTestEntity* e : {&owner, &first, &last, &source}) {
            e->SetGalaxy(&game.GetGalaxy());
            e->maxHullPoints = 1000.0f;
            e->hullPoints = 800.0f;
        }
        // The owner keeps 800, the first spawner has 300 and the last 600. With different hulls,
        // the amount of a hit tells whose hull it was worked out from.
        first.hullPoints = 300.0f;
        last.hullPoints = 600.0f;
    }
    // Level 1 matches the one table entry the tests fill in. Target and damage source are left
    // unset, so a test that needs them adds them itself.
    BuffInstantActionParams Params() {
        BuffInstantActionParams params;
        params.owner = &owner;
        params.firstSpawner = &first;
        params.lastSpawner = &last;
        params.level = 1;
        return params;
    }
    BuffInstantAction Action(K::Enum kind, float damage) {
        BuffInstantAction action;
        action.buffInstantActionType = kind;
        // Only the entry for level 1 is set, so reading the wrong level would not give the
        // expected amount.
        action.damage.SetValue(1, damage);
        action.damageAffectType = DamageAffectType::AFFECTS_ONLY_SHIELDS;
        action.damageType = DamageType::PHYSICAL;
        action.isDamageShared = true;
        return action;
    }
    // Each call starts with a fresh run state, so nothing carries over from one performance to the
    // next except what the entities hold.
    void Perform(const BuffInstantAction& action, const BuffInstantActionParams& params) {
        BuffInstantActionRunState state;
        action.Perform(state, params);
    }
    AbilityTestEntity owner, first, last, source;
};

TEST_F(InstantActionHitsTest, EachDamageKindsAmountAndAttacker) {
    struct Case {
        K::Enum kind;
        float tableValue;
        float amount;
        const Entity* attacker;
    };
    const Case cases[] = {
        {K::DoDamage, 40.0f, 40.0f, &first},
        {K::DoDamagePercOfCurrentHull, 0.25f, 200.0f, &first},    // 800 x 0.25
        {K::DoDamagePerFirstSpawnerHull, 0.5f, 150.0f, &first},   // 300 x 0.5
        {K::DoDamagePerLastSpawnerHull, 0.5f, 300.0f, &last},     // 600 x 0.5, dealt by the last spawner
    };
    // Hits and hull are reset for each case. The percentage case needs the full 800 to reach 200,
    // and the size check needs an empty list.
    for (const Case& c : cases) {
        owner.damageTaken.clear();
        owner.hullPoints = 800.0f;
        Perform(Action(c.kind, c.tableValue), Params());
        ASSERT_EQ(owner.damageTaken.size(), 1u) << c.kind;
        const auto& hit = owner.damageTaken[0];
        EXPECT_FLOAT_EQ(hit.info.m_damageAmount, c.amount) << c.kind;
        EXPECT_EQ(hit.dealer, c.attacker) << c.kind;
        EXPECT_TRUE(hit.alwaysHit);
        EXPECT_TRUE(hit.allowSharing);
        // The action sets no attack type or weapon class, so both are expected to be
        // CAPITALABILITY for each damage kind, while the affect type and damage type below are the
        // ones Action() put in.
        EXPECT_EQ(hit.info.m_enums.m_AttackType, AttackType::CAPITALABILITY);
        EXPECT_EQ(hit.info.m_enums.m_DamageAffectType, DamageAffectType::AFFECTS_ONLY_SHIELDS);
        EXPECT_EQ(hit.info.m_enums.m_DamageType, DamageType::PHYSICAL);
        EXPECT_EQ(hit.info.m_enums.m_WeaponClassType, WeaponClassType::CAPITALABILITY);
    }
}

// Here the roles turn round: the owner deals the hit and the damage source takes it.
TEST_F(InstantActionHitsTest, RetaliationHitsTheDamageSourceWithThePlainHit) {
    BuffInstantAction action = Action(K::RetaliateDamage, 0.0f);
    // The hit is the share of the damage received: 250 x 0.4 = 100. The action's own damage entry
    // is 0 and plays no part.
    action.damageRetaliationPerc.SetValue(1, 0.4f);
    BuffInstantActionParams params = Params();
    params.damageSource = &source;
    params.damageAmount = 250.0f;
    Perform(action, params);
    ASSERT_EQ(source.damageTaken.size(), 1u);
    EXPECT_FLOAT_EQ(source.damageTaken[0].info.m_damageAmount, 100.0f);
    EXPECT_EQ(source.damageTaken[0].dealer, &owner);
    EXPECT_TRUE(source.damageTaken[0].allowSharing);
    // Action() asked for AFFECTS_ONLY_SHIELDS and PHYSICAL, so this check and the next show that
    // retaliation ignores the action's own description.
    EXPECT_EQ(source.damageTaken[0].info.m_enums.m_DamageAffectType, DamageAffectType::AFFECTS_SHIELDS_AND_HULL);
    EXPECT_EQ(source.damageTaken[0].info.m_enums.m_DamageType, DamageType::ENERGY);
    EXPECT_TRUE(owner.damageTaken.empty());
    // Outside a damage trigger there is no source: nothing.
    source.damageTaken.clear();
    // Params() leaves the damage source unset. The action must then hit nobody, and must not fall
    // back to the owner.
    Perform(action, Params());
    EXPECT_TRUE(source.damageTaken.empty());
    EXPECT_TRUE(owner.damageTaken.empty());
}

TEST_F(InstantActionHitsTest, RestoresByTheirAmountOrShareOfTheMaximum) {
    struct Case {
        K::Enum kind;
        float tableValue;
        float hullAfter;
    };
    // All maximums are 1000, so both percentage kinds add 100. In the last case the table value is
    // 0 and the gain is the target's current hull: 800 + 600 = 1400, cut to 1000.
    const Case cases[] = {
        {K::RestoreHullPoints, 50.0f, 850.0f},
        {K::RestoreHullPoints, 500.0f, 1000.0f},          // up to the maximum
        {K::RestoreHullPointsPerc, 0.1f, 900.0f},          // 1000 x 0.1
        {K::RestoreHullPointsPercOfFirstSpawnerMaxHull, 0.1f, 900.0f},
        {K::GainHullEqualToTarget, 0.0f, 1000.0f},         // the target's 600 on top of 800
    };
    for (const Case& c : cases) {
        // Each case starts again from 800, otherwise the 1000 reached by the second one would hide
        // what the later ones restore.
        owner.hullPoints = 800.0f;
        BuffInstantAction action;
        action.buffInstantActionType = c.kind;
        action.hull.SetValue(1, c.tableValue);
        BuffInstantActionParams params = Params();
        // The last spawner also serves as the target, with its hull of 600.
        params.target = &last;
        Perform(action, params);
        EXPECT_FLOAT_EQ(owner.hullPoints, c.hullAfter) << c.kind << " " << c.tableValue;
    }
    // A negative amount is reported and restores nothing.
    owner.hullPoints = 800.0f;
    BuffInstantAction negative;
    negative.buffInstantActionType = K::RestoreHullPoints;
    negative.hull.SetValue(1, -50.0f);
    {
        // The recorder lives only in this block, so it counts the reports of this one call.
        ReportRecorder reports;
        Perform(negative, Params());
        EXPECT_EQ(reports.CountAsserts(u"hullPoints >= 0.0f"), 1);
    }
    EXPECT_FLOAT_EQ(owner.hullPoints, 800.0f);
    // Shields only where there are any.
    BuffInstantAction shields;
    shields.buffInstantActionType = K::RestoreShieldPoints;
    shields.shields.SetValue(1, 30.0f);
    // With a maximum of 0 the restore of 30 must leave the shields at 0. The same action then
    // gives 100 + 30 = 130 once the maximum is 200, so the refusal came from the maximum.
    owner.maxShieldPoints = 0.0f;
    owner.shieldPoints = 0.0f;
    Perform(shields, Params());
    EXPECT_FLOAT_EQ(owner.shieldPoints, 0.0f);
    owner.maxShieldPoints = 200.0f;
    owner.shieldPoints = 100.0f;
    Perform(shields, Params());
    EXPECT_FLOAT_EQ(owner.shieldPoints, 130.0f);
    BuffInstantAction shieldShare;
    shieldShare.buffInstantActionType = K::RestoreShieldPointsPerc;
    // This starts from the 130 left by the call before. The share is taken of the maximum, 200 x
    // 0.5 = 100; a share of the current shields would add 65 and stop at 195.
    shieldShare.shields.SetValue(1, 0.5f);
    Perform(shieldShare, Params());
    EXPECT_FLOAT_EQ(owner.shieldPoints, 200.0f);  // 130 + 100, cut to 200
}

}  // namespace
}  // namespace Zorv::Testing

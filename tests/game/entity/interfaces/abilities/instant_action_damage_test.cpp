// The instant actions that deal damage to their owner, pass damage on, and restore hull and
// shield points, performed on test entities that record every hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "support/ability_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using K = BuffInstantActionType;
using Testing::AbilityTestEntity;
using Testing::ReportRecorder;

// A ship with 400 of 1000 hull and 50 of 200 shields.
void MakeShip(AbilityTestEntity& ship) {
    ship.hullPoints = 400.0f;
    ship.maxHullPoints = 1000.0f;
    ship.shieldPoints = 50.0f;
    ship.maxShieldPoints = 200.0f;
}

// Fills only the owner, the spawners and the level. A test that needs a target, a damage source or
// a damage amount sets it on the returned params.
BuffInstantActionParams ParamsFor(Entity* owner, Entity* firstSpawner, Entity* lastSpawner, int level) {
    BuffInstantActionParams params;
    params.owner = owner;
    params.firstSpawner = firstSpawner;
    params.lastSpawner = lastSpawner;
    params.level = level;
    return params;
}

// Checks both the amount and the attributes of the hit that each damage kind deals to the owner.
// The spawners have different hull values, so taking the hull from the wrong entity would show up
// in the amount.
TEST(InstantActionDamage, HitsTheOwnerTakesByKind) {
    struct Case {
        K::Enum kind;
        float value;
        int level;
        float expectedAmount;
        bool fromLastSpawner;
    };
    // The first spawner has 300 hull, the last spawner 800.
    const Case cases[] = {
        {K::DoDamage, 120.0f, 2, 120.0f, false},
        {K::DoDamage, 120.0f, -1, 0.0f, false},
        {K::DoDamagePercOfCurrentHull, 0.25f, 0, 100.0f, false},
        {K::DoDamagePerFirstSpawnerHull, 0.5f, 1, 150.0f, false},
        {K::DoDamagePerLastSpawnerHull, 0.5f, 1, 400.0f, true},
    };
    // With the owner at 400 hull, 0.25 of the current hull is 100; half of the first spawner's 300
    // is 150 and half of the last spawner's 800 is 400. The row with level -1 expects an amount of
    // 0, yet the hit itself must still arrive.
    for (const Case& c : cases) {
        // Fresh entities for each row, so damageTaken starts empty and the count of one belongs to
        // this row alone.
        AbilityTestEntity owner, first, last;
        MakeShip(owner);
        first.hullPoints = 300.0f;
        last.hullPoints = 800.0f;
        BuffInstantAction action;
        action.buffInstantActionType = c.kind;
        action.damage.SetAll(c.value);
        action.damageAffectType = DamageAffectType::AFFECTS_ONLY_HULL;
        action.damageType = DamageType::PHYSICAL;
        // Must come out as allowSharing on the recorded hit.
        action.isDamageShared = true;
        BuffInstantActionRunState state;
        action.Perform(state, ParamsFor(&owner, &first, &last, c.level));
        // ASSERT instead of EXPECT, because the next line reads element 0 and must not run on an
        // empty list.
        ASSERT_EQ(owner.damageTaken.size(), 1u) << static_cast<int>(c.kind);
        const auto& hit = owner.damageTaken[0];
        EXPECT_FLOAT_EQ(hit.info.m_damageAmount, c.expectedAmount) << static_cast<int>(c.kind);
        // The dealer is the first spawner, except for the last-spawner kind, where the entity
        // whose hull sets the amount also deals the hit.
        EXPECT_EQ(hit.dealer, c.fromLastSpawner ? static_cast<Entity*>(&last) : static_cast<Entity*>(&first));
        EXPECT_EQ(hit.info.m_enums.m_AttackType, AttackType::CAPITALABILITY);
        EXPECT_EQ(hit.info.m_enums.m_DamageAffectType, DamageAffectType::AFFECTS_ONLY_HULL);
        EXPECT_EQ(hit.info.m_enums.m_DamageApplyType, DamageApplyType::BACKLOADED);
        EXPECT_EQ(hit.info.m_enums.m_DamageType, DamageType::PHYSICAL);
        EXPECT_EQ(hit.info.m_enums.m_WeaponClassType, WeaponClassType::CAPITALABILITY);
        EXPECT_TRUE(hit.alwaysHit);
        EXPECT_TRUE(hit.allowSharing);
    }
}

// Takes the damage part away from the spawner first and from the owner second, to show which kinds
// depend on which entity.
TEST(InstantActionDamage, AMissingDamagePartDealsNothing) {
    const K::Enum kinds[] = {K::DoDamage, K::DoDamagePercOfCurrentHull, K::DoDamagePerFirstSpawnerHull,
                             K::DoDamagePerLastSpawnerHull};
    for (K::Enum kind : kinds) {
        AbilityTestEntity owner, spawner;
        MakeShip(owner);
        BuffInstantAction action;
        action.buffInstantActionType = kind;
        action.damage.SetAll(10.0f);
        BuffInstantActionRunState state;
        // The spawner without a damage part stops the spawner-hull kinds only.
        spawner.hasDamage = false;
        action.Perform(state, ParamsFor(&owner, &spawner, &spawner, 0));
        const bool needsSpawner = kind == K::DoDamagePerFirstSpawnerHull || kind == K::DoDamagePerLastSpawnerHull;
        EXPECT_EQ(owner.damageTaken.size(), needsSpawner ? 0u : 1u) << static_cast<int>(kind);
        // Drops the hit from the first run, so the emptiness check below speaks only for the
        // second run.
        owner.damageTaken.clear();
        owner.hasDamage = false;
        // The spawner gets its damage part back, leaving the owner's missing part as the only
        // reason for no hit.
        spawner.hasDamage = true;
        action.Perform(state, ParamsFor(&owner, &spawner, &spawner, 0));
        EXPECT_TRUE(owner.damageTaken.empty()) << static_cast<int>(kind);
    }
    // The last-spawner kind needs its spawner.
    AbilityTestEntity owner;
    BuffInstantAction action;
    action.buffInstantActionType = K::DoDamagePerLastSpawnerHull;
    BuffInstantActionRunState state;
    ReportRecorder reports;
    // The owner doubles as first spawner, so only the last spawner is null; the action reports
    // that and deals nothing.
    action.Perform(state, ParamsFor(&owner, &owner, nullptr, 0));
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"params.lastSpawner != NULL"});
    EXPECT_TRUE(owner.damageTaken.empty());
}

// The amount is the share of the received damage, 80 * 0.5 = 40, and the roles turn round: the
// owner becomes the dealer and the source takes the hit.
TEST(InstantActionDamage, RetaliationHitsTheDamageSourceOnlyInADamageTrigger) {
    AbilityTestEntity owner, source;
    MakeShip(owner);
    MakeShip(source);
    BuffInstantAction action;
    action.buffInstantActionType = K::RetaliateDamage;
    action.damageRetaliationPerc.SetAll(0.5f);
    BuffInstantActionRunState state;
    BuffInstantActionParams params = ParamsFor(&owner, &owner, &owner, 0);
    // Outside a damage trigger there is no source.
    action.Perform(state, params);
    EXPECT_TRUE(source.damageTaken.empty());
    params.damageSource = &source;
    params.damageAmount = 80.0f;
    action.Perform(state, params);
    ASSERT_EQ(source.damageTaken.size(), 1u);
    const auto& hit = source.damageTaken[0];
    EXPECT_FLOAT_EQ(hit.info.m_damageAmount, 40.0f);
    EXPECT_EQ(hit.dealer, &owner);
    EXPECT_EQ(hit.info.m_enums.m_DamageAffectType, DamageAffectType::AFFECTS_SHIELDS_AND_HULL);
    EXPECT_EQ(hit.info.m_enums.m_DamageType, DamageType::ENERGY);
    EXPECT_TRUE(hit.allowSharing);
    // No share, no hit.
    action.damageRetaliationPerc.SetAll(0.0f);
    action.Perform(state, params);
    // Still the one hit from before. The params keep their source and amount, so the zero share
    // alone stops the second hit.
    EXPECT_EQ(source.damageTaken.size(), 1u);
    EXPECT_TRUE(owner.damageTaken.empty());
}

// Each row starts from the same ship and expects both hull and shields, so a kind that touched the
// wrong one would fail as well.
TEST(InstantActionDamage, RestoringHullAndShields) {
    struct Case {
        K::Enum kind;
        float value;
        float restorationSum;  // the owner's buff sum for the restored points
        float expectedHull;
        float expectedShields;
    };
    // Owner: hull 400/1000, shields 50/200; first spawner: maximum hull 2000; target: hull
    // 300, shields 70.
    const Case cases[] = {
        {K::RestoreHullPoints, 100.0f, 0.0f, 500.0f, 50.0f},
        {K::RestoreHullPoints, 100.0f, 0.5f, 550.0f, 50.0f},
        {K::RestoreHullPoints, 100.0f, -1.0f, 450.0f, 50.0f},  // the scalar 1/(1+1) stays positive
        {K::RestoreHullPoints, 5000.0f, 0.0f, 1000.0f, 50.0f},
        {K::RestoreHullPointsPerc, 0.1f, 0.0f, 500.0f, 50.0f},
        {K::RestoreHullPointsPercOfFirstSpawnerMaxHull, 0.1f, 0.0f, 600.0f, 50.0f},
        {K::RestoreShieldPoints, 30.0f, 0.0f, 400.0f, 80.0f},
        {K::RestoreShieldPoints, 30.0f, 1.0f, 400.0f, 110.0f},
        {K::RestoreShieldPoints, 500.0f, 0.0f, 400.0f, 200.0f},
        {K::RestoreShieldPointsPerc, 0.25f, 0.0f, 400.0f, 100.0f},
        {K::GainHullEqualToTarget, 0.0f, 0.0f, 700.0f, 50.0f},
        {K::GainShieldEqualToTarget, 0.0f, 0.0f, 400.0f, 120.0f},
    };
    // The buff sum scales the restored points, not the total: 400 + 100 * 1.5 = 550, and with a
    // sum of -1 it is 400 + 100 / 2 = 450. Shields follow the same rule, 50 + 30 * 2 = 110.
    // Results stop at the maximum, so restoring 5000 hull ends at 1000.
    for (const Case& c : cases) {
        AbilityTestEntity owner, spawner, target;
        MakeShip(owner);
        // Twice the owner's maximum, which tells the two percentage kinds apart: 0.1 of the
        // owner's 1000 gives 500 in total, 0.1 of the spawner's 2000 gives 600.
        spawner.maxHullPoints = 2000.0f;
        target.hullPoints = 300.0f;
        target.shieldPoints = 70.0f;
        // Chooses which restoration modifier receives the row's sum. A new shield kind in the
        // table has to be added here, or its sum would go to the hull modifier and leave the
        // shields unscaled.
        const bool shields = c.kind == K::RestoreShieldPoints || c.kind == K::RestoreShieldPointsPerc ||
                             c.kind == K::GainShieldEqualToTarget;
        owner.AddFloatModifier(shields ? BuffEntityModifierType::ShieldPointRestoration
                                       : BuffEntityModifierType::HullPointRestoration,
                               c.restorationSum);
        BuffInstantAction action;
        action.buffInstantActionType = c.kind;
        // Both values are filled in for every row, so the kind alone decides whether hull or
        // shields change.
        action.hull.SetAll(c.value);
        action.shields.SetAll(c.value);
        BuffInstantActionRunState state;
        BuffInstantActionParams params = ParamsFor(&owner, &spawner, &spawner, 0);
        // The gain kinds add the target's current points to the owner's: 400 + 300 = 700 hull and
        // 50 + 70 = 120 shields.
        params.target = &target;
        action.Perform(state, params);
        EXPECT_FLOAT_EQ(owner.hullPoints, c.expectedHull) << static_cast<int>(c.kind) << " " << c.value;
        EXPECT_FLOAT_EQ(owner.shieldPoints, c.expectedShields) << static_cast<int>(c.kind) << " " << c.value;
    }
}

// Covers a negative value, a zero maximum, an owner without a damage part and a target without
// one. The run state is shared by all these blocks, while entities and actions are made anew.
TEST(InstantActionDamage, RestoringEdgesReportOrDoNothing) {
    BuffInstantActionRunState state;
    // A negative hull value is reported and restores nothing.
    {
        AbilityTestEntity owner;
        MakeShip(owner);
        BuffInstantAction action;
        action.buffInstantActionType = K::RestoreHullPoints;
        action.hull.SetAll(-50.0f);
        ReportRecorder reports;
        action.Perform(state, ParamsFor(&owner, &owner, &owner, 0));
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"hullPoints >= 0.0f"});
        EXPECT_EQ(owner.hullPoints, 400.0f);
    }
    // No shields to restore when the maximum is 0.
    {
        AbilityTestEntity owner;
        MakeShip(owner);
        owner.maxShieldPoints = 0.0f;
        BuffInstantAction action;
        action.buffInstantActionType = K::RestoreShieldPoints;
        action.shields.SetAll(50.0f);
        action.Perform(state, ParamsFor(&owner, &owner, &owner, 0));
        // The 50 points stay as they were: nothing is added, and they are not cut down to the
        // maximum of 0 either.
        EXPECT_EQ(owner.shieldPoints, 50.0f);
    }
    // Every restoring kind needs the owner's damage part.
    const K::Enum kinds[] = {K::RestoreHullPoints, K::RestoreHullPointsPerc,
                             K::RestoreHullPointsPercOfFirstSpawnerMaxHull, K::RestoreShieldPoints,
                             K::RestoreShieldPointsPerc};
    for (K::Enum kind : kinds) {
        AbilityTestEntity owner;
        MakeShip(owner);
        // The entity keeps its hull and shield numbers but no longer offers the damage part, so
        // the checks below can still read the fields directly.
        owner.hasDamage = false;
        BuffInstantAction action;
        action.buffInstantActionType = kind;
        action.hull.SetAll(10.0f);
        action.shields.SetAll(10.0f);
        ReportRecorder reports;
        action.Perform(state, ParamsFor(&owner, &owner, &owner, 0));
        // Exactly one report per kind, and it concerns the owner, who is also both spawners here.
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"params.owner->GetIDamagePtr() != NULL"});
        EXPECT_EQ(owner.hullPoints, 400.0f);
        EXPECT_EQ(owner.shieldPoints, 50.0f);
    }
    // Gaining from a target without a damage part changes nothing.
    AbilityTestEntity owner, target;
    MakeShip(owner);
    target.hasDamage = false;
    BuffInstantAction action;
    action.buffInstantActionType = K::GainHullEqualToTarget;
    BuffInstantActionParams params = ParamsFor(&owner, &owner, &owner, 0);
    params.target = &target;
    action.Perform(state, params);
    EXPECT_EQ(owner.hullPoints, 400.0f);
}

// Calls the damage part directly, without an instant action or a buff sum. Negative amounts are
// reported and leave the points alone.
TEST(DamagePart, AddingPointsRejectsNegativeAmountsAndCapsShields) {
    AbilityTestEntity ship;
    MakeShip(ship);
    {
        ReportRecorder reports;
        ship.AddHullPoints(-5.0f);
        ship.AddShieldPoints(-5.0f, 1.0f);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments; the lists with a single entry elsewhere do not need them.
        EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"addHullPoints >= 0.0f", u"addShieldPoints >= 0.0f"}));
    }
    EXPECT_EQ(ship.hullPoints, 400.0f);
    EXPECT_EQ(ship.shieldPoints, 50.0f);
    // 400 + 900 would be 1300, so the maximum of 1000 cuts it.
    ship.AddHullPoints(900.0f);
    EXPECT_EQ(ship.hullPoints, ship.GetMaxHullPoints());  // capped at the maximum
    // The second argument scales the amount: 50 + 100 * 2 would be 250, and the cap leaves 200.
    ship.AddShieldPoints(100.0f, 2.0f);
    EXPECT_EQ(ship.shieldPoints, 200.0f);
}

}  // namespace
}  // namespace Zorv

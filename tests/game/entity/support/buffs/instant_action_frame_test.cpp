// The performer's frame from outside: kinds it does not perform, a missing level, and the
// amount scalar's factors.
#include <gtest/gtest.h>

#include "game/entity/support/buffs/buff_amount_scalar.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "support/ability_test_entity.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using K = BuffInstantActionType;
using S = BuffAmountScalarType;

// One entity fills all three roles. The owner may be null, which the scalar test uses; target and
// damage source keep their defaults.
BuffInstantActionParams ParamsFor(Entity* owner, int level) {
    BuffInstantActionParams params;
    params.owner = owner;
    params.firstSpawner = owner;
    params.lastSpawner = owner;
    params.level = level;
    return params;
}

// Each kind must raise exactly one report and leave damage, antimatter and buffs as they were.
TEST(InstantActionFrame, KindsOutsideTheTableAndTheWeaponFiredKindAreReportedAndDoNothing) {
    HeadlessGame game;
    AbilityTestEntity owner;
    owner.maxHullPoints = owner.hullPoints = 1000.0f;
    owner.SetAntiMatter(10.0f);
    // The first three are numbers cast to the enum. The last is a named kind that Perform must
    // refuse in the same way.
    for (int kind : {-1, 118, 500, static_cast<int>(K::ApplyBuffToSelfOnWeaponFired)}) {
        BuffInstantAction action;
        action.buffInstantActionType = static_cast<K::Enum>(kind);
        // Both amounts are non-zero, so a kind performed by mistake would show as a hit or as
        // antimatter other than 10.
        action.damage.SetAll(100.0f);
        action.antiMatter.SetAll(100.0f);
        BuffInstantActionRunState state;
        // A new recorder for each kind restarts the count, so one kind reporting twice cannot hide
        // another that reports nothing.
        ReportRecorder reports;
        action.Perform(state, ParamsFor(&owner, 0));
        EXPECT_EQ(reports.CountAsserts(u"false"), 1) << kind;
        EXPECT_TRUE(owner.damageTaken.empty()) << kind;
        EXPECT_FLOAT_EQ(owner.GetAntiMatter(), 10.0f) << kind;
        EXPECT_TRUE(owner.GetAddedBuffs().IsEmpty()) << kind;
    }
}

// Performs the same action at level -1 and then at level 2. The second call proves that the zero
// came from the level and not from an action that deals no damage anyway.
TEST(InstantActionFrame, WithoutALevelDamageIsZero) {
    HeadlessGame game;
    AbilityTestEntity owner;
    owner.maxHullPoints = owner.hullPoints = 1000.0f;
    BuffInstantAction action;
    action.buffInstantActionType = K::DoDamage;
    action.damage.SetAll(100.0f);
    action.damageAffectType = DamageAffectType::AFFECTS_ONLY_HULL;
    action.damageType = DamageType::ENERGY;
    BuffInstantActionRunState state;
    action.Perform(state, ParamsFor(&owner, -1));
    float dealt = 0.0f;
    // Summing accepts both outcomes: no hit at all, or a hit of 0.
    for (const auto& d : owner.damageTaken) dealt += d.info.m_damageAmount;
    EXPECT_FLOAT_EQ(dealt, 0.0f);
    action.Perform(state, ParamsFor(&owner, 2));
    // Stops the test here if nothing was hit, since back() on an empty vector is undefined.
    ASSERT_FALSE(owner.damageTaken.empty());
    EXPECT_FLOAT_EQ(owner.damageTaken.back().info.m_damageAmount, 100.0f);
    EXPECT_TRUE(owner.damageTaken.back().alwaysHit);
}

TEST(InstantActionFrame, TheAmountScalarsFactors) {
    HeadlessGame game;
    AbilityTestEntity owner;
    EXPECT_FLOAT_EQ(GetBuffAmountScalar(S::Flat, ParamsFor(&owner, 0)), 1.0f);
    // No planet to be or to orbit: no population.
    EXPECT_FLOAT_EQ(GetBuffAmountScalar(S::PerOwnerPlanetPopulation, ParamsFor(&owner, 0)), 0.0f);
    // No owner: one slot.
    EXPECT_FLOAT_EQ(GetBuffAmountScalar(S::PerOwnerShipSlot, ParamsFor(nullptr, 0)), 1.0f);
    // Created after the first three calls, so the total of 3 at the end belongs to the calls
    // below, one report each.
    ReportRecorder reports;
    // An owner that is no frigate, capital ship or titan, and a value outside the list.
    EXPECT_FLOAT_EQ(GetBuffAmountScalar(S::PerOwnerShipSlot, ParamsFor(&owner, 0)), 1.0f);
    // Values on both sides of the list fall back to a factor of 1, which leaves an amount
    // unscaled, and not to 0, which would cancel it.
    EXPECT_FLOAT_EQ(GetBuffAmountScalar(-1, ParamsFor(&owner, 0)), 1.0f);
    EXPECT_FLOAT_EQ(GetBuffAmountScalar(17, ParamsFor(&owner, 0)), 1.0f);
    EXPECT_EQ(reports.CountAsserts(u"false"), 3);
}

}  // namespace
}  // namespace Zorv::Testing

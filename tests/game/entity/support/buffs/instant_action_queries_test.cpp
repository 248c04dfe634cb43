// The condition test of instant actions triggered on a condition, and the values the ability
// info card shows for an action.
#include <gtest/gtest.h>

#include "game/entity/support/buffs/buff_instant_action.h"
#include "support/ability_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using C = InstantActionConditionType;
using K = BuffInstantActionType;
using Testing::AbilityTestEntity;
using Testing::ReportRecorder;

// Each row gets a fresh owner, so no hull or antimatter carries over from one condition to the
// next.
TEST(InstantActionCondition, HullAndAntimatterThresholds) {
    struct Case {
        C::Enum condition;
        float amount;
        float hull, maxHull, antimatter;
        bool expected;
    };
    // The bounds differ. The hull fraction test includes its limit: 50 / 100 = 0.5 holds at 0.5,
    // while 50.1 / 100 = 0.501 does not. Both greater-than tests exclude theirs, so a hull of 100
    // fails against 100 and antimatter of 30 fails against 30. Invalid and Count, which name no
    // condition, come out false.
    const Case cases[] = {
        {C::IfOwnerHasHullLessThanPerc, 0.5f, 50.0f, 100.0f, 0.0f, true},
        {C::IfOwnerHasHullLessThanPerc, 0.5f, 50.1f, 100.0f, 0.0f, false},
        {C::IfOwnerHasHullLessThanPerc, 0.0f, 10.0f, 0.0f, 0.0f, true},  // no maximum: fraction 0
        {C::IfOwnerHasHullGreaterThan, 100.0f, 100.0f, 200.0f, 0.0f, false},
        {C::IfOwnerHasHullGreaterThan, 100.0f, 100.5f, 200.0f, 0.0f, true},
        {C::IfOwnerHasAntimatterGreaterThan, 30.0f, 0.0f, 0.0f, 30.0f, false},
        {C::IfOwnerHasAntimatterGreaterThan, 30.0f, 0.0f, 0.0f, 31.0f, true},
        {C::Invalid, 0.0f, 100.0f, 100.0f, 100.0f, false},
        {static_cast<C::Enum>(C::Count), 0.0f, 100.0f, 100.0f, 100.0f, false},
    };
    for (const Case& c : cases) {
        AbilityTestEntity owner;
        owner.hullPoints = c.hull;
        owner.maxHullPoints = c.maxHull;
        owner.SetAntiMatter(c.antimatter);
        BuffInstantAction action;
        action.instantActionConditionType = c.condition;
        // Filled for all levels, because the query below asks at level 2.
        action.conditionAmount.SetAll(c.amount);
        // The arguments after the owner are the first spawner, the target and the level. The
        // conditions in this table look at the owner alone, so both other entities may be null.
        EXPECT_EQ(action.IsConditionMet(&owner, nullptr, nullptr, 2), c.expected)
            << static_cast<int>(c.condition) << " " << c.amount;
    }
    // Without the part the condition does not hold.
    AbilityTestEntity bare;
    bare.hasDamage = false;
    bare.hasPool = false;
    // Well above the threshold of 1 set below, so the antimatter condition can fail only because
    // the pool is missing. Likewise a fraction limit of 1 would accept a hull at or below its
    // maximum, if there were a damage part to read.
    bare.SetAntiMatter(100.0f);
    BuffInstantAction action;
    action.instantActionConditionType = C::IfOwnerHasHullLessThanPerc;
    action.conditionAmount.SetAll(1.0f);
    EXPECT_FALSE(action.IsConditionMet(&bare, nullptr, nullptr, 0));
    action.instantActionConditionType = C::IfOwnerHasAntimatterGreaterThan;
    EXPECT_FALSE(action.IsConditionMet(&bare, nullptr, nullptr, 0));
}

// The condition compares totalPendingDamage with GetEffectiveHitPoints and ignores
// conditionAmount, which is left unset here. The limit is included: 149.9 pending against 150 does
// not hold, 150 does.
TEST(InstantActionCondition, AboutToDieWhenTheDamageOnItsWayReachesTheEffectiveHitPoints) {
    // Without armour or mitigation the effective hit points are hull plus shields: 150.
    AbilityTestEntity owner;
    owner.hullPoints = 100.0f;
    owner.maxHullPoints = 100.0f;
    owner.shieldPoints = 50.0f;
    owner.maxShieldPoints = 50.0f;
    BuffInstantAction action;
    action.instantActionConditionType = C::IfOwnerIsAboutToDie;
    // Checked on its own first, so that a change in how hit points are worked out shows up here
    // and not as a puzzling failure of the condition.
    const float effective = owner.GetEffectiveHitPoints();
    EXPECT_FLOAT_EQ(effective, 150.0f);
    owner.totalPendingDamage = 0.0f;
    EXPECT_FALSE(action.IsConditionMet(&owner, nullptr, nullptr, 0));
    owner.totalPendingDamage = 149.9f;
    EXPECT_FALSE(action.IsConditionMet(&owner, nullptr, nullptr, 0));
    owner.totalPendingDamage = 150.0f;
    EXPECT_TRUE(action.IsConditionMet(&owner, nullptr, nullptr, 0));
    // No damage part: never about to die, and no report.
    ReportRecorder reports;
    // The recorder is already in place when this owner is queried, so a report about the missing
    // part would be caught.
    AbilityTestEntity bare;
    bare.hasDamage = false;
    EXPECT_FALSE(action.IsConditionMet(&bare, nullptr, nullptr, 0));
    EXPECT_TRUE(reports.IsEmpty());
}

// A missing first spawner and a missing target are treated differently: the first fails with a
// report, the second fails silently.
TEST(InstantActionCondition, FirstSpawnerConditionsWithoutASpawnerReportAndFail) {
    BuffInstantAction action;
    action.instantActionConditionType = C::IfFirstSpawnerHasHullGreaterThan;
    AbilityTestEntity owner;
    AbilityTestEntity spawner;
    // The condition amount is left at its default, so this row also relies on that default being
    // below 10.
    spawner.hullPoints = 10.0f;
    EXPECT_TRUE(action.IsConditionMet(&owner, &spawner, nullptr, 0));
    ReportRecorder reports;
    EXPECT_FALSE(action.IsConditionMet(&owner, nullptr, nullptr, 0));
    // The whole list is compared, so exactly one report with exactly this text is expected;
    // rewording the assert in the action breaks this test and the antimatter one below.
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"buff->GetIBuffPtr()->GetFirstSpawner() != NULL"});
    // Cleared so that the final emptiness check covers just the target condition.
    reports.Clear();
    action.instantActionConditionType = C::IfTargetIsNotMinorFactionOwned;
    EXPECT_FALSE(action.IsConditionMet(&owner, nullptr, nullptr, 0));
    // The spawner object stands in as the target here, in the third argument. The first spawner is
    // null in both calls, and since nothing is reported, this condition does not ask for one.
    EXPECT_TRUE(action.IsConditionMet(&owner, nullptr, &spawner, 0));
    EXPECT_TRUE(reports.IsEmpty());
}

// The first spawner's antimatter is read from the first spawner's pool, not the owner's; a
// first spawner without a pool does not hold; without a first spawner it reports and fails.
TEST(InstantActionCondition, TheFirstSpawnersAntimatterIsItsOwn) {
    BuffInstantAction action;
    action.instantActionConditionType = C::IfFirstSpawnerHasAntimatterGreaterThan;
    action.conditionAmount.SetAll(30.0f);
    AbilityTestEntity owner;
    AbilityTestEntity spawner;
    // The owner's 100 would pass the threshold of 30, so a false result proves that the spawner's
    // 30 was read. The amounts are then reversed, 0 for the owner and 31 for the spawner, to prove
    // the same from the other side.
    owner.SetAntiMatter(100.0f);
    spawner.SetAntiMatter(30.0f);
    EXPECT_FALSE(action.IsConditionMet(&owner, &spawner, nullptr, 0)) << "30 is not above 30";
    spawner.SetAntiMatter(31.0f);
    owner.SetAntiMatter(0.0f);
    EXPECT_TRUE(action.IsConditionMet(&owner, &spawner, nullptr, 0));
    // The spawner still holds 31, which passed a moment ago, so the missing pool alone turns the
    // result to false.
    spawner.hasPool = false;
    EXPECT_FALSE(action.IsConditionMet(&owner, &spawner, nullptr, 0));
    ReportRecorder reports;
    EXPECT_FALSE(action.IsConditionMet(&owner, nullptr, nullptr, 0));
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"buff->GetIBuffPtr()->GetFirstSpawner() != NULL"});
}

TEST(InstantActionDisplayValue, KindsAndTheirMembers) {
    struct Case {
        K::Enum kind;
        int valueKind;
        float expected;
    };
    // Rows pair an action kind with the number of an info card value. One action may show under
    // several: DoDamageToPlanet gives its damage under 1 and its population amount under 7. A
    // value that does not belong to the action, such as 2 for DoDamage, shows 0, and so do the
    // numbers 30 and -1.
    const Case cases[] = {
        {K::DoDamage, 1, 11.0f},           {K::DoDamageToPlanet, 1, 11.0f},  {K::DoDamageToPlanet, 7, 33.0f},
        {K::DoDamage, 2, 0.0f},            {K::RestoreAntiMatter, 10, 44.0f}, {K::RemoveAntiMatter, 12, 44.0f},
        {K::RestoreHullPoints, 15, 55.0f}, {K::RestoreShieldPoints, 18, 66.0f}, {K::RetaliateDamage, 6, 77.0f},
        {K::DoDamage, 30, 0.0f},           {K::DoDamage, -1, 0.0f},          {K::GiveCreditsToPlayer, 22, 88.0f},
    };
    for (const Case& c : cases) {
        BuffInstantAction action;
        action.buffInstantActionType = c.kind;
        // Every member gets a different number and is filled at level 2 only, so reading the wrong
        // member or the wrong level cannot give the expected result.
        action.damage.SetValue(2, 11.0f);
        action.populationAmount.SetValue(2, 33.0f);
        action.antiMatter.SetValue(2, 44.0f);
        action.hull.SetValue(2, 55.0f);
        action.shields.SetValue(2, 66.0f);
        action.damageRetaliationPerc.SetValue(2, 77.0f);
        action.credits.SetValue(2, 88.0f);
        EXPECT_EQ(action.GetDisplayValue(c.valueKind, 2), c.expected)
            << static_cast<int>(c.kind) << " kind " << c.valueKind;
        // A level below 0 shows 0 for every row, even where the value belongs to the action.
        EXPECT_EQ(action.GetDisplayValue(c.valueKind, -1), 0.0f);
    }
    // Credits given per planet population show under no credits value.
    BuffInstantAction give;
    give.buffInstantActionType = K::GiveResourceToPlayer;
    give.resourceType = Resource::Credits;
    give.resourceAmount.SetAll(12.0f);
    // Value 22 is for flat credits and 23 for credits per ship slot, as the table in the next test
    // shows; a scalar by planet population fits neither, so both stay at 0.
    give.resourceAmountScalarType = BuffAmountScalarType::PerOwnerPlanetPopulation;
    EXPECT_EQ(give.GetDisplayValue(22, 0), 0.0f);
    EXPECT_EQ(give.GetDisplayValue(23, 0), 0.0f);
    give.resourceAmountScalarType = BuffAmountScalarType::Flat;
    EXPECT_EQ(give.GetDisplayValue(22, 0), 12.0f);
    // The resource picks the value as well: the same flat amount moves from 22 to 25 once it is
    // crystal.
    give.resourceType = Resource::Crystal;
    EXPECT_EQ(give.GetDisplayValue(25, 0), 12.0f);
}

// Every value kind of the info card against the kind of action it shows and the member it
// reads; each member holds its own number at level 1, so a wrong member shows another number.
TEST(InstantActionDisplayValue, EveryValueKindReadsItsOwnMember) {
    using S = BuffAmountScalarType;
    // The two scalars and the resource are part of each row because the action kind alone does not
    // settle the value: they separate 7 from 8, 22 from 23 and 24 from 25. Rows whose action gives
    // no resource leave it Invalid.
    struct Case {
        int valueKind;
        K::Enum kind;
        S::Enum populationScalar;
        Resource::Enum resource;
        S::Enum resourceScalar;
        float expected;
    };
    // Several values share a member: 1 to 5 all read the damage, told apart by the action kind,
    // and 20 reads the resource amount just as 22 to 25 do. Flat and percentage forms are kept
    // apart, so RestoreHullPoints shows nothing under 16, where RestoreHullPointsPerc shows its
    // hull amount.
    const Case cases[] = {
        {0, K::DoAllegianceChangeToPlanet, S::Flat, Resource::Invalid, S::Flat, 1.0f},
        {1, K::DoDamage, S::Flat, Resource::Invalid, S::Flat, 1.0f},
        {2, K::DoDamagePercOfCurrentHull, S::Flat, Resource::Invalid, S::Flat, 1.0f},
        {3, K::DoDamagePerFirstSpawnerHull, S::Flat, Resource::Invalid, S::Flat, 1.0f},
        {3, K::DoDamagePerLastSpawnerHull, S::Flat, Resource::Invalid, S::Flat, 1.0f},
        {4, K::DoDamagePerLastSpawnerPopulation, S::Flat, Resource::Invalid, S::Flat, 1.0f},
        {5, K::DoDamagePerEntityInRadius, S::Flat, Resource::Invalid, S::Flat, 1.0f},
        {6, K::RetaliateDamage, S::Flat, Resource::Invalid, S::Flat, 2.0f},
        {7, K::RemovePlanetPopulation, S::Flat, Resource::Invalid, S::Flat, 3.0f},
        {7, K::RemovePlanetPopulation, S::PerOwnerPlanetPopulation, Resource::Invalid, S::Flat, 0.0f},
        {8, K::RemovePlanetPopulation, S::PerOwnerPlanetPopulation, Resource::Invalid, S::Flat, 3.0f},
        {8, K::RemovePlanetPopulation, S::Flat, Resource::Invalid, S::Flat, 0.0f},
        {9, K::RemoveAntiMatterPerc, S::Flat, Resource::Invalid, S::Flat, 4.0f},
        {11, K::RestoreAntiMatterPerc, S::Flat, Resource::Invalid, S::Flat, 4.0f},
        {13, K::StealAntiMatterForFirstSpawner, S::Flat, Resource::Invalid, S::Flat, 4.0f},
        {14, K::ConvertDamageToAntiMatter, S::Flat, Resource::Invalid, S::Flat, 5.0f},
        {16, K::RestoreHullPointsPerc, S::Flat, Resource::Invalid, S::Flat, 6.0f},
        {17, K::RestoreHullPointsPercOfFirstSpawnerMaxHull, S::Flat, Resource::Invalid, S::Flat, 6.0f},
        {19, K::RestoreShieldPointsPerc, S::Flat, Resource::Invalid, S::Flat, 7.0f},
        {20, K::RetaliateBounty, S::Flat, Resource::Invalid, S::Flat, 8.0f},
        {21, K::SpawnResourceExtractors, S::Flat, Resource::Invalid, S::Flat, 9.0f},
        {22, K::GiveResourceToPlayer, S::Flat, Resource::Credits, S::Flat, 8.0f},
        {22, K::GiveResourceToPlayer, S::Flat, Resource::Credits, S::PerOwnerShipSlot, 0.0f},
        {23, K::GiveResourceToPlayer, S::Flat, Resource::Credits, S::PerOwnerShipSlot, 8.0f},
        {24, K::GiveResourceToPlayer, S::Flat, Resource::Metal, S::Flat, 8.0f},
        {24, K::GiveResourceToPlayer, S::Flat, Resource::Crystal, S::Flat, 0.0f},
        {25, K::GiveResourceToPlayer, S::Flat, Resource::Crystal, S::Flat, 8.0f},
        {26, K::DoScuttle, S::Flat, Resource::Invalid, S::Flat, 10.0f},
        {27, K::ApplyRelationshipModifierToOwnerOfPlanetInCurrentGravityWell, S::Flat, Resource::Invalid, S::Flat,
         11.0f},
        // A kind shown under another value kind shows nothing there.
        {1, K::DoDamagePercOfCurrentHull, S::Flat, Resource::Invalid, S::Flat, 0.0f},
        {16, K::RestoreHullPoints, S::Flat, Resource::Invalid, S::Flat, 0.0f},
        {9, K::RemoveAntiMatter, S::Flat, Resource::Invalid, S::Flat, 0.0f},
    };
    for (const Case& c : cases) {
        BuffInstantAction action;
        action.buffInstantActionType = c.kind;
        action.populationAmountScalarType = c.populationScalar;
        action.resourceType = c.resource;
        action.resourceAmountScalarType = c.resourceScalar;
        action.damage.SetValue(1, 1.0f);
        action.damageRetaliationPerc.SetValue(1, 2.0f);
        action.populationAmount.SetValue(1, 3.0f);
        action.antiMatter.SetValue(1, 4.0f);
        action.antiMatterFromDamagePerc.SetValue(1, 5.0f);
        action.hull.SetValue(1, 6.0f);
        action.shields.SetValue(1, 7.0f);
        action.resourceAmount.SetValue(1, 8.0f);
        action.spawnCount.SetValue(1, 9.0f);
        action.scuttleRefundPercentage.SetValue(1, 10.0f);
        action.relationshipIncrease.SetValue(1, 11.0f);
        // No row expects 12. It is a decoy: GiveResourceToPlayer under 22 must show the resource
        // amount of 8, not this member, which the previous test reads for GiveCreditsToPlayer.
        action.credits.SetValue(1, 12.0f);
        EXPECT_EQ(action.GetDisplayValue(c.valueKind, 1), c.expected)
            << "value kind " << c.valueKind << " action " << static_cast<int>(c.kind);
        // The same query one level lower must give 0, which shows that the level passed in selects
        // the entry.
        EXPECT_EQ(action.GetDisplayValue(c.valueKind, 0), 0.0f) << "level 0 holds nothing";
    }
}

TEST(InstantActionDisplayValue, ShipsSpawnedCountOnlyFixedRequiredShips) {
    BuffInstantAction action;
    action.buffInstantActionType = K::SpawnShipsAtPlanet;
    action.spawnShipsHyperspaceSpawnType = HyperspaceSpawnType::MinorFactionScoutRaid;
    SpawnShipsWithInternalFleetPoints entry;
    entry.maxFleetPoints = 14.0f;
    SpawnShipsRequiredEntity two;
    // Equal minimum and maximum make the count fixed, which is what allows it to be added up: 2 +
    // 3 = 5 under value 29.
    two.minCount = two.maxCount = 2;
    SpawnShipsRequiredEntity three;
    three.minCount = three.maxCount = 3;
    entry.requiredShips.Add(two);
    entry.requiredShips.Add(three);
    // The list is indexed by level, so a single entry covers level 0 alone.
    action.spawnShips.push_back(entry);
    EXPECT_EQ(action.GetDisplayValue(29, 0), 5.0f);
    EXPECT_EQ(action.GetDisplayValue(28, 0), 14.0f);
    // A level without its entry shows nothing.
    EXPECT_EQ(action.GetDisplayValue(29, 1), 0.0f);
    // Fleet points under value 28 depend on the spawn type: the same entry with 14 points shows
    // them for a minor faction scout raid but not for a pirate raid.
    action.spawnShipsHyperspaceSpawnType = HyperspaceSpawnType::PirateRaid;
    EXPECT_EQ(action.GetDisplayValue(28, 0), 0.0f);
    // A range of 3 to 4 has no single number to show, and the whole sum drops to 0 instead of
    // counting just the 2 fixed ships.
    action.spawnShips[0].requiredShips[1].maxCount = 4;
    EXPECT_EQ(action.GetDisplayValue(29, 0), 0.0f);
    // Back to a fixed count, so that the random ship added next is the sole reason for the 0 that
    // follows.
    action.spawnShips[0].requiredShips[1].maxCount = 3;
    action.spawnShips[0].randomShips.Add(SpawnShipsRandomEntity());
    EXPECT_EQ(action.GetDisplayValue(29, 0), 0.0f);
    action.buffInstantActionType = K::DoDamage;
    EXPECT_EQ(action.GetDisplayValue(29, 0), 0.0f);
}

}  // namespace
}  // namespace Zorv

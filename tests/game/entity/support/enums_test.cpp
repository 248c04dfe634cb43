// The enumerations of the entity layer and the buff system: names both ways, "Invalid", the
// report for unknown names, and the classifications of the instant-action kinds.
#include <gtest/gtest.h>

#include <string>

#include "game/core/archive_helpers.h"
#include "game/entity/support/buffs/buff_effect_attach_info.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/buffs/buff_periodic_action.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/price.h"
#include "game/entity/support/spawn_ships.h"
#include "game/entity/support/combat/target_filter.h"
#include "game/entity/support/combat/weapon_effects_def.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/research/research_enums.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Looks text up the way the archive code does by handing all parts of the table to ToEnum. The
// type name matters because failure reports quote it. The result is the value's index, or -1 both
// for "Invalid" and for a name the table lacks.
int Convert(const EnumNames& names, const Char* text) {
    return StringConvert::ToEnum(text, names.count, names.toName, names.typeName);
}

// Every enumeration with its value count and a few values at fixed places.
struct EnumCase {
    // Points at the static table of the enumeration, so one enumeration can fill several rows,
    // each pinning another value.
    const EnumNames* names;
    int count;
    int value;
    const char16_t* name;
};

TEST(EntityEnumsTest, ValuesAndNamesMatchBothWays) {
    // Most rows pin the last value, so the count and the index check each other: ArmorType has 9
    // names and "Titan" is 8. Long tables get a row further in as well. A name inserted before
    // "ColonizePlanet" would move it from 41 to 42 and fail here, even if the count in the row had
    // been updated.
    const EnumCase cases[] = {
        {&ArmorType::kNames, 9, 8, u"Titan"},
        {&AttackType::kNames, 11, 10, u"CORVETTE"},
        {&CapitalShipRoleType::kNames, 1, 0, u"COLONY"},
        {&DamageAffectType::kNames, 3, 2, u"AFFECTS_SHIELDS_AND_HULL"},
        {&DamageApplyType::kNames, 2, 1, u"OVERTIME"},
        {&DamageType::kNames, 2, 1, u"PHYSICAL"},
        {&FrigateRoleType::kNames, 21, 2, u"Lrm"},
        {&FrigateRoleType::kNames, 21, 20, u"MinorFactionCapturer"},
        {&MissionType::kNames, 10, 9, u"CaptureMinorFaction"},
        {&PlanetModuleRoleType::kNames, 20, 18, u"SPACEMINE"},
        {&StarBaseUpgradePropertyType::kNames, 23, 22, u"AbilityDLevel"},
        {&StarBaseUpgradeBoolPropertyType::kNames, 2, 0, u"CanPreventEnemyColonize"},
        {&TitanUpgradePropertyType::kNames, 13, 8, u"AbilityCooldownRate"},
        {&TitanUpgradeBoolPropertyType::kNames, 2, 0, u"CanPreventEnemyColonize"},
        {&WeaponBank::kNames, 4, 3, u"RIGHT"},
        {&WeaponClassType::kNames, 22, 7, u"ION"},
        {&WeaponClassType::kNames, 22, 21, u"PHASECANNON"},
        {&WeaponType::kNames, 3, 2, u"Projectile"},
        {&UnitSoundType::kNames, 5, 4, u"ONSTARTPHASEJUMP"},
        {&TriggerEventType::kNames, 8, 7, u"ON_ENTITYTYPE_CREATED"},
        {&TriggerActionType::kNames, 9, 8, u"SPAWN_UNITTYPE_A_NEAR_B"},
        {&BuffInstantActionType::kNames, 118, 117, u"ChangePlayerIndexToNeutral"},
        {&BuffInstantActionType::kNames, 118, 41, u"ColonizePlanet"},
        {&BuffInstantActionType::kNames, 118, 102, u"PlayPersistantBeamEffect"},
        {&BuffAmountScalarType::kNames, 3, 2, u"PerOwnerPlanetPopulation"},
        {&BuffOverTimeActionType::kNames, 18, 17, u"DoDamageAndGiveResourceCostPerc"},
        {&BuffEntityModifierType::kNames, 64, 63, u"EnemyCultureSpread"},
        {&BuffEntityModifierType::kNames, 64, 13, u"ChanceToBeNotOptimallyTargetted"},
        {&BuffEntityBoolModifierType::kNames, 39, 38, u"PreventDeath"},
        {&BuffEntityBoolModifierType::kNames, 39, 24, u"ImmuneToNonUltimateDisable"},
        {&BuffFinishConditionType::kNames, 29, 28, u"TargetOwnerIsHostile"},
        {&InstantActionTriggerType::kNames, 12, 11, u"AlwaysPerform"},
        {&InstantActionConditionType::kNames, 15, 14, u"IfTargetIsNotMinorFactionOwned"},
        {&OnReapplyDuplicateType::kNames, 2, 1, u"PrioritizeNewBuffs"},
        {&BuffStackingLimitType::kNames, 2, 1, u"PerPlayer"},
        {&BuffExclusivityForAIType::kNames, 3, 2, u"NotExclusive"},
        {&ImpactOffsetType::kNames, 4, 3, u"RandomSpatialRadius"},
        {&TargetCentricEffectPointSpawnInfo::SpawnType::kNames, 2, 1, u"RandomFromUp"},
        {&BuffPeriodicAction::ActionCountType::kNames, 2, 0, u"Infinite"},
        {&BuffEffectAttachType::kNames, 4, 3, u"Ability"},
        {&WeaponEffectOriginType::kNames, 2, 1, u"Target"},
        {&HyperspaceSpawnType::kNames, 10, 9, u"FromFactories"},
        {&Resource::kNames, 3, 2, u"Crystal"},
        {&TargetOwnership::kNames, 7, 6, u"UncontrolledMinorFaction"},
        {&TargetObject::kNames, 13, 12, u"Corvette"},
        {&TargetSpace::kNames, 2, 1, u"Phase"},
        {&TargetConstraint::kNames, 50, 49, u"NotIsOutlaw"},
        {&IAbilityDef::LevelSourceType::kNames, 8, 7, u"TitanUpgradeLevel"},
        {&AIUseTime::kNames, 27, 26, u"OnlyIfOwnTitan"},
        {&AIUseTargetCondition::kNames, 13, 12, u"HasBuff"},
        {&UseCostType::kNames, 9, 8, u"ResourcesAndMustHaveShipSlots"},
        {&ResearchFloatModifierType::kNames, 145, 144, u"WeaponTargetsPerBankAdjustmentCapitalShipsOrStarbases"},
        {&ResearchFloatModifierType::kNames, 145, 93, u"MutinanceLevel"},
    };
    // Stands outside the loop so that it gathers the reports of every row for the one check at the
    // end.
    ReportRecorder reports;
    for (const EnumCase& c : cases) {
        EXPECT_EQ(c.names->count, c.count) << c.names->typeName;
        // This has to be an ASSERT: the next line builds a string from the pointer, which is
        // undefined for null.
        ASSERT_NE(c.names->toName(c.value), nullptr) << c.names->typeName;
        EXPECT_EQ(std::u16string(c.names->toName(c.value)), c.name) << c.names->typeName;
        EXPECT_EQ(Convert(*c.names, c.name), c.value) << c.names->typeName;
        // -1 is the one value outside 0 to count - 1 that still has a name.
        EXPECT_EQ(std::u16string(c.names->toName(-1)), u"Invalid") << c.names->typeName;
        // Every value of the table converts back to itself.
        for (int v = 0; v < c.names->count; ++v) EXPECT_EQ(Convert(*c.names, c.names->toName(v)), v);
    }
    // Covers the lookups of -1 too: asking for the name of Invalid is an ordinary request and
    // raises no report.
    EXPECT_TRUE(reports.IsEmpty());
}

// Tests both sides of the accepted range, which runs from -1 to count - 1. With 118 instant
// actions the last name is at 117, so 118 is the first value too high, and -2 is the first one too
// low. Callers get a null pointer here, not the text "Invalid".
TEST(EntityEnumsTest, ValuesOutsideTheTableReportAndHaveNoName) {
    ReportRecorder reports;
    EXPECT_EQ(BuffInstantActionType::ToString(118), nullptr);
    EXPECT_EQ(WeaponBank::ToString(-2), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

// Matching is exact in case. "invalid" is not the reserved word "Invalid", and "Colony" does not
// find COLONY, so both end as -1 with a report. The result alone therefore cannot tell a
// deliberate Invalid from a misspelt name; the report can.
TEST(EntityEnumsTest, InvalidIsSilentAndOtherUnknownNamesAreReportedWithTheTypeName) {
    ReportRecorder reports;
    EXPECT_EQ(Convert(UnitSoundType::kNames, u"Invalid"), -1);
    // Checked before the bad names are tried, because the recorder keeps adding to the same list.
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(Convert(UnitSoundType::kNames, u"invalid"), -1);
    EXPECT_EQ(Convert(CapitalShipRoleType::kNames, u"Colony"), -1);
    EXPECT_EQ(Convert(IAbilityDef::LevelSourceType::kNames, u""), -1);
    // Order, quotes and the closing newline all count. A nested enumeration reports its full
    // scope, as IAbilityDef::LevelSourceType does.
    const std::vector<std::u16string> expected = {
        u"Failed to convert 'invalid' to a UnitSoundType::enum value.\n",
        u"Failed to convert 'Colony' to a CapitalShipRoleType::enum value.\n",
        u"Failed to convert '' to a IAbilityDef::LevelSourceType::enum value.\n",
    };
    EXPECT_EQ(reports.Errors(), expected);
}

// A key the file lacks leaves the value as every missing key does (the archive reports the
// missing label, nothing is converted); a key with an empty name reads as -1 with the log line.
TEST(EntityEnumsTest, AMissingKeyKeepsTheValueAndAnEmptyNameReadsAsInvalid) {
    {
        // The inner scope ends this recorder before the second half starts its own, so the missing
        // label is not counted among the errors expected there.
        ReportRecorder reports;
        WeaponBank::Enum bank = WeaponBank::LEFT;
        WeaponBank::Enum next = WeaponBank::LEFT;
        // The file holds just the key "other". The first read asks for weaponBank, does not find
        // it and must not use up the line; the second read then takes FRONT from it. Both
        // variables start as LEFT, so a kept value and a value read can be told apart.
        Testing::ReadRecordFile(Testing::TextRecordFile("other \"FRONT\"\n"), [&](Archive& a) {
            ReadEnum<WeaponBank>(a, u"weaponBank", bank);
            ReadEnum<WeaponBank>(a, u"other", next);
        });
        EXPECT_EQ(bank, WeaponBank::LEFT);
        EXPECT_EQ(next, WeaponBank::FRONT) << "the line the missing key left pending";
        // A missing key must not be passed on as an empty name, which would turn LEFT into
        // Invalid.
        EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"Failed to convert '' to a WeaponBank::enum value.\n"), 0);
        ASSERT_EQ(reports.Errors().size(), 1u);
        EXPECT_NE(reports.Errors()[0].find(u"Text FileArchive missing Label."), std::u16string::npos);
    }
    ReportRecorder reports;
    WeaponBank::Enum bank = WeaponBank::LEFT;
    Testing::ReadRecordFile(Testing::TextRecordFile("weaponBank \"\"\n"),
                            [&](Archive& a) { ReadEnum<WeaponBank>(a, u"weaponBank", bank); });
    // Here the key is present, so the old LEFT is replaced, unlike in the first half.
    EXPECT_EQ(bank, WeaponBank::Invalid);
    EXPECT_EQ(reports.Errors(), std::vector<std::u16string>{u"Failed to convert '' to a WeaponBank::enum value.\n"});
}

TEST(EntityEnumsTest, WriteEnumWritesTheNameAndReportsAValueWithout) {
    ReportRecorder reports;
    // Writes the same key twice, once with the last value and once with Invalid. Invalid is
    // written by name and so reads back silently as -1.
    const std::string text = Testing::TextRecordBody(Testing::WriteRecordFile(false, [&](Archive& a) {
        WriteEnum<InstantActionTriggerType>(a, u"instantActionTriggerType", InstantActionTriggerType::AlwaysPerform);
        WriteEnum<InstantActionTriggerType>(a, u"instantActionTriggerType", InstantActionTriggerType::Invalid);
    }));
    EXPECT_EQ(text, "instantActionTriggerType \"AlwaysPerform\"\ninstantActionTriggerType \"Invalid\"\n");
    // Looked at before the bad value is written, since the last check compares the complete list
    // of asserts.
    EXPECT_TRUE(reports.Asserts().empty());
    // AlwaysPerform is 11 and the last of 12 names, so 12 is the first value without one. The cast
    // is needed to get such a number past the enum type.
    Testing::WriteRecordFile(false, [&](Archive& a) {
        WriteEnum<InstantActionTriggerType>(a, u"x", static_cast<InstantActionTriggerType::Enum>(12));
    });
    // The name function says it first, then the writer.
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"false", u"s != NULL"}));
}

TEST(BuffEnumsTest, TargettingClassAndRangeOfEveryKind) {
    using T = BuffInstantActionTargetting;
    // These lists are the expected classification, by kind number. No kind stands in two of the
    // first three lists, and a kind in none of them targets itself. Range is a separate question:
    // kind 4 is arbitrary with a range, 45 is arbitrary without one, and the radius kinds 20 to 22
    // have none here. Renumbering the instant actions means renumbering these lists.
    const int single[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18, 19, 23, 41, 42, 49, 102, 105, 111};
    const int radius[] = {20, 21, 22};
    const int arbitrary[] = {4, 45, 50, 52, 54, 109};
    const int ranged[] = {4, 5, 8, 9, 10, 18, 19, 23, 41, 42, 49, 50};
    // Takes the list as const auto& so that each array keeps its length and can be looped over; a
    // plain pointer could not be.
    auto contains = [](const auto& list, int v) {
        for (int x : list) {
            if (x == v) return true;
        }
        return false;
    };
    // Runs one step past the table at both ends. -1 and 118 must come back as SelfTarget without a
    // range, like any kind that is not listed.
    for (int kind = -1; kind <= 118; ++kind) {
        T::Enum expected = T::SelfTarget;
        if (contains(single, kind)) expected = T::SingleTarget;
        if (contains(radius, kind)) expected = T::TargetsInRadius;
        if (contains(arbitrary, kind)) expected = T::ArbitraryTarget;
        EXPECT_EQ(GetBuffInstantActionTargetting(kind), expected) << kind;
        EXPECT_EQ(BuffInstantActionHasRange(kind), contains(ranged, kind)) << kind;
    }
}

TEST(EntityEnumsTest, UpgradePropertyVisibilityAndNumberFormat) {
    using S = StarBaseUpgradePropertyType;
    EXPECT_TRUE(S::IsVisibleOnInfoCard(S::MaxNumSquads));
    EXPECT_EQ(S::GetNumberFormat(S::MaxNumSquads), 0);
    EXPECT_EQ(S::GetNumberFormat(S::WeaponDamage), 6);
    EXPECT_EQ(S::GetNumberFormat(S::Population), 2);
    EXPECT_EQ(S::GetNumberFormat(S::CultureSpreadRate), 3);
    // These level properties are hidden on the info card, so they have no number format to ask
    // for.
    for (int v : {S::WeaponUpgradeLevel, S::CultureMeshLevel, S::TradePortMeshLevel, S::AbilityALevel, S::AbilityDLevel}) {
        EXPECT_FALSE(S::IsVisibleOnInfoCard(v)) << v;
    }
    // Created after the valid requests, just ahead of the one that must assert.
    ReportRecorder reports;
    // Asking for the format of a hidden property asserts and gives 0. Since 0 is also the real
    // format of MaxNumSquads, the assert is what marks the wrong request.
    EXPECT_EQ(S::GetNumberFormat(S::WeaponUpgradeLevel), 0);
    EXPECT_EQ(reports.CountAsserts(u"IsVisibleOnInfoCard(e)"), 1);

    using T = TitanUpgradePropertyType;
    EXPECT_TRUE(T::IsVisibleOnInfoCard(T::AbilityCooldownRate));
    EXPECT_FALSE(T::IsVisibleOnInfoCard(T::AbilityALevel));
    EXPECT_EQ(T::GetNumberFormat(T::AbilityCooldownRate), 6);
    EXPECT_EQ(T::GetNumberFormat(T::MaxAntiMatterPoints), 2);
    EXPECT_EQ(T::GetNumberFormat(T::BaseArmorPoints), 3);
}

TEST(EntityEnumsTest, WeaponBankDirectionsFromTheOrientationRows) {
    // With the identity the rows are the plain axes, so each result shows which row was used and
    // with what sign: RIGHT is the first row, FRONT the third, and LEFT and BACK are their
    // negatives.
    const GalaxyBasis identity;
    EXPECT_EQ(WeaponBank::GetDirection(identity, WeaponBank::LEFT), Vector3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(WeaponBank::GetDirection(identity, WeaponBank::RIGHT), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(WeaponBank::GetDirection(identity, WeaponBank::FRONT), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(WeaponBank::GetDirection(identity, WeaponBank::BACK), Vector3(0.0f, 0.0f, -1.0f));
    ReportRecorder reports;
    // There are four banks, 0 to 3, so 4 is the first value without a direction. It gives a
    // default Vector3 and one assert.
    EXPECT_EQ(WeaponBank::GetDirection(identity, 4), Vector3());
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv

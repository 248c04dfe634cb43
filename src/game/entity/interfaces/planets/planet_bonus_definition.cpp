/*
 * Supplies the text names of the float and integer planet modifiers, each set as a table behind a
 * ToString function and an EnumNames record. The bonus definition builds its archive labels from
 * these names, so changing a string here also changes the label under which that amount is read
 * and written.
 */
#include "game/entity/interfaces/planets/planet_bonus_definition.h"

#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {

// Entry i names the enumerator of value i. The assertion after the table compares only the counts,
// so two swapped names would still compile and attach the amounts to the wrong labels.
const Char* const kFloatModifierNames[] = {
    u"AdditiveCultureSpreadPerc",
    u"AdditivePopulation",
    u"AdditivePlanetHealth",
    u"AdditiveSlotsCivilian",
    u"AdditiveSlotsTactical",
    u"AdditiveTaxIncome",
    u"AdditiveTradeIncomePerc",
    u"BombingDamageAsDamageTargetAdjustment",
    u"MaxAllegiancePercBonus",
    u"MetalIncomePerc",
    u"CrystalIncomePerc",
    u"GravityWellRadiusPerc",
    u"ModuleBuildCostPerc",
    u"ModuleBuildRatePerc",
    u"PlanetUpgradeBuildCostPerc",
    u"PlanetUpgradeBuildRatePerc",
    u"PopulationGrowthPerc",
    u"ShipBuildCostAdjustment",
    u"WeaponDamageAtGravityWellMultiplier",
};
static_assert(sizeof(kFloatModifierNames) / sizeof(kFloatModifierNames[0]) == PlanetBonusFloatModifierType::Count);

// The order follows PlanetBonusIntModifierType in the same way, from MaxSpaceMines at 0 to
// SpacePonies at 3.
const Char* const kIntModifierNames[] = {u"MaxSpaceMines", u"MaxStarbases", u"ModuleConstructors", u"SpacePonies"};
static_assert(sizeof(kIntModifierNames) / sizeof(kIntModifierNames[0]) == PlanetBonusIntModifierType::Count);

}  // namespace

const Char* PlanetBonusFloatModifierType::ToString(int value) { return ZV_ENUM_NAME(kFloatModifierNames, value); }
const EnumNames PlanetBonusFloatModifierType::kNames = {&PlanetBonusFloatModifierType::ToString,
                                                        PlanetBonusFloatModifierType::Count,
                                                        "PlanetBonusFloatModifierType"};

const Char* PlanetBonusIntModifierType::ToString(int value) { return ZV_ENUM_NAME(kIntModifierNames, value); }
const EnumNames PlanetBonusIntModifierType::kNames = {&PlanetBonusIntModifierType::ToString,
                                                      PlanetBonusIntModifierType::Count,
                                                      "PlanetBonusIntModifierType"};

}  // namespace Zorv

/*
 * Gives the research modifier types and planet types their text names. Each enum has a name table,
 * a ToString that looks a value up in it, and a kNames object that bundles ToString with the value
 * count and the type's own name. The modifier tables pass these kNames objects to the archive code
 * when they read or write an enum field, so the strings here belong to the data format and are
 * more than labels for display.
 */
#include "game/research/research_enums.h"

#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {

// A name's position is its enum value, starting from 0: AllegianceFromCultureMaxPerc is 0 and
// AntimatterCapacityAdjustment is 1. A new type must therefore go into the enum and into this
// table at the same place. Changing a string changes the word that data files must use for that
// type. Some names differ only in word order, such as CargoShipMaxHullPointsAdjustment and
// CargoShipHullPointsMaxAdjustment; they are separate entries, and merging them would shift the
// names after them.
const Char* const kResearchFloatModifierTypeNames[] = {
    u"AllegianceFromCultureMaxPerc", u"AntimatterCapacityAdjustment", u"AntimatterRegenAdjustment",
    u"ArmorBaseAdjustment", u"ArmorBaseAdjustmentWhenInFriendlyGravityWell",
    u"BombingDamageAsDamageDealerAdjustment", u"BombingDamageAsDamageTargetAdjustment",
    u"BombingPopulationKilledAsDamageDealerAdjustment", u"BombingPopulationKilledPercAsDamageTarget",
    u"BombingRangeAdjustment", u"BombingCooldownDecrease", u"BountyBoughtAdjustment",
    u"BountyCollectedAdjustment", u"ChanceToIgnoreShieldsAsDamageTarget",
    u"ChanceToConvertFrigatesHyperspacingFromPlanet", u"ChanceToRespawnFrigateAtHomeworldUponDeath",
    u"ChanceToTemporarilyCloneEnemyFrigateWhenKilled",
    u"ChanceToTemporarilyCloneEnemyFrigateWhenKilledDuration", u"CultureAntimatterRegenAmount",
    u"CultureResistPercent", u"CultureShieldMitigationAdjustment", u"CultureShieldRegenAmount",
    u"CultureSpreadDecayAdjustment", u"CultureSpreadRateAdjustment", u"CultureSpreadRateBaseAdjustment",
    u"CultureWeaponDamageAdjustment", u"CultureEnemyBuildRateAdjustment",
    u"CultureEnemyAllegianceRateAdjustment", u"CultureChanceToIgnoreShieldsAsDamageTarget",
    u"CapitalShipAngularThrustAdjustment", u"CapitalShipAndTitanAngularThrustAdjustment",
    u"CapitalShipAccelerationAdjustment", u"CapitalShipCultureProtectRateAdjustment", u"CapitalShipMaxSlots",
    u"CapitalShipMaxSlotLevel", u"CapitalShipMaxTrainableLevel", u"CapitalShipTaxIncome",
    u"CapitalShipWeaponTargetPerBankAdjustment", u"ExtractionRateMetalAdjustment",
    u"ExtractionRateCrystalAdjustment", u"ExtractionRateFromResourceFocus", u"CreditCostAdjustment",
    u"CreditsGainedPerPointOfBombingDamageDealt", u"CreditsGainedOnPlanetStrip", u"MetalGainedOnPlanetStrip",
    u"CrystalGainedOnPlanetStrip", u"ResourceCostAdjustment", u"DerivativeCreditsFromPurchasesPercent",
    u"DerivativeCreditsFromTradePercent", u"ExperienceAwardedAdjustment",
    u"ExperienceAwardedAdjustmentWhenInFriendlyGravityWell", u"ExperienceConstantGainRate",
    u"ExperienceConstantGainLevelCap", u"HangarFightersPerSquadAdjustment",
    u"CarrierFightersPerSquadAdjustment", u"HullPointsMaxAdjustment", u"HullPointsRegenAdjustment",
    u"HullPointsMaxBonusPerArmorPointMax", u"HullPointsMaxBonusPerArmorPoint", u"IncomePercLost",
    u"CargoShipMaxHullPointsAdjustment", u"DamageDealtToAdjacentEnemyOrbitBodiesPerPopulationOnPlanetScuttle",
    u"HyperspaceAntimatterCostAdjustment",
    u"HyperspaceAntimatterCostAdjustmentWhenGoingToFriendlyGravityWell", u"HyperspaceChargeUpRateAdjustment",
    u"HyperspaceChargeUpRateAdjustmentWhenGoingToFriendlyGravityWell", u"HyperspaceExitDistanceAdjustment",
    u"HyperspaceBetweenSystemSpeedAdjustment", u"HyperspaceInSystemSpeedAdjustment",
    u"HyperspaceSpeedPhaseGateAdjustment", u"MilitaryLabsPerCapitalShip", u"CivilianLabsPerCapitalShip",
    u"PlanetHealthRegenRateAdjustment", u"PlanetPopulationCapAdjustment", u"PlanetSlotsCivilianIncrease",
    u"PlanetSlotsShipsAdjustment", u"PlanetSlotsTacticalIncrease", u"PlanetUpgradeBuildRateAdjustment",
    u"PlanetUpgradeCostAdjustment", u"PopulationGrowthRateAdjustment", u"PopulationTaxRateAdjustment",
    u"PopulationTaxRateAdjustmentWhenEnemyInGravityWell", u"MassReduction", u"MinorFactionAbilityLevel",
    u"ModuleBuildRateAdjustment", u"ModuleCostForSimilarTypesAdjustment", u"CultureModuleCostAdjustment",
    u"OrbitalCannonSlotCostAdjustment", u"OrbitalCannonPriceAdjustment", u"OrbitalCannonMaxAdjustment",
    u"QuestDeadlineAdjustment", u"QuestFailureHappinessAdjustment", u"QuestRewardHappinessAdjustment",
    u"MutinanceLevel", u"RefineryShipCapacityAdjustment", u"RelationshipBonus", u"SelfRelationshipBonus",
    u"ResearchBuildRateAdjustment", u"ResearchCostAdjustment", u"SalvageWreckagePercent",
    u"ScuttleRateAdjustment", u"ScuttleValueAdjustment", u"ShieldPointsMaxAdjustment",
    u"ShieldPointsRegenAdjustment", u"ShieldMaxMitigationAdjustment", u"ShipBuildRateAdjustment",
    u"ShipBuildRateAdjustmentWhenEnemyInGravityWell", u"ShipMaxSlots", u"ShipMaxSlotLevel",
    u"ShipMaxSlotsWhenOnlyAlliedWithSameRaceSameFactionPlayers", u"StarBasesPerGravityWellAdjustment",
    u"StarBaseArmorAdjustment", u"StarBaseBuildRateAtEnemyOrbitBodyAdjustment",
    u"StarBaseHullPointsMaxAdjustment", u"StarBaseShieldPointsMaxAdjustment",
    u"StarBaseShieldPointsRegenAdjustment", u"StarBaseUpgradeCostAdjustment", u"StarBaseUpgradeMaxAdjustment",
    u"StarBaseWeaponDamageAdjustment", u"StarBaseWeaponTargetPerBankAdjustment",
    u"BlackMarketBuyPriceAdjustment", u"BlackMarketSellPriceAdjustment", u"CargoShipCapacityAdjustment",
    u"TacticalStructureWeaponDamageAdjustment", u"TacticalStructureHullPointsMaxAdjustment",
    u"TacticalStructureArmorAdjustment", u"TemporaryRelationshipFromGiveResourceMaxAdjustment",
    u"TemporaryRelationshipFromGiveCreditsValueAdjustment",
    u"TemporaryRelationshipFromGiveMetalValueAdjustment",
    u"TemporaryRelationshipFromGiveCrystalValueAdjustment", u"TitanConstructionCap",
    u"TitanAngularThrustAdjustment", u"TradeGoodsValueAdjustment",
    u"TradeGoodsValueAdjustmentWithNonAlliedPlayers", u"CargoShipArmorBaseAdjustment",
    u"CargoShipHullPointsMaxAdjustment", u"WeaponDamageAdjustment",
    u"WeaponDamageAdjustmentWhenInFriendlyGravityWell", u"WeaponDamageAdjustmentWhenInGravityWellBeingBombed",
    u"WeaponDamageAdjustmentForEachAlliedPlayerInGravityWell", u"WeaponIgnoresShieldsAdjustment",
    u"WeaponRangeAdjustment", u"WeaponRateOfFireAdjustment",
    u"WeaponRateOfFireAdjustmentWhenInGravityWellBeingBombed",
    u"WeaponTargetsPerBankAdjustmentCapitalShipsOrStarbases",
};
// Stops the build when a type is added without its name or the other way round, which would
// otherwise let a lookup run past the table. It also catches a lost comma, since two neighbouring
// strings would then join into one entry and leave the table one short. It compares only the
// counts: two swapped names still pass, so the order has to be checked by hand.
static_assert(sizeof(kResearchFloatModifierTypeNames) / sizeof(kResearchFloatModifierTypeNames[0]) == ResearchFloatModifierType::Count);

// These names are used for the linked planet type of two modifiers, PlanetPopulationCapAdjustment
// and PlanetIsColonizable. Positions are the values here too, from Asteroid at 0 to Uncolonizable
// at 10.
const Char* const kResearchPlanetTypeNames[] = {
    u"Asteroid", u"Desert", u"Ice", u"Terran", u"Volcanic", u"Moon", u"Greenhouse", u"Barren", u"Iron", u"Oceanic",
    u"Uncolonizable",
};
// The same count check as above; it says nothing about the order of the names.
static_assert(sizeof(kResearchPlanetTypeNames) / sizeof(kResearchPlanetTypeNames[0]) == ResearchPlanetType::Count);

}  // namespace

// The lookup hands out a string from the static table, so callers neither free it nor need to copy
// it to keep it.
const Char* ResearchFloatModifierType::ToString(int value) { return ZV_ENUM_NAME(kResearchFloatModifierTypeNames, value); }
// Count is passed along with the function so that code holding only this object knows the valid
// values, 0 to Count - 1, and can go through their names. The last field names the enum itself.
const EnumNames ResearchFloatModifierType::kNames = {&ResearchFloatModifierType::ToString, ResearchFloatModifierType::Count, "ResearchFloatModifierType"};

const Char* ResearchPlanetType::ToString(int value) { return ZV_ENUM_NAME(kResearchPlanetTypeNames, value); }
// Built like the object above, so archive code can treat both enums in the same way without
// knowing which one it has.
const EnumNames ResearchPlanetType::kNames = {&ResearchPlanetType::ToString, ResearchPlanetType::Count, "ResearchPlanetType"};

}  // namespace Zorv

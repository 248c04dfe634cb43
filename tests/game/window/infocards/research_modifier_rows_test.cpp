// The research card's modifier lines type by type: every float modifier's number format and
// the kind of unit or structure it says the research improves, with the colour of a value for
// the types where less is better.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/support/entity_enums.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "game/research/research_modifier_tables.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/research_improvement_filter.h"
#include "game/window/infocards/player_screen_info_card.h"
#include "game/window/infocards/research_info_card.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Filter = ResearchImprovementFilterType;
// Marks a row whose type must leave GetImprovementFilter returning false. It is compared only with
// the filter column of kModifierRows.
constexpr int kNoFilter = -1;

// Floor cuts down to a whole number and F0 rounds to one, so 2.75 reads 2 under the first and 3
// under the second. F1 and F2 keep one and two decimals, and Pct multiplies by 100 and adds the
// sign.
enum class Format { Pct, Floor, F0, F1, F2 };

// One expectation per modifier type: how PaintModifiers prints its value, and what
// GetImprovementFilter says when that type is the subject's only entry. roles is filled only for
// PlanetModuleRoleTypes rows, in the order the filter must store them.
struct ModifierRow {
    const char16_t* type;
    Format format;
    int filter;
    std::vector<int> roles;
};
// The names are looked up by TypeOf, so the rows may stand in any order. The formats hold for the
// research card's own modifier lines and cannot be shared with kPactRows:
// CarrierFightersPerSquadAdjustment is a percentage here and a whole number there, and
// CargoShipArmorBaseAdjustment a percentage here and one decimal there.
const ModifierRow kModifierRows[] = {
    {u"AllegianceFromCultureMaxPerc", Format::Pct, kNoFilter, {}},
    {u"BombingDamageAsDamageDealerAdjustment", Format::Pct, kNoFilter, {}},
    {u"BombingDamageAsDamageTargetAdjustment", Format::Pct, kNoFilter, {}},
    {u"BombingPopulationKilledAsDamageDealerAdjustment", Format::Pct, kNoFilter, {}},
    {u"BombingPopulationKilledPercAsDamageTarget", Format::Pct, kNoFilter, {}},
    {u"BombingRangeAdjustment", Format::Pct, kNoFilter, {}},
    {u"BombingCooldownDecrease", Format::Pct, kNoFilter, {}},
    {u"BountyBoughtAdjustment", Format::Pct, kNoFilter, {}},
    {u"BountyCollectedAdjustment", Format::Pct, kNoFilter, {}},
    {u"CultureResistPercent", Format::Pct, kNoFilter, {}},
    {u"CultureShieldMitigationAdjustment", Format::Pct, kNoFilter, {}},
    {u"CultureShieldRegenAmount", Format::Pct, kNoFilter, {}},
    {u"CultureWeaponDamageAdjustment", Format::Pct, kNoFilter, {}},
    {u"CultureEnemyBuildRateAdjustment", Format::Pct, kNoFilter, {}},
    {u"CultureEnemyAllegianceRateAdjustment", Format::Pct, kNoFilter, {}},
    {u"CapitalShipCultureProtectRateAdjustment", Format::Pct, kNoFilter, {}},
    {u"ExtractionRateFromResourceFocus", Format::Pct, kNoFilter, {}},
    {u"CreditCostAdjustment", Format::Pct, kNoFilter, {}},
    {u"ResourceCostAdjustment", Format::Pct, kNoFilter, {}},
    {u"DerivativeCreditsFromPurchasesPercent", Format::Pct, kNoFilter, {}},
    {u"DerivativeCreditsFromTradePercent", Format::Pct, kNoFilter, {}},
    {u"CarrierFightersPerSquadAdjustment", Format::Pct, kNoFilter, {}},
    {u"IncomePercLost", Format::Pct, kNoFilter, {}},
    {u"CargoShipMaxHullPointsAdjustment", Format::Pct, kNoFilter, {}},
    {u"PlanetHealthRegenRateAdjustment", Format::Pct, kNoFilter, {}},
    {u"PlanetPopulationCapAdjustment", Format::Pct, kNoFilter, {}},
    {u"PlanetSlotsShipsAdjustment", Format::Pct, kNoFilter, {}},
    {u"PlanetUpgradeBuildRateAdjustment", Format::Pct, kNoFilter, {}},
    {u"PlanetUpgradeCostAdjustment", Format::Pct, kNoFilter, {}},
    {u"PopulationGrowthRateAdjustment", Format::Pct, kNoFilter, {}},
    {u"PopulationTaxRateAdjustment", Format::Pct, kNoFilter, {}},
    {u"PopulationTaxRateAdjustmentWhenEnemyInGravityWell", Format::Pct, kNoFilter, {}},
    {u"MassReduction", Format::Pct, kNoFilter, {}},
    {u"ModuleBuildRateAdjustment", Format::Pct, kNoFilter, {}},
    {u"OrbitalCannonPriceAdjustment", Format::Pct, kNoFilter, {}},
    {u"QuestDeadlineAdjustment", Format::Pct, kNoFilter, {}},
    {u"QuestFailureHappinessAdjustment", Format::Pct, kNoFilter, {}},
    {u"QuestRewardHappinessAdjustment", Format::Pct, kNoFilter, {}},
    {u"MutinanceLevel", Format::Pct, kNoFilter, {}},
    {u"ResearchBuildRateAdjustment", Format::Pct, kNoFilter, {}},
    {u"ResearchCostAdjustment", Format::Pct, kNoFilter, {}},
    {u"SalvageWreckagePercent", Format::Pct, kNoFilter, {}},
    {u"ShipBuildRateAdjustmentWhenEnemyInGravityWell", Format::Pct, kNoFilter, {}},
    {u"StarBaseBuildRateAtEnemyOrbitBodyAdjustment", Format::Pct, kNoFilter, {}},
    {u"BlackMarketBuyPriceAdjustment", Format::Pct, kNoFilter, {}},
    {u"BlackMarketSellPriceAdjustment", Format::Pct, kNoFilter, {}},
    {u"TemporaryRelationshipFromGiveCreditsValueAdjustment", Format::Pct, kNoFilter, {}},
    {u"TemporaryRelationshipFromGiveMetalValueAdjustment", Format::Pct, kNoFilter, {}},
    {u"TemporaryRelationshipFromGiveCrystalValueAdjustment", Format::Pct, kNoFilter, {}},
    {u"CargoShipArmorBaseAdjustment", Format::Pct, kNoFilter, {}},
    {u"CargoShipHullPointsMaxAdjustment", Format::Pct, kNoFilter, {}},
    {u"CapitalShipMaxSlots", Format::Floor, kNoFilter, {}},
    {u"PlanetSlotsCivilianIncrease", Format::Floor, kNoFilter, {}},
    {u"PlanetSlotsTacticalIncrease", Format::Floor, kNoFilter, {}},
    {u"ShipMaxSlots", Format::Floor, kNoFilter, {}},
    {u"ShipMaxSlotsWhenOnlyAlliedWithSameRaceSameFactionPlayers", Format::Floor, kNoFilter, {}},
    {u"MinorFactionAbilityLevel", Format::F0, kNoFilter, {}},
    {u"ArmorBaseAdjustment", Format::F1, kNoFilter, {}},
    {u"ArmorBaseAdjustmentWhenInFriendlyGravityWell", Format::F1, kNoFilter, {}},
    {u"CultureAntimatterRegenAmount", Format::F1, kNoFilter, {}},
    {u"RelationshipBonus", Format::F2, kNoFilter, {}},
    {u"SelfRelationshipBonus", Format::F2, kNoFilter, {}},
    {u"TemporaryRelationshipFromGiveResourceMaxAdjustment", Format::F2, kNoFilter, {}},
    {u"AntimatterCapacityAdjustment", Format::Pct, Filter::AntiMatter, {}},
    {u"AntimatterRegenAdjustment", Format::Pct, Filter::AntiMatter, {}},
    {u"OrbitalCannonSlotCostAdjustment", Format::F0, Filter::Cannons, {}},
    {u"OrbitalCannonMaxAdjustment", Format::F0, Filter::Cannons, {}},
    {u"WeaponTargetsPerBankAdjustmentCapitalShipsOrStarbases", Format::Floor, Filter::CapitalShipsAndStarBases, {}},
    {u"CapitalShipAndTitanAngularThrustAdjustment", Format::Pct, Filter::CapitalShipsAndTitans, {}},
    {u"CapitalShipAngularThrustAdjustment", Format::Pct, Filter::CapitalShips, {}},
    {u"CapitalShipAccelerationAdjustment", Format::Pct, Filter::CapitalShips, {}},
    {u"ExperienceAwardedAdjustment", Format::Pct, Filter::CapitalShips, {}},
    {u"ExperienceAwardedAdjustmentWhenInFriendlyGravityWell", Format::Pct, Filter::CapitalShips, {}},
    {u"CapitalShipMaxTrainableLevel", Format::Floor, Filter::CapitalShips, {}},
    {u"CapitalShipWeaponTargetPerBankAdjustment", Format::Floor, Filter::CapitalShips, {}},
    {u"ExperienceConstantGainLevelCap", Format::Floor, Filter::CapitalShips, {}},
    {u"MilitaryLabsPerCapitalShip", Format::F0, Filter::CapitalShips, {}},
    {u"CivilianLabsPerCapitalShip", Format::F0, Filter::CapitalShips, {}},
    {u"ExperienceConstantGainRate", Format::F2, Filter::CapitalShips, {}},
    {u"CargoShipCapacityAdjustment", Format::Pct, Filter::CargoShips, {}},
    {u"CultureModuleCostAdjustment", Format::Pct, Filter::CultureModules, {}},
    {u"HullPointsMaxAdjustment", Format::Pct, Filter::Hull, {}},
    {u"HullPointsRegenAdjustment", Format::Pct, Filter::Hull, {}},
    {u"HullPointsMaxBonusPerArmorPointMax", Format::F0, Filter::Hull, {}},
    {u"HullPointsMaxBonusPerArmorPoint", Format::F0, Filter::Hull, {}},
    {u"HyperspaceAntimatterCostAdjustment", Format::Pct, Filter::Hyperspace, {}},
    {u"HyperspaceAntimatterCostAdjustmentWhenGoingToFriendlyGravityWell", Format::Pct, Filter::Hyperspace, {}},
    {u"HyperspaceChargeUpRateAdjustment", Format::Pct, Filter::Hyperspace, {}},
    {u"HyperspaceChargeUpRateAdjustmentWhenGoingToFriendlyGravityWell", Format::Pct, Filter::Hyperspace, {}},
    {u"HyperspaceExitDistanceAdjustment", Format::Pct, Filter::Hyperspace, {}},
    {u"HyperspaceBetweenSystemSpeedAdjustment", Format::Pct, Filter::Hyperspace, {}},
    {u"HyperspaceInSystemSpeedAdjustment", Format::Pct, Filter::Hyperspace, {}},
    {u"RefineryShipCapacityAdjustment", Format::Pct, Filter::RefineryShips, {}},
    {u"ScuttleRateAdjustment", Format::Pct, Filter::Scuttlable, {}},
    {u"ScuttleValueAdjustment", Format::Pct, Filter::Scuttlable, {}},
    {u"ChanceToIgnoreShieldsAsDamageTarget", Format::Pct, Filter::Shields, {}},
    {u"CultureChanceToIgnoreShieldsAsDamageTarget", Format::Pct, Filter::Shields, {}},
    {u"ShieldPointsMaxAdjustment", Format::Pct, Filter::Shields, {}},
    {u"ShieldPointsRegenAdjustment", Format::Pct, Filter::Shields, {}},
    {u"ShieldMaxMitigationAdjustment", Format::Pct, Filter::Shields, {}},
    {u"ModuleCostForSimilarTypesAdjustment", Format::Pct, Filter::SimilarModuleCostModules, {}},
    {u"StarBaseHullPointsMaxAdjustment", Format::Pct, Filter::StarBases, {}},
    {u"StarBaseShieldPointsMaxAdjustment", Format::Pct, Filter::StarBases, {}},
    {u"StarBaseShieldPointsRegenAdjustment", Format::Pct, Filter::StarBases, {}},
    {u"StarBaseUpgradeCostAdjustment", Format::Pct, Filter::StarBases, {}},
    {u"StarBaseWeaponDamageAdjustment", Format::Pct, Filter::StarBases, {}},
    {u"StarBaseWeaponTargetPerBankAdjustment", Format::Floor, Filter::StarBases, {}},
    {u"StarBaseUpgradeMaxAdjustment", Format::F0, Filter::StarBases, {}},
    {u"StarBaseArmorAdjustment", Format::F1, Filter::StarBases, {}},
    {u"TacticalStructureWeaponDamageAdjustment", Format::Pct, Filter::TacticalModulesWithWeapons, {}},
    {u"TacticalStructureHullPointsMaxAdjustment", Format::Pct, Filter::TacticalModules, {}},
    {u"TacticalStructureArmorAdjustment", Format::F1, Filter::TacticalModules, {}},
    {u"TitanAngularThrustAdjustment", Format::Pct, Filter::Titans, {}},
    {u"TradeGoodsValueAdjustment", Format::Pct, Filter::TradeShips, {}},
    {u"TradeGoodsValueAdjustmentWithNonAlliedPlayers", Format::Pct, Filter::TradeShips, {}},
    {u"ChanceToConvertFrigatesHyperspacingFromPlanet", Format::Pct, kNoFilter, {}},
    {u"ChanceToRespawnFrigateAtHomeworldUponDeath", Format::Pct, kNoFilter, {}},
    {u"ChanceToTemporarilyCloneEnemyFrigateWhenKilled", Format::Pct, kNoFilter, {}},
    {u"CultureSpreadRateBaseAdjustment", Format::Pct, kNoFilter, {}},
    {u"TitanConstructionCap", Format::Pct, kNoFilter, {}},
    {u"ChanceToTemporarilyCloneEnemyFrigateWhenKilledDuration", Format::F0, kNoFilter, {}},
    {u"CreditsGainedOnPlanetStrip", Format::F0, kNoFilter, {}},
    {u"MetalGainedOnPlanetStrip", Format::F0, kNoFilter, {}},
    {u"CrystalGainedOnPlanetStrip", Format::F0, kNoFilter, {}},
    {u"DamageDealtToAdjacentEnemyOrbitBodiesPerPopulationOnPlanetScuttle", Format::F0, kNoFilter, {}},
    {u"StarBasesPerGravityWellAdjustment", Format::F0, kNoFilter, {}},
    {u"CapitalShipTaxIncome", Format::F1, kNoFilter, {}},
    {u"CreditsGainedPerPointOfBombingDamageDealt", Format::F1, kNoFilter, {}},
    {u"ExtractionRateCrystalAdjustment", Format::Pct, Filter::PlanetModuleRoleTypes, {PlanetModuleRoleType::CRYSTALEXTRACTOR}},
    {u"CultureSpreadDecayAdjustment", Format::Pct, Filter::PlanetModuleRoleTypes, {PlanetModuleRoleType::CULTURE}},
    {u"CultureSpreadRateAdjustment", Format::Pct, Filter::PlanetModuleRoleTypes, {PlanetModuleRoleType::CULTURE}},
    {u"ShipBuildRateAdjustment", Format::Pct, Filter::PlanetModuleRoleTypes, {PlanetModuleRoleType::FRIGATEFACTORY, PlanetModuleRoleType::CAPITALSHIPFACTORY, PlanetModuleRoleType::TITANFACTORY}},
    {u"HangarFightersPerSquadAdjustment", Format::Floor, Filter::PlanetModuleRoleTypes, {PlanetModuleRoleType::HANGARDEFENSE}},
    {u"ExtractionRateMetalAdjustment", Format::Pct, Filter::PlanetModuleRoleTypes, {PlanetModuleRoleType::METALEXTRACTOR}},
    {u"HyperspaceSpeedPhaseGateAdjustment", Format::Pct, Filter::PlanetModuleRoleTypes, {PlanetModuleRoleType::PHASEGATE}},
    {u"WeaponDamageAdjustment", Format::Pct, Filter::Weapons, {}},
    {u"WeaponDamageAdjustmentWhenInFriendlyGravityWell", Format::Pct, Filter::Weapons, {}},
    {u"WeaponDamageAdjustmentWhenInGravityWellBeingBombed", Format::Pct, Filter::Weapons, {}},
    {u"WeaponDamageAdjustmentForEachAlliedPlayerInGravityWell", Format::Pct, Filter::Weapons, {}},
    {u"WeaponIgnoresShieldsAdjustment", Format::Pct, Filter::Weapons, {}},
    {u"WeaponRangeAdjustment", Format::Pct, Filter::Weapons, {}},
    {u"WeaponRateOfFireAdjustment", Format::Pct, Filter::Weapons, {}},
    {u"WeaponRateOfFireAdjustmentWhenInGravityWellBeingBombed", Format::Pct, Filter::Weapons, {}},
};

// The pact block's number format of every type a pact subject may carry.
struct PactRow {
    // The number is the type's index in ResearchFloatModifierType; the name beside it is checked
    // against that index before the row is used, so a shift in the enum shows up as a failed name
    // and not as a wrong format.
    int type;
    const char16_t* name;
    int format;  // 0 "%d" of the floor, 2 "%.0f", 3 "%.1f", 4 "%.2f", 6 per cent
};
// The last column picks the branch in PactNumber. Codes 1 and 5 have no branch of their own and
// would print as a percentage there, so a new row has to use one of the codes listed above.
const PactRow kPactRows[] = {
    {0, u"AllegianceFromCultureMaxPerc", 6},
    {19, u"CultureResistPercent", 6},
    {97, u"ResearchBuildRateAdjustment", 6},
    {98, u"ResearchCostAdjustment", 6},
    {120, u"BlackMarketBuyPriceAdjustment", 6},
    {1, u"AntimatterCapacityAdjustment", 6},
    {2, u"AntimatterRegenAdjustment", 6},
    {3, u"ArmorBaseAdjustment", 3},
    {4, u"ArmorBaseAdjustmentWhenInFriendlyGravityWell", 3},
    {18, u"CultureAntimatterRegenAmount", 3},
    {5, u"BombingDamageAsDamageDealerAdjustment", 6},
    {6, u"BombingDamageAsDamageTargetAdjustment", 6},
    {7, u"BombingPopulationKilledAsDamageDealerAdjustment", 6},
    {9, u"BombingRangeAdjustment", 6},
    {10, u"BombingCooldownDecrease", 6},
    {13, u"ChanceToIgnoreShieldsAsDamageTarget", 6},
    {28, u"CultureChanceToIgnoreShieldsAsDamageTarget", 6},
    {102, u"ShieldPointsMaxAdjustment", 6},
    {103, u"ShieldPointsRegenAdjustment", 6},
    {104, u"ShieldMaxMitigationAdjustment", 6},
    {14, u"ChanceToConvertFrigatesHyperspacingFromPlanet", 6},
    {15, u"ChanceToRespawnFrigateAtHomeworldUponDeath", 6},
    {16, u"ChanceToTemporarilyCloneEnemyFrigateWhenKilled", 6},
    {24, u"CultureSpreadRateBaseAdjustment", 6},
    {59, u"IncomePercLost", 6},
    {130, u"TitanConstructionCap", 6},
    {17, u"ChanceToTemporarilyCloneEnemyFrigateWhenKilledDuration", 2},
    {43, u"CreditsGainedOnPlanetStrip", 2},
    {44, u"MetalGainedOnPlanetStrip", 2},
    {45, u"CrystalGainedOnPlanetStrip", 2},
    {61, u"DamageDealtToAdjacentEnemyOrbitBodiesPerPopulationOnPlanetScuttle", 2},
    {110, u"StarBasesPerGravityWellAdjustment", 2},
    {22, u"CultureSpreadDecayAdjustment", 6},
    {23, u"CultureSpreadRateAdjustment", 6},
    {25, u"CultureWeaponDamageAdjustment", 6},
    {29, u"CapitalShipAngularThrustAdjustment", 6},
    {31, u"CapitalShipAccelerationAdjustment", 6},
    {49, u"ExperienceAwardedAdjustment", 6},
    {50, u"ExperienceAwardedAdjustmentWhenInFriendlyGravityWell", 6},
    {30, u"CapitalShipAndTitanAngularThrustAdjustment", 6},
    {33, u"CapitalShipMaxSlots", 0},
    {74, u"PlanetSlotsCivilianIncrease", 0},
    {76, u"PlanetSlotsTacticalIncrease", 0},
    {107, u"ShipMaxSlots", 0},
    {109, u"ShipMaxSlotsWhenOnlyAlliedWithSameRaceSameFactionPlayers", 0},
    {35, u"CapitalShipMaxTrainableLevel", 0},
    {37, u"CapitalShipWeaponTargetPerBankAdjustment", 0},
    {52, u"ExperienceConstantGainLevelCap", 0},
    {36, u"CapitalShipTaxIncome", 3},
    {42, u"CreditsGainedPerPointOfBombingDamageDealt", 3},
    {38, u"ExtractionRateMetalAdjustment", 6},
    {39, u"ExtractionRateCrystalAdjustment", 6},
    {51, u"ExperienceConstantGainRate", 4},
    {53, u"HangarFightersPerSquadAdjustment", 0},
    {54, u"CarrierFightersPerSquadAdjustment", 2},
    {55, u"HullPointsMaxAdjustment", 6},
    {56, u"HullPointsRegenAdjustment", 6},
    {57, u"HullPointsMaxBonusPerArmorPointMax", 2},
    {58, u"HullPointsMaxBonusPerArmorPoint", 2},
    {62, u"HyperspaceAntimatterCostAdjustment", 6},
    {63, u"HyperspaceAntimatterCostAdjustmentWhenGoingToFriendlyGravityWell", 6},
    {64, u"HyperspaceChargeUpRateAdjustment", 6},
    {65, u"HyperspaceChargeUpRateAdjustmentWhenGoingToFriendlyGravityWell", 6},
    {66, u"HyperspaceExitDistanceAdjustment", 6},
    {67, u"HyperspaceBetweenSystemSpeedAdjustment", 6},
    {68, u"HyperspaceInSystemSpeedAdjustment", 6},
    {82, u"MassReduction", 6},
    {69, u"HyperspaceSpeedPhaseGateAdjustment", 6},
    {70, u"MilitaryLabsPerCapitalShip", 2},
    {71, u"CivilianLabsPerCapitalShip", 2},
    {84, u"ModuleBuildRateAdjustment", 6},
    {85, u"ModuleCostForSimilarTypesAdjustment", 6},
    {86, u"CultureModuleCostAdjustment", 6},
    {87, u"OrbitalCannonSlotCostAdjustment", 2},
    {89, u"OrbitalCannonMaxAdjustment", 2},
    {94, u"RefineryShipCapacityAdjustment", 6},
    {100, u"ScuttleRateAdjustment", 6},
    {101, u"ScuttleValueAdjustment", 6},
    {105, u"ShipBuildRateAdjustment", 6},
    {111, u"StarBaseArmorAdjustment", 3},
    {113, u"StarBaseHullPointsMaxAdjustment", 6},
    {114, u"StarBaseShieldPointsMaxAdjustment", 6},
    {115, u"StarBaseShieldPointsRegenAdjustment", 6},
    {116, u"StarBaseUpgradeCostAdjustment", 6},
    {118, u"StarBaseWeaponDamageAdjustment", 6},
    {117, u"StarBaseUpgradeMaxAdjustment", 2},
    {119, u"StarBaseWeaponTargetPerBankAdjustment", 0},
    {122, u"CargoShipCapacityAdjustment", 6},
    {135, u"CargoShipHullPointsMaxAdjustment", 6},
    {123, u"TacticalStructureWeaponDamageAdjustment", 6},
    {124, u"TacticalStructureHullPointsMaxAdjustment", 6},
    {125, u"TacticalStructureArmorAdjustment", 3},
    {131, u"TitanAngularThrustAdjustment", 6},
    {132, u"TradeGoodsValueAdjustment", 6},
    {133, u"TradeGoodsValueAdjustmentWithNonAlliedPlayers", 6},
    {134, u"CargoShipArmorBaseAdjustment", 3},
    {144, u"WeaponTargetsPerBankAdjustmentCapitalShipsOrStarbases", 0},
    {136, u"WeaponDamageAdjustment", 6},
    {137, u"WeaponDamageAdjustmentWhenInFriendlyGravityWell", 6},
    {138, u"WeaponDamageAdjustmentWhenInGravityWellBeingBombed", 6},
    {139, u"WeaponDamageAdjustmentForEachAlliedPlayerInGravityWell", 6},
    {140, u"WeaponIgnoresShieldsAdjustment", 6},
    {141, u"WeaponRangeAdjustment", 6},
    {142, u"WeaponRateOfFireAdjustment", 6},
    {143, u"WeaponRateOfFireAdjustmentWhenInGravityWellBeingBombed", 6},
};
// Types no pact subject carries: reported, then shown as per cent.
const int kNoPactTypes[] = {8, 11, 12, 20, 21, 26, 27, 32, 40, 41, 46, 47, 48, 60, 72, 73, 75, 77, 78, 79, 80, 81, 83, 88, 90, 91, 92, 93, 95, 96, 99, 106, 112, 121, 126, 127, 128, 129};

// Prints a value as the pact block is expected to. With 2.75 the codes 0, 2, 3, 4 and 6 give 2, 3,
// 2.8, 2.75 and 275%.
std::u16string PactNumber(float value, int format) {
    char text[64];
    switch (format) {
        // floor comes before the cast because a cast alone cuts towards zero: -0.5 must give -1,
        // not 0.
        case 0: std::snprintf(text, sizeof text, "%d", static_cast<int>(std::floor(value))); break;
        case 2: std::snprintf(text, sizeof text, "%.0f", value); break;
        case 3: std::snprintf(text, sizeof text, "%.1f", value); break;
        case 4: std::snprintf(text, sizeof text, "%.2f", value); break;
        // Values are stored as fractions, so 0.1 prints as 10%. The doubled per cent sign is how
        // snprintf is told to print one.
        default: std::snprintf(text, sizeof text, "%.0f%%", value * 100.0f); break;
    }
    return StringConvert::FromUtf8(text);
}

// 2.75 in each format.
std::u16string Shown(Format format) {
    // The texts are literals, so this check does not lean on formatting code of its own. 2.75
    // suits it because each format gives a different text, and being exact in binary it leaves no
    // stray digits: 2.75 times 100 is exactly 275.
    switch (format) {
        case Format::Pct: return u"275%";
        case Format::Floor: return u"2";
        case Format::F0: return u"3";
        case Format::F1: return u"2.8";
        case Format::F2: return u"2.75";
    }
    // Reached only by a value outside the enum; with no default above, a newly added Format can
    // still be caught by a compiler's switch warning.
    return u"";
}

// Turns a name from the table into its enum number by a linear search. An unknown name is recorded
// as a failure without stopping the test, and the -1 returned goes into the entry of that row.
int TypeOf(const char16_t* name) {
    for (int i = 0; i < ResearchFloatModifierType::kNames.count; ++i) {
        // The wrap in std::u16string matters: two char16_t pointers compared directly would
        // compare addresses, not letters.
        if (std::u16string(name) == ResearchFloatModifierType::ToString(i)) return i;
    }
    ADD_FAILURE() << "no modifier type " << StringConvert::ToUtf8(name);
    return -1;
}

// The types whose value is drawn in "negative" even when it is above zero. The match is on the
// whole name, so near relatives are not included:
// HyperspaceAntimatterCostAdjustmentWhenGoingToFriendlyGravityWell and
// CultureChanceToIgnoreShieldsAsDamageTarget are expected in "positive", as are
// BlackMarketBuyPriceAdjustment and CreditCostAdjustment.
bool LessIsBetter(const std::u16string& type) {
    for (const char16_t* name : {u"BombingDamageAsDamageTargetAdjustment", u"ChanceToIgnoreShieldsAsDamageTarget",
                                 u"IncomePercLost", u"HyperspaceAntimatterCostAdjustment",
                                 u"QuestFailureHappinessAdjustment", u"ResearchCostAdjustment"}) {
        if (type == name) return true;
    }
    return false;
}

// Keeps a single subject and has the tests rewrite its definition's modifier tables for each case.
// A test must therefore clear the float table before it adds its own entries, as neither SetUp nor
// Modifiers does it.
class ResearchModifierRows : public EntityCardFixture {
protected:
    void AddDefinitions() override {
        // With two levels and none researched, the subject is not yet at its last level, so its
        // lines use the string with the present and next values and not the one for the final
        // value.
        game.AddSampleDefinition(
            "ResearchRows", "ResearchSubject.entity",
            {{"onlyWorksIfTierLabsExist TRUE", "onlyWorksIfTierLabsExist FALSE"},
             {"NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject "
              "\"ResearchSubjectTechHullPlating\"\n\t\tLevel 1",
              "NumResearchPrerequisites 0"},
             {"MaxNumResearchLevels 3", "MaxNumResearchLevels 2"}});
    }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        // The modifier's name is left out of the text, so no display string is needed for the many
        // types in the table. VALUE1 is the value now and VALUE3 the one after the next level.
        return {{"IDSResearchInfoCardModifierValue", "Value=*VALUE1*|*VALUE3*"}};
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        subject = Make("ResearchRows", 0);
        ASSERT_NE(subject, nullptr);
        g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr()->GetResearch().AddResearchSubject(subject);
        // The subject hands out its definition as const; the cast gives the tests a way to edit it
        // in place, and the card reads the edited tables at the next paint because the subject
        // points at the same object.
        definition = const_cast<IResearchSubjectDefinition*>(subject->GetIResearchSubjectPtr()->GetDefinition());
        // The sample's pact, buff and victory entries are removed once here, since the tests below
        // add float entries only.
        definition->boolModifierTables.Clear();
    }
    CardPasses Modifiers() {
        // A local copy of the pointer lets the lambda capture it by value without capturing the
        // fixture.
        Entity* shown = subject;
        return Run<ResearchInfoCard>([shown](ResearchInfoCard& card) { card.PaintModifiers(shown); },
                                     [](InfoCardPaintContext* paint) {
                                         ResearchInfoCard card;
                                         card.context = paint;
                                         card.alpha = paint->alpha;
                                         card.activePlayer = g_Game->GetPlayerSystem()->GetPlayer(0);
                                         return card;
                                     });
    }
    Entity* subject = nullptr;
    IResearchSubjectDefinition* definition = nullptr;
};

TEST_F(ResearchModifierRows, EveryModifierTypeHasItsFormatAndItsImprovementKind) {
    // The checks are tagged with the type's name and nearly all are EXPECTs, so one wrong row does
    // not hide the others.
    for (const ModifierRow& row : kModifierRows) {
        const std::string what = StringConvert::ToUtf8(row.type);
        ResearchFloatModifierTable entry;
        entry.modifierType = TypeOf(row.type);
        // A base of 0 makes the present value 0 at level 0 and the next one 0 + 2.75.
        // linkedWeaponClass keeps its default, which has to stand for no class, or the weapon rows
        // would come out as WeaponClass and not Weapons.
        entry.baseValue = 0.0f;
        entry.perLevelValue = 2.75f;
        // Without the Clear the entries would pile up, and the card's first row would go on
        // showing the first type of the table.
        definition->floatModifierTables.Clear();
        definition->floatModifierTables.Add(entry);

        // A fresh filter for each row, so that the role types of one row cannot linger in the
        // next.
        ResearchImprovementFilter filter;
        const bool described = ResearchInfoCard::GetImprovementFilter(*definition, filter);
        EXPECT_EQ(described, row.filter != kNoFilter) << what;
        // Both sides are tested so that the kind is compared only where the row expects one and
        // the card gave one; a disagreement has already been reported on the line above.
        if (described && row.filter != kNoFilter) {
            EXPECT_EQ(filter.type, row.filter) << what;
            if (row.filter == Filter::PlanetModuleRoleTypes) {
                std::vector<int> expected = row.roles;
                // The filter has four role slots with unused ones at -1, so {CULTURE} is compared
                // as {CULTURE, -1, -1, -1} and the three factory roles of ShipBuildRateAdjustment
                // get one -1.
                expected.resize(4, -1);
                EXPECT_EQ(std::vector<int>(filter.planetModuleRoleTypes, filter.planetModuleRoleTypes + 4), expected)
                    << what;
            }
        }

        // Level 0 of a value that starts at 0: a blank now, the next level's value.
        const CardPasses passes = Modifiers();
        // This one is an ASSERT because the next lines read rows[0].
        ASSERT_FALSE(passes.rows.empty()) << what;
        // For a per cent type the row reads Value=|275%, with nothing before the bar.
        EXPECT_EQ(passes.rows[0].Text(), u"Value=|" + Shown(row.format)) << what;
        // The colour follows the type, not the sign: 2.75 is above zero in each row, yet a type
        // from LessIsBetter must be drawn in "negative".
        const Color& good = LessIsBetter(row.type) ? g_HUDColor->negative : g_HUDColor->positive;
        EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(Shown(row.format)), good)) << what;
    }
}

TEST_F(ResearchModifierRows, AWeaponEntryWithAClassKeepsTheClassAndTheLastClassWins) {
    ResearchFloatModifierTable hull;
    hull.modifierType = ResearchFloatModifierType::HullPointsMaxAdjustment;
    // The later entries are copied from this one, so the three differ only in type and weapon
    // class.
    hull.baseValue = hull.perLevelValue = 0.1f;
    ResearchFloatModifierTable weapon = hull;
    weapon.modifierType = TypeOf(u"WeaponRangeAdjustment");
    weapon.linkedWeaponClass = WeaponClassType::GAUSS;
    // The copy starts with GAUSS and is given MISSILE below; the two weapon entries have to name
    // different classes to show which of them is kept.
    ResearchFloatModifierTable later = weapon;
    later.modifierType = TypeOf(u"WeaponRateOfFireAdjustment");
    later.linkedWeaponClass = WeaponClassType::MISSILE;
    definition->floatModifierTables.Clear();
    // The order is the point of the test. GAUSS is noted first, MISSILE replaces it, and the hull
    // entry at the end sets a plain kind that a kept class still overrides.
    definition->floatModifierTables.Add(weapon);
    definition->floatModifierTables.Add(later);
    definition->floatModifierTables.Add(hull);
    ResearchImprovementFilter filter;
    ASSERT_TRUE(ResearchInfoCard::GetImprovementFilter(*definition, filter));
    EXPECT_EQ(filter.type, Filter::WeaponClass) << "a kept class outranks a later kind";
    EXPECT_EQ(filter.weaponClass, WeaponClassType::MISSILE);
}

TEST_F(ResearchModifierRows, ThePactBlockFormatsEveryModifierByItsOwnTable) {
    Entity* player = g_Game->GetPlayerSystem()->GetPlayer(0);
    // A reference to the player's live research, so lineOf sees the value that is written through
    // writable further down.
    const PlayerResearch& research = player->GetIPlayerPtr()->GetResearch();
    // Paints the pact block for a subject with one modifier and checks its first row's text and
    // colour. The number of asserts raised while painting goes out through the pointer, as the
    // callers differ in how many they expect.
    auto lineOf = [&](int type, int format, int* asserts) {
        ResearchFloatModifierTable entry;
        entry.modifierType = type;
        entry.baseValue = 0.0f;
        entry.perLevelValue = 2.75f;
        entry.linkedWeaponClass = -1;
        definition->floatModifierTables.Clear();
        definition->floatModifierTables.Add(entry);
        // The recorder has to exist before Run, since it counts what is reported while both passes
        // are painted.
        ReportRecorder reports;
        Entity* shown = subject;
        // The card is only a carrier for the paint context here: the block is drawn by a static
        // function of PlayerScreenInfoCard, which takes the player as an argument, so activePlayer
        // and alpha are left unset.
        const CardPasses passes = Run<ResearchInfoCard>(
            [shown, player](ResearchInfoCard& card) {
                PlayerScreenInfoCard::PaintPactResearch(*card.context, shown, player);
            },
            [](InfoCardPaintContext* paint) {
                ResearchInfoCard card;
                card.context = paint;
                return card;
            });
        *asserts = reports.CountAsserts(u"false");
        // The active player's value now, and after the subject's first level.
        const float bonus = type == ResearchFloatModifierType::CapitalShipMaxTrainableLevel ? 1.0f : 0.0f;
        // CapitalShipMaxTrainableLevel is shown one higher than the research value. current
        // already includes that 1 and the later value adds it again, so with a research value of 0
        // the row reads 1 now and 4 next, the floor of 2.75 + 1 + 1.
        const float current = research.GetResearchFloatModifier(type) + bonus;
        // Unlike PaintModifiers, the pact block prints a present value of 0 instead of leaving it
        // blank: a per cent type with no research reads Value=0%|275%.
        const std::u16string expected = u"Value=" + PactNumber(current, format) + u"|" +
                                        PactNumber(2.75f + current + bonus, format);
        // An EXPECT with a guard: an empty result is recorded, rows[0] is not touched, and the
        // caller's loop goes on with the next type.
        EXPECT_FALSE(passes.rows.empty()) << type;
        if (!passes.rows.empty()) {
            EXPECT_EQ(passes.rows[0].Text(), expected) << type;
            // A drawback type reads "negative" whatever its sign, every other type "positive".
            const Color& colour = LessIsBetter(ResearchFloatModifierType::ToString(type)) ? g_HUDColor->negative
                                                                                         : g_HUDColor->positive;
            const std::u16string after = PactNumber(2.75f + current + bonus, format);
            EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(after), colour)) << type;
        }
    };
    // Types 136 to 143 get the name check alone. Type 144 also concerns weapons but lies outside
    // that range, so its line is checked in full.
    for (const PactRow& row : kPactRows) {
        // An ASSERT, because one number that no longer fits its name casts doubt on the rows after
        // it as well.
        ASSERT_EQ(std::u16string(ResearchFloatModifierType::ToString(row.type)), row.name) << row.type;
        // Weapon-class values are read per class; without a class they are the plain value.
        if (row.type >= 136 && row.type <= 143) continue;
        int asserts = 0;
        lineOf(row.type, row.format, &asserts);
        // A type with its own format must pass without a report, which sets it apart from the
        // types of kNoPactTypes.
        EXPECT_EQ(asserts, 0) << row.type;
    }
    // The value now is the active player's, whatever this subject adds.
    PlayerResearch& writable = const_cast<PlayerResearch&>(research);
    // A value of 1.25 sets the player's figure apart from the subject's own, which is 0 at level
    // 0. The row must then start from 1.25 and end at 2.75 + 1.25 = 4.0.
    writable.GetModifiers(false).floatModifiers[ResearchFloatModifierType::ArmorBaseAdjustment] = 1.25f;
    int armorAsserts = 0;
    lineOf(ResearchFloatModifierType::ArmorBaseAdjustment, 3, &armorAsserts);
    // Set to 0 so the player's research carries nothing over from this check.
    writable.GetModifiers(false).floatModifiers[ResearchFloatModifierType::ArmorBaseAdjustment] = 0.0f;
    for (int type : kNoPactTypes) {
        int asserts = 0;
        // Format code 6, because these types fall back to the per cent text. Their values are
        // checked like the others, on top of the count of reports.
        lineOf(type, 6, &asserts);
        // Run paints once to measure and once to draw, so one report per pass makes two.
        EXPECT_EQ(asserts, 2) << type << ": a type no pact subject carries is reported in each pass";
    }
}

}  // namespace
}  // namespace Zorv::Testing

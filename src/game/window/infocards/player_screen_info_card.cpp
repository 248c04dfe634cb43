/*
 * Paints the player screen's info cards: relationships, quests, alliances and pacts, going to war,
 * giving resources, diplomatic points and a few plain button texts. A card is reset, given its
 * kind and the fields that kind needs, and handed to the detailed window by Show. PaintInfoCard
 * lets the mission card it derives from paint first, and only when that declines picks the painter
 * by kind. The painters look up the active player and the alliance state while painting, through
 * helpers that pass null along, so missing data drops lines instead of stopping the card. For a
 * pact, ShowPactCard also finds the research subject whose modifiers and improved entities are
 * listed in the card.
 */
#include "game/window/infocards/player_screen_info_card.h"

#include <iterator>
#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/entity_system_lists.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/price.h"
#include "game/player/player_alliance.h"
#include "game/player/player_constants.h"
#include "game/player/player_def_entities.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "game/research/research_modifier_tables.h"
#include "game/window/infocards/info_card_def.h"
#include "game/window/infocards/info_card_lines.h"
#include "game/window/infocards/research_improvement_filter.h"
#include "game/window/infocards/research_info_card.h"
#include "game/window/support/hud_skin_brush.h"

namespace Zorv {

using namespace InfoCardLines;
using EntityInfoCardText::Text;
using EntityInfoCardText::TwoDecimals;
using EntityInfoCardText::Value;

namespace {

using FloatType = ResearchFloatModifierType;
using FilterType = ResearchImprovementFilterType;
using Role = PlanetModuleRoleType;

// The alliance icons are consecutive skin brushes in the order of AllianceType, starting here;
// PaintAllianceTitle adds the type to this number. Type 0 takes brush 56 and type 3 takes brush
// 59, so a new type needs its brush at the matching place in that run.
constexpr int kFirstAllianceSkinBrush = 56;

// Both members are string ids, not finished text; they pass through Text when a card paints them.
struct AllianceTexts {
    const Char* name;
    const Char* description;
};

// Indexed directly by the alliance type, so the rows must stay in the order of the enum. The
// array's size comes from AllianceType::Count: a type added there without a row here still
// compiles, but leaves a last row of two null pointers.
const AllianceTexts kAllianceTexts[AllianceType::Count] = {
    {u"IDSAllianceTypeNameTrade", u"IDSAllianceTypeDescTrade"},
    {u"IDSAllianceTypeNameExternalVision", u"IDSAllianceTypeDescExternalVision"},
    {u"IDSAllianceTypeNameInternalVision", u"IDSAllianceTypeDescInternalVision"},
    {u"IDSAllianceTypeNameCeaseFire", u"IDSAllianceTypeDescCeaseFire"},
    {u"IDSAllianceTypeNamePeaceTreaty", u"IDSAllianceTypeDescPeaceTreaty"},
    {u"IDSAllianceTypeNameResearchPact", u"IDSAllianceTypeDescResearchPact"},
    {u"IDSAllianceTypeNameEfficiencyPact", u"IDSAllianceTypeDescEfficiencyPact"},
    {u"IDS_RESEARCHSUBJECT_PACT_ANTIMATTER_NAME", u"IDS_RESEARCHSUBJECT_PACT_ANTIMATTER_DESCRIPTION"},
    {u"IDS_RESEARCHSUBJECT_PACT_ARMOR_NAME", u"IDS_RESEARCHSUBJECT_PACT_ARMOR_DESCRIPTION"},
    {u"IDS_RESEARCHSUBJECT_PACT_BEAM_NAME", u"IDS_RESEARCHSUBJECT_PACT_BEAM_DESCRIPTION"},
    {u"IDS_RESEARCHSUBJECT_PACT_CULTURE_NAME", u"IDS_RESEARCHSUBJECT_PACT_CULTURE_DESCRIPTION"},
    {u"IDS_RESEARCHSUBJECT_PACT_METALCRYSTAL_NAME", u"IDS_RESEARCHSUBJECT_PACT_METALCRYSTAL_DESCRIPTION"},
    {u"IDS_RESEARCHSUBJECT_PACT_THRUSTER_NAME", u"IDS_RESEARCHSUBJECT_PACT_THRUSTER_DESCRIPTION"},
    {u"IDS_RESEARCHSUBJECT_PACT_PHASEJUMP_NAME", u"IDS_RESEARCHSUBJECT_PACT_PHASEJUMP_DESCRIPTION"},
    {u"IDS_RESEARCHSUBJECT_PACT_PLANETBOMBING_NAME", u"IDS_RESEARCHSUBJECT_PACT_PLANETBOMBING_DESCRIPTION"},
    {u"IDS_RESEARCHSUBJECT_PACT_SHIELD_NAME", u"IDS_RESEARCHSUBJECT_PACT_SHIELD_DESCRIPTION"},
    {u"IDS_RESEARCHSUBJECT_PACT_MARKET_NAME", u"IDS_RESEARCHSUBJECT_PACT_MARKET_DESCRIPTION"},
    {u"IDS_RESEARCHSUBJECT_PACT_ENERGY_WEAPON_COOLDOWN_NAME", u"IDS_RESEARCHSUBJECT_PACT_ENERGY_WEAPON_COOLDOWN_DESCRIPTION"},
    {u"IDS_RESEARCHSUBJECT_PACT_MASS_REDUCTION_NAME", u"IDS_RESEARCHSUBJECT_PACT_MASS_REDUCTION_DESCRIPTION"},
    {u"IDS_RESEARCHSUBJECT_PACT_SUPPLY_NAME", u"IDS_RESEARCHSUBJECT_PACT_SUPPLY_DESCRIPTION"},
    {u"IDS_RESEARCHSUBJECT_PACT_TACTICALSLOTS_NAME", u"IDS_RESEARCHSUBJECT_PACT_TACTICALSLOTS_DESCRIPTION"},
    {u"IDS_RESEARCHSUBJECT_PACT_WEAPONCOOLDOWN_NAME", u"IDS_RESEARCHSUBJECT_PACT_WEAPONCOOLDOWN_DESCRIPTION"},
    {u"IDS_RESEARCHSUBJECT_PACT_TRADE_NAME", u"IDS_RESEARCHSUBJECT_PACT_TRADE_DESCRIPTION"},
};

// Indexed by the factor number that PaintRelationship also passes to GetRelationshipMod, so a
// label moved here would stand beside another factor's value. The size is fixed by
// kRelationshipFactorCount, and the loop reads each entry without a null check of its own.
const Char* const kFactorLabels[PlayerScreenInfoCard::kRelationshipFactorCount] = {
    u"IDS_RELATIONSHIPINFOCARD_AGGRESSIVENESSLABEL",   u"IDS_RELATIONSHIPINFOCARD_RACERELATIONSLABEL",
    u"IDS_RELATIONSHIPINFOCARD_FACTIONRELATIONSLABEL", u"IDS_RELATIONSHIPINFOCARD_ADJACENTERRITORYLABEL",
    u"IDS_RELATIONSHIPINFOCARD_MISSIONSLABEL",         u"IDS_RELATIONSHIPINFOCARD_MISSIONREJECTIONS",
    u"IDS_RELATIONSHIPINFOCARD_MILITARYPRESENCELABEL", u"IDS_RELATIONSHIPINFOCARD_MILITARYACTIONSLABEL",
    u"IDS_RELATIONSHIPINFOCARD_DIPLOMATICACTIONSLABEL", u"IDS_RELATIONSHIPINFOCARD_RESOURCEGIVENLABEL",
    u"IDS_RELATIONSHIPINFOCARD_TRADEBONUSLABEL",       u"IDS_RELATIONSHIPINFOCARD_ENVOYBONUSLABEL",
    u"IDS_RELATIONSHIPINFOCARD_RESEARCHBONUS",         u"IDS_RELATIONSHIPINFOCARD_ISHUMAN",
};

// From the worst level to the best, ten names for levels 0 to 9. GetRelationshipLevelName clamps
// to this range using the table's own size, so a name added at the end needs no other change here.
const Char* const kLevelNames[] = {
    u"IDS_RELATIONSHIPINFOCARD_HATEFUL",     u"IDS_RELATIONSHIPINFOCARD_ABYSMAL",  u"IDS_RELATIONSHIPINFOCARD_WARMING",
    u"IDS_RELATIONSHIPINFOCARD_NEUTRAL",     u"IDS_RELATIONSHIPINFOCARD_FRIENDLY", u"IDS_RELATIONSHIPINFOCARD_PEACEFUL",
    u"IDS_RELATIONSHIPINFOCARD_COOPERATIVE", u"IDS_RELATIONSHIPINFOCARD_BENEFICIAL",
    u"IDS_RELATIONSHIPINFOCARD_SYMBIOTIC",   u"IDS_RELATIONSHIPINFOCARD_DEVOTED",
};

// Indexed by the code GetAllianceChangeBlockReason returns, 0 to 10. A null entry means that the
// code paints nothing, so the two nulls must keep their places: without the one at 4 each later
// code would show the text of its neighbour.
const Char* const kChangeReasons[] = {
    nullptr,
    u"IDSCanChangeAllianceDisabledByGameSettings",
    u"IDSIDSCanChangeAllianceOneOrMorePlayersHasLost",
    u"IDSIDSCanChangeAllianceNeedCeaseFire",
    nullptr,
    u"IDSCanChangeAllianceNeedMoreResearch",
    u"IDSCanChangeAllianceTargetPlayerCannotAccept",
    u"IDSCanChangeAllianceAlreadyHasPact",
    u"IDSCanChangeAllianceTargetPlayerAlreadyHasPact",
    u"IDSCanChangeAllianceNeedsBetterRelationship",
    u"IDSCanChangeAllianceTargetPlayerNeedsBetterRelationship",
};

// Null while no game exists; the callers check it, since the card may be asked for data at such a
// time.
PlayerSystem* Players() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

// The active player is looked up anew on each call instead of being kept in the card, so a card
// that stays open follows a change of active player. An index of -1 means there is none and gives
// null.
Entity* ActivePlayerEntity() {
    const PlayerSystem* players = Players();
    const int index = players != nullptr ? players->GetActivePlayerIndex() : -1;
    return players != nullptr && index != -1 ? players->GetPlayer(index) : nullptr;
}

// Takes null so that lookups can be chained, as in PartOf(ActivePlayerEntity()), with a single
// null check on the end result.
IPlayer* PartOf(Entity* entity) { return entity != nullptr ? entity->GetIPlayerPtr() : nullptr; }

// Without the HUD colours the result is a default Color, and the text is still laid out.
Color PlayerColour(int index, float alpha) {
    return g_HUDColor != nullptr ? g_HUDColor->GetPlayerDisplayColor(index, alpha) : Color{};
}

// Goes from the theme group's name, kept in the player, to the group's index and from there to the
// icon entry of the player's theme. A name that is not found (-1) or a missing definition gives
// null, and the title is then added with a null icon.
Brush* ThemeIcon(const IPlayer& player) {
    PlayerThemesDef* themes = g_Game != nullptr ? g_Game->GetPlayerThemesDef() : nullptr;
    if (themes == nullptr) return nullptr;
    const int group = themes->FindThemeGroupIndex(player.themeRef.groupName.CStr());
    PlayerThemeGroup* themeGroup = group != -1 ? themes->GetThemeGroup(group) : nullptr;
    return themeGroup != nullptr ? themeGroup->GetThemeEntry(PlayerThemeType::Icon, player.themeRef.themeIndex) : nullptr;
}

// Red below, green above, yellow at exactly 0; at full opacity whatever the card's alpha.
Color SignColour(float value) {
    // Both comparisons are strict, so zero falls through to yellow. PaintDiplomaticPoints uses the
    // same red and green but shows zero in white, which is why it picks its colours itself.
    if (value < 0.0f) return Color{1.0f, 0.0f, 0.0f, 1.0f};
    if (value > 0.0f) return Color{0.0f, 0.5f, 0.0f, 1.0f};
    return Color{1.0f, 1.0f, 0.0f, 1.0f};
}

// The check that also reports. Only PaintAllianceTitle calls it; the other alliance painters test
// the same range silently, so a bad type is reported by one block of the card and not by each in
// turn.
bool IsAllianceTypeKnown(int type) {
    const bool known = type >= 0 && type < AllianceType::Count;
    ZV_ASSERT_MSG(known, u"allianceType >= 0 && allianceType < AllianceType::Count");
    return known;
}

// --- the pact research block ---------------------------------------------------------------

struct PactRow {
    // The FloatType value the row is looked up by; it should occur once in the table, since
    // PactRowOf returns the first match.
    int type;
    // A StringFormat value, handed to FormatNumber for both the present value and the value after
    // research.
    int format;
    int filter;      // a filter kind, kClear or kKeep
    int roles[3];
};
// Leaves the filter kind that earlier modifiers of the subject have set. It must differ from each
// FilterType value and from kClear, since all three share PactRow::filter.
constexpr int kKeep = -2;
// Drops the filter kind set so far. It is -1 because PaintPactResearch stores the row's filter
// straight into filterKind, where -1 means no filter.
constexpr int kClear = -1;
constexpr int kPercent = StringFormat::Percent;

// A row without module roles; the three -1 entries are skipped when PaintPactResearch collects the
// roles.
#define ZV_ROW(type, format, filter) {FloatType::type, format, filter, {-1, -1, -1}}
// A row that names planet module roles in place of a filter kind. Its filter is kKeep because
// collected roles are tried before the filter kind, so the row has no need to touch that kind.
// Unused role places are -1.
#define ZV_ROLE(type, format, a, b, c) {FloatType::type, format, kKeep, {a, b, c}}
// How each modifier type that is not a weapon modifier is written and which entities it is said to
// improve. The order of the rows carries no meaning. The weapon modifiers are handled before the
// lookup, by IsWeaponModifier, and so have no rows here.
const PactRow kPactRows[] = {
    ZV_ROW(AllegianceFromCultureMaxPerc, kPercent, kKeep),
    ZV_ROW(CultureResistPercent, kPercent, kKeep),
    ZV_ROW(ResearchBuildRateAdjustment, kPercent, kKeep),
    ZV_ROW(ResearchCostAdjustment, kPercent, kKeep),
    ZV_ROW(BlackMarketBuyPriceAdjustment, kPercent, kKeep),
    ZV_ROW(AntimatterCapacityAdjustment, kPercent, FilterType::AntiMatter),
    ZV_ROW(AntimatterRegenAdjustment, kPercent, FilterType::AntiMatter),
    ZV_ROW(ArmorBaseAdjustment, StringFormat::OneDecimal, kKeep),
    ZV_ROW(ArmorBaseAdjustmentWhenInFriendlyGravityWell, StringFormat::OneDecimal, kKeep),
    ZV_ROW(CultureAntimatterRegenAmount, StringFormat::OneDecimal, kKeep),
    ZV_ROW(BombingDamageAsDamageDealerAdjustment, kPercent, FilterType::PlanetBombing),
    ZV_ROW(BombingDamageAsDamageTargetAdjustment, kPercent, FilterType::PlanetBombing),
    ZV_ROW(BombingPopulationKilledAsDamageDealerAdjustment, kPercent, FilterType::PlanetBombing),
    ZV_ROW(BombingRangeAdjustment, kPercent, FilterType::PlanetBombing),
    ZV_ROW(BombingCooldownDecrease, kPercent, FilterType::PlanetBombing),
    ZV_ROW(ChanceToIgnoreShieldsAsDamageTarget, kPercent, FilterType::Shields),
    ZV_ROW(CultureChanceToIgnoreShieldsAsDamageTarget, kPercent, FilterType::Shields),
    ZV_ROW(ShieldPointsMaxAdjustment, kPercent, FilterType::Shields),
    ZV_ROW(ShieldPointsRegenAdjustment, kPercent, FilterType::Shields),
    ZV_ROW(ShieldMaxMitigationAdjustment, kPercent, FilterType::Shields),
    ZV_ROW(ChanceToConvertFrigatesHyperspacingFromPlanet, kPercent, kClear),
    ZV_ROW(ChanceToRespawnFrigateAtHomeworldUponDeath, kPercent, kClear),
    ZV_ROW(ChanceToTemporarilyCloneEnemyFrigateWhenKilled, kPercent, kClear),
    ZV_ROW(CultureSpreadRateBaseAdjustment, kPercent, kClear),
    ZV_ROW(IncomePercLost, kPercent, kClear),
    ZV_ROW(TitanConstructionCap, kPercent, kClear),
    ZV_ROW(ChanceToTemporarilyCloneEnemyFrigateWhenKilledDuration, StringFormat::NoDecimals, kClear),
    ZV_ROW(CreditsGainedOnPlanetStrip, StringFormat::NoDecimals, kClear),
    ZV_ROW(MetalGainedOnPlanetStrip, StringFormat::NoDecimals, kClear),
    ZV_ROW(CrystalGainedOnPlanetStrip, StringFormat::NoDecimals, kClear),
    ZV_ROW(DamageDealtToAdjacentEnemyOrbitBodiesPerPopulationOnPlanetScuttle, StringFormat::NoDecimals, kClear),
    ZV_ROW(StarBasesPerGravityWellAdjustment, StringFormat::NoDecimals, kClear),
    ZV_ROLE(CultureSpreadDecayAdjustment, kPercent, Role::CULTURE, -1, -1),
    ZV_ROLE(CultureSpreadRateAdjustment, kPercent, Role::CULTURE, -1, -1),
    ZV_ROW(CultureWeaponDamageAdjustment, kPercent, FilterType::Weapons),
    ZV_ROW(CapitalShipAngularThrustAdjustment, kPercent, FilterType::CapitalShips),
    ZV_ROW(CapitalShipAccelerationAdjustment, kPercent, FilterType::CapitalShips),
    ZV_ROW(ExperienceAwardedAdjustment, kPercent, FilterType::CapitalShips),
    ZV_ROW(ExperienceAwardedAdjustmentWhenInFriendlyGravityWell, kPercent, FilterType::CapitalShips),
    ZV_ROW(CapitalShipAndTitanAngularThrustAdjustment, kPercent, FilterType::CapitalShipsAndTitans),
    ZV_ROW(CapitalShipMaxSlots, StringFormat::Integer, kKeep),
    ZV_ROW(PlanetSlotsCivilianIncrease, StringFormat::Integer, kKeep),
    ZV_ROW(PlanetSlotsTacticalIncrease, StringFormat::Integer, kKeep),
    ZV_ROW(ShipMaxSlots, StringFormat::Integer, kKeep),
    ZV_ROW(ShipMaxSlotsWhenOnlyAlliedWithSameRaceSameFactionPlayers, StringFormat::Integer, kKeep),
    ZV_ROW(CapitalShipMaxTrainableLevel, StringFormat::Integer, FilterType::CapitalShips),
    ZV_ROW(CapitalShipWeaponTargetPerBankAdjustment, StringFormat::Integer, FilterType::CapitalShips),
    ZV_ROW(ExperienceConstantGainLevelCap, StringFormat::Integer, FilterType::CapitalShips),
    ZV_ROW(CapitalShipTaxIncome, StringFormat::OneDecimal, kClear),
    ZV_ROW(CreditsGainedPerPointOfBombingDamageDealt, StringFormat::OneDecimal, kClear),
    ZV_ROLE(ExtractionRateMetalAdjustment, kPercent, Role::METALEXTRACTOR, -1, -1),
    ZV_ROLE(ExtractionRateCrystalAdjustment, kPercent, Role::CRYSTALEXTRACTOR, -1, -1),
    ZV_ROW(ExperienceConstantGainRate, StringFormat::TwoDecimals, FilterType::CapitalShips),
    ZV_ROLE(HangarFightersPerSquadAdjustment, StringFormat::Integer, Role::HANGARDEFENSE, -1, -1),
    ZV_ROW(CarrierFightersPerSquadAdjustment, StringFormat::NoDecimals, FilterType::SquadOwners),
    ZV_ROW(HullPointsMaxAdjustment, kPercent, FilterType::Hull),
    ZV_ROW(HullPointsRegenAdjustment, kPercent, FilterType::Hull),
    ZV_ROW(HullPointsMaxBonusPerArmorPointMax, StringFormat::NoDecimals, FilterType::Hull),
    ZV_ROW(HullPointsMaxBonusPerArmorPoint, StringFormat::NoDecimals, FilterType::Hull),
    ZV_ROW(HyperspaceAntimatterCostAdjustment, kPercent, FilterType::Hyperspace),
    ZV_ROW(HyperspaceAntimatterCostAdjustmentWhenGoingToFriendlyGravityWell, kPercent, FilterType::Hyperspace),
    ZV_ROW(HyperspaceChargeUpRateAdjustment, kPercent, FilterType::Hyperspace),
    ZV_ROW(HyperspaceChargeUpRateAdjustmentWhenGoingToFriendlyGravityWell, kPercent, FilterType::Hyperspace),
    ZV_ROW(HyperspaceExitDistanceAdjustment, kPercent, FilterType::Hyperspace),
    ZV_ROW(HyperspaceBetweenSystemSpeedAdjustment, kPercent, FilterType::Hyperspace),
    ZV_ROW(HyperspaceInSystemSpeedAdjustment, kPercent, FilterType::Hyperspace),
    ZV_ROW(MassReduction, kPercent, FilterType::Hyperspace),
    ZV_ROLE(HyperspaceSpeedPhaseGateAdjustment, kPercent, Role::PHASEGATE, -1, -1),
    ZV_ROW(MilitaryLabsPerCapitalShip, StringFormat::NoDecimals, FilterType::CapitalShips),
    ZV_ROW(CivilianLabsPerCapitalShip, StringFormat::NoDecimals, FilterType::CapitalShips),
    ZV_ROW(ModuleBuildRateAdjustment, kPercent, FilterType::PlanetModules),
    ZV_ROW(ModuleCostForSimilarTypesAdjustment, kPercent, FilterType::SimilarModuleCostModules),
    ZV_ROW(CultureModuleCostAdjustment, kPercent, FilterType::CultureModules),
    ZV_ROW(OrbitalCannonSlotCostAdjustment, StringFormat::NoDecimals, FilterType::Cannons),
    ZV_ROW(OrbitalCannonMaxAdjustment, StringFormat::NoDecimals, kKeep),
    ZV_ROW(RefineryShipCapacityAdjustment, kPercent, FilterType::RefineryShips),
    ZV_ROW(ScuttleRateAdjustment, kPercent, FilterType::Scuttlable),
    ZV_ROW(ScuttleValueAdjustment, kPercent, FilterType::Scuttlable),
    ZV_ROLE(ShipBuildRateAdjustment, kPercent, Role::FRIGATEFACTORY, Role::CAPITALSHIPFACTORY, Role::TITANFACTORY),
    ZV_ROW(StarBaseArmorAdjustment, StringFormat::OneDecimal, FilterType::StarBases),
    ZV_ROW(StarBaseHullPointsMaxAdjustment, kPercent, FilterType::StarBases),
    ZV_ROW(StarBaseShieldPointsMaxAdjustment, kPercent, FilterType::StarBases),
    ZV_ROW(StarBaseShieldPointsRegenAdjustment, kPercent, FilterType::StarBases),
    ZV_ROW(StarBaseUpgradeCostAdjustment, kPercent, FilterType::StarBases),
    ZV_ROW(StarBaseWeaponDamageAdjustment, kPercent, FilterType::StarBases),
    ZV_ROW(StarBaseUpgradeMaxAdjustment, StringFormat::NoDecimals, FilterType::StarBases),
    ZV_ROW(StarBaseWeaponTargetPerBankAdjustment, StringFormat::Integer, FilterType::StarBases),
    ZV_ROW(CargoShipCapacityAdjustment, kPercent, FilterType::CargoShips),
    ZV_ROW(CargoShipHullPointsMaxAdjustment, kPercent, FilterType::CargoShips),
    ZV_ROW(TacticalStructureWeaponDamageAdjustment, kPercent, FilterType::TacticalModulesWithWeapons),
    ZV_ROW(TacticalStructureHullPointsMaxAdjustment, kPercent, FilterType::TacticalModules),
    ZV_ROW(TacticalStructureArmorAdjustment, StringFormat::OneDecimal, FilterType::TacticalModules),
    ZV_ROW(TitanAngularThrustAdjustment, kPercent, FilterType::Titans),
    ZV_ROW(TradeGoodsValueAdjustment, kPercent, FilterType::TradeShips),
    ZV_ROW(TradeGoodsValueAdjustmentWithNonAlliedPlayers, kPercent, FilterType::TradeShips),
    ZV_ROW(CargoShipArmorBaseAdjustment, StringFormat::OneDecimal, FilterType::CargoShips),
    ZV_ROW(WeaponTargetsPerBankAdjustmentCapitalShipsOrStarbases, StringFormat::Integer, FilterType::CapitalShipsAndStarBases),
};
#undef ZV_ROW
#undef ZV_ROLE

// A range test over the enum: it relies on the weapon types standing together between these two
// enumerators. A type inserted between them counts as a weapon modifier, and one added after the
// last needs this bound moved. Weapon modifiers skip the table and are written as percentages.
bool IsWeaponModifier(int type) {
    return type >= FloatType::WeaponDamageAdjustment && type <= FloatType::WeaponRateOfFireAdjustmentWhenInGravityWellBeingBombed;
}

// The row of a type; no pact subject carries a type without one: it is reported, then shown
// as a percentage that leaves the filter alone.
PactRow PactRowOf(int type) {
    for (const PactRow& row : kPactRows) {
        if (row.type == type) return row;
    }
    ZV_ASSERT_MSG(false, u"false");
    return PactRow{type, kPercent, kKeep, {-1, -1, -1}};
}

// The weapon modifiers the research keeps per weapon class; the other two weapon types are
// read from the general table.
bool IsReadPerWeaponClass(int type) {
    // Decides which table PaintPactModifierLine reads. A type listed here goes to
    // GetWeaponModifier only if its entry also names a weapon class.
    switch (type) {
        case FloatType::WeaponDamageAdjustment:
        case FloatType::WeaponDamageAdjustmentWhenInGravityWellBeingBombed:
        case FloatType::WeaponDamageAdjustmentForEachAlliedPlayerInGravityWell:
        case FloatType::WeaponIgnoresShieldsAdjustment:
        case FloatType::WeaponRateOfFireAdjustment:
        case FloatType::WeaponRateOfFireAdjustmentWhenInGravityWellBeingBombed:
            return true;
        default:
            return false;
    }
}

// One modifier line of a pact subject: the active player's value of the modifier now with the
// subject's prerequisites, and, while the subject has no level yet (queued levels counted),
// the value after its research; else that value alone.
void PaintPactModifierLine(InfoCardPaintContext& context, Entity* subject, const ResearchFloatModifierTable& entry,
                           const Char* nameId, int format, Entity* activePlayer) {
    // A subject without its research part or definition paints nothing, as the prerequisites'
    // share and the level below both depend on them.
    const IResearchSubject* part = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
    const IResearchSubjectDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
    if (def == nullptr) return;
    const int type = entry.modifierType;
    // The share that comes from the subject's prerequisites, kept apart from the player's own
    // modifier because it enters both numbers of the line.
    float bonus = ResearchInfoCard::GetPrerequisiteContribution(*def, entry);
    // The trainable level is shown one higher than the stored adjustment: an adjustment of 2 with
    // no share from prerequisites reads as 3.
    if (type == FloatType::CapitalShipMaxTrainableLevel) bonus += 1.0f;
    float research = 0.0f;
    const IPlayer* player = PartOf(activePlayer);
    // The type indexes floatModifiers, so it is checked against the array's range first. Without
    // an active player or with a type out of range the research part stays 0 and the line shows
    // the prerequisites' share alone.
    if (player != nullptr && type >= 0 && type < FloatType::Count) {
        const PlayerResearch& playerResearch = player->GetResearch();
        // Without a weapon class the per-class types have only their general value.
        research = IsReadPerWeaponClass(type) && entry.linkedWeaponClass != -1
                       ? playerResearch.GetWeaponModifier(type, entry.linkedWeaponClass)
                       : playerResearch.GetModifiers(false).floatModifiers[type];
    }
    const float current = research + bonus;
    const Color colour = Faded(FloatType::IsPenaltyWhenPositive(type) ? &HUDColor::negative : &HUDColor::positive, context);
    const InfoCardStringInfo name = Value(Text(nameId), Faded(&HUDColor::normal, context));
    const InfoCardStringInfo now = Value(StringFormat::FormatNumber(format, current), colour);
    // Queued levels count as if they were done. A subject with no level and one queued gives 0 + 1
    // = 1, so the line with the single value is used although the research has not finished.
    const int levelAfterQueue = part->GetEffectiveLevel(true) + part->GetQueuedLevels(UISimulationContext::UI);
    if (levelAfterQueue == 0) {
        // The arrow between the two values comes from the card layout. With no layout the icon is
        // built from a null brush and the line is still added with its other pieces.
        InfoCardDef* layout = const_cast<InfoCardDef*>(GetInfoCardLayout());
        const InfoCardStringInfo icon(layout != nullptr ? layout->nextResearchValueIcon.GetBrush() : nullptr);
        // The value after research counts the prerequisites once more, as the card always has.
        const float after = entry.perLevelValue + entry.baseValue + current + bonus;
        const InfoCardStringInfo next = Value(StringFormat::FormatNumber(format, after), colour);
        EntityInfoCardText::Line(context, InfoCardStringInfo::FormatStringID(u"IDSResearchInfoCardModifierValue",
                                                                             Faded(&HUDColor::normal, context), name,
                                                                             now, icon, next));
        return;
    }
    EntityInfoCardText::Line(context, InfoCardStringInfo::FormatStringID(u"IDSResearchInfoCardModifierValueAtMaxLevel",
                                                                         Color{1.0f, 1.0f, 1.0f, 1.0f}, name, now));
}

}  // namespace

// Puts each field back to its "nothing chosen" value: null, or -1 for kinds and indices. The base
// is reset too, because PaintInfoCard asks the mission card first and a mission left from an
// earlier use would paint in place of the new card. A field added to the card belongs here as
// well.
void PlayerScreenInfoCard::Reset() {
    MissionInfoCard::Reset();
    player = nullptr;
    quest = nullptr;
    kind = -1;
    allianceType = -1;
    resource = -1;
    goToWarIcon = nullptr;
    goToWarTitle = nullptr;
    perspectivePlayerIndex = -1;
    isActivePlayerPact = true;
    manageIcon = nullptr;
    pactUnlockSubject = nullptr;
}

// Hands this card itself to the window, so kind and the fields that go with it must be set before
// the call. Without a window nothing happens.
void PlayerScreenInfoCard::Show() {
    if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(this));
}

// Fills the card for a pact and finds the research subject that unlocks it. The search runs
// through the research of the player whose pact it is, the active player or the other one, but the
// subject kept is the active player's own, found by the name in the matching entry. The levels and
// values painted later are therefore the active player's in both cases.
void PlayerScreenInfoCard::ShowPactCard(Entity* player_, int allianceType_, bool isActivePlayerPact_) {
    Reset();
    kind = Kind::Pact;
    player = player_;
    allianceType = allianceType_;
    isActivePlayerPact = isActivePlayerPact_;
    // Needed even when the other player's subjects are searched, because the result is looked up
    // in the active player's research. If either player is missing the search is skipped and the
    // card is shown without its research block.
    IPlayer* active = PartOf(ActivePlayerEntity());
    IPlayer* searched = isActivePlayerPact ? active : PartOf(player);
    if (active != nullptr && searched != nullptr) {
        for (Entity* subject : searched->GetResearch().researchSubjects) {
            const IResearchSubject* part = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
            const IResearchSubjectDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
            if (def == nullptr) continue;
            for (const ResearchBoolModifierTable& entry : def->boolModifierTables) {
                // Only the first entry of a subject that matches the pact is tried; the break
                // below leaves this inner loop.
                if (entry.allianceType != allianceType) continue;
                pactUnlockSubject = active->GetResearch().FindResearchSubject(entry.pactUnlockEntityDefName);
                break;
            }
            // Ends the outer loop once a subject is found. If the name from a matching entry led
            // to nothing in the active player's research, the search goes on with the next
            // subject.
            if (pactUnlockSubject != nullptr) break;
        }
    }
    Show();
}

// The blocks appear on the card in the order they are called here. A kind that matches no case,
// such as the -1 left by Reset, paints nothing at all.
void PlayerScreenInfoCard::PaintInfoCard(InfoCardPaintContext& context) {
    // A mission offer or row the card was shown for paints as the mission card.
    if (MissionInfoCard::Paint(context)) return;
    switch (kind) {
        case Kind::Relationship: PaintRelationship(context); break;
        case Kind::Quest: PaintQuest(context); break;
        case Kind::Alliance:
        // Alliance and Pact share all blocks but one, so both take this path. Each block after the
        // title decides for itself whether it has something to say and adds its own gap, so
        // leaving one out leaves no empty space behind.
        case Kind::Pact:
            PaintAllianceTitle(context);
            PaintAllianceChangeReason(context);
            PaintRequiredRelationship(context);
            PaintAllianceStatus(context);
            // Only ShowPactCard looks for the subject, so this block stays away when no research
            // unlocks the pact.
            if (kind == Kind::Pact && pactUnlockSubject != nullptr) {
                PaintPactResearch(context, pactUnlockSubject, ActivePlayerEntity());
            }
            PaintAllianceDescription(context);
            break;
        case Kind::GoToWar: PaintGoToWar(context); break;
        case Kind::GiveResources: PaintGiveResources(context); break;
        case Kind::RejectMission:
            AddTitle(context, nullptr, Text(u"IDSPlayerScreenInfoCardRejectMissionTitle"));
            AddCategoryGap(context);
            AddWrappedText(context, Text(u"IDSPlayerScreenInfoCardRejectMissionDesc"), Faded(&HUDColor::highlight, context));
            break;
        case Kind::ManagePacts:
            AddTitle(context, manageIcon, Text(u"IDSPlayerScreenManagePactsButton"));
            AddCategoryGap(context);
            AddWrappedText(context, Text(u"IDSPlayerScreenManagePactsDesc"), Faded(&HUDColor::highlight, context));
            break;
        case Kind::DiplomaticPoints: PaintDiplomaticPoints(context); break;
        default: break;
    }
}

// Shows how the card's player and a second player regard each other: one block for each direction,
// then the description, then the factors behind the first direction. The second player is
// perspectivePlayerIndex, or the active player when that is -1.
void PlayerScreenInfoCard::PaintRelationship(InfoCardPaintContext& context) {
    IPlayer* p = PartOf(player);
    ZV_ASSERT_MSG(p != nullptr, u"GetPlayer() != 0");
    // Without its player the card has nothing to measure against: only the title.
    if (p == nullptr) {
        AddTitle(context, nullptr, Text(u"IDSPlayerScreenInfoCardRelationshipWindowName"));
        return;
    }
    const PlayerSystem* players = Players();
    int q = perspectivePlayerIndex;
    if (q == -1 && players != nullptr) q = players->GetActivePlayerIndex();
    // The index goes into normalPlayers, so it has to be below MaxNormalPlayerCount. The value -1
    // passes the check without a report: it means no second player, and the blocks and factors are
    // then left out.
    const bool known = q >= -1 && q < PlayerSetup::MaxNormalPlayerCount;
    ZV_ASSERT_MSG(known, u"perspectivePlayerIndex >= -1 && perspectivePlayerIndex < MaxNormalPlayerCount");
    IPlayer* other = known && q != -1 && players != nullptr ? PartOf(players->normalPlayers[q]) : nullptr;
    const int pIndex = p->GetIndex();
    AddTitleWithColor(context, ThemeIcon(*p), Text(u"IDSPlayerScreenInfoCardRelationshipWindowName"),
                      PlayerColour(pIndex, context.alpha));
    const Color highlight = Faded(&HUDColor::highlight, context);
    const PlayerDiplomacyAIDef* def = p->GetDiplomacyAI().GetDefinition();
    // Relationship values run up to twice the definition's maxRelationship: with a maxRelationship
    // of 10 the line reads as a value out of 20. GetRelationshipLevelColor scales by the same
    // span, so the two have to change together.
    const float max2 = def != nullptr ? 2.0f * def->maxRelationship : 0.0f;
    // One direction of the relationship: whose view it is, the value out of the maximum with its
    // level name, and the faction. It captures by reference and runs only within this call. The
    // line for a human player is asked for only in the card player's block.
    const auto block = [&](IPlayer& who, float value, bool withHumanLine) {
        AddFormattedLine(context, u"IDSPlayerScreenInfoCardRelationshipWindowBonusRelationshipStatus",
                         Value(who.name.CStr(), PlayerColour(who.GetIndex(), context.alpha)));
        // The value's text is put into its own buffer because TwoDecimals is called again for the
        // maximum within the same statement; this way the first number does not depend on what the
        // second call does with the earlier result.
        FixedString<32> valueText;
        valueText.Append(TwoDecimals(value));
        AddFormattedLine(context, u"IDSPlayerScreenInfoCardRelationshipWindowBonsuRelationshipStatusNumbers",
                         Value(valueText.CStr(), highlight), Value(TwoDecimals(max2), highlight),
                         Value(GetRelationshipLevelName(value), GetRelationshipLevelColor(value)));
        if (withHumanLine && !who.IsPlayerAIControlActive()) {
            AddText(context, Text(u"IDSPlayerScreenInfoCardRelationshipWindowHuman"), highlight);
        }
        AddText(context, Text(who.GetFactionName()), highlight);
    };
    if (other != nullptr) {
        // The relationship is kept separately by each side, so the two blocks can show different
        // values: p's view of q here, the other player's view of p below.
        block(*p, p->GetDiplomacyAI().GetRelationship(q, true), true);
        AddCategoryGap(context);
        block(*other, other->GetDiplomacyAI().GetRelationship(pIndex, true), false);
    }
    AddCategoryGap(context);
    AddWrappedText(context, Text(u"IDSPlayerScreenInfoCardRelationshipWindowDesc"), highlight);
    AddCategoryGap(context);
    // Checked only now so that the description is painted even without a second player; the
    // factors need q as a real index.
    if (other == nullptr) return;
    // Each factor gets a line, also at zero, where SignColour makes it yellow. They are read from
    // p's side only, so they explain the first of the two values above.
    for (int type = 0; type < kRelationshipFactorCount; ++type) {
        const float v = p->GetDiplomacyAI().GetRelationshipMod(q, type);
        AddFormattedLine(context, u"IDSPlayerScreenInfoCardRelationshipWindowRelationshipFactorStatus",
                         Value(Text(kFactorLabels[type]), highlight), Value(TwoDecimals(v), SignColour(v)));
    }
}

// The title is painted in any case. No quest, an entity without a quest part and a quest without a
// definition are treated alike and get the text for having no quest.
void PlayerScreenInfoCard::PaintQuest(InfoCardPaintContext& context) {
    AddTitle(context, GetHUDSkinBrush(FindHUDSkinBrush(u"HUDIconQuest")), Text(u"IDSPlayerScreenInfoCardQuestWindowName"));
    const IQuest* part = quest != nullptr ? quest->GetIQuestPtr() : nullptr;
    const IQuestDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
    AddWrappedText(context,
                   def != nullptr ? Text(def->infoCardDescStringId.CStr()) : Text(u"IDSPlayerScreenInfoCardQuestWindowNoQuestDesc"),
                   Faded(&HUDColor::highlight, context));
}

// An unknown type still gives a title, with no icon and an empty text, so the table and the brush
// run are not read outside their range.
void PlayerScreenInfoCard::PaintAllianceTitle(InfoCardPaintContext& context) {
    const bool known = IsAllianceTypeKnown(allianceType);
    AddTitle(context, known ? GetHUDSkinBrush(kFirstAllianceSkinBrush + allianceType) : nullptr,
             known ? Text(kAllianceTexts[allianceType].name) : u"");
}

// Says why the button cannot change the alliance, or nothing. The reason for the active player's
// own pact comes from the alliance rules; for the other player's pact there is a single text.
void PlayerScreenInfoCard::PaintAllianceChangeReason(InfoCardPaintContext& context) {
    const IPlayer* active = PartOf(ActivePlayerEntity());
    const IPlayer* p = PartOf(player);
    if (active == nullptr || p == nullptr || allianceType < 0 || allianceType >= AllianceType::Count) return;
    if (isActivePlayerPact) {
        // The alliance rules' reason, the one that disables the button; allowed (0) and a truce
        // that already holds (4, war comes first) say nothing.
        // The relationship counts only while the other player has not allied itself with us.
        const bool wantsAlliance = !p->GetAlliance().GetAllianceStatus(active->GetIndex(), allianceType).GetValue(false);
        const int reason =
            active->GetAlliance().GetAllianceChangeBlockReason(p->GetIndex(), allianceType, wantsAlliance, true);
        // The code comes from the alliance rules and indexes the table here, so it is checked
        // against the table's size. A reason added to the rules is reported and left out until
        // kChangeReasons has an entry for it.
        if (reason < 0 || reason >= static_cast<int>(std::size(kChangeReasons))) {
            ZV_ASSERT_MSG(false, u"false");
            return;
        }
        if (kChangeReasons[reason] == nullptr) return;
        AddWrappedText(context, Text(kChangeReasons[reason]), Faded(&HUDColor::negative, context));
        AddCategoryGap(context);
        return;
    }
    // For the other player's pact the text appears only when neither side has taken a step: the
    // active player is not allied in this type and the other has not offered it. Either one is
    // enough to keep it silent.
    const bool alliedByActive = active->GetAlliance().GetAllianceStatus(p->GetIndex(), allianceType).isAllied;
    if (alliedByActive || p->GetAlliance().HasOfferedAlliance(active->GetIndex(), allianceType)) return;
    AddText(context, Text(u"IDSPlayerScreenInfoCardOtherPlayersAlliance"), Faded(&HUDColor::negative, context));
    AddCategoryGap(context);
}

// The threshold comes from the active player's diplomacy definition, even on a card that shows the
// other player's pact.
void PlayerScreenInfoCard::PaintRequiredRelationship(InfoCardPaintContext& context) {
    const IPlayer* active = PartOf(ActivePlayerEntity());
    const PlayerDiplomacyAIDef* def = active != nullptr ? active->GetDiplomacyAI().GetDefinition() : nullptr;
    if (def == nullptr || allianceType < 0 || allianceType >= AllianceType::Count) return;
    const float required = def->relationshipRequirement[allianceType];
    // Zero or less stands for no requirement, and then both the line and its gap are left out.
    if (required <= 0.0f) return;
    AddFormattedLine(context, u"IDSPlayerScreenInfoCardRequiredRelationship",
                     Value(TwoDecimals(required), Faded(&HUDColor::normal, context)));
    AddCategoryGap(context);
}

// Turns the state from GetActivePlayerAllianceState into one coloured phrase set into a common
// sentence. The case numbers here and the return values there have to agree.
void PlayerScreenInfoCard::PaintAllianceStatus(InfoCardPaintContext& context) {
    const IPlayer* p = PartOf(player);
    if (p == nullptr || allianceType < 0 || allianceType >= AllianceType::Count) return;
    const int state = GetActivePlayerAllianceState(p->GetIndex(), allianceType);
    InfoCardStringInfo piece;
    switch (state) {
        case 0: piece = Value(Text(u"IDSPlayerScreenInfoCardAllianceStatusMutualAlliance"), Faded(&HUDColor::positive, context)); break;
        case 1:
            piece = Value(Text(u"IDSPlayerScreenInfoCardAllianceStatusAllianceOfferedByActiveOnly"),
                          Faded(&HUDColor::highlight, context));
            break;
        case 2:
            piece = Value(Text(u"IDSPlayerScreenInfoCardAllianceStatusAllianceOfferedToActiveOnly"),
                          Faded(&HUDColor::highlight, context));
            break;
        // Reached with state 3, which covers both no alliance and a player that could not be
        // looked up.
        default: piece = Value(Text(u"IDSPlayerScreenInfoCardAllianceStatusNoAlliance"), Faded(&HUDColor::negative, context)); break;
    }
    AddFormattedLine(context, u"IDSPlayerScreenInfoCardAllianceStatusString", piece);
    AddCategoryGap(context);
}

void PlayerScreenInfoCard::PaintAllianceDescription(InfoCardPaintContext& context) {
    if (allianceType < 0 || allianceType >= AllianceType::Count) return;
    AddWrappedText(context, Text(kAllianceTexts[allianceType].description), Faded(&HUDColor::highlight, context));
}

// Icon and title come from the card's fields, as they depend on the button it was shown for. The
// line on the cooldown appears only when time remains after a broken peace treaty; the description
// follows either way.
void PlayerScreenInfoCard::PaintGoToWar(InfoCardPaintContext& context) {
    AddTitle(context, goToWarIcon, goToWarTitle);
    const IPlayer* active = PartOf(ActivePlayerEntity());
    const IPlayer* p = PartOf(player);
    if (active != nullptr && p != nullptr) {
        const PlayerAlliance& alliance = active->GetAlliance();
        const int other = p->GetIndex();
        // A cease fire or a peace treaty that holds again hides the cooldown, even if an earlier
        // break still has time left.
        const bool friendly = alliance.HasAlliance(other, AllianceType::CeaseFire, false) ||
                              alliance.HasAlliance(other, AllianceType::PeaceTreaty, false);
        const bool broken = alliance.GetAllianceStatus(other, AllianceType::PeaceTreaty).HasBrokenAlliance();
        // The time is asked for only after a break; otherwise 0 stands in and fails the test
        // below, so no line is painted.
        const float remaining = broken ? alliance.GetPeaceTreatyCooldownLeft(other) : 0.0f;
        if (!friendly && broken && remaining > 0.0f) {
            AddFormattedLine(context, u"IDSPlayerScreenInfoCardPeaceTreatyCooldownStatusString",
                             Value(ClockTime(remaining).FormatMinutesSeconds(), Faded(&HUDColor::negative, context)));
        }
    }
    AddCategoryGap(context);
    AddWrappedText(context, Text(u"IDSPlayerScreenInfoCardGoToWarButtonDesc"), Faded(&HUDColor::highlight, context));
}

void PlayerScreenInfoCard::PaintGiveResources(InfoCardPaintContext& context) {
    // Indexed by the resource number, which has been checked against Resource::Count; the names
    // must follow that enum's order and there must be one for each resource.
    static const Char* const kIcons[] = {u"ResourceHUDIconCredits", u"ResourceHUDIconMetal", u"ResourceHUDIconCrystal"};
    const bool known = resource >= 0 && resource < Resource::Count;
    ZV_ASSERT_MSG(known, u"resource >= 0 && resource < Resource::Count");
    FixedString<256> title;
    // The resource's name is set into a translated format, so its place in the title is up to the
    // translation. An unknown resource puts an empty text there and leaves out the icon.
    FormatTextSafely(title, Text(u"IDSPlayerScreenInfoCardGiveResourcesButtonNameFormat"),
                     {known ? Text(Resource::GetNameStringID(resource)) : u""});
    AddTitle(context, known ? GetHUDSkinBrush(FindHUDSkinBrush(kIcons[resource])) : nullptr, title.CStr());
    IPlayer* active = PartOf(ActivePlayerEntity());
    // Giving resources depends on a research modifier. With no active player it counts as not
    // allowed, and the note about the missing research is painted before the description, which
    // appears in both cases.
    const bool allowed =
        active != nullptr &&
        active->GetResearch().GetModifiers(false).boolModifiers[ResearchBoolModifierType::AllowResourceDemandAndGifts];
    if (!allowed) {
        AddFormattedLine(context, u"IDSPlayerScreenNeedMoreResearchToGiveResources", Faded(&HUDColor::negative, context));
        AddCategoryGap(context);
    }
    AddWrappedText(context, Text(u"IDSPlayerScreenInfoCardGiveResourcesButtonNameDesc"), Faded(&HUDColor::highlight, context));
}

void PlayerScreenInfoCard::PaintDiplomaticPoints(InfoCardPaintContext& context) {
    AddTitle(context, nullptr, Text(u"IDSPlayerScreenDiplomaticPoints"));
    AddCategoryGap(context);
    AddWrappedText(context, Text(u"IDSPlayerScreenDiplomaticPointsDesc"), Faded(&HUDColor::highlight, context));
    AddCategoryGap(context);
    const IPlayer* p = PartOf(player);
    // Without a player the rate is 0 and the line is still painted, in white.
    const float rate = p != nullptr ? p->GetDiplomacyAI().diplomaticRate : 0.0f;
    FixedString<64> text;
    // Five decimals, because two would hide a small rate: 0.004 would read 0.00, while here it
    // reads 0.00400. The colour below follows the sign of the exact rate, so a rate that rounds to
    // 0.00000 can still be green or red.
    text.Format(u"%.5f", static_cast<double>(rate));
    const Color colour = rate == 0.0f ? Color{1.0f, 1.0f, 1.0f, 1.0f} : rate > 0.0f ? Color{0.0f, 0.5f, 0.0f, 1.0f}
                                                                                     : Color{1.0f, 0.0f, 0.0f, 1.0f};
    AddFormattedLine(context, u"IDS_PLAYERSCREENINFOCARD_DIPLOMACYRATE", Value(text.CStr(), colour));
}

// The steps between the levels come from the active player's definition, whichever player the
// value belongs to. Without a definition the name is the lowest level's.
const Char* PlayerScreenInfoCard::GetRelationshipLevelName(float relationship) {
    const IPlayer* active = PartOf(ActivePlayerEntity());
    const PlayerDiplomacyAIDef* def = active != nullptr ? active->GetDiplomacyAI().GetDefinition() : nullptr;
    if (def == nullptr) return Text(kLevelNames[0]);
    const int level = PlayerDiplomacyAI::GetRelationshipLevel(*def, relationship);
    constexpr int kLevels = static_cast<int>(sizeof(kLevelNames) / sizeof(kLevelNames[0]));
    // The clamp ties the level to the names in the table: a level of 12 would show the last name,
    // number 9, and a negative one the first.
    return Text(kLevelNames[std::clamp(level, 0, kLevels - 1)]);
}

// Blends between five colours by how far the value lies from 0 to twice maxRelationship; values
// outside that are held at the ends. With a maxRelationship of 10 and a value of 12.5, t is 0.625,
// which gives segment 2 with f 0.5: halfway from yellow to yellow-green, or red 0.75 and green 1.
Color PlayerScreenInfoCard::GetRelationshipLevelColor(float relationship) {
    const IPlayer* active = PartOf(ActivePlayerEntity());
    const PlayerDiplomacyAIDef* def = active != nullptr ? active->GetDiplomacyAI().GetDefinition() : nullptr;
    const float span = def != nullptr ? 2.0f * def->maxRelationship : 0.0f;
    // A span of 0, from a missing definition or a zero maximum, would divide by zero; t is then 0
    // and the colour red.
    const float t = span > 0.0f ? std::clamp(relationship / span, 0.0f, 1.0f) : 0.0f;
    // Red, orange, yellow, yellow-green and green at the quarters.
    static const Color kRamp[5] = {{1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.5f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f},
                                   {0.5f, 1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}};
    // At t = 1 the product is 4, and without the limit of 3 segment + 1 would read past the fifth
    // colour. With it f becomes 1 and the result is exactly the last colour, green.
    const int segment = std::min(3, static_cast<int>(t * 4.0f));
    const float f = t * 4.0f - static_cast<float>(segment);
    const Color& a = kRamp[segment];
    const Color& b = kRamp[segment + 1];
    return Color{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, 1.0f};
}

// Compares the two sides' own records of the alliance: 0 when both have it, 1 for the active
// player only, 2 for the other only and 3 for neither. A missing player or an unknown type also
// gives 3, so the caller needs no case for failure.
int PlayerScreenInfoCard::GetActivePlayerAllianceState(int otherIndex, int type) {
    const IPlayer* active = PartOf(ActivePlayerEntity());
    const PlayerSystem* players = Players();
    const IPlayer* other = players != nullptr && otherIndex >= 0 ? PartOf(players->GetPlayer(otherIndex)) : nullptr;
    if (active == nullptr || other == nullptr || type < 0 || type >= AllianceType::Count) return 3;
    const bool ours = active->GetAlliance().GetAllianceStatus(otherIndex, type).GetValue(true);
    const bool theirs = other->GetAlliance().GetAllianceStatus(active->GetIndex(), type).GetValue(true);
    if (ours && theirs) return 0;
    if (ours) return 1;
    if (theirs) return 2;
    return 3;
}

// Writes a line for the modifiers of the pact's subject and, in the same pass, gathers what they
// improve. Those findings become one filter for the lists at the end, tried in this order: a
// weapon class, the module roles, the general filter kind.
void PlayerScreenInfoCard::PaintPactResearch(InfoCardPaintContext& context, Entity* subject, Entity* activePlayer) {
    const IResearchSubject* part = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
    const IResearchSubjectDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
    if (def == nullptr) return;
    int shownCount = 0;
    int weaponCount = 0;
    int weaponClass = -1;
    // The last modifier with an opinion wins: each later row that is not kKeep replaces this, and
    // kClear puts it back to -1.
    int filterKind = -1;
    // The initialiser names four places. If kMaxRoleTypes grew, the further ones would start at 0
    // and not at -1, and 0 would be taken for a role.
    int roles[ResearchImprovementFilter::kMaxRoleTypes] = {-1, -1, -1, -1};
    int roleCount = 0;
    for (const ResearchFloatModifierTable& entry : def->floatModifierTables) {
        const Char* nameId = FloatType::ToStringID(entry.modifierType);
        // Two slot-level types and any type without a name string are passed over completely: they
        // add neither a line nor anything to the counts and the filter.
        if (entry.modifierType == FloatType::CapitalShipMaxSlotLevel || entry.modifierType == FloatType::ShipMaxSlotLevel ||
            nameId == nullptr) {
            continue;
        }
        ++shownCount;
        int format = kPercent;
        if (IsWeaponModifier(entry.modifierType)) {
            ++weaponCount;
            // A weapon modifier without a class applies to weapons in general and sets the filter
            // kind; one with a class is remembered apart, since the choice of filter below depends
            // on whether both sorts occur.
            if (entry.linkedWeaponClass == -1) {
                filterKind = FilterType::Weapons;
            } else {
                weaponClass = entry.linkedWeaponClass;
            }
        } else {
            const PactRow row = PactRowOf(entry.modifierType);
            format = row.format;
            if (row.filter != kKeep) filterKind = row.filter;
            for (int role : row.roles) {
                // Roles from several modifiers add up in the order they are met, without a check
                // for repeats; those beyond kMaxRoleTypes are left out.
                if (role != -1 && roleCount < ResearchImprovementFilter::kMaxRoleTypes) roles[roleCount++] = role;
            }
        }
        // Lines are painted until the subject's second weapon modifier. From that entry on the
        // modifiers only feed the counts and the filter.
        if (weaponCount < 2) PaintPactModifierLine(context, subject, entry, nameId, format, activePlayer);
    }
    // The gap closes the block of lines. The first entry counted always reaches the painting
    // above, since at most one weapon modifier has been seen by then.
    if (shownCount > 0) AddCategoryGap(context);
    ResearchImprovementFilter filter;
    // The class is used unless general and class-bound weapon modifiers occur together. Two
    // entries both bound to class 2 give a filter for class 2; one general entry and one for class
    // 2 leave filterKind at Weapons with a count of 2, so the branch is passed over and the
    // general weapon filter can apply.
    if (weaponClass != -1 && (weaponCount < 2 || filterKind != FilterType::Weapons)) {
        filter.type = FilterType::WeaponClass;
        filter.weaponClass = weaponClass;
    } else if (roles[0] != -1) {
        filter.type = FilterType::PlanetModuleRoleTypes;
        // The whole array is copied, the -1 places included, so the filter can tell where no role
        // is set.
        for (int i = 0; i < ResearchImprovementFilter::kMaxRoleTypes; ++i) filter.planetModuleRoleTypes[i] = roles[i];
    } else if (filterKind != -1) {
        filter.type = filterKind;
    } else {
        // Nothing was gathered that names improved entities, for instance when each row was kKeep
        // without roles; the card then has the modifier lines only.
        return;
    }
    PaintImprovedEntityLists(context, filter, activePlayer);
}

// Lists what the filter improves among the active player's race's ships, modules, fighters and
// star bases. The planets come from the registry, as they belong to no race. Without a race or a
// registry nothing is listed.
void PlayerScreenInfoCard::PaintImprovedEntityLists(InfoCardPaintContext& context, const ResearchImprovementFilter& filter,
                                                    Entity* activePlayer) {
    const IPlayer* part = activePlayer != nullptr ? activePlayer->GetIPlayerPtr() : nullptr;
    const IPlayerDef* race = part != nullptr ? part->GetPlayerDef() : nullptr;
    const EntitySystem* registry = EntityInfoCardText::GetRegistry();
    if (race == nullptr || registry == nullptr) return;
    const PlayerDefEntities& lists = race->entities;
    const EntityDefNameList& planets = registry->GetAllDefNames().allPlanetDefNames;
    using R = ResearchInfoCard;
    // True only if no list is split, that is, if the filter takes each list whole or not at all.
    // It has to be known before the first list is painted, because all the painters below are
    // given it.
    const bool all = R::AreAllOrNoneImproved(filter, lists.capitalShipInfo.page) &&
                     R::AreAllOrNoneImproved(filter, lists.frigateInfo.allFrigates) &&
                     R::AreAllOrNoneImproved(filter, lists.planetModuleInfo.allModules) &&
                     R::AreAllOrNoneImproved(filter, lists.fighterEntityDefNames) &&
                     R::AreAllOrNoneImproved(filter, lists.starBaseInfo.starBases) && R::AreAllOrNoneImproved(filter, planets);
    bool painted = false;
    // The |= matters: it runs the call on its right whatever painted already holds. With || in
    // that place, the first list that painted something would keep the later ones off the card.
    painted |= R::PaintImprovedEntities(context, all, filter, lists.capitalShipInfo.page,
                                        u"IDS_RESEARCHINFOCARD_CAPITALSHIPSIMPROVED");
    painted |= R::PaintImprovedEntities(context, all, filter, lists.frigateInfo.allFrigates,
                                        u"IDS_RESEARCHINFOCARD_FRIGATESIMPROVED");
    painted |= R::PaintImprovedEntities(context, all, filter, lists.planetModuleInfo.allModules,
                                        u"IDS_RESEARCHINFOCARD_MODULESIMPROVED");
    painted |= R::PaintImprovedEntities(context, all, filter, lists.fighterEntityDefNames,
                                        u"IDS_RESEARCHINFOCARD_FIGHTERSIMPROVED");
    painted |= R::PaintImprovedEntities(context, all, filter, lists.starBaseInfo.starBases,
                                        u"IDS_RESEARCHINFOCARD_STARBASESIMPROVED");
    painted |= R::PaintImprovedPlanets(context, all, filter, planets);
    // This gap is added only when no list is split and at least one list was painted.
    if (painted && all) AddCategoryGap(context);
}

}  // namespace Zorv

/*
 * Works out and paints what a research subject changes and unlocks. A table gives each float
 * modifier type its number format and its effect on the improvement filter; the value lines add
 * the prerequisites' share to the subject's own levels, and the filter then picks the entities of
 * the active player's race to list as improved. PaintModifiers and PaintUnlocks each go on into
 * the subjects this one unlocks, with a visited list of their own. Both read the card's context,
 * activePlayer and alpha, so these must be set first; without a context nothing is painted.
 */
#include "game/window/infocards/research_info_card.h"

#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/types/orders/research_subject_def.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/entity_system_lists.h"
#include "game/player/name_registries.h"
#include "game/player/player_def_entities.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "game/research/research_modifier_tables.h"
#include "game/research/research_vocabulary.h"
#include "game/entity/support/entity_display_name.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_def.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/infocards/info_card_string_info.h"

namespace Zorv {

using namespace EntityInfoCardText;

namespace {

using FloatType = ResearchFloatModifierType;
using FilterType = ResearchImprovementFilterType;
using Role = PlanetModuleRoleType;

// What an entry does to the improvement filter.
struct Step {
    // Keep leaves the filter alone, SetKind replaces the kind found so far, AddRoles appends to
    // the role list, and Weapon takes the entry's linked weapon class or, when it has none, the
    // general Weapons kind.
    enum Enum : int { Keep, SetKind, AddRoles, Weapon };
};

// One modifier type with its format and its filter step. The step decides which of the last two
// fields is read: kind under SetKind, roles under AddRoles; otherwise they are just filled with
// -1.
struct ModifierRow {
    int type;
    int numberFormat;
    Step::Enum step;
    int kind;          // SetKind: the kind, -1 for none
    int roles[3];      // AddRoles: up to three, -1 after the last
};

constexpr int kPercent = StringFormat::Percent;
// This is the Integer format, a different choice from NoDecimals below, so the two names should
// not be swapped in a row without checking the painted number.
constexpr int kFloor = StringFormat::Integer;
constexpr int kNoDecimals = StringFormat::NoDecimals;
constexpr int kOneDecimal = StringFormat::OneDecimal;
constexpr int kTwoDecimals = StringFormat::TwoDecimals;

// The four macros differ only in the step and in the fields it reads, and fill the rest with -1.
// They are undefined after the table.
#define ZV_KEEP(type, format) {FloatType::type, format, Step::Keep, -1, {-1, -1, -1}}
#define ZV_KIND(type, format, kind) {FloatType::type, format, Step::SetKind, kind, {-1, -1, -1}}
#define ZV_ROLES(type, format, a, b, c) {FloatType::type, format, Step::AddRoles, -1, {a, b, c}}
// Takes no format, since the weapon rows are all percentages, and no kind, since that depends on
// the entry's linked weapon class and is known only when a definition is read.
#define ZV_WEAPON(type) {FloatType::type, kPercent, Step::Weapon, -1, {-1, -1, -1}}

// Every type not listed here is a percentage that leaves the filter as it is.
const ModifierRow kModifierRows[] = {
    ZV_KEEP(CapitalShipMaxSlots, kFloor),
    ZV_KEEP(PlanetSlotsCivilianIncrease, kFloor),
    ZV_KEEP(PlanetSlotsTacticalIncrease, kFloor),
    ZV_KEEP(ShipMaxSlots, kFloor),
    ZV_KEEP(ShipMaxSlotsWhenOnlyAlliedWithSameRaceSameFactionPlayers, kFloor),
    ZV_KEEP(MinorFactionAbilityLevel, kNoDecimals),
    ZV_KEEP(ArmorBaseAdjustment, kOneDecimal),
    ZV_KEEP(ArmorBaseAdjustmentWhenInFriendlyGravityWell, kOneDecimal),
    ZV_KEEP(CultureAntimatterRegenAmount, kOneDecimal),
    ZV_KEEP(RelationshipBonus, kTwoDecimals),
    ZV_KEEP(SelfRelationshipBonus, kTwoDecimals),
    ZV_KEEP(TemporaryRelationshipFromGiveResourceMaxAdjustment, kTwoDecimals),
    ZV_KIND(AntimatterCapacityAdjustment, kPercent, FilterType::AntiMatter),
    ZV_KIND(AntimatterRegenAdjustment, kPercent, FilterType::AntiMatter),
    ZV_KIND(OrbitalCannonSlotCostAdjustment, kNoDecimals, FilterType::Cannons),
    ZV_KIND(OrbitalCannonMaxAdjustment, kNoDecimals, FilterType::Cannons),
    ZV_KIND(WeaponTargetsPerBankAdjustmentCapitalShipsOrStarbases, kFloor, FilterType::CapitalShipsAndStarBases),
    ZV_KIND(CapitalShipAndTitanAngularThrustAdjustment, kPercent, FilterType::CapitalShipsAndTitans),
    ZV_KIND(CapitalShipAngularThrustAdjustment, kPercent, FilterType::CapitalShips),
    ZV_KIND(CapitalShipAccelerationAdjustment, kPercent, FilterType::CapitalShips),
    ZV_KIND(ExperienceAwardedAdjustment, kPercent, FilterType::CapitalShips),
    ZV_KIND(ExperienceAwardedAdjustmentWhenInFriendlyGravityWell, kPercent, FilterType::CapitalShips),
    ZV_KIND(CapitalShipMaxTrainableLevel, kFloor, FilterType::CapitalShips),
    ZV_KIND(CapitalShipWeaponTargetPerBankAdjustment, kFloor, FilterType::CapitalShips),
    ZV_KIND(ExperienceConstantGainLevelCap, kFloor, FilterType::CapitalShips),
    ZV_KIND(MilitaryLabsPerCapitalShip, kNoDecimals, FilterType::CapitalShips),
    ZV_KIND(CivilianLabsPerCapitalShip, kNoDecimals, FilterType::CapitalShips),
    ZV_KIND(ExperienceConstantGainRate, kTwoDecimals, FilterType::CapitalShips),
    ZV_KIND(CargoShipCapacityAdjustment, kPercent, FilterType::CargoShips),
    ZV_KIND(CultureModuleCostAdjustment, kPercent, FilterType::CultureModules),
    ZV_KIND(HullPointsMaxAdjustment, kPercent, FilterType::Hull),
    ZV_KIND(HullPointsRegenAdjustment, kPercent, FilterType::Hull),
    ZV_KIND(HullPointsMaxBonusPerArmorPointMax, kNoDecimals, FilterType::Hull),
    ZV_KIND(HullPointsMaxBonusPerArmorPoint, kNoDecimals, FilterType::Hull),
    ZV_KIND(HyperspaceAntimatterCostAdjustment, kPercent, FilterType::Hyperspace),
    ZV_KIND(HyperspaceAntimatterCostAdjustmentWhenGoingToFriendlyGravityWell, kPercent, FilterType::Hyperspace),
    ZV_KIND(HyperspaceChargeUpRateAdjustment, kPercent, FilterType::Hyperspace),
    ZV_KIND(HyperspaceChargeUpRateAdjustmentWhenGoingToFriendlyGravityWell, kPercent, FilterType::Hyperspace),
    ZV_KIND(HyperspaceExitDistanceAdjustment, kPercent, FilterType::Hyperspace),
    ZV_KIND(HyperspaceBetweenSystemSpeedAdjustment, kPercent, FilterType::Hyperspace),
    ZV_KIND(HyperspaceInSystemSpeedAdjustment, kPercent, FilterType::Hyperspace),
    ZV_KIND(RefineryShipCapacityAdjustment, kPercent, FilterType::RefineryShips),
    ZV_KIND(ScuttleRateAdjustment, kPercent, FilterType::Scuttlable),
    ZV_KIND(ScuttleValueAdjustment, kPercent, FilterType::Scuttlable),
    ZV_KIND(ChanceToIgnoreShieldsAsDamageTarget, kPercent, FilterType::Shields),
    ZV_KIND(CultureChanceToIgnoreShieldsAsDamageTarget, kPercent, FilterType::Shields),
    ZV_KIND(ShieldPointsMaxAdjustment, kPercent, FilterType::Shields),
    ZV_KIND(ShieldPointsRegenAdjustment, kPercent, FilterType::Shields),
    ZV_KIND(ShieldMaxMitigationAdjustment, kPercent, FilterType::Shields),
    ZV_KIND(ModuleCostForSimilarTypesAdjustment, kPercent, FilterType::SimilarModuleCostModules),
    ZV_KIND(StarBaseHullPointsMaxAdjustment, kPercent, FilterType::StarBases),
    ZV_KIND(StarBaseShieldPointsMaxAdjustment, kPercent, FilterType::StarBases),
    ZV_KIND(StarBaseShieldPointsRegenAdjustment, kPercent, FilterType::StarBases),
    ZV_KIND(StarBaseUpgradeCostAdjustment, kPercent, FilterType::StarBases),
    ZV_KIND(StarBaseWeaponDamageAdjustment, kPercent, FilterType::StarBases),
    ZV_KIND(StarBaseWeaponTargetPerBankAdjustment, kFloor, FilterType::StarBases),
    ZV_KIND(StarBaseUpgradeMaxAdjustment, kNoDecimals, FilterType::StarBases),
    ZV_KIND(StarBaseArmorAdjustment, kOneDecimal, FilterType::StarBases),
    ZV_KIND(TacticalStructureWeaponDamageAdjustment, kPercent, FilterType::TacticalModulesWithWeapons),
    ZV_KIND(TacticalStructureHullPointsMaxAdjustment, kPercent, FilterType::TacticalModules),
    ZV_KIND(TacticalStructureArmorAdjustment, kOneDecimal, FilterType::TacticalModules),
    ZV_KIND(TitanAngularThrustAdjustment, kPercent, FilterType::Titans),
    ZV_KIND(TradeGoodsValueAdjustment, kPercent, FilterType::TradeShips),
    ZV_KIND(TradeGoodsValueAdjustmentWithNonAlliedPlayers, kPercent, FilterType::TradeShips),
    ZV_KIND(ChanceToConvertFrigatesHyperspacingFromPlanet, kPercent, -1),
    ZV_KIND(ChanceToRespawnFrigateAtHomeworldUponDeath, kPercent, -1),
    ZV_KIND(ChanceToTemporarilyCloneEnemyFrigateWhenKilled, kPercent, -1),
    ZV_KIND(CultureSpreadRateBaseAdjustment, kPercent, -1),
    ZV_KIND(TitanConstructionCap, kPercent, -1),
    ZV_KIND(ChanceToTemporarilyCloneEnemyFrigateWhenKilledDuration, kNoDecimals, -1),
    ZV_KIND(CreditsGainedOnPlanetStrip, kNoDecimals, -1),
    ZV_KIND(MetalGainedOnPlanetStrip, kNoDecimals, -1),
    ZV_KIND(CrystalGainedOnPlanetStrip, kNoDecimals, -1),
    ZV_KIND(DamageDealtToAdjacentEnemyOrbitBodiesPerPopulationOnPlanetScuttle, kNoDecimals, -1),
    ZV_KIND(StarBasesPerGravityWellAdjustment, kNoDecimals, -1),
    ZV_KIND(CapitalShipTaxIncome, kOneDecimal, -1),
    ZV_KIND(CreditsGainedPerPointOfBombingDamageDealt, kOneDecimal, -1),
    ZV_ROLES(ExtractionRateCrystalAdjustment, kPercent, Role::CRYSTALEXTRACTOR, -1, -1),
    ZV_ROLES(CultureSpreadDecayAdjustment, kPercent, Role::CULTURE, -1, -1),
    ZV_ROLES(CultureSpreadRateAdjustment, kPercent, Role::CULTURE, -1, -1),
    ZV_ROLES(ShipBuildRateAdjustment, kPercent, Role::FRIGATEFACTORY, Role::CAPITALSHIPFACTORY, Role::TITANFACTORY),
    ZV_ROLES(HangarFightersPerSquadAdjustment, kFloor, Role::HANGARDEFENSE, -1, -1),
    ZV_ROLES(ExtractionRateMetalAdjustment, kPercent, Role::METALEXTRACTOR, -1, -1),
    ZV_ROLES(HyperspaceSpeedPhaseGateAdjustment, kPercent, Role::PHASEGATE, -1, -1),
    ZV_WEAPON(WeaponDamageAdjustment),
    ZV_WEAPON(WeaponDamageAdjustmentWhenInFriendlyGravityWell),
    ZV_WEAPON(WeaponDamageAdjustmentWhenInGravityWellBeingBombed),
    ZV_WEAPON(WeaponDamageAdjustmentForEachAlliedPlayerInGravityWell),
    ZV_WEAPON(WeaponIgnoresShieldsAdjustment),
    ZV_WEAPON(WeaponRangeAdjustment),
    ZV_WEAPON(WeaponRateOfFireAdjustment),
    ZV_WEAPON(WeaponRateOfFireAdjustmentWhenInGravityWellBeingBombed),
};

#undef ZV_KEEP
#undef ZV_KIND
#undef ZV_ROLES
#undef ZV_WEAPON

// Linear search in which the first row of a type wins, so a second row for the same type would
// have no effect. The row is returned by value because the fallback is built on the spot and a
// reference to it would dangle.
ModifierRow RowOf(int type) {
    for (const ModifierRow& row : kModifierRows) {
        if (row.type == type) return row;
    }
    return ModifierRow{type, kPercent, Step::Keep, -1, {-1, -1, -1}};
}

// The slot-level types have no name and no line.
bool IsShown(int type) {
    return type != FloatType::CapitalShipMaxSlotLevel && type != FloatType::ShipMaxSlotLevel;
}

// Null when the subject, its research part or its definition is missing, so callers can pass a
// dummy straight from the registry and test only the result.
const IResearchSubjectDefinition* DefinitionOf(const Entity* subject) {
    const IResearchSubject* part = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
    return part != nullptr ? part->GetDefinition() : nullptr;
}

// The index of the active player, or -1 while there is no game or no player system.
int ActivePlayerIndex() {
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

// What the prerequisites of the definition, and theirs, add to the entry at their last levels.
float PrerequisiteContribution(const IResearchSubjectDefinition& definition, const ResearchFloatModifierTable& entry,
                               DynamicVector<const Entity*>& visited) {
    const EntitySystem* registry = GetRegistry();
    if (registry == nullptr) return 0.0f;
    float sum = 0.0f;
    // Walks the prerequisites depth first. The visited list is shared by the whole walk, so a
    // subject that two branches both require adds its value once.
    for (const ResearchPrerequisite& prerequisite : definition.m_Prerequisites.entries) {
        const Entity* dummy = registry->GetDummyEntity(prerequisite.Subject, ActivePlayerIndex());
        const IResearchSubjectDefinition* def = DefinitionOf(dummy);
        // Marking the dummy before descending also ends the walk when prerequisites lead back to a
        // subject already met.
        if (def == nullptr || visited.Contains(dummy)) continue;
        visited.Add(dummy);
        for (const ResearchFloatModifierTable& other : def->floatModifierTables) {
            // Entries belong together only when the type and all three links agree: a bonus for
            // one weapon class does not flow into the line of another class.
            if (other.modifierType == entry.modifierType && other.linkedPlanetType == entry.linkedPlanetType &&
                other.linkedPlanetUpgradeType == entry.linkedPlanetUpgradeType &&
                other.linkedWeaponClass == entry.linkedWeaponClass) {
                // A prerequisite counts at its last level, not at the level the player has
                // reached. With a base of 0.05, 0.05 per level and 3 levels it adds 0.05 + 3 *
                // 0.05 = 0.20.
                sum += other.baseValue + other.perLevelValue * static_cast<float>(def->m_MaxNumResearchLevels);
                // Only the first matching entry of a prerequisite is added.
                break;
            }
        }
        // Done even when this prerequisite had no matching entry, since one further back may have
        // it.
        sum += PrerequisiteContribution(*def, entry, visited);
    }
    return sum;
}

// Positive values are good, except for penalty types, where negative ones are: -0.1 on a penalty
// type is painted in the positive colour.
Color SignColour(int type, float value, float alpha) {
    bool good = value > 0.0f;
    if (FloatType::IsPenaltyWhenPositive(type)) good = value < 0.0f;
    // Zero fails both comparisons before this and would look bad for every type; it is set to good
    // here, with IncomePercLost as the one exception.
    if (value == 0.0f) good = type != FloatType::IncomePercLost;
    return Hud(good ? &HUDColor::positive : &HUDColor::negative, alpha);
}

InfoCardStringInfo FormattedValue(int type, float value, int numberFormat, float alpha) {
    return InfoCardStringInfo(StringFormat::FormatNumber(numberFormat, value), SignColour(type, value, alpha));
}

}  // namespace

// The value is base + level * per level + prerequisites. With a base of 0.05, 0.05 per level,
// level 2 and 0.10 from prerequisites it is 0.25. The level is not clamped, so callers must keep
// it within the subject's levels.
float ResearchInfoCard::GetModifierValue(const IResearchSubjectDefinition& definition,
                                         const ResearchFloatModifierTable& entry, int level) {
    DynamicVector<const Entity*> visited;
    const float prerequisites = PrerequisiteContribution(definition, entry, visited);
    return static_cast<float>(level) * entry.perLevelValue + entry.baseValue + prerequisites;
}

// Gives the prerequisites' share alone, without the entry's own base and levels. The visited list
// starts empty on each call, so results don't depend on earlier ones.
float ResearchInfoCard::GetPrerequisiteContribution(const IResearchSubjectDefinition& definition,
                                                    const ResearchFloatModifierTable& entry) {
    DynamicVector<const Entity*> visited;
    return PrerequisiteContribution(definition, entry, visited);
}

// Reduces all the modifiers of a subject to a single filter. The entries are gathered first into a
// weapon class, a role list and a kind, and one of these is then chosen in that order of
// precedence. Returns false when none was found, and the filter must not be used for matching
// then.
bool ResearchInfoCard::GetImprovementFilter(const IResearchSubjectDefinition& definition,
                                            ResearchImprovementFilter& filter) {
    int kind = -1;
    int weaponClass = -1;
    int roleCount = 0;
    int roles[ResearchImprovementFilter::kMaxRoleTypes] = {-1, -1, -1, -1};
    for (const ResearchFloatModifierTable& entry : definition.floatModifierTables) {
        if (!IsShown(entry.modifierType)) continue;
        const ModifierRow row = RowOf(entry.modifierType);
        switch (row.step) {
            // The last such entry decides, and a row with kind -1 clears an earlier one:
            // HullPointsMaxAdjustment followed by CreditsGainedOnPlanetStrip leaves no kind.
            case Step::SetKind: kind = row.kind; break;
            case Step::AddRoles:
                for (int role : row.roles) {
                    // Roles add up over the entries until the four slots are full, and further
                    // ones are dropped. ShipBuildRateAdjustment fills three, so one extractor role
                    // still fits after it. A role may appear twice, which doesn't change what
                    // matches.
                    if (role != -1 && roleCount < ResearchImprovementFilter::kMaxRoleTypes) roles[roleCount++] = role;
                }
                break;
            case Step::Weapon:
                // A linked class is kept apart from the kind, so it wins in the choice below even
                // if another entry sets a kind afterwards.
                if (entry.linkedWeaponClass != -1) {
                    weaponClass = entry.linkedWeaponClass;
                } else {
                    kind = FilterType::Weapons;
                }
                break;
            case Step::Keep: break;
        }
    }
    // Starts from an empty filter, so nothing the caller had in it survives, not even when false
    // is returned.
    filter = ResearchImprovementFilter();
    // The narrowest finding goes first: a subject with both a weapon class and roles is described
    // by the class alone, and the roles are ignored.
    if (weaponClass != -1) {
        filter.type = FilterType::WeaponClass;
        filter.weaponClass = weaponClass;
    } else if (roleCount > 0) {
        filter.type = FilterType::PlanetModuleRoleTypes;
        // All four slots are copied; those past roleCount still hold -1, which Matches skips.
        for (int i = 0; i < ResearchImprovementFilter::kMaxRoleTypes; ++i) filter.planetModuleRoleTypes[i] = roles[i];
    } else if (kind != -1) {
        filter.type = kind;
    } else {
        return false;
    }
    return true;
}

// Paints one line for a modifier: the name with its final value once the last level is reached,
// otherwise the name, the current value, an arrow-like slot for the layout's icon and the value of
// the next level.
void ResearchInfoCard::PaintModifierValue(Entity* subjectEntity, const ResearchFloatModifierTable& entry,
                                          const Char* nameStringId, int numberFormat) {
    const IResearchSubject* part = subjectEntity != nullptr ? subjectEntity->GetIResearchSubjectPtr() : nullptr;
    const IResearchSubjectDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
    if (context == nullptr || def == nullptr) return;
    const int type = entry.modifierType;
    const InfoCardStringInfo name = Value(Text(nameStringId), Hud(&HUDColor::normal, alpha));
    const int maxLevel = def->m_MaxNumResearchLevels;
    // Queued levels count as if they were done, so the line shows what the next order would bring.
    // With level 1 reached, one level queued and 3 in all, it compares level 2 with level 3.
    const int level = part->GetEffectiveLevel(true) + part->GetQueuedLevels(UISimulationContext::UI);
    // Paints at maxLevel rather than at the computed level, so a sum above the maximum cannot
    // inflate the value. Returning here also guarantees that level + 1 below is at most maxLevel.
    if (level >= maxLevel) {
        const InfoCardStringInfo value = FormattedValue(type, GetModifierValue(*def, entry, maxLevel), numberFormat, alpha);
        Line(*context, InfoCardStringInfo::FormatStringID(u"IDSResearchInfoCardModifierValueAtMaxLevel", name, value));
        return;
    }
    const float now = GetModifierValue(*def, entry, level);
    // A current value of exactly 0 is replaced by an empty piece, so the line doesn't show a zero
    // before the next value. At level 0 a base value or a prerequisite's share can still make it
    // non-zero.
    const InfoCardStringInfo current = now != 0.0f ? FormattedValue(type, now, numberFormat, alpha) : InfoCardStringInfo();
    InfoCardDef* layout = const_cast<InfoCardDef*>(GetInfoCardLayout());
    // Without a layout the piece is built from a null brush, and the line is painted all the same.
    const InfoCardStringInfo icon(layout != nullptr ? layout->nextResearchValueIcon.GetBrush() : nullptr);
    const InfoCardStringInfo next = FormattedValue(type, GetModifierValue(*def, entry, level + 1), numberFormat, alpha);
    Line(*context, InfoCardStringInfo::FormatStringID(u"IDSResearchInfoCardModifierValue", Hud(&HUDColor::normal, alpha),
                                                      name, current, icon, next));
}

bool ResearchInfoCard::IsEntityAffected(const ResearchImprovementFilter& modifier, const Entity* entity) {
    return modifier.Matches(entity);
}

// Looks the entity type up as the active player's dummy, the same player index the prerequisite
// walk uses. Null without a registry.
Entity* ResearchInfoCard::GetImprovedDummy(const EntityDefName& name) {
    const EntitySystem* registry = GetRegistry();
    return registry != nullptr ? registry->GetDummyEntity(name, ActivePlayerIndex()) : nullptr;
}

// With a value the heading's string receives it and both share one line; with null the heading
// stands alone and the caller paints what belongs under it.
void ResearchInfoCard::PaintImprovedHeading(InfoCardPaintContext& context, const Char* headingStringId,
                                            const Char* value) {
    const Color positive = Hud(&HUDColor::positive, context.alpha);
    if (value != nullptr) {
        Line(context, InfoCardStringInfo::FormatStringID(headingStringId, Value(value, positive)));
    } else {
        Line(context, InfoCardStringInfo::FormatStringID(headingStringId));
    }
}

// Joins the display names with the localized separator, none before the first or after the last,
// into a fixed buffer. A list too long for it is cut off where the buffer ends, possibly inside a
// name.
void ResearchInfoCard::JoinImprovedNames(const ImprovedEntityList& improved, FixedString<256>& names) {
    names.Clear();
    Char* buffer = names.Data();
    // One place is held back for the terminator, which can therefore land at index Capacity() - 1
    // at the furthest.
    constexpr int kLast = FixedString<256>::Capacity() - 1;
    int length = 0;
    const auto append = [&](const Char* text) {
        // A null text appends nothing. Once the buffer is full, further calls copy no characters
        // and only write the terminator again.
        for (const Char* c = text; c != nullptr && *c != 0 && length < kLast; ++c) buffer[length++] = *c;
        buffer[length] = 0;
    };
    const Char* separator = Text(u"IDS_RESEARCHINFOCARD_ENTITIESSEPERATOR");
    bool first = true;
    for (const Entity* entity : improved) {
        if (!first) append(separator);
        first = false;
        // The temporary string lives until the end of this full expression, so its characters
        // remain valid while append copies them.
        append(GetEntityDisplayName(entity).c_str());
    }
}

// Paints one group of improved entities in one of two shapes: a single line when the card is
// compact and the whole group is improved, or a heading with the text under it and a gap after it.
void ResearchInfoCard::PaintImprovedSection(InfoCardPaintContext& context, bool compact, bool all,
                                            const ImprovedEntityList& improved, const Char* headingStringId) {
    const Color positive = Hud(&HUDColor::positive, context.alpha);
    // No gap follows the single line, so the compact groups stand close together;
    // PaintImprovedLines adds one gap after the last of them.
    if (all && compact) {
        PaintImprovedHeading(context, headingStringId, Text(u"IDS_RESEARCHINFOCARD_ALLENTITIES"));
        return;
    }
    PaintImprovedHeading(context, headingStringId, nullptr);
    if (all) {
        Line(context, InfoCardStringInfo::FormatStringID(u"IDS_RESEARCHINFOCARD_ALLENTITIES", positive));
    } else {
        FixedString<256> names;
        JoinImprovedNames(improved, names);
        InfoCard::PaintMultiLineText(context, names.CStr(), positive);
    }
    InfoCard::AddCategoryGap(context);
}

// Paints the improved groups in two passes: the first finds out whether every group can take the
// short form, the second paints them. The shape has to be settled beforehand because it applies to
// all groups alike. Nothing is painted without a context, a race definition for the active player,
// or a registry.
void ResearchInfoCard::PaintImprovedLines(const ResearchImprovementFilter& filter) {
    const IPlayer* player = activePlayer != nullptr ? activePlayer->GetIPlayerPtr() : nullptr;
    const IPlayerDef* race = player != nullptr ? player->GetPlayerDef() : nullptr;
    const EntitySystem* registry = GetRegistry();
    if (context == nullptr || race == nullptr || registry == nullptr) return;
    const PlayerDefEntities& lists = race->entities;
    // Planets come from the registry's list of all planet types, while the other groups come from
    // the lists of the player's race.
    const EntityDefNameList& planets = registry->GetAllDefNames().allPlanetDefNames;
    // Compact only if no list is partly improved. A filter that fits every frigate but just some
    // modules makes all groups use the long form, because the modules need their names written
    // out.
    const bool compact = AreAllOrNoneImproved(filter, lists.titanInfo.page) &&
                         AreAllOrNoneImproved(filter, lists.capitalShipInfo.page) &&
                         AreAllOrNoneImproved(filter, lists.frigateInfo.allFrigates) &&
                         AreAllOrNoneImproved(filter, lists.planetModuleInfo.allModules) &&
                         AreAllOrNoneImproved(filter, lists.fighterEntityDefNames) &&
                         AreAllOrNoneImproved(filter, lists.starBaseInfo.starBases) &&
                         AreAllOrNoneImproved(filter, planets);
    InfoCardPaintContext& paint = *context;
    bool painted = false;
    // The |= evaluates the call each time. Writing painted = painted || ... would skip every group
    // after the first one painted.
    painted |= PaintImprovedEntities(paint, compact, filter, lists.titanInfo.page, u"IDS_RESEARCHINFOCARD_TITANSIMPROVED");
    painted |= PaintImprovedEntities(paint, compact, filter, lists.capitalShipInfo.page,
                                     u"IDS_RESEARCHINFOCARD_CAPITALSHIPSIMPROVED");
    painted |= PaintImprovedEntities(paint, compact, filter, lists.frigateInfo.allFrigates,
                                     u"IDS_RESEARCHINFOCARD_FRIGATESIMPROVED");
    painted |= PaintImprovedEntities(paint, compact, filter, lists.planetModuleInfo.allModules,
                                     u"IDS_RESEARCHINFOCARD_MODULESIMPROVED");
    painted |= PaintImprovedEntities(paint, compact, filter, lists.fighterEntityDefNames,
                                     u"IDS_RESEARCHINFOCARD_FIGHTERSIMPROVED");
    painted |= PaintImprovedEntities(paint, compact, filter, lists.starBaseInfo.starBases,
                                     u"IDS_RESEARCHINFOCARD_STARBASESIMPROVED");
    painted |= PaintImprovedPlanets(paint, compact, filter, planets);
    // In the long form each section has already ended with its own gap, so a second one here would
    // double it.
    if (painted && compact) InfoCard::AddCategoryGap(paint);
}

// Calls visit with each subject that an UnlockResearch entry names and that the active player's
// research knows; without an active player there are none. As a template defined in this source
// file it can serve only callers here, unless its body moves to the header.
template <typename Visit>
void ResearchInfoCard::ForEachUnlockedSubject(const IResearchSubjectDefinition& definition, Visit&& visit) const {
    const IPlayer* player = activePlayer != nullptr ? activePlayer->GetIPlayerPtr() : nullptr;
    if (player == nullptr) return;
    for (const ResearchBoolModifierTable& entry : definition.boolModifierTables) {
        if (entry.modifierType != ResearchBoolModifierType::UnlockResearch) continue;
        Entity* unlocked = player->GetResearch().FindResearchSubject(entry.researchUnlockDefName);
        // A name that the player's research does not find is passed over, so visit never receives
        // null.
        if (unlocked != nullptr) visit(unlocked);
    }
}

// Entry point for one subject: the visited list lasts for this call, so painting the same subject
// again at the next paint is not blocked.
void ResearchInfoCard::PaintModifiers(Entity* subjectEntity) {
    VisitedList visited;
    PaintModifiers(subjectEntity, visited);
}

// Paints the subject's value lines, then the entities it improves, then does the same for each
// subject it unlocks. The list is passed by reference through the recursion, so all branches see
// what has been painted.
void ResearchInfoCard::PaintModifiers(Entity* subjectEntity, VisitedList& visited) {
    const IResearchSubjectDefinition* def = DefinitionOf(subjectEntity);
    // The visited check keeps a subject unlocked by two others from being painted twice and stops
    // subjects that unlock each other from recursing without end.
    if (context == nullptr || def == nullptr || visited.Contains(subjectEntity)) return;
    visited.Add(subjectEntity);
    bool painted = false;
    for (const ResearchFloatModifierTable& entry : def->floatModifierTables) {
        if (!IsShown(entry.modifierType)) continue;
        const Char* nameId = FloatType::ToStringID(entry.modifierType);
        // A type without a name gets no line but still takes part in GetImprovementFilter, which
        // doesn't look at names.
        if (nameId == nullptr) continue;
        PaintModifierValue(subjectEntity, entry, nameId, RowOf(entry.modifierType).numberFormat);
        painted = true;
    }
    if (painted) InfoCard::AddCategoryGap(*context);
    ResearchImprovementFilter filter;
    // Asked per subject, so an unlocked subject lists its own improved entities rather than adding
    // to those of the subject before it.
    if (activePlayer != nullptr && GetImprovementFilter(*def, filter)) PaintImprovedLines(filter);
    ForEachUnlockedSubject(*def, [&](Entity* unlocked) { PaintModifiers(unlocked, visited); });
}

// Uses a visited list separate from that of PaintModifiers; sharing one would make whichever ran
// second paint nothing.
void ResearchInfoCard::PaintUnlocks(Entity* subjectEntity) {
    VisitedList visited;
    PaintUnlocks(subjectEntity, visited);
}

// Paints in a fixed order the entities unlocked, a pact, a research victory and a change of
// faction, then repeats this for the subjects this one unlocks. Only the faction part and the
// recursion need an active player.
void ResearchInfoCard::PaintUnlocks(Entity* subjectEntity, VisitedList& visited) {
    const IResearchSubject* part = subjectEntity != nullptr ? subjectEntity->GetIResearchSubjectPtr() : nullptr;
    const IResearchSubjectDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
    if (context == nullptr || def == nullptr || visited.Contains(subjectEntity)) return;
    visited.Add(subjectEntity);
    const Color normal = Hud(&HUDColor::normal, alpha);
    const Color positive = Hud(&HUDColor::positive, alpha);
    // The entity types the subject unlocks, as the registry listed them when it loaded: each
    // with a display name gets its line, its HUD icon first when it has one.
    const EntityDef* entityDef = subjectEntity->GetDef();
    // The type check is what makes the static_cast valid: dependentEntities is read from
    // ResearchSubjectDef, and another kind of definition must not reach the cast.
    if (entityDef != nullptr && entityDef->type == EntityType::ResearchSubject) {
        const auto& unlocked = static_cast<const ResearchSubjectDef*>(entityDef)->dependentEntities;
        for (auto it = unlocked.ConstBegin(); it != unlocked.ConstEnd(); ++it) {
            const Entity* entity = *it;
            if (entity == nullptr) continue;
            const std::u16string name = GetEntityDisplayName(entity);
            // A nameless entity is skipped before its icon is looked up, so no line with only an
            // icon appears.
            if (name.empty()) continue;
            const IHUD* hud = entity->GetIHUDPtr();
            Brush* icon = hud != nullptr ? hud->GetHudIcon() : nullptr;
            Line(*context, InfoCardStringInfo::FormatStringID(u"IDSResearchInfoCardUnlock", normal,
                                                              icon != nullptr ? InfoCardStringInfo(icon) : InfoCardStringInfo(),
                                                              Value(name.c_str(), positive)));
        }
    }
    // Added even if no entity was listed, so the parts that follow are always set off from what
    // was painted before.
    InfoCard::AddCategoryGap(*context);
    if (part->HasBoolModifier(ResearchBoolModifierType::UnlockPact)) {
        // The pact line shows the subject's own name, not a name taken from the modifier entry. An
        // empty name drops both the line and its gap.
        const Char* name = Text(def->nameStringID.CStr());
        if (name[0] != 0) {
            Line(*context, InfoCardStringInfo::FormatStringID(u"IDSResearchInfoCardUnlock", normal,
                                                              Value(name, positive)));
            InfoCard::AddCategoryGap(*context);
        }
    }
    if (part->HasBoolModifier(ResearchBoolModifierType::ResearchVictory)) {
        InfoCard::PaintText(*context, Text(u"IDSResearchInfoCardResearchVictory"), positive);
        InfoCard::AddCategoryGap(*context);
    }
    const IPlayer* player = activePlayer != nullptr ? activePlayer->GetIPlayerPtr() : nullptr;
    if (player != nullptr) {
        for (const ResearchBoolModifierTable& entry : def->boolModifierTables) {
            if (entry.modifierType != ResearchBoolModifierType::SetFaction) continue;
            // The player's research holds -1 until it sets a faction; the race's default then
            // stands in. With -1 there and a default of 0, the line names faction 0 as the current
            // one.
            int faction = player->GetResearch().GetModifiers(false).factionIndex;
            if (faction == -1 && player->GetPlayerDef() != nullptr) faction = player->GetPlayerDef()->defaultFactionNameIndex;
            const NameRegistry& factions = GetFactionNameRegistry();
            const bool known = faction > -1 && faction < factions.Size();
            // The result is kept in a variable because the next line needs it too: an index
            // outside the registry is reported and, if execution goes on, shown as an empty name
            // instead of being used for the lookup.
            ZV_ASSERT_MSG(known, u"factionNameIndex > -1 && factionNameIndex < factions.Size()");
            const Char* current = known ? Text(factions.Get(faction)) : u"";
            Line(*context, InfoCardStringInfo::FormatStringID(u"IDSResearchInfoCardSetFaction", normal,
                                                              Value(current, positive),
                                                              Value(Text(entry.factionNameID.CStr()), positive)));
            InfoCard::AddCategoryGap(*context);
            // Only the first SetFaction entry is painted, as the line compares the current faction
            // with one new one.
            break;
        }
    }
    // Runs last, so the unlocks of a further subject come after all parts of this one.
    ForEachUnlockedSubject(*def, [&](Entity* unlocked) { PaintUnlocks(unlocked, visited); });
}

}  // namespace Zorv

/*
 * Holds the name tables behind the alliance and race enums and the lookups over them. A value is
 * used directly as an index, so the order of the entries has to follow the enums in the header.
 * The alliance tables run in parallel, one with the plain names and one with the string IDs for
 * display. Each enum also publishes a kNames record that joins its lookup, its count and its type
 * name.
 */
#include "game/player/player_constants.h"

#include "engine/debug/assert.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
const Char* const kAllianceTypeNames[] = {
    u"Trade",
    u"ExternalVision",
    u"InternalVision",
    u"CeaseFire",
    u"PeaceTreaty",
    u"ResearchPact",
    u"EfficiencyPact",
    u"AntimatterPact",
    u"ArmorPact",
    u"BeamWeaponPact",
    u"CulturePact",
    u"MetalCrystalPact",
    u"ThrusterPact",
    u"PhaseJumpPact",
    u"PlanetBombingPact",
    u"ShieldPact",
    u"MarketPact",
    u"EnergyWeaponCooldownPact",
    u"MassReductionPact",
    u"SupplyPact",
    u"TacticalSlotsPact",
    u"WeaponCooldownPact",
    u"TradeIncomePact",
};
// Catches a missing or extra entry but not two swapped ones: the table needs 23 names, since
// TradeIncomePact is 22 and Count follows it.
static_assert(sizeof(kAllianceTypeNames) / sizeof(kAllianceTypeNames[0]) == AllianceType::Count);

// Index 7, AntimatterPact, gives IDS_RESEARCHSUBJECT_PACT_ANTIMATTER_NAME. The first seven entries
// follow another pattern, so an ID cannot be built from the plain name.
const Char* const kAllianceTypeStringIDs[] = {
    u"IDSAllianceTypeNameTrade",
    u"IDSAllianceTypeNameExternalVision",
    u"IDSAllianceTypeNameInternalVision",
    u"IDSAllianceTypeNameCeaseFire",
    u"IDSAllianceTypeNamePeaceTreaty",
    u"IDSAllianceTypeNameResearchPact",
    u"IDSAllianceTypeNameEfficiencyPact",
    u"IDS_RESEARCHSUBJECT_PACT_ANTIMATTER_NAME",
    u"IDS_RESEARCHSUBJECT_PACT_ARMOR_NAME",
    u"IDS_RESEARCHSUBJECT_PACT_BEAM_NAME",
    u"IDS_RESEARCHSUBJECT_PACT_CULTURE_NAME",
    u"IDS_RESEARCHSUBJECT_PACT_METALCRYSTAL_NAME",
    u"IDS_RESEARCHSUBJECT_PACT_THRUSTER_NAME",
    u"IDS_RESEARCHSUBJECT_PACT_PHASEJUMP_NAME",
    u"IDS_RESEARCHSUBJECT_PACT_PLANETBOMBING_NAME",
    u"IDS_RESEARCHSUBJECT_PACT_SHIELD_NAME",
    u"IDS_RESEARCHSUBJECT_PACT_MARKET_NAME",
    u"IDS_RESEARCHSUBJECT_PACT_ENERGY_WEAPON_COOLDOWN_NAME",
    u"IDS_RESEARCHSUBJECT_PACT_MASS_REDUCTION_NAME",
    u"IDS_RESEARCHSUBJECT_PACT_SUPPLY_NAME",
    u"IDS_RESEARCHSUBJECT_PACT_TACTICALSLOTS_NAME",
    u"IDS_RESEARCHSUBJECT_PACT_WEAPONCOOLDOWN_NAME",
    u"IDS_RESEARCHSUBJECT_PACT_TRADE_NAME",
};
static_assert(sizeof(kAllianceTypeStringIDs) / sizeof(kAllianceTypeStringIDs[0]) == AllianceType::Count);

const Char* const kPlayerRaceTypeNames[] = {u"Tech", u"Psi", u"Phase", u"Other"};
static_assert(sizeof(kPlayerRaceTypeNames) / sizeof(kPlayerRaceTypeNames[0]) == PlayerRaceType::Count);
}  // namespace

const Char* AllianceType::ToString(int value) { return ZV_ENUM_NAME(kAllianceTypeNames, value); }

const Char* AllianceType::GetStringID(int value) {
    // The range check comes before the indexing because both Invalid (-1) and Count (23) lie
    // outside the table.
    if (value < 0 || value >= Count) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kAllianceTypeStringIDs[value];
}

const EnumNames AllianceType::kNames = {&AllianceType::ToString, AllianceType::Count, "AllianceType"};

const Char* PlayerRaceType::ToString(int value) { return ZV_ENUM_NAME(kPlayerRaceTypeNames, value); }
const EnumNames PlayerRaceType::kNames = {&PlayerRaceType::ToString, PlayerRaceType::Count,
                                          "PlayerRaceType"};

}  // namespace Zorv

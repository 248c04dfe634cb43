/*
 * Turns the numeric values of the research vocabulary into text and small rule lookups. Field and
 * bool modifier names come from tables indexed by the enum value, so table order and enum order
 * must stay in step. For a float modifier's display-name ID, a table of exceptions is searched
 * first, and otherwise the answer is an ID generated from the type's name and cached on first
 * need. Two switches complete it: one tells which float modifiers count as a penalty when
 * positive, the other which lab roles serve a research field. Nothing here changes after it is
 * built.
 */
#include "game/research/research_vocabulary.h"

#include "engine/debug/assert.h"
#include "game/core/archive_helpers.h"
#include "game/entity/support/entity_enums.h"

namespace Zorv {

namespace {

// Indexed directly by the enum value, so each name must stand at its enumerator's position: Fleet
// is 5 and finds the sixth entry. A new field needs its name inserted at the same place in both
// lists.
const Char* const kResearchFieldNames[] = {
    u"Combat", u"Defense", u"NonCombat", u"Diplomacy", u"Artifact", u"Fleet", u"PactBonus", u"ResearchUnlock",
};
// Stops the build when a name is missing or extra. It compares only the counts, so two swapped
// names would still compile and give each value the other's name.
static_assert(sizeof(kResearchFieldNames) / sizeof(kResearchFieldNames[0]) == ResearchField::Count);

// Same rule as for the field names: position is value. UnlockPact is 15 and must stay the
// sixteenth entry; a name inserted higher up without its enumerator shifts all the later ones.
const Char* const kResearchBoolModifierTypeNames[] = {
    u"AllowGalaxyTravel",
    u"AllowWormHoleTravel",
    u"CultureSpreadIsAlwaysVisible",
    u"HyperspaceDetectionOneJump",
    u"HyperspaceDetectionTwoJumps",
    u"HyperspaceDetectionAnyJumps",
    u"PlanetIsColonizable",
    u"PlanetsDetectedByCulture",
    u"AllowNonFactionCommunication",
    u"AllowResourceDemandAndGifts",
    u"AllowMissionOffers",
    u"AllowTradeAlliances",
    u"AllowPacts",
    u"AllowAttackEnvoysWithShips",
    u"AllowAttackEnvoysWithDefenses",
    u"UnlockPact",
    u"SetFaction",
    u"UnlockResearch",
    u"AllowPirateMissions",
    u"RemoveRacialRelationPenalty",
    u"PirateRaidsOneLevelLower",
    u"SpawnCopyOfPirateRaidsAtRandomPlanet",
    u"FriendlyInsurgentShipsSpawnedAtHomePlanetWhenEnemyPlanetLiberated",
    u"FriendlyWithPiratesRebelNeutrals",
    u"ApplyBuffToAllOwnedShipsWhenOwnedPlanetFalls",
    u"ApplyBuffToPlanetAfterColonization",
    u"ApplyBuffToPlanetAfterPlayerDestroys",
    u"ApplyBuffToOwnedPlanetAfterLastEnemyShipLeavesOrDies",
    u"ApplyBuffToShipsAfterHyperspace",
    u"ApplyBuffToPlanetsAfterScuttle",
    u"DestabilizationProtection",
    u"CapitalShipsTitansAndStarBasesCountAsPlanetForNoGameLoss",
    u"StarBasesCanHyperspace",
    u"StarBasesCanHyperspaceOnlyToPhaseNodes",
    u"AllowAlliesToUsePhaseGates",
    u"ResearchVictory",
    u"StripPlanetsOnScuttle",
    u"JumpBlockerImmune",
    u"FriendlyWithPirates",
    u"FriendlyWithRebelNeutrals",
};
static_assert(sizeof(kResearchBoolModifierTypeNames) / sizeof(kResearchBoolModifierTypeNames[0]) ==
              ResearchBoolModifierType::Count);

using FloatType = ResearchFloatModifierType;

// The display-name IDs that are not "IDS_RESEARCHFLOATMODIFIER_" + the name in capitals; a
// null ID means the type has none.
struct StringIDException {
    // A ResearchFloatModifierType value. It is the search key, so the order of the entries does
    // not matter, but a second entry for the same type would never be reached.
    int type;
    const Char* id;
};
// Several types may share one ID: the military and civilian labs per capital ship both show the
// LABSPERCAPITALSHIP text. A type left out of this table is not an error; it gets the generated
// ID.
const StringIDException kStringIDExceptions[] = {
    {FloatType::ArmorBaseAdjustmentWhenInFriendlyGravityWell, u"IDS_RESEARCHFLOATMODIFIER_ARMORBASEADJUSTMENT"},
    {FloatType::ChanceToConvertFrigatesHyperspacingFromPlanet,
     u"IDS_RESEARCHFLOATMODIFIER_CHANCETOCONVERTSHIPSHYPERSPACINGFROMPLANET"},
    {FloatType::CultureSpreadRateBaseAdjustment, u"IDS_RESEARCHFLOATMODIFIER_CULTURESPREADRATEADJUSTMENT"},
    {FloatType::CultureChanceToIgnoreShieldsAsDamageTarget,
     u"IDS_RESEARCHFLOATMODIFIER_CHANCETOIGNORESHIELDSASDAMAGETARGET"},
    {FloatType::CapitalShipAndTitanAngularThrustAdjustment,
     u"IDS_RESEARCHFLOATMODIFIER_CAPITALSHIPANGULARTHRUSTADJUSTMENT"},
    {FloatType::CapitalShipMaxSlotLevel, nullptr},
    {FloatType::CapitalShipTaxIncome, u"IDS_RESEARCHFLOATMODIFIER_POPULATIONTAXRATEADJUSTMENT"},
    {FloatType::ExtractionRateFromResourceFocus, u"IDS_RESEARCHFLOATMODIFIER_EXTRACTIONRATERESOURCEFOCUS"},
    {FloatType::CreditsGainedOnPlanetStrip, u"IDS_RESEARCHFLOATMODIFIER_CREDITSGAINEDONPLANETSTRIPPED"},
    {FloatType::MetalGainedOnPlanetStrip, u"IDS_RESEARCHFLOATMODIFIER_METALGAINEDONPLANETSTRIPPED"},
    {FloatType::CrystalGainedOnPlanetStrip, u"IDS_RESEARCHFLOATMODIFIER_CRYSTALGAINEDONPLANETSTRIPPED"},
    {FloatType::ExperienceAwardedAdjustmentWhenInFriendlyGravityWell,
     u"IDS_RESEARCHFLOATMODIFIER_EXPERIENCEAWARDEDADJUSTMENT"},
    {FloatType::DamageDealtToAdjacentEnemyOrbitBodiesPerPopulationOnPlanetScuttle,
     u"IDS_RESEARCHFLOATMODIFIER_WEAPONDAMAGEADJUSTMENT"},
    {FloatType::HyperspaceAntimatterCostAdjustmentWhenGoingToFriendlyGravityWell,
     u"IDS_RESEARCHFLOATMODIFIER_HYPERSPACEANTIMATTERCOSTADJUSTMENT"},
    {FloatType::HyperspaceChargeUpRateAdjustmentWhenGoingToFriendlyGravityWell,
     u"IDS_RESEARCHFLOATMODIFIER_HYPERSPACECHARGEUPRATEADJUSTMENT"},
    {FloatType::MilitaryLabsPerCapitalShip, u"IDS_RESEARCHFLOATMODIFIER_LABSPERCAPITALSHIP"},
    {FloatType::CivilianLabsPerCapitalShip, u"IDS_RESEARCHFLOATMODIFIER_LABSPERCAPITALSHIP"},
    {FloatType::PopulationTaxRateAdjustmentWhenEnemyInGravityWell,
     u"IDS_RESEARCHFLOATMODIFIER_POPULATIONTAXRATEADJUSTMENT"},
    {FloatType::ShipBuildRateAdjustmentWhenEnemyInGravityWell, u"IDS_RESEARCHFLOATMODIFIER_SHIPBUILDRATEADJUSTMENT"},
    {FloatType::ShipMaxSlotLevel, nullptr},
    {FloatType::ShipMaxSlotsWhenOnlyAlliedWithSameRaceSameFactionPlayers,
     u"IDS_RESEARCHFLOATMODIFIER_SHIPMAXSLOTS"},
    {FloatType::TacticalStructureWeaponDamageAdjustment,
     u"IDS_RESEARCHFLOATMODIFIER_TACATICALSTRUCTUREWEAPONDAMAGEADJUSTMENT"},
    {FloatType::TacticalStructureHullPointsMaxAdjustment,
     u"IDS_RESEARCHFLOATMODIFIER_TACATICALSTRUCTUREHULLPOINTSMAXADJUSTMENT"},
    {FloatType::TacticalStructureArmorAdjustment, u"IDS_RESEARCHFLOATMODIFIER_TACATICALSTRUCTUREARMORADJUSTMENT"},
    {FloatType::TemporaryRelationshipFromGiveResourceMaxAdjustment,
     u"IDS_RESEARCHFLOATMODIFIER_TEMPORARYRELATIONSHIPFROMGIVERESOURCESMAXADJUSTMENT"},
    {FloatType::TemporaryRelationshipFromGiveCrystalValueAdjustment,
     u"IDS_RESEARCHFLOATMODIFIER_TEMPORARYRELATIONSHIPFROMGIVECRYSTALVALUESMAXADJUSTMENT"},
    {FloatType::TitanAngularThrustAdjustment, u"IDS_RESEARCHFLOATMODIFIER_CAPITALSHIPANGULARTHRUSTADJUSTMENT"},
    {FloatType::TradeGoodsValueAdjustmentWithNonAlliedPlayers,
     u"IDS_RESEARCHFLOATMODIFIER_TRADEGOODSVALUEADJUSTMENT"},
    {FloatType::WeaponDamageAdjustmentWhenInFriendlyGravityWell, u"IDS_RESEARCHFLOATMODIFIER_WEAPONDAMAGEADJUSTMENT"},
    {FloatType::WeaponDamageAdjustmentWhenInGravityWellBeingBombed,
     u"IDS_RESEARCHFLOATMODIFIER_WEAPONDAMAGEADJUSTMENT"},
    {FloatType::WeaponDamageAdjustmentForEachAlliedPlayerInGravityWell,
     u"IDS_RESEARCHFLOATMODIFIER_WEAPONDAMAGEADJUSTMENT"},
    {FloatType::WeaponRateOfFireAdjustmentWhenInGravityWellBeingBombed,
     u"IDS_RESEARCHFLOATMODIFIER_WEAPONRATEOFFIREADJUSTMENT"},
    {FloatType::WeaponTargetsPerBankAdjustmentCapitalShipsOrStarbases,
     u"IDS_RESEARCHFLOATMODIFIER_STARBASEWEAPONTARGETPERBANKADJUSTMENT"},
};

// The generated IDs, built once from the names.
struct GeneratedStringIDs {
    // Indexed by the type's value. The prefix alone takes 26 characters of each string, and the
    // rest has to hold the longest type name.
    FixedString<128> ids[FloatType::Count];
    GeneratedStringIDs() {
        // Types listed in the exceptions get a string here too, which keeps the index equal to the
        // type. Those strings are never handed out, because the exceptions are searched first.
        for (int type = 0; type < FloatType::Count; ++type) {
            FixedString<128>& id = ids[type];
            id = u"IDS_RESEARCHFLOATMODIFIER_";
            id.Append(FloatType::ToString(type));
            // Capitalises in place over the whole string. The prefix is already in capitals and
            // passes unchanged, so a name like ResearchCostAdjustment ends as
            // IDS_RESEARCHFLOATMODIFIER_RESEARCHCOSTADJUSTMENT.
            for (Char* c = id.Data(); *c != 0; ++c) {
                // Lower and upper case letters lie 32 apart, so 'a' (97) becomes 'A' (65). Digits
                // and underscores fall outside the range and stay as they are.
                if (*c >= u'a' && *c <= u'z') *c = static_cast<Char>(*c - 32);
            }
        }
    }
};

}  // namespace

const Char* ResearchField::ToString(int value) { return ZV_ENUM_NAME(kResearchFieldNames, value); }
const EnumNames ResearchField::kNames = {&ResearchField::ToString, ResearchField::Count, "ResearchField"};

const Char* ResearchBoolModifierType::ToString(int value) { return ZV_ENUM_NAME(kResearchBoolModifierTypeNames, value); }
const EnumNames ResearchBoolModifierType::kNames = {&ResearchBoolModifierType::ToString,
                                                    ResearchBoolModifierType::Count,
                                                    "ResearchBoolModifierType"};

// Null has two meanings for the caller: a value out of range, which also asserts, or a valid type
// that has no display name, which does not.
const Char* ResearchFloatModifierType::ToStringID(int value) {
    // This check also guards the array index at the end. Unlike the name lookups above, -1 is
    // rejected here as well.
    if (value < 0 || value >= Count) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    for (const StringIDException& exception : kStringIDExceptions) {
        // Returns even when the stored ID is null. Going on to the generated IDs instead would
        // give a type without a display name an ID.
        if (exception.type == value) return exception.id;
    }
    // Built by the first call that finds no exception, and kept until the program ends, so the
    // returned pointers stay valid between calls.
    static const GeneratedStringIDs generated;
    return generated.ids[value].CStr();
}

// Judges the type alone, not an amount: for ResearchCostAdjustment a positive value makes research
// dearer. A new type counts as a bonus until it is listed here, and an unknown value gives false
// without an assertion.
bool ResearchFloatModifierType::IsPenaltyWhenPositive(int value) {
    switch (value) {
        case BombingDamageAsDamageTargetAdjustment:
        case ChanceToIgnoreShieldsAsDamageTarget:
        case IncomePercLost:
        case HyperspaceAntimatterCostAdjustment:
        case QuestFailureHappinessAdjustment:
        case ResearchCostAdjustment:
            return true;
        default:
            return false;
    }
}

// The result holds at most two roles, which Fleet fills. A field with a third role needs a larger
// capacity here and in the declaration.
FixedVector<int, 2> GetLabModuleTypesForResearchField(int field) {
    FixedVector<int, 2> roles;
    switch (field) {
        case ResearchField::Combat:
        case ResearchField::Defense:
            roles.Add(PlanetModuleRoleType::RESEARCHCOMBAT);
            break;
        case ResearchField::NonCombat:
        case ResearchField::Diplomacy:
            roles.Add(PlanetModuleRoleType::RESEARCHNONCOMBAT);
            break;
        case ResearchField::Fleet:
            roles.Add(PlanetModuleRoleType::RESEARCHCOMBAT);
            roles.Add(PlanetModuleRoleType::RESEARCHNONCOMBAT);
            break;
        // These valid fields are listed so that their empty result does not reach the assertion
        // below.
        case ResearchField::Artifact:
        case ResearchField::PactBonus:
        case ResearchField::ResearchUnlock:
            break;
        // Invalid (-1) and Count (8) end here. Once past the assertion the caller gets an empty
        // list, which looks the same as that of a field without labs.
        default:
            ZV_ASSERT_MSG(false, u"false");
            break;
    }
    return roles;
}

}  // namespace Zorv

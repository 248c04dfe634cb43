/*
 * Supplies the lookups and checked queries of planet upgrade definitions. The definition's
 * constructor numbers its paths by position, and each path hands that type to a stage through
 * Reset before reading it. The type then decides which archive keys the stage reads and which
 * value queries pass without a report. The name tables serve archive labels as well as enumeration
 * lookup, so they must follow the enumerations entry for entry. Whether a path is offered at all
 * is answered from the game options, not from the definitions.
 */
#include "game/entity/support/planets/planet_upgrade_def.h"

#include "engine/debug/assert.h"
#include "game/core/game_session.h"
#include "game/player/game_setup.h"

#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {

// Indexed directly by PlanetUpgradePathType, so the order must match the enumeration.
// PlanetUpgradeDef::Transfer builds its keys from these words, for example "path:Smuggler" for 8,
// so a changed spelling no longer matches existing data.
const Char* const kPathTypeNames[] = {
    u"Population",     u"CivilianModules", u"TacticalModules", u"Home",     u"ArtifactLevel",
    u"Infrastructure", u"Social",          u"Industry",        u"Smuggler",
};
// Catches a missing or extra entry at compile time, but not two entries in swapped places.
static_assert(sizeof(kPathTypeNames) / sizeof(kPathTypeNames[0]) == PlanetUpgradePathType::Count);

const Char* const kPathTypeStringIDs[] = {
    u"IDS_PLANETUPGRADEPATHTYPE_POPULATION",      u"IDS_PLANETUPGRADEPATHTYPE_CIVILIANMODULES",
    u"IDS_PLANETUPGRADEPATHTYPE_TACTICALMODULES", u"IDS_PLANETUPGRADEPATHTYPE_HOME",
    u"IDS_PLANETUPGRADEPATHTYPE_ARTIFACTLEVEL",   u"IDS_PLANETUPGRADEPATHTYPE_INFRASTRUCTURE",
    u"IDS_PLANETUPGRADEPATHTYPE_SOCIAL",          u"IDS_PLANETUPGRADEPATHTYPE_INDUSTRY",
    u"IDS_PLANETUPGRADEPATHTYPE_SMUGGLER",
};
static_assert(sizeof(kPathTypeStringIDs) / sizeof(kPathTypeStringIDs[0]) == PlanetUpgradePathType::Count);

// These words end up in the stage keys as well: Tactical gives "maxModuleSlotCount:Tactical".
const Char* const kSlotTypeNames[] = {u"Civilian", u"Tactical"};
static_assert(sizeof(kSlotTypeNames) / sizeof(kSlotTypeNames[0]) == PlanetUpgradeModuleSlotType::Count);

bool IsSocialOrIndustry(PlanetUpgradePathType::Enum type) {
    return type == PlanetUpgradePathType::Social || type == PlanetUpgradePathType::Industry;
}

}  // namespace

const Char* PlanetUpgradePathType::ToString(int value) { return ZV_ENUM_NAME(kPathTypeNames, value); }
const EnumNames PlanetUpgradePathType::kNames = {&PlanetUpgradePathType::ToString, PlanetUpgradePathType::Count,
                                                 "PlanetUpgradePathType"};

const Char* PlanetUpgradePathType::GetStringID(int value) {
    // Count is 9, so 8 still yields the Smuggler identifier, while 9 and -1 report and give a null
    // that the caller must handle.
    if (value < 0 || value >= Count) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kPathTypeStringIDs[value];
}

const Char* PlanetUpgradeModuleSlotType::ToString(int value) { return ZV_ENUM_NAME(kSlotTypeNames, value); }
const EnumNames PlanetUpgradeModuleSlotType::kNames = {&PlanetUpgradeModuleSlotType::ToString,
                                                       PlanetUpgradeModuleSlotType::Count,
                                                       "PlanetUpgradeModuleSlotType"};

// GetMaxModuleSlotCount relies on this mapping to check that the slot type asked for belongs to
// the stage's path.
PlanetUpgradePathType::Enum PlanetUpgradeModuleSlotType::GetPathType(int value) {
    switch (value) {
        case Civilian:
            return PlanetUpgradePathType::CivilianModules;
        case Tactical:
            return PlanetUpgradePathType::TacticalModules;
        default:
            ZV_ASSERT_MSG(false, u"false");
            return PlanetUpgradePathType::Invalid;
    }
}

void PlanetUpgradePathStageDef::Reset(PlanetUpgradePathType::Enum type) {
    // Transfer switches on this type, so it has to be set before the stage is read.
    pathType = type;
    upgradeTime = 0.0f;
    isHomePlanet = false;
    maxPopulation = 0.0f;
    populationGrowthRate = 0.0f;
    maxHealth = 0.0f;
    maxModuleConstructorCount = 0;
    // A module stage stores only its own slot count, so the other one keeps this zero: reading a
    // TacticalModules stage leaves Civilian at 0.
    maxModuleSlotCount[PlanetUpgradeModuleSlotType::Civilian] = 0.0f;
    maxModuleSlotCount[PlanetUpgradeModuleSlotType::Tactical] = 0.0f;
}

float PlanetUpgradePathStageDef::GetMaxModuleSlotCount(int slotType) const {
    // For a slot type out of range GetPathType itself reports and returns Invalid, which then also
    // fails this comparison on a stage that has a real path.
    ZV_ASSERT_MSG(pathType == PlanetUpgradeModuleSlotType::GetPathType(slotType),
                  u"pathType == PlanetUpgradeModuleSlotType::GetPathType(slotType)");
    // A slot type outside the table has no entry to give.
    if (slotType < 0 || slotType >= PlanetUpgradeModuleSlotType::Count) return 0.0f;
    return maxModuleSlotCount[slotType];
}

float PlanetUpgradePathStageDef::GetPopulationGrowthRate() const {
    // Industry stages store a population limit but no growth rate, so they are left out here
    // although GetMaxPopulation admits them.
    ZV_ASSERT_MSG(pathType == PlanetUpgradePathType::Population || pathType == PlanetUpgradePathType::Social,
                  u"pathType == PlanetUpgradePathType::Population || pathType == PlanetUpgradePathType::Social");
    return populationGrowthRate;
}

float PlanetUpgradePathStageDef::GetMaxPopulation() const {
    ZV_ASSERT_MSG(pathType == PlanetUpgradePathType::Population || IsSocialOrIndustry(pathType),
                  u"pathType == PlanetUpgradePathType::Population || pathType == PlanetUpgradePathType::Social || "
                  u"pathType == PlanetUpgradePathType::Industry");
    return maxPopulation;
}

float PlanetUpgradePathStageDef::GetTradeIncomeModifier() const {
    ZV_ASSERT_MSG(IsSocialOrIndustry(pathType),
                  u"pathType == PlanetUpgradePathType::Social || pathType == PlanetUpgradePathType::Industry");
    return tradeIncomeModifier;
}

float PlanetUpgradePathStageDef::GetShipBuildRateModifier() const {
    ZV_ASSERT_MSG(IsSocialOrIndustry(pathType),
                  u"pathType == PlanetUpgradePathType::Social || pathType == PlanetUpgradePathType::Industry");
    return shipBuildRateModifier;
}

float PlanetUpgradePathStageDef::GetCultureSpreadRateModifier() const {
    ZV_ASSERT_MSG(IsSocialOrIndustry(pathType),
                  u"pathType == PlanetUpgradePathType::Social || pathType == PlanetUpgradePathType::Industry");
    return cultureSpreadRateModifier;
}

float PlanetUpgradePathStageDef::GetCorruptionPercent() const {
    ZV_ASSERT_MSG(pathType == PlanetUpgradePathType::Smuggler, u"pathType == PlanetUpgradePathType::Smuggler");
    return corruptionPercent;
}

float PlanetUpgradePathStageDef::GetSmugglingPercent() const {
    ZV_ASSERT_MSG(pathType == PlanetUpgradePathType::Smuggler, u"pathType == PlanetUpgradePathType::Smuggler");
    return smugglingPercent;
}

float PlanetUpgradePathStageDef::GetMaxHealth() const {
    ZV_ASSERT_MSG(pathType == PlanetUpgradePathType::Infrastructure, u"pathType == PlanetUpgradePathType::Infrastructure");
    return maxHealth;
}

int PlanetUpgradePathStageDef::GetMaxModuleConstructorCount() const {
    // Both module paths keep the constructor limit under the same key and in the same field,
    // unlike the slot counts, which have one entry per slot type.
    ZV_ASSERT_MSG(pathType == PlanetUpgradePathType::CivilianModules || pathType == PlanetUpgradePathType::TacticalModules,
                  u"(pathType == PlanetUpgradePathType::CivilianModules) || (pathType == "
                  u"PlanetUpgradePathType::TacticalModules)");
    return maxModuleConstructorCount;
}

float PlanetUpgradePathStageDef::GetIncomeBonus(int resource) const {
    switch (resource) {
        case Resource::Credits:
            // The number comes back as stored, with no change of sign for a Population stage's
            // penalty, so the caller has to know which path it asked.
            ZV_ASSERT_MSG(pathType == PlanetUpgradePathType::Home || pathType == PlanetUpgradePathType::Population,
                          u"(pathType == PlanetUpgradePathType::Home) || (pathType == PlanetUpgradePathType::Population)");
            return taxRateBonus;
        case Resource::Metal:
            ZV_ASSERT_MSG(pathType == PlanetUpgradePathType::Home, u"pathType == PlanetUpgradePathType::Home");
            return homePlanetMetalIncomeBonus;
        case Resource::Crystal:
            ZV_ASSERT_MSG(pathType == PlanetUpgradePathType::Home, u"pathType == PlanetUpgradePathType::Home");
            return homePlanetCrystalIncomeBonus;
        default:
            ZV_ASSERT_MSG(false, u"false");
            return 0.0f;
    }
}

PlanetUpgradeDef::PlanetUpgradeDef() {
    // The index is the type: paths[7] becomes Industry. This has to happen before anything is
    // read, because a path passes its type on to its stages and a stage asserts that its type is
    // not Invalid.
    for (int i = 0; i < PlanetUpgradePathType::Count; ++i) paths[i].pathType = static_cast<PlanetUpgradePathType::Enum>(i);
}

// Works from the passed flags alone, so it can answer for options other than the running game's.
// With true and false, Industry is enabled and Smuggler is not.
bool PlanetUpgradePathType::IsEnabled(int value, bool hollowreach, bool driftmarch) {
    switch (value) {
        case Population:
        case CivilianModules:
        case TacticalModules:
        case Home:
        case ArtifactLevel:
        case Infrastructure:
            return true;
        case Social:
        case Industry:
            return hollowreach;
        case Smuggler:
            return driftmarch;
        default:
            ZV_ASSERT_MSG(false, u"false");
            return false;
    }
}

bool PlanetUpgradePathType::IsEnabled(int value) {
    // Declared as a named local because the reference below may bind to it and it must live until
    // the final call.
    const GameOptions defaults;
    const GameOptions& options =
        g_Game != nullptr && g_Game->GetGameSetup() != nullptr ? g_Game->GetGameSetup()->galaxySetup.gameOptions : defaults;
    return IsEnabled(value, options.hollowreachDLCEnabled, options.driftmarchDLCEnabled);
}

}  // namespace Zorv

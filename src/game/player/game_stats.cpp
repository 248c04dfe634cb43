/*
 * Keeps the match's history of per-player statistics and moves it to and from archives. Update
 * samples the players at intervals: three Fill functions turn a player's totals, entity counts and
 * further figures into one row of numbers, which widens the extremes and joins a ring that drops
 * its oldest sample when full. A statistic's number is its place in kStatNames, and its name there
 * is its archive key. The newest sample can go into a caller's archive, the whole ring into a
 * statistics file, and the newest row of each player into a dated file. Both loads start from
 * Reset, so nothing of the earlier history stays readable.
 */
#include "game/player/game_stats.h"

#include <algorithm>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"
#include "engine/time/time_system.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// The order is the numbering: the tables below use bare numbers, so an entry inserted in the
// middle shifts every later statistic away from its figures. The titans break the usual built,
// lost, killed pattern, with killed at 60, built at 61 and no lost entry. Changing a string
// changes the key under which the value is written and looked for, and the groups below must then
// use the new string too.
const Char* const kStatNames[GameStatType::Count] = {
    u"CreditIncomeRate",
    u"CreditsGainedFromPlanetIncome",
    u"CreditsGainedFromTradeShips",
    u"CreditsGainedFromPlayerTransfer",
    u"CreditsGainedFromStockMarket",
    u"CreditsGainedFromStockMarketBucket",
    u"CreditsGainedFromOther",
    u"CreditsLostToPlanetIncome",
    u"CreditsLostToPlayerTransfer",
    u"CreditsLostToBountyIncrease",
    u"CreditsLostToStockMarket",
    u"CreditsLostToShipPurchase",
    u"CreditsLostToModulePurchase",
    u"CreditsLostToPlanetUpgradePurchase",
    u"CreditsLostToResearchSubjectPurchase",
    u"CreditsLostToCapitalShipLevelPurchase",
    u"CreditsLostToStarBaseUpgradePurchase",
    u"CreditsLostToOther",
    u"MetalIncomeRate",
    u"MetalGainedFromResourceAsteroid",
    u"MetalGainedFromRefineryShips",
    u"MetalGainedFromPlayerTransfer",
    u"MetalGainedFromStockMarket",
    u"MetalGainedFromOther",
    u"MetalLostToPlayerTransfer",
    u"MetalLostToStockMarket",
    u"MetalLostToStockMarketBucket",
    u"MetalLostToShipPurchase",
    u"MetalLostToModulePurchase",
    u"MetalLostToPlanetUpgradePurchase",
    u"MetalLostToResearchSubjectPurchase",
    u"MetalLostToStarBaseUpgradePurchase",
    u"MetalLostToOther",
    u"CrystalIncomeRate",
    u"CrystalGainedFromResourceAsteroid",
    u"CrystalGainedFromRefineryShips",
    u"CrystalGainedFromPlayerTransfer",
    u"CrystalGainedFromStockMarket",
    u"CrystalGainedFromOther",
    u"CrystalLostToPlayerTransfer",
    u"CrystalLostToStockMarket",
    u"CrystalLostToStockMarketBucket",
    u"CrystalLostToShipPurchase",
    u"CrystalLostToModulePurchase",
    u"CrystalLostToPlanetUpgradePurchase",
    u"CrystalLostToResearchSubjectPurchase",
    u"CrystalLostToStarBaseUpgradePurchase",
    u"CrystalLostToOther",
    u"AllSquadsBuilt",
    u"AllSquadsLost",
    u"AllSquadsKilled",
    u"AllFightersBuilt",
    u"AllFightersLost",
    u"AllFightersKilled",
    u"AllFrigatesBuilt",
    u"AllFrigatesLost",
    u"AllFrigatesKilled",
    u"AllCapitalShipsBuilt",
    u"AllCapitalShipsLost",
    u"AllCapitalShipsKilled",
    u"AllTitansKilled",
    u"AllTitansBuilt",
    u"AllStarbasesBuilt",
    u"AllStarbasesLost",
    u"AllStarbasesKilled",
    u"AllModulesBuilt",
    u"AllModulesLost",
    u"AllModulesKilled",
    u"AllMinesBuilt",
    u"AllMinesLost",
    u"AllMinesKilled",
    u"SquadCombatBuilt",
    u"SquadBomberBuilt",
    u"SquadMineLayerBuilt",
    u"FrigateColonyBuilt",
    u"FrigateAntiFighterBuilt",
    u"FrigateAntiModuleBuilt",
    u"FrigateCarrierBuilt",
    u"FrigateHeavyBuilt",
    u"FrigateLightBuilt",
    u"FrigateLongRangeBuilt",
    u"FrigateTradeShipBuilt",
    u"FrigateRefineryShipBuilt",
    u"FrigateScoutBuilt",
    u"FrigateSiegeBuilt",
    u"FrigateUtility0Built",
    u"FrigateUtility1Built",
    u"FrigateMineLayerBuilt",
    u"FrigateEnvoyBuilt",
    u"FrigateCorvetteBuilt",
    u"CapitalShipBattleshipBuilt",
    u"CapitalShipCarrierBuilt",
    u"CapitalShipUtility0Built",
    u"CapitalShipUtility1Built",
    u"CapitalShipUtility2Built",
    u"ModuleCannonBuilt",
    u"ModuleCapitalShipFactoryBuilt",
    u"ModuleFrigateFactoryBuilt",
    u"ModuleCombatLabBuilt",
    u"ModuleNonCombatLabBuilt",
    u"ModuleCultureCenterBuilt",
    u"ModuleCrystalExtractorBuilt",
    u"ModuleMetalExtractorBuilt",
    u"ModuleHangarDefenseBuilt",
    u"ModulePointDefenseBuilt",
    u"ModuleRepairBuilt",
    u"ModuleJumpBlockerBuilt",
    u"ModuleTradePortBuilt",
    u"ModuleRefineryBuilt",
    u"ModuleUtilityBuilt",
    u"CreditsAvailable",
    u"MetalAvailable",
    u"CrystalAvailable",
    u"PlanetsAcquiredWithColonization",
    u"PlanetsOwned",
    u"PlanetsDestroyed",
    u"PlanetsExplored",
    u"PlanetPopulation",
    u"PiratesKilled",
    u"PlanetBombingDamageDone",
    u"PlanetBombingDamageTaken",
    u"HullDamageDone",
    u"HullDamageTaken",
    u"ShieldDamageDone",
    u"ShieldDamageTaken",
    u"HighestCapitalShipLevel",
    u"HighestTitanLevel",
    u"TitanExperience",
    u"CapitalShipExperience",
    u"CapitalShipLevelsPurchased",
    u"MaxShipSlots",
    u"UsedShipSlots",
    u"MaxCapitalShipSlots",
    u"BountyOnHead",
    u"ChosenAsPirateAttackTarget",
    u"OverallCulturePercentage",
    u"CombatResearchUpgradesDone",
    u"DefenseResearchUpgradesDone",
    u"NonCombatResearchUpgradesDone",
    u"ArtifactResearchUpgradesDone",
    u"FleetResearchUpgradesDone",
    u"PopulationPlanetUpgradesDone",
    u"CivilianModulesPlanetUpgradesDone",
    u"TacticalModulesPlanetUpgradesDone",
    u"HomePlanetUpgradesDone",
    u"ArtifactLevelPlanetUpgradesDone",
    u"InfrastructurePlanetUpgradesDone",
    u"StarbaseUpgradesDone",
    u"QuestsReceived",
    u"QuestsCompleted",
    u"QuestsFailed",
    u"UserActions",
};

// The economy statistics: per resource, the statistic fed by each change context.
struct EconomyRow {
    // Indexed by resource in the same order as the first index of
    // ResourceChangeTotals::perContext: 0 credits, 1 metal, 2 crystal.
    int stat[3];
    // Room for six contexts and the closing -1. The -1 cannot be left out: unfilled places are 0,
    // which the summing loop takes for a context, so it would run on past the array.
    int contexts[7];
};
// Statistic numbers per resource (credits, metal, crystal); -1 for none. Contexts end at -1.
const EconomyRow kEconomy[] = {
    {{1, -1, -1}, {2, -1}},
    {{2, 20, 35}, {7, -1}},
    {{-1, 19, 34}, {10, -1}},
    {{3, 21, 36}, {1, -1}},
    {{4, 22, 37}, {12, -1}},
    {{5, -1, -1}, {13, -1}},
    {{7, -1, -1}, {18, -1}},
    {{8, 24, 39}, {19, -1}},
    {{9, -1, -1}, {20, -1}},
    {{17, 32, 47}, {21, -1}},
    {{10, 25, 40}, {22, -1}},
    {{-1, 26, 41}, {23, -1}},
    {{15, -1, -1}, {24, -1}},
    {{14, 30, 45}, {25, -1}},
    {{11, 27, 42}, {26, -1}},
    {{12, 28, 43}, {27, -1}},
    {{13, 29, 44}, {28, -1}},
    {{16, 31, 46}, {29, -1}},
};

// Each row's contexts are summed separately for each resource that has a statistic there. Row {2,
// 20, 35} with context 7 puts the credits of context 7 in statistic 2, the metal in 20 and the
// crystal in 35. The income rates 0, 18 and 33 lie in the same number range but are written by
// FillMisc; between them the three Fill functions write each number from 0 to 151 once.
void FillEconomy(GameStats::StatValues& out, const ResourceChangeTotals& totals) {
    for (const EconomyRow& row : kEconomy) {
        for (int r = 0; r < 3; ++r) {
            if (row.stat[r] < 0) continue;
            float sum = 0.0f;
            for (int c = 0; row.contexts[c] >= 0; ++c) sum += totals.perContext[r][row.contexts[c]];
            out.values[row.stat[r]] = sum;
        }
    }
    // "GainedFromOther": credits 3, 4, 5, 6, 8, 9, 11; metal and crystal without 8.
    const int creditOther[] = {3, 4, 5, 6, 8, 9, 11};
    // These lists and the contexts in kEconomy must not overlap for the same resource, or an
    // amount would be counted both under its own statistic and under "Other".
    const int otherOther[] = {3, 4, 5, 6, 9, 11};
    float credits = 0.0f, metal = 0.0f, crystal = 0.0f;
    for (int c : creditOther) credits += totals.perContext[0][c];
    for (int c : otherOther) {
        metal += totals.perContext[1][c];
        crystal += totals.perContext[2][c];
    }
    // 6, 23 and 38 are "CreditsGainedFromOther", "MetalGainedFromOther" and
    // "CrystalGainedFromOther". They have no row in kEconomy, so nothing written by the loop above
    // is replaced here.
    out.values[6] = credits;
    out.values[23] = metal;
    out.values[38] = crystal;
}

// The entity-count statistics: the count kind and the count type of each.
struct CountRow {
    // kind is the first index into PlayerEntityCounts::counts and countType the second; stat is
    // where the figure lands.
    int stat;
    int kind;
    int countType;
};
constexpr int C = PlayerEntityCounts::kCurrent;
constexpr int L = PlayerEntityCounts::kLost;
constexpr int K = PlayerEntityCounts::kKilled;
// Covers statistics 48 to 73, whose order does not follow the count types and so has to be spelled
// out. The "Built" rows read the current count, so such a figure can fall again during a match,
// while the titans' row 61 reads the created count.
const CountRow kCounts[] = {
    {48, C, PlayerEntityCountType::AllSquads},       {49, L, PlayerEntityCountType::AllSquads},
    {50, K, PlayerEntityCountType::AllSquads},       {51, C, PlayerEntityCountType::AllFighters},
    {52, L, PlayerEntityCountType::AllFighters},     {53, K, PlayerEntityCountType::AllFighters},
    {54, C, PlayerEntityCountType::AllFrigates},     {55, L, PlayerEntityCountType::AllFrigates},
    {56, K, PlayerEntityCountType::AllFrigates},     {57, C, PlayerEntityCountType::AllCapitalShips},
    {58, L, PlayerEntityCountType::AllCapitalShips}, {59, K, PlayerEntityCountType::AllCapitalShips},
    {60, K, PlayerEntityCountType::AllTitans},
    // Titans built count every one ever created, unlike the other "Built" figures.
    {61, PlayerEntityCounts::kCreated, PlayerEntityCountType::AllTitans},
    {62, C, PlayerEntityCountType::AllStarbases},    {63, L, PlayerEntityCountType::AllStarbases},
    {64, K, PlayerEntityCountType::AllStarbases},    {65, C, PlayerEntityCountType::AllModules},
    {66, L, PlayerEntityCountType::AllModules},      {67, K, PlayerEntityCountType::AllModules},
    {68, C, PlayerEntityCountType::AllMines},        {69, L, PlayerEntityCountType::AllMines},
    {70, K, PlayerEntityCountType::AllMines},        {71, C, PlayerEntityCountType::SquadCombat},
    {72, C, PlayerEntityCountType::SquadBomber},     {73, C, PlayerEntityCountType::SquadMineLayer},
};
// Statistics 74 ("FrigateColonyBuilt") to 109 ("ModuleUtilityBuilt") are the current counts
// of the count types from "FrigateColony" on, in the same order.
constexpr int kFirstTypeCountStat = 74;
// Both ends are included, so 36 count types are read. Statistic 84, "FrigateSiegeBuilt", takes the
// type ten places after FrigateColony. A type added to or moved within that stretch needs the same
// change in kStatNames and in these two limits.
constexpr int kLastTypeCountStat = 109;

// Counts are whole numbers but are kept as floats like the other figures, so that one row type
// serves the sampling, the extremes and the archives.
void FillCounts(GameStats::StatValues& out, const PlayerEntityCounts& counts) {
    for (const CountRow& row : kCounts) out.values[row.stat] = static_cast<float>(counts.counts[row.kind][row.countType]);
    for (int stat = kFirstTypeCountStat; stat <= kLastTypeCountStat; ++stat) {
        const int type = PlayerEntityCountType::FrigateColony + (stat - kFirstTypeCountStat);
        out.values[stat] = static_cast<float>(counts.counts[PlayerEntityCounts::kCurrent][type]);
    }
}

// The further figures, one to one: entries 0..7 to their statistics, 9..32 to 115..138 and
// 35..47 to 139..151; entries 8, 33 and 34 are not sampled.
void FillMisc(GameStats::StatValues& out, const PlayerMiscStats& misc) {
    // The first six entries alternate between income rate and amount available: 0 and 110 for
    // credits, 18 and 111 for metal, 33 and 112 for crystal. The last two are the planets
    // colonized (113) and owned (114).
    const int firstEight[8] = {0, 110, 18, 111, 33, 112, 113, 114};
    for (int i = 0; i < 8; ++i) out.values[firstEight[i]] = misc.values[i];
    // The two runs keep the source order, shifted by 106 and then by 104: entry 29 goes to 135,
    // "OverallCulturePercentage", and entry 47 to 151, "UserActions". The shift changes because
    // entries 33 and 34 are passed over.
    for (int i = 9; i <= 32; ++i) out.values[115 + (i - 9)] = misc.values[i];
    for (int i = 35; i <= 47; ++i) out.values[139 + (i - 35)] = misc.values[i];
}

// The groups of the statistics screen by their statistics' names, in display order.
const Char* const kGroup0[] = {
    u"CreditIncomeRate", u"CreditsAvailable", u"CreditsGainedFromPlanetIncome", u"CreditsGainedFromTradeShips",
    u"CreditsGainedFromStockMarket", u"CreditsGainedFromStockMarketBucket", u"CreditsGainedFromOther",
    u"CreditsLostToPlanetIncome", u"CreditsLostToBountyIncrease", u"CreditsLostToStockMarket",
    u"CreditsLostToShipPurchase", u"CreditsLostToModulePurchase", u"CreditsLostToPlanetUpgradePurchase",
    u"CreditsLostToResearchSubjectPurchase", u"CreditsLostToCapitalShipLevelPurchase",
    u"CreditsLostToStarBaseUpgradePurchase", u"CreditsLostToOther", u"CreditsGainedFromPlayerTransfer",
    u"CreditsLostToPlayerTransfer", nullptr};
// Like the other lists it ends with a null pointer, which is what stops the loop that resolves the
// names.
const Char* const kGroup1[] = {
    u"MetalIncomeRate", u"MetalAvailable", u"MetalGainedFromResourceAsteroid", u"MetalGainedFromRefineryShips",
    u"MetalGainedFromStockMarket", u"MetalGainedFromOther", u"MetalLostToStockMarket",
    u"MetalLostToStockMarketBucket", u"MetalLostToShipPurchase", u"MetalLostToModulePurchase",
    u"MetalLostToPlanetUpgradePurchase", u"MetalLostToResearchSubjectPurchase",
    u"MetalLostToStarBaseUpgradePurchase", u"MetalLostToOther", u"MetalGainedFromPlayerTransfer",
    u"MetalLostToPlayerTransfer", nullptr};
// Matches the metal list entry for entry, sixteen statistics in the same order, so a change to one
// normally belongs in the other as well.
const Char* const kGroup2[] = {
    u"CrystalIncomeRate", u"CrystalAvailable", u"CrystalGainedFromResourceAsteroid",
    u"CrystalGainedFromRefineryShips", u"CrystalGainedFromStockMarket", u"CrystalGainedFromOther",
    u"CrystalLostToStockMarket", u"CrystalLostToStockMarketBucket", u"CrystalLostToShipPurchase",
    u"CrystalLostToModulePurchase", u"CrystalLostToPlanetUpgradePurchase",
    u"CrystalLostToResearchSubjectPurchase", u"CrystalLostToStarBaseUpgradePurchase", u"CrystalLostToOther",
    u"CrystalGainedFromPlayerTransfer", u"CrystalLostToPlayerTransfer", nullptr};
const Char* const kGroup3[] = {
    u"MaxShipSlots", u"UsedShipSlots", u"AllFrigatesBuilt", u"FrigateColonyBuilt", u"FrigateAntiFighterBuilt",
    u"FrigateAntiModuleBuilt", u"FrigateCarrierBuilt", u"FrigateHeavyBuilt", u"FrigateLightBuilt",
    u"FrigateLongRangeBuilt", u"FrigateTradeShipBuilt", u"FrigateRefineryShipBuilt", u"FrigateScoutBuilt",
    u"FrigateSiegeBuilt", u"FrigateUtility0Built", u"FrigateUtility1Built", u"FrigateMineLayerBuilt",
    u"FrigateEnvoyBuilt", u"FrigateCorvetteBuilt", u"AllSquadsBuilt", u"SquadCombatBuilt", u"SquadBomberBuilt",
    u"SquadMineLayerBuilt", u"AllFightersBuilt", nullptr};
const Char* const kGroup4[] = {
    u"MaxCapitalShipSlots", u"HighestCapitalShipLevel", u"CapitalShipExperience", u"CapitalShipLevelsPurchased",
    u"AllCapitalShipsBuilt", u"CapitalShipBattleshipBuilt", u"CapitalShipCarrierBuilt",
    u"CapitalShipUtility0Built", u"CapitalShipUtility1Built", u"CapitalShipUtility2Built", nullptr};
const Char* const kGroup5[] = {u"HighestTitanLevel", u"TitanExperience", u"AllTitansBuilt", nullptr};
const Char* const kGroup6[] = {
    u"AllModulesBuilt", u"AllStarbasesBuilt", u"AllMinesBuilt", u"ModuleMetalExtractorBuilt",
    u"ModuleCrystalExtractorBuilt", u"ModuleFrigateFactoryBuilt", u"ModuleCapitalShipFactoryBuilt",
    u"ModuleCombatLabBuilt", u"ModuleNonCombatLabBuilt", u"ModuleTradePortBuilt", u"ModuleRefineryBuilt",
    u"ModuleCultureCenterBuilt", u"ModuleHangarDefenseBuilt", u"ModulePointDefenseBuilt", u"ModuleRepairBuilt",
    u"ModuleJumpBlockerBuilt", u"ModuleUtilityBuilt", u"ModuleCannonBuilt", nullptr};
const Char* const kGroup7[] = {
    u"PlanetsOwned", u"PlanetsAcquiredWithColonization", u"PlanetsDestroyed", u"PlanetsExplored",
    u"PlanetPopulation", u"PopulationPlanetUpgradesDone", u"CivilianModulesPlanetUpgradesDone",
    u"TacticalModulesPlanetUpgradesDone", u"HomePlanetUpgradesDone", u"ArtifactLevelPlanetUpgradesDone",
    u"InfrastructurePlanetUpgradesDone", nullptr};
// What the player destroyed comes first, then damage done, then damage taken. The seven "Lost"
// counts are sampled and saved, but appear in none of the ten groups.
const Char* const kGroup8[] = {
    u"AllStarbasesKilled", u"AllSquadsKilled", u"AllFightersKilled", u"AllFrigatesKilled",
    u"AllCapitalShipsKilled", u"AllTitansKilled", u"AllModulesKilled", u"AllMinesKilled", u"PiratesKilled",
    u"ShieldDamageDone", u"HullDamageDone", u"PlanetBombingDamageDone", u"ShieldDamageTaken",
    u"HullDamageTaken", u"PlanetBombingDamageTaken", nullptr};
const Char* const kGroup9[] = {
    u"OverallCulturePercentage", u"CombatResearchUpgradesDone", u"DefenseResearchUpgradesDone",
    u"NonCombatResearchUpgradesDone", u"ArtifactResearchUpgradesDone", u"FleetResearchUpgradesDone",
    u"StarbaseUpgradesDone", u"BountyOnHead", u"ChosenAsPirateAttackTarget", u"QuestsReceived",
    u"QuestsCompleted", u"QuestsFailed", u"UserActions", nullptr};
// Needs one list for each group number. If kStatGroupCount grew without a new list here, the last
// pointers would be null and resolving the names would read through them.
const Char* const* const kGroups[GameStats::kStatGroupCount] = {kGroup0, kGroup1, kGroup2, kGroup3, kGroup4,
                                                                kGroup5, kGroup6, kGroup7, kGroup8, kGroup9};

// Every group's statistics as numbers, resolved once from the names.
struct ResolvedStatGroups {
    // A name that kStatNames does not have is left out without a report, so a misspelt entry
    // simply goes missing from its group. Group 5 resolves to 126, 127 and 61 with a count of 3:
    // display order is kept, not numeric order.
    ResolvedStatGroups() {
        for (int g = 0; g < GameStats::kStatGroupCount; ++g) {
            for (const Char* const* name = kGroups[g]; *name != nullptr && counts[g] < GameStatType::Count; ++name) {
                const int type = GameStatType::FromString(*name);
                if (type != -1) types[g][counts[g]++] = type;
            }
        }
    }
    // Both arrays are zeroed before the constructor's body runs, which lets counts[g] serve as the
    // next write position from the start.
    int types[GameStats::kStatGroupCount][GameStatType::Count] = {};
    int counts[GameStats::kStatGroupCount] = {};
};

}  // namespace

// Gives the same string that serves as the archive key. A number outside 0 to Count - 1 asserts
// and yields null, which the caller has to be ready for.
const Char* GameStatType::ToString(int value) {
    if (value >= 0 && value < Count) return kStatNames[value];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

// A linear search, where the place found is the number: "MetalIncomeRate" gives 18. Null and
// unknown names give -1 without an assert, so callers must test for it before using the result as
// an index.
int GameStatType::FromString(const Char* name) {
    if (name == nullptr) return -1;
    for (int i = 0; i < Count; ++i) {
        if (StringLibrary::Compare(kStatNames[i], name) == 0) return i;
    }
    return -1;
}

// The names are resolved on the first call and kept for the rest of the program. The returned list
// points into that storage, so it stays valid and must not be freed. A group number out of range
// asserts and gives an empty list.
GameStats::StatTypeList GameStats::GetStatTypesOfGroup(int group) {
    static const ResolvedStatGroups resolved;
    if (group < 0 || group >= kStatGroupCount) {
        ZV_ASSERT_MSG(false, u"false");
        return {};
    }
    return {resolved.types[group], resolved.counts[group]};
}

void GameStats::StatValues::Clear() {
    for (int i = 0; i < GameStatType::Count; ++i) values[i] = 0.0f;
}

void GameStats::StatValues::ReadContents(Archive& archive) {
    for (int i = 0; i < GameStatType::Count; ++i) archive.ReadFloat(kStatNames[i], values[i]);
}

void GameStats::StatValues::WriteContents(Archive& archive) {
    for (int i = 0; i < GameStatType::Count; ++i) archive.WriteFloat(kStatNames[i], values[i]);
}

// The label is the slot number, "P0", "P1" and so on. All slots are written, occupied or not, so
// reading needs no knowledge of who took part.
void GameStats::StatValuesForPlayers::ReadContents(Archive& archive) {
    for (int p = 0; p < kPlayers; ++p) {
        FixedString<8> label;
        label.Format(u"P%d", p);
        archive.ReadObject(label.CStr(), players[p]);
    }
}

void GameStats::StatValuesForPlayers::WriteContents(Archive& archive) {
    for (int p = 0; p < kPlayers; ++p) {
        FixedString<8> label;
        label.Format(u"P%d", p);
        archive.WriteObject(label.CStr(), players[p]);
    }
}

GameStats::GameStats() { Reset(); }

// The ring's memory is kept; a count of 0 is enough to make the old samples unreachable. Both
// extremes start at 0, so the range always includes 0: samples of 500 and 800 give 0 to 800, not
// 500 to 800.
void GameStats::Reset() {
    firstSampleTime = 0.0f;
    minSampledStats.Clear();
    maxSampledStats.Clear();
    beginIndex = 0;
    sampleCount = 0;
    // Has to follow the clearing of the maxima. It makes the culture scale reach 100 percent even
    // when no player comes near it.
    maxSampledStats.values[GameStatType::OverallCulturePercentage] = 100.0f;
}

// One pair of extremes serves all players, so their curves can share a scale. It only widens:
// samples that later drop out of the ring still count.
void GameStats::UpdateMinMax(StatValues& min, StatValues& max, const StatValues& values) {
    for (int i = 0; i < GameStatType::Count; ++i) {
        min.values[i] = std::min(min.values[i], values.values[i]);
        max.values[i] = std::max(max.values[i], values.values[i]);
    }
}

// To be called once per game tick. A tick stepped over loses its sample if it was a multiple of
// kSamplePeriod, and a second call on such a tick would store a second sample.
void GameStats::Update(const PlayerSystem* players) {
    ZV_ASSERT_MSG(g_TimeSystem != nullptr && g_TimeSystem->IsValid(), u"m_IsValid");
    const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    if (tick % kSamplePeriod != 0) return;
    // The ring lives as long as the statistics: 501 slots, allocated with the first sample.
    if (samples == nullptr) samples = std::make_unique<StatValuesForPlayers[]>(kMaxSamples + 1);
    // The players' snapshot figures are brought up to date first.
    if (players != nullptr) {
        // A loop of its own, ahead of the sampling: the culture shares are worked out for the
        // whole galaxy after every player's own update, and must be done before the first player's
        // figures are copied. Setup slots and normalPlayers share the same index.
        for (int p = 0; p < kPlayers; ++p) {
            if (!players->playerSetup.slots[p].IsPlayer()) continue;
            Entity* entity = players->normalPlayers[p];
            if (IPlayer* player = entity != nullptr ? entity->GetIPlayerPtr() : nullptr) player->GetStats().UpdateMiscStats();
        }
        if (players->GetGalaxy() != nullptr) PlayerStats::UpdateCultureShares(*players->GetGalaxy());
    }
    StatValuesForPlayers sample;
    for (int p = 0; p < kPlayers && players != nullptr; ++p) {
        const PlayerSetupSlot& slot = players->playerSetup.slots[p];
        if (!slot.IsPlayer()) continue;
        Entity* entity = players->normalPlayers[p];
        IPlayer* player = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
        if (player != nullptr) {
            FillEconomy(sample.players[p], player->GetResourceChangeTotals());
            FillCounts(sample.players[p], player->GetStats().playerEntityCounts);
            FillMisc(sample.players[p], player->GetStats().playerMiscStats);
        }
        UpdateMinMax(minSampledStats, maxSampledStats, sample.players[p]);
    }
    // One of the 501 slots is always spare, and the new sample goes there. With begin 0 and 500
    // samples it lands in slot 500 and begin moves to 1, which makes slot 0 the spare; the next
    // one lands in (1 + 500) % 501 = 0. The count stays at 500.
    if (sampleCount == kMaxSamples) {
        samples[(beginIndex + sampleCount) % (kMaxSamples + 1)] = sample;
        beginIndex = (beginIndex + 1) % (kMaxSamples + 1);
        // This is the time of the sample at beginIndex, so it moves on together with it.
        firstSampleTime += kSampleInterval;
    } else {
        samples[(beginIndex + sampleCount) % (kMaxSamples + 1)] = sample;
        ++sampleCount;
    }
}

// Sample 0 is the oldest kept, whatever slot it lies in. An index equal to sampleCount passes the
// assert and gives 0, as does any index when nothing has been sampled.
float GameStats::GetSampledStatValue(int stat, int playerIndex, int sampleIndex) const {
    ZV_ASSERT_MSG(sampleIndex <= sampleCount, u"sampleIndex <= sampledStats.Size()");
    if (sampleIndex < 0 || sampleIndex >= sampleCount || samples == nullptr) return 0.0f;
    if (stat < 0 || stat >= GameStatType::Count || playerIndex < 0 || playerIndex >= kPlayers) {
        ZV_ASSERT_MSG(false, u"false");
        return 0.0f;
    }
    return samples[(beginIndex + sampleIndex) % (kMaxSamples + 1)].players[playerIndex].values[stat];
}

// Points into the ring and is not a copy: later samples overwrite the slot once the ring has come
// round, and loading a statistics file overwrites it too. Null before the first sample.
const GameStats::StatValuesForPlayers* GameStats::GetNewestSample() const {
    if (sampleCount == 0 || samples == nullptr) return nullptr;
    return &samples[(beginIndex + sampleCount - 1) % (kMaxSamples + 1)];
}

void GameStats::WriteMostRecent(Archive& archive) const {
    const float time = static_cast<float>(sampleCount) * kSampleInterval;
    archive.WriteFloat(u"firstSampleTime", time);
    StatValuesForPlayers newest;
    // A copy is handed over because this method is const while WriteContents is not. With nothing
    // sampled yet, the object is written as constructed, so the reader still finds it.
    if (const StatValuesForPlayers* sample = GetNewestSample()) newest = *sample;
    archive.WriteObject(u"mostRecentStats", newest);
}

void GameStats::ReadMostRecent(Archive& archive) {
    // Must come first, as it clears the time and extremes that the following lines set. The stored
    // sample only widens the extremes and is not put in the ring, so after loading the history is
    // empty until the next Update that samples.
    Reset();
    archive.ReadFloat(u"firstSampleTime", firstSampleTime);
    StatValuesForPlayers newest;
    archive.ReadObject(u"mostRecentStats", newest);
    for (const StatValues& player : newest.players) UpdateMinMax(minSampledStats, maxSampledStats, player);
}

namespace {

// The kept samples in a ring of the given slots; written and read oldest first.
class SampledStatsRecord : public Archivable {
public:
    // Borrows the slots and refers to the caller's begin and count, so ReadContents changes those
    // directly. The slots must be allocated, kMaxSamples + 1 of them, before anything is read, and
    // must outlive the record.
    SampledStatsRecord(GameStats::StatValuesForPlayers* samples_, int& beginIndex_, int& count_)
        : samples(samples_), beginIndex(beginIndex_), count(count_) {}
    void WriteContents(Archive& archive) override {
        int slots = GameStats::kMaxSamples + 1;
        archive.WriteInt(u"beginIndex", beginIndex);
        archive.WriteInt(u"currentSize", count);
        archive.WriteInt(u"maxSize", slots);
        // Every sample has the same name, "value", so their order alone tells them apart. Walking
        // from beginIndex unwinds the ring: with begin 37 and 500 samples, slot 37 is written
        // first and slot 35 last.
        for (int i = 0; i < count; ++i) archive.WriteObject(u"value", samples[(beginIndex + i) % slots]);
    }
    void ReadContents(Archive& archive) override {
        int storedBegin = 0;
        int storedCount = 0;
        int storedSlots = 0;
        archive.ReadInt(u"beginIndex", storedBegin);
        archive.ReadInt(u"currentSize", storedCount);
        archive.ReadInt(u"maxSize", storedSlots);
        // The samples come oldest first, so the ring starts again at its first slot.
        beginIndex = 0;
        count = 0;
        // 501 samples would fit the slots but leave none spare. Update tests for exactly
        // kMaxSamples, so a larger count would never be seen as full, would keep growing and would
        // have the newest sample overwrite the oldest without moving begin.
        if (storedCount < 0 || storedCount > GameStats::kMaxSamples) {
            Error(u"A statistics file holds %d samples, where at most %d are kept.\n", storedCount,
                  GameStats::kMaxSamples);
            // Marking the archive as failed is how the refusal reaches ReadSavedStatsFile, which
            // looks at the archive once the object has been read.
            archive.MarkFailed();
            return;
        }
        for (int i = 0; i < storedCount && !archive.HasFailed(); ++i) {
            archive.ReadObject(u"value", samples[i]);
            // Raised after each complete sample, so the count never takes in a slot whose reading
            // failed halfway.
            if (!archive.HasFailed()) count = i + 1;
        }
    }

private:
    GameStats::StatValuesForPlayers* samples;
    int& beginIndex;
    int& count;
};

}  // namespace

// False when there is no archive system, no path, or the archive cannot be created; the statistics
// themselves are left unchanged in every case.
bool GameStats::WriteSavedStatsFile(const Char* path) const {
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    Archive* archive = archives != nullptr && path != nullptr ? archives->CreateWriteArchive(path, false, ArchiveType::Text)
                                                              : nullptr;
    if (archive == nullptr) return false;
    int version = kCurrentSaveGameVersion;
    archive->WriteInt(u"VyreArchiveVersion", version);
    archive->WriteFloat(u"firstSampleTime", firstSampleTime);
    StatValues min = minSampledStats;
    StatValues max = maxSampledStats;
    archive->WriteObject(u"minSampledStats", min);
    archive->WriteObject(u"maxSampledStats", max);
    // The record needs plain int references, which the members cannot give in a const method, so
    // local copies stand in for them. The count is 0 when the ring was never allocated, which
    // keeps the record from touching a null pointer.
    int begin = beginIndex;
    int count = samples != nullptr ? sampleCount : 0;
    SampledStatsRecord ring(samples.get(), begin, count);
    archive->WriteObject(u"sampledStats", ring);
    // Asked before closing, because the archive must not be used after CloseArchive. The same
    // order holds in the other two file methods.
    const bool written = !archive->HasFailed();
    archives->CloseArchive(archive);
    return written;
}

bool GameStats::ReadSavedStatsFile(const Char* path) {
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    Archive* archive = archives != nullptr && path != nullptr ? archives->OpenReadArchive(path, false) : nullptr;
    if (archive == nullptr) return false;
    // Comes after the archive has been opened, so a file that cannot be opened leaves the present
    // statistics as they were.
    Reset();
    // The record below is given the raw pointer and allocates nothing itself, so the ring must
    // exist by then, even when Update has never sampled.
    if (samples == nullptr) samples = std::make_unique<StatValuesForPlayers[]>(kMaxSamples + 1);
    int version = 0;
    archive->ReadInt(u"VyreArchiveVersion", version);
    archive->ReadFloat(u"firstSampleTime", firstSampleTime);
    archive->ReadObject(u"minSampledStats", minSampledStats);
    archive->ReadObject(u"maxSampledStats", maxSampledStats);
    SampledStatsRecord ring(samples.get(), beginIndex, sampleCount);
    archive->ReadObject(u"sampledStats", ring);
    const bool read = !archive->HasFailed();
    archives->CloseArchive(archive);
    // The members were filled directly while reading, so a failure midway leaves a mixture;
    // resetting makes the outcome either the whole file or empty statistics.
    if (!read) Reset();
    return read;
}

// Each part is padded to two digits, so names sort by time within a year: 7 March, 9:05 gives
// "PlayerStats-03070905.stats".
void GameStats::FormatPlayerStatsFileName(FixedString<64>& name, int month, int day, int hour, int minute) {
    name.Format(u"%s%s%02d%02d%02d%02d%s", u"PlayerStats", u"-", month, day, hour, minute, u".stats");
}

// Unlike WriteSavedStatsFile, this stores neither the history nor the extremes: each occupied slot
// gets its row from the newest sample, under the player's name and not the slot number. With
// nothing sampled the file holds just the version, and that still counts as success.
bool GameStats::SavePlayerStatsFile(const PlayerSystem* players) const {
    LocalDateTime now{};
    GetLocalDateTime(now);
    FixedString<64> name;
    FormatPlayerStatsFileName(name, now.month, now.day, now.hour, now.minute);
    FixedString<260> folder;
    Directories::GetPath(folder.GetBuffer(), Directories::Stats);
    FixedString<260> path;
    FileSystem::CombinePath(path.GetBuffer(), folder.CStr(), name.CStr());
    ZV_LOG(u"Saving stats to: %s\n", path.CStr());
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    Archive* archive = archives != nullptr ? archives->CreateWriteArchive(path.CStr(), false, ArchiveType::Text) : nullptr;
    if (archive == nullptr) return false;
    int version = kCurrentSaveGameVersion;
    archive->WriteInt(u"VyreArchiveVersion", version);
    const StatValuesForPlayers* newest = GetNewestSample();
    for (int p = 0; p < kPlayers && players != nullptr && newest != nullptr; ++p) {
        if (!players->playerSetup.slots[p].IsPlayer()) continue;
        const Entity* entity = players->normalPlayers[p];
        const IPlayer* player = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
        // Copied because the newest sample is reached through a const pointer and WriteContents is
        // not const.
        StatValues values = newest->players[p];
        archive->WriteObject(player != nullptr ? player->name.CStr() : u"", values);
    }
    const bool written = !archive->HasFailed();
    archives->CloseArchive(archive);
    return written;
}

}  // namespace Zorv

/*
 * Maps the statistics kinds to the names they are stored under and back. The name table is indexed
 * by the enum value, and ToString reads it; kNames bundles that function with the number of kinds,
 * and TransferStatCountType passes the bundle to the archive.
 */
#include "game/player/player_entity_count_type.h"

#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
// Position is the only link to the enum: entry 0 is AllSquads, entry 10 SquadCombat. A new kind
// must be inserted at the same place in both lists.
const Char* const kPlayerEntityCountTypeNames[] = {
    u"AllSquads",
    u"AllFighters",
    u"AllFrigates",
    u"AllCapitalShips",
    u"AllTitans",
    u"AllModules",
    u"AllTacticalModules",
    u"AllCivilianModules",
    u"AllStarbases",
    u"AllMines",
    u"SquadCombat",
    u"SquadBomber",
    u"SquadMineLayer",
    u"FighterCombat",
    u"FighterBomber",
    u"FighterMineLayer",
    u"FrigateConstructor",
    u"FrigateSpawnedByAbility",
    u"FrigateStarBaseConstructor",
    u"FrigateColony",
    u"FrigateAntiFighter",
    u"FrigateAntiModule",
    u"FrigateCarrier",
    u"FrigateHeavy",
    u"FrigateLight",
    u"FrigateLongRange",
    u"FrigateTradeShip",
    u"FrigateRefineryShip",
    u"FrigateScout",
    u"FrigateSiege",
    u"FrigateUtility0",
    u"FrigateUtility1",
    u"FrigateMineLayer",
    u"FrigateEnvoy",
    u"FrigateCorvette",
    u"CapitalShipBattleship",
    u"CapitalShipCarrier",
    u"CapitalShipUtility0",
    u"CapitalShipUtility1",
    u"CapitalShipUtility2",
    u"ModuleCannon",
    u"ModuleCapitalShipFactory",
    u"ModuleFrigateFactory",
    u"ModuleCombatLab",
    u"ModuleNonCombatLab",
    u"ModuleCultureCenter",
    u"ModuleCrystalExtractor",
    u"ModuleMetalExtractor",
    u"ModuleHangarDefense",
    u"ModulePointDefense",
    u"ModuleRepair",
    u"ModuleJumpBlocker",
    u"ModuleTradePort",
    u"ModuleRefinery",
    u"ModuleUtility",
    u"StarBase",
    u"Titan",
};
// This compares only the number of entries. Two swapped names would still compile and be stored
// for each other's kind.
static_assert(sizeof(kPlayerEntityCountTypeNames) / sizeof(kPlayerEntityCountTypeNames[0]) ==
              PlayerEntityCountType::Count);
}  // namespace

const Char* PlayerEntityCountType::ToString(int value) { return ZV_ENUM_NAME(kPlayerEntityCountTypeNames, value); }
const EnumNames PlayerEntityCountType::kNames = {&PlayerEntityCountType::ToString, PlayerEntityCountType::Count,
                                                 "PlayerEntityCountType"};

}  // namespace Zorv

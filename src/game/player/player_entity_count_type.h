// The kinds of entity that the player statistics count; ship, squad, fighter, module and
// starbase definitions name theirs under "statCountType".
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

struct PlayerEntityCountType {
    enum Enum : int {
        Invalid = -1,
        AllSquads = 0,
        AllFighters,
        AllFrigates,
        AllCapitalShips,
        AllTitans,
        AllModules,
        AllTacticalModules,
        AllCivilianModules,
        AllStarbases,
        AllMines,
        SquadCombat,
        SquadBomber,
        SquadMineLayer,
        FighterCombat,
        FighterBomber,
        FighterMineLayer,
        FrigateConstructor,
        FrigateSpawnedByAbility,
        FrigateStarBaseConstructor,
        FrigateColony,
        FrigateAntiFighter,
        FrigateAntiModule,
        FrigateCarrier,
        FrigateHeavy,
        FrigateLight,
        FrigateLongRange,
        FrigateTradeShip,
        FrigateRefineryShip,
        FrigateScout,
        FrigateSiege,
        FrigateUtility0,
        FrigateUtility1,
        FrigateMineLayer,
        FrigateEnvoy,
        FrigateCorvette,
        CapitalShipBattleship,
        CapitalShipCarrier,
        CapitalShipUtility0,
        CapitalShipUtility1,
        CapitalShipUtility2,
        ModuleCannon,
        ModuleCapitalShipFactory,
        ModuleFrigateFactory,
        ModuleCombatLab,
        ModuleNonCombatLab,
        ModuleCultureCenter,
        ModuleCrystalExtractor,
        ModuleMetalExtractor,
        ModuleHangarDefense,
        ModulePointDefense,
        ModuleRepair,
        ModuleJumpBlocker,
        ModuleTradePort,
        ModuleRefinery,
        ModuleUtility,
        StarBase,
        Titan,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// The statistics count is always stored under this key.
template <class Io>
void TransferStatCountType(Io& io, int& value) {
    io.Enum(u"statCountType", value, PlayerEntityCountType::kNames);
}

}  // namespace Zorv

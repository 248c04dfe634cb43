/*
 * Ties the ship and unit definition classes to their EntityType values, one call for each pair,
 * when RegisterAllEntityDefClasses reaches this group.
 */
#include "game/entity/types/cannon_shell_def.h"
#include "game/entity/types/capital_ship_def.h"
#include "game/entity/types/cosmetic_def.h"
#include "game/entity/types/debris_def.h"
#include "game/entity/types/entry_vehicle_def.h"
#include "game/entity/types/fighter_def.h"
#include "game/entity/types/fleet_def.h"
#include "game/entity/types/frigate_def.h"
#include "game/entity/types/register_types.h"
#include "game/entity/types/space_mine_def.h"
#include "game/entity/types/squad_def.h"
#include "game/entity/types/star_base_upgrade_def.h"
#include "game/entity/types/titan_def.h"
#include "game/entity/types/titan_upgrade_def.h"

namespace Zorv {

// The class and the type value are matched by hand on each line. A wrong pairing still compiles,
// because the value is an ordinary argument and the class a template parameter, so check both
// halves when adding or copying a line. Each value appears once here.
void RegisterShipDefClasses() {
    RegisterEntityDefClass<FighterDef>(EntityType::Fighter);
    RegisterEntityDefClass<SquadDef>(EntityType::Squad);
    RegisterEntityDefClass<DebrisDef>(EntityType::Debris);
    RegisterEntityDefClass<CannonShellDef>(EntityType::CannonShell);
    RegisterEntityDefClass<CapitalShipDef>(EntityType::CapitalShip);
    RegisterEntityDefClass<CosmeticDef>(EntityType::Cosmetic);
    RegisterEntityDefClass<EntryVehicleDef>(EntityType::EntryVehicle);
    RegisterEntityDefClass<FleetDef>(EntityType::Fleet);
    RegisterEntityDefClass<FrigateDef>(EntityType::Frigate);
    RegisterEntityDefClass<SpaceMineDef>(EntityType::SpaceMine);
    RegisterEntityDefClass<StarBaseUpgradeDef>(EntityType::StarBaseUpgrade);
    RegisterEntityDefClass<TitanDef>(EntityType::Titan);
    RegisterEntityDefClass<TitanUpgradeDef>(EntityType::TitanUpgrade);
}

}  // namespace Zorv

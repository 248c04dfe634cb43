/*
 * Ties each entity type of the ships folder to the classes that stand for it. A type takes up to
 * two registrations under one EntityType value: one for its definition class and one for its
 * entity class, the second naming the definition class again as a template argument. The function
 * holds no state of its own and has no branches, so whatever it sets up lives in the registry
 * behind the two templates.
 */
#include "game/entity/entity_pool.h"
#include "game/entity/types/ships/star_base_upgrade.h"
#include "game/entity/types/ships/titan_upgrade.h"
#include "game/entity/types/ships/cannon_shell.h"
#include "game/entity/types/ships/cannon_shell_def.h"
#include "game/entity/types/ships/capital_ship.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "game/entity/types/ships/cosmetic.h"
#include "game/entity/types/ships/cosmetic_def.h"
#include "game/entity/types/ships/debris.h"
#include "game/entity/types/ships/debris_def.h"
#include "game/entity/types/ships/entry_vehicle.h"
#include "game/entity/types/ships/entry_vehicle_def.h"
#include "game/entity/types/ships/fighter.h"
#include "game/entity/types/ships/fighter_def.h"
#include "game/entity/types/ships/fleet.h"
#include "game/entity/types/ships/fleet_def.h"
#include "game/entity/types/ships/formation.h"
#include "game/entity/types/ships/frigate.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/entity/types/register_types.h"
#include "game/entity/types/storeless_defs.h"
#include "game/entity/types/ships/space_mine.h"
#include "game/entity/types/ships/space_mine_def.h"
#include "game/entity/types/ships/squad.h"
#include "game/entity/types/ships/squad_def.h"
#include "game/entity/types/ships/star_base_upgrade_def.h"
#include "game/entity/types/ships/titan.h"
#include "game/entity/types/ships/titan_def.h"
#include "game/entity/types/ships/titan_upgrade_def.h"

namespace Zorv {

// Adding a type here means adding both lines under the same EntityType value. The compiler can't
// notice a pair whose two enum values differ, since the value is an ordinary argument.
void RegisterShipDefClasses() {
    RegisterEntityDefClass<FighterDef>(EntityType::Fighter);
    RegisterEntityClass<Fighter, FighterDef>(EntityType::Fighter);
    RegisterEntityDefClass<SquadDef>(EntityType::Squad);
    RegisterEntityClass<Squad, SquadDef>(EntityType::Squad);
    RegisterEntityDefClass<DebrisDef>(EntityType::Debris);
    RegisterEntityClass<Debris, DebrisDef>(EntityType::Debris);
    RegisterEntityDefClass<CannonShellDef>(EntityType::CannonShell);
    RegisterEntityClass<CannonShell, CannonShellDef>(EntityType::CannonShell);
    RegisterEntityDefClass<CapitalShipDef>(EntityType::CapitalShip);
    RegisterEntityClass<CapitalShip, CapitalShipDef>(EntityType::CapitalShip);
    // CosmeticDef has to stay a class apart from TitanDef: the large-ship template compares the
    // definition type with CosmeticDef to leave out the bombing and culture-repel parts and to
    // answer no squad owner.
    RegisterEntityDefClass<CosmeticDef>(EntityType::Cosmetic);
    RegisterEntityClass<Cosmetic, CosmeticDef>(EntityType::Cosmetic);
    RegisterEntityDefClass<EntryVehicleDef>(EntityType::EntryVehicle);
    RegisterEntityClass<EntryVehicle, EntryVehicleDef>(EntityType::EntryVehicle);
    RegisterEntityDefClass<FleetDef>(EntityType::Fleet);
    RegisterEntityClass<Fleet, FleetDef>(EntityType::Fleet);
    // Formation is the exception to the pairs: FormationDef is named as its definition type, but
    // this function registers no definition class for it.
    RegisterEntityClass<Formation, FormationDef>(EntityType::Formation);
    RegisterEntityDefClass<FrigateDef>(EntityType::Frigate);
    RegisterEntityClass<Frigate, FrigateDef>(EntityType::Frigate);
    RegisterEntityDefClass<SpaceMineDef>(EntityType::SpaceMine);
    RegisterEntityClass<SpaceMine, SpaceMineDef>(EntityType::SpaceMine);
    RegisterEntityDefClass<StarBaseUpgradeDef>(EntityType::StarBaseUpgrade);
    RegisterEntityClass<StarBaseUpgrade, StarBaseUpgradeDef>(EntityType::StarBaseUpgrade);
    RegisterEntityDefClass<TitanDef>(EntityType::Titan);
    RegisterEntityClass<Titan, TitanDef>(EntityType::Titan);
    RegisterEntityDefClass<TitanUpgradeDef>(EntityType::TitanUpgrade);
    RegisterEntityClass<TitanUpgrade, TitanUpgradeDef>(EntityType::TitanUpgrade);
}

}  // namespace Zorv

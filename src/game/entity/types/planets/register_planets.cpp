/*
 * Ties the entity types around planets and stars to the C++ classes that stand for them. A
 * definition class and an entity class are registered in separate calls, joined by the same
 * EntityType value, and the entity call names the definition class a second time. One function
 * holds all of these calls, so a new planet-side type is added here.
 */
#include "game/entity/types/planets/planet_bonus.h"
#include "game/entity/types/planets/planet_bonus_def.h"
#include "game/entity/types/planets/planet.h"
#include "game/entity/types/planets/planet_def.h"
#include "game/entity/types/planets/planet_connection.h"
#include "game/entity/types/planets/planet_module.h"
#include "game/entity/types/planets/planet_module_cargo_ports.h"
#include "game/entity/types/planets/planet_module_factories.h"
#include "game/entity/types/planets/planet_module_defs.h"
#include "game/entity/types/planets/planet_module_weapon_defense.h"
#include "game/entity/types/storeless_defs.h"
#include "game/entity/types/register_types.h"
#include "game/entity/types/planets/resource_asteroid.h"
#include "game/entity/types/planets/resource_asteroid_def.h"
#include "game/entity/types/planets/star_base.h"
#include "game/entity/types/planets/star_base_def.h"
#include "game/entity/types/planets/star.h"
#include "game/entity/types/planets/star_def.h"
#include "game/entity/entity_pool.h"

namespace Zorv {

// PlanetConnection's definition stores nothing and is registered with the other storeless
// types (its entity class is registered here); the module types 31 and 32 have no definition
// class.
void RegisterPlanetDefClasses() {
    // The entity call's second class must be the one registered as this type's definition: the
    // entity constructors take a pointer to that exact class, as PlanetModuleOrbit_WeaponDefense
    // does with PlanetModuleOrbit_WeaponDefenseDef.
    RegisterEntityDefClass<PlanetDef>(EntityType::Planet);
    RegisterEntityClass<Planet, PlanetDef>(EntityType::Planet);
    RegisterEntityDefClass<PlanetBonusDef>(EntityType::PlanetBonus);
    RegisterEntityClass<PlanetBonus, PlanetBonusDef>(EntityType::PlanetBonus);
    // The six module kinds get their definition classes first and their entity classes below, in a
    // different order. Match the two groups by EntityType and not by position: hangar defense
    // comes first here and last there. A kind added to one group needs its partner in the other.
    RegisterEntityDefClass<PlanetModuleOrbit_HangarDefenseDef>(EntityType::PlanetModuleHangarDefense);
    RegisterEntityDefClass<PlanetModuleOrbit_ShipFactoryDef>(EntityType::PlanetModuleShipFactory);
    RegisterEntityDefClass<PlanetModuleOrbit_StandardDef>(EntityType::PlanetModuleStandard);
    RegisterEntityDefClass<PlanetModuleOrbit_TradePortDef>(EntityType::PlanetModuleTradePort);
    RegisterEntityDefClass<PlanetModuleOrbit_RefineryDef>(EntityType::PlanetModuleRefinery);
    RegisterEntityDefClass<PlanetModuleOrbit_WeaponDefenseDef>(EntityType::PlanetModuleWeaponDefense);
    RegisterEntityClass<PlanetModuleOrbit_Standard, PlanetModuleOrbit_StandardDef>(EntityType::PlanetModuleStandard);
    RegisterEntityClass<PlanetModuleOrbit_WeaponDefense, PlanetModuleOrbit_WeaponDefenseDef>(
        EntityType::PlanetModuleWeaponDefense);
    RegisterEntityClass<PlanetModuleOrbit_TradePort, PlanetModuleOrbit_TradePortDef>(EntityType::PlanetModuleTradePort);
    RegisterEntityClass<PlanetModuleOrbit_Refinery, PlanetModuleOrbit_RefineryDef>(EntityType::PlanetModuleRefinery);
    RegisterEntityClass<PlanetModuleOrbit_ShipFactory, PlanetModuleOrbit_ShipFactoryDef>(EntityType::PlanetModuleShipFactory);
    RegisterEntityClass<PlanetModuleOrbit_HangarDefense, PlanetModuleOrbit_HangarDefenseDef>(
        EntityType::PlanetModuleHangarDefense);
    // Stars and star bases are separate types with their own definition classes, so neither
    // registration stands in for the other.
    RegisterEntityDefClass<StarDef>(EntityType::Star);
    RegisterEntityClass<Star, StarDef>(EntityType::Star);
    RegisterEntityDefClass<StarBaseDef>(EntityType::StarBase);
    RegisterEntityClass<StarBase, StarBaseDef>(EntityType::StarBase);
    RegisterEntityClass<PlanetConnection, PlanetConnectionDef>(EntityType::PlanetConnection);
    RegisterEntityDefClass<ResourceAsteroidDef>(EntityType::ResourceAsteroid);
    RegisterEntityClass<ResourceAsteroid, ResourceAsteroidDef>(EntityType::ResourceAsteroid);
}

}  // namespace Zorv

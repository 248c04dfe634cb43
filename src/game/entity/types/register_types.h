// Each group of entity types registers its definition classes with the entity-type table.
#pragma once

namespace Zorv {

void RegisterAbilityAndBuffDefClasses();  // Ability, Buff and the four types that store nothing
void RegisterShipDefClasses();            // ship and unit types
void RegisterPlanetDefClasses();          // planet-side types
void RegisterPlayerDefClasses();          // player, research, quest, mission and presentation types

// Calls all of the above; run once by the start-up table.
void RegisterAllEntityDefClasses();

}  // namespace Zorv

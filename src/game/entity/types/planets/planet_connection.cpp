/*
 * Hands the definition to the Entity base alone; no other part receives it.
 */
#include "game/entity/types/planets/planet_connection.h"

#include "game/entity/types/storeless_defs.h"

namespace Zorv {

PlanetConnection::PlanetConnection(const PlanetConnectionDef* def) : Entity(def) {}

}  // namespace Zorv

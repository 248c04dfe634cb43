// The entity of a galaxy list that lies nearest to a position.
#pragma once

#include "engine/math/galaxy_position.h"
#include "game/galaxy/galaxy_entity_list.h"

namespace Zorv {

class Entity;

// The entity of the list whose position lies nearest to the position (the first of equals);
// entities without a place are passed over. Null when none has one.
Entity* FindNearestEntityInList(const GalaxyEntityList& entities, const GalaxyPosition& position);

}  // namespace Zorv

// The computer player's choice of the gravity wells to explore next.
#pragma once

#include "game/galaxy/galaxy_entity_list.h"

namespace Zorv {

class Entity;

// Appends the orbit bodies that the entity's player may explore next, in the galaxy's order
// (its planets, then its stars): those the player has not explored that its records reveal (a
// star, or a well across a phase lane from an explored one). Without includeClaimed, not those
// already claimed by the player's exploration: the wells that its ships under an explore order
// are jumping to. With requireReachable, only those the path finder finds a route to from the
// entity. Nothing for an entity without a player or a galaxy.
void GetPlanetsToExplore(GalaxyEntityList& list, Entity* entity, bool requireReachable, bool includeClaimed);

}  // namespace Zorv

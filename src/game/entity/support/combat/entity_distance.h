// The distance and the vector between two entities' galaxy positions, and whether one faces
// the other.
#pragma once

#include "engine/math/galaxy_position.h"
#include "engine/math/vector.h"

namespace Zorv {

class Entity;

// 0 for the same entity; with subtractRadii, minus both entities' spatial radii.
float GetDistanceBetweenEntities(const Entity* a, const Entity* b, bool subtractRadii);
// From the first's position to the second's; zero when either has no spatial part.
Vector3 GetVectorBetweenEntities(const Entity* from, const Entity* to);
// From the entity's position to the galaxy position; zero when it has no spatial part.
Vector3 GetVectorFromEntityToPosition(const Entity* from, const GalaxyPosition& to);
// Whether the angle between the entity's forward axis and the direction to the other is at
// most the tolerance (radians).
bool IsEntityFacingEntity(const Entity* entity, const Entity* other, float tolerance);

}  // namespace Zorv

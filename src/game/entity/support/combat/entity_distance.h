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
// From the entity's position to the galaxy position; zero when the entity has no spatial part.
Vector3 GetVectorFromEntityToPosition(const Entity* from, const GalaxyPosition& to);
// From the entity's position to the galaxy position; with subtractRadius, less the entity's
// radius. 0 without a spatial part.
float GetDistanceFromEntityToPosition(const Entity* entity, const GalaxyPosition& position, bool subtractRadius);
// Whether the angle between the entity's forward axis and the direction to the other is at
// most the angle (radians). Two entities at one place see no direction: the angle is a right one.
bool IsWithinAngleOfForward(const Entity* entity, const Entity* other, float angle);
// The vector with its part along the up axis of the entity's orbit body (the entity itself
// when it is one) taken out; unchanged without one. Not normalised.
Vector3 ProjectOntoGravityWellPlane(const Entity* entity, const Vector3& v);
// The entity's forward axis flattened so.
Vector3 GetForwardInGravityWellPlane(const Entity* entity);

}  // namespace Zorv

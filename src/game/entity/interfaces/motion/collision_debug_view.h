// The collision shapes as the debug overlay draws them, and the points where two entities
// come closest. Drawing only: no simulation state changes and nothing is drawn from the
// simulation stream. Positions are drawn relative to the camera position the overlay passes
// (camera 0's).
#pragma once

#include "engine/math/galaxy_position.h"
#include "engine/render/color.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

class Entity;

// The positions of a and b at the moment of their closest approach at their present linear
// velocities (the present positions when the velocities are nearly equal; a moment in the
// past for a pair that moves apart). Either output may be null.
void GetClosestApproachPositions(const Entity* a, const Entity* b, GalaxyPosition* whereA, GalaxyPosition* whereB);
// The entity's path capsule, built afresh towards its mover's heading; only for an entity
// drawn in the camera's current frame that has a mover.
void DrawCollisionPathCapsule(const Entity* entity, const Color& color, const GalaxyPosition& cameraPosition);
// Its destination and look-ahead boxes as the last shape update left them; same conditions.
void DrawCollisionSweptBoxes(const Entity* entity, const Color& color, const GalaxyPosition& cameraPosition);
// For a against every other entity of the list: both closest-approach points (a green, the
// other red, spheres of radius 50) and both path capsules.
void DrawCollisionApproaches(const Entity* a, const Galaxy::EntityList& entities, const GalaxyPosition& cameraPosition);

}  // namespace Zorv

// The debug menu's three ship-physics views and the overlay's call of them for one entity.
#pragma once

#include "engine/debug/debug_menu.h"
#include "engine/math/galaxy_position.h"

namespace Zorv {

class Entity;

// "Show Physics - Velocity", "Show Physics - Destination", "Show Physics - Other"; off at
// start.
BoolDebugMenuItem& GetShowPhysicsVelocityToggle();
BoolDebugMenuItem& GetShowPhysicsDestinationToggle();
BoolDebugMenuItem& GetShowPhysicsOtherToggle();

// For an entity with ship physics: the views whose toggles are on, in that order, relative to
// the main camera's position. Returns the number of views drawn.
int DrawShipPhysicsDebugViews(const Entity* entity, const GalaxyPosition& cameraPosition);

}  // namespace Zorv

// The debug overlay's per-entity drawings of motion and orders: for every selected entity,
// in the selection's order, its movement state, its lines to its formation's and its fleet's
// leaders, its ship-physics views and its orders, each behind its toggle of the debug menu.
// The overlay's other sections come with their own parts.
#pragma once

#include "engine/debug/debug_menu.h"
#include "engine/math/galaxy_position.h"
#include "engine/render/debug_text_render.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

class Entity;

// "Show Movement State", "Show Formation Connections", "Show Fleet Connections",
// "Show Orders"; off at start.
BoolDebugMenuItem& GetShowMovementStateToggle();
BoolDebugMenuItem& GetShowFormationConnectionsToggle();
BoolDebugMenuItem& GetShowFleetConnectionsToggle();
BoolDebugMenuItem& GetShowOrdersToggle();
// "Show Spatial Grid": the entity grid of every gravity well; off at start.
BoolDebugMenuItem& GetShowSpatialGridToggle();

class GameDebug {
public:
    // The ship-physics views of an entity with ship physics whose toggles are on, in the
    // order velocity, destination, other; relative to the main camera's position.
    static void DrawShipPhysics(const Entity* entity, const GalaxyPosition& cameraPosition);
    // For each selected entity in list order: movement state, formation connections, fleet
    // connections, ship physics, orders; an entity without the part skips the item.
    static void DrawSelectedEntities(const Galaxy::EntityList& selected, const GalaxyPosition& cameraPosition);
    // With "Show Spatial Grid" on, every orbit body of the galaxy draws its entity grid;
    // gives the number of grids drawn.
    static int DrawSpatialGrids(Galaxy& galaxy, const GalaxyPosition& cameraPosition);
    // The phase-jump lines of an entity's internal values: its hyperspace part's state,
    // progress and charged lines; nothing for an entity without the part.
    static void AddHyperspaceInternals(const Entity* entity, DebugTextRender::StringInfoVector& lines);
};

}  // namespace Zorv

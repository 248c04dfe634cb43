// The planet-module build computer player's placement searches that the simulation uses: a
// free position for a module of a definition around a planet, from a start point or from the
// planet's own forward side, drawn on the random stream given.
#pragma once

#include "engine/math/galaxy_position.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class Entity;
class RandomStream;

// The build computer player's placement search for a module of the role in the orbit body's
// gravity well for the player: a position clear of what is there by the spacing radius,
// outside the body's radius and inside the well's hyperspace exit radius, searched from a
// point at the distance from the body's centre with steps of minStep to maxStep. Drawn on
// the stream given; false when nothing was found.
bool PlaceByBuildAI(int planetModuleRole, const Entity* orbitBody, const Entity* player, float orbitBodyRadius,
                    float distance, float spacingRadius, float minStep, float maxStep, RandomStream& stream,
                    GalaxyPosition& out);

class BuildPlanetModulesAI {
public:
    // A free position for another copy of the module around the planet, searched from the
    // start position within the module's placement ring; false when none was found.
    static bool FindExtraModulePosition(const EntityDefName& moduleDefName, const Entity* planet,
                                        const GalaxyPosition& start, RandomStream& stream, GalaxyPosition& out);
    // A free position for the module for the planet's owner, searched from the near edge of
    // the ring on the planet's forward side with the simulation stream.
    static bool ComputeModulePlacement(const EntityDefName& moduleDefName, const Entity* planet, GalaxyPosition& out);
    // Where a module of the role would go around the planet for the player, between the two
    // distances: the point halfway between them on the planet's forward side. It is the start
    // of a placement search (the search tests the space), so it draws nothing; the planet's
    // position without a spatial part. The player and the flag do not change the point.
    static GalaxyPosition FindModulePosition(int moduleRoleType, const Entity* planet, const Entity* player,
                                             float minDistance, float maxDistance, bool flag);
};

}  // namespace Zorv

/*
 * Finds positions around a planet or other orbit body by choosing a start point and handing it to
 * the body's FindPlacement, which does the actual search. ComputeModulePlacement picks a start on
 * the planet's forward side and passes it to FindExtraModulePosition, which takes the ring and
 * clearance from the planet's modules. PlaceByBuildAI draws its start from the caller's stream
 * instead. FindModulePosition only computes a point and searches nothing.
 */
#include "game/ai/build_planet_modules_ai.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/planets/planet_modules.h"

namespace Zorv {

namespace {

const PlanetModules* ModulesOf(const Entity* planet) {
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    return part != nullptr ? part->modules : nullptr;
}

}  // namespace

bool PlaceByBuildAI(int planetModuleRole, const Entity* orbitBody, const Entity* player, float orbitBodyRadius,
                    float distance, float spacingRadius, float minStep, float maxStep, RandomStream& stream,
                    GalaxyPosition& out) {
    // Every role is placed alike; the role and the player only name what is being placed.
    (void)planetModuleRole;
    (void)player;
    const IOrbitBody* body = orbitBody != nullptr ? const_cast<Entity*>(orbitBody)->GetIOrbitBodyPtr() : nullptr;
    if (body == nullptr) return false;
    // The walk starts at the distance from the body, in a direction drawn from the stream, and
    // keeps within the well: outside the body, inside the hyperspace exit radius.
    const GalaxyPosition start = GetRandomPositionAroundOrbitBody(orbitBody, stream, distance, distance, 0.0f);
    // The largest of the three keeps the outer limit from falling below the start distance or the
    // inner radius: distance 500, radius 200 and exit radius 400 give 500.
    const float outer = std::max({distance, orbitBodyRadius, body->GetHyperspaceExitRadius()});
    return body->FindPlacement(out, stream, orbitBodyRadius, outer, minStep, maxStep, start, spacingRadius);
}

bool BuildPlanetModulesAI::FindExtraModulePosition(const EntityDefName& moduleDefName, const Entity* planet,
                                                   const GalaxyPosition& start, RandomStream& stream, GalaxyPosition& out) {
    const PlanetModules* modules = ModulesOf(planet);
    const IOrbitBody* body = planet != nullptr ? planet->GetIOrbitBodyPtr() : nullptr;
    // The definition is looked up only when the planet has modules; a name it yields no definition
    // for ends the search with false.
    const IPlanetModuleDefinition* def = modules != nullptr ? modules->GetModuleDefinition(moduleDefName) : nullptr;
    if (modules == nullptr || body == nullptr || def == nullptr) return false;
    const float clearance = def->placementRadius;
    GalaxyPosition found;
    // One radius sets both steps and spacing: a placement radius of 50 gives steps of 50 to 100
    // and a spacing of 50.
    if (!body->FindPlacement(found, stream, modules->GetMinPlacementDistance(moduleDefName),
                             modules->GetMaxPlacementDistance(moduleDefName), clearance, 2.0f * clearance, start, clearance)) {
        return false;
    }
    // Written only on success, so after a false return the caller's position still holds its old
    // value.
    out = found;
    return true;
}

bool BuildPlanetModulesAI::ComputeModulePlacement(const EntityDefName& moduleDefName, const Entity* planet,
                                                  GalaxyPosition& out) {
    const PlanetModules* modules = ModulesOf(planet);
    const ISpatial* spatial = planet != nullptr ? planet->GetISpatialPtr() : nullptr;
    // The core is required because the search below draws on its random stream 0.
    if (modules == nullptr || spatial == nullptr || g_Core == nullptr) return false;
    Vector3 forward = spatial->basis.Rot.GetRow(2);
    forward.Normalize();
    // The forward vector has unit length here, so the start lies exactly the minimum placement
    // distance from the planet's centre.
    const GalaxyPosition start(spatial->basis.Pos, forward * modules->GetMinPlacementDistance(moduleDefName));
    return FindExtraModulePosition(moduleDefName, planet, start, g_Core->GetRandomStream(0), out);
}

GalaxyPosition BuildPlanetModulesAI::FindModulePosition(int, const Entity* planet, const Entity*, float minDistance,
                                                        float maxDistance, bool) {
    const ISpatial* spatial = planet != nullptr ? planet->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) return GalaxyPosition();
    Vector3 forward = spatial->basis.Rot.GetRow(2);
    forward.Normalize();
    // Distances of 100 and 300 put the point 200 ahead of the planet's centre.
    return GalaxyPosition(spatial->basis.Pos, forward * (0.5f * (minDistance + maxDistance)));
}

}  // namespace Zorv

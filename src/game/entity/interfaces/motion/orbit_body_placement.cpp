// Placement of new objects in a gravity well: a ring around the body, clear of what is
// there, found by a bounded walk and bounded random tries on the stream the caller passes.
#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/planets/planet_modules.h"

namespace Zorv {

namespace {

constexpr int kWalkSteps = 25;
constexpr int kRandomTries = 25;
// Pi / 180: 90 degrees become about 1.5708 radians.
constexpr float kPlacementDegreesToRadians = 0.0174532924f;

// The pointer leads into the entity's own spatial part, so it follows later moves and must not
// outlive the entity.
const GalaxyPosition* PositionOf(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? const_cast<Entity*>(entity)->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? &spatial->basis.Pos : nullptr;
}

// A module's definition decides its size here, not its spatial radius. Everything else, and a
// module without a definition, uses the spatial radius, or 0 without a spatial part.
float PlacementRadiusOf(Entity* entity) {
    if (const IPlanetModule* module = entity->GetIPlanetModulePtr()) {
        if (module->GetDefinition() != nullptr) return module->GetDefinition()->placementRadius;
    }
    const ISpatial* spatial = entity->GetISpatialPtr();
    return spatial != nullptr ? spatial->radius : 0.0f;
}

// Starbases are not counted, so they still block a place when ships are ignored.
bool IsShip(Entity* entity) {
    return entity->GetITitanPtr() != nullptr || entity->GetICapitalShipPtr() != nullptr ||
           entity->GetIFrigatePtr() != nullptr;
}

}  // namespace

bool IOrbitBody::IsPlacementClear(const GalaxyPosition& position, const Entity* ignored, bool ignoreShips,
                                  float clearance) const {
    // A local copy, so that modules and asteroids can be appended without altering the parent's
    // own list.
    Galaxy::EntityList list;
    if (IParent* parent = owner->GetIParentPtr()) list = parent->GetCapitalShipsAndFrigatesAndStarBases();
    if (const IPlanet* planet = owner->GetIPlanetPtr()) {
        if (planet->modules != nullptr) {
            for (Entity* module : planet->modules->allModules) list.PushBack(module);
        }
        for (Entity* asteroid : planet->resources.resourceAsteroids) list.PushBack(asteroid);
    }
    for (Entity* e : list) {
        if (e == ignored || e == nullptr) continue;
        if (ignoreShips && IsShip(e)) continue;
        const GalaxyPosition* at = PositionOf(e);
        // An entity without a position cannot block anything.
        if (at == nullptr) continue;
        // Measured to the edge of the other object, not its centre: 500 away with a radius of 120
        // leaves 380. A clearance of 400 then fails, while exactly 380 passes. The new object's
        // own size has to be part of the clearance.
        const float d = position.GetVectorTo(*at).GetLength() - PlacementRadiusOf(e);
        if (d < clearance) return false;
    }
    return true;
}

bool IOrbitBody::IsPlacementValid(const GalaxyPosition& position, float minDistance, float maxDistance,
                                  float clearance) const {
    const GalaxyPosition* centre = PositionOf(owner);
    if (centre == nullptr) return false;
    const float d = centre->GetVectorTo(position).GetLength();
    // Both limits belong to the ring: a distance equal to either one is accepted.
    if (d < minDistance || d > maxDistance) return false;
    return IsPlacementClear(position, nullptr, false, clearance);
}

GalaxyPosition GetRandomPositionAroundOrbitBody(const Entity* orbitBody, RandomStream& stream, float minDistance,
                                                float maxDistance, float extra) {
    Entity* body = const_cast<Entity*>(orbitBody);
    const ISpatial* spatial = body != nullptr ? body->GetISpatialPtr() : nullptr;
    const IOrbitBody* part = body != nullptr ? body->GetIOrbitBodyPtr() : nullptr;
    // The extra is added to the minimum, so a caller that wants to stay inside a ring passes at
    // most the ring's width. FindPlacement does: with 1000 to 3000 and u = 0.5 the extra is 1000
    // and the distance 2000.
    const float distance = minDistance + std::min(maxDistance, extra);
    // Drawn before the null check below, so the stream advances by one draw even when there is no
    // position to return. A draw of 0.25 gives 90 degrees.
    const float angle = (stream.GetRandomFloat() * 360.0f + 0.0f) * kPlacementDegreesToRadians;
    if (spatial == nullptr) return GalaxyPosition();
    Vector3 axis = spatial->basis.Rot.GetUp();
    axis.Normalize();
    // The direction is not normalized, so the distance is exact only while this row has unit
    // length.
    Vector3 v = part != nullptr ? part->initialRot.GetForward() : spatial->basis.Rot.GetForward();
    Matrix33 rotation;
    rotation.SetRotationAxisAngle(axis, angle);
    v *= rotation;
    return GalaxyPosition(spatial->basis.Pos, v * distance);
}

// The walk stays near the wanted start, and the random tries over the whole ring begin only when
// it fails. The number of draws depends on the path taken, so adding or reordering a draw changes
// this result and whatever is read from the stream afterwards.
bool IOrbitBody::FindPlacement(GalaxyPosition& out, RandomStream& stream, float minDistance, float maxDistance,
                               float minStep, float maxStep, const GalaxyPosition& start, float clearance) const {
    const GalaxyPosition* centre = PositionOf(owner);
    if (centre == nullptr) return false;
    GalaxyPosition candidate = start;
    for (int i = 0; i < kWalkSteps; ++i) {
        // Tested before the first step, so a valid start is returned unchanged and without any
        // draw.
        if (IsPlacementValid(candidate, minDistance, maxDistance, clearance)) {
            out = candidate;
            return true;
        }
        const Vector3 toCentre = candidate.GetVectorTo(*centre);
        const float d = toCentre.GetLength();
        Vector3 direction;
        if (d > maxDistance) {
            // Keeps the division away from tiny lengths, which can get here only when maxDistance
            // is itself close to zero.
            if (d > 0.01f) direction = toCentre * (1.0f / d);
        } else if (d < minDistance) {
            direction = -toCentre;
            direction.Normalize();
        } else {
            // Inside the ring but blocked, the walk wanders in the body's plane. Each draw is
            // mapped from 0..1 to -1..1, so 0.25 becomes -0.5. The sum is not normalized, so the
            // move can be shorter or longer than the step.
            const float a = 2.0f * stream.GetRandomFloat() - 1.0f;
            const float b = 2.0f * stream.GetRandomFloat() - 1.0f;
            direction = initialRot.GetCross() * a + initialRot.GetForward() * b;
        }
        const float step = stream.GetRandomFloat(minStep, maxStep);
        candidate += direction * step;
    }
    for (int i = 0; i < kRandomTries; ++i) {
        // Each try takes two draws, the distance here and then the angle inside the call.
        const float u = stream.GetRandomFloat();
        candidate = GetRandomPositionAroundOrbitBody(owner, stream, minDistance, maxDistance, u * (maxDistance - minDistance));
        if (IsPlacementValid(candidate, minDistance, maxDistance, clearance)) {
            out = candidate;
            return true;
        }
    }
    ZV_LOG(u"AI player couldn't find place for object!!!\n");
    return false;
}

float IOrbitBody::GetPlacementDistance(float innerMargin, float outerMargin) const {
    const ISpatial* spatial = owner->GetISpatialPtr();
    const float radius = spatial != nullptr ? spatial->radius : 0.0f;
    // With radius 500, margins 200 and 400 and an exit radius of 3000, the choice is between 700
    // and 2600, giving 2600. For a body without a definition the exit radius is -1, so with
    // margins of zero or more the first term wins.
    return std::max(radius + innerMargin, hyperspaceExitRadius - outerMargin);
}

}  // namespace Zorv

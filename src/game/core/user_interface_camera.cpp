/*
 * Answers geometric questions about the view of camera 0 and about galaxy positions. The searches
 * measure straight distances to the entities' spatial positions, while the cursor test uses the
 * render basis, so its result matches what is drawn. The cursor test builds a ray from the eye
 * through the cursor, finds where it meets the raised plane, then brings that point down to the
 * entity's own plane.
 */
#include <cfloat>

#include "engine/math/galaxy_position.h"
#include "engine/window/window_services.h"
#include "game/core/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/render/camera_system.h"

namespace Zorv {

bool UserInterface::IsCameraNearPlanet(const Entity* entity) {
    const IOrbitBody* body = entity != nullptr ? entity->GetIOrbitBodyPtr() : nullptr;
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    if (body == nullptr || spatial == nullptr) return false;
    const float distance = g_CameraSystem.GetCamera(0).GetPosition().GetVectorTo(spatial->basis.Pos).GetLength();
    // Strictly nearer: a camera exactly at the near distance does not count.
    return body->GetNearCameraDistance() > distance;
}

Entity* UserInterface::FindNearestStarOrChild(const Galaxy& galaxy, const GalaxyPosition& position) {
    // Shared by stars and bodies across the whole search. With a star at 50, its body at 30 and a
    // second star at 40, it goes 50, 30 and stays 30, so the body is returned.
    float best = FLT_MAX;
    Entity* result = nullptr;
    for (Entity* star : galaxy.GetEntityListOfType(EntityType::Star)) {
        const ISpatial* spatial = star != nullptr ? star->GetISpatialPtr() : nullptr;
        // A star without a position is passed over together with the bodies of its well.
        if (spatial == nullptr) continue;
        const float d = position.GetAbsoluteVectorTo(spatial->basis.Pos).GetLength();
        if (d < best) {
            best = d;
            result = star;
        }
        const IParent* well = star->GetIParentPtr();
        if (well == nullptr) continue;
        // The nearest body of the star's well, the first of equals.
        Entity* nearestChild = nullptr;
        float nearestDistance = FLT_MAX;
        for (Entity* child : well->GetChildren()) {
            const ISpatial* childSpatial = child != nullptr ? child->GetISpatialPtr() : nullptr;
            if (childSpatial == nullptr) continue;
            const float cd = position.GetAbsoluteVectorTo(childSpatial->basis.Pos).GetLength();
            if (cd < nearestDistance) {
                nearestDistance = cd;
                nearestChild = child;
            }
        }
        // Strict, so a body exactly as far away as the best so far does not displace it.
        if (nearestChild != nullptr && nearestDistance < best) {
            best = nearestDistance;
            result = nearestChild;
        }
    }
    return result;
}

bool UserInterface::IntersectCursorRayWithEntityPlane(GalaxyPosition& outPosition, Vector3* outOffset, Entity* entity,
                                                      float height, float minDistance, float maxDistance,
                                                      bool clampDistance) {
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    if (render == nullptr) return false;
    const GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
    const GalaxyPosition& eye = camera.GetPosition();
    const GalaxyPosition cursorPoint = camera.ScreenToGalaxyPosition(WindowServices::GetCursorPosition());
    const Vector3 direction = eye.GetVectorTo(cursorPoint).GetNormalized();
    const GalaxyBasis basis = render->GetBasisForCamera(0);
    const Vector3 up = basis.Rot.GetUp();
    // The quotient t would be the same for a normal of any length, but the parallel test below
    // compares with a fixed limit and so needs unit vectors. The height is still measured along up
    // as it stands.
    const Vector3 normal = up.GetNormalized();
    const Vector3 q = eye.GetVectorTo(basis.Pos);
    // With the eye 10 above the entity, a height of 2 and a ray straight down, c is 8 and the
    // denominator 1, so t is 8: the distance to the raised plane.
    const float c = -Vector3::Dot(q + up * height, normal);
    const float denominator = -Vector3::Dot(direction, normal);
    // A ray almost parallel to the plane would give a huge or infinite t.
    if (Math::Abs(denominator) < 0.0001f) return false;
    const float t = c / denominator;
    // Written as a negation so that a NaN is refused as well as a plane behind the eye.
    if (!(t >= 0.0f)) return false;
    GalaxyPosition hit = eye;
    hit += direction * t;
    // Taking the height off again moves the hit from the raised plane into the one through the
    // entity.
    const Vector3 w = basis.Pos.GetVectorTo(hit) - up * height;
    float length = w.GetLength();
    const Vector3 unit = w.GetNormalized();
    // Only the length changes, the direction stays. With limits 5 and 20, a length of 3 becomes 5
    // and one of 30 becomes 20.
    if (clampDistance) length = length < minDistance ? minDistance : (length < maxDistance ? length : maxDistance);
    const Vector3 offset = unit * length;
    // The outputs are written from here on, after the last failing return; a new early exit
    // belongs above this line.
    outPosition = basis.Pos;
    outPosition += offset;
    if (outOffset != nullptr) *outOffset = offset;
    return true;
}

}  // namespace Zorv

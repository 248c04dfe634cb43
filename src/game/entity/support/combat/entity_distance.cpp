/*
 * Measures distance, direction and facing between entities through the position, radius and
 * rotation in their spatial parts. A missing entity or part gives a neutral result (zero, false or
 * the vector unchanged) instead of an error. The facing test builds on the vector helper, and the
 * flattened forward axis on the plane projection.
 */
#include "game/entity/support/combat/entity_distance.h"

#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv {

float GetDistanceBetweenEntities(const Entity* a, const Entity* b, bool subtractRadii) {
    if (a == b || a == nullptr || b == nullptr) return 0.0f;
    const ISpatial* sa = a->GetISpatialPtr();
    const ISpatial* sb = b->GetISpatialPtr();
    if (sa == nullptr || sb == nullptr) return 0.0f;
    float distance = sa->basis.Pos.GetVectorTo(sb->basis.Pos).GetLength();
    // The result can go below zero when the radii overlap: centres 10 apart with radii 6 and 7
    // give -3.
    if (subtractRadii) distance -= sa->radius + sb->radius;
    return distance;
}

Vector3 GetVectorBetweenEntities(const Entity* from, const Entity* to) {
    const ISpatial* sa = from != nullptr ? from->GetISpatialPtr() : nullptr;
    const ISpatial* sb = to != nullptr ? to->GetISpatialPtr() : nullptr;
    if (sa == nullptr || sb == nullptr) return Vector3();
    return sa->basis.Pos.GetVectorTo(sb->basis.Pos);
}

Vector3 GetVectorFromEntityToPosition(const Entity* from, const GalaxyPosition& to) {
    const ISpatial* spatial = from != nullptr ? from->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->basis.Pos.GetVectorTo(to) : Vector3();
}

float GetDistanceFromEntityToPosition(const Entity* entity, const GalaxyPosition& position, bool subtractRadius) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) return 0.0f;
    const float distance = spatial->basis.Pos.GetVectorTo(position).GetLength();
    return subtractRadius ? distance - spatial->radius : distance;
}

bool IsWithinAngleOfForward(const Entity* entity, const Entity* other, float angle) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) return false;
    const Vector3 direction = GetVectorBetweenEntities(entity, other).GetNormalized();
    // The dot product is the cosine of the angle only because both vectors have unit length; the
    // clamping absorbs rounding that lands just past 1.
    return Math::ArcCosClamped(Vector3::Dot(spatial->basis.Rot.GetForward(), direction)) <= angle;
}

Vector3 ProjectOntoGravityWellPlane(const Entity* entity, const Vector3& v) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    const Entity* well = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
    const ISpatial* spatial = well != nullptr ? well->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) return v;
    const Vector3 up = spatial->basis.Rot.GetRow(1);
    ZV_ASSERT_MSG(!Math::IsNear(up.GetLength(), 0.0f, 0.01f), u"! Math::IsNear(v.GetLength(), 0.0f, 0.01f)");
    const float upSquared = Vector3::Dot(up, up);
    // A flat up axis after the report: nothing to take out.
    if (!(upSquared > 0.0f)) return v;
    // Dividing by the squared length means the up axis need not be normalised. With up (0, 2, 0)
    // and v (3, 4, 0) the dot product is 8, 8 / 4 is 2, and v - up * 2 leaves (3, 0, 0).
    return v - up * (Vector3::Dot(v, up) / upSquared);
}

Vector3 GetForwardInGravityWellPlane(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    // Without a spatial part a zero vector goes in, and projecting it gives zero again.
    return ProjectOntoGravityWellPlane(entity, spatial != nullptr ? spatial->basis.Rot.GetRow(2) : Vector3());
}

}  // namespace Zorv

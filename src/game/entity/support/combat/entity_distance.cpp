#include "game/entity/support/combat/entity_distance.h"

#include "engine/math/math.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv {

float GetDistanceBetweenEntities(const Entity* a, const Entity* b, bool subtractRadii) {
    if (a == b || a == nullptr || b == nullptr) return 0.0f;
    const ISpatial* sa = a->GetISpatialPtr();
    const ISpatial* sb = b->GetISpatialPtr();
    if (sa == nullptr || sb == nullptr) return 0.0f;
    float distance = sa->basis.Pos.GetVectorTo(sb->basis.Pos).GetLength();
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
    if (spatial == nullptr) return Vector3();
    return spatial->basis.Pos.GetVectorTo(to);
}

bool IsEntityFacingEntity(const Entity* entity, const Entity* other, float tolerance) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) return false;
    const Vector3 direction = GetVectorBetweenEntities(entity, other).GetNormalized();
    return Math::ClampedArcCos(Vector3::Dot(spatial->basis.Rot.GetForward(), direction)) <= tolerance;
}

}  // namespace Zorv

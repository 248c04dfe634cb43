#include "game/entity/support/combat/entity_distance.h"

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

}  // namespace Zorv

/*
 * Finds the closest entity by one linear pass over the list, keeping the best distance so far.
 */
#include "game/galaxy/nearest_entity.h"

#include <limits>

#include "game/entity/entity.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv {

Entity* FindNearestEntityInList(const GalaxyEntityList& entities, const GalaxyPosition& position) {
    Entity* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Entity* entity : entities) {
        const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
        if (spatial == nullptr) continue;
        const float d = position.GetVectorTo(spatial->basis.Pos).GetLength();
        // Strictly less, so with distances 5, 3, 3 the second entity is kept and the third does
        // not replace it.
        if (d < best) {
            best = d;
            nearest = entity;
        }
    }
    return nearest;
}

}  // namespace Zorv

/*
 * Reads an entity's outlaw flag; null or a missing outlaw part counts as false.
 */
#include "game/entity/interfaces/orders/outlaw.h"

#include "game/entity/entity.h"

namespace Zorv {

bool IsOutlawEntity(const Entity* entity) {
    const IOutlaw* outlaw = entity != nullptr ? entity->GetIOutlawPtr() : nullptr;
    return outlaw != nullptr && outlaw->isOutlaw;
}

}  // namespace Zorv

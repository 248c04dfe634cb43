/*
 * Compares the minor-faction owners of two entities by their actual index.
 */
#include "game/entity/interfaces/orders/minor_faction_owned.h"

#include "game/entity/entity.h"

namespace Zorv {

bool IsSameMinorFaction(const Entity* a, const Entity* b) {
    const IMinorFactionOwned* first = a != nullptr ? a->GetIMinorFactionOwnedPtr() : nullptr;
    const IMinorFactionOwned* second = b != nullptr ? b->GetIMinorFactionOwnedPtr() : nullptr;
    // Without the -1 test, two entities held by no minor faction would count as the same.
    return first != nullptr && second != nullptr && first->minorFactionPlayerIndex != -1 &&
           first->minorFactionPlayerIndex == second->minorFactionPlayerIndex;
}

}  // namespace Zorv

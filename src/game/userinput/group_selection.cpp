/*
 * Keeps a list whose entities share one group type, so the first entry's type is enough to judge
 * each newcomer.
 */
#include "game/userinput/group_selection.h"

#include <climits>

#include "game/entity/entity.h"

namespace Zorv {

int GroupSelection::GetGroupType(const Entity* entity) { return GetEntityGroupType(entity); }

int GroupSelection::GetLowestGroupType(const EntityList& list) {
    if (list.IsEmpty()) return -1;
    int lowest = INT_MAX;
    for (const Entity* entity : list) {
        const int type = GetGroupType(entity);
        if (type < lowest) lowest = type;
    }
    return lowest;
}

void GroupSelection::AddEntity(Entity* entity, int limit) {
    if (entity == nullptr || entities.Contains(entity)) return;
    const int type = GetGroupType(entity);
    // An empty list ranks as -1, so a first entity of type 0 or above enters through the replacing
    // branch. With limit 3, types 0 to 2 pass.
    const int first = entities.IsEmpty() ? -1 : GetGroupType(*entities.Begin());
    if (limit > 0 && type >= limit) return;
    if (type > first) {
        entities.Clear();
        entities.PushBack(entity);
    } else if (type == first) {
        entities.PushBack(entity);
    }
}

}  // namespace Zorv

// The group type of an entity: a small number ranking kinds of entities, so that a band box or
// a pick of several entities keeps only the most important kind, and the second key of the
// entity display order. A GroupSelection collects the entities offered to it and keeps only
// those of the highest group type, in the order offered.
#pragma once

#include "engine/datastructures/list.h"
#include "game/entity/entity_orderings.h"

namespace Zorv {

class Entity;

class GroupSelection {
public:
    using EntityList = List<Entity*>;

    GroupSelection() = default;
    virtual ~GroupSelection() = default;
    GroupSelection(const GroupSelection&) = delete;
    GroupSelection& operator=(const GroupSelection&) = delete;

    // GetEntityGroupType's number.
    static int GetGroupType(const Entity* entity);
    // The smallest group type of the list's entities; -1 for an empty list.
    static int GetLowestGroupType(const EntityList& entities);

    // Offers an entity: one already kept changes nothing; with a positive limit a group type
    // from the limit upward is refused; a higher group type than the kept one replaces them
    // all, an equal one joins them, a lower one is refused.
    void AddEntity(Entity* entity, int limit = 0);

    EntityList entities;
};


}  // namespace Zorv

// The group type of an entity: a small number ranking kinds of entities, so that a band box or
// a pick of several entities keeps only the most important kind, and the second key of the
// entity display order. A GroupSelection collects the entities offered to it and keeps only
// those of the highest group type, in the order offered.
#pragma once

#include "engine/datastructures/list.h"

namespace Zorv {

class Entity;

class GroupSelection {
public:
    using EntityList = List<Entity*>;

    GroupSelection() = default;
    virtual ~GroupSelection() = default;
    GroupSelection(const GroupSelection&) = delete;
    GroupSelection& operator=(const GroupSelection&) = delete;

    // 3 for an orbit body; -1 for anything else while there is no active player; 1 another
    // player's entity friendly to the active player, 2 an unfriendly one; then 4 outlaw, 5
    // minor faction, 13 squad, 14 combat unit (titan, capital ship, combat frigate, mobile
    // starbase), 7 titan factory, 8 civilian module, 11 tactical module, 12 immobile
    // starbase, 6 module constructor, 10 starbase constructor, 9 colony or envoy frigate,
    // else 0.
    static int GetGroupType(const Entity* entity);
    // The smallest group type of the list's entities; -1 for an empty list.
    static int GetLowestGroupType(const EntityList& entities);

    // Offers an entity: one already kept changes nothing; with a positive limit a group type
    // from the limit upward is refused; a higher group type than the kept one replaces them
    // all, an equal one joins them, a lower one is refused.
    void AddEntity(Entity* entity, int limit = 0);

    EntityList entities;
};

// A frigate whose role list holds Colony (IsEnvoyFrigate, beside the frigate part, the same
// for Envoy).
bool IsColonyFrigate(const Entity* entity);

}  // namespace Zorv

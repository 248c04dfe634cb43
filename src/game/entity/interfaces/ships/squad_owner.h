// The squad-owner part of an entity (a carrier): whether it can hold squads, and its squads
// (built with the squad-owning types).
#pragma once

#include "engine/datastructures/list.h"

namespace Zorv {

class Entity;

class ISquadOwner {
public:
    virtual ~ISquadOwner() = default;
    // Every squad-owning type answers whether it can hold squads now.
    virtual bool CanHaveSquads() const = 0;

    // The squad entities, in slot order.
    List<Entity*> squads;
};

// The entity has a squad-owner part that can hold squads.
bool CanHaveFightersEntity(const Entity* entity);

}  // namespace Zorv

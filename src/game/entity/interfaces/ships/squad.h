// The squad part of an entity: its fighters and the carrier that owns it (built with the
// squads).
#pragma once

#include "engine/datastructures/list.h"

namespace Zorv {

class Entity;

class ISquad {
public:
    virtual ~ISquad() = default;

    // The squad's fighters, in launch order.
    List<Entity*> fighters;
    // The carrier that owns the squad; null when none.
    Entity* m_owner = nullptr;
};

}  // namespace Zorv

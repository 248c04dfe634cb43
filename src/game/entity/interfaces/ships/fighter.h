// The fighter part of an entity: the squad it flies in and whether it is docked in its
// carrier (built with the fighters).
#pragma once

namespace Zorv {

class Entity;

class IFighter {
public:
    virtual ~IFighter() = default;

    // The squad entity the fighter belongs to (its statistics book for the fighter); null when
    // it has none.
    Entity* squad = nullptr;
    // Inside its carrier's hangar rather than out in space.
    bool isDocked = false;
};

}  // namespace Zorv

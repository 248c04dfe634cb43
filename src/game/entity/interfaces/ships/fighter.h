// The fighter part of an entity: the squad it flies in (built with the fighters).
#pragma once

namespace Zorv {

class Entity;

class IFighter {
public:
    virtual ~IFighter() = default;

    // The squad entity the fighter belongs to; null when it has none.
    Entity* squad = nullptr;
};

}  // namespace Zorv

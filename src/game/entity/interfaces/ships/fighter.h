// The fighter part of an entity (built with the fighters).
#pragma once

namespace Zorv {

class Entity;

class IFighter {
public:
    virtual ~IFighter() = default;

    // The squad the fighter belongs to; its statistics book for the fighter.
    Entity* squad = nullptr;
};

}  // namespace Zorv

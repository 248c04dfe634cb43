// The cargo-ship part of an entity as the galaxy tree and the target tests read it: the kind
// of cargo it carries and the module it delivers to.
#pragma once

namespace Zorv {

class Entity;

class ICargoShip {
public:
    virtual ~ICargoShip() = default;

    // -1 while the ship carries no kind of cargo (it is not working as a cargo ship).
    int cargoType = -1;
    // The trade port or refinery the ship delivers to; null when none.
    Entity* dropOffModule = nullptr;
    // The module the ship collects its cargo from; null when none.
    Entity* pickUpModule = nullptr;
};

// The entity has a cargo-ship part with a cargo type.
bool IsCargoShipEntity(const Entity* entity);

}  // namespace Zorv

// The space-mine part of an entity (built with the space mines), and the test of what counts
// as a mine in a gravity well.
#pragma once

namespace Zorv {

class Entity;

class ISpaceMineDef;

class ISpaceMine {
public:
    virtual ~ISpaceMine() = default;

    // The seconds until the mine is armed; its abilities wait for it.
    float remainingActivationDelay = 0.0f;
    // The mine part of the entity's definition (follow ranges, activation delay); set by the
    // holding entity class.
    const ISpaceMineDef* spaceMineDefinition = nullptr;
};

// A space mine, or a planet module whose definition's role is SPACEMINE.
bool IsSpaceMineEntity(const Entity* entity);

}  // namespace Zorv

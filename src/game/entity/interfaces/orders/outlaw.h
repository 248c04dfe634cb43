// The outlaw part of an entity: whether it is an outlaw (a militia ship turned against the
// players).
#pragma once

namespace Zorv {

class Entity;

class IOutlaw {
public:
    virtual ~IOutlaw() = default;

    bool isOutlaw = false;
};

// The entity has an outlaw part whose outlaw flag is set.
bool IsOutlawEntity(const Entity* entity);

}  // namespace Zorv

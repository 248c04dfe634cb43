// The orbiter part of a body that circles slowly about its parent's up axis. The galaxy's
// orbit pass updates the entities whose part says they are affected by gravity.
#pragma once

#include "engine/math/vector.h"

namespace Zorv {

class Entity;

class IOrbiter {
public:
    virtual ~IOrbiter() = default;
    virtual bool IsAffectedByGravity() const = 0;

    // Turns the entity's position and orientation about the parent's up axis by dt degrees
    // and records the velocity of that step; nothing happens without a parent.
    void Update(Entity* thisEntity, float dt);

    const Vector3& GetVelocity() const { return velocity; }
    // The velocity as a saved record gives it back.
    void SetVelocity(const Vector3& value) { velocity = value; }

private:
    Vector3 velocity;
};

}  // namespace Zorv

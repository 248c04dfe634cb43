// The linear velocity part of a moving entity.
#pragma once

#include "engine/math/vector.h"

namespace Zorv {

class ILinearVelocity {
public:
    virtual ~ILinearVelocity() = default;

    const Vector3& GetVelocity() const { return velocity; }

    Vector3 velocity;
};

}  // namespace Zorv

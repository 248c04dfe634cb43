// The rigid-body part of a moving entity: here its velocity.
#pragma once

#include "engine/math/vector.h"

namespace Zorv {

class IRigidBody {
public:
    virtual ~IRigidBody() = default;

    // Saved under "linearVelocity".
    Vector3 linearVelocity{0.0f, 0.0f, 0.0f};
};

}  // namespace Zorv

// The linear velocity part of a moving entity. Its one answer is the entity's velocity: by
// default the part's own vector; a type answers with the velocity its motion keeps elsewhere
// (a starbase its rigid body's, a planet module its orbit velocity).
#pragma once

#include "engine/math/vector.h"

namespace Zorv {

class ILinearVelocity {
public:
    virtual ~ILinearVelocity() = default;

    virtual const Vector3& GetVelocity() const { return velocity; }

    Vector3 velocity;
};

}  // namespace Zorv

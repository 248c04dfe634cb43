#include "game/entity/interfaces/motion/ship_physics.h"

#include <limits>

#include "engine/math/math.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/rigid_body.h"

namespace Zorv {

namespace {
IShipPhysics::DecelerationScalarSource g_DecelerationScalarSource = nullptr;
}

void IShipPhysics::SetDecelerationScalarSource(DecelerationScalarSource source) { g_DecelerationScalarSource = source; }

float IShipPhysics::ScaleOf(float scalar) { return scalar >= 0.0f ? 1.0f + scalar : 1.0f / (1.0f - scalar); }

float IShipPhysics::State::GetMaxDecelerationLinear() const {
    float deceleration = definition != nullptr ? definition->maxDecelerationLinear : 0.0f;
    const DecelerationScalars scalars =
        g_DecelerationScalarSource != nullptr ? g_DecelerationScalarSource(owner) : DecelerationScalars();
    if (owner == nullptr || owner->GetIFighterPtr() == nullptr) deceleration *= ScaleOf(scalars.gameSpeedScalar);
    if (isSafe) deceleration *= ScaleOf(scalars.whileSafeScalar);
    return deceleration;
}

float IShipPhysics::State::GetStoppingDistance() const {
    IRigidBody* body = owner != nullptr ? owner->GetIRigidBodyPtr() : nullptr;
    if (body == nullptr) return 0.0f;
    const Vector3& velocity = body->linearVelocity;
    const float speed = Math::SqrtChecked((velocity.x * velocity.x + velocity.y * velocity.y) + velocity.z * velocity.z);
    if (speed == 0.0f) return 0.0f;
    const float deceleration = GetMaxDecelerationLinear();
    if (!(deceleration > 0.0f)) return std::numeric_limits<float>::max();
    const float time = speed / GetMaxDecelerationLinear();
    return (GetMaxDecelerationLinear() * 0.5f) * time * time + time * speed;
}

}  // namespace Zorv

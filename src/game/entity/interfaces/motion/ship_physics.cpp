#include "game/entity/interfaces/motion/ship_physics.h"

#include <limits>

#include "engine/math/math.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/spatial.h"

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

void IShipPhysics::State::SetDesiredUp(const Vector3& direction, float tolerance) {
    m_DoneLinear = true;
    m_DoneAngular = false;
    Vector3 up = direction;
    if (Vector3::Dot(up, up) == 0.0f) {
        const ISpatial* spatial = owner != nullptr ? owner->GetISpatialPtr() : nullptr;
        if (spatial != nullptr) up = spatial->basis.Rot.GetRow(2);
        const IChild* child = owner != nullptr ? owner->GetIChildPtr() : nullptr;
        const Entity* orbitBody = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
        const ISpatial* bodySpatial = orbitBody != nullptr ? orbitBody->GetISpatialPtr() : nullptr;
        if (bodySpatial != nullptr) {
            const Vector3 u = bodySpatial->basis.Rot.GetRow(1);
            const float uu = Vector3::Dot(u, u);
            if (uu > 0.0f) up = up - u * (Vector3::Dot(up, u) / uu);
        }
    }
    destination.forward = up;
    destination.goal = 4;
    destination.angleTolerance = tolerance;
}

}  // namespace Zorv

/*
 * Moves a body along a circle around its parent, one small turn per update, and keeps the velocity
 * of the last step for others to read. The parent's position and rotation are read afresh each
 * time, so the body follows a parent that moves or tilts.
 */
#include "game/entity/interfaces/motion/orbiter.h"

#include "engine/debug/assert.h"
#include "engine/math/matrix.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv {

namespace {
const float kRadiansPerDegree = 0.0174532924f;
}

void IOrbiter::Update(Entity* thisEntity, float dt) {
    ZV_ASSERT_MSG(thisEntity != nullptr && thisEntity->GetIOrbiterPtr() == this,
                  u"thisEntity->GetIOrbiterPtr() == this");
    if (thisEntity == nullptr) return;
    ZV_ASSERT_MSG(IsAffectedByGravity(), u"thisEntity->GetIOrbiterPtr()->IsAffectedByGravity()");
    const IChild* child = thisEntity->GetIChildPtr();
    const Entity* parent = child != nullptr ? child->GetParent() : nullptr;
    if (parent == nullptr) return;
    const ISpatial* parentSpatial = parent->GetISpatialPtr();
    ISpatial* spatial = thisEntity->GetISpatialPtr();
    if (parentSpatial == nullptr || spatial == nullptr) return;
    const GalaxyBasis& parentBasis = parentSpatial->basis;
    GalaxyBasis& basis = spatial->basis;
    // Copied now because the velocity needs the old position after the basis has been overwritten.
    const GalaxyPosition before = basis.Pos;

    const float angle = dt * kRadiansPerDegree;
    Vector3 axis = parentBasis.Rot.GetRow(1);
    axis.Normalize();
    Matrix33 rotation;
    rotation.SetRotationAxisAngle(axis, angle);

    const Vector3 offset = parentBasis.Pos.GetVectorTo(basis.Pos);
    const float radius = offset.GetLength();
    Vector3 direction = offset;
    direction.Normalize();
    // Only the unit direction is turned; the measured radius is put back below, so the distance to
    // the parent stays the same.
    direction *= rotation;
    // The parent's cell with the parent's offset plus the turned offset, as it is.
    GalaxyPosition position = parentBasis.Pos;
    position.SectorPosition += direction * radius;
    basis.SetPosition(position);

    basis.Rot = basis.Rot * rotation;
    // Removes the rounding error that repeated multiplication would build up in the matrix.
    basis.Rot.Orthonormalize();
    // The straight displacement of this step over dt, so dt must not be zero.
    velocity = before.GetVectorTo(basis.Pos) / dt;
}

}  // namespace Zorv

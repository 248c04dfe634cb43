/*
 * Builds the shapes an entity collides with and tests pairs of entities against them. UpdateShapes
 * takes the current box from the mesh and, for a moving owner, builds the path shapes: a sphere, a
 * capsule and two swept boxes. For a resting owner it stores their inputs, and they are built when
 * first needed. The overlap tests compare present positions; the swept test sets a path against
 * the other entity's present box. Box centres are offsets from the owner's position, so the tests
 * combine them with that position.
 */
#include "game/entity/interfaces/motion/collidable.h"
#include "game/entity/interfaces/motion/collision_shape_pass.h"

#include "engine/render/mesh/mesh.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv {

namespace {

const GalaxyBasis& BasisOf(const Entity* entity) {
    static const GalaxyBasis none;
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->basis : none;
}

float RadiusOf(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->radius : 0.0f;
}

bool IsPlanetOrStar(const Entity* entity) {
    return entity->GetIPlanetPtr() != nullptr || entity->GetIStarPtr() != nullptr;
}

// Asks a alone: b's own view of the collision is not consulted, so the answer can differ when the
// two are swapped.
bool CanCollide(const Entity* a, const Entity* b) {
    const ICollidable* collidable = a != nullptr ? a->GetICollidablePtr() : nullptr;
    return collidable != nullptr && collidable->CanCollideWith(b);
}

const OrientedBox& CurrentBoxOf(const Entity* entity) {
    static const OrientedBox none;
    const ICollidable* collidable = entity->GetICollidablePtr();
    return collidable != nullptr ? collidable->m_currentBox : none;
}

}  // namespace

namespace {
// Held per thread, so a pass that turns the reading off on its own thread does not affect the
// others.
thread_local bool t_pathShapesRead = true;
}  // namespace

bool ArePathShapesReadOnThisThread() { return t_pathShapesRead; }

PathShapesReadScope::PathShapesReadScope(bool read) : m_previous(t_pathShapesRead) { t_pathShapesRead = read; }

PathShapesReadScope::~PathShapesReadScope() { t_pathShapesRead = m_previous; }

bool ICollidable::CanCollideWith(const Entity* /*other*/) const { return true; }

bool IShipCollidable::CanCollideWith(const Entity* /*other*/) const {
    const IOrder* order = m_owner != nullptr ? m_owner->GetIOrderPtr() : nullptr;
    // Without an order part, or when the order's ability is missing, the ship collides.
    return order == nullptr || order->CanCurrentAbilityCollideWithTarget();
}

void ICollidable::UpdateShapes() {
    const GalaxyBasis& basis = BasisOf(m_owner);
    const Matrix33& R = basis.Rot;
    const float r = RadiusOf(m_owner);
    const IMesh* meshPart = m_owner->GetIMeshPtr();
    const Mesh* mesh = meshPart != nullptr ? meshPart->GetMesh() : nullptr;
    if (mesh != nullptr) {
        const Vector3& low = mesh->GetData().GetMinBoundingExtents();
        const Vector3& high = mesh->GetData().GetMaxBoundingExtents();
        // Extents from -10 to 30 on an axis give a centre of 10 and a half extent of 20. The
        // centre is then turned into galaxy axes but stays relative to the owner.
        Vector3 center = (low + high) * 0.5f;
        m_currentBox.HalfExtents = (high - low) * 0.5f;
        m_currentBox.Axes = R;
        center *= R;
        m_currentBox.Center = center;
    }
    const IMove* move = m_owner->GetIMovePtr();
    if (move == nullptr) return;
    if (!IsMoving()) {
        // Without segments the heading is the owner's own position. Only the owner's own
        // passes, which run only while it moves, and the debug view read the path shapes:
        // keep what they are built from and build them when first read.
        m_resting.basis = basis;
        m_resting.radius = r;
        m_resting.box = m_currentBox;
        m_pathShapesPending = true;
        return;
    }
    // A step whose passes read no path shape leaves them to the next update (see
    // collision_shape_pass.h).
    if (!ArePathShapesReadOnThisThread()) return;
    // Cleared so that a build left over from resting cannot replace the shapes made now.
    m_pathShapesPending = false;
    BuildPathShapes(basis, r, m_currentBox, move->GetHeadingPosition());
}

// Const, yet it writes the shape members, so the first read after a resting update is a write. The
// destination passed is the owner's own position, which gives distance 0 and shapes that are not
// stretched.
void ICollidable::BuildPendingPathShapes() const {
    if (!m_pathShapesPending) return;
    m_pathShapesPending = false;
    BuildPathShapes(m_resting.basis, m_resting.radius, m_resting.box, m_resting.basis.Pos);
}

void ICollidable::BuildPathShapes(const GalaxyBasis& basis, float r, const OrientedBox& box,
                                  const GalaxyPosition& D) const {
    const Matrix33& R = basis.Rot;
    const GalaxyPosition& P = basis.Pos;
    const Vector3 v = P.GetVectorTo(D);
    const float d = v.GetLength();
    const Vector3 dir = d > 0.0f ? v * (1.0f / d) : R.GetForward();
    // The sphere encloses the whole path: with r 10 and d 100 its centre lies 50 ahead and its
    // radius is 60, from 10 behind the owner to 10 past the destination.
    m_pathSphereRadius = r + d * 0.5f;
    m_pathSphereCenter = P;
    m_pathSphereCenter += dir * (d * 0.5f);
    m_pathCapsule = BuildPathCapsule(basis, r, v, d);
    m_destinationBox = BuildSweptBox(basis, box, D, d);
    // Looks ahead five diameters at most: with r 10 the reach is 100, so d 300 gives L 100 and d
    // 40 gives L 40. This box runs along the forward axis, while the destination box runs to D.
    const float reach = 2.0f * r * 5.0f;
    const float L = d < reach ? d : reach;
    GalaxyPosition T = P;
    T += R.GetForward() * L;
    m_lookAheadBox = BuildSweptBox(basis, box, T, L);
}

bool ICollidable::IsMoving() const {
    if (m_owner == nullptr || m_owner->GetICollidablePtr() == nullptr) return false;
    if (const IMove* move = m_owner->GetIMovePtr()) {
        if (!move->GetMoveSegments().IsEmpty()) return true;
    }
    const IRigidBody* body = m_owner->GetIRigidBodyPtr();
    if (body == nullptr) return false;
    // The limits apply to squared lengths: a speed of 0.03 squares to 0.0009 and counts as rest,
    // 0.04 squares to 0.0016 and counts as moving.
    return body->linearVelocity.GetLengthSquared() > 0.001f || body->angularVelocity.GetLengthSquared() > 0.001f;
}

Capsule BuildPathCapsule(const GalaxyBasis& basis, float r, const Vector3& toDestination, float distance) {
    Vector3 u;
    float length = 0.0f;
    if (distance > 0.0f) {
        u = toDestination * (1.0f / distance);
        length = 2.0f * r + distance;
    } else {
        u = basis.Rot.GetForward();
        length = 2.0f * r;
    }
    Capsule capsule;
    // Starts r behind the owner and ends r past the destination: r 10 and distance 100 run from
    // -10 to 110 along u.
    capsule.Start = -u * r;
    capsule.End = capsule.Start + u * length;
    capsule.Radius = r;
    return capsule;
}

Capsule BuildPathCapsule(const Entity* owner, const Vector3& toDestination, float distance) {
    return BuildPathCapsule(BasisOf(owner), RadiusOf(owner), toDestination, distance);
}

OrientedBox BuildSweptBox(const GalaxyBasis& basis, const OrientedBox& currentBox, const GalaxyPosition& target,
                          float distance) {
    OrientedBox box = currentBox;
    Vector3 u = basis.Rot.GetForward();
    float h = 0.0f;
    if (distance > 0.0f) {
        const GalaxyPosition C(basis.Pos, box.Center);
        const Vector3 w = C.GetVectorTo(target);
        const float e = w.GetLength();
        if (e > 0.0f) {
            u = w * (1.0f / e);
            h = e * 0.5f;
        }
    } else {
        h = distance * 0.5f;
    }
    box.Axes.SetOrientation(u, basis.Rot.GetUp());
    // Growing the half length and moving the centre by the same h keeps the rear face in place:
    // half length 20 with e 100 becomes 70, centred 50 farther on, from -20 to 120.
    box.HalfExtents.z += h;
    box.Center += u * h;
    return box;
}

OrientedBox BuildSweptBox(const Entity* owner, const GalaxyPosition& target, float distance) {
    return BuildSweptBox(BasisOf(owner), CurrentBoxOf(owner), target, distance);
}

bool TestCollisionOverlap(const Entity* a, const Entity* b, Vector3& push) {
    return CanCollide(a, b) && TestTakingPartOverlap(a, b, push);
}

// The caller must have settled that the pair may collide. The bounding spheres are tested first,
// and a planet or star as b gets no box test. Since gap is negative on overlap, n * gap points
// from a towards b: radii 10 and 15 at distance 20 give gap -5 and a push of length 5.
bool TestTakingPartOverlap(const Entity* a, const Entity* b, Vector3& push) {
    const Vector3 dv = BasisOf(b).Pos.GetVectorTo(BasisOf(a).Pos);
    const float dist = dv.GetLength();
    const Vector3 n = dist > 0.0f ? dv * (1.0f / dist) : -BasisOf(b).Rot.GetForward();
    const float gap = dist - (RadiusOf(a) + RadiusOf(b));
    if (gap > 0.0f) return false;
    if (IsPlanetOrStar(b)) {
        push = n * gap;
        return true;
    }
    float depth = 0.0f;
    if (!TestBoxOverlap(a, b, push, depth)) return false;
    // Caps the push at the overlap of the spheres: a box depth of 8 with gap -5 is replaced by a
    // push of length 5.
    if (depth > -gap) push = n * gap;
    return true;
}

bool TestBoxOverlap(const Entity* a, const Entity* b, Vector3& push, float& depth, bool fromSimulation) {
    OrientedBox boxA = CurrentBoxOf(a);
    OrientedBox boxB = CurrentBoxOf(b);
    const GalaxyPosition Ca(BasisOf(a).Pos, boxA.Center);
    const GalaxyPosition Cb(BasisOf(b).Pos, boxB.Center);
    boxA.Center = Vector3();
    boxB.Center = Ca.GetVectorTo(Cb);
    if (fromSimulation) {
        // Centres that nearly coincide draw the push's sign from the simulation stream.
        if ((boxB.Center - boxA.Center).GetLength() <= 1.0f) TakeCollisionSharedTurn();
        return OrientedBox::GetPenetration(boxA, boxB, push, depth);
    }
    return OrientedBox::GetPenetration(boxA, boxB, push, depth, nullptr);
}

bool TestSweptBoxHit(const Entity* a, const Entity* b, const OrientedBox& box) {
    return CanCollide(a, b) && TestTakingPartSweptBoxHit(a, b, box);
}

bool TestTakingPartSweptBoxHit(const Entity* a, const Entity* b, const OrientedBox& box) {
    const ICollidable* collidable = a->GetICollidablePtr();
    // Must come before the path shapes are read, and before box is, as box may refer to one of a's
    // own path boxes. The part must exist; TestSweptBoxHit makes sure of it through CanCollide.
    collidable->BuildPendingPathShapes();
    const GalaxyPosition& PA = BasisOf(a).Pos;
    const GalaxyPosition& PB = BasisOf(b).Pos;
    const float rB = RadiusOf(b);
    const float reach = collidable->m_pathSphereRadius + rB;
    if (collidable->m_pathSphereCenter.GetVectorTo(PB).GetLengthSquared() > reach * reach) return false;
    if (IsPlanetOrStar(b)) {
        const Sphere sphere(PA.GetVectorTo(PB), rB);
        return collidable->m_pathCapsule.Intersects(sphere);
    }
    OrientedBox other = CurrentBoxOf(b);
    const GalaxyPosition Ca(PA, box.Center);
    const GalaxyPosition Cb(PB, other.Center);
    // Gives b's box centre relative to a's position, as box's own centre is. The push and depth
    // computed below are dropped; the answer is just hit or miss.
    other.Center = Ca.GetVectorTo(Cb) + box.Center;
    Vector3 push;
    float depth = 0.0f;
    if ((other.Center - box.Center).GetLength() <= 1.0f) TakeCollisionSharedTurn();
    return OrientedBox::GetPenetration(box, other, push, depth);
}

}  // namespace Zorv

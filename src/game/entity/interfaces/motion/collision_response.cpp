// Soft collision inside a gravity well: overlapping entities are pushed apart, moving ships
// steer round what lies on their way or stop short of it, and a detour leads round the
// well's body. Entities never bounce and nothing is damaged.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/parallel_loop.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/entity/interfaces/motion/collision_shape_pass.h"
#include "game/entity/interfaces/motion/gravity_well_blocks.h"
#include "game/entity/interfaces/motion/gravity_well_entity_grid.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/overlap_candidate_index.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/entity_distance.h"

namespace Zorv {

namespace {

// The elapsed seconds of a step that runs every 10 ticks: the float just below 0.1, as the
// galaxy passes it to the serial passes (0.1f itself would make the wells' side-by-side
// steps differ from them).
constexpr float kCollisionStep = 0.099999994f;
constexpr float kForceScale = 10.0f;
constexpr float kAvoidanceTurn = 1.57079637f;
constexpr float kParallel = 0.01f;

GalaxyPosition PositionOf(const Entity* entity) {
    const ISpatial* spatial = entity->GetISpatialPtr();
    return spatial != nullptr ? spatial->basis.Pos : GalaxyPosition();
}
Matrix33 RotOf(const Entity* entity) {
    const ISpatial* spatial = entity->GetISpatialPtr();
    return spatial != nullptr ? spatial->basis.Rot : Matrix33::Identity();
}
float RadiusOf(const Entity* entity) {
    const ISpatial* spatial = entity->GetISpatialPtr();
    return spatial != nullptr ? spatial->radius : 0.0f;
}

Entity* GravityWellOf(const Entity* entity) {
    const IChild* child = entity->GetIChildPtr();
    if (child != nullptr) return child->GetParentOfKind(ParentKind::OrbitBody, true);
    return entity->GetIOrbitBodyPtr() != nullptr ? const_cast<Entity*>(entity) : nullptr;
}

bool HasSegments(const Entity* entity) {
    const IMove* move = entity->GetIMovePtr();
    return move != nullptr && !move->GetMoveSegments().IsEmpty();
}

// A body with a wormhole connection that the entity's current segment targets.
bool IsHeadingIntoWormholeBody(const Entity* entity, const Entity* body) {
    const IOrbitBody* orbitBody = body->GetIOrbitBodyPtr();
    if (orbitBody == nullptr || orbitBody->GetWormholeConnection() == nullptr) return false;
    const IMove* move = entity->GetIMovePtr();
    const IMove::MoveSegment* segment = move != nullptr ? move->GetCurrentMoveSegment() : nullptr;
    return segment != nullptr && segment->target == body;
}

void Stop(Entity* entity) {
    IShipPhysics* physics = entity->GetIShipPhysicsPtr();
    if (physics == nullptr) return;
    IShipPhysics::State& state = physics->GetState();
    state.m_DoneLinear = true;
    if (state.m_DestinationState.goal != IShipPhysics::Goal::FaceDirection) {
        state.m_DestinationState.goal = IShipPhysics::Goal::None;
    }
}

GalaxyPosition DestinationOf(const Entity* entity) {
    const IShipPhysics* physics = entity->GetIShipPhysicsPtr();
    return physics != nullptr ? physics->GetState().m_DestinationState.position : PositionOf(entity);
}

// m turned by a quarter turn about the normal of the plane of f and m (the entity's up axis
// when they are parallel), on the side of f.
// The well whose passes this thread runs beside other wells', and whether it took its turn.
struct CollisionTurn {
    ParallelTurns* turns = nullptr;
    int item = 0;
    bool taken = false;
};
thread_local CollisionTurn t_turn;

// What a ship's avoidance step shares with the other wells, put off until its well's turn so
// that the well's other ships need not wait for it: a heading drawn from the simulation
// stream (an obstacle right at the destination), or a detour round the well's body. No ship
// of the avoidance loop reads what they change (the drawing ship's own avoidance, the
// detouring ship's segments); the loops after it, which do, run once they are done.
struct PutOffAvoidance {
    Entity* ship = nullptr;
    bool drawHeading = false;
    // A drawn heading: the ship's greatest linear acceleration when it steered.
    float maxAcceleration = 0.0f;
    // A detour: the segment's target and the point it leads to.
    Entity* target = nullptr;
    Entity* collisionTarget = nullptr;
    GalaxyPosition point;
};
thread_local std::vector<PutOffAvoidance> t_putOff;

// Whether the calling thread runs a well side by side and has not taken its turn yet.
bool CanPutOff() { return t_turn.turns != nullptr && !t_turn.taken; }

void SetAvoidance(Entity* ship, Vector3 a, float maxAcceleration) {
    ICollidable* collidable = ship->GetICollidablePtr();
    if (collidable == nullptr) return;
    a.Normalize();
    collidable->m_avoidanceDirection = a;
    collidable->m_avoidanceAcceleration = a * maxAcceleration;
}

void AddDetourSegment(Entity* ship, Entity* target, Entity* collisionTarget, const GalaxyPosition& point) {
    IMove* move = ship->GetIMovePtr();
    if (move == nullptr || move->CheckMoveToTarget(target, false, true) != 0) return;
    IMove::MoveSegment segment;
    segment.owner = ship;
    segment.m_avoidCollision = true;
    segment.target = target;
    segment.collisionTarget = collisionTarget;
    segment.offset = PositionOf(target).GetVectorTo(point);
    move->AddMoveSegment(segment, false, true);
}

// In the well's turn: what was put off, in the order it came.
void ApplyPutOffAvoidance() {
    for (const PutOffAvoidance& step : t_putOff) {
        if (step.drawHeading) {
            Vector3 a;
            g_Core->GetRandomStream(0).GetRandomDirection(a);
            SetAvoidance(step.ship, a, step.maxAcceleration);
        } else {
            AddDetourSegment(step.ship, step.target, step.collisionTarget, step.point);
        }
    }
    t_putOff.clear();
}

// Scratch lists of the passes, one set per thread.
thread_local std::vector<Entity*> t_candidates;
thread_local std::vector<Entity*> t_hits;

Vector3 Sideways(const Vector3& f, const Vector3& m, const Entity* entity) {
    Vector3 axis = Vector3::Cross(f, m);
    axis.Normalize();
    if (Math::Abs(axis.GetLengthSquared() - 0.0f) < kParallel) axis = RotOf(entity).GetUp();
    Matrix33 rotation;
    rotation.SetRotationAxisAngle(axis, kAvoidanceTurn);
    Vector3 a = m;
    a *= rotation;
    if (Vector3::Dot(a, f) < 0.0f) a = -a;
    return a;
}

}  // namespace

void TakeCollisionSharedTurn() {
    if (t_turn.turns == nullptr || t_turn.taken) return;
    t_turn.turns->WaitForTurn(t_turn.item);
    t_turn.taken = true;
    ApplyPutOffAvoidance();
}

void EnterCollisionTurns(ParallelTurns* turns, int item) {
    t_turn = CollisionTurn{turns, item, false};
    t_putOff.clear();
}

void LeaveCollisionTurns() {
    // Whatever is still put off is done in the well's turn before the well ends.
    if (!t_putOff.empty()) TakeCollisionSharedTurn();
    t_turn = CollisionTurn{};
}

bool ShouldGiveWay(const Entity* x, const Entity* y) {
    if (y->GetIMovePtr() == nullptr || !IShipPhysics::CanEntityMove(y)) return true;
    const IHyperspace* hyperspace = y->GetIHyperspacePtr();
    if (hyperspace != nullptr && hyperspace->m_state != HyperspaceState::None) return true;
    const bool yTitan = y->GetITitanPtr() != nullptr;
    const bool yStarBase = y->GetIStarBasePtr() != nullptr;
    if (x->GetIFrigatePtr() != nullptr) return y->GetICapitalShipPtr() != nullptr || yTitan || yStarBase;
    if (x->GetICapitalShipPtr() != nullptr) return yTitan || yStarBase;
    if (x->GetITitanPtr() != nullptr) return yStarBase;
    return false;
}

void DisplaceEntity(Entity* entity, const Vector3& displacement, float step) {
    const float length = displacement.GetLength();
    if (!(length > 0.0f)) return;
    ISpatial* spatial = entity->GetISpatialPtr();
    if (spatial == nullptr) return;
    GalaxyPosition position = spatial->basis.Pos;
    position += displacement * (1.0f / length) * (length * step);
    spatial->basis.SetPosition(position);
}

void ICollidable::ResolveOverlaps(float step, OverlapCandidateIndex* index) {
    Entity* well = GravityWellOf(m_owner);
    IOrbitBody* body = well != nullptr ? well->GetIOrbitBodyPtr() : nullptr;
    if (body == nullptr) return;
    if (index != nullptr && &index->GetGrid() != &body->GetEntityGrid()) index = nullptr;
    std::vector<Entity*>& overlapping = t_candidates;
    overlapping.clear();
    if (index != nullptr) {
        index->GetCandidates(overlapping, m_owner, 0.0f);
    } else {
        body->GetEntityGrid().GetEntitiesInRange(overlapping, m_owner, 0.0f);
    }
    auto displace = [index, step](Entity* entity, const Vector3& displacement) {
        DisplaceEntity(entity, displacement, step);
        if (index != nullptr) index->Moved(entity);
    };
    // Whether the owner takes part depends on it alone: asked at the first candidate.
    bool asked = false;
    for (Entity* other : overlapping) {
        if (other == m_owner || other->GetICollidablePtr() == nullptr) continue;
        if (!asked) {
            asked = true;
            if (!CanCollideWith(other)) return;
        }
        Vector3 push;
        if (!TestTakingPartOverlap(m_owner, other, push)) continue;
        const bool a = ShouldGiveWay(m_owner, other);
        const bool b = ShouldGiveWay(other, m_owner);
        if (a) {
            displace(m_owner, -push);
        } else if (b) {
            displace(other, push);
        } else {
            displace(m_owner, push * -0.5f);
            displace(other, push * 0.5f);
        }
    }
}

namespace {

// The nearest hit, as the list's merge sort by distance puts first. That sort is stable, so
// with distances that are all numbers it puts first the earliest of the nearest, which one
// walk finds; a distance that is no number orders by the sort's own steps, so then the sort
// runs (on a list of its own nodes, not the pooled ones).
Entity* NearestHit(const Entity* self, const std::vector<Entity*>& hits) {
    Entity* nearest = hits.front();
    float nearestDistance = GetDistanceBetweenEntities(self, nearest, true);
    bool numbers = !std::isnan(nearestDistance);
    for (size_t i = 1; i < hits.size() && numbers; ++i) {
        const float distance = GetDistanceBetweenEntities(self, hits[i], true);
        numbers = !std::isnan(distance);
        if (distance < nearestDistance) {
            nearest = hits[i];
            nearestDistance = distance;
        }
    }
    if (numbers) return nearest;
    List<Entity*> sorted;
    for (Entity* hit : hits) sorted.PushBack(hit);
    sorted.Sort([self](const Entity* x, const Entity* y) {
        return GetDistanceBetweenEntities(self, x, true) < GetDistanceBetweenEntities(self, y, true);
    });
    return *sorted.Begin();
}

}  // namespace

void ICollidable::UpdateAvoidance(OverlapCandidateIndex* index) {
    Entity* well = GravityWellOf(m_owner);
    IOrbitBody* body = well != nullptr ? well->GetIOrbitBodyPtr() : nullptr;
    if (body == nullptr) return;
    if (index != nullptr && &index->GetGrid() != &body->GetEntityGrid()) index = nullptr;
    BuildPendingPathShapes();
    m_avoidanceAcceleration = Vector3();
    const GalaxyPosition P = PositionOf(m_owner);
    const float r = RadiusOf(m_owner);
    float range = 2.0f * r;
    const IRigidBody* rigidBody = m_owner->GetIRigidBodyPtr();
    const float s = rigidBody != nullptr ? rigidBody->linearVelocity.GetLength() : 0.0f;
    if (s > 0.0f) range = s * (2.0f * r / (s * 0.1f));
    if (m_pathSphereRadius < range) range = m_pathSphereRadius;

    std::vector<Entity*>& candidates = t_candidates;
    candidates.clear();
    if (index != nullptr) {
        index->GetCandidates(candidates, m_owner, range);
    } else {
        body->GetEntityGrid().GetEntitiesInRange(candidates, m_owner, range);
    }
    std::vector<Entity*>& hits = t_hits;
    hits.clear();
    // Whether the owner takes part depends on it alone: asked once, at the first test.
    std::optional<bool> takesPart;
    const auto takingPart = [&](const Entity* other) {
        if (!takesPart) takesPart = CanCollideWith(other);
        return *takesPart;
    };
    for (Entity* candidate : candidates) {
        if (candidate == m_owner || candidate == well || candidate->GetICollidablePtr() == nullptr) continue;
        if (!takingPart(candidate)) break;
        if (TestTakingPartSweptBoxHit(m_owner, candidate, m_destinationBox) &&
            TestTakingPartSweptBoxHit(m_owner, candidate, m_lookAheadBox)) {
            hits.push_back(candidate);
        }
    }
    if (!hits.empty()) {
        Entity* obstacle = NearestHit(m_owner, hits);
        const GalaxyPosition D = DestinationOf(m_owner);
        bool avoid = true;
        if (HasSegments(m_owner) && !IsHeadingIntoWormholeBody(m_owner, obstacle)) {
            if (P.GetVectorTo(D).GetLengthSquared() - r * r <= 0.0f) {
                avoid = false;
            } else {
                Vector3 push;
                const bool overlapping = TestTakingPartOverlap(m_owner, obstacle, push);
                const float rB = RadiusOf(obstacle);
                const bool outside = D.GetVectorTo(PositionOf(obstacle)).GetLengthSquared() - rB * rB > 0.0f;
                avoid = outside || !overlapping;
            }
        }
        if (!avoid) {
            Stop(m_owner);
        } else {
            const Vector3 toDestination = P.GetVectorTo(D);
            const IShipPhysics* physics = m_owner->GetIShipPhysicsPtr();
            const float maxAcceleration = physics != nullptr ? physics->GetState().GetMaxAccelerationLinear() : 0.0f;
            if (toDestination.GetLength() == 0.0f) {
                if (CanPutOff()) {
                    PutOffAvoidance step;
                    step.ship = m_owner;
                    step.drawHeading = true;
                    step.maxAcceleration = maxAcceleration;
                    t_putOff.push_back(step);
                } else {
                    TakeCollisionSharedTurn();
                    Vector3 a;
                    g_Core->GetRandomStream(0).GetRandomDirection(a);
                    SetAvoidance(m_owner, a, maxAcceleration);
                }
            } else {
                const Vector3 f = toDestination * (1.0f / toDestination.GetLength());
                Vector3 m = PositionOf(obstacle).GetVectorTo(P);
                m.Normalize();
                m = -m;
                SetAvoidance(m_owner, Sideways(f, m, m_owner), maxAcceleration);
            }
        }
    }
    const IMesh* mesh = well->GetIMeshPtr();
    const IOrbitBodyDefinition* definition = body->GetDefinition();
    if (((mesh != nullptr && mesh->GetMesh() != nullptr) || (definition != nullptr && definition->isWormhole)) &&
        takingPart(well) && TestTakingPartSweptBoxHit(m_owner, well, m_destinationBox)) {
        Vector3 n = PositionOf(well).GetVectorTo(P);
        n.Normalize();
        AvoidOrbitBody(m_owner, well, n);
    }
}

void AvoidOrbitBody(Entity* a, Entity* w, const Vector3& n) {
    IMove* move = a->GetIMovePtr();
    if (move == nullptr || move->GetMoveSegments().IsEmpty()) return;
    if (IsHeadingIntoWormholeBody(a, w)) return;
    if (ICollidable* collidable = a->GetICollidablePtr()) collidable->m_isAvoidingOrbitBody = true;
    const GalaxyPosition P = PositionOf(a);
    const GalaxyPosition PW = PositionOf(w);
    const GalaxyPosition D = DestinationOf(a);
    const float rA = RadiusOf(a);
    const float rW = RadiusOf(w);
    const IShipPhysics* physics = a->GetIShipPhysicsPtr();
    const float arrival = physics != nullptr ? physics->GetArrivalDistance() : 0.0f;
    if (P.GetVectorTo(D).GetLengthSquared() - rA * rA <= 0.0f) {
        Stop(a);
        return;
    }
    GalaxyPosition Q;
    const Vector3 fromBody = PW.GetVectorTo(D);
    if (fromBody.GetLengthSquared() - rW * rW <= 0.0f) {
        Vector3 out = fromBody;
        out.Normalize();
        Q = GalaxyPosition(PW, out * (rA + rW));
        if (arrival >= P.GetVectorTo(Q).GetLength()) {
            Stop(a);
            return;
        }
    } else {
        const IRigidBody* bodyA = a->GetIRigidBodyPtr();
        const IRigidBody* bodyW = w->GetIRigidBodyPtr();
        const Vector3 vA = bodyA != nullptr ? bodyA->linearVelocity : Vector3();
        const Vector3 vW = bodyW != nullptr ? bodyW->linearVelocity : Vector3();
        const float sA = vA.GetLength();
        const float sW = vW.GetLength();
        if (sA > 0.0f && sW > 0.0f && sW > sA / 10.0f && Vector3::Dot(vA * (1.0f / sA), vW * (1.0f / sW)) > 0.0f) return;
        const Vector3 m = -n;
        if (!(Vector3::Dot(m, RotOf(a).GetForward()) > 0.0f)) return;
        const Vector3 dv = P.GetVectorTo(D);
        const float len = dv.GetLength();
        const Vector3 f = dv * (1.0f / len);
        if (!(Vector3::Dot(f, m) > 0.0f)) return;
        const Vector3 side = Sideways(f, m, a);
        const float wide = rW + rA + arrival;
        const float dist = wide < len ? wide : len;
        Q = GalaxyPosition(GalaxyPosition(PW, n * (rW + rA)), side * dist);
    }
    const IChild* child = w->GetIChildPtr();
    Entity* G = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : w;
    if (G == nullptr) G = w;
    if (CanPutOff()) {
        PutOffAvoidance step;
        step.ship = a;
        step.target = G;
        step.collisionTarget = w;
        step.point = Q;
        t_putOff.push_back(step);
        return;
    }
    TakeCollisionSharedTurn();
    AddDetourSegment(a, G, w, Q);
}

void RunGravityWellCollisionStep(Entity* well, int tick) {
    if (well == nullptr || tick % 10 != 0) return;
    {
        const PathShapesReadScope read(tick % 50 == 0);
        UpdateGravityWellShapes(well);
    }
    RunGravityWellCollisionPasses(well, tick);
}

void UpdateGravityWellShapes(Entity* well, const std::unordered_set<const Entity*>* skip) {
    if (well == nullptr) return;
    if (ICollidable* own = well->GetICollidablePtr()) own->UpdateShapes();
    IParent* parent = well->GetIParentPtr();
    if (parent == nullptr) return;
    for (Entity* child : parent->GetChildren()) {
        ICollidable* collidable = child->GetICollidablePtr();
        if (collidable == nullptr) continue;
        if (skip != nullptr && child->GetIOrbitBodyPtr() != nullptr && skip->count(child) != 0) continue;
        collidable->UpdateShapes();
    }
}

bool HasMovingGravityWellShip(Entity* well) {
    const IParent* parent = well != nullptr ? well->GetIParentPtr() : nullptr;
    if (parent == nullptr) return false;
    for (Entity* ship : parent->GetCapitalShipsAndFrigatesAndStarBases()) {
        const ICollidable* collidable = ship->GetICollidablePtr();
        if (collidable != nullptr && collidable->IsMoving()) return true;
    }
    return false;
}

namespace {

// An index of the well's current positions into index, when the well's body has a grid.
OverlapCandidateIndex* MakeWellIndex(std::optional<OverlapCandidateIndex>& index, Entity* well) {
    IOrbitBody* body = well->GetIOrbitBodyPtr();
    if (body == nullptr) return nullptr;
    index.emplace(body->GetEntityGrid());
    return &*index;
}

}  // namespace

void StepGravityWellCollisions(Entity* well, float step, OverlapCandidateIndex* index) {
    IParent* parent = well != nullptr ? well->GetIParentPtr() : nullptr;
    if (parent == nullptr) return;
    std::optional<OverlapCandidateIndex> own;
    if (index == nullptr) index = MakeWellIndex(own, well);
    for (Entity* ship : parent->GetCapitalShipsAndFrigatesAndStarBases()) {
        ICollidable* collidable = ship->GetICollidablePtr();
        if (collidable != nullptr && collidable->IsMoving()) collidable->ResolveOverlaps(step, index);
    }
}

void ResolveGravityWellCollisions(Entity* well, int tick, float step, OverlapCandidateIndex* index) {
    IParent* parent = well != nullptr ? well->GetIParentPtr() : nullptr;
    if (parent == nullptr) return;
    const Galaxy::EntityList& ships = parent->GetCapitalShipsAndFrigatesAndStarBases();
    std::optional<OverlapCandidateIndex> own;
    if (index == nullptr && tick % 50 == 0) index = MakeWellIndex(own, well);
    OverlapCandidateIndex* candidates = index;
    if (tick % 50 == 0) {
        for (Entity* ship : ships) {
            if (ICollidable* collidable = ship->GetICollidablePtr()) collidable->m_isAvoidingOrbitBody = false;
        }
        for (Entity* ship : ships) {
            ICollidable* collidable = ship->GetICollidablePtr();
            if (collidable != nullptr && collidable->IsMoving()) collidable->UpdateAvoidance(candidates);
        }
        // The ends of the detours and the forces read what was put off.
        if (!t_putOff.empty()) TakeCollisionSharedTurn();
        for (Entity* ship : ships) {
            ICollidable* collidable = ship->GetICollidablePtr();
            IMove* move = ship->GetIMovePtr();
            if (collidable == nullptr || collidable->m_isAvoidingOrbitBody || move == nullptr) continue;
            const IMove::MoveSegment* first = move->GetCurrentMoveSegment();
            if (first != nullptr && first->m_avoidCollision) {
                TakeCollisionSharedTurn();
                move->EndCollisionSegment();
            }
        }
    }
    for (Entity* ship : ships) {
        ICollidable* collidable = ship->GetICollidablePtr();
        IRigidBody* rigidBody = ship->GetIRigidBodyPtr();
        if (collidable == nullptr || rigidBody == nullptr || !collidable->IsMoving() || GravityWellOf(ship) == nullptr) {
            continue;
        }
        const float mass = rigidBody->GetEffectiveMass();
        const Vector3& a = collidable->m_avoidanceAcceleration;
        rigidBody->force.x += a.x * mass * kForceScale * step;
        rigidBody->force.y += a.y * mass * kForceScale * step;
        rigidBody->force.z += a.z * mass * kForceScale * step;
    }
}

void RunGravityWellCollisionPasses(Entity* well, int tick) {
    if (well == nullptr || tick % 10 != 0) return;
    if (well->GetIParentPtr() == nullptr) return;
    // One index of the well's current positions serves both passes: nothing moves between
    // them, and every push of the overlap pass is told to it.
    std::optional<OverlapCandidateIndex> index;
    OverlapCandidateIndex* candidates = MakeWellIndex(index, well);
    StepGravityWellCollisions(well, kCollisionStep, candidates);
    ResolveGravityWellCollisions(well, tick, kCollisionStep, candidates);
}

namespace {

// Marks what the steps of the wells would write with the well's stamp: each well's children
// but the wells among them (their shapes, and the ships' own passes), the fighters under its
// squads (which its grid files), and what a grid built earlier in the tick files. False when
// an entity is met for two wells, or a moving ship asks another well's grid. The wells are
// checked side by side: a mark is claimed at once, so of two wells meeting one entity the
// later one always sees the other's mark, and the answer does not depend on the order.
class WellOwnership {
public:
    WellOwnership(const std::vector<Entity*>& wells, const std::unordered_set<const Entity*>& wellSet)
        : wells(wells), wellSet(wellSet), first(static_cast<unsigned>(TakeGravityWellQueryStamps(static_cast<int>(wells.size())))) {}

    // Each worker checks the wells of its block, as it runs their steps next.
    bool Check(const std::vector<int>& blocks) {
        const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
        std::atomic<bool> apart{true};
        ParallelLoop::ForBlocks(blocks, [&](int k) {
            if (apart.load(std::memory_order_relaxed) && !CheckWell(static_cast<size_t>(k), tick)) {
                apart.store(false, std::memory_order_relaxed);
            }
        });
        return apart.load();
    }

private:
    bool CheckWell(size_t k, int tick) const {
        Entity* well = wells[k];
        const unsigned stamp = first + static_cast<unsigned>(k);
        if (!Mark(well, stamp) || !MarkDescendants(well, stamp, 0)) return false;
        if (!HasMovingGravityWellShip(well)) return true;
        for (Entity* ship : well->GetIParentPtr()->GetCapitalShipsAndFrigatesAndStarBases()) {
            const ICollidable* collidable = ship->GetICollidablePtr();
            if (collidable == nullptr || !collidable->IsMoving()) continue;
            if (GravityWellOf(ship) != well) return false;
            // A moving ship's shapes follow its heading: a ship headed for a ship of another
            // well would read a place that well's passes may be moving at the same time.
            const IMove* move = ship->GetIMovePtr();
            const Entity* heading = move != nullptr ? move->GetHeadingTarget() : nullptr;
            if (heading != nullptr && heading->GetIOrbitBodyPtr() == nullptr) {
                const Entity* headingWell = GravityWellOf(heading);
                if (headingWell != well && headingWell != nullptr && wellSet.count(headingWell) != 0) return false;
            }
        }
        IOrbitBody* body = well->GetIOrbitBodyPtr();
        if (body == nullptr) return true;
        const GravityWellEntityGrid& grid = body->GetEntityGrid();
        if (grid.GetBuiltTick() != tick) return true;
        for (const GravityWellEntityGrid::Filing& filing : grid.GetFilings()) {
            if (!Mark(filing.entity, stamp)) return false;
        }
        return true;
    }

    bool Mark(Entity* entity, unsigned stamp) const {
        ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
        if (spatial == nullptr) return true;
        std::atomic_ref<int> held(spatial->queryStamp);
        int current = held.load(std::memory_order_relaxed);
        for (;;) {
            const unsigned value = static_cast<unsigned>(current);
            if (value == stamp) return true;
            if (value - first < wells.size()) return false;
            if (held.compare_exchange_weak(current, static_cast<int>(stamp), std::memory_order_relaxed)) return true;
        }
    }

    bool MarkDescendants(Entity* entity, unsigned stamp, int depth) const {
        const IParent* parent = entity->GetIParentPtr();
        if (parent == nullptr || depth > 64) return true;
        for (Entity* child : parent->GetChildren()) {
            if (child->GetIOrbitBodyPtr() != nullptr && wellSet.count(child) != 0) continue;
            if (!Mark(child, stamp)) return false;
            // Below the well's children only fighters are filed, under their squads.
            if ((depth > 0 || child->GetISquadPtr() != nullptr) && !MarkDescendants(child, stamp, depth + 1)) return false;
        }
        return true;
    }

    const std::vector<Entity*>& wells;
    const std::unordered_set<const Entity*>& wellSet;
    const unsigned first;
};

}  // namespace

void RunGravityWellCollisionSteps(const std::vector<Entity*>& wells, int tick) {
    if (tick % 10 != 0 || RunGravityWellCollisionStepsSideBySide(wells, tick)) return;
    for (Entity* well : wells) RunGravityWellCollisionStep(well, tick);
}

bool RunGravityWellCollisionStepsSideBySide(const std::vector<Entity*>& wells, int tick) {
    if (tick % 10 != 0) return false;
    const int count = static_cast<int>(wells.size());
    if (ParallelLoop::GetWorkerCount() <= 1 || count < 2) return false;
    const std::unordered_set<const Entity*> wellSet(wells.begin(), wells.end());
    WellOwnership ownership(wells, wellSet);
    const std::vector<int> blocks = CutGravityWellsIntoBlocks(wells, ParallelLoop::GetWorkerCount());
    if (wellSet.size() != wells.size() || std::find(wells.begin(), wells.end(), nullptr) != wells.end() ||
        !ownership.Check(blocks)) {
        return false;
    }
    // Every well's step writes only its own, as on one thread: its shapes and its
    // descendants', then the passes (which build its grid when they ask it). A worker runs
    // the wells of its block in order; the turns keep the wells' order where they share.
    ParallelTurns turns(count);
    ParallelLoop::ForBlocks(blocks, [&](int k) {
        Entity* well = wells[static_cast<size_t>(k)];
        {
            const PathShapesReadScope read(tick % 50 == 0);
            UpdateGravityWellShapes(well, &wellSet);
        }
        EnterCollisionTurns(&turns, k);
        RunGravityWellCollisionPasses(well, tick);
        LeaveCollisionTurns();
        turns.Finish(k);
    });
    return true;
}

std::vector<int> CutGravityWellsIntoBlocks(const std::vector<Entity*>& wells, int blocks) {
    blocks = std::max(blocks, 1);
    const int count = static_cast<int>(wells.size());
    std::vector<int64_t> weights(static_cast<size_t>(count), 1);
    int64_t total = 0;
    for (int k = 0; k < count; ++k) {
        const IParent* parent = wells[static_cast<size_t>(k)] != nullptr ? wells[static_cast<size_t>(k)]->GetIParentPtr() : nullptr;
        if (parent != nullptr) weights[static_cast<size_t>(k)] += parent->GetCapitalShipsAndFrigatesAndStarBases().Size();
        total += weights[static_cast<size_t>(k)];
    }
    // A well goes to the block its middle falls in, so the blocks follow the wells' order.
    std::vector<int> first(static_cast<size_t>(blocks) + 1, count);
    int64_t before = 0;
    int block = 0;
    first[0] = 0;
    for (int k = 0; k < count; ++k) {
        const int64_t middle = 2 * before + weights[static_cast<size_t>(k)];
        const int of = static_cast<int>(std::min<int64_t>(blocks - 1, middle * blocks / (2 * total)));
        while (block < of) first[static_cast<size_t>(++block)] = k;
        before += weights[static_cast<size_t>(k)];
    }
    return first;
}

GravityWellLookup::GravityWellLookup(const std::vector<Entity*>& wells) : wellCount(static_cast<int>(wells.size())) {
    indexOf.reserve(wells.size());
    for (int w = 0; w < wellCount; ++w) indexOf.emplace(wells[static_cast<size_t>(w)], w);
}

int GravityWellLookup::Of(const Entity* entity) const {
    const Entity* well = entity != nullptr ? GravityWellOf(entity) : nullptr;
    const auto found = well != nullptr ? indexOf.find(well) : indexOf.end();
    return found != indexOf.end() ? found->second : wellCount;
}

void GroupByGravityWell(const std::deque<Entity*>& entities, const std::vector<Entity*>& wells, std::vector<int>& order,
                        std::vector<int>& firstOfWell) {
    const GravityWellLookup lookup(wells);
    std::vector<int> groupOf(entities.size(), lookup.GetWellCount());
    // Each entity's well, looked up side by side (the lookups only read); then counted in order.
    ParallelLoop::ForChunks(static_cast<int>(entities.size()), [&](int begin, int end) {
        for (int i = begin; i < end; ++i) groupOf[static_cast<size_t>(i)] = lookup.Of(entities[static_cast<size_t>(i)]);
    });
    GroupByFoundGravityWell(groupOf, lookup.GetWellCount(), order, firstOfWell);
}

void GroupByFoundGravityWell(const std::vector<int>& groupOf, int wellCount, std::vector<int>& order,
                             std::vector<int>& firstOfWell) {
    firstOfWell.assign(static_cast<size_t>(wellCount) + 2, 0);
    for (size_t i = 0; i < groupOf.size(); ++i) ++firstOfWell[static_cast<size_t>(groupOf[i]) + 1];
    for (size_t w = 1; w < firstOfWell.size(); ++w) firstOfWell[w] += firstOfWell[w - 1];
    std::vector<int> next(firstOfWell.begin(), firstOfWell.end() - 1);
    order.assign(groupOf.size(), 0);
    for (size_t i = 0; i < groupOf.size(); ++i) order[static_cast<size_t>(next[static_cast<size_t>(groupOf[i])]++)] = static_cast<int>(i);
}

}  // namespace Zorv

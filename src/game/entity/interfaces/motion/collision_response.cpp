// Soft collision inside a gravity well: overlapping entities are pushed apart, moving ships
// steer round what lies on their way or stop short of it, and a detour leads round the
// well's body. Entities never bounce and nothing is damaged.
#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/parallel_loop.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/collidable.h"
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
struct PutOffAvoidance;

// What the pieces of one well's avoidance cycle put off, kept by piece until a piece's turn or
// the end of the cycle (each in its turn) does it in the pieces' order: a piece that takes
// its turn first does what the pieces before it kept.
struct KeptAvoidance {
    std::vector<std::vector<PutOffAvoidance>> pieces;
    // The pieces [0, done) have had what they put off done.
    int done = 0;
};

// The well whose passes this thread runs beside other wells', and whether it took its turn;
// for a piece of an avoidance cycle, the well's kept steps and the piece's number.
struct CollisionTurn {
    ParallelTurns* turns = nullptr;
    int item = 0;
    bool taken = false;
    KeptAvoidance* kept = nullptr;
    int piece = 0;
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
    if (KeptAvoidance* kept = t_turn.kept) {
        // The pieces before this one have finished: what they kept comes first.
        const int before = std::min(t_turn.piece, static_cast<int>(kept->pieces.size()));
        std::vector<PutOffAvoidance> ordered;
        for (; kept->done < before; ++kept->done) {
            std::vector<PutOffAvoidance>& steps = kept->pieces[static_cast<size_t>(kept->done)];
            ordered.insert(ordered.end(), steps.begin(), steps.end());
            steps.clear();
        }
        if (!ordered.empty()) {
            ordered.insert(ordered.end(), t_putOff.begin(), t_putOff.end());
            t_putOff.swap(ordered);
        }
        // This piece's own steps are done now, and what follows as it comes.
        kept->done = std::max(kept->done, std::min(t_turn.piece + 1, static_cast<int>(kept->pieces.size())));
    }
    ApplyPutOffAvoidance();
}

void EnterCollisionTurns(ParallelTurns* turns, int item) {
    t_turn = CollisionTurn{turns, item, false};
    t_putOff.clear();
}

namespace {

// A piece of a well's avoidance cycle, or (piece = the pieces' count) the end of the cycle.
void EnterAvoidancePiece(ParallelTurns* turns, int item, KeptAvoidance* kept, int piece) {
    t_turn = CollisionTurn{turns, item, false, kept, piece};
    t_putOff.clear();
}

// A piece that has not taken its turn keeps what it put off for a later turn of its well.
void LeaveAvoidancePiece() {
    if (!t_turn.taken && t_turn.kept != nullptr && t_turn.piece < static_cast<int>(t_turn.kept->pieces.size())) {
        t_turn.kept->pieces[static_cast<size_t>(t_turn.piece)] = std::move(t_putOff);
        t_putOff.clear();
    }
    LeaveCollisionTurns();
}

bool HasKeptAvoidance(const KeptAvoidance& kept) {
    for (size_t p = static_cast<size_t>(kept.done); p < kept.pieces.size(); ++p) {
        if (!kept.pieces[p].empty()) return true;
    }
    return false;
}

}  // namespace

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
    for (Entity* other : overlapping) {
        if (other == m_owner || other->GetICollidablePtr() == nullptr) continue;
        Vector3 push;
        if (!TestCollisionOverlap(m_owner, other, push)) continue;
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
    for (Entity* candidate : candidates) {
        if (candidate == m_owner || candidate == well || candidate->GetICollidablePtr() == nullptr) continue;
        if (TestSweptBoxHit(m_owner, candidate, m_destinationBox) && TestSweptBoxHit(m_owner, candidate, m_lookAheadBox)) {
            hits.push_back(candidate);
        }
    }
    if (!hits.empty()) {
        // The nearest hit, as the list's merge sort orders them (a list of its own nodes,
        // not the pooled ones).
        List<Entity*> sorted;
        for (Entity* hit : hits) sorted.PushBack(hit);
        const Entity* self = m_owner;
        sorted.Sort([self](const Entity* x, const Entity* y) {
            return GetDistanceBetweenEntities(self, x, true) < GetDistanceBetweenEntities(self, y, true);
        });
        Entity* obstacle = *sorted.Begin();
        const GalaxyPosition D = DestinationOf(m_owner);
        bool avoid = true;
        if (HasSegments(m_owner) && !IsHeadingIntoWormholeBody(m_owner, obstacle)) {
            if (P.GetVectorTo(D).GetLengthSquared() - r * r <= 0.0f) {
                avoid = false;
            } else {
                Vector3 push;
                const bool overlapping = TestCollisionOverlap(m_owner, obstacle, push);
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
        TestSweptBoxHit(m_owner, well, m_destinationBox)) {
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
    UpdateGravityWellShapes(well);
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
    }
    if (tick % 50 == 0) EndGravityWellAvoidanceCycle(well);
    for (Entity* ship : ships) {
        if (ICollidable* collidable = ship->GetICollidablePtr()) PushAvoidingShip(collidable, step);
    }
}

void EndGravityWellAvoidanceCycle(Entity* well) {
    IParent* parent = well != nullptr ? well->GetIParentPtr() : nullptr;
    if (parent == nullptr) return;
    for (Entity* ship : parent->GetCapitalShipsAndFrigatesAndStarBases()) {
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

void PushAvoidingShip(ICollidable* collidable, float step) {
    Entity* ship = collidable->GetCollidableOwner();
    IRigidBody* rigidBody = ship->GetIRigidBodyPtr();
    if (rigidBody == nullptr || !collidable->IsMoving() || GravityWellOf(ship) == nullptr) return;
    const float mass = rigidBody->GetEffectiveMass();
    const Vector3& a = collidable->m_avoidanceAcceleration;
    rigidBody->force.x += a.x * mass * kForceScale * step;
    rigidBody->force.y += a.y * mass * kForceScale * step;
    rigidBody->force.z += a.z * mass * kForceScale * step;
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
// What the check finds of a well for its passes: the collidables whose shapes it updates
// (the well's own first, then its children's in list order) and its moving ships, in list
// order.
struct WellParts {
    std::vector<ICollidable*> shapes;
    std::vector<ICollidable*> moving;
};

class WellOwnership {
public:
    WellOwnership(const std::vector<Entity*>& wells, const std::unordered_set<const Entity*>& wellSet,
                  std::vector<WellParts>& parts)
        : wells(wells),
          wellSet(wellSet),
          parts(parts),
          first(static_cast<unsigned>(TakeGravityWellQueryStamps(static_cast<int>(wells.size())))) {}

    // Checks well k and finds its parts. At an avoidance cycle the check also clears the
    // ships' marks of avoiding the body, as the cycle does first (the steps one after another
    // clear them again should a check fail: nothing before a well's cycle reads its ships'
    // marks). Wells are checked side by side: see Mark.
    bool CheckWell(size_t k, int tick, bool cycle) const;

private:
    bool CheckWellParts(size_t k, int tick, bool cycle) const {
        Entity* well = wells[k];
        const unsigned stamp = first + static_cast<unsigned>(k);
        WellParts& own = parts[k];
        own.shapes.clear();
        own.moving.clear();
        if (ICollidable* collidable = well->GetICollidablePtr()) own.shapes.push_back(collidable);
        if (!Mark(well, stamp) || !MarkDescendants(well, stamp, 0, &own.shapes)) return false;
        const IParent* parent = well->GetIParentPtr();
        if (parent == nullptr) return true;
        for (Entity* ship : parent->GetCapitalShipsAndFrigatesAndStarBases()) {
            ICollidable* collidable = ship->GetICollidablePtr();
            if (collidable == nullptr) continue;
            if (cycle) collidable->m_isAvoidingOrbitBody = false;
            if (!collidable->IsMoving()) continue;
            if (GravityWellOf(ship) != well) return false;
            own.moving.push_back(collidable);
        }
        if (own.moving.empty()) return true;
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

    bool MarkDescendants(Entity* entity, unsigned stamp, int depth, std::vector<ICollidable*>* shapes) const {
        const IParent* parent = entity->GetIParentPtr();
        if (parent == nullptr || depth > 64) return true;
        for (Entity* child : parent->GetChildren()) {
            if (child->GetIOrbitBodyPtr() != nullptr && wellSet.count(child) != 0) continue;
            if (!Mark(child, stamp)) return false;
            if (shapes != nullptr) {
                if (ICollidable* collidable = child->GetICollidablePtr()) shapes->push_back(collidable);
            }
            // Below the well's children only fighters are filed, under their squads.
            if ((depth > 0 || child->GetISquadPtr() != nullptr) && !MarkDescendants(child, stamp, depth + 1, nullptr)) {
                return false;
            }
        }
        return true;
    }

    const std::vector<Entity*>& wells;
    const std::unordered_set<const Entity*>& wellSet;
    std::vector<WellParts>& parts;
    const unsigned first;
};

bool WellOwnership::CheckWell(size_t k, int tick, bool cycle) const { return CheckWellParts(k, tick, cycle); }

}  // namespace

void RunGravityWellCollisionSteps(const std::vector<Entity*>& wells, int tick) {
    if (tick % 10 != 0 || RunGravityWellCollisionStepsSideBySide(wells, tick)) return;
    for (Entity* well : wells) RunGravityWellCollisionStep(well, tick);
}

namespace {

// The shapes of a well's collidables, and the avoidance cycle of its moving ships, are shared
// out in pieces of this many: each piece touches only its own entities.
constexpr int kShapePiece = 48;
constexpr int kAvoidancePiece = 16;
constexpr int kPushPiece = 128;

// Waits for what an item before the caller's is doing: that item has been taken by a thread
// that is running it.
void WaitUntilZero(const std::atomic<int>& left) {
    for (int i = 0; left.load(std::memory_order_acquire) != 0; ++i) {
        if (i < 1024) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        } else {
            std::this_thread::yield();
        }
    }
}

// The items of the wells' steps side by side, well after well: its check, the pieces of its
// shapes, its overlap pass, at a multiple of 50 ticks the pieces of its avoidance cycle and
// the end of the cycle, then the pieces of its avoidance forces. A well's items wait for its
// items before (which have been taken when an item starts); what they share they use in
// their turns, in the items' order, as one thread would. The first overlap pass waits for
// every well's check (running those nobody has taken itself, as a check waits for nothing):
// should one fail, no pass runs and the steps run one after another after the loop (the
// shapes, built from what nothing has moved yet, are built again then). The moving ships are
// those of the check: nothing of the step starts a ship moving. The pieces are counted from
// the lists' sizes and share out what the check finds.
class WellSteps {
public:
    WellSteps(const std::vector<Entity*>& wells, WellOwnership& ownership, std::vector<WellParts>& parts, int tick,
              int workers)
        : wells(wells),
          ownership(ownership),
          parts(parts),
          checkTick(g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0),
          cycle(tick % 50 == 0),
          states(wells.size()) {
        for (size_t k = 0; k < wells.size(); ++k) {
            WellState& state = states[k];
            const IParent* parent = wells[k]->GetIParentPtr();
            const size_t children = parent != nullptr ? static_cast<size_t>(parent->GetChildren().Size()) : 0;
            const size_t ships =
                parent != nullptr ? static_cast<size_t>(parent->GetCapitalShipsAndFrigatesAndStarBases().Size()) : 0;
            state.shapePieces = PiecesOf(children + 1, kShapePiece);
            state.avoidancePieces = cycle ? PiecesOf(ships, kAvoidancePiece) : 0;
            state.pushPieces = PiecesOf(ships, kPushPiece);
            state.shapesLeft.store(state.shapePieces, std::memory_order_relaxed);
            state.overlapLeft.store(1, std::memory_order_relaxed);
            state.avoidanceLeft.store(state.avoidancePieces, std::memory_order_relaxed);
            state.cycleLeft.store(cycle ? 1 : 0, std::memory_order_relaxed);
            state.kept.pieces.resize(static_cast<size_t>(state.avoidancePieces));
        }
        checksLeft.store(static_cast<int>(wells.size()), std::memory_order_relaxed);
        // A block's checks come first, so that its worker checks its wells while the others
        // check theirs, before any of them waits for all checks.
        const std::vector<int> wellBlocks = CutGravityWellsIntoBlocks(wells, workers);
        for (size_t block = 0; block + 1 < wellBlocks.size(); ++block) {
            blocks.push_back(static_cast<int>(items.size()));
            const int from = wellBlocks[block];
            const int to = wellBlocks[block + 1];
            for (int well = from; well < to; ++well) items.push_back(Item{Kind::Check, well, 0});
            for (int well = from; well < to; ++well) {
                const WellState& state = states[static_cast<size_t>(well)];
                for (int p = 0; p < state.shapePieces; ++p) items.push_back(Item{Kind::Shapes, well, p});
                items.push_back(Item{Kind::Overlap, well, 0});
                for (int p = 0; p < state.avoidancePieces; ++p) items.push_back(Item{Kind::Avoidance, well, p});
                if (cycle) items.push_back(Item{Kind::CycleEnd, well, 0});
                for (int p = 0; p < state.pushPieces; ++p) items.push_back(Item{Kind::Push, well, p});
            }
        }
        blocks.push_back(static_cast<int>(items.size()));
    }

    // False when a check failed: then nothing but the checks and shapes has run.
    bool Run() {
        ParallelTurns turns(static_cast<int>(items.size()));
        ParallelLoop::ForBlocks(blocks, [&](int i) {
            const Item& item = items[static_cast<size_t>(i)];
            WellState& state = states[static_cast<size_t>(item.well)];
            if (item.kind == Kind::Avoidance || item.kind == Kind::CycleEnd) {
                // What the pieces put off waits for the well's turn, which its pieces need
                // not wait for: the end of the cycle (or a piece that needs the turn) does it.
                const bool end = item.kind == Kind::CycleEnd;
                EnterAvoidancePiece(&turns, i, &state.kept, end ? state.avoidancePieces : item.piece);
                RunItem(item);
                LeaveAvoidancePiece();
                if (end) {
                    state.cycleLeft.store(0, std::memory_order_release);
                } else {
                    state.avoidanceLeft.fetch_sub(1, std::memory_order_acq_rel);
                }
            } else {
                EnterCollisionTurns(&turns, i);
                RunItem(item);
                LeaveCollisionTurns();
            }
            turns.Finish(i);
        });
        if (!apart.load()) return false;
#ifndef NDEBUG
        for (size_t k = 0; k < wells.size(); ++k) {
            const IParent* parent = wells[k]->GetIParentPtr();
            if (parent == nullptr) continue;
            const std::vector<ICollidable*>& moving = parts[k].moving;
            for (Entity* ship : parent->GetCapitalShipsAndFrigatesAndStarBases()) {
                ICollidable* collidable = ship->GetICollidablePtr();
                if (collidable == nullptr || !collidable->IsMoving()) continue;
                ZV_ASSERT_MSG(std::find(moving.begin(), moving.end(), collidable) != moving.end(),
                              u"a ship moving after the collision step was moving at its check");
            }
        }
#endif
        return true;
    }

private:
    enum class Kind { Check, Shapes, Overlap, Avoidance, CycleEnd, Push };
    struct Item {
        Kind kind;
        int well;
        int piece;
    };
    struct WellState {
        int shapePieces = 0;
        int avoidancePieces = 0;
        int pushPieces = 0;
        std::atomic<int> checkTaken{0};
        std::atomic<int> checkLeft{1};
        std::atomic<int> shapesLeft{0};
        std::atomic<int> overlapLeft{0};
        std::atomic<int> avoidanceLeft{0};
        std::atomic<int> cycleLeft{0};
        std::optional<OverlapCandidateIndex> index;
        KeptAvoidance kept;
    };

    static int PiecesOf(size_t count, int piece) {
        return std::max(1, static_cast<int>((count + static_cast<size_t>(piece) - 1) / static_cast<size_t>(piece)));
    }
    // Piece p of n of a list of the given size: [begin, end).
    static std::pair<size_t, size_t> PieceOf(size_t size, int p, int n) {
        const size_t pieces = static_cast<size_t>(n);
        return {size * static_cast<size_t>(p) / pieces, size * static_cast<size_t>(p + 1) / pieces};
    }

#ifndef NDEBUG
    static void ExpectMovingAsChecked(Entity* well, const std::vector<ICollidable*>& moving) {
        std::vector<ICollidable*> now;
        if (const IParent* parent = well->GetIParentPtr()) {
            for (Entity* ship : parent->GetCapitalShipsAndFrigatesAndStarBases()) {
                ICollidable* collidable = ship->GetICollidablePtr();
                if (collidable != nullptr && collidable->IsMoving()) now.push_back(collidable);
            }
        }
        ZV_ASSERT_MSG(now == moving, u"the moving ships of a well's overlap pass are those of its check");
    }
#endif

    // Runs well k's check unless a thread has taken it.
    void TakeCheck(size_t k) {
        WellState& state = states[k];
        if (state.checkTaken.exchange(1, std::memory_order_acq_rel) != 0) return;
        if (!ownership.CheckWell(k, checkTick, cycle)) apart.store(false, std::memory_order_relaxed);
        state.checkLeft.store(0, std::memory_order_release);
        checksLeft.fetch_sub(1, std::memory_order_acq_rel);
    }

    // Whether every well's check passed, once all have ended.
    bool AllChecked() {
        if (checksLeft.load(std::memory_order_acquire) != 0) {
            for (size_t k = 0; k < states.size(); ++k) TakeCheck(k);
            WaitUntilZero(checksLeft);
        }
        return apart.load(std::memory_order_relaxed);
    }

    void RunItem(const Item& item) {
        const size_t k = static_cast<size_t>(item.well);
        Entity* well = wells[k];
        WellParts& own = parts[k];
        WellState& state = states[k];
        switch (item.kind) {
            case Kind::Check:
                TakeCheck(k);
                return;
            case Kind::Shapes: {
                WaitUntilZero(state.checkLeft);
                const auto [begin, end] = PieceOf(own.shapes.size(), item.piece, state.shapePieces);
                for (size_t j = begin; j < end; ++j) own.shapes[j]->UpdateShapes();
                state.shapesLeft.fetch_sub(1, std::memory_order_release);
                return;
            }
            case Kind::Overlap: {
                if (!AllChecked()) {
                    state.overlapLeft.store(0, std::memory_order_release);
                    return;
                }
                WaitUntilZero(state.shapesLeft);
                // One index of the well's current positions serves every pass: nothing moves
                // after the overlap pass, and every push of it is told to the index.
                OverlapCandidateIndex* index = MakeWellIndex(state.index, well);
#ifndef NDEBUG
                ExpectMovingAsChecked(well, own.moving);
#endif
                // The moving ships, in the list's order: a push moves, it starts nothing moving.
                for (ICollidable* collidable : own.moving) collidable->ResolveOverlaps(kCollisionStep, index);
                if (cycle && index != nullptr && !own.moving.empty()) {
                    index->Prepare();
                    index->SetShared(true);
                }
                state.overlapLeft.store(0, std::memory_order_release);
                return;
            }
            case Kind::Avoidance: {
                WaitUntilZero(state.overlapLeft);
                if (!apart.load(std::memory_order_relaxed)) return;
                OverlapCandidateIndex* index = state.index.has_value() ? &*state.index : nullptr;
                const auto [begin, end] = PieceOf(own.moving.size(), item.piece, state.avoidancePieces);
                for (size_t j = begin; j < end; ++j) own.moving[j]->UpdateAvoidance(index);
                return;
            }
            case Kind::CycleEnd: {
                WaitUntilZero(state.overlapLeft);
                if (!apart.load(std::memory_order_relaxed)) return;
                WaitUntilZero(state.avoidanceLeft);
                OverlapCandidateIndex* index = state.index.has_value() ? &*state.index : nullptr;
                if (index != nullptr) index->SetShared(false);
                // The ends of the detours and the forces read what was put off.
                if (HasKeptAvoidance(state.kept)) TakeCollisionSharedTurn();
                EndGravityWellAvoidanceCycle(well);
                return;
            }
            case Kind::Push: {
                WaitUntilZero(state.overlapLeft);
                if (!apart.load(std::memory_order_relaxed)) return;
                WaitUntilZero(state.cycleLeft);
                const auto [begin, end] = PieceOf(own.moving.size(), item.piece, state.pushPieces);
                for (size_t j = begin; j < end; ++j) PushAvoidingShip(own.moving[j], kCollisionStep);
                return;
            }
        }
    }

    const std::vector<Entity*>& wells;
    WellOwnership& ownership;
    std::vector<WellParts>& parts;
    const int checkTick;
    const bool cycle;
    std::vector<WellState> states;
    std::vector<Item> items;
    // The first item of each block, then the items' count.
    std::vector<int> blocks;
    std::atomic<int> checksLeft{0};
    std::atomic<bool> apart{true};
};

}  // namespace

bool RunGravityWellCollisionStepsSideBySide(const std::vector<Entity*>& wells, int tick) {
    if (tick % 10 != 0) return false;
    const int count = static_cast<int>(wells.size());
    const int workers = ParallelLoop::GetWorkerCount();
    if (workers <= 1 || count < 2) return false;
    const std::unordered_set<const Entity*> wellSet(wells.begin(), wells.end());
    if (wellSet.size() != wells.size() || std::find(wells.begin(), wells.end(), nullptr) != wells.end()) return false;
    std::vector<WellParts> parts(wells.size());
    WellOwnership ownership(wells, wellSet, parts);
    // Every well's step writes only its own, as on one thread: its shapes and its
    // descendants', then the passes (which build its grid when they ask it).
    WellSteps steps(wells, ownership, parts, tick, workers);
    return steps.Run();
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

void GroupByGravityWell(const std::deque<Entity*>& entities, const std::vector<Entity*>& wells, std::vector<int>& order,
                        std::vector<int>& firstOfWell) {
    const int wellCount = static_cast<int>(wells.size());
    std::unordered_map<const Entity*, int> indexOf;
    indexOf.reserve(wells.size());
    for (int w = 0; w < wellCount; ++w) indexOf.emplace(wells[static_cast<size_t>(w)], w);
    std::vector<int> groupOf(entities.size(), wellCount);
    // Each entity's well, looked up side by side (the lookups only read); then counted in order.
    ParallelLoop::ForChunks(static_cast<int>(entities.size()), [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const Entity* entity = entities[static_cast<size_t>(i)];
            const Entity* well = entity != nullptr ? GravityWellOf(entity) : nullptr;
            const auto found = well != nullptr ? indexOf.find(well) : indexOf.end();
            if (found != indexOf.end()) groupOf[static_cast<size_t>(i)] = found->second;
        }
    });
    firstOfWell.assign(static_cast<size_t>(wellCount) + 2, 0);
    for (size_t i = 0; i < entities.size(); ++i) ++firstOfWell[static_cast<size_t>(groupOf[i]) + 1];
    for (size_t w = 1; w < firstOfWell.size(); ++w) firstOfWell[w] += firstOfWell[w - 1];
    std::vector<int> next(firstOfWell.begin(), firstOfWell.end() - 1);
    order.assign(entities.size(), 0);
    for (size_t i = 0; i < entities.size(); ++i) order[static_cast<size_t>(next[static_cast<size_t>(groupOf[i])]++)] = static_cast<int>(i);
}

}  // namespace Zorv

// The collision part of the entities that collision handles inside a gravity well (ships,
// starbases, planets, stars, asteroids and planet modules): the shapes through which the
// collision passes see the entity (its mesh box, two boxes swept along its way, a capsule
// around the path to its destination and a sphere around that path) and the results of the
// avoidance cycle. Beside it the tests between two entities the passes rest on, and the
// passes themselves: the overlap push, the avoidance of obstacles and the detour round the
// well's body.
//
// Every shape but the path sphere is kept as offsets from the owner's own position; the
// path sphere's centre is a galaxy position.
#pragma once

#include <unordered_set>
#include <vector>

#include "engine/math/galaxy_position.h"
#include "engine/math/primitives.h"

namespace Zorv {

class Entity;
class OverlapCandidateIndex;
class ParallelTurns;
class RandomStream;

class ICollidable {
public:
    explicit ICollidable(Entity* owner) : m_owner(owner) {}
    virtual ~ICollidable() = default;
    ICollidable(const ICollidable&) = delete;
    ICollidable& operator=(const ICollidable&) = delete;

    // Whether the owner takes part in collision now; the answer depends on the owner alone.
    virtual bool CanCollideWith(const Entity* other) const;

    // Recomputes the shapes from the owner's mesh, position and mover; an owner without a
    // mover keeps only its current box, an owner without a mesh its last box. For an owner
    // at rest the path shapes are built when first read (BuildPendingPathShapes), from the
    // owner as this update saw it.
    void UpdateShapes();
    // Builds the path shapes an update left for later; every reader of the path sphere, the
    // capsule or the two swept boxes calls it first. Nothing when none are pending.
    void BuildPendingPathShapes() const;
    // The owner has move segments, or failing that a rigid body that still moves or turns.
    bool IsMoving() const;

    // The overlap push of the owner against everything of its well it overlaps: the one
    // that gives way moves by the overlap times the step (each half when neither does).
    // With an index over the owner's well, the candidates come from it (and every move is
    // told to it) instead of the well's grid; the result is the same.
    void ResolveOverlaps(float step, OverlapCandidateIndex* index = nullptr);
    // One avoidance decision: stop short of an obstacle the destination lies in, or steer
    // sideways round the nearest one; then the detour round the well's body. The index, when
    // given, stands in for the well's grid as for ResolveOverlaps.
    void UpdateAvoidance(OverlapCandidateIndex* index = nullptr);

    Entity* GetCollidableOwner() const { return m_owner; }

    bool m_isAvoidingOrbitBody = false;
    Entity* m_owner;
    // A radius of -1 marks a capsule never built. The path shapes are built on reading when
    // the last update found the owner at rest, so they are mutable.
    mutable Capsule m_pathCapsule{Vector3(), Vector3(), -1.0f};
    OrientedBox m_currentBox;
    mutable OrientedBox m_destinationBox;
    mutable OrientedBox m_lookAheadBox;
    mutable GalaxyPosition m_pathSphereCenter;
    mutable float m_pathSphereRadius = 0.0f;
    // Saved with the game as "avoidanceAcceleration", inside the owner's record.
    Vector3 m_avoidanceAcceleration;
    Vector3 m_avoidanceDirection;

private:
    // The path shapes from the basis, radius and current box, heading for D.
    void BuildPathShapes(const GalaxyBasis& basis, float r, const OrientedBox& box, const GalaxyPosition& D) const;

    // The owner as the last update saw it at rest, while its path shapes are pending.
    struct Resting {
        GalaxyBasis basis;
        float radius = 0.0f;
        OrientedBox box;
    };
    mutable bool m_pathShapesPending = false;
    Resting m_resting;
};

// The part of ships and starbases: they take part unless their first order uses an ability
// whose definition says it does not collide with its target.
class IShipCollidable : public ICollidable {
public:
    using ICollidable::ICollidable;
    bool CanCollideWith(const Entity* other) const override;
};

// The capsule from one radius behind the owner to one radius beyond the destination (the
// vector to it and its length d); forward along the owner's axis when d is not above 0.
Capsule BuildPathCapsule(const Entity* owner, const Vector3& toDestination, float distance);
// The same from the owner's basis and radius r.
Capsule BuildPathCapsule(const GalaxyBasis& basis, float r, const Vector3& toDestination, float distance);
// The owner's current box turned to face the target and stretched from its centre to it.
OrientedBox BuildSweptBox(const Entity* owner, const GalaxyPosition& target, float distance);
// The same from the owner's basis and current box.
OrientedBox BuildSweptBox(const GalaxyBasis& basis, const OrientedBox& currentBox, const GalaxyPosition& target,
                          float distance);
// Whether a and b overlap as spheres and (unless b is a planet or star) as boxes; push is
// then the displacement from a towards b that separates them.
bool TestCollisionOverlap(const Entity* a, const Entity* b, Vector3& push);
// The two current boxes. Boxes whose centres nearly coincide push along b's box x axis with
// a sign drawn from the simulation stream; without fromSimulation (the debug view) the sign
// is positive and nothing is drawn.
bool TestBoxOverlap(const Entity* a, const Entity* b, Vector3& push, float& depth, bool fromSimulation = true);
// Whether one of a's swept boxes (for a planet or star as b, a's path capsule) meets b,
// after the path-sphere filter.
bool TestSweptBoxHit(const Entity* a, const Entity* b, const OrientedBox& box);
// The two tests for an a known to take part in collision: whether a takes part depends on a
// alone, so a pass over a's candidates asks it once.
bool TestTakingPartOverlap(const Entity* a, const Entity* b, Vector3& push);
bool TestTakingPartSweptBoxHit(const Entity* a, const Entity* b, const OrientedBox& box);

// Whether x must give way to y: y cannot move or is in a phase jump, or y outranks x
// (frigate < capital ship < titan < starbase).
bool ShouldGiveWay(const Entity* x, const Entity* y);
// Moves the entity's position by the displacement times the step; nothing for a zero one.
void DisplaceEntity(Entity* entity, const Vector3& displacement, float step);
// The detour round the well's body w (n the unit vector from w to a), or a stop when the
// destination lies in the body within arrival distance.
void AvoidOrbitBody(Entity* a, Entity* w, const Vector3& n);

// The collision step of one well at a tick that is a multiple of 10, after the physics:
// shapes, overlap push, the avoidance cycle when the tick is a multiple of 50 too, then the
// avoidance force.
void RunGravityWellCollisionStep(Entity* well, int tick);
// The step's first part: the shapes of the well and of its children, but those in skip
// (wells of their own, whose shapes their own step updates; the update gives the same shapes
// twice over).
void UpdateGravityWellShapes(Entity* well, const std::unordered_set<const Entity*>* skip = nullptr);
// Whether one of the well's ships, starbases and capital ships moves: only then do its
// passes ask its grid.
bool HasMovingGravityWellShip(Entity* well);
// The step's second part: the overlap push, the avoidance cycle and the avoidance force,
// the last two sharing one index of the well's positions.
void RunGravityWellCollisionPasses(Entity* well, int tick);
// The overlap push of every moving ship, starbase and capital ship of the well. The index,
// when given, is the well's and is told of every push; without one the pass makes its own.
void StepGravityWellCollisions(Entity* well, float step, OverlapCandidateIndex* index = nullptr);
// At a multiple of 50 ticks the avoidance cycle of the well's ships (a collision-avoidance
// segment that no longer avoids anything ends), then at every call the avoidance force of
// the moving ones inside a well. The index as for the overlap push.
void ResolveGravityWellCollisions(Entity* well, int tick, float step, OverlapCandidateIndex* index = nullptr);

// The collision steps of the wells, in order, at a tick that is a multiple of 10: with more
// than one worker, the shapes and then the passes of the wells run side by side, with the
// same results as the steps one after another; one after another with one worker, or when
// one entity belongs to two wells' steps (a grid built earlier in the tick that still files
// a ship that has left the well since).
void RunGravityWellCollisionSteps(const std::vector<Entity*>& wells, int tick);
// The same side by side only: false, having done nothing, when the steps have to run one
// after another (one worker, fewer than two wells, or an entity in two wells' steps).
bool RunGravityWellCollisionStepsSideBySide(const std::vector<Entity*>& wells, int tick);

// The passes of several wells may run side by side, one well to a thread. What they share
// (the simulation stream, the pooled lists, the move segments of the ships) a pass takes
// only in the well's turn, which comes once the wells before it have finished, so that it is
// used in the order the wells take on one thread. A pass calls this before it first draws
// from the stream or touches a pooled list; it returns at once on a thread that runs no
// well side by side, or once the turn has been taken.
void TakeCollisionSharedTurn();
// Marks the calling thread as running the passes of the item'th well of turns, until
// LeaveCollisionTurns.
void EnterCollisionTurns(ParallelTurns* turns, int item);
void LeaveCollisionTurns();

}  // namespace Zorv

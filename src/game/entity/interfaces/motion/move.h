// The mover of an entity: a list of move segments, the first of which is worked on. Orders,
// the AI and the collision response put segments in (always at the front); the mover decides
// on each visit whether the current one is finished and hands the ship physics one goal at a
// time.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/datastructures/list.h"
#include "engine/math/galaxy_position.h"
#include "engine/render/debug_text_render.h"
#include "game/entity/interfaces/motion/ship_physics.h"

namespace Zorv {

class Entity;
class File;
class IHyperspace;
class IPlayer;
class ISpaceMine;
class OrbitBodyKnowledge;

class IMove {
public:
    // One leg of a movement. Exactly one of the eight kind flags is set; wherever a segment
    // is interpreted they are tested in the order go to, go through or go to moving, exit
    // gravity well, phase jump, face direction or rotate to charge, avoid collision.
    class MoveSegment final : public Archivable {
    public:
        MoveSegment() = default;
        MoveSegment(const MoveSegment&) = default;
        MoveSegment& operator=(const MoveSegment&) = default;

        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        uint32_t GetCheckSum() const;
        // One "MoveSegment O=..." line of the synchronisation log.
        void PrintCheckSum(File* file) const;

        // The target's position (the owner's without a target), moved by the offset. With
        // display set, the positions at which the entities are drawn.
        GalaxyPosition GetTargetPosition(bool display, const Vector3& positionOffset) const;
        // The point the segment aims at.
        GalaxyPosition GetDestinationPosition(bool display) const;
        // The offset from the orbit body at which the segment leaves its well when it starts
        // from the position: the position itself when it already lies beyond the exit radius
        // inside the jump cone, else the exit point's.
        Vector3 GetExitOffsetFromPosition(const GalaxyPosition& position, const Entity* orbitBody) const;
        // A face-direction or rotate-to-charge segment without a target is always valid;
        // otherwise the owner's mover must accept the target.
        bool IsTargetValid() const;
        // Whether the fail-safe timer for the point has run out: it starts when the owner
        // first comes within 3000 units of the point (beyond its radius) and runs 30 s.
        bool CheckFailSafe(const GalaxyPosition& point) const;

        Entity* owner = nullptr;
        bool done = false;
        bool m_goToPosition = false;
        bool m_goThruPosition = false;
        bool m_goToMovingPosition = false;
        bool m_exitGravityWell = false;
        bool m_rotateToCharge = false;
        bool m_hyperspaceToPosition = false;
        bool m_faceDirection = false;
        bool m_avoidCollision = false;
        bool travelThroughWormhole = false;
        Entity* target = nullptr;
        Entity* hyperspaceTarget = nullptr;
        Entity* hyperspaceSource = nullptr;
        Entity* collisionTarget = nullptr;
        Vector3 offset;
        Vector3 offsetFromOrbitBodyWhenHyperspaceEntered;
        bool acceptCloser = true;
        bool useTolerance = false;
        float tolerance = 0.0f;
        Vector3 direction;
        bool follow = false;

    private:
        friend class IMove;
        // The segment's step: decides whether it is finished and, if not, sets the goal. An
        // exit segment whose offset Refresh has just set from this orbit body takes it for its
        // destination instead of working it out again.
        void Update(const MoveSegment* next, bool start, const Entity* refreshedExitBody = nullptr);
        // Hands the ship physics the goal of this segment at the destination.
        void SetShipPhysicsDestination(const GalaxyPosition& destination, const MoveSegment* next) const;
        // The goal of the segment's kind alone.
        void SetGoal(IShipPhysics::State& state, const GalaxyPosition& destination, const MoveSegment* next) const;
        // The segment is finished; the ship stops.
        void Cancel();
        // Sets the facing direction of a charge or the exit offset from the owner's present
        // place; the orbit body of the exit offset set, or null.
        const Entity* Refresh();
        // The exit point towards hyperspaceTarget from the position, and its offset from the
        // orbit body for the owner's present position.
        GalaxyPosition GetExitPoint(const GalaxyPosition& from, const Entity* orbitBody) const;
        Vector3 GetExitOffset(const Entity* orbitBody) const;
        // Where the jump of this segment arrives (the centre of hyperspaceTarget for an owner
        // without a phase-jump part).
        GalaxyPosition GetJumpArrivalPoint(bool throughWormhole) const;
        // The destination's orbit body, as the owner sees it, is not the owner's.
        bool TargetInOtherGravityWell(const Entity* destination) const;
        // The owner reaches the body's exit radius inside the jump cone towards the destination.
        bool IsFreeToJump(const Entity* orbitBody, const Entity* destination) const;
        // The target lies in another gravity well: the legs that lead there go in front of
        // this segment (a flight into the wormhole that leads there; a go-to leg for every
        // orbit body of a longer route; or the exit, the turn and the jump of a single one).
        void PlanHyperspaceRoute();
    };

    struct MoveSegmentListTag {};
    using MoveSegmentList = List<MoveSegment, ListNodeFactory_Pool<MoveSegment, 50000, MoveSegmentListTag, 1>>;

    explicit IMove(Entity* owner) : m_owner(owner) {}
    IMove(const IMove&) = delete;
    IMove& operator=(const IMove&) = delete;

    // Puts a copy of the segment in front (after emptying the list when clearFirst is set)
    // and starts it when startNow is set. Nothing changes while the owner charges or jumps.
    // A second avoidance segment replaces the current one only when its point is strictly
    // closer to the owner.
    void AddMoveSegment(const MoveSegment& segment, bool clearFirst, bool startNow);
    // Erases the segment at the position; the new current one is started when it was current.
    void RemoveMoveSegment(MoveSegmentList::Iterator position);
    // Empties the list and stops the ship, unless the owner is charging or jumping.
    void ClearMoveSegments();
    void StartCurrentMoveSegment();
    // Steps the current segment; finished segments are removed and the next one is stepped.
    void Update();

    void MoveToTarget(Entity* target, bool acceptCloser, bool follow, float tolerance);
    void MoveToTargetWithOffset(Entity* target, const Vector3& offset);
    void MoveThroughTarget(Entity* target, const Vector3& offset);
    void MoveToMovingTarget(Entity* target, const Vector3& offset);
    void AddExitGravityWellSegment(Entity* orbitBodyLeft, Entity* destination);
    void AddHyperspaceSegment(Entity* destination, Entity* source, bool throughWormhole, bool startNow);
    void FaceDirection(const Vector3& direction);
    void FacePosition(const GalaxyPosition& position);

    const MoveSegment* GetCurrentMoveSegment() const;
    const MoveSegment* GetNextMoveSegment() const;
    const MoveSegment* GetHyperspaceMoveSegment() const;
    const MoveSegment* GetExitGravityWellMoveSegment() const;
    Entity* GetFinalTarget() const;
    GalaxyPosition GetHeadingPosition() const;
    // The entity whose place the heading position follows (none: a place, or the owner's own).
    const Entity* GetHeadingTarget() const;
    // The owner's orientation turned towards the first segment that is not an avoidance
    // segment (its direction, or the way to its destination); unchanged without one.
    void GetHeadingOrientation(Matrix33& out) const;
    // The current segment turns to charge a jump and the owner faces its direction within
    // 10 degrees (or, for a direction that is not of unit length, the jump's destination).
    bool IsFacingChargeDirection() const;
    bool IsOnCollisionSegment() const;
    void EndCollisionSegment();

    // The reason a move to the target is refused, 0 when it is allowed (3: no target; 1: the
    // target is in another gravity well and the owner cannot jump at all).
    int CheckMoveToTarget(const Entity* target, bool report, bool allowEnemyPlanets) const;
    // CheckMoveToTarget(target, false, true) for many targets of one owner: what it asks of
    // the owner alone is asked once, when made, so the owner must not change while it is used
    // (nor alliances, detection or orders). One thread's.
    class TargetCheck {
    public:
        explicit TargetCheck(const IMove& move);
        // Whether the detection the check asks of is the player's PlayerEntities::
        // IsEntityDetected(target, index), so that a caller that found it true may say so.
        bool DetectsAs(const IPlayer* player, int index) const;
        // ownerDetects: the caller has found, as DetectsAs tells, that the owner's player
        // detects the target.
        int Check(const Entity* target, bool ownerDetects) const;

    private:
        Entity* m_owner;
        Entity* m_ownerBody;
        const OrbitBodyKnowledge* m_knowledge;
        // The owner's index as its player-owned part keeps it, and as the entity tells it.
        int m_ownerIndex;
        bool m_ownerOwned;
        const ISpaceMine* m_mine;
        const IHyperspace* m_hyperspace;
        const Entity* m_beyondWormhole;
        int m_orderType;
        // Asked the first time a target in another well needs it: -1 not yet, 0 or 1 the
        // answer, 2 asked each time.
        mutable int8_t m_canHyperspace = -1;
        // The owner's enmity by target player, -1 until asked.
        mutable int8_t m_enemyOf[32];
    };
    // How near the owner must come to the target: both radii for a target that is not an
    // orbit body; the move-area radius of an orbit body elsewhere; at the owner's own orbit
    // body both radii when it has a mesh or is a wormhole, else the owner's radius alone.
    float GetArrivalDistance(const Entity* target) const;

    // The galaxy's notices: the owner goes (the list is emptied), or another entity goes
    // (segments aimed at it are erased, the current one cancelled first).
    void OnOwnerRemoved(Entity* entity);
    void OnEntityRemoved(Entity* entity);
    // Whether a segment aims at the entity or steers round it: exactly when OnEntityRemoved
    // would change anything. Only reads.
    bool RefersToEntity(const Entity* entity) const;

    // "moveSegmentCount", each "moveSegment", "failSafeTimerStarted",
    // "failSafeHyperspaceTimerStartTime".
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive) const;
    uint32_t GetCheckSum() const;
    void PrintCheckSum(File* file) const;

    // The debug lines: for a formation member "UsingTimer = %s Time = %f" (the fail-safe timer
    // and the game seconds since it started, 0 while it is not running), then per segment
    // "Method = %s TargetName = %s Follow = %s" (the kind flag's name, the target's name,
    // "non-IName" or "None").
    void AddDebugText(DebugTextRender::StringInfoVector& lines) const;
    // The lines as one block over the owner in the main view.
    void DrawDebugText() const;

    // Erases segments from the front until only the last one is left (travel paths were
    // invalidated: the move is planned again from its final leg).
    void KeepOnlyLastSegment();
    // Every segment stops following its target (a fleet's followers keep station instead).
    void ClearFollowFlags() {
        for (MoveSegment& segment : m_moveSegments) segment.follow = false;
    }

    const MoveSegmentList& GetMoveSegments() const { return m_moveSegments; }
    Entity* GetOwner() const { return m_owner; }

    bool failSafeTimerStarted = false;
    float failSafeHyperspaceTimerStartTime = -1.0f;

private:
    // Whether the owner is charging or jumping (its phase-jump state is not None).
    bool IsInLockedHyperspaceState() const;
    void StopShip() const;

    Entity* m_owner;
    MoveSegmentList m_moveSegments;
};

// Whether the entity may take any route: true without a mover; a member of a mission's roster
// only as its mission allows (IsFreeToMoveForMission); a cargo ship at work (cargo type other
// than -1) never is. Route planning then refuses routes through enemy planets.
bool IsFreeToMove(const Entity* entity);

}  // namespace Zorv

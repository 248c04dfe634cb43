// The order part of every entity that can be told what to do: a queue of order segments whose
// head is the order being carried out, the order AI with its routines, and the memory of where
// the owner stood before an automatic action took it away. Orders enter only through
// PushNewOrder (the typed pushes end there); starting the head sets the owner's targets or
// move segments, and the order AI's routine then carries it out.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/list.h"
#include "engine/math/galaxy_position.h"
#include "engine/math/vector.h"
#include "game/ai/order_routines.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/support/orders/order_type.h"
#include "game/galaxy/galaxy_entity_list.h"
#include "game/galaxy/galaxy_frame.h"

namespace Zorv {

class Entity;
class EntityDef;
class IAbility;

// What the orders need of parts that their own subsystems provide: the attacker (targets,
// auto-attack), planet bombing, fleets, formations, the heads-up display and the tutorial.
// Without an installed set the owners' own parts answer (GameOrderServices).
class OrderServices {
public:
    virtual ~OrderServices() = default;
    virtual bool HasAttacker(const Entity* owner) const = 0;
    virtual bool UsesFighterAttack(const Entity* owner) const = 0;
    // IAttacker::IsAutoAttackEnabled in the simulation context.
    virtual bool IsAutoAttackEnabled(const Entity* owner) const = 0;
    virtual int GetInvalidTargetReason(const Entity* owner, const Entity* target) const = 0;
    virtual void SetUserTarget(Entity* owner, Entity* target) = 0;
    virtual void SetAITarget(Entity* owner, Entity* target) = 0;
    // The attacker's auto-attack range (-1 Invalid, 0 None, 1 LocalArea, 2 GravityWell).
    virtual int GetAutoAttackRange(const Entity* owner) const = 0;
    // The bomb-planet definition's canBomb flag, IBombPlanet::CanBomb (owner, planet, true,
    // isAuto), and its target.
    virtual bool CanBombByDefinition(const Entity* owner) const = 0;
    virtual bool CanBomb(const Entity* owner, const Entity* planet, bool isAuto) const = 0;
    virtual void SetBombTarget(Entity* owner, Entity* planet) = 0;
    // A fleet member whose fleet is led by another entity.
    virtual bool IsFollowingFleetLeader(const Entity* owner) const = 0;
    // The formation the owner belongs to (its leader; null when none), and its removal.
    virtual bool HasFormationMemberPart(const Entity* owner) const = 0;
    virtual Entity* GetFormationLeader(const Entity* owner) const = 0;
    virtual void RemoveFromFormation(Entity* owner) = 0;
    virtual Vector3 GetFormationSlotOffset(const Entity* owner) const = 0;
    // UserInputGrid::SetupSlots of the heads-up display.
    virtual void RebuildActionGrid() = 0;
    // GalaxyTutorial::NotifyEvent.
    virtual void NotifyTutorial(int eventKind, const EntityDef* def, int playerIndex) = 0;

    static OrderServices* Get();
    static void Install(OrderServices* services);
};

class IOrder {
public:
    static constexpr int kMaxQueuedSegments = 10000;

    class OrderSegment final : public Archivable {
    public:
        OrderSegment() = default;
        OrderSegment(const OrderSegment&) = default;
        OrderSegment& operator=(const OrderSegment&) = default;

        // "m_owner" (nested "entityID"), "m_order" (number), "m_target", "m_exitGravityWellTarget"
        // (nested "entityID"), "m_reachTolerance", "m_willAcceptCloser", "m_offset",
        // "abilityIndex", "destinationPos", "formationDirection".
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        uint32_t GetCheckSum() const;

        // Sets the owner's targets or move segments for the segment's kind.
        void Start();
        // The move segment that carries the order out towards the target: an exit from the
        // target's well towards m_exitGravityWellTarget for EXITGRAVITYWELL, else a go-to with
        // the offset (plus a formation member's slot offset) and the reach tolerance, used for
        // every kind but the arbitrary moves and abilities aimed at a location.
        IMove::MoveSegment GetMoveSegment(Entity* target) const;
        // Appends the move segments the mover would follow to carry the order out from the
        // start: the leg it is on outside any well, then either the move itself (the same well,
        // or no route) or an exit and a jump per orbit body of the route the player knows.
        void PredictMoveSegments(std::vector<IMove::MoveSegment>& output, Entity* mover, Entity* target,
                                 GalaxyPosition start) const;
        // The exit from the well towards the next one, starting from the position; no offset
        // when the well's wormhole leads there and the owner's player may travel wormholes.
        IMove::MoveSegment MakeGravityWellExitSegment(const GalaxyPosition& start, Entity* from, Entity* to) const;

        Entity* m_owner = nullptr;
        int m_order = OrderType::NONE;
        float m_reachTolerance = 0.0f;
        bool m_willAcceptCloser = true;
        Vector3 m_offset;
        // The slot (0 to 4) of the ability in the owner's ability container; a saved value
        // outside that range names no ability.
        int abilityIndex = -1;
        GalaxyPosition destinationPos;
        Entity* m_exitGravityWellTarget = nullptr;
        Vector3 formationDirection;
        Entity* m_target = nullptr;
    };
    using SegmentList = List<OrderSegment, ListNodeFactory_Pool<OrderSegment, kMaxQueuedSegments, OrderSegment, 1>>;

    explicit IOrder(Entity* owner_);
    virtual ~IOrder();
    IOrder(const IOrder&) = delete;
    IOrder& operator=(const IOrder&) = delete;

    // The general entry: logs the push, drops it for a dead owner (or one whose player's unit
    // AI holds it while it jumps), clears by the mode (0 also leaves the formation, 1 only
    // the queue, 2 keeps it), completes the segment's formation direction, then appends it
    // (started only as the only segment) or puts it at the front (always started).
    void PushNewOrder(const OrderSegment& segment, bool append, int clearMode);
    // An attack order on the target in place of the queued orders.
    void OrderAttack(Entity* target);
    void PushAutoAttackOrder(Entity* target);
    void PushAutoAttackOrder(Entity* target, int clearMode, bool append);
    void PushAutoBombOrder(Entity* planet, int clearMode, bool append);
    // Retreat to the neighbouring planet whose arrival point is nearest: a friendly one first,
    // else a neutral one, else any; nothing when the head already retreats.
    void PushRetreatOrder();
    void PushRetreatOrder(Entity* target);
    // Of the planets, the one whose arrival point of a jump from the owner's gravity well is
    // nearest to the owner (the first of equal distances); null outside a gravity well.
    Entity* FindNearestRetreatPlanet(const GalaxyEntityList& planets) const;
    void PushMoveToleranceOrder(Entity* target, bool willAcceptCloser, int clearMode, bool isNPCOrder,
                                float reachTolerance);
    void PushMoveArbitraryOrder(Entity* target, const Vector3& offset, int clearMode);
    void PushMoveArbitraryAutoOrder(Entity* target, const Vector3& offset, int clearMode);
    void PushUseTargetAbilityOrder(const EntityDefName& ability, Entity* target, const Vector3& offset, bool append,
                                   int clearMode);
    void PushUseTargetAbilityAutoOrder(const EntityDefName& ability, Entity* target, const Vector3& offset,
                                       int clearMode);
    void PushAutoDockOrder();

    void ClearOrders(int clearMode, bool resetPreAutoAction);
    // The stop command's operation: the queue is cleared by the mode (0 also leaves the
    // formation) and the position before any automatic action is forgotten. isNPCOrder tells
    // an order given by the outlaw or minor-faction rules from one of a player.
    void Stop(int clearMode, bool isNPCOrder);
    // Removes the head (stopping it); the new head is not started.
    SegmentList::Iterator PopFrontOrder();
    // Removes the segments aimed at the entity (of the type, or any for -1).
    void RemoveOrdersWithTarget(const Entity* target, int orderType);
    // Whether a segment is aimed at the entity or the remembered position is by it: exactly
    // when RemoveOrdersWithTarget(target, -1) would change anything. Only reads.
    bool RefersToTarget(const Entity* target) const;
    // Empties the queue without stopping or starting anything; pushes are refused from then on.
    void DetachFromEntity(const Entity* entity);
    // The head is done: pops it and starts the next.
    void AdvanceQueue();
    // The two halves of that step as the order AI calls them: the head order is removed
    // (its routines stopped), then the new head begins.
    void CompleteCurrentOrder() { PopFrontOrder(); }
    void BeginCurrentOrder() { StartCurrentOrder(); }

    int GetCurrentOrderType() const;
    bool HasCurrentOrder() const;
    bool IsCurrentOrderAuto() const;
    // For an automatic head order, whether the ability's single-target action has a range
    // (the target may then be out of reach when the use is checked); false otherwise.
    bool IsAutoOrderWithRangedAbility(const IAbility* ability) const;
    const OrderSegment* GetFirstOrderSegment() const;
    const OrderSegment* GetFirstOrderSegmentWithTarget() const;
    const OrderSegment* GetLastOrderSegmentWithTarget() const;
    // The first queued segment whose formation direction was worked out when it was pushed
    // (the direction a formation carrying it out faces), or null.
    const OrderSegment* GetFormationDirectionSegment() const;
    Entity* GetLastOrderTarget() const;
    const SegmentList& GetSegments() const { return m_orderSegmentList; }
    // The queue itself, for callers that lay a queue out directly (a saved game, tests).
    SegmentList& GetSegments() { return m_orderSegmentList; }
    EntityDefName GetCurrentAbilityDefName() const;
    bool CanCurrentAbilityCollideWithTarget() const;

    // Starts the head: resets the order effects, starts the segment, then its routine.
    void StartCurrentOrder();
    void ResetOrderEffects();
    static void ResetEntityForNewOrder(Entity* entity);
    // A copy with its formation direction worked out (see the owner's formation).
    OrderSegment FixOrderSegment(const OrderSegment& segment, const OrderSegment* previous) const;
    // Two arbitrary moves in a row, the second leg longer than both of the ship's physics
    // distances and within 45 degrees of its heading: the ship may pass through the first.
    bool CanContinueIntoNextMove(const OrderSegment& segment) const;
    // The queue's part of the fast order update: let a ship pass through a point it may
    // continue from, and keep the formation direction of the first targeted segment.
    void PrepareFastUpdate();
    void FinishFastUpdate();
    // One fast order update of a living owner: the pass-through step, the mover's segments,
    // then, when the order AI may act this tick, the head's routine (a finished one advances
    // the queue, a running one takes its step), and the formation direction kept.
    void FastUpdate(float elapsedSeconds, bool mayAct);

    // The lines of the owner's order debug text: "Order: %s" per segment (an order kind
    // without a name by its number), "Ability Type: %s" for an ability order, and
    // "AutoAttackRange: %s" for an attacker.
    void GetDebugTextLines(DynamicVector<FixedString<256>>& lines) const;
    // The lines in white as one block over the owner in the main view.
    void DrawDebugText() const;

    void RememberPreAutoActionPosition();
    void SetPreAutoActionTarget(Entity* target, const GalaxyPositionOffset& offset);
    Vector3 GetPreAutoActionOffsetVector() const;
    GalaxyPosition GetPreAutoActionPosition() const;
    // The attack anchor: the place an attacker's automatic targets are measured from is the
    // pre-auto-action memory. Setting it re-remembers the owner's present place in its well.
    void SetAttackAnchor() { RememberPreAutoActionPosition(); }
    GalaxyPosition GetAttackAnchorPosition() const { return GetPreAutoActionPosition(); }

    // The routines' keys, "orderSegmentCount", "orderSegment" per segment, "preAutoActionTarget"
    // (a plain int), "preAutoActionOffset", "lastKnownFormationDirection".
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive);
    uint32_t ComputeCheckSum() const;

    Entity* GetOwner() const { return m_owner; }
    OrderAI& GetOrderAI() { return orderAI; }
    const OrderAI& GetOrderAI() const { return orderAI; }

    Entity* preAutoActionTarget = nullptr;
    GalaxyPositionOffset preAutoActionOffset;
    bool hasBeenDetachedFromEntity = false;
    Vector3 lastKnownFormationDirection;

private:
    bool ShouldResetPreAutoActionPosition(bool flag) const;
    // Stops the running order; a jump in progress keeps the head, aimed at the jump's target.
    bool StopOrders(bool resetPreAutoAction, OrderSegment& kept);
    void ClearOrderSegments(bool resetPreAutoAction);
    void PushTyped(int type, Entity* target, const Vector3& offset, bool append, int clearMode);

    Entity* m_owner;
    OrderAI orderAI;
    SegmentList m_orderSegmentList;
};

}  // namespace Zorv

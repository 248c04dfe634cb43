// The order queue of an entity that can be told what to do: the kinds of order, one queued
// order, and the queue whose head is the order being carried out. Here the queue's records
// and its head; the push operations, the order routines and the saved form come with the
// order execution.
#pragma once

#include "engine/datastructures/list.h"
#include "engine/math/galaxy_position.h"

namespace Zorv {

class Entity;

struct OrderType {
    enum Enum : int {
        NONE = 0,
        ATTACK = 1,
        ATTACKAUTO = 2,
        BOMB = 3,
        BOMBAUTO = 4,
        EXPLORE = 5,
        MOVETOLERANCE = 6,
        MOVEARBITRARY = 7,
        MOVEARBITRARYAUTO = 8,
        USETARGETABILITY = 9,
        USETARGETABILITYAUTO = 10,
        DOCK = 11,
        AUTODOCK = 12,
        LAUNCH = 13,
        FORCEHYPERSPACE = 14,
        EXITGRAVITYWELL = 15,
        Retreat = 16,
        ENVOYESPIONAGE = 17,
    };
};

// The automatic kinds: ATTACKAUTO, BOMBAUTO, MOVEARBITRARYAUTO, USETARGETABILITYAUTO,
// AUTODOCK and LAUNCH.
bool IsAutoOrderType(int type);

class IOrder {
public:
    class OrderSegment {
    public:
        Entity* m_owner = nullptr;
        int m_order = OrderType::NONE;
        float m_reachTolerance = 0.0f;
        bool m_willAcceptCloser = true;
        Vector3 m_offset;
        int abilityIndex = -1;
        GalaxyPosition destinationPos;
        Entity* m_exitGravityWellTarget = nullptr;
        Vector3 formationDirection;
        Entity* m_target = nullptr;
    };
    using OrderSegmentList = List<OrderSegment>;

    explicit IOrder(Entity* owner_) : owner(owner_) {}
    virtual ~IOrder() = default;
    IOrder(const IOrder&) = delete;
    IOrder& operator=(const IOrder&) = delete;

    // The head's order type; NONE for an empty queue.
    int GetCurrentOrderType() const;
    // The head of the queue, or null.
    const OrderSegment* GetFirstOrderSegment() const;
    bool IsCurrentOrderAuto() const { return IsAutoOrderType(GetCurrentOrderType()); }

    Entity* GetOwner() const { return owner; }

    Entity* owner;
    OrderSegmentList m_orderSegmentList;
};

}  // namespace Zorv

// What the ship production request commands ask of a ship builder (a factory module or a
// starbase with a ship-builder part): whether a request may be made, adding and removing
// requests, their count and price, the builder's pending request records, and the supply
// cost of a ship type, and the players' rally points. The commands answer it from the
// builders' own parts (GetCommandShipBuilderRequests); a test may set another.
#pragma once

#include "engine/math/vector.h"
#include "game/entity/entity_def.h"
#include "game/entity/support/price.h"

namespace Zorv {

class Entity;

struct ShipRequestKind {
    enum Enum : int { Titan = 0, CapitalShip, Frigate, Count };
};

// CanRequestShipStatus::Ok: the request may be made.
constexpr int kCanRequestShipStatusOk = 0;

class IShipBuilderRequests {
public:
    // The builder's status for a request of the kind (all three flags false).
    virtual int GetCanRequestShipStatus(Entity* builder, int kind, const EntityDefName& type, int playerIndex,
                                        int context) = 0;
    // The builder pays, books the slots and tells its owner.
    virtual void AddRequest(Entity* builder, int kind, const EntityDefName& type, int playerIndex) = 0;
    // Queued requests of the type for the player; in the user interface's context the
    // pending records count +1 for an add and -1 for a remove.
    virtual int GetNumRequests(Entity* builder, int kind, const EntityDefName& type, int playerIndex, int context) = 0;
    // Removes the newest matching request and refunds it; one of the three types is set.
    virtual void RemoveShipRequest(Entity* builder, const EntityDefName& titanType, const EntityDefName& capitalShipType,
                                   const EntityDefName& frigateType, int playerIndex) = 0;
    virtual Price GetShipRequestPrice(Entity* builder, const EntityDefName& type, int playerIndex, int context) = 0;
    virtual void AddPendingRequest(Entity* builder, const EntityDefName& type, int playerIndex, bool isAdd,
                                   bool isCapitalShipOrTitan) = 0;
    // Removes the first matching record.
    virtual void RemovePendingRequest(Entity* builder, const EntityDefName& type, int playerIndex, bool isAdd) = 0;
    // The slotCount of the ship definition's titan, capital-ship or frigate part.
    virtual float GetSupplySlotCount(int kind, const EntityDefName& type, int playerIndex) = 0;
    // The rally point of the player (0..9) at the builder: the target (none clears it), or
    // the target with an offset.
    virtual void SetRallyPoint(Entity* builder, int playerIndex, Entity* target) = 0;
    virtual void SetRallyPointWithOffset(Entity* builder, int playerIndex, Entity* target, const Vector3& offset) = 0;

protected:
    ~IShipBuilderRequests() = default;
};

void SetShipBuilderRequests(IShipBuilderRequests* requests);
IShipBuilderRequests* GetShipBuilderRequests();

}  // namespace Zorv

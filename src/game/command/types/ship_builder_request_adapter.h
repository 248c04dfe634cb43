// The ship builder operations the production, rally point and upgrade commands call, served by
// the builder's own IShipBuilder part. A replacement installed with SetShipBuilderRequests
// (the command tests' bookkeeping double) takes its place while it is installed.
#pragma once

#include "game/entity/interfaces/ships/ship_builder_requests.h"

namespace Zorv {

class ShipBuilderRequestAdapter : public IShipBuilderRequests {
public:
    int GetCanRequestShipStatus(Entity* builder, int kind, const EntityDefName& type, int playerIndex,
                                int context) override;
    void AddRequest(Entity* builder, int kind, const EntityDefName& type, int playerIndex) override;
    int GetNumRequests(Entity* builder, int kind, const EntityDefName& type, int playerIndex, int context) override;
    void RemoveShipRequest(Entity* builder, const EntityDefName& titanType, const EntityDefName& capitalShipType,
                           const EntityDefName& frigateType, int playerIndex) override;
    // The price of one more request of the type (whatever its kind) for the player.
    Price GetShipRequestPrice(Entity* builder, const EntityDefName& type, int playerIndex, int context) override;
    void AddPendingRequest(Entity* builder, const EntityDefName& type, int playerIndex, bool isAdd,
                           bool isCapitalShipOrTitan) override;
    void RemovePendingRequest(Entity* builder, const EntityDefName& type, int playerIndex, bool isAdd) override;
    float GetSupplySlotCount(int kind, const EntityDefName& type, int playerIndex) override;
    void SetRallyPoint(Entity* builder, int playerIndex, Entity* target) override;
    void SetRallyPointWithOffset(Entity* builder, int playerIndex, Entity* target, const Vector3& offset) override;
};

// The installed replacement, else the adapter to the builders' own part.
IShipBuilderRequests& GetCommandShipBuilderRequests();

}  // namespace Zorv

/*
 * Queues or cancels one ship build and shows its expected effect on the sending machine until the
 * command runs. OnSend pushes predicted changes in price, supply and slots onto queues held by the
 * active player and marks a pending request at the builder. OnLocalExecute clears that mark and
 * drops the oldest entry of the same queues, while Execute makes the real change through the ship
 * builder requests. The pushes and pops must stay paired queue by queue, or the predicted figures
 * drift. The kind and isAdd given to the constructor choose the branches throughout.
 */
#include "game/command/types/ship_request_commands.h"

#include "engine/debug/assert.h"
#include "game/command/command_sender_check.h"
#include "game/command/types/ship_builder_request_adapter.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Context argument of the ship builder requests: Execute asks as the simulation, OnSend as the
// user interface.
constexpr int kSimulation = 0;
constexpr int kUserInterface = 1;

// Null when there is no galaxy or player system, when the active index is not a normal player's,
// or when that player has no player part. OnSend and OnLocalExecute both go through here, so
// without an active player neither touches the prediction queues.
IPlayer* ActivePlayer(Galaxy* galaxy) {
    PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    if (players == nullptr || !CommandSender::IsNormalPlayerIndex(players->GetActivePlayerIndex())) return nullptr;
    Entity* player = players->GetPlayer(players->GetActivePlayerIndex());
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

}  // namespace

// Reading and writing both take the key from here, so a type written by one kind of command is
// found again only by a command of the same kind. Frigate is the default case.
const Char* ShipRequestCommand::TypeKey() const {
    switch (kind) {
        case ShipRequestKind::Titan: return u"titanType";
        case ShipRequestKind::CapitalShip: return u"capitalShipType";
        default: return u"frigateType";
    }
}

void ShipRequestCommand::ReadContents(Archive& archive) {
    archive.ReadInt(u"shipBuilderID", shipBuilderID);
    archive.ReadInt(u"requestingPlayerIndex", requestingPlayerIndex);
    archive.ReadSingleLine(TypeKey(), shipType);
}

void ShipRequestCommand::WriteContents(Archive& archive) {
    archive.WriteInt(u"shipBuilderID", shipBuilderID);
    archive.WriteInt(u"requestingPlayerIndex", requestingPlayerIndex);
    archive.WriteSingleLine(TypeKey(), shipType);
}

// The sender is checked against the requesting player, not against the builder's owner, because a
// player may build at another player's builder.
void ShipRequestCommand::Execute(Galaxy* galaxy) {
    if (!CommandSender::CheckActingPlayer(*this, requestingPlayerIndex)) return;
    Entity* builder = galaxy != nullptr ? galaxy->FindEntityById(shipBuilderID) : nullptr;
    if (builder == nullptr) return;
    ZV_ASSERT_MSG(builder->GetIShipBuilderPtr() != nullptr, u"shipBuilder->GetIShipBuilderPtr() != 0");
    IShipBuilderRequests* requests = &GetCommandShipBuilderRequests();
    if (builder->GetIShipBuilderPtr() == nullptr || requests == nullptr) return;
    if (isAdd) {
        // Asked afresh at execution: the answer OnSend got belongs to the moment of sending, and
        // the simulation may have changed since. A refused request is dropped without any change.
        if (requests->GetCanRequestShipStatus(builder, kind, shipType, requestingPlayerIndex, kSimulation) ==
            kCanRequestShipStatusOk) {
            requests->AddRequest(builder, kind, shipType, requestingPlayerIndex);
        }
        return;
    }
    // With no matching request left, for example because it was finished or cancelled before this
    // command ran, there is nothing to remove.
    if (requests->GetNumRequests(builder, kind, shipType, requestingPlayerIndex, kSimulation) >= 1) {
        const EntityDefName none;
        // The call has one type parameter per kind. Only the one matching this command's kind is
        // filled and the other two get a default-constructed name.
        requests->RemoveShipRequest(builder, kind == ShipRequestKind::Titan ? shipType : none,
                                    kind == ShipRequestKind::CapitalShip ? shipType : none,
                                    kind == ShipRequestKind::Frigate ? shipType : none, requestingPlayerIndex);
    }
}

// Changes only predictions and pending marks, never the real request queue. The figures start at
// zero and are pushed even when they stay zero.
void ShipRequestCommand::OnSend(Galaxy* galaxy) {
    Entity* builder = galaxy != nullptr ? galaxy->FindEntityById(shipBuilderID) : nullptr;
    IShipBuilderRequests* requests = &GetCommandShipBuilderRequests();
    Price price;
    float supply = 0.0f;
    int capitalShipSlots = 0;
    if (isAdd) {
        capitalShipSlots = kind == ShipRequestKind::CapitalShip ? 1 : 0;
        if (builder != nullptr && requests != nullptr) {
            const bool ok = requests->GetCanRequestShipStatus(builder, kind, shipType, requestingPlayerIndex,
                                                              kUserInterface) == kCanRequestShipStatusOk;
            // Price and status are read before the pending request is added, so this request does
            // not count in its own price. A refused request leaves the price at zero.
            if (ok) price = requests->GetShipRequestPrice(builder, shipType, requestingPlayerIndex, kUserInterface);
            if (IsCapitalShipOrTitan()) {
                requests->AddPendingRequest(builder, shipType, requestingPlayerIndex, true, true);
                // The supply is booked whether or not the request may be made.
                supply = requests->GetSupplySlotCount(kind, shipType, requestingPlayerIndex);
                if (kind == ShipRequestKind::Titan) capitalShipSlots = 2;
            } else {
                // Unlike the larger ships, a frigate that may not be requested books no supply,
                // and the zero is still pushed below.
                if (ok) supply = requests->GetSupplySlotCount(kind, shipType, requestingPlayerIndex);
                requests->AddPendingRequest(builder, shipType, requestingPlayerIndex, true, false);
            }
        }
        // The queues hold changes to the player's resources, so a cost goes in as a negative
        // number: a price of 300 credits is pushed as -300.
        price = Price(-price.credits, -price.metal, -price.crystal);
    } else {
        if (builder != nullptr && requests != nullptr) {
            // The count decides whether a refund is predicted: one queued frigate gives 1 > 0 and
            // a refund, one queued titan gives 1 > 1 and none, two queued titans give 2 > 1 and a
            // refund.
            const int count = requests->GetNumRequests(builder, kind, shipType, requestingPlayerIndex, kUserInterface);
            // The one under construction is not refunded in full: cancelling the only capital
            // ship or titan predicts no refund.
            if (count > (IsCapitalShipOrTitan() ? 1 : 0)) {
                price = requests->GetShipRequestPrice(builder, shipType, requestingPlayerIndex, kUserInterface);
            }
            requests->AddPendingRequest(builder, shipType, requestingPlayerIndex, false, IsCapitalShipOrTitan());
        }
        // Supply is given back, hence the minus sign: a ship that takes 5 slots is pushed as -5.
        // This needs no builder and does not depend on the count above.
        if (requests != nullptr) supply = -requests->GetSupplySlotCount(kind, shipType, requestingPlayerIndex);
        capitalShipSlots = -1;
    }
    IPlayer* local = ActivePlayer(galaxy);
    if (local == nullptr) return;
    // One entry goes into each resource queue for each command sent, whatever its amount. Skipping
    // a zero would make the later PopOldest remove the entry of another command still travelling.
    local->GetResourceUIValue(Resource::Metal).Push(price.metal);
    local->GetResourceUIValue(Resource::Credits).Push(price.credits);
    local->GetResourceUIValue(Resource::Crystal).Push(price.crystal);
    PlayerEconomyShipSlots& slots = local->shipSlots;
    // This test must stay the same as the one in OnLocalExecute, so that each command pops the
    // queues it pushed to.
    if (IsCapitalShipOrTitan()) {
        slots.supplySlotsUsedByCapitalShipsQueue.Push(supply);
        slots.usedCapitalShipSlotsQueue.Push(capitalShipSlots);
    } else {
        slots.supplySlotsUsedByFrigatesQueue.Push(supply);
    }
}

// Ends the prediction made by OnSend. It does not look at whether Execute accepted the request,
// since the entries were pushed in either case.
void ShipRequestCommand::OnLocalExecute(Galaxy* galaxy) {
    Entity* builder = galaxy != nullptr ? galaxy->FindEntityById(shipBuilderID) : nullptr;
    IShipBuilderRequests* requests = &GetCommandShipBuilderRequests();
    if (builder != nullptr && requests != nullptr) {
        requests->RemovePendingRequest(builder, shipType, requestingPlayerIndex, isAdd);
    }
    IPlayer* local = ActivePlayer(galaxy);
    if (local == nullptr) return;
    // No entry is matched to its command. Dropping the oldest one is right as long as commands
    // come back in the order they were sent.
    for (int r : {Resource::Metal, Resource::Credits, Resource::Crystal}) local->GetResourceUIValue(r).PopOldest();
    PlayerEconomyShipSlots& slots = local->shipSlots;
    if (IsCapitalShipOrTitan()) {
        slots.supplySlotsUsedByCapitalShipsQueue.PopOldest();
        slots.usedCapitalShipSlotsQueue.PopOldest();
    } else {
        slots.supplySlotsUsedByFrigatesQueue.PopOldest();
    }
}

}  // namespace Zorv

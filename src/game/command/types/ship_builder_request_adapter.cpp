/*
 * Carries ship requests from commands to the builder part of an entity, choosing the titan,
 * capital ship or frigate call by the given kind. A missing entity or part is tolerated
 * throughout: questions get a neutral answer and changes do nothing. Pending requests form a pair,
 * where one method books a record on the builder and the other searches the builder's records
 * before withdrawing it. Callers reach these methods through GetCommandShipBuilderRequests, which
 * prefers an installed implementation over the adapter defined here.
 */
#include "game/command/types/ship_builder_request_adapter.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/ships/ship_builder.h"

namespace Zorv {

namespace {

// Folds a missing entity into a null part, so callers need a single test, which they must make
// before using the result.
IShipBuilder* BuilderPart(Entity* builder) { return builder != nullptr ? builder->GetIShipBuilderPtr() : nullptr; }

// Any number other than UI counts as Simulation, so a stray integer from a caller is never cast
// into the enumeration.
UISimulationContext::Enum ToContext(int context) {
    return context == UISimulationContext::UI ? UISimulationContext::UI : UISimulationContext::Simulation;
}

// The kind of a ship definition name: the first of titan, capital ship and frigate it is
// defined as; -1 when it names no ship.
int KindOf(const EntityDefName& type) {
    for (int kind : {ShipKind::Titan, ShipKind::CapitalShip, ShipKind::Frigate}) {
        if (GetShipDefinitionValues(type, kind).found) return kind;
    }
    // GetShipRequestPrice tests this as kind < 0, so no ShipKind value may be negative.
    return -1;
}

}  // namespace

// An unknown kind and a missing builder part both answer NoPlayerOwner, so a caller cannot tell
// these cases from a refusal the builder itself gives with that status.
int ShipBuilderRequestAdapter::GetCanRequestShipStatus(Entity* builder, int kind, const EntityDefName& type,
                                                       int playerIndex, int context) {
    IShipBuilder* part = BuilderPart(builder);
    if (part == nullptr) return CanRequestShipStatus::NoPlayerOwner;
    const UISimulationContext::Enum c = ToContext(context);
    switch (kind) {
        case ShipRequestKind::Titan:
            return part->GetCanRequestShipStatusForTitan(type, playerIndex, false, false, false, c);
        case ShipRequestKind::CapitalShip:
            return part->GetCanRequestShipStatusForCapitalShip(type, playerIndex, false, false, false, c);
        case ShipRequestKind::Frigate:
            return part->GetCanRequestShipStatusForFrigate(type, playerIndex, false, false, false, c);
        default: return CanRequestShipStatus::NoPlayerOwner;
    }
}

// An unknown kind adds nothing and is not reported; a caller that needs to know must ask for the
// status first.
void ShipBuilderRequestAdapter::AddRequest(Entity* builder, int kind, const EntityDefName& type, int playerIndex) {
    IShipBuilder* part = BuilderPart(builder);
    if (part == nullptr) return;
    switch (kind) {
        case ShipRequestKind::Titan: part->AddTitanRequest(type, playerIndex); break;
        case ShipRequestKind::CapitalShip: part->AddCapitalShipRequest(type, playerIndex); break;
        case ShipRequestKind::Frigate: part->AddFrigateRequest(type, playerIndex); break;
        default: break;
    }
}

int ShipBuilderRequestAdapter::GetNumRequests(Entity* builder, int kind, const EntityDefName& type, int playerIndex,
                                              int context) {
    IShipBuilder* part = BuilderPart(builder);
    if (part == nullptr) return 0;
    const UISimulationContext::Enum c = ToContext(context);
    switch (kind) {
        case ShipRequestKind::Titan: return part->GetNumTitanRequests(type, playerIndex, c);
        case ShipRequestKind::CapitalShip: return part->GetNumCapitalShipRequests(type, playerIndex, c);
        case ShipRequestKind::Frigate: return part->GetNumFrigateRequests(type, playerIndex, c);
        default: return 0;
    }
}

// Here the kind is expressed by which of the three names is filled in, not by a number; they are
// passed on unchanged for the builder to sort out.
void ShipBuilderRequestAdapter::RemoveShipRequest(Entity* builder, const EntityDefName& titanType,
                                                  const EntityDefName& capitalShipType,
                                                  const EntityDefName& frigateType, int playerIndex) {
    if (IShipBuilder* part = BuilderPart(builder)) part->RemoveRequest(titanType, capitalShipType, frigateType, playerIndex);
}

// The caller gives one name without its kind, so KindOf finds the kind and the name goes into the
// matching one of three parameters. A frigate's name, for instance, is passed as none, none, type.
// A name that is no ship gives a default Price, as does a missing builder.
Price ShipBuilderRequestAdapter::GetShipRequestPrice(Entity* builder, const EntityDefName& type, int playerIndex,
                                                     int context) {
    IShipBuilder* part = BuilderPart(builder);
    const int kind = KindOf(type);
    if (part == nullptr || kind < 0) return Price();
    const EntityDefName none;
    return part->GetRequestPrice(kind == ShipKind::Titan ? type : none, kind == ShipKind::CapitalShip ? type : none,
                                 kind == ShipKind::Frigate ? type : none, playerIndex, false, ToContext(context));
}

void ShipBuilderRequestAdapter::AddPendingRequest(Entity* builder, const EntityDefName& type, int playerIndex,
                                                  bool isAdd, bool isCapitalShipOrTitan) {
    if (IShipBuilder* part = BuilderPart(builder)) part->AddFakeRequest(type, playerIndex, isAdd, isCapitalShipOrTitan);
}

// The caller does not know whether the record was booked as a capital ship or titan, so that flag
// is read from the record found by type, player and isAdd.
void ShipBuilderRequestAdapter::RemovePendingRequest(Entity* builder, const EntityDefName& type, int playerIndex,
                                                     bool isAdd) {
    IShipBuilder* part = BuilderPart(builder);
    if (part == nullptr) return;
    // Only a record this machine booked is withdrawn: a builder that was missing when the
    // command was sent has none.
    for (const FakeRequest& f : part->GetFakeRequests()) {
        if (f.type == type && f.playerIndex == playerIndex && f.isAdd == isAdd) {
            part->RemoveFakeRequest(type, playerIndex, isAdd, f.isCapitalShipOrTitan);
            // One call makes one removal, so two equal bookings need two calls. Leaving at once
            // also keeps the loop from walking on over records the removal may have changed.
            return;
        }
    }
}

// The figure comes from the ship's definition alone, so no builder is needed.
float ShipBuilderRequestAdapter::GetSupplySlotCount(int kind, const EntityDefName& type, int) {
    return GetShipDefinitionValues(type, kind).slotCount;
}

void ShipBuilderRequestAdapter::SetRallyPoint(Entity* builder, int playerIndex, Entity* target) {
    if (IShipBuilder* part = BuilderPart(builder)) part->SetRallyTarget(playerIndex, target);
}

void ShipBuilderRequestAdapter::SetRallyPointWithOffset(Entity* builder, int playerIndex, Entity* target,
                                                        const Vector3& offset) {
    if (IShipBuilder* part = BuilderPart(builder)) part->SetRallyPointWithOffset(playerIndex, target, offset);
}

// The installed implementation is looked up on every call, so one installed later takes over from
// the next call on; a caller that keeps the reference would miss the change. The adapter is
// created once, on the first call, and shared afterwards; it holds no builder, since each method
// is given its own.
IShipBuilderRequests& GetCommandShipBuilderRequests() {
    static ShipBuilderRequestAdapter adapter;
    IShipBuilderRequests* installed = GetShipBuilderRequests();
    return installed != nullptr ? *installed : adapter;
}

}  // namespace Zorv

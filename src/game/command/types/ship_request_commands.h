// The six commands that queue and cancel ship builds at a ship builder, for the requesting
// player (who pays and will own the ship; the builder may be another player's). While one
// travels, the sending machine shows its price, supply and capital-ship slots.
#pragma once

#include "game/command/command.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/ships/ship_builder_requests.h"

namespace Zorv {

class ShipRequestCommand : public Command {
public:
    // "shipBuilderID", "requestingPlayerIndex", then the ship type under its kind's key.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    void Execute(Galaxy* galaxy) override;
    void OnSend(Galaxy* galaxy) override;
    void OnLocalExecute(Galaxy* galaxy) override;

    int shipBuilderID = -1;
    int requestingPlayerIndex = -1;
    EntityDefName shipType;

protected:
    ShipRequestCommand(int id, int kind_, bool isAdd_) : Command(id), kind(kind_), isAdd(isAdd_) {}

private:
    bool IsCapitalShipOrTitan() const { return kind != ShipRequestKind::Frigate; }
    const Char* TypeKey() const;

    int kind;
    bool isAdd;
};

template <int Id, int Kind, bool IsAdd>
class ShipRequestCommandOf : public ShipRequestCommand {
public:
    ShipRequestCommandOf() : ShipRequestCommand(Id, Kind, IsAdd) {}
};

using AddTitanRequestCommand = ShipRequestCommandOf<CommandId::AddTitanRequest, ShipRequestKind::Titan, true>;
using RemoveTitanRequestCommand = ShipRequestCommandOf<CommandId::RemoveTitanRequest, ShipRequestKind::Titan, false>;
using AddCapitalShipRequestCommand =
    ShipRequestCommandOf<CommandId::AddCapitalShipRequest, ShipRequestKind::CapitalShip, true>;
using RemoveCapitalShipRequestCommand =
    ShipRequestCommandOf<CommandId::RemoveCapitalShipRequest, ShipRequestKind::CapitalShip, false>;
using AddFrigateRequestCommand = ShipRequestCommandOf<CommandId::AddFrigateRequest, ShipRequestKind::Frigate, true>;
using RemoveFrigateRequestCommand =
    ShipRequestCommandOf<CommandId::RemoveFrigateRequest, ShipRequestKind::Frigate, false>;

}  // namespace Zorv

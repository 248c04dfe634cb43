// A cargo ship stand-in: owner, minor faction, outlaw and cargo parts.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/cargo_ship.h"

namespace Zorv::Testing {

// Builds a cargo ship entity from four parts, each constructed with a pointer to this same object
// as its entity.
class CargoTestShip : public Entity, public IPlayerOwned, public IMinorFactionOwned, public IOutlaw, public ICargoShip {
public:
    // Only the cargo part receives def; when it is left out, that part is constructed with a null
    // definition.
    explicit CargoTestShip(const ICargoShipDef* def = nullptr)
        : IPlayerOwned(this), IMinorFactionOwned(this), IOutlaw(this), ICargoShip(this, def) {}
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(Outlaw, IOutlaw)
    ZV_ENTITY_PART(CargoShip, ICargoShip)
};

}  // namespace Zorv::Testing

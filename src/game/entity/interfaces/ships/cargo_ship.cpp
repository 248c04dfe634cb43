#include "game/entity/interfaces/ships/cargo_ship.h"

#include "game/entity/entity.h"

namespace Zorv {

bool IsCargoShipEntity(const Entity* entity) {
    const ICargoShip* cargoShip = entity != nullptr ? entity->GetICargoShipPtr() : nullptr;
    return cargoShip != nullptr && cargoShip->cargoType != -1;
}

}  // namespace Zorv

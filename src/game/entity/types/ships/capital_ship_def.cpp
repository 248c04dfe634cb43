/*
 * Instantiates the capital ship definition template that the header declares extern.
 */
#include "game/entity/types/ships/capital_ship_def.h"

namespace Zorv {

template class LargeShipDef<ICapitalShipDefinition, 10, true, true>;

}  // namespace Zorv

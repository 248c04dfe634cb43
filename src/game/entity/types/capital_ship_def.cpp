/*
 * Instantiates the large ship definition template for capital ships, explicitly.
 */
#include "game/entity/types/capital_ship_def.h"

namespace Zorv {

template class LargeShipDef<ICapitalShipDefinition, 10, true, true>;

}  // namespace Zorv

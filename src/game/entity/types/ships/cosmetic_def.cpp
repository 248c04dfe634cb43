/*
 * Instantiates the cosmetic ship definition template that the header declares extern.
 */
#include "game/entity/types/ships/cosmetic_def.h"

namespace Zorv {

template class LargeShipDef<ITitanDefinition, 50, false, false>;

}  // namespace Zorv

/*
 * Instantiates the titan's LargeShipDef once, matching the header's extern template declaration.
 */
#include "game/entity/types/ships/titan_def.h"

namespace Zorv {

template class LargeShipDef<ITitanDefinition, 50, true, true>;

}  // namespace Zorv

// The definition of a capital ship type.
#pragma once

#include "game/entity/interfaces/ships/capital_ship_definition.h"
#include "game/entity/types/ships/large_ship_def.h"

namespace Zorv {

extern template class LargeShipDef<ICapitalShipDefinition, 10, true, true>;

class CapitalShipDef : public LargeShipDef<ICapitalShipDefinition, 10, true, true> {
public:
    ICapitalShipDefinition& GetCapitalShipSection() { return shipSection; }
};

}  // namespace Zorv

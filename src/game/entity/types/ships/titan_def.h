// The definition of a titan type: the capital ship's layout with the titan section and a
// changeable mesh of up to fifty flair effects.
#pragma once

#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/types/ships/large_ship_def.h"

namespace Zorv {

extern template class LargeShipDef<ITitanDefinition, 50, true, true>;

class TitanDef : public LargeShipDef<ITitanDefinition, 50, true, true> {
public:
    ITitanDefinition& GetTitanSection() { return shipSection; }
};

}  // namespace Zorv

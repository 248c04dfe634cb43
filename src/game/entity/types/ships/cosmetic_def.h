// The definition of a cosmetic ship type: the titan's layout without planet bombing and squads.
#pragma once

#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/types/ships/large_ship_def.h"

namespace Zorv {

extern template class LargeShipDef<ITitanDefinition, 50, false, false>;

class CosmeticDef : public LargeShipDef<ITitanDefinition, 50, false, false> {
public:
    ITitanDefinition& GetTitanSection() { return shipSection; }
};

}  // namespace Zorv

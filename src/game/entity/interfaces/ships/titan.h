// The titan part of an entity: here only the summed value of an upgrade property over the
// titan's upgrades, which levels the titan's abilities.
#pragma once

#include "game/entity/support/entity_enums.h"

namespace Zorv {

class ITitan {
public:
    virtual ~ITitan() = default;
    virtual float GetUpgradePropertyValue(TitanUpgradePropertyType::Enum property) const = 0;
};

}  // namespace Zorv

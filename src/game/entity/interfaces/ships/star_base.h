// The starbase part of an entity: here only the summed value of an upgrade property over the
// starbase's upgrades, which levels the starbase's abilities.
#pragma once

#include "game/entity/support/entity_enums.h"

namespace Zorv {

class IStarBase {
public:
    virtual ~IStarBase() = default;
    virtual float GetUpgradePropertyValue(StarBaseUpgradePropertyType::Enum property) const = 0;
};

}  // namespace Zorv

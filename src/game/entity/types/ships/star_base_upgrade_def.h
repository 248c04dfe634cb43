// The definition of a starbase upgrade line.
#pragma once

#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/types/ships/upgrade_line_def.h"

namespace Zorv {

class StarBaseUpgradeDef : public UpgradeLineDef<IStarBaseUpgradeDef> {};

}  // namespace Zorv

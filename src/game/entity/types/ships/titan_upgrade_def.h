// The definition of a titan upgrade line.
#pragma once

#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/types/ships/upgrade_line_def.h"

namespace Zorv {

class TitanUpgradeDef : public UpgradeLineDef<ITitanUpgradeDef> {};

}  // namespace Zorv

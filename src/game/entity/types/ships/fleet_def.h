// The definition of fleets: the cohesion range a new fleet starts with.
#pragma once

#include "game/entity/entity_def.h"
#include "game/entity/interfaces/motion/motion_definitions.h"

namespace Zorv {

class FleetDef : public EntityDef {
public:
    void ReadContents(Archive& archive) override { fleet.ReadContents(archive); }
    void WriteContents(Archive& archive) override { fleet.WriteContents(archive); }

    IFleetDefinition fleet;
};

}  // namespace Zorv

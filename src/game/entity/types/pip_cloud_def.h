// The definition of the PipCloud entity type: its pip cloud part, at the file's top level.
#pragma once

#include "game/entity/entity_def.h"
#include "game/entity/interfaces/pip_cloud_definition.h"

namespace Zorv {

class PipCloudDef : public EntityDef {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    IPipCloudDef pipCloud;
};

}  // namespace Zorv

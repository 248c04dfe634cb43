// The definition of debris: how a piece of wreckage drifts, and its shadow range.
#pragma once

#include "game/entity/entity_def.h"
#include "game/entity/interfaces/presentation_definitions.h"
#include "game/entity/interfaces/ships/unit_definitions.h"

namespace Zorv {

class DebrisDef : public EntityDef {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io) {
        debris.Transfer(io);
        render.Transfer(io);
    }

    IDebrisDef debris;
    IRenderDefinition render;
};

}  // namespace Zorv

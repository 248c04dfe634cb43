// The definition of the EmpireWindowNode entity type: the icon of the hyperspace node.
#pragma once

#include "engine/window/brush_ref.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class EmpireWindowNodeDef : public EntityDef {
public:
    // "hyperspaceNodeIcon", one line.
    void ReadContents(Archive& archive) override { archive.ReadSingleLine(u"hyperspaceNodeIcon", hyperspaceNodeIcon); }
    void WriteContents(Archive& archive) override {
        archive.WriteSingleLine(u"hyperspaceNodeIcon", hyperspaceNodeIcon);
    }

    BrushRef hyperspaceNodeIcon;
};

}  // namespace Zorv

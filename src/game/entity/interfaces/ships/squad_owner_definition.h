// The squad section of carriers: four squad types and the antimatter one full squad costs.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class ISquadOwnerDefinition {
public:
    static constexpr int kNumSquadTypes = 4;

    void ReadContents(Archive& archive) { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) { TransferWrite(*this, archive); }
    // For each type in turn "squadTypeEntityDef:%d" then "squadAntiMatterCost:%d".
    template <class Io>
    void Transfer(Io& io) {
        for (int i = 0; i < kNumSquadTypes; ++i) {
            FixedString<64> label;
            label.Format(u"squadTypeEntityDef:%d", i);
            io.SingleLine(label.CStr(), squadTypeEntityDefs[i]);
            label.Format(u"squadAntiMatterCost:%d", i);
            io.Float(label.CStr(), squadAntiMatterCosts[i]);
        }
    }

    EntityDefName squadTypeEntityDefs[kNumSquadTypes];  // empty: the type is not available
    float squadAntiMatterCosts[kNumSquadTypes] = {0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Zorv

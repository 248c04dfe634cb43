// The ability section of a definition: the ability definitions of the five ability slots.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class IAbilityContainerDef : public Archivable {
public:
    static constexpr int MaxNumAbilities = 5;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    // "ability:0" .. "ability:4", one name each (empty for an empty slot); no count is stored.
    template <class Io>
    void Transfer(Io& io) {
        for (int i = 0; i < MaxNumAbilities; ++i) {
            FixedString<32> label;
            label.Format(u"ability:%d", i);
            io.SingleLine(label.CStr(), abilities[i]);
        }
    }

    EntityDefName abilities[MaxNumAbilities];
};

}  // namespace Zorv

// One float modifier of a buff definition: a kind and a signed fraction per ability level.
#pragma once

#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/buffs/buff_level_float_table.h"

namespace Zorv {

class BuffEntityModifier : public Archivable {
public:
    BuffEntityModifier() = default;
    BuffEntityModifier(const BuffEntityModifier&) = default;
    BuffEntityModifier& operator=(const BuffEntityModifier&) = default;

    // "buffEntityModifierType" by name, then "value" as a nested level table.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Enum(u"buffEntityModifierType", buffEntityModifierType, BuffEntityModifierType::kNames);
        io.Object(u"value", value);
    }

    BuffEntityModifierType::Enum buffEntityModifierType = BuffEntityModifierType::Invalid;
    BuffLevelFloatTable value;
};

// The multiplier a summed modifier s stands for: 1 + s when s is 0 or more, else 1 / (1 - s)
// (so +0.5 gives 1.5 and -0.5 gives 1 / 1.5).
inline float GetModifierScalar(float sum) { return sum >= 0.0f ? 1.0f + sum : 1.0f / (1.0f - sum); }

}  // namespace Zorv

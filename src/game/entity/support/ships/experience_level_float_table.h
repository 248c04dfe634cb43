// One float per experience level of a unit, given by its level-0 value and its increase per
// level; stored as a nested object of two floats.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

namespace GameConstants {
constexpr int MAX_NUM_EXPERIENCE_LEVELS = 10;
}

class ExperienceLevelFloatTable : public Archivable {
public:
    ExperienceLevelFloatTable() = default;
    ExperienceLevelFloatTable(float start, float increase) : startValue(start), valueIncreasePerLevel(increase) {}

    // start + level x increase in single precision; a level outside 0..9 is reported and the
    // straight line is extrapolated.
    float GetValueAtLevel(int level) const;
    float GetValue(int level) const { return GetValueAtLevel(level); }

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"StartValue", startValue);
        io.Float(u"ValueIncreasePerLevel", valueIncreasePerLevel);
    }

    float startValue = -1.0f;
    float valueIncreasePerLevel = -1.0f;
};

}  // namespace Zorv

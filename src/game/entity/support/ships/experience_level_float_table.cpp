/*
 * Puts a level on a straight line: start 10 and increase 2.5 give level 4 the value 4 x 2.5 + 10 =
 * 20.
 */
#include "game/entity/support/ships/experience_level_float_table.h"

#include "engine/debug/assert.h"

namespace Zorv {

float ExperienceLevelFloatTable::GetValueAtLevel(int level) const {
    ZV_ASSERT_MSG(level >= 0, u"iLevel >= 0");
    ZV_ASSERT_MSG(level < GameConstants::MAX_NUM_EXPERIENCE_LEVELS,
                  u"iLevel < GameConstants::MAX_NUM_EXPERIENCE_LEVELS");
    const float scaled = static_cast<float>(level) * valueIncreasePerLevel;
    return scaled + startValue;
}

}  // namespace Zorv

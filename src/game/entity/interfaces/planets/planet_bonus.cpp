/*
 * Turns one random draw into the artifact level a bonus needs, spreading the draw evenly over the
 * definition's inclusive level range.
 */
#include "game/entity/interfaces/planets/planet_bonus.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"

namespace Zorv {

int IPlanetBonus::LevelForDraw(int lo, int hi, float r) {
    // The + 1 gives hi a full share: for 1 to 3, a draw of 0.5 yields 1 + 1 = 2. The min matters
    // for a draw of exactly 1, which would otherwise yield 4.
    return std::min(lo + Math::FloatToInt(r * static_cast<float>(hi - lo + 1)), hi);
}

void IPlanetBonus::RollUpgradeLevelNeeded(RandomStream& stream) {
    // Without a definition both bounds are 0, so the level becomes 0, yet one draw is still taken
    // from the stream.
    const int lo = definition != nullptr ? definition->minUpgradeLevelNeeded : 0;
    const int hi = definition != nullptr ? definition->maxUpgradeLevelNeeded : 0;
    ZV_ASSERT_MSG(hi >= lo, u"maxV >= minV");
    upgradeLevelNeeded = LevelForDraw(lo, hi, stream.GetRandomFloat());
}

}  // namespace Zorv

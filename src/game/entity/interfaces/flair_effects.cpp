/*
 * Draws a random delay between 0 and the given largest, or 0 without a core.
 */
#include "game/entity/interfaces/flair_effects.h"

#include "engine/core/core.h"

namespace Zorv {

float DrawFlairStartDelay(float largestStartDelay) {
    if (g_Core == nullptr) return 0.0f;
    return g_Core->GetRandomStream(1).GetRandomFloat(0.0f, largestStartDelay);
}

}  // namespace Zorv

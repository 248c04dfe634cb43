/*
 * Builds the toggle on the first call, independent of static initialization order.
 */
#include "game/research/research_debug_toggles.h"

namespace Zorv {

BoolDebugMenuItem& GetInstantBuildTimesToggle() {
    static BoolDebugMenuItem toggle(u"Instant Build Times", false);
    return toggle;
}

}  // namespace Zorv

#include "game/debug/entity_debug_toggles.h"

namespace Zorv {

BoolDebugMenuItem& GetForceShowSimulationValuesToggle() {
    static BoolDebugMenuItem toggle(u"Force show simulation values", false);
    return toggle;
}

BoolDebugMenuItem& GetHyperspaceDisabledToggle() {
    static BoolDebugMenuItem toggle(u"Hyperspace Disabled", false);
    return toggle;
}

}  // namespace Zorv

/*
 * Holds the debug switches as function-local statics: the first call of a getter builds its
 * switch, and later calls return the same object, so a flip in the menu is seen by whoever reads
 * the switch next. IsSimulationDebugSwitchOn lays the network rule over the raw value.
 */
#include "game/core/simulation_debug_values.h"

#include "game/core/game_session.h"

namespace Zorv {

void SimulationDebugToggle::Activate(bool increment) {
    if (onActivate != nullptr) {
        // The hook runs instead of the flip, so the value stays as it was unless the hook calls
        // Flip. A hook that called Activate would enter itself again without end.
        onActivate(*this, increment);
    } else {
        Flip(increment);
    }
}

BoolDebugMenuItem& GetUseOptimizationsToggle() {
    static BoolDebugMenuItem toggle(u"Use Optimizations", true);
    return toggle;
}

BoolDebugMenuItem& GetAllEntitiesVisibleToggle() {
    static BoolDebugMenuItem toggle(u"All Entities Visible", false);
    return toggle;
}

SimulationDebugToggle& GetAllEntitiesDetectedToggle() {
    static SimulationDebugToggle toggle(u"All Entities Detected", false);
    return toggle;
}

BoolDebugMenuItem& GetInfiniteAntiMatterToggle() {
    static BoolDebugMenuItem toggle(u"Infinite AntiMatter", false);
    return toggle;
}

BoolDebugMenuItem& GetAIDisabledToggle() {
    static BoolDebugMenuItem toggle(u"AI Disabled", false);
    return toggle;
}

BoolDebugMenuItem& GetAIAlwaysAcceptAlliancesToggle() {
    static BoolDebugMenuItem toggle(u"AI Always Accept Alliances", false);
    return toggle;
}

BoolDebugMenuItem& GetForceShowSimulationValuesToggle() {
    static BoolDebugMenuItem toggle(u"Force show simulation values", false);
    return toggle;
}

BoolDebugMenuItem& GetHyperspaceDisabledToggle() {
    static BoolDebugMenuItem toggle(u"Hyperspace Disabled", false);
    return toggle;
}

BoolDebugMenuItem& GetForceMeshVisibleStarToggle() {
    static BoolDebugMenuItem toggle(u"Force Mesh Visible - Star", false);
    return toggle;
}

BoolDebugMenuItem& GetForceMeshVisiblePlanetToggle() {
    static BoolDebugMenuItem toggle(u"Force Mesh Visible - Planet", false);
    return toggle;
}

BoolDebugMenuItem& GetForceMeshVisibleOtherToggle() {
    static BoolDebugMenuItem toggle(u"Force Mesh Visible - Other", false);
    return toggle;
}

bool IsSimulationDebugSwitchOn(const BoolDebugMenuItem& toggle) {
    if (!toggle.value) return false;
    // Asked anew on each call: a switch left on has no effect during a networked game and acts
    // again afterwards, its value untouched. No game at all counts as not networked.
    return g_Game == nullptr || !g_Game->IsNetworked();
}

}  // namespace Zorv

/*
 * Each function keeps one debug menu item as a function-local static and returns a reference to
 * it, so the item is built with its label and off state on the first call and every caller shares
 * that object.
 */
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

namespace Zorv {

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

}  // namespace Zorv

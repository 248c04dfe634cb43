/*
 * Hands out shared debug menu items as function-local statics, each built on its first call, so
 * callers need not care about static initialisation order.
 */
#include "game/debug/galaxy_debug_toggles.h"

#include "game/debug/game_debug_menu_items.h"

namespace Zorv {

BoolDebugMenuItem& GetUseOptimizationsToggle() {
    static BoolDebugMenuItem toggle(u"Use Optimizations", true);
    return toggle;
}

BoolDebugMenuItem& GetAllEntitiesVisibleToggle() {
    static BoolDebugMenuItem toggle(u"All Entities Visible", false);
    return toggle;
}

BoolDebugMenuItem& GetAllEntitiesDetectedToggle() {
    // This type brings its own label and start value, so none are passed; callers see it through
    // the BoolDebugMenuItem reference.
    static ForceAllEntitiesDetectedDebugMenuItem toggle;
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

}  // namespace Zorv

/*
 * Creates each debug toggle on the first call of its getter and returns that same object by
 * reference afterwards, so all callers see one shared state.
 */
#include "game/entity/interfaces/ships/upgrade_debug_toggles.h"

namespace Zorv {

BoolDebugMenuItem& GetNoSlotRestrictionsToggle() {
    static BoolDebugMenuItem toggle(u"No Slot Restrictions", false);
    return toggle;
}

BoolDebugMenuItem& GetUnlimitedStarBaseUpgradesToggle() {
    static BoolDebugMenuItem toggle(u"Unlimited StarBase Upgrades", false);
    return toggle;
}

BoolDebugMenuItem& GetInstantStarBaseUpgradesToggle() {
    static BoolDebugMenuItem toggle(u"Instant StarBase Upgrades", false);
    return toggle;
}

}  // namespace Zorv

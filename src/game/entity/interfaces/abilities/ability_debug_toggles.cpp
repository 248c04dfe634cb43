/*
 * Holds two named debug switches as function-local statics, each built on first call and shared by
 * all callers.
 */
#include "game/entity/interfaces/abilities/ability_debug_toggles.h"

namespace Zorv {

BoolDebugMenuItem& GetInstantAbilityCooldownsToggle() {
    static BoolDebugMenuItem toggle(u"Instant Ability Cooldowns", false);
    return toggle;
}

BoolDebugMenuItem& GetAutoCastDisabledToggle() {
    static BoolDebugMenuItem toggle(u"Auto Cast Disabled", false);
    return toggle;
}

}  // namespace Zorv

// The game debug menu's toggles that the abilities read; each is one object for the whole
// program, off at start.
#pragma once

#include "engine/debug/debug_menu.h"

namespace Zorv {

// "Instant Ability Cooldowns": every cooldown is complete at the next ability update.
BoolDebugMenuItem& GetInstantAbilityCooldownsToggle();
// "Auto Cast Disabled": no ability casts itself.
BoolDebugMenuItem& GetAutoCastDisabledToggle();

}  // namespace Zorv

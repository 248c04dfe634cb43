// The game debug menu's toggles that the titan and starbase upgrades read; each is one object
// for the whole program, off at start. They change the simulation, so every machine of a game
// must agree on them (the debug menu is a single-player tool).
#pragma once

#include "engine/debug/debug_menu.h"

namespace Zorv {

// "No Slot Restrictions": a titan may buy upgrade stages without points, and neither slot
// check of the ship builder refuses a request.
BoolDebugMenuItem& GetNoSlotRestrictionsToggle();
// "Unlimited StarBase Upgrades": a starbase may hold any number of upgrade levels.
BoolDebugMenuItem& GetUnlimitedStarBaseUpgradesToggle();
// "Instant StarBase Upgrades": a queued starbase upgrade stage completes in one step.
BoolDebugMenuItem& GetInstantStarBaseUpgradesToggle();

}  // namespace Zorv

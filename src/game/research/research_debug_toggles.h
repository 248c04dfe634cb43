// The game debug menu's toggle that makes research and construction instant: one object for
// the whole program, off at start. It changes the simulation, so every machine of a game must
// agree on it (the debug menu is a single-player tool).
#pragma once

#include "engine/debug/debug_menu.h"

namespace Zorv {

// "Instant Build Times": every advance of research or construction completes it.
BoolDebugMenuItem& GetInstantBuildTimesToggle();

}  // namespace Zorv

// The rule for debug switches that change the simulation: they act only outside networked
// games, where the machines would otherwise run the simulation apart.
#pragma once

#include "engine/debug/debug_menu.h"

namespace Zorv {

// Whether the switch acts: it is on, and the game (if any) is not networked.
bool IsSimulationDebugSwitchOn(const BoolDebugMenuItem& toggle);

}  // namespace Zorv

// The game debug menu's toggles that the galaxy's systems read. Each is one object for the
// whole program: "Use Optimizations" is on at start, the others off.
#pragma once

#include "engine/debug/debug_menu.h"

namespace Zorv {

// "Use Optimizations": the physics step and the render snapshots run as parallel loops over
// their queues; off, they run serially over the galaxy's lists.
BoolDebugMenuItem& GetUseOptimizationsToggle();
// "All Entities Visible": the local player sees everything.
BoolDebugMenuItem& GetAllEntitiesVisibleToggle();
// "All Entities Detected": every player detects every orbit body and jumping ship.
BoolDebugMenuItem& GetAllEntitiesDetectedToggle();
// "Infinite AntiMatter": a pool that may regenerate fills up at once.
BoolDebugMenuItem& GetInfiniteAntiMatterToggle();
// "AI Disabled": the computer players make no alliance offers.
BoolDebugMenuItem& GetAIDisabledToggle();
// "AI Always Accept Alliances": computer players accept every offer, break none and run
// their alliance pass on every update.
BoolDebugMenuItem& GetAIAlwaysAcceptAlliancesToggle();

}  // namespace Zorv

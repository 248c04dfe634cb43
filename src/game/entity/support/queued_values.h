// Values with queued changes: a base value that only the simulation changes, and beside it
// the changes the local player has sent whose commands have not been carried out yet (oldest
// first). The simulation reads the base; the user interface reads the value with the queued
// changes applied, unless the debug menu forces simulation values.
#pragma once

#include "engine/datastructures/dynamic_vector.h"

namespace Zorv {

// The view a game-state query takes: the simulation's own state, or the local player's view
// in which the changes already sent count.
struct UISimulationContext {
    enum Enum : int { Simulation = 0, UI = 1 };
};

// Queued ints are deltas: the UI view adds them all to the base.
int GetValueWithQueuedInts(const DynamicVector<int>& queue, int base, UISimulationContext::Enum context);
// A queued bool replaces the value: the UI view takes the newest one.
bool GetValueWithQueuedBools(const DynamicVector<bool>& queue, bool base, UISimulationContext::Enum context);

}  // namespace Zorv

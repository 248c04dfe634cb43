/*
 * Applies the local player's pending changes to a base value for the UI view, and returns the base
 * unchanged otherwise.
 */
#include "game/entity/support/queued_values.h"

#include "game/core/simulation_debug_values.h"

namespace Zorv {

// With base 10 and queued 5 and -3 the UI view gets 12; an empty queue gives the base.
int GetValueWithQueuedInts(const DynamicVector<int>& queue, int base, UISimulationContext::Enum context) {
    if (context != UISimulationContext::UI) return base;
    if (GetForceShowSimulationValuesToggle().value) return base;
    // The sum wraps like the 32-bit addition it stands for.
    unsigned int value = static_cast<unsigned int>(base);
    for (int i = 0; i < queue.Size(); ++i) value += static_cast<unsigned int>(queue[i]);
    return static_cast<int>(value);
}

bool GetValueWithQueuedBools(const DynamicVector<bool>& queue, bool base, UISimulationContext::Enum context) {
    if (context != UISimulationContext::UI) return base;
    // Keeps the index in the last line from becoming -1.
    if (queue.Size() == 0) return base;
    if (GetForceShowSimulationValuesToggle().value) return base;
    return queue[queue.Size() - 1];
}

}  // namespace Zorv

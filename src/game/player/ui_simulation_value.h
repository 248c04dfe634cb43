// The changes of one value that the local player's sent commands will make and the
// simulation has not carried out yet (oldest first). The value itself lives beside the queue
// in its owner. The simulation view is the value alone; the user-interface view adds every
// queued change (a quantity) or takes the newest queued entry (a bool setting), unless the
// debug menu forces simulation values or the host is migrating.
#pragma once

#include <type_traits>

#include "engine/datastructures/dynamic_vector.h"

namespace Zorv {

// Whether the user-interface view may show queued changes now.
bool MayShowQueuedValues();

// The adjustment factor of a research or gameplay adjustment m: 1 + m for m >= 0, else
// 1 / (1 - m), so that +0.5 and -0.5 undo each other.
inline float AdjustmentFactor(float m) { return m >= 0.0f ? 1.0f + m : 1.0f / (1.0f - m); }

template <class T>
class UISimulationValue {
public:
    // View 0 is the simulation's, view 1 the user interface's.
    T GetValue(T value, int view) const {
        if (view != 1 || queue.IsEmpty() || !MayShowQueuedValues()) return value;
        if constexpr (std::is_same_v<T, bool>) {
            return queue[queue.Size() - 1];
        } else {
            T sum = value;
            for (const T& change : queue) sum += change;
            return sum;
        }
    }
    void Push(T change) { queue.Add(change); }
    // Drops the oldest change (its command has executed on this machine).
    void PopOldest() {
        if (!queue.IsEmpty()) queue.Erase(queue.Begin());
    }

    DynamicVector<T> queue;
};

}  // namespace Zorv

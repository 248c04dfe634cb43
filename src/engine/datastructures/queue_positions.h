// Where each value of a queue (a std::deque that grows at its back and loses values anywhere)
// stands, so that a value that goes is found without a walk of the whole queue: each value
// keeps a rank that grows along the queue (values pushed later rank higher), and a value is
// found by a binary search of the ranks. The queue is to be changed through the positions
// (PushBack, Remove, Clear). A change beside them that leaves the queue's length other than
// the positions expect, or a value queued twice, makes the next removal walk the queue as
// std::remove does and rank it anew; changes beside them that bring the length back to what
// they expect are not seen. Debug builds check every place found, and every value found
// missing, against the walk.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/datastructures/flat_value_table.h"
#include "engine/debug/assert.h"

namespace Zorv {

template <class Queue>
class QueuePositions {
public:
    using Value = typename Queue::value_type;

    void PushBack(Queue& queue, const Value& value) {
        queue.push_back(value);
        if (ranked && (ranks.Size() + 1 != queue.size() || !ranks.Insert(value, nextRank++))) ranked = false;
    }
    // Takes every entry equal to the value out, keeping the others' order (as
    // queue.erase(std::remove(...)) does).
    void Remove(Queue& queue, const Value& value) {
        if (ranked && ranks.Size() == queue.size()) {
            const uint64_t* rank = ranks.Find(value);
            if (rank == nullptr) {
#ifndef NDEBUG
                ZV_ASSERT_MSG(std::find(queue.begin(), queue.end(), value) == queue.end(), u"a queued value is ranked");
#endif
                return;
            }
            size_t low = 0;
            size_t high = queue.size();
            bool sound = true;
            while (low < high) {
                const size_t middle = low + (high - low) / 2;
                const uint64_t* at = ranks.Find(queue[middle]);
                if (at == nullptr) {
                    sound = false;
                    break;
                }
                if (*at < *rank) {
                    low = middle + 1;
                } else {
                    high = middle;
                }
            }
            if (sound && low < queue.size() && queue[low] == value) {
#ifndef NDEBUG
                ZV_ASSERT_MSG(std::find(queue.begin(), queue.end(), value) == queue.begin() + static_cast<std::ptrdiff_t>(low) &&
                                  std::count(queue.begin(), queue.end(), value) == 1,
                              u"a queue's place is found by its rank");
#endif
                queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(low));
                ranks.Erase(value);
                return;
            }
        }
        queue.erase(std::remove(queue.begin(), queue.end(), value), queue.end());
        Rebuild(queue);
    }
    void Clear(Queue& queue) {
        queue.clear();
        ranks.Clear();
        ranked = true;
    }

private:
    void Rebuild(const Queue& queue) {
        ranks.Clear();
        ranked = true;
        for (const Value& value : queue) {
            if (!ranks.Insert(value, nextRank++)) {
                ranked = false;
                ranks.Clear();
                return;
            }
        }
    }

    FlatValueTable<Value, uint64_t> ranks;
    uint64_t nextRank = 0;
    bool ranked = true;
};

}  // namespace Zorv

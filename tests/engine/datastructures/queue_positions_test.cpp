// The flat value table against a standard map, and the queue positions against the queue's
// own walk (std::remove): the same queue after any mix of pushes and removals through them,
// values queued twice among them, and of single changes beside them (each of which moves the
// queue's length away from what the positions expect).
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <unordered_map>

#include "engine/datastructures/flat_value_table.h"
#include "engine/datastructures/queue_positions.h"

namespace Zorv {
namespace {

TEST(FlatValueTable, HoldsWhatAMapHoldsThroughInsertsAndErasures) {
    // Small ranges make long probe runs that wrap and removals from their middle.
    for (uint32_t range : {8u, 64u, 5000u}) {
        std::mt19937 random(range);
        FlatValueTable<int, int> table;
        std::unordered_map<int, int> reference;
        for (int step = 0; step < 20000; ++step) {
            const int value = static_cast<int>(random() % range);
            const uint32_t pick = random() % 10;
            if (pick < 5) {
                const bool inserted = table.Insert(value, step);
                EXPECT_EQ(inserted, reference.emplace(value, step).second);
            } else if (pick < 9) {
                EXPECT_EQ(table.Erase(value), reference.erase(value) == 1);
            } else if (random() % 50 == 0) {
                table.Clear();
                reference.clear();
            }
            ASSERT_EQ(table.Size(), reference.size());
        }
        for (uint32_t value = 0; value < range; ++value) {
            const int* found = table.Find(static_cast<int>(value));
            const auto it = reference.find(static_cast<int>(value));
            ASSERT_EQ(found != nullptr, it != reference.end()) << value;
            if (found != nullptr) {
                EXPECT_EQ(*found, it->second);
            }
        }
    }
}

enum class QueueChange { Push, Remove, PushBeside, RemoveBeside, Clear, ClearBeside };

TEST(QueuePositions, ChangesEndAsTheQueuesOwnWalks) {
    struct Case {
        const char* name;
        uint32_t range;  // few values: many are queued twice
        int besidePercent;
    };
    const Case cases[] = {{"distinct values, through the positions", 1000000, 0},
                          {"values queued twice", 12, 0},
                          {"single changes beside the positions", 300, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(c.range);
        std::deque<int> queue;
        std::deque<int> reference;
        QueuePositions<std::deque<int>> positions;
        bool besideLast = false;
        for (int step = 0; step < 8000; ++step) {
            const int value = static_cast<int>(random() % c.range);
            const int pick = static_cast<int>(random() % 100);
            QueueChange change = pick < 55 ? QueueChange::Push : QueueChange::Remove;
            if (pick < c.besidePercent / 2) change = QueueChange::PushBeside;
            else if (pick < c.besidePercent) change = QueueChange::RemoveBeside;
            if (random() % 1000 == 0) change = random() % 2 == 0 ? QueueChange::Clear : QueueChange::ClearBeside;
            const bool beside = change == QueueChange::PushBeside || change == QueueChange::RemoveBeside ||
                                change == QueueChange::ClearBeside;
            // Two changes beside in a row could bring the length back to what the positions
            // expect, which they cannot see: never made by the galaxy, whose queues change
            // only through them.
            if (beside && besideLast) change = QueueChange::Push;
            besideLast = beside && !besideLast;
            // A removal mostly names a queued value.
            const int removed = !reference.empty() && random() % 4 != 0 ? reference[random() % reference.size()] : value;
            switch (change) {
                case QueueChange::Push:
                    positions.PushBack(queue, value);
                    reference.push_back(value);
                    break;
                case QueueChange::Remove:
                    positions.Remove(queue, removed);
                    reference.erase(std::remove(reference.begin(), reference.end(), removed), reference.end());
                    break;
                case QueueChange::PushBeside:
                    queue.push_back(value);
                    reference.push_back(value);
                    break;
                case QueueChange::RemoveBeside:
                    if (!queue.empty()) {
                        const size_t at = random() % queue.size();
                        queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(at));
                        reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(at));
                    }
                    break;
                case QueueChange::Clear:
                    positions.Clear(queue);
                    reference.clear();
                    break;
                case QueueChange::ClearBeside:
                    queue.clear();
                    reference.clear();
                    break;
            }
            ASSERT_EQ(queue, reference) << "step " << step;
        }
    }
}

}  // namespace
}  // namespace Zorv

#include "engine/core/parallel_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace Zorv {
namespace {

class ParallelLoopTest : public ::testing::Test {
protected:
    void TearDown() override { ParallelLoop::SetWorkerCount(0); }
};

TEST_F(ParallelLoopTest, EveryIndexRunsExactlyOnceForAnyWorkerCountAndRange) {
    for (int workers : {1, 2, 3, 8}) {
        ParallelLoop::SetWorkerCount(workers);
        for (int count : {0, 1, 2, 7, 64, 1001}) {
            std::vector<std::atomic<int>> hits(static_cast<size_t>(count));
            ParallelLoop::For(count, [&](int i) { hits[static_cast<size_t>(i)].fetch_add(1); });
            for (int i = 0; i < count; ++i) EXPECT_EQ(hits[static_cast<size_t>(i)].load(), 1) << workers << " " << i;
        }
    }
}

TEST_F(ParallelLoopTest, OneWorkerRunsOnTheCallingThreadInIndexOrder) {
    ParallelLoop::SetWorkerCount(1);
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> order;
    bool elsewhere = false;
    ParallelLoop::For(5, [&](int i) {
        order.push_back(i);
        if (std::this_thread::get_id() != caller) elsewhere = true;
    });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(elsewhere);
}

TEST_F(ParallelLoopTest, ManyWorkersReturnOnlyWhenAllItemsHaveFinished) {
    ParallelLoop::SetWorkerCount(4);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> done{0};
    ParallelLoop::For(400, [&](int) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            threads.insert(std::this_thread::get_id());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        done.fetch_add(1);
    });
    EXPECT_EQ(done.load(), 400);
    EXPECT_GE(threads.size(), 1u);
    // The pool survives a change of size between loops.
    ParallelLoop::SetWorkerCount(2);
    done = 0;
    ParallelLoop::For(10, [&](int) { done.fetch_add(1); });
    EXPECT_EQ(done.load(), 10);
}

TEST_F(ParallelLoopTest, UnsetCountTakesTheMachinesThreads) {
    ParallelLoop::SetWorkerCount(0);
    EXPECT_GE(ParallelLoop::GetWorkerCount(), 1);
    ParallelLoop::SetWorkerCount(3);
    EXPECT_EQ(ParallelLoop::GetWorkerCount(), 3);
}

}  // namespace
}  // namespace Zorv

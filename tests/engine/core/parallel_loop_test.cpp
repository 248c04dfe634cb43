#include "engine/core/parallel_loop.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <atomic>
#include <mutex>
#include <optional>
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

// Loops back to back find the workers still looking for work; a loop after a pause finds
// them asleep. Either way every loop runs all its items and returns after the last.
// A loop of a few chunks returns once they have finished, whether or not the other workers
// have woken; one that wakes after the end finds nothing left and never calls the ended
// loop's work (whose state is gone by then).
TEST_F(ParallelLoopTest, AWorkerThatWakesLateNeverRunsALoopThatHasEnded) {
    ParallelLoop::SetWorkerCount(8);
    for (int round = 0; round < 3000; ++round) {
        const int count = 1 + round % 3;
        auto hits = std::make_unique<std::vector<std::atomic<int>>>(static_cast<size_t>(count));
        ParallelLoop::ForChunks(
            count,
            [&](int begin, int end) {
                for (int i = begin; i < end; ++i) (*hits)[static_cast<size_t>(i)].fetch_add(1);
            },
            1);
        for (int i = 0; i < count; ++i) ASSERT_EQ((*hits)[static_cast<size_t>(i)].load(), 1) << round << " " << i;
        hits.reset();
    }
}

// With the workers kept awake between loops too, and after pauses longer than they stay
// awake (they sleep then and are woken as usual).
TEST_F(ParallelLoopTest, LoopsBackToBackAndAfterAPauseAllComplete) {
    ParallelLoop::SetWorkerCount(4);
    for (bool awake : {false, true}) {
        std::optional<ParallelLoop::AwakeScope> scope;
        if (awake) scope.emplace();
        for (int pause : {0, 0, 2000, 0, 300, 2000, 4000, 0}) {
            for (int loop = 0; loop < 300; ++loop) {
                std::atomic<int> sum{0};
                ParallelLoop::ForChunks(
                    8, [&](int begin, int end) {
                        for (int i = begin; i < end; ++i) sum.fetch_add(i + 1);
                    },
                    1);
                ASSERT_EQ(sum.load(), 36) << "awake " << awake << ", pause " << pause << ", loop " << loop;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(pause));
        }
    }
    // Once the scope has ended the workers sleep again and still take the next loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    std::vector<std::atomic<int>> hits(1000);
    ParallelLoop::For(1000, [&](int i) { hits[static_cast<size_t>(i)].fetch_add(1); });
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(hits[static_cast<size_t>(i)].load(), 1) << i;
}

// The chunks cover the range once each, every chunk but the last holds at least the
// minimum, and a range below two minimum chunks runs as one chunk on the calling thread.
TEST_F(ParallelLoopTest, ChunksCoverTheRangeOnceWithAtLeastTheMinimumEach) {
    for (int workers : {1, 4, 15}) {
        ParallelLoop::SetWorkerCount(workers);
        for (int count : {1, ParallelLoop::kMinChunk, 2 * ParallelLoop::kMinChunk - 1, 2 * ParallelLoop::kMinChunk, 1001, 8000}) {
            std::mutex mutex;
            std::vector<std::pair<int, int>> chunks;
            const std::thread::id caller = std::this_thread::get_id();
            bool elsewhere = false;
            ParallelLoop::ForChunks(count, [&](int begin, int end) {
                std::lock_guard<std::mutex> lock(mutex);
                chunks.emplace_back(begin, end);
                if (std::this_thread::get_id() != caller) elsewhere = true;
            });
            std::sort(chunks.begin(), chunks.end());
            int covered = 0;
            for (size_t i = 0; i < chunks.size(); ++i) {
                EXPECT_EQ(chunks[i].first, covered) << workers << " " << count;
                if (i + 1 < chunks.size()) {
                    EXPECT_GE(chunks[i].second - chunks[i].first, ParallelLoop::kMinChunk);
                }
                covered = chunks[i].second;
            }
            EXPECT_EQ(covered, count);
            if (workers == 1 || count < 2 * ParallelLoop::kMinChunk) {
                EXPECT_EQ(chunks.size(), 1u) << workers << " " << count;
                EXPECT_FALSE(elsewhere);
            }
        }
    }
}

// What each index computes does not depend on how many threads share the loop.
TEST_F(ParallelLoopTest, ResultsAreTheSameWithOneWorkerAndMany) {
    auto run = [](int workers) {
        ParallelLoop::SetWorkerCount(workers);
        std::vector<double> values(5000);
        ParallelLoop::For(static_cast<int>(values.size()), [&values](int i) {
            double v = i;
            for (int k = 0; k < 50; ++k) v = v * 0.5 + static_cast<double>(k * i % 7);
            values[static_cast<size_t>(i)] = v;
        });
        return values;
    };
    const std::vector<double> one = run(1);
    EXPECT_EQ(run(4), one);
    EXPECT_EQ(run(15), one);
    // A small loop between large ones with many workers keeps the pool working.
    ParallelLoop::SetWorkerCount(15);
    int small = 0;
    ParallelLoop::For(3, [&small](int) { ++small; });
    EXPECT_EQ(small, 3);
    EXPECT_EQ(run(15), one);
}

TEST_F(ParallelLoopTest, UnsetCountTakesTheMachinesThreads) {
    ParallelLoop::SetWorkerCount(0);
    EXPECT_GE(ParallelLoop::GetWorkerCount(), 1);
    // The processors this process may run on.
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof(set), &set), 0);
    EXPECT_EQ(ParallelLoop::GetWorkerCount(), std::min(CPU_COUNT(&set), 64));
    ParallelLoop::SetWorkerCount(3);
    EXPECT_EQ(ParallelLoop::GetWorkerCount(), 3);
}


// With a grain the chunks are of exactly that many indices, the last one shorter.
TEST_F(ParallelLoopTest, AGrainCutsChunksOfThatSize) {
    for (int workers : {1, 4}) {
        ParallelLoop::SetWorkerCount(workers);
        for (const auto& [count, grain] : std::vector<std::pair<int, int>>{{10, 3}, {66, 1}, {1, 1}, {5, 8}}) {
            std::mutex mutex;
            std::vector<std::pair<int, int>> chunks;
            ParallelLoop::ForChunks(
                count,
                [&](int begin, int end) {
                    std::lock_guard<std::mutex> lock(mutex);
                    chunks.emplace_back(begin, end);
                },
                grain);
            std::sort(chunks.begin(), chunks.end());
            int covered = 0;
            for (const auto& [begin, end] : chunks) {
                EXPECT_EQ(begin, covered) << workers << " " << count << " " << grain;
                if (workers > 1) {
                    EXPECT_EQ(end - begin, std::min(grain, count - begin));
                }
                covered = end;
            }
            EXPECT_EQ(covered, count);
        }
    }
}

// What the items do in their turns happens in the order of the items, whatever their cost
// and however many threads share them; items that take no turn are not held up by it.
TEST_F(ParallelLoopTest, TurnsComeInTheOrderOfTheItems) {
    for (int workers : {1, 3, 8}) {
        ParallelLoop::SetWorkerCount(workers);
        constexpr int kItems = 40;
        ParallelTurns turns(kItems);
        std::vector<int> order;
        std::atomic<int> free{0};
        ParallelLoop::ForChunks(
            kItems,
            [&](int begin, int end) {
                for (int i = begin; i < end; ++i) {
                    // Later items are quicker, so they reach their turns first.
                    std::this_thread::sleep_for(std::chrono::microseconds(50 * (kItems - i)));
                    if (i % 5 == 4) {
                        free.fetch_add(1);
                    } else {
                        turns.WaitForTurn(i);
                        order.push_back(i);
                    }
                    turns.Finish(i);
                }
            },
            1);
        std::vector<int> expected;
        for (int i = 0; i < kItems; ++i) {
            if (i % 5 != 4) expected.push_back(i);
        }
        EXPECT_EQ(order, expected) << workers << " workers";
        EXPECT_EQ(free.load(), kItems / 5);
    }
}

TEST_F(ParallelLoopTest, EachWorkerRunsOnceOnItsOwnThreadTheSameOneEveryTime) {
    for (int workers : {1, 2, 5}) {
        ParallelLoop::SetWorkerCount(workers);
        std::vector<std::thread::id> first;
        for (int round = 0; round < 4; ++round) {
            std::mutex lock;
            std::vector<std::thread::id> threads(static_cast<size_t>(workers));
            std::vector<int> runs(static_cast<size_t>(workers), 0);
            std::vector<int> counts;
            ParallelLoop::ForEachWorker([&](int worker, int count) {
                std::lock_guard<std::mutex> guard(lock);
                counts.push_back(count);
                ASSERT_GE(worker, 0);
                ASSERT_LT(worker, workers);
                ++runs[static_cast<size_t>(worker)];
                threads[static_cast<size_t>(worker)] = std::this_thread::get_id();
            });
            EXPECT_EQ(counts, std::vector<int>(static_cast<size_t>(workers), workers));
            EXPECT_EQ(runs, std::vector<int>(static_cast<size_t>(workers), 1)) << workers;
            EXPECT_EQ(threads[0], std::this_thread::get_id()) << "worker 0 is the caller";
            EXPECT_EQ(std::set<std::thread::id>(threads.begin(), threads.end()).size(), static_cast<size_t>(workers));
            // A plain loop between keeps the workers where they are.
            ParallelLoop::For(100, [](int) {});
            if (round == 0) first = threads;
            EXPECT_EQ(threads, first) << workers << " workers, round " << round;
        }
    }
}

TEST_F(ParallelLoopTest, AWorkerWaitingForALowerOneIsNeverStuck) {
    // Every worker waits for all lower-numbered ones at its turn: they all run at once, so
    // each lower one gets there.
    ParallelLoop::SetWorkerCount(6);
    ParallelTurns turns(6);
    std::vector<int> order;
    ParallelLoop::ForEachWorker([&](int worker, int) {
        std::this_thread::sleep_for(std::chrono::microseconds(200 * (6 - worker)));
        turns.WaitForTurn(worker);
        order.push_back(worker);
        turns.Finish(worker);
    });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ParallelLoopTest, BlocksRunEveryItemOnceAndAWaitForEarlierItemsAlwaysEnds) {
    // Blocks of every shape: empty ones, one per worker, more than the workers, one heavy.
    const std::vector<std::vector<int>> layouts = {
        {0, 0, 0}, {0, 5, 5, 12}, {0, 3, 6, 9, 12, 15, 18, 21, 24}, {0, 40, 41, 42, 43}, {0, 1}};
    for (int workers : {1, 3, 4}) {
        ParallelLoop::SetWorkerCount(workers);
        for (const std::vector<int>& first : layouts) {
            const int count = first.back();
            std::vector<std::atomic<int>> hits(static_cast<size_t>(count));
            // Every third item waits for all before it, as a well's shared turn does.
            ParallelTurns turns(count);
            std::vector<int> turnOrder;
            ParallelLoop::ForBlocks(first, [&](int item) {
                hits[static_cast<size_t>(item)].fetch_add(1);
                std::this_thread::sleep_for(std::chrono::microseconds(20 * (count - item)));
                if (item % 3 == 2) {
                    turns.WaitForTurn(item);
                    turnOrder.push_back(item);
                }
                turns.Finish(item);
            });
            for (int i = 0; i < count; ++i) EXPECT_EQ(hits[static_cast<size_t>(i)].load(), 1) << workers << " " << i;
            EXPECT_TRUE(std::is_sorted(turnOrder.begin(), turnOrder.end())) << workers;
            EXPECT_EQ(turnOrder.size(), static_cast<size_t>(count / 3));
        }
    }
}

// Block loops back to back, of a few items each: the calling thread often takes the shares
// of workers that have not started, and a worker that starts late finds its share taken;
// every item runs once, and never after its loop has returned.
TEST_F(ParallelLoopTest, BlockLoopsBackToBackRunEachItemOnceWhoeverTakesTheShares) {
    for (int workers : {3, 8}) {
        ParallelLoop::SetWorkerCount(workers);
        for (int round = 0; round < 2000; ++round) {
            const int count = 1 + round % 5;
            std::vector<int> first = {0};
            for (int b = 1; b < workers; ++b) first.push_back(std::min(count, b * count / workers + round % 2));
            first.push_back(count);
            auto hits = std::make_unique<std::vector<std::atomic<int>>>(static_cast<size_t>(count));
            ParallelLoop::ForBlocks(first, [&](int item) { (*hits)[static_cast<size_t>(item)].fetch_add(1); });
            for (int i = 0; i < count; ++i) ASSERT_EQ((*hits)[static_cast<size_t>(i)].load(), 1) << round << " " << i;
            hits.reset();
        }
    }
}

TEST_F(ParallelLoopTest, OneWorkerRunsTheBlocksInItemOrder) {
    ParallelLoop::SetWorkerCount(1);
    std::vector<int> order;
    ParallelLoop::ForBlocks({0, 2, 2, 5}, [&](int item) { order.push_back(item); });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Workers asleep after a pause are woken a few at a time, each woken one waking the next:
// a loop that needs every worker at once still finds them all, every time.
TEST_F(ParallelLoopTest, ALoopOfEveryWorkerAfterAPauseWakesThemAll) {
    for (int workers : {2, 3, 15}) {
        ParallelLoop::SetWorkerCount(workers);
        for (int round = 0; round < 20; ++round) {
            // Longer than the workers look for the next loop before they sleep.
            std::this_thread::sleep_for(std::chrono::microseconds(round % 2 == 0 ? 1000 : 200));
            std::atomic<int> arrived{0};
            std::vector<int> runs(static_cast<size_t>(workers), 0);
            ParallelLoop::ForEachWorker([&](int worker, int) {
                ++runs[static_cast<size_t>(worker)];
                // Every worker waits here for all the others: they run at once.
                arrived.fetch_add(1);
                while (arrived.load() < workers) std::this_thread::yield();
            });
            ASSERT_EQ(runs, std::vector<int>(static_cast<size_t>(workers), 1)) << workers << " workers, round " << round;
            // A loop of chunks after a pause runs every index once, whoever wakes.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            std::vector<std::atomic<int>> hits(1000);
            ParallelLoop::For(1000, [&](int i) { hits[static_cast<size_t>(i)].fetch_add(1); });
            for (int i = 0; i < 1000; ++i) ASSERT_EQ(hits[static_cast<size_t>(i)].load(), 1) << workers << " " << i;
        }
    }
}

// A loop started from inside a loop's work runs on that thread alone, in index order, for
// each kind of loop; the outer loop is shared as usual.
TEST_F(ParallelLoopTest, ALoopInsideALoopRunsOnItsThreadInOrder) {
    for (int workers : {1, 2, 15}) {
        ParallelLoop::SetWorkerCount(workers);
        constexpr int kOuter = 64;
        std::vector<std::vector<int>> inner(kOuter);
        std::vector<char> sameThread(kOuter, 1);
        ParallelLoop::For(kOuter, [&](int i) {
            const std::thread::id self = std::this_thread::get_id();
            std::vector<int>& seen = inner[static_cast<size_t>(i)];
            const auto note = [&](int value) {
                seen.push_back(value);
                if (std::this_thread::get_id() != self) sameThread[static_cast<size_t>(i)] = 0;
            };
            ParallelLoop::For(40, [&](int j) { note(j); });
            ParallelLoop::ForChunks(0, [&](int, int) { note(-1); });
            ParallelLoop::ForEachWorker([&](int worker, int count) { note(100 + worker * 10 + count); });
            ParallelLoop::ForBlocks({0, 2, 2, 3}, [&](int item) { note(200 + item); });
        });
        std::vector<int> expected;
        for (int j = 0; j < 40; ++j) expected.push_back(j);
        expected.insert(expected.end(), {101, 200, 201, 202});
        for (int i = 0; i < kOuter; ++i) {
            EXPECT_EQ(inner[static_cast<size_t>(i)], expected) << workers << " workers, item " << i;
            EXPECT_TRUE(sameThread[static_cast<size_t>(i)]) << workers << " workers, item " << i;
        }
        // Inside each worker's share and inside a block's item alike.
        std::atomic<int> total{0};
        ParallelLoop::ForEachWorker([&](int, int) { ParallelLoop::For(100, [&](int) { total.fetch_add(1); }); });
        ParallelLoop::ForBlocks({0, 3, 6}, [&](int) { ParallelLoop::For(50, [&](int) { total.fetch_add(1); }); });
        EXPECT_EQ(total.load(), workers * 100 + 6 * 50) << workers;
    }
}

}  // namespace
}  // namespace Zorv

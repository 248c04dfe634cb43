#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/datastructures/deferred.h"
#include "engine/datastructures/fixed_array.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// Counts its constructions and destructions, and is slow to build, so that threads asking at
// once really meet inside the first build.
struct Counted {
    static inline std::atomic<int> built{0};
    static inline std::atomic<int> destroyed{0};
    Counted() {
        ++built;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~Counted() { ++destroyed; }
    int value = 7;
};

TEST(Deferred, TheFirstUseBuildsTheDefaultObjectWhichLivesAsLongAsItsHolder) {
    Counted::built = 0;
    Counted::destroyed = 0;
    {
        Deferred<Counted> held;
        EXPECT_FALSE(held.IsBuilt());
        EXPECT_EQ(Counted::built, 0);
        const Deferred<Counted>& reader = held;
        EXPECT_EQ(reader->value, 7);  // a reader's first use builds it too
        EXPECT_TRUE(held.IsBuilt());
        held->value = 9;
        EXPECT_EQ((*reader).value, 9);
        EXPECT_EQ(&held.Get(), &reader.Get());
        EXPECT_EQ(Counted::built, 1);
    }
    EXPECT_EQ(Counted::destroyed, 1);
    {
        Deferred<Counted> neverUsed;
    }
    EXPECT_EQ(Counted::built, 1);
    EXPECT_EQ(Counted::destroyed, 1);
}

TEST(Deferred, ThreadsAskingAtOnceAllGetTheOneObjectBuilt) {
    Counted::built = 0;
    Counted::destroyed = 0;
    {
        Deferred<Counted> held;
        constexpr int kThreads = 8;
        std::vector<Counted*> seen(kThreads, nullptr);
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&, i] {
                while (!go.load()) std::this_thread::yield();
                seen[static_cast<size_t>(i)] = &held.Get();
            });
        }
        go = true;
        for (std::thread& thread : threads) thread.join();
        for (Counted* object : seen) EXPECT_EQ(object, &held.Get());
        // Builds that lost the race are undone at once.
        EXPECT_EQ(Counted::built - Counted::destroyed, 1);
    }
    EXPECT_EQ(Counted::built, Counted::destroyed);
}

TEST(Deferred, ATableIsIndexedAndWalkedAsItself) {
    Testing::ReportRecorder reports;
    Deferred<FixedArray<int, 4>> table;
    table[2] = 5;
    int sum = 0;
    for (int value : table) sum += value;
    EXPECT_EQ(sum, 5);
    const Deferred<FixedArray<int, 4>>& reader = table;
    EXPECT_EQ(reader[2], 5);
    // The table's own check of an index still reports.
    (void)table[4];
    EXPECT_EQ(reports.Asserts().size(), 1U);
}

}  // namespace
}  // namespace Zorv

// The parallel loop's own cost: the mean wall time of a loop that does (almost) nothing, as the
// tick's short loops do, with the given workers; and whether the workers waiting between loops
// slow the calling thread's serial work.
//
//  - "empty": loops back to back over kMinChunk indices per thread, no work in an index;
//  - "small": loops back to back over 2,000 indices of a few nanoseconds each;
//  - "each worker": ForEachWorker loops back to back with no work;
//  - "after N us": a loop after N microseconds of serial work on the calling thread (the
//    workers have been waiting that long: spinning, or asleep), with the serial work's own
//    time beside it, and the same serial work with one worker (no pool threads running) for
//    comparison.
//
//   bench_parallel_loop [workers] [loops]
//   (workers 0: the parallel loop's default, the machine's threads)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/parallel_loop.h"

using namespace Zorv;

namespace {

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Serial work of about the given microseconds: a walk over a table larger than the first
// cache levels, as the tick's serial steps walk their lists. The walk's length is measured
// once, with one worker.
struct SerialWork {
    std::vector<uint32_t> table = std::vector<uint32_t>(1 << 20, 1);
    uint32_t sink = 0;
    size_t at = 0;

    void Run(long steps) {
        uint32_t sum = sink;
        for (long i = 0; i < steps; ++i) {
            at = (at + 4099) & (table.size() - 1);
            sum = sum * 31 + table[at];
            table[at] = sum;
        }
        sink = sum;
    }
};

double MeanLoop(int loops, int count) {
    std::vector<int> touched(static_cast<size_t>(count));
    const auto start = Clock::now();
    for (int n = 0; n < loops; ++n) {
        ParallelLoop::ForChunks(count, [&](int begin, int end) {
            for (int i = begin; i < end; ++i) touched[static_cast<size_t>(i)] += i;
        });
    }
    return MicrosecondsSince(start) / loops;
}

double MeanEachWorker(int loops) {
    std::vector<int> touched(64 * 16);
    const auto start = Clock::now();
    for (int n = 0; n < loops; ++n) {
        ParallelLoop::ForEachWorker([&](int worker, int) { touched[static_cast<size_t>(worker) * 16] += 1; });
    }
    return MicrosecondsSince(start) / loops;
}

struct AfterPause {
    double loop = 0.0;
    double serial = 0.0;
};

AfterPause LoopAfterSerialWork(SerialWork& work, long steps, int rounds, int count) {
    std::vector<int> touched(static_cast<size_t>(count));
    AfterPause result;
    for (int n = 0; n < rounds; ++n) {
        const auto serialStart = Clock::now();
        work.Run(steps);
        result.serial += MicrosecondsSince(serialStart);
        const auto loopStart = Clock::now();
        ParallelLoop::ForChunks(count, [&](int begin, int end) {
            for (int i = begin; i < end; ++i) touched[static_cast<size_t>(i)] += i;
        });
        result.loop += MicrosecondsSince(loopStart);
    }
    result.loop /= rounds;
    result.serial /= rounds;
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const int requested = argc > 1 ? std::atoi(argv[1]) : 0;
    const int loops = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20000;
    ParallelLoop::SetWorkerCount(requested);
    const int workers = ParallelLoop::GetWorkerCount();
    const int spread = workers * ParallelLoop::kMinChunk;

    // The serial walk's steps per microsecond, on one thread with no pool running.
    SerialWork work;
    ParallelLoop::SetWorkerCount(1);
    const auto calibrateStart = Clock::now();
    work.Run(2'000'000);
    const double stepsPerMicrosecond = 2'000'000 / MicrosecondsSince(calibrateStart);

    ParallelLoop::SetWorkerCount(requested);
    MeanLoop(100, spread);  // the pool's threads start
    std::printf("parallel loop, %d workers, %d loops\n", workers, loops);
    std::printf("  empty (%d indices)        %8.2f us a loop\n", spread, MeanLoop(loops, spread));
    std::printf("  small (2000 indices)       %8.2f us a loop\n", MeanLoop(loops, 2000));
    std::printf("  each worker                %8.2f us a loop\n", MeanEachWorker(loops));
    std::printf("  after serial work       loop (us)  serial (us)  serial, 1 worker (us)\n");
    for (int pause : {5, 20, 50, 100, 200, 500, 2000}) {
        const long steps = static_cast<long>(pause * stepsPerMicrosecond);
        const int rounds = std::max(20, std::min(loops, static_cast<int>(200000 / pause)));
        ParallelLoop::SetWorkerCount(requested);
        MeanLoop(10, spread);
        const AfterPause many = LoopAfterSerialWork(work, steps, rounds, spread);
        ParallelLoop::SetWorkerCount(1);
        const AfterPause one = LoopAfterSerialWork(work, steps, rounds, spread);
        std::printf("  after %5d us           %9.2f  %11.2f  %21.2f\n", pause, many.loop, many.serial, one.serial);
    }
    std::printf("(sink %u)\n", work.sink);
    return 0;
}

// The parallel loop of the simulation's heavy passes: one work item per index of a range,
// spread in chunks over a pool of worker threads, returning when every item has finished.
// The calling thread works too; with one worker everything runs on the calling thread, in
// index order. A work item must touch only what belongs to its own index.
#pragma once

#include <functional>

namespace Zorv {

class ParallelLoop {
public:
    // The number of threads that share a loop, the calling thread included; 0 (the default)
    // takes the machine's hardware threads. Tests set it; it is not changed during a loop.
    static void SetWorkerCount(int count);
    static int GetWorkerCount();

    // Runs work(i) for every i in [0, count); nothing for a count of 0 or less.
    static void For(int count, const std::function<void(int)>& work);
};

}  // namespace Zorv

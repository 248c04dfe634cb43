// The parallel loop of the simulation's heavy passes: the indices of a range, cut into chunks
// spread over a pool of worker threads, returning when every chunk has finished. The calling
// thread works too; with one worker (or a range too small to share) everything runs on the
// calling thread, in index order, and so does a loop started from inside a loop's work. A
// work item must touch only what belongs to its own index.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace Zorv {

class ParallelLoop {
public:
    // The fewest indices a thread takes at once: a smaller range runs on fewer threads.
    static constexpr int kMinChunk = 16;

    // The number of threads that share a loop, the calling thread included; 0 (the default)
    // takes the processors this process may run on (its CPU affinity). Tests set it; it is
    // not changed during a loop. The pool's threads live from the first shared loop on and
    // are only replaced when this number changes.
    static void SetWorkerCount(int count);
    static int GetWorkerCount();
    // Whether this thread is running a shared loop's work just now (a pool thread, or the
    // caller of a loop that is spread over several threads).
    static bool IsInsideSharedLoop();

    // While one lives, the pool's threads wait for the next loop awake for a while longer
    // (a couple of milliseconds) before they sleep: for a run of loops with serial work
    // between them, such as a tick's steps, where waking sleeping threads for every loop
    // costs more than the loops' own work. Only the timing changes, never what a loop does.
    class AwakeScope {
    public:
        AwakeScope();
        ~AwakeScope();
        AwakeScope(const AwakeScope&) = delete;
        AwakeScope& operator=(const AwakeScope&) = delete;
    };

    // Runs work(begin, end) for chunks of consecutive indices that cover [0, count) once
    // each; nothing for a count of 0 or less. Chunks are handed out in the order of their
    // indices, and a thread finishes its chunk before it takes the next, so an item may wait
    // for every item before it to finish (no item ever waits for a later one). With a grain
    // of 0 the chunks are of at least kMinChunk indices, a few per thread; a positive grain
    // cuts chunks of exactly that many (the last one may be shorter), for few items of
    // unequal cost.
    using ChunkWork = std::function<void(int begin, int end)>;
    static void ForChunks(int count, const ChunkWork& work, int grain = 0);

    // Runs work(worker, workers) once for each of the loop's threads, worker 0 on the calling
    // thread, all at once (with one worker, work(0, 1) runs here); each worker takes its
    // share by the two numbers. While the worker count stays, a worker number runs on the
    // same thread in every such loop, so loops that give a worker the same share of the data
    // find it in that thread's caches. A worker may wait for a lower-numbered one, never for
    // a higher one.
    using WorkerWork = std::function<void(int worker, int workers)>;
    static void ForEachWorker(const WorkerWork& work);

    // Runs work(item) once for every item of [0, first.back()), cut into blocks of
    // consecutive items (block k is [first[k], first[k + 1]), first non-decreasing): worker k
    // takes the items of block k in order (and of k + workers, ... when there are more blocks),
    // the same blocks on the same thread every time (see ForEachWorker), then helps with what
    // is left of the others. Items are taken in order within a block, so an item may wait for
    // any item before it. A worker that has not started when the calling thread is through
    // every block is not waited for: the others have taken its items.
    using ItemWork = std::function<void(int item)>;
    static void ForBlocks(const std::vector<int>& first, const ItemWork& work);

    // Runs work(i) for every i in [0, count): one call through the chunk function per chunk,
    // the items of a chunk called directly.
    template <class Work>
    static void For(int count, Work&& work) {
        ForChunks(count, [&work](int begin, int end) {
            for (int i = begin; i < end; ++i) work(i);
        });
    }
};

// Turns for the items of one loop at what they share: an item takes its turn once every item
// before it has finished, so whatever the items do in their turns happens one item at a time
// and in the order of the items, as on one thread. An item that takes no turn runs freely
// beside the others. Each item reports its end (Finish) whether or not it took a turn. With
// the loop's chunks handed out in order no item waits for itself or for a later item.
class ParallelTurns {
public:
    explicit ParallelTurns(int count);
    ParallelTurns(const ParallelTurns&) = delete;
    ParallelTurns& operator=(const ParallelTurns&) = delete;

    // Returns once the items [0, item) have finished.
    void WaitForTurn(int item);
    void Finish(int item);

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<char> finished;
    // The items [0, done) have finished.
    std::atomic<int> done{0};
};

}  // namespace Zorv

// The parallel loop of the simulation's heavy passes: the indices of a range, cut into chunks
// spread over a pool of worker threads, returning when every chunk has finished. The calling
// thread works too; with one worker (or a range too small to share) everything runs on the
// calling thread, in index order. A work item must touch only what belongs to its own index.
#pragma once

#include <functional>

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

    // Runs work(begin, end) for chunks of consecutive indices that cover [0, count) once
    // each; nothing for a count of 0 or less.
    using ChunkWork = std::function<void(int begin, int end)>;
    static void ForChunks(int count, const ChunkWork& work);

    // Runs work(i) for every i in [0, count): one call through the chunk function per chunk,
    // the items of a chunk called directly.
    template <class Work>
    static void For(int count, Work&& work) {
        ForChunks(count, [&work](int begin, int end) {
            for (int i = begin; i < end; ++i) work(i);
        });
    }
};

}  // namespace Zorv

#include "engine/core/parallel_loop.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Zorv {

namespace {

constexpr int kMaxWorkers = 64;

// How long a worker looks for the next loop, and the caller for the end of its loop, before
// sleeping: a tick runs its loops back to back, and waking a sleeping thread costs more than
// a short loop takes.
constexpr auto kSpinTime = std::chrono::microseconds(50);

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Spins until done() holds or the spin time is over; whether it holds.
template <class Done>
bool SpinFor(Done&& done) {
    const auto until = std::chrono::steady_clock::now() + kSpinTime;
    for (int i = 0;; ++i) {
        if (done()) return true;
        Relax();
        if ((i & 63) == 63 && std::chrono::steady_clock::now() >= until) return done();
    }
}

// One loop's share-out. A worker that wakes late may still hold it after the loop has ended;
// it then finds no chunk left and never calls the work, which is gone by then.
struct LoopState {
    const ParallelLoop::ChunkWork* job = nullptr;
    int count = 0;
    int chunk = 1;
    bool onePerThread = false;
    std::atomic<int> next{0};
    // The chunks not yet finished.
    std::atomic<int> chunksLeft{0};
};

// The persistent workers: each waits for the next loop, takes chunks of indices until none
// are left and reports each chunk it finishes. The loop's caller takes chunks as well and
// returns once every chunk has finished: it waits for the threads that took chunks, not for
// the others (on a busy machine a thread may not run again for a while).
class WorkerPool {
public:
    ~WorkerPool() { Resize(0); }

    void Resize(int workers) {
        std::unique_lock<std::mutex> lock(mutex);
        if (static_cast<int>(threads.size()) == workers) return;
        stopping = true;
        generation.fetch_add(1);
        lock.unlock();
        wake.notify_all();
        for (std::thread& thread : threads) thread.join();
        threads.clear();
        lock.lock();
        stopping = false;
        // Each worker starts from the present generation, so that it cannot miss a loop
        // started before it first takes the lock.
        for (int i = 0; i < workers; ++i) threads.emplace_back([this, i, seen = generation.load()] { Run(seen, i + 1); });
    }

    // The pool keeps workerCount - 1 threads whatever the loop's size; a loop that needs
    // fewer leaves the others without a chunk. With one chunk per thread (perThread), thread
    // k (the caller is 0) runs chunk k and no other.
    void For(int count, const ParallelLoop::ChunkWork& work, int workerCount, int threadCount, int grain,
             bool perThread = false) {
        Resize(workerCount - 1);
        auto loop = std::make_shared<LoopState>();
        loop->job = &work;
        loop->count = count;
        loop->onePerThread = perThread;
        // A few chunks per thread keep them busy when items differ in cost, never fewer
        // indices than the minimum.
        loop->chunk = grain > 0 ? grain : std::max(ParallelLoop::kMinChunk, count / (threadCount * 4));
        loop->chunksLeft.store(perThread ? count : (count + loop->chunk - 1) / loop->chunk);
        {
            std::lock_guard<std::mutex> lock(mutex);
            current = loop;
            generation.fetch_add(1, std::memory_order_release);
        }
        wake.notify_all();
        Drain(*loop, 0);
        const auto ended = [&loop] { return loop->chunksLeft.load(std::memory_order_acquire) == 0; };
        if (!SpinFor(ended)) {
            std::unique_lock<std::mutex> lock(mutex);
            finished.wait(lock, ended);
        }
        std::lock_guard<std::mutex> lock(mutex);
        if (current == loop) current.reset();
    }

private:
    void Finished(LoopState& loop) {
        if (loop.chunksLeft.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            // Under the lock, so that a caller about to sleep has either seen the count or
            // is waiting when told.
            { std::lock_guard<std::mutex> lock(mutex); }
            finished.notify_all();
        }
    }

    void Drain(LoopState& loop, int self) {
        if (loop.onePerThread) {
            if (self < loop.count) {
                (*loop.job)(self, self + 1);
                Finished(loop);
            }
            return;
        }
        for (;;) {
            const int begin = loop.next.fetch_add(loop.chunk);
            if (begin >= loop.count) return;
            (*loop.job)(begin, std::min(loop.count, begin + loop.chunk));
            Finished(loop);
        }
    }

    void Run(unsigned seen, int self) {
        for (;;) {
            // A loop started while this one spins is taken at once; otherwise it sleeps.
            if (!SpinFor([&] { return generation.load(std::memory_order_acquire) != seen; })) {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [&] { return generation.load(std::memory_order_acquire) != seen; });
            }
            std::shared_ptr<LoopState> loop;
            {
                std::lock_guard<std::mutex> lock(mutex);
                seen = generation.load();
                if (stopping) return;
                loop = current;
            }
            if (loop != nullptr) Drain(*loop, self);
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::vector<std::thread> threads;
    std::shared_ptr<LoopState> current;
    std::atomic<unsigned> generation{0};
    bool stopping = false;
};

std::atomic<int> g_WorkerCount{0};
// Loops are started from the simulation thread only; the lock keeps a second caller safe.
std::mutex g_LoopMutex;

WorkerPool& Pool() {
    static WorkerPool pool;
    return pool;
}

// The processors the process may run on; the machine's threads when that cannot be told.
int ProcessorsOfThisProcess() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return count;
    }
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 0 ? static_cast<int>(hardware) : 1;
}

}  // namespace

void ParallelLoop::SetWorkerCount(int count) { g_WorkerCount.store(std::clamp(count, 0, kMaxWorkers)); }

int ParallelLoop::GetWorkerCount() {
    const int count = g_WorkerCount.load();
    if (count > 0) return count;
    static const int processors = std::min(ProcessorsOfThisProcess(), kMaxWorkers);
    return processors;
}

void ParallelLoop::ForChunks(int count, const ChunkWork& work, int grain) {
    if (count <= 0) return;
    const int workers = GetWorkerCount();
    // Every thread gets at least the minimum chunk, or with a grain at least one chunk.
    const int threads = grain > 0 ? std::min(workers, (count - 1) / grain + 1) : std::min(workers, count / kMinChunk);
    if (threads <= 1) {
        work(0, count);
        return;
    }
    std::lock_guard<std::mutex> guard(g_LoopMutex);
    Pool().For(count, work, workers, threads, grain);
}

void ParallelLoop::ForEachWorker(const WorkerWork& work) {
    const int workers = GetWorkerCount();
    if (workers <= 1) {
        work(0, 1);
        return;
    }
    std::lock_guard<std::mutex> guard(g_LoopMutex);
    Pool().For(
        workers,
        [&work, workers](int begin, int end) {
            for (int worker = begin; worker < end; ++worker) work(worker, workers);
        },
        workers, workers, 1, true);
}

void ParallelLoop::ForBlocks(const std::vector<int>& first, const ItemWork& work) {
    if (first.size() < 2) return;
    const int blocks = static_cast<int>(first.size()) - 1;
    std::vector<std::atomic<int>> next(static_cast<size_t>(blocks));
    for (int b = 0; b < blocks; ++b) next[static_cast<size_t>(b)].store(first[static_cast<size_t>(b)]);
    auto drain = [&](size_t b) {
        for (;;) {
            const int item = next[b].fetch_add(1);
            if (item >= first[b + 1]) return;
            work(item);
        }
    };
    // A worker's own blocks first (k, k + workers, ... when there are more blocks than
    // workers), in order: so the first item not yet finished always has a worker on its way
    // to it, and an item waiting for the items before it never waits for ever.
    ForEachWorker([&](int worker, int workers) {
        for (int b = worker; b < blocks; b += workers) drain(static_cast<size_t>(b));
        for (int step = 1; step < blocks; ++step) drain(static_cast<size_t>((worker + step) % blocks));
    });
}

ParallelTurns::ParallelTurns(int count) : finished(static_cast<size_t>(std::max(count, 0)), 0) {}

void ParallelTurns::WaitForTurn(int item) {
    if (done.load(std::memory_order_acquire) >= item) return;
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return done.load(std::memory_order_relaxed) >= item; });
}

void ParallelTurns::Finish(int item) {
    if (item < 0 || item >= static_cast<int>(finished.size())) return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished[static_cast<size_t>(item)] = 1;
        int next = done.load(std::memory_order_relaxed);
        if (next != item) return;
        while (next < static_cast<int>(finished.size()) && finished[static_cast<size_t>(next)] != 0) ++next;
        done.store(next, std::memory_order_release);
    }
    changed.notify_all();
}

}  // namespace Zorv

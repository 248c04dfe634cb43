#include "engine/core/parallel_loop.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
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
// How long a worker stays awake for the next loop while a run of loops lasts (see
// ParallelLoop::AwakeScope): the serial work between a tick's loops takes longer than the
// spin above, but far less than this; a longer pause puts the workers to sleep all the same.
constexpr auto kAwakeSpinTime = std::chrono::milliseconds(2);
// How many sleeping workers the caller of a loop wakes, and each worker woken then wakes in
// turn while the loop can use more: the wake-ups spread over the threads, and the caller
// starts on its own chunks at once.
constexpr int kWakeFanOut = 2;

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// The AwakeScopes alive just now.
std::atomic<int> g_AwakeScopes{0};

// Spins until done() holds or the spin time is over; whether it holds. With keepAwake, the
// spin goes on while an AwakeScope lives, up to the longer time.
template <class Done>
bool SpinFor(Done&& done, bool keepAwake = false) {
    const auto start = std::chrono::steady_clock::now();
    bool awake = false;
    for (int i = 0;; ++i) {
        if (done()) return true;
        // Kept awake, the thread gives its processor to any other that wants it.
        if (awake) {
            std::this_thread::yield();
        } else {
            Relax();
        }
        if ((i & 63) != 63) continue;
        const auto now = std::chrono::steady_clock::now();
        if (now - start < kSpinTime) continue;
        awake = keepAwake && now - start < kAwakeSpinTime && g_AwakeScopes.load(std::memory_order_relaxed) > 0;
        if (!awake) return done();
    }
}

// Sleeps while *word holds expected (or until woken); returns at once when it does not.
void FutexWait(std::atomic<uint32_t>& word, uint32_t expected) {
    static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free);
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}

void FutexWake(std::atomic<uint32_t>& word, int threads) {
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE_PRIVATE, threads, nullptr, nullptr, 0);
}

// Set on the pool's threads, and on a loop's caller while its loop runs: a loop started
// from inside a loop's work runs on that thread alone.
thread_local bool t_InLoop = false;

// The persistent workers: each waits for the next loop, takes chunks of indices until none
// are left and reports each chunk it finishes. The loop's caller takes chunks as well and
// returns once every chunk has finished: it waits for the threads that took chunks, not for
// the others (on a busy machine a thread may not run again for a while).
//
// A loop is announced by its generation, which the waiting workers watch: they spin on it
// for a while, then sleep on it, and the caller wakes sleepers only when there are some. The
// loop's description (work, range, chunk) lives in the pool and is rewritten for every
// loop, without a lock or an allocation. A worker takes a chunk by raising the claim word,
// the loop's generation (high half) and its next chunk (low half), from the value it read
// before reading the description: the claim succeeds only while that loop is still the
// current one, so a worker that wakes late (or read a description being rewritten) never
// calls an ended loop's work. The description is rewritten only after the claim word has
// been closed to the next generation.
class WorkerPool {
public:
    ~WorkerPool() { Resize(0); }

    // From the loops' thread only, between loops.
    void Resize(int workers) {
        if (static_cast<int>(threads.size()) == workers) return;
        stopping.store(true);
        generation.fetch_add(1);
        FutexWake(generation, INT_MAX);
        for (std::thread& thread : threads) thread.join();
        threads.clear();
        stopping.store(false);
        // Each worker starts from the present generation: it takes the loops after it.
        const uint32_t seen = generation.load();
        for (int i = 0; i < workers; ++i) threads.emplace_back([this, i, seen] { Run(seen, i + 1); });
    }

    // How a loop's chunks go to the threads: in the order of the chunks to whichever thread
    // asks next; chunk k to thread k (the caller is 0) and no other; or chunk k to thread k
    // unless the caller, done with its own, finds it not yet taken (a thread that starts late
    // then finds nothing left; for no more chunks than the claim word holds bits).
    enum class Share { Chunks, OnePerThread, OnePerThreadOrCaller };
    static constexpr int kMostClaimBits = 32;

    // The pool keeps workerCount - 1 threads whatever the loop's size; a loop that needs
    // fewer leaves the others without a chunk (and asleep, when they sleep).
    void For(int count, const ParallelLoop::ChunkWork& work, int workerCount, int threadCount, int grain,
             Share share = Share::Chunks) {
        Resize(workerCount - 1);
        const bool perThread = share != Share::Chunks;
        // A few chunks per thread keep them busy when items differ in cost, never fewer
        // indices than the minimum.
        const int chunk = perThread ? 1 : grain > 0 ? grain : std::max(ParallelLoop::kMinChunk, count / (threadCount * 4));
        const int chunks = perThread ? count : (count + chunk - 1) / chunk;
        const uint32_t loop = generation.load(std::memory_order_relaxed) + 1;
        const uint64_t base = static_cast<uint64_t>(loop) << 32;
        // Closed first: a claim from the value read before can no longer succeed, so nobody
        // acts on a description half rewritten.
        // (Each part of the description is released after the closing: a worker that reads
        // a part rewritten for this loop then sees the claim word closed as well.)
        claim.store(base | kClosed, std::memory_order_relaxed);
        job.store(&work, std::memory_order_release);
        range.store(count, std::memory_order_release);
        chunkSize.store(chunk, std::memory_order_release);
        chunkCount.store(chunks, std::memory_order_release);
        sharing.store(share, std::memory_order_release);
        chunksLeft.store(static_cast<uint32_t>(chunks), std::memory_order_relaxed);
        claim.store(base, std::memory_order_release);
        generation.store(loop, std::memory_order_seq_cst);
        // The sleepers counted themselves before they looked at the generation: either they
        // see the new one or they are counted here.
        if (sleepers.load(std::memory_order_seq_cst) > 0) FutexWake(generation, std::min(kWakeFanOut, threadCount - 1));
        {
            struct InLoop {
                InLoop() { t_InLoop = true; }
                ~InLoop() { t_InLoop = false; }
            } inLoop;
            Drain(loop, 0);
        }
        const auto ended = [this] { return chunksLeft.load(std::memory_order_acquire) == 0; };
        if (!SpinFor(ended)) {
            callerAsleep.store(1, std::memory_order_seq_cst);
            for (uint32_t left; (left = chunksLeft.load(std::memory_order_seq_cst)) != 0;) FutexWait(chunksLeft, left);
            callerAsleep.store(0, std::memory_order_relaxed);
        }
    }

private:
    static constexpr uint64_t kClosed = 0xffffffffu;

    void Finished() {
        if (chunksLeft.fetch_sub(1, std::memory_order_seq_cst) == 1 && callerAsleep.load(std::memory_order_seq_cst) != 0) {
            FutexWake(chunksLeft, 1);
        }
    }

    // Takes the chunks of the given loop while it lasts.
    void Drain(uint32_t loop, int self) {
        for (;;) {
            uint64_t seen = claim.load(std::memory_order_acquire);
            if (static_cast<uint32_t>(seen >> 32) != loop) return;
            const ParallelLoop::ChunkWork* work = job.load(std::memory_order_acquire);
            const int count = range.load(std::memory_order_acquire);
            const int chunk = chunkSize.load(std::memory_order_acquire);
            const uint32_t chunks = static_cast<uint32_t>(chunkCount.load(std::memory_order_acquire));
            const Share share = sharing.load(std::memory_order_acquire);
            if (share == Share::OnePerThreadOrCaller) {
                // Thread k claims chunk k; the caller then every chunk nobody has claimed. A
                // claim succeeds only while the loop lasts, as a chunk's claim below does.
                const auto take = [&](int k) {
                    const uint64_t bit = uint64_t{1} << k;
                    uint64_t now = claim.load(std::memory_order_acquire);
                    for (;;) {
                        if (static_cast<uint32_t>(now >> 32) != loop) return false;
                        if ((now & bit) != 0) return true;
                        if (claim.compare_exchange_weak(now, now | bit, std::memory_order_acq_rel, std::memory_order_acquire)) break;
                    }
                    (*work)(k, k + 1);
                    Finished();
                    return true;
                };
                if (self < count && self < kMostClaimBits && !take(self)) return;
                if (self == 0) {
                    for (int k = 1; k < count && k < kMostClaimBits; ++k) {
                        if (!take(k)) return;
                    }
                }
                return;
            }
            if (share == Share::OnePerThread) {
                // The loop waits for this thread's chunk, so it lasts while the chunk runs;
                // the description is the loop's when the generation has not moved on.
                if (claim.load(std::memory_order_relaxed) != seen) return;
                if (self < count) {
                    (*work)(self, self + 1);
                    Finished();
                }
                return;
            }
            const uint32_t next = static_cast<uint32_t>(seen);
            if (next >= chunks) return;
            if (!claim.compare_exchange_weak(seen, seen + 1, std::memory_order_acq_rel, std::memory_order_relaxed)) {
                continue;
            }
            const int begin = static_cast<int>(next) * chunk;
            (*work)(begin, std::min(count, begin + chunk));
            Finished();
        }
    }

    // Whether the given loop is still running and could use another thread: a loop of one
    // chunk per thread while it lasts, a loop of chunks while some are not taken. (The
    // description read after the claim word is this loop's unless the loop has ended.)
    bool WantsThreads(uint32_t loop) const {
        const uint64_t seen = claim.load(std::memory_order_acquire);
        if (static_cast<uint32_t>(seen >> 32) != loop) return false;
        if (sharing.load(std::memory_order_acquire) != Share::Chunks) return true;
        return static_cast<uint32_t>(seen) < static_cast<uint32_t>(chunkCount.load(std::memory_order_acquire));
    }

    void Run(uint32_t seen, int self) {
        t_InLoop = true;
        for (;;) {
            // A loop started while this one spins is taken at once; otherwise it sleeps.
            uint32_t now = seen;
            if (!SpinFor([&] { return (now = generation.load(std::memory_order_acquire)) != seen; }, true)) {
                sleepers.fetch_add(1, std::memory_order_seq_cst);
                while ((now = generation.load(std::memory_order_seq_cst)) == seen) FutexWait(generation, seen);
                sleepers.fetch_sub(1, std::memory_order_seq_cst);
                if (stopping.load(std::memory_order_acquire)) return;
                // A worker that leaves its sleep (or finds the loop begun as it went to
                // sleep) wakes the next ones while some sleep and the loop can use them: the
                // wake-ups spread like a tree, and a loop that needs every thread gets them all.
                if (sleepers.load(std::memory_order_seq_cst) > 0 && WantsThreads(now)) FutexWake(generation, kWakeFanOut);
            }
            if (stopping.load(std::memory_order_acquire)) return;
            seen = now;
            Drain(now, self);
        }
    }

    // What the workers read for every loop, apart from what they write.
    alignas(64) std::atomic<uint32_t> generation{0};
    std::atomic<const ParallelLoop::ChunkWork*> job{nullptr};
    std::atomic<int> range{0};
    std::atomic<int> chunkSize{1};
    std::atomic<int> chunkCount{0};
    std::atomic<Share> sharing{Share::Chunks};
    std::atomic<bool> stopping{false};
    alignas(64) std::atomic<uint64_t> claim{0};
    alignas(64) std::atomic<uint32_t> chunksLeft{0};
    std::atomic<uint32_t> callerAsleep{0};
    alignas(64) std::atomic<int> sleepers{0};
    std::vector<std::thread> threads;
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

bool ParallelLoop::IsInsideSharedLoop() { return t_InLoop; }

ParallelLoop::AwakeScope::AwakeScope() { g_AwakeScopes.fetch_add(1, std::memory_order_relaxed); }

ParallelLoop::AwakeScope::~AwakeScope() { g_AwakeScopes.fetch_sub(1, std::memory_order_relaxed); }

void ParallelLoop::ForChunks(int count, const ChunkWork& work, int grain) {
    if (count <= 0) return;
    const int workers = GetWorkerCount();
    // Every thread gets at least the minimum chunk, or with a grain at least one chunk.
    const int threads = grain > 0 ? std::min(workers, (count - 1) / grain + 1) : std::min(workers, count / kMinChunk);
    if (threads <= 1 || t_InLoop) {
        work(0, count);
        return;
    }
    std::lock_guard<std::mutex> guard(g_LoopMutex);
    Pool().For(count, work, workers, threads, grain);
}

namespace {

void RunEachWorker(const ParallelLoop::WorkerWork& work, WorkerPool::Share share) {
    const int workers = ParallelLoop::GetWorkerCount();
    if (workers <= 1 || t_InLoop) {
        work(0, 1);
        return;
    }
    if (workers > WorkerPool::kMostClaimBits) share = WorkerPool::Share::OnePerThread;
    std::lock_guard<std::mutex> guard(g_LoopMutex);
    Pool().For(
        workers,
        [&work, workers](int begin, int end) {
            for (int worker = begin; worker < end; ++worker) work(worker, workers);
        },
        workers, workers, 1, share);
}

}  // namespace

void ParallelLoop::ForEachWorker(const WorkerWork& work) { RunEachWorker(work, WorkerPool::Share::OnePerThread); }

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
    // to it, and an item waiting for the items before it never waits for ever. Once the
    // calling thread is through all blocks every item has been taken: it then takes the
    // shares of the workers that have not started yet (on a busy machine a thread may not
    // run again for a while), which find nothing left, instead of waiting for them.
    RunEachWorker(
        [&](int worker, int workers) {
            for (int b = worker; b < blocks; b += workers) drain(static_cast<size_t>(b));
            for (int step = 1; step < blocks; ++step) drain(static_cast<size_t>((worker + step) % blocks));
        },
        WorkerPool::Share::OnePerThreadOrCaller);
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

#include "engine/core/parallel_loop.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Zorv {

namespace {

// The persistent workers: each waits for the next loop, takes chunks of indices until none
// are left and reports that it is done. The loop's caller takes chunks as well.
class WorkerPool {
public:
    ~WorkerPool() { Resize(0); }

    void Resize(int workers) {
        std::unique_lock<std::mutex> lock(mutex);
        if (static_cast<int>(threads.size()) == workers) return;
        stopping = true;
        ++generation;
        lock.unlock();
        wake.notify_all();
        for (std::thread& thread : threads) thread.join();
        threads.clear();
        lock.lock();
        stopping = false;
        // Each worker starts from the present generation, so that it cannot miss a loop
        // started before it first takes the lock.
        for (int i = 0; i < workers; ++i) threads.emplace_back([this, seen = generation] { Run(seen); });
    }

    void For(int count, const std::function<void(int)>& work, int threadCount) {
        Resize(threadCount - 1);
        std::unique_lock<std::mutex> lock(mutex);
        job = &work;
        jobCount = count;
        // A few chunks per thread keep them busy when items differ in cost.
        chunk = std::max(1, count / (threadCount * 4));
        next.store(0);
        busy = static_cast<int>(threads.size());
        ++generation;
        lock.unlock();
        wake.notify_all();
        Drain();
        lock.lock();
        finished.wait(lock, [this] { return busy == 0; });
        job = nullptr;
    }

private:
    void Drain() {
        for (;;) {
            const int begin = next.fetch_add(chunk);
            if (begin >= jobCount) return;
            const int end = std::min(jobCount, begin + chunk);
            for (int i = begin; i < end; ++i) (*job)(i);
        }
    }

    void Run(unsigned seen) {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return generation != seen; });
            seen = generation;
            if (stopping) return;
            lock.unlock();
            Drain();
            lock.lock();
            if (--busy == 0) finished.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::vector<std::thread> threads;
    const std::function<void(int)>* job = nullptr;
    int jobCount = 0;
    int chunk = 1;
    std::atomic<int> next{0};
    int busy = 0;
    unsigned generation = 0;
    bool stopping = false;
};

std::atomic<int> g_WorkerCount{0};
// Loops are started from the simulation thread only; the lock keeps a second caller safe.
std::mutex g_LoopMutex;

WorkerPool& Pool() {
    static WorkerPool pool;
    return pool;
}

}  // namespace

void ParallelLoop::SetWorkerCount(int count) { g_WorkerCount.store(std::max(0, count)); }

int ParallelLoop::GetWorkerCount() {
    const int count = g_WorkerCount.load();
    if (count > 0) return count;
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 0 ? static_cast<int>(std::min(hardware, 64u)) : 1;
}

void ParallelLoop::For(int count, const std::function<void(int)>& work) {
    if (count <= 0) return;
    const int threads = std::min(GetWorkerCount(), count);
    if (threads <= 1) {
        for (int i = 0; i < count; ++i) work(i);
        return;
    }
    std::lock_guard<std::mutex> guard(g_LoopMutex);
    Pool().For(count, work, threads);
}

}  // namespace Zorv

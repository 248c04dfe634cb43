// The threads that large tables of records are read and written on: a run of numbered tasks
// shared out among threads, each taking the next task not yet taken.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Zorv::RecordTasks {

// Below this many records a table is read or written on the calling thread alone.
constexpr int kRecordsWorthThreads = 4096;
// The work of a block or round is cut into this many tasks per thread, taken by whichever
// thread is free, so that a thread the machine runs slowly holds the others up less.
constexpr int kTasksPerThread = 4;
constexpr int kMostThreads = 8;

inline int ThreadCount() {
    const unsigned hardware = std::thread::hardware_concurrency();
    return static_cast<int>(hardware < static_cast<unsigned>(kMostThreads) ? hardware : kMostThreads);
}

// Tasks 0 to count - 1 run on threads of their own, each thread taking the next task not yet
// taken, while the calling thread goes on; Wait has the calling thread take tasks too until
// none is left, then waits for the threads. Tasks whose threads could not be started are
// run by the calling thread in Wait.
class TaskRun {
public:
    template <class Task>
    TaskRun(int count, int threads, Task& task) : m_Count(count) {
        m_Run = [this, &task] {
            for (int i = m_Next.fetch_add(1); i < m_Count; i = m_Next.fetch_add(1)) task(i);
        };
        m_Threads.reserve(static_cast<size_t>(threads > 0 ? threads : 0));
        for (int t = 0; t < threads; ++t) {
            try {
                m_Threads.emplace_back(m_Run);
            } catch (const std::system_error&) {
                break;
            }
        }
    }
    TaskRun(const TaskRun&) = delete;
    TaskRun& operator=(const TaskRun&) = delete;
    ~TaskRun() { Wait(); }
    void Wait() {
        m_Run();
        for (std::thread& t : m_Threads) t.join();
        m_Threads.clear();
    }

private:
    const int m_Count;
    std::atomic<int> m_Next{0};
    std::function<void()> m_Run;
    std::vector<std::thread> m_Threads;
};

// Threads kept for all the runs of one table, so that each block or round of it does not
// start threads of its own: Start hands tasks 0 to count - 1 to them while the calling thread
// goes on; Wait has the calling thread take tasks too until none is left, then waits until
// every task has ended. A run's tasks are taken only by that run: a thread that wakes late
// finds its run over and takes nothing. With no thread started the calling thread runs all.
class TaskPool {
public:
    explicit TaskPool(int helpers) {
        m_Threads.reserve(static_cast<size_t>(helpers > 0 ? helpers : 0));
        for (int t = 0; t < helpers; ++t) {
            try {
                m_Threads.emplace_back([this] { Serve(); });
            } catch (const std::system_error&) {
                break;
            }
        }
    }
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;
    ~TaskPool() {
        Wait();
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Stopping = true;
        }
        m_Wake.notify_all();
        for (std::thread& t : m_Threads) t.join();
    }

    template <class Task>
    void Start(int count, Task& task) {
        Wait();
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Task = &task;
            m_Call = [](void* t, int i) { (*static_cast<Task*>(t))(i); };
            m_Count = count > 0 ? count : 0;
            m_Done = 0;
            ++m_Run;
            m_Next.store(static_cast<uint64_t>(m_Run) << 32, std::memory_order_release);
            m_Running = true;
        }
        if (!m_Threads.empty() && count > 1) m_Wake.notify_all();
    }
    void Wait() {
        if (!m_Running) return;
        const uint32_t run = m_Run;
        void* const task = m_Task;
        void (*const call)(void*, int) = m_Call;
        TakeTasks(run, m_Count, task, call);
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Finished.wait(lock, [&] { return m_Done == m_Count; });
        m_Running = false;
    }
    template <class Task>
    void Run(int count, Task& task) {
        Start(count, task);
        Wait();
    }
    // Rounds of tasks in a pipeline: the helpers make round r + 1 (make(r + 1, k) for each of
    // its tasksOf(r + 1) tasks) while this thread writes round r (write(r)), then helps with
    // what is left; the first round is made before anything is written.
    template <class TasksOf, class Make, class Write>
    void RunRounds(int rounds, TasksOf&& tasksOf, Make&& make, Write&& write) {
        if (rounds <= 0) return;
        {
            auto first = [&](int k) { make(0, k); };
            Run(tasksOf(0), first);
        }
        for (int round = 0; round < rounds; ++round) {
            if (round + 1 < rounds) {
                auto next = [&](int k) { make(round + 1, k); };
                Start(tasksOf(round + 1), next);
                write(round);
                Wait();
            } else {
                write(round);
            }
        }
    }

private:
    // Takes the next task of the run while that run lasts and has tasks left.
    void TakeTasks(uint32_t run, int count, void* task, void (*call)(void*, int)) {
        for (;;) {
            uint64_t next = m_Next.load(std::memory_order_acquire);
            int index;
            do {
                index = static_cast<int>(static_cast<uint32_t>(next));
                if (static_cast<uint32_t>(next >> 32) != run || index >= count) return;
            } while (!m_Next.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel));
            // A task counts as ended even when it throws, so that no wait is left hanging.
            struct Ended {
                TaskPool& pool;
                int count;
                ~Ended() {
                    std::lock_guard<std::mutex> lock(pool.m_Mutex);
                    if (++pool.m_Done == count) pool.m_Finished.notify_all();
                }
            } ended{*this, count};
            call(task, index);
        }
    }
    void Serve() {
        uint32_t seen = 0;
        for (;;) {
            uint32_t run;
            int count;
            void* task;
            void (*call)(void*, int);
            {
                std::unique_lock<std::mutex> lock(m_Mutex);
                m_Wake.wait(lock, [&] { return m_Stopping || (m_Running && m_Run != seen); });
                if (m_Stopping) return;
                run = seen = m_Run;
                count = m_Count;
                task = m_Task;
                call = m_Call;
            }
            TakeTasks(run, count, task, call);
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Finished;
    // The run in the high half, its next task in the low half.
    std::atomic<uint64_t> m_Next{0};
    uint32_t m_Run = 0;
    int m_Count = 0;
    int m_Done = 0;
    bool m_Running = false;
    bool m_Stopping = false;
    void* m_Task = nullptr;
    void (*m_Call)(void*, int) = nullptr;
    std::vector<std::thread> m_Threads;
};

// The calling thread and threads - 1 more run the tasks.
template <class Task>
void RunTasks(int count, int threads, Task& task) {
    TaskRun run(count, threads - 1, task);
    run.Wait();
}

}  // namespace Zorv::RecordTasks

// The threads that large tables of records are read and written on: a run of numbered tasks
// shared out among threads, each taking the next task not yet taken.
#pragma once

#include <atomic>
#include <functional>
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

// The calling thread and threads - 1 more run the tasks.
template <class Task>
void RunTasks(int count, int threads, Task& task) {
    TaskRun run(count, threads - 1, task);
    run.Wait();
}

}  // namespace Zorv::RecordTasks

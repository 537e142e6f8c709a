#pragma once

#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThread;

namespace core {

// The cores this process may run on (its CPU affinity: `taskset -c 0` gives 1), at least 1.
int UsableCoreCount();

// What one worker does to a job. It is made and destroyed on its worker thread, so it may own what belongs
// to that thread, such as a running converter; Convert stores its result where the owner reads it.
class PageWorker {
public:
    virtual ~PageWorker() = default;
    virtual void Convert(int index) = 0;
};

// The page pipeline of the import threads and the open: jobs 0 to count - 1 run on parallel worker threads,
// each worker taking the next job when it is free, while the owner takes the results in job order. Only the
// owner touches the book; workers only write files. Stopping interrupts the worker threads, which kills the
// tools they are waiting for.
class PageWorkers {
public:
    using Factory = std::function<std::unique_ptr<PageWorker>()>;
    // `workers` 0 or less: one per usable core; never more than there are jobs.
    PageWorkers(int count, int workers, Factory factory);
    ~PageWorkers();
    PageWorkers(const PageWorkers&) = delete;
    PageWorkers& operator=(const PageWorkers&) = delete;

    int WorkerCount() const { return int(m_threads.size()); }
    // Blocks until job `index` is done; false when `stop` said so first (asked every few milliseconds).
    bool WaitFor(int index, const std::function<bool()>& stop);
    // Whether job `index` is done, without waiting.
    bool IsDone(int index);
    // No job is begun after this; the jobs in hand are interrupted; returns when every worker has ended.
    void Stop();

private:
    void work(const Factory& factory);

    int m_count;
    std::mutex m_lock;
    std::condition_variable m_doneChanged;
    std::vector<bool> m_done;
    int m_next = 0;
    bool m_stopping = false;
    std::vector<std::unique_ptr<QThread>> m_threads;
};

} // namespace core

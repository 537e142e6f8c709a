/*
 * Worker threads take job numbers from the shared counter m_next and mark finished ones in m_done,
 * while the owner waits for those marks or polls them. m_lock covers the counter, the marks and
 * the stop flag, but is not held during Convert, so jobs can overlap. Stop joins the threads
 * before the members they use are destroyed.
 */
#include "core/pageworkers.h"

#include <QThread>

#include <algorithm>

#include <sched.h>

namespace core {

int UsableCoreCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof(set), &set) != 0)
        return std::max(1, QThread::idealThreadCount());
    return std::max(1, CPU_COUNT(&set));
}

PageWorkers::PageWorkers(int count, int workers, Factory factory)
    : m_count(std::max(0, count))
    , m_done(size_t(m_count), false)
{
    // 3 jobs on 8 cores give 3 threads; 0 jobs give none.
    const int threads = std::min(workers > 0 ? workers : UsableCoreCount(), m_count);
    for (int i = 0; i < threads; ++i) {
        m_threads.emplace_back(QThread::create([this, factory] { work(factory); }));
        m_threads.back()->start();
    }
}

PageWorkers::~PageWorkers() { Stop(); }

void PageWorkers::work(const Factory& factory)
{
    const std::unique_ptr<PageWorker> worker = factory();
    for (;;) {
        int index = 0;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_stopping || m_next >= m_count)
                return;
            index = m_next++;
        }
        worker->Convert(index);
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_done[size_t(index)] = true;
        }
        m_doneChanged.notify_all();
    }
}

bool PageWorkers::WaitFor(int index, const std::function<bool()>& stop)
{
    std::unique_lock<std::mutex> guard(m_lock);
    while (!m_done.at(size_t(index))) {
        // Asked with m_lock held, so `stop` must not call IsDone or Stop on this object: the mutex
        // is not recursive.
        if (stop && stop())
            return false;
        // The 20 ms limit lets `stop` be asked again even when no job ends.
        m_doneChanged.wait_for(guard, std::chrono::milliseconds(20));
    }
    return true;
}

bool PageWorkers::IsDone(int index)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_done.at(size_t(index));
}

void PageWorkers::Stop()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    for (const auto& thread : m_threads)
        thread->requestInterruption();
    for (const auto& thread : m_threads)
        thread->wait();
}

} // namespace core

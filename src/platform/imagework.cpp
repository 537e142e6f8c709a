#include "platform/imagework.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <malloc.h>
#include <sys/resource.h>

#include <exception>
#include <memory>

namespace platform {

namespace {

// Shared with the pool's task, which may outlive the caller when it was given up before it started.
struct Handover {
    enum Stage { Waiting, Running, Done, GivenUp };
    QMutex mutex;
    QWaitCondition changed;
    Stage stage = Waiting;
    std::exception_ptr error;
};

} // namespace

void KeepPictureBuffersInHeap(std::size_t largest, std::size_t kept)
{
    ::mallopt(M_MMAP_THRESHOLD, int(largest));
    ::mallopt(M_TRIM_THRESHOLD, int(kept));
}

bool AddressSpaceLimited()
{
    rlimit limit {};
    return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

bool RunImageWork(const std::function<void()>& Work, std::chrono::milliseconds StartWithin)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!AddressSpaceLimited() || pool->contains(QThread::currentThread())) {
        Work();
        return true;
    }
    auto handover = std::make_shared<Handover>();
    pool->start([handover, &Work] {
        {
            QMutexLocker lock(&handover->mutex);
            if (handover->stage == Handover::GivenUp)
                return; // the caller has left: Work is gone with it
            handover->stage = Handover::Running;
        }
        try {
            Work();
        } catch (...) {
            handover->error = std::current_exception();
        }
        QMutexLocker lock(&handover->mutex);
        handover->stage = Handover::Done;
        handover->changed.wakeAll();
    });
    QMutexLocker lock(&handover->mutex);
    const QDeadlineTimer deadline(StartWithin);
    while (handover->stage == Handover::Waiting && handover->changed.wait(&handover->mutex, deadline)) { }
    if (handover->stage == Handover::Waiting) {
        // A thread that could not start leaves its task waiting for ever: give it up.
        handover->stage = Handover::GivenUp;
        return false;
    }
    while (handover->stage != Handover::Done)
        handover->changed.wait(&handover->mutex);
    if (handover->error)
        std::rethrow_exception(handover->error);
    return true;
}

} // namespace platform

/*
 * Holds a name for one process at a time by locking a file in the runtime folder; the open
 * descriptor is the ownership.
 */
#include "platform/namedmutex.h"

#include "platform/runtimefolder.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

NamedMutex::NamedMutex(const QString& name)
{
    m_path = RuntimeFolder() + QStringLiteral("mutex-") + name;
    const QByteArray path = QFile::encodeName(m_path);
    // Close-on-exec matters: a started program that inherited the descriptor would keep the lock
    // alive.
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

NamedMutex::~NamedMutex() { release(); }

void NamedMutex::release()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace platform

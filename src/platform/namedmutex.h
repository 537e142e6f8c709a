#pragma once

#include <QString>

namespace platform {

// Stands in for a named mutex whose name only matters by existing: a per-user lock file held with flock(),
// which the kernel releases when the holder dies, so a crashed copy never blocks the next start.
class NamedMutex {
public:
    explicit NamedMutex(const QString& name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // False means another process already holds the name (ERROR_ALREADY_EXISTS), or, with an error text,
    // that the lock file could not be opened at all: then nobody is known to hold it.
    bool isOwned() const { return m_fd >= 0; }
    QString errorString() const { return m_error; }
    QString path() const { return m_path; }
    void release();

private:
    int m_fd = -1;
    QString m_path;
    QString m_error;
};

} // namespace platform

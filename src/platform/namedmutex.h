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

    // False means another process already holds the name (ERROR_ALREADY_EXISTS).
    bool isOwned() const { return m_fd >= 0; }
    void release();

private:
    int m_fd = -1;
};

} // namespace platform

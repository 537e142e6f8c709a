/*
 * Reads the process's present size from procfs and lowers the soft limit alone, which the
 * destructor can raise again without privileges.
 */
#include "support/addresslimit.h"

#include <QFile>

#include <unistd.h>

namespace testsupport {

SoftAddressLimit::SoftAddressLimit(qint64 headroomBytes)
{
    getrlimit(RLIMIT_AS, &m_saved);
    QFile statm(QStringLiteral("/proc/self/statm"));
    const bool read = statm.open(QIODevice::ReadOnly);
    const qint64 pages = read ? statm.readAll().split(' ').value(0).toLongLong() : 0;
    // 1000 pages of 4096 bytes with a headroom of 1000000 give 5096000.
    const rlimit limit { rlim_t(pages * sysconf(_SC_PAGESIZE) + headroomBytes), m_saved.rlim_max };
    m_set = read && pages > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
}

SoftAddressLimit::~SoftAddressLimit() { setrlimit(RLIMIT_AS, &m_saved); }

} // namespace testsupport

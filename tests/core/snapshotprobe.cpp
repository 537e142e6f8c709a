// Draws one page snapshot at the movie's stage size inside an address-space limit (MB): exit 0 when the
// picture was written, 1 when not, 2 on wrong arguments. The limit covers the whole process, Qt included.
// Prints the process's peak resident size in kB.
#include "core/swfsnapshot.h"

#include <QGuiApplication>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const rlim_t bytes = rlim_t(std::atoll(argv[3])) * 1024 * 1024;
    const rlimit limit { bytes, bytes };
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool written = core::SnapshotSwfAtStage(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    return written ? 0 : 1;
}

// Draws page snapshots at the movie's stage size inside an address-space limit (MB), in a process of its own:
//   snapshot_probe <movie> <target> <MB>                one snapshot
//   snapshot_probe --pages <count> <side> <folder> <MB> a movie of one black picture of side x side pixels
//       (swftest::LargePicturesMovie) written as <folder>/page.swf, then <count> snapshots of it,
//       <folder>/<n>.jpg, drawn on one worker per core as an open draws its pages
// Exit 0 when every picture was written, 1 when not, 2 on wrong arguments. The limit covers the whole
// process, Qt included. Prints the process's peak resident size in kB.
#include "core/pageworkers.h"
#include "core/swfsnapshot.h"

#include "platform/swffixtures.h"

#include <QFile>
#include <QGuiApplication>

#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

class SnapshotWorker : public core::PageWorker {
public:
    SnapshotWorker(const QString& folder, std::atomic<int>& written)
        : m_folder(folder)
        , m_written(written)
    {
    }
    void Convert(int index) override
    {
        if (core::SnapshotSwfAtStage(
                m_folder + QStringLiteral("page.swf"), m_folder + QStringLiteral("%1.jpg").arg(index)))
            ++m_written;
    }

private:
    QString m_folder;
    std::atomic<int>& m_written;
};

bool drawPages(int count, int side, const QString& folder)
{
    QFile movie(folder + QStringLiteral("page.swf"));
    if (!movie.open(QIODevice::WriteOnly) || movie.write(swftest::LargePicturesMovie(1, side, true)) <= 0)
        return false;
    movie.close();
    std::atomic<int> written = 0;
    {
        core::PageWorkers workers(count, 0, [&] { return std::make_unique<SnapshotWorker>(folder, written); });
        for (int i = 0; i < count; ++i)
            workers.WaitFor(i, {});
    }
    return written == count;
}

} // namespace

int main(int argc, char** argv)
{
    const bool pages = argc == 6 && QByteArray(argv[1]) == "--pages";
    if (argc != 4 && !pages)
        return 2;
    const rlim_t bytes = rlim_t(std::atoll(argv[argc - 1])) * 1024 * 1024;
    const rlimit limit { bytes, bytes };
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool written = pages
        ? drawPages(std::atoi(argv[2]), std::atoi(argv[3]), QString::fromLocal8Bit(argv[4]))
        : core::SnapshotSwfAtStage(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    return written ? 0 : 1;
}

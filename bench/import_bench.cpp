// Imports every page of a PDF (or every picture of a folder) through the import thread into a fresh work
// folder and prints the pages per second and the number of converters that ran side by side (one per core
// the process may use: run it under `taskset -c 0` for one).
// Usage: import_bench <file.pdf | folder of pictures> <program folder>
#include "core/coreinit.h"
#include "core/jobsink.h"
#include "core/project/project.h"
#include "import/filemanager.h"
#include "import/importmodule.h"
#include "import/importotherthread.h"
#include "import/importthread.h"
#include "import/pageworkers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: import_bench <file.pdf | folder of pictures> <program folder>\n");
        return 2;
    }
    const QFileInfo input(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir root;
    qputenv("PAGEWING_EXE_FOLDER", argv[2]);
    qputenv("PAGEWING_USER_FOLDER", (root.path() + QStringLiteral("/user")).toUtf8());
    qputenv("TMPDIR", root.path().toUtf8());
    core::InitCore();
    import::InitImportModule();

    core::TProject project;
    import::TFileBook job;
    import::TFileSheet* sheet = job.AddSheet();
    sheet->SetLanguage(QStringLiteral("en"));
    const QStringList files = input.isDir()
        ? QDir(input.absoluteFilePath()).entryList({ QStringLiteral("*.jpg") }, QDir::Files, QDir::Name)
        : QStringList { input.absoluteFilePath() };
    for (const QString& file : files) {
        import::TFilePage* page = sheet->AddPage();
        page->SetFileName(QDir(input.absoluteFilePath()).filePath(file));
        page->SetPrivateName(page->FileName());
        page->SetRange(QStringLiteral("all"));
        page->SetQuality(80);
    }
    core::JobSink sink;
    std::unique_ptr<QThread> thread;
    if (input.isDir())
        thread = std::make_unique<import::TImportOtherThread>(&project, &job, sink);
    else
        thread = std::make_unique<import::TImportThread>(&project, &job, QStringLiteral("{BENCH}"), sink);
    QElapsedTimer timer;
    timer.start();
    thread->start();
    thread->wait();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const int pages = project.GetPageCount();
    std::printf("pages: %d workers: %d seconds: %.3f pages/s: %.2f\n", pages, import::UsableCoreCount(), seconds,
        seconds > 0 ? pages / seconds : 0.0);
    core::FinalizeCore();
    return pages > 0 ? 0 : 1;
}

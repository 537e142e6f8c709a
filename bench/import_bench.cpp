// Imports every page of a PDF through the import thread into a fresh work folder and prints the pages
// per second. The snapshots are rendered on the main thread, as the progress dialog does.
// Usage: import_bench <file.pdf> <program folder>
#include "core/coreinit.h"
#include "core/project/project.h"
#include "core/workermessages.h"
#include "import/filemanager.h"
#include "import/importmodule.h"
#include "import/importthread.h"
#include "core/swfsnapshot.h"
#include "platform/messages.h"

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
        std::fprintf(stderr, "usage: import_bench <file.pdf> <program folder>\n");
        return 2;
    }
    const QString pdf = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    QTemporaryDir root;
    qputenv("PAGEWING_EXE_FOLDER", argv[2]);
    qputenv("PAGEWING_USER_FOLDER", (root.path() + QStringLiteral("/user")).toUtf8());
    qputenv("TMPDIR", root.path().toUtf8());
    core::InitCore();
    import::InitImportModule();

    platform::MessageReceiver progress([](unsigned msg, platform::WParam wp, platform::LParam lp) -> platform::LResult {
        if (msg != core::CM_SNAPSHOT_SWF || !wp)
            return 0;
        const QString& swf = *reinterpret_cast<const QString*>(wp);
        const QString target = lp ? *reinterpret_cast<const QString*>(lp)
                                  : QFileInfo(swf).path() + u'/' + QFileInfo(swf).completeBaseName() + ".jpg";
        return core::SnapshotSwfAtStage(swf, target) ? 1 : 0;
    });
    core::SetProgressFormHandle(progress.handle());

    core::TProject project;
    import::TFileBook job;
    import::TFileSheet* sheet = job.AddSheet();
    sheet->SetLanguage(QStringLiteral("en"));
    import::TFilePage* page = sheet->AddPage();
    page->SetFileName(pdf);
    page->SetPrivateName(pdf);
    page->SetRange(QStringLiteral("all"));

    import::TImportThread thread(&project, &job, QStringLiteral("{BENCH}"), progress.handle(), 0, false);
    QElapsedTimer timer;
    timer.start();
    thread.start();
    while (!thread.wait(2))
        QCoreApplication::processEvents();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const int pages = project.GetPageCount();
    std::printf("pages:                 %d\n", pages);
    std::printf("import pages/s:        %.2f\n", seconds > 0 ? pages / seconds : 0.0);
    core::SetProgressFormHandle(0);
    core::FinalizeCore();
    return pages > 0 ? 0 : 1;
}

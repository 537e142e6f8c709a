// Imports a PDF as a new book through the main window, as a user would (New, the file, OK), and prints when
// the first page showed in the design page, when the import ended and when the book's preview showed its first
// spread, all from the OK click. The window is used after it has shown and settled.
// Usage: import_to_preview <file.pdf> <program folder>
#include "app/flashhostcontrol.h"
#include "app/mainform/mainform.h"
#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "core/ui/progressform.h"
#include "import/ui/importform.h"
#include "windowbench.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: import_to_preview <file.pdf> <program folder>\n");
        return 2;
    }
    ChooseOffscreenWebEngine();
    QApplication application(argc, argv);
    const QString pdf = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    QTemporaryDir root;
    PrepareProgramForBench(QString::fromLocal8Bit(argv[2]), root.path());
    {
        app::TMainForm form;
        qint64 now = QDateTime::currentMSecsSinceEpoch() + 86400000;
        form.Clock = [&now] { return now += 2000; }; // the click guard would refuse a click this soon
        form.Boxes.ChooseFiles = [&pdf](const QString&, const QString&) { return QStringList { pdf }; };
        ShowSettled(form);

        QElapsedTimer timer;
        double firstPage = -1;
        int thumbsThen = 0;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!timer.isValid()) {
                auto* dialog = qobject_cast<import::ui::TImportForm*>(QApplication::activeModalWidget());
                if (dialog && !dialog->IsReading()) {
                    timer.start();
                    dialog->rbt_ok->click();
                }
            } else if (firstPage < 0 && form.isDesignShown() && form.ProgressForm->isVisible()) {
                firstPage = timer.nsecsElapsed() / 1e6;
                thumbsThen = form.imv_display->count();
            }
        });
        poll.start();
        form.rbt_newproject->click();
        const double ended = timer.isValid() ? timer.nsecsElapsed() / 1e6 : -1;
        poll.stop();
        if (!form.Project() || form.Project()->GetPageCount() < 1) {
            std::fprintf(stderr, "the import made no book\n");
            return 1;
        }
        // the import's start on the system clock, to set beside the viewer's own moment
        const double startedAt = double(QDateTime::currentMSecsSinceEpoch()) - timer.nsecsElapsed() / 1e6;
        const double shownAt = WaitForFirstSpread(form, 180000);
        const double spread = shownAt < 0 ? -1 : shownAt - startedAt;
        std::printf("%s: %d pages\n", qPrintable(QFileInfo(pdf).fileName()), form.Project()->GetPageCount());
        if (firstPage >= 0)
            std::printf(
                "first page shown in the design page %8.1f ms  (%d page(s) imported then)\n", firstPage, thumbsThen);
        else
            std::printf("first page shown in the design page      never before the import ended\n");
        std::printf("  the import ended                  %8.1f ms\n", ended);
        std::printf("  the book's preview, first spread  %8.1f ms\n", spread);
        if (firstPage >= 0 && ended > 0)
            std::printf("first page shown at %.1f%% of the import\n", 100.0 * firstPage / ended);
        form.Project()->SetModified(false);
    }
    FinishProgramForBench();
    return 0;
}

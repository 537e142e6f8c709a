/*
 * Brings the program up inside a benchmark process, runs its window offscreen and reads from the
 * viewer page when its first spread appeared. Callers choose the platform before the application
 * object exists, then prepare the modules, show a form and wait on it, and finish once the form is
 * gone. The steps share the process environment and core::GlobalUILanguage, which is filled by the
 * preparation and released at the finish.
 */
#include "windowbench.h"

#include "app/flashhostcontrol.h"
#include "app/mainform/mainform.h"
#include "core/coreinit.h"
#include "core/uilanguage.h"
#include "import/importmodule.h"
#include "platform/ui/shockwaveflashex.h"
#include "platform/ui/web/webflashruntime.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QWidget>
#include <QEventLoop>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>

#include <memory>

void ChooseOffscreenWebEngine()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

QString PrepareProgramForBench(const QString& programFolder, const QString& root)
{
    const QString exe = QDir(programFolder).absolutePath() + u'/';
    // Set ahead of InitCore, so that initialisation already runs with the benchmark's folders.
    qputenv("PAGEWING_EXE_FOLDER", exe.toUtf8());
    qputenv("PAGEWING_USER_FOLDER", (root + QStringLiteral("/user")).toUtf8());
    qputenv("PAGEWING_RUNTIME_DIR", (root + QStringLiteral("/run")).toUtf8());
    qputenv("TMPDIR", root.toUtf8());
    core::InitCore();
    import::InitImportModule();
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(exe + QStringLiteral("UILanguages/UILangCFG.xml"));
    app::RegisterBookViewerRuntime();
    return exe;
}

void ShowSettled(QWidget& window)
{
    window.show();
    QElapsedTimer settle;
    settle.start();
    // Events keep running through the second; a plain sleep would hold up painting and timers.
    while (settle.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void FinishProgramForBench()
{
    core::GlobalUILanguage.reset();
    core::FinalizeCore();
}

double WaitForFirstSpread(app::TMainForm& form, int timeoutMs)
{
    double shownAt = -1;
    // True while a script answer is pending, so that ticks never stack up questions.
    bool asking = false;
    QEventLoop loop;
    QTimer ask;
    ask.setInterval(20);
    QObject::connect(&ask, &QTimer::timeout, &loop, [&] {
        // Looked up afresh on each tick: with no web runtime or loaded page yet, the tick passes
        // and the next one tries again.
        auto* runtime = dynamic_cast<platform::ui::web::WebFlashRuntime*>(form.swf_design->Runtime());
        if (asking || !runtime || !runtime->isPageLoaded())
            return;
        asking = true;
        runtime->Page()->runJavaScript(
            QStringLiteral("window.pagewingViewer && window.pagewingViewer.state().firstShownMs != null"
                           " ? performance.timeOrigin + window.pagewingViewer.state().firstShownMs : null"),
            [&](const QVariant& value) {
                asking = false;
                // Not shown yet; a later tick asks again.
                if (value.isNull())
                    return;
                shownAt = value.toDouble();
                loop.quit();
            });
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    ask.start();
    loop.exec();
    // an answer still on its way must not land in this frame's variables
    while (asking)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Still -1 after a timeout, unless the answer awaited just above brought a time.
    return shownAt;
}

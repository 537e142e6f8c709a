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

double ViewerFirstShownMs(app::TMainForm& form)
{
    auto* runtime = dynamic_cast<platform::ui::web::WebFlashRuntime*>(form.swf_design->Runtime());
    if (!runtime || !runtime->isPageLoaded())
        return -1;
    double shown = -2;
    runtime->Page()->runJavaScript(
        QStringLiteral("window.pagewingViewer ? window.pagewingViewer.state().firstShownMs : null"),
        [&shown](const QVariant& value) { shown = value.isNull() ? -1 : value.toDouble(); });
    while (shown == -2)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return shown;
}

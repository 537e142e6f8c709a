#include "app/programbody.h"

#include "app/aboutform.h"
#include "app/flashhostcontrol.h"
#include "app/mainform/mainform.h"
#include "app/mainform/skinpictures.h"
#include "core/coreinit.h"
#include "core/model/modelwarnings.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/startupreport.h"
#include "core/uilanguage.h"
#include "import/importmodule.h"
#include "pageeditor/pageeditormodule.h"
#include "pageeditor/ui/canvas/canvasruntime.h"
#include "platform/copydata.h"
#include "platform/namedmutex.h"
#include "platform/ui/web/webenginestart.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <memory>

namespace app {

namespace {
constexpr std::uint32_t kCommandLineCopyData = 1688;

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The fixed initialisation order of the program's modules, mirrored at exit.
struct ModuleLifetime {
    ModuleLifetime()
    {
        core::InitCore();
        import::InitImportModule();
        pageeditor::InitPageEditorModule();
    }
    ~ModuleLifetime()
    {
        pageeditor::FinalizePageEditorModule();
        core::FinalizeCore();
    }
};

// The model reader runs on worker threads and never shows anything itself; its warnings are queued to
// the main thread and shown there, for as long as the application object lives.
struct ModelWarningDisplay {
    explicit ModelWarningDisplay(QApplication* application)
    {
        core::SetModelWarningSink([application](const QString& text) {
            QMetaObject::invokeMethod(
                application, [text] { QMessageBox::warning(nullptr, QStringLiteral("Orlanta Leafwright4"), text); },
                Qt::QueuedConnection);
        });
    }
    ~ModelWarningDisplay() { core::SetModelWarningSink({}); }
};

// The start-up report names the default browser, which only a process tells (xdg-settings: a shell script
// that starts dozens of processes, 0.1-0.5 s on a busy machine), and dead copies' work folders are found by
// listing the temp folder: both run on a worker started once the window shows, so that they take no time
// from its building, and the report and what was cleared are written to the log when it ends.
class StartupChores {
public:
    StartupChores(const QSize& screen, const QString& webEngineNote)
        : m_screen(screen)
        , m_webEngineNote(webEngineNote)
    {
    }
    ~StartupChores() { writeNow(); }

    void start(QObject* context)
    {
        if (m_thread || m_written)
            return;
        m_thread.reset(QThread::create([this] { collect(); }));
        QObject::connect(m_thread.get(), &QThread::finished, context, [this] { writeNow(); });
        m_thread->start();
    }
    // Waits for the worker if it still runs, or does its work when it never started; writes once.
    void writeNow()
    {
        if (m_written)
            return;
        m_written = true;
        if (m_thread)
            m_thread->wait();
        else
            collect();
        core::WriteStartupLog(m_screen, m_browser);
        for (const QString& folder : std::as_const(m_removed))
            core::WriteLog(QStringLiteral("Work folder of an ended copy removed: ") + folder);
        if (!m_webEngineNote.isEmpty())
            core::WriteLog(m_webEngineNote);
    }

private:
    void collect()
    {
        m_browser = core::CollectBrowserFact();
        // A copy that crashed or was killed left its work folder behind; only this start can clear it.
        m_removed = core::RemoveDeadWorkFolders(core::TempFolder());
    }

    QSize m_screen;
    QString m_webEngineNote;
    QString m_browser;
    QStringList m_removed;
    std::unique_ptr<QThread> m_thread;
    bool m_written = false;
};

// The main window cannot be drawn without its skin: say which file is missing (the log already has it). Not
// shown offscreen, where nobody could answer it.
void ShowSkinMissing(const QString& path)
{
    QString text = core::GetLangConstant(QStringLiteral("LANG_SKIN_MISSING"));
    if (text.isEmpty())
        text = QStringLiteral("A picture of the program's skin is missing. Please install the program again.");
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QMessageBox::critical(nullptr, QStringLiteral("Orlanta Leafwright4"), text + QStringLiteral("\n\n") + path);
}

// Without its lock the program cannot tell whether it already runs: it says so rather than ending without a
// word. The language files are not loaded yet; not shown offscreen, where nobody could answer it.
void ShowLockUnusable(int& argc, char** argv, const platform::NamedMutex& mutex)
{
    const QString text = QStringLiteral("Orlanta Leafwright4 cannot start: its lock file %1 cannot be opened (%2).")
                             .arg(mutex.path(), mutex.errorString());
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    QApplication application(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QMessageBox::critical(nullptr, QStringLiteral("Orlanta Leafwright4"), text);
}
}

QString JoinCommandLine(const QStringList& arguments)
{
    QString text;
    for (const QString& argument : arguments)
        text += argument + u' ';
    return text.trimmed();
}

QByteArray CommandLineRecord(const QStringList& arguments)
{
    QByteArray record = JoinCommandLine(arguments).toLocal8Bit();
    record.append('\0');
    return record;
}

void SendCommandLineToRunningCopy(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return;
    platform::SendCopyData(QStringLiteral("TMainForm"), kCommandLineCopyData, CommandLineRecord(arguments));
}

int RunProgram(int argc, char** argv)
{
    const QStringList arguments = argumentsOf(argc, argv);
    // Checked before the modules start, so that a second start does not rotate the running copy's log.
    platform::NamedMutex mutex(QStringLiteral("Orlanta Leafwright4"));
    if (!mutex.isOwned() && !mutex.errorString().isEmpty()) {
        ShowLockUnusable(argc, argv, mutex);
        return 1;
    }
    if (!mutex.isOwned()) {
        SendCommandLineToRunningCopy(arguments);
        return 0;
    }
    ModuleLifetime modules;

    // The book viewer's web views share their GL context with the application's.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QString webEngineNote = platform::ui::web::PrepareWebEngineStart();
    QApplication application(argc, argv);
    RegisterBookViewerRuntime();
    pageeditor::ui::RegisterPageEditorCanvas();
    ModelWarningDisplay modelWarnings(&application);
    QScreen* screen = QGuiApplication::primaryScreen();
    StartupChores chores(screen ? screen->size() : QSize(), webEngineNote);
    std::unique_ptr<TMainForm> mainForm;
    try {
        core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
        core::GlobalUILanguage->LoadFromIndex(core::ExeFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
        auto splash = std::make_unique<TAboutForm>();
        splash->setWindowFlags(splash->windowFlags() | Qt::WindowStaysOnTopHint | Qt::SplashScreen);
        splash->setEnabled(false);
        splash->show();
        splash->repaint();
        QCoreApplication::processEvents();
        QApplication::setApplicationName(QStringLiteral("Orlanta Leafwright4"));
        QApplication::setApplicationDisplayName(QStringLiteral("Orlanta Leafwright4"));
        mainForm = std::make_unique<TMainForm>();
        splash.reset();
        mainForm->OpenCommandLineFile(arguments);
        mainForm->show();
        QTimer::singleShot(0, &application, [&chores, &application] { chores.start(&application); });
    } catch (const SkinMissing& missing) {
        chores.writeNow();
        ShowSkinMissing(missing.path());
        return 1;
    } catch (const std::exception& error) {
        const QString message = QString::fromLocal8Bit(error.what());
        chores.writeNow();
        core::WriteLog(QStringLiteral("[Application]: Error:") + message);
        QMessageBox::critical(nullptr, QStringLiteral("Error"), QStringLiteral("Application Error:") + message);
        return 1;
    }
    const int result = application.exec();
    mainForm.reset();
    return result;
}

} // namespace app

/*
 * Does the work of a save or an open on its own thread and keeps the outcome for the caller to
 * read after the thread's end. Both run methods pass their main step through runBody, which turns
 * exceptions into a FileJobResult, a language key and a log line. Cancel sets an atomic flag from
 * the caller's thread, and the sink, which holds the flag's address, carries it to the worker.
 */
#include "projectfile/projectfilethreads.h"

#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/uilanguage.h"
#include "projectfile/oldprojectfile.h"
#include "projectfile/oldprojectopener.h"
#include "projectfile/packagereader.h"
#include "projectfile/packagewriter.h"

#include <QFileInfo>

namespace projectfile {

namespace {

QString lang(const char* key) { return core::GetLangConstant(QLatin1String(key)); }

// Runs a body and records how it ended; `error` gets the language key of a failure, `reason` its cause.
template <class Body>
FileJobResult runBody(Body body, QString& error, const char* fallbackKey, QString* reason = nullptr)
{
    // A cancel is neither logged nor given a key. A PackageError brings its own key, while other
    // standard exceptions get the caller's fallback key and leave the reason empty.
    try {
        body();
        return FileJobResult::Done;
    } catch (const PackageCancelled&) {
        return FileJobResult::Cancelled;
    } catch (const PackageError& failure) {
        error = failure.key();
        if (reason)
            *reason = failure.reason();
        core::WriteLog(QStringLiteral("[Project file]: ") + QString::fromUtf8(failure.what()));
    } catch (const std::exception& failure) {
        error = QLatin1String(fallbackKey);
        core::WriteLog(QStringLiteral("[Project file]: ") + QString::fromUtf8(failure.what()));
    }
    return FileJobResult::Failed;
}

} // namespace

// The writer is handed m_sink and the sink the address of m_stop, so the members must stay
// declared in the order stop, sink, writer.
TSaveProjectThread::TSaveProjectThread(const core::TProject& project, platform::WindowHandle progress)
    : m_sink(progress, 0, core::MessageSink::Delivery::StepsSent, &m_stop)
    , m_writer(std::make_unique<PackageWriter>(project, core::GetWorkFolder(true), m_sink))
{
}

// Defined here because the header only forward declares PackageWriter, and unique_ptr needs the
// complete type to delete it.
TSaveProjectThread::~TSaveProjectThread() = default;

void TSaveProjectThread::Cancel() { m_stop = true; }

void TSaveProjectThread::run()
{
    m_sink.ProgressText(
        lang("LANG_SAVING_PROJECT") + QFileInfo(m_writer->ProjectPath()).completeBaseName() + lang("LANG_WAIT"));
    m_sink.ProgressStart();
    m_result = runBody([this] { m_writer->WritePackage(); }, m_error, "LANG_SAVE_FAILED", &m_reason);
    // Reached after success, failure and cancel alike; the dialog's run would not end without it.
    m_sink.JobFinished();
}

TLoadProjectThread::TLoadProjectThread(const QString& projectPath, bool asTemplate, platform::WindowHandle mainWindow,
    platform::WindowHandle progress, core::TProject& project)
    : m_projectPath(projectPath)
    , m_asTemplate(asTemplate)
    , m_project(project)
    , m_sink(progress, mainWindow, core::MessageSink::Delivery::StepsSent, &m_stop)
{
}

void TLoadProjectThread::Cancel()
{
    m_stop = true;
    requestInterruption();
    m_sink.JobCancelled();
}

void TLoadProjectThread::run()
{
    m_sink.ProgressStart();
    m_sink.ProgressText(lang("LANG_OPEN_PROJECT") + QFileInfo(m_projectPath).completeBaseName());
    // A file that is no ZIP archive but ends like an old single-file project is converted; a template must be
    // a package.
    const bool oldFormat = !m_asTemplate && QFileInfo(m_projectPath).isFile()
        && !PackageReader::IsPackageFile(m_projectPath) && OldProjectFile::IsOldProjectFile(m_projectPath);
    if (oldFormat) {
        // No reason is collected for an old project, so a failure shows the text of its key alone.
        m_result = runBody([&] { openOldProject(); }, m_error, "LANG_OPEN_FAILED");
    } else {
        PackageReader reader(m_project, core::GetWorkFolder(true), m_sink);
        m_result
            = runBody([&] { reader.OpenPackage(m_projectPath, m_asTemplate); }, m_error, "LANG_OPEN_FAILED", &m_reason);
        m_refused = reader.RefusedReferences();
    }
    // A stop that came after the body had finished leaves Done in m_result; OpenProjectFile
    // reports such an open as cancelled all the same.
    if (m_result == FileJobResult::Cancelled || m_stop)
        return; // the dialog's run was ended by Cancel
    if (m_result == FileJobResult::Done) {
        m_sink.ProgressText(lang("LANG_CHECKFILE"));
        m_sink.PrepareWorkFiles();
        m_sink.ProgressText(lang("LANG_TEMPLATE"));
        m_sink.ProjectReady(oldFormat ? 0 : 1);
        m_project.Change();
        m_sink.ProgressText(lang("LANG_FINISH"));
    }
    m_sink.JobFinished();
}

void TLoadProjectThread::openOldProject()
{
    m_sink.ProgressStep(2, 100);
    m_sink.ProgressText(lang("LANG_OLDPROJECT"));
    TProjectOpener opener(m_project, core::GetWorkFolder(true), m_sink);
    opener.Open(m_projectPath);
    m_sink.ProgressStep(5, 100);
    opener.ApplyTo();
    // Reached only when neither step threw, so a failed conversion leaves the list empty.
    m_refused = opener.RefusedReferences();
}

} // namespace projectfile

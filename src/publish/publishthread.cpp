/*
 * Carries one publication from request to finished folder on a worker thread. The constructor
 * copies the project and fills the context; run calls publish, turns its exceptions into a result
 * and an error text, deletes the temporary folders and reports the end. In publish, the output is
 * built in the staging root and moved to the user's folder only after the last stop check, so a
 * failure or stop before that leaves the folder's contents alone. A batch leaves this path early
 * and handles its books itself.
 */
#include "publish/publishthread.h"

#include "core/foldertree.h"
#include "core/folderzip.h"
#include "core/messagesink.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/uilanguage.h"
#include "publish/htmloutput.h"
#include "publish/outputmove.h"
#include "publish/publisherror.h"
#include "publish/publishroutines.h"

#include <QDir>
#include <QFile>

namespace publish {

namespace {

void logFailure(const char* what) { core::WriteLog(QStringLiteral("[Publish]: ") + QString::fromUtf8(what)); }

} // namespace

// Leaves m_context.sink null. The worker calls the sink without a check, so the public constructor
// and CreateSingle both set it before the thread can be started.
TPublishThread::TPublishThread(
    const core::TProject& project, const PublishRequest& request, std::unique_ptr<PublishRoutines> routines)
    : m_project(std::make_unique<core::TProject>())
    , m_routines(routines ? std::move(routines) : std::make_unique<ProgramRoutines>())
{
    // Copied here, on the caller's thread; the worker then uses only this copy and never reads the
    // caller's project.
    m_project->AssignFrom(project);
    m_project->book()->Setlang(m_project->BookLangs());
    m_context.programFolder = core::IncludeTrailingSeparator(core::ExeFolder());
    m_context.workFolder = core::IncludeTrailingSeparator(core::GetWorkFolder(true));
    m_context.stagingRoot = core::GetTempFolder() + core::NewGuidString() + u'/';
    m_context.request = request;
    m_context.project = m_project.get();
    m_context.stop = &m_stop;
    m_context.imports = &m_imports;
}

TPublishThread::TPublishThread(const core::TProject& project, const PublishRequest& request, core::JobSink& sink,
    std::unique_ptr<PublishRoutines> routines)
    : TPublishThread(project, request, std::move(routines))
{
    m_context.sink = &sink;
}

std::shared_ptr<TPublishThread> TPublishThread::CreateSingle(const core::TProject& project,
    const PublishRequest& request, platform::WindowHandle progress, std::unique_ptr<PublishRoutines> routines)
{
    std::shared_ptr<TPublishThread> thread(new TPublishThread(project, request, std::move(routines)));
    // The sink keeps the address of m_stop, which is declared before m_ownSink and therefore
    // destroyed after it.
    thread->m_ownSink
        = std::make_unique<core::MessageSink>(progress, 0, core::MessageSink::Delivery::StepsSent, &thread->m_stop);
    thread->m_context.sink = thread->m_ownSink.get();
    return thread;
}

TPublishThread::~TPublishThread()
{
    // The worker uses the members, so it must have ended before they go. The deletion then gives a
    // staging folder that run could not remove a second try.
    wait();
    core::DeleteFolderTree(m_context.stagingRoot);
}

void TPublishThread::Stop()
{
    // The flag is seen by CheckStop between steps, but a worker blocked in an import does not get
    // there, so the slot has to end that import as well.
    m_stop = true;
    m_imports.Stop();
    requestInterruption();
}

QString TPublishThread::ErrorText() const
{
    // The subject follows the translated text directly; any space or colon between them has to
    // come from that text.
    return m_errorKey.isEmpty() ? QString() : core::GetLangConstant(m_errorKey) + m_errorSubject;
}

void TPublishThread::run()
{
    // The order of the handlers matters: PublishCancelled and PublishError both derive from
    // std::exception, so with the general handler first a stop would count as a failure and an
    // error would lose its key and subject. An exception that left run would end the program.
    try {
        publish();
        m_result = PublishResult::Done;
    } catch (const PublishCancelled&) {
        m_result = PublishResult::Cancelled;
    } catch (const PublishError& failure) {
        m_result = PublishResult::Failed;
        m_errorKey = failure.key();
        m_errorSubject = failure.subject();
        logFailure(failure.what());
    } catch (const std::exception& failure) {
        m_result = PublishResult::Failed;
        m_errorKey = QStringLiteral("LANG_PUBLISH_FAILED");
        logFailure(failure.what());
    }
    // Scratch folders hold the imports, which MakeImportFolder claimed, so they are released
    // before deletion. A folder that cannot be deleted is logged and does not change the result.
    const QStringList staged = m_context.scratchFolders + QStringList { m_context.stagingRoot };
    for (const QString& folder : staged) {
        core::ReleaseWorkFolder(folder);
        if (!core::DeleteFolderTree(folder))
            core::WriteLog(QStringLiteral("[Publish]: a staging folder could not be deleted: ") + folder);
    }
    // Comes last, when the result and the error fields are set and the folders have been dealt
    // with.
    m_context.sink->JobFinished();
}

void TPublishThread::publish()
{
    const PublishRequest& request = m_context.request;
    // Checked before any path is built from it: a name such as "../x" would lead out of the chosen
    // folder, and it is refused for its "/".
    if (!IsSafeOutputName(request.outputName))
        throw PublishError(QStringLiteral("unsafe output name: ") + request.outputName, "LANG_NAME_INVALID");
    if (!QDir::isAbsolutePath(request.outputFolder))
        throw PublishError(QStringLiteral("the output folder is no absolute path: ") + request.outputFolder,
            "LANG_PUBLISH_OUTPUT", request.outputFolder);
    // The output dialog reads the snippet of this publication only.
    QFile::remove(m_context.workFolder + QStringLiteral("copy.html"));

    m_context.Text("LANG_PUBLISH_FILE");
    core::WriteLog(QStringLiteral("Output:") + m_context.stagingRoot);
    m_context.CheckStop();
    if (!QDir().mkpath(m_context.stagingRoot))
        throw PublishError(QStringLiteral("the staging folder cannot be made: ") + m_context.stagingRoot);

    if (request.batch) {
        m_context.Text("LANG_PUBLISH_MUTI");
        m_routines->PublishBatchFiles(m_context); // publishes and finishes each book itself
        return;
    }
    // Must precede PublishByFormat, since the import adds its pages to the project copy that the
    // output is made from.
    if (m_project->IsQuick()) {
        m_context.Text("LANG_PUBLISH_QUICK");
        m_routines->FinishQuickImport(m_context);
    }
    m_context.CheckStop();
    m_context.sink->ProgressStart();
    m_context.Step(5);

    PublishByFormat(m_context, *m_routines);
    // The last stop check: a stop that comes later lets the copy and the ZIP finish, and the
    // result is Done.
    m_context.CheckStop();

    m_context.Text("LANG_PUBLISH_COPY");
    copyToOutput();
    m_context.Step(99);
    if (request.zip) {
        m_context.Text("LANG_PUBLISH_COMPRESS");
        zipOutput();
    }
    core::WriteLog(QStringLiteral("CM_PUBLISH_FINISH"));
}

void TPublishThread::copyToOutput()
{
    const QString output = m_context.OutputPath();
    if (!QDir().mkpath(output))
        throw PublishError(
            QStringLiteral("the output folder cannot be made: ") + output, "LANG_PUBLISH_OUTPUT", output);
    QString failed;
    if (!MoveIntoOutput(m_context.stagingRoot, output, &failed))
        throw PublishError(
            QStringLiteral("the publication cannot be copied into ") + failed, "LANG_PUBLISH_OUTPUT", failed);
}

void TPublishThread::zipOutput()
{
    const QString output = m_context.OutputPath();
    // The archive lies in the folder it packs; ZipFolder leaves its own target out, so no archive nests.
    const QString archive = output + ZipNameOf(m_context.request.outputName);
    if (!core::ZipFolder(1, output, archive, 0))
        throw PublishError(QStringLiteral("the archive cannot be written: ") + archive, "LANG_PUBLISH_OUTPUT", archive);
}

QString ZipNameOf(const QString& outputName)
{
    // Only the part after the last dot is replaced: "a.b.c" gives "a.b.zip", "Guide 1.2" gives
    // "Guide 1.zip", and "book" without a dot gives "book.zip".
    const qsizetype dot = outputName.lastIndexOf(u'.');
    return (dot >= 0 ? outputName.left(dot) : outputName) + QStringLiteral(".zip");
}

} // namespace publish

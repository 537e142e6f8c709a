/*
 * Runs a save or an open on a worker thread while the calling thread sits in the host's progress
 * dialog. Each function starts the worker, blocks in ShowProgressModal, passes a cancel on, waits
 * for the worker's end and only then reads its result and reports to the host.
 */
#include "projectfile/projectfilejobs.h"

#include "core/project/project.h"
#include "core/uilanguage.h"
#include "core/workermessages.h"
#include "platform/messages.h"
#include "projectfile/projectfilehost.h"

#include <QCoreApplication>

namespace projectfile {

namespace {

constexpr int ModalCancelled = 2;

void showFailure(ProjectFileHost& host, const QString& key, const QString& reason = {})
{
    const QString text = core::GetLangConstant(key);
    host.ShowError(reason.isEmpty() ? text : text + u'\n' + reason);
}

} // namespace

FileJobResult SaveProjectFile(core::TProject& project, ProjectFileHost& host)
{
    TSaveProjectThread thread(project, host.ProgressHandle());
    thread.start();
    if (host.ShowProgressModal() == ModalCancelled)
        thread.Cancel();
    // The worker may be blocked in a message sent to this thread, so a plain wait could leave both
    // waiting for each other.
    platform::WaitServingMessages(thread);
    // A cancel that came too late still ends as Done here, because the package was written.
    if (thread.Result() == FileJobResult::Done)
        project.SetModified(false);
    else if (thread.Result() == FileJobResult::Failed)
        showFailure(host, thread.ErrorKey(), thread.ErrorReason());
    return thread.Result();
}

FileJobResult OpenProjectFile(const QString& path, bool asTemplate, core::TProject& project, ProjectFileHost& host)
{
    // Declared before the receiver because its handler refers to this flag.
    bool cancelled = false;
    // After a cancel the main window hears nothing more of this open.
    platform::MessageReceiver window([&host, &cancelled](unsigned msg, platform::WParam wParam, platform::LParam) {
        if (cancelled)
            return platform::LResult(0);
        return core::DeliverToMainWindow(host, msg, wParam);
    });
    TLoadProjectThread thread(path, asTemplate, window.handle(), host.ProgressHandle(), project);
    thread.start();
    cancelled = host.ShowProgressModal() == ModalCancelled;
    if (cancelled)
        thread.Cancel();
    platform::WaitServingMessages(thread);
    // Unlike in a save, a cancel wins even over a worker that finished, and the project is then
    // closed.
    const FileJobResult result = cancelled ? FileJobResult::Cancelled : thread.Result();
    if (result == FileJobResult::Failed)
        showFailure(host, thread.ErrorKey(), thread.ErrorReason());
    if (result != FileJobResult::Done)
        host.CloseProject();
    else if (!thread.RefusedReferences().isEmpty())
        host.ShowWarning(core::GetLangConstant(QStringLiteral("LANG_OPEN_OUTSIDE_FILES")) + u'\n'
            + thread.RefusedReferences().join(u'\n'));
    return result;
}

} // namespace projectfile

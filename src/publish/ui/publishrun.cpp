/*
 * Takes a publication from the dialog to its result in two stages: askUser copies the user's
 * answers into a Choice, and run carries them out with a worker under the modal progress dialog.
 * The form sits in an inner scope and is destroyed before run begins, so run depends on the Choice
 * alone. Cancellation and failure both come back as mrCancel, and outPath is cleared first so that
 * it stays empty on those paths.
 */
#include "publish/ui/publishrun.h"

#include "core/orlutils.h"
#include "core/project/project.h"
#include "core/ui/baseform.h"
#include "core/uilanguage.h"
#include "platform/messages.h"
#include "publish/batchpublish.h"
#include "publish/publishthread.h"
#include "publish/ui/publishform.h"
#include "publish/ui/publishformlogic.h"
#include "publish/ui/publishhost.h"
#include "publish/ui/videoformats.h"

namespace publish::ui {

namespace {

// Holds the answers by value because the form they came from is gone when run reads them.
struct Choice {
    PublishRequest request;
    bool upload = false;
    bool deleteLocal = false;
    QString videoExtension;
};

int askUser(TPublishForm& form, PublishHost& host, Choice& choice)
{
    const int result = host.RunPublishForm(form);
    if (result != core::ui::mrOk)
        return core::ui::mrCancel;
    choice.request = form.Request();
    choice.upload = form.UploadChecked();
    choice.deleteLocal = form.DeleteAfterUpload();
    if (const std::optional<VideoProfile> video = form.Video())
        choice.videoExtension = video->extension;
    return core::ui::mrOk;
}

// The worker is always waited for, serving its blocking requests, so nothing it touches goes before it ends.
int run(const core::TProject& project, PublishHost& host, const Choice& choice, QString& outPath)
{
    // The login comes before the worker is created, so cancelling it leaves nothing published.
    if (choice.upload && host.Ftp().ShowFtpLogin(host.DialogParent()) != core::ui::mrOk)
        return core::ui::mrCancel;
    host.SetProgressText(core::GetLangConstant(QStringLiteral("LANG_PUBLISH_FILE")));
    PublishRequest request = choice.request;
    // The channel goes into a copy because the Choice is const; the later steps read this copy.
    request.videoChannel = host.VideoChannel();
    const std::shared_ptr<TPublishThread> thread = host.CreateThread(project, request);
    thread->start();
    const int shown = host.ShowProgressModal();
    if (shown == core::ui::mrCancel)
        thread->Stop();
    // The result, the context and the error text are read only after this wait, when the worker no
    // longer changes them.
    platform::WaitServingMessages(*thread);
    // Either sign is enough: the user closed the progress dialog with cancel, even if the worker
    // had just finished, or the worker itself ended as cancelled.
    if (shown == core::ui::mrCancel || thread->Result() == PublishResult::Cancelled)
        return core::ui::mrCancel;
    // The sources a batch left out, or the sheets a quick completion skipped, each with its reason.
    const QString skipped = SkippedFilesText(thread->Context());
    if (thread->Result() == PublishResult::Failed) {
        host.ShowMessage(
            skipped.isEmpty() ? thread->ErrorText() : thread->ErrorText() + QStringLiteral("\n\n") + skipped);
        return core::ui::mrCancel;
    }
    // Skipped sources do not make a successful run fail; the user is told and the publication goes
    // on.
    if (!skipped.isEmpty())
        host.ShowMessage(skipped);

    // Cancelled and failed runs have returned by now, so they never enter the recent list.
    AddRecentPublication(request);
    const QString folder = request.OutputPath();
    // The two parts are joined without a separator, so OutputPath() has to end with one:
    // /out/book/ and book give /out/book/book.
    if (request.format == PublishFormat::Html)
        outPath = folder + request.outputName;
    // The upload dialog's result becomes the result of the whole call, and the output dialog is
    // not shown.
    if (choice.upload)
        return host.Ftp().ShowFtpUpload(folder, request.zip, choice.deleteLocal, host.DialogParent());
    const QString archive = request.zip && !request.batch ? folder + ZipNameOf(request.outputName) : QString();
    host.ShowOutputForm(OutputDialogPath(request, choice.videoExtension), archive);
    return core::ui::mrOk;
}

} // namespace

int PublishProject(core::TProject& project, PublishHost& host, bool videoMode, QString& outPath)
{
    outPath.clear();
    Choice choice;
    {
        TPublishForm form(
            project, host, videoMode ? TPublishForm::Mode::Video : TPublishForm::Mode::Book, host.DialogParent());
        if (askUser(form, host, choice) != core::ui::mrOk)
            return core::ui::mrCancel;
    }
    return run(project, host, choice, outPath);
}

int PublishBatch(const core::TProject* project, PublishHost& host, QString& outPath)
{
    outPath.clear();
    // The batch works on its own project: the assigned copy keeps the look while its book is
    // emptied, and the caller's project is not touched. Without a project the model stays as newly
    // constructed.
    core::TProject model;
    if (project) {
        model.AssignFrom(*project);
        model.book()->Clear();
    }
    Choice choice;
    {
        TPublishForm form(model, host, TPublishForm::Mode::Batch, host.DialogParent());
        if (askUser(form, host, choice) != core::ui::mrOk)
            return core::ui::mrCancel;
    }
    return run(model, host, choice, outPath);
}

} // namespace publish::ui

/*
 * Runs a preview from start to end: it starts the server, creates the window unseen, lets a worker
 * prepare the files under a modal progress dialog, and shows the window only if both the dialog
 * and the worker report success. The order of the locals matters, since they are destroyed in
 * reverse: the window goes before the guard stops the server.
 */
#include "preview/ui/showpreview.h"

#include "core/messagesink.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/ui/progressform.h"
#include "core/uilanguage.h"
#include "platform/http/httpserver.h"
#include "platform/messages.h"
#include "preview/previewthread.h"
#include "preview/ui/previewform.h"

#include <QDir>
#include <QMessageBox>

#include <memory>

namespace preview::ui {

namespace {

// Stops the server on every way out, the window's own stop aside.
struct ServerGuard {
    ~ServerGuard() { platform::FinalHttpServer(); }
};

} // namespace

int ShowPreview(const core::TProject& project, PreviewHost& host)
{
    const PreviewFolders folders { host.workFolder, host.viewerArchive };
    ServerGuard server;
    QDir().mkpath(folders.mobile());
    const int port = platform::InitHttpServer(folders.mobile(), QStringLiteral("index.html"), 8000);
    // A negative port does not end the preview: the window takes it and still offers the desktop
    // view.
    if (port < 0)
        core::WriteLog(QStringLiteral("init port error!"));
    auto form
        = std::make_unique<TPreviewForm>(folders.work, port, platform::GetLocalAddresses(host.interfaces), host.parent);
    if (host.warn)
        form->Warn = host.warn;

    if (host.progress)
        host.progress->SetDisplayText(core::GetLangConstant(QStringLiteral("LANG_PREVIEW")));
    core::MessageSink sink(host.progress ? host.progress->Handle() : platform::WindowHandle(0), 0,
        core::MessageSink::Delivery::PreparationSent);
    TPreviewThread thread(project, folders, sink);
    thread.start();
    // With no runProgress given, host.progress must not be null.
    const int prepared = host.runProgress ? host.runProgress() : host.progress->ShowModal();
    if (prepared != core::ui::mrOk)
        thread.Cancel();
    // The worker was given the project, the folders and the sink, so it is waited for after a
    // cancel too.
    platform::WaitServingMessages(thread);
    if (prepared != core::ui::mrOk || !thread.isComplete()) {
        // A plain cancel leaves no error text and returns 0 without a message.
        if (!thread.ErrorText().isEmpty() && host.warn)
            host.warn(QStringLiteral("The preview could not be prepared: ") + thread.ErrorText(),
                QStringLiteral("Orlanta Leafwright"));
        return 0;
    }
    return host.runForm ? host.runForm(*form) : form->exec();
}

PreviewHost MakePreviewHost(QWidget* parent, core::ui::TProgressForm* progress)
{
    PreviewHost host;
    host.parent = parent;
    host.progress = progress;
    host.workFolder = core::GetWorkFolder(true);
    host.viewerArchive = core::ExeFolder() + QStringLiteral("Tuvell.dll");
    host.interfaces = platform::SystemNetInterfaces();
    // The lambda keeps the raw parent pointer, so the parent must outlive its use.
    host.warn = [parent](const QString& text, const QString& title) { QMessageBox::warning(parent, title, text); };
    return host;
}

} // namespace preview::ui

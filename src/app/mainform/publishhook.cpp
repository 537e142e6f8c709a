/*
 * Connects the main window's publish commands to the publish dialogs. Each command builds a host
 * on the stack that lends the dialogs the window as parent, its progress form and the FTP dialogs.
 * The host is gone when the command returns, so a dialog must not keep it. The result code and the
 * output path travel back together in a PublishOutcome.
 */
#include "app/mainform/publishhook.h"

#include "app/mainform/mainform.h"
#include "app/mainform/projectaddresses.h"
#include "core/ui/progressform.h"
#include "core/workermessages.h"
#include "publish/ui/ftpform.h"
#include "publish/ui/ftploginform.h"
#include "publish/ui/publishhost.h"
#include "publish/ui/publishrun.h"

namespace app {

namespace {

class ProgramFtpDialogs : public publish::ui::FtpDialogs {
public:
    // The full qualification is needed: a bare ShowFtpLogin would name this member, which hides
    // the free function. The same goes for the upload below.
    int ShowFtpLogin(QWidget* parent) override { return publish::ui::ShowFtpLogin(parent); }
    int ShowFtpUpload(const QString& local, bool zip, bool deleteLocal, QWidget* parent) override
    {
        return publish::ui::ShowFtpUpload(local, zip, deleteLocal, parent);
    }
};

class MainWindowPublishHost : public publish::ui::PublishHost {
public:
    explicit MainWindowPublishHost(TMainForm& form)
        : m_form(form)
    {
        formatHelpAddress = FormatHelpAddress();
        // This address is empty at present, which hides the link.
        videoTipAddress = VideoTutorialAddress();
    }
    platform::WindowHandle ProgressHandle() override { return m_form.ProgressForm->Handle(); }
    int ShowProgressModal() override { return m_form.ProgressForm->ShowModal(); }
    void SetProgressText(const QString& text) override
    {
        // The message carries the address of the caller's string, so it must be sent and waited
        // for; a posted message could be read after the string is gone.
        platform::SendMessage(ProgressHandle(), core::CM_PROGRESS_TEXT, reinterpret_cast<platform::WParam>(&text));
    }
    QWidget* DialogParent() override { return &m_form; }
    QString VideoChannel() override { return m_form.ProgressForm->VideoChannel(); }
    publish::ui::FtpDialogs& Ftp() override { return m_ftp; }

private:
    TMainForm& m_form;
    ProgramFtpDialogs m_ftp;
};

} // namespace

DialogPublishHook::DialogPublishHook(TMainForm& form)
    : m_form(form)
{
}

PublishOutcome DialogPublishHook::PublishProject(core::TProject& project, int kind)
{
    MainWindowPublishHost host(m_form);
    PublishOutcome outcome;
    // Kind 1, from the video command, asks for a video; any other value, such as the Publish
    // button's 0, gives the ordinary dialog.
    outcome.result = publish::ui::PublishProject(project, host, kind == 1, outcome.out);
    return outcome;
}

PublishOutcome DialogPublishHook::PublishBatch(core::TProject& project)
{
    MainWindowPublishHost host(m_form);
    PublishOutcome outcome;
    outcome.result = publish::ui::PublishBatch(&project, host, outcome.out);
    return outcome;
}

} // namespace app

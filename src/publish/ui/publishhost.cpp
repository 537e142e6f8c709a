/*
 * Gives the default answers to what a publication asks of the desktop: message boxes, file and
 * folder pickers, the password prompt, the worker and the output dialog. The windows opened here
 * take DialogParent() as their parent, and the worker reports to ProgressHandle(), so a derived
 * host steers them by overriding those two. The FTP base answers mrCancel, which makes a
 * publication with upload ticked end before its worker is created.
 */
#include "publish/ui/publishhost.h"

#include "core/shellopen.h"
#include "core/ui/baseform.h"
#include "core/ui/browseforfolder.h"
#include "import/officeconverter.h"
#include "import/ui/passwordform.h"
#include "publish/publishroutines.h"
#include "publish/publishthread.h"
#include "publish/ui/outputform.h"
#include "publish/ui/publishform.h"
#include "publish/ui/videoformats.h"

#include <QFileDialog>
#include <QMessageBox>

namespace publish::ui {

int FtpDialogs::ShowFtpLogin(QWidget*) { return core::ui::mrCancel; }
int FtpDialogs::ShowFtpUpload(const QString&, bool, bool, QWidget*) { return core::ui::mrCancel; }

std::shared_ptr<TPublishThread> PublishHost::CreateThread(const core::TProject& project, const PublishRequest& request)
{
    return TPublishThread::CreateSingle(project, request, ProgressHandle());
}

int PublishHost::RunPublishForm(TPublishForm& form) { return form.exec(); }

int PublishHost::ShowOutputForm(const QString& outputPath, const QString& archive)
{
    return publish::ui::ShowOutputForm(outputPath, archive, DialogParent());
}

std::unique_ptr<VideoFormats> PublishHost::VideoFormatList() { return CreateVideoFormats(); }

std::unique_ptr<import::TOfficeConverter> PublishHost::OfficeConverter() { return import::CreateOfficeConverter(); }

void PublishHost::ShowMessage(const QString& text)
{
    QMessageBox::warning(DialogParent(), QStringLiteral("Orlanta Leafwright"), text);
}

bool PublishHost::Ask(const QString& text)
{
    // Any answer other than Yes, including closing the box, counts as a refusal.
    return QMessageBox::question(DialogParent(), QStringLiteral("Orlanta Leafwright"), text) == QMessageBox::Yes;
}

QStringList PublishHost::ChooseFiles(const QString& filter)
{
    // "Desc|*.a;*.b" as the dialog's name filter.
    const QStringList parts = filter.split(u'|');
    // Qt separates patterns by spaces: "Docs|*.doc;*.rtf" becomes "Docs (*.doc *.rtf)". Text
    // without a bar gives an empty filter.
    const QString nameFilter = parts.size() >= 2
        ? QStringLiteral("%1 (%2)").arg(parts.at(0), QString(parts.at(1)).replace(u';', u' '))
        : QString();
    QFileDialog dialog(DialogParent());
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // A chosen symbolic link keeps its own path instead of being replaced by its target.
    dialog.setOptions(QFileDialog::DontResolveSymlinks);
    dialog.setNameFilter(nameFilter);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

bool PublishHost::ChooseFolder(const QString& title, const QString& start, QString& folder)
{
    return core::ui::BrowseForFolder(title, start, DialogParent(), folder);
}

QString PublishHost::AskPdfPassword(const QString&, bool again)
{
    // The prompt is told only whether this is a repeated attempt; the file name is not passed on.
    return import::ui::AskPdfPassword(DialogParent(), again);
}

void PublishHost::OpenAddress(const QString& address)
{
    if (!address.isEmpty())
        core::OpenUrlInBrowser(address);
}

} // namespace publish::ui

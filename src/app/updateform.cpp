/*
 * Shows the outcome of an update check from a list of versions already saved to a file. The
 * constructor builds the labels and then has showList() fill them, ending in an error text, a note
 * that the program is up to date, or an offer with a download link. The dialog downloads nothing
 * itself: the link hands the address to the desktop.
 */
#include "app/updateform.h"

#include "core/config/updatexml.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/ui/bitmapbutton.h"
#include "core/versions.h"
#include "core/xdgopen.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

TUpdateForm::TUpdateForm(QWidget* parent, const QString& updateFile)
    : SmallDialog("TUpdateForm", QStringLiteral("Orlanta Leafwright"), parent)
{
    auto* version = new QHBoxLayout;
    auto* lb_current = new QLabel(tr("Current version:"), Content());
    lb_current->setObjectName(QStringLiteral("lb_current"));
    version->addWidget(lb_current);
    lblCurVerNum = new QLabel(core::ProgramVersion(), Content());
    lblCurVerNum->setObjectName(QStringLiteral("lblCurVerNum"));
    version->addWidget(lblCurVerNum);
    version->addStretch(1);
    Column()->addLayout(version);
    lb_state = new QLabel(Content());
    lb_state->setObjectName(QStringLiteral("lb_state"));
    lb_state->setWordWrap(true);
    Column()->addWidget(lb_state);
    mmVerInfo = new QPlainTextEdit(Content());
    mmVerInfo->setObjectName(QStringLiteral("mmVerInfo"));
    mmVerInfo->setReadOnly(true);
    Column()->addWidget(mmVerInfo, 1);
    lblDownload = new QLabel(Content());
    lblDownload->setObjectName(QStringLiteral("lblDownload"));
    lblDownload->setTextFormat(Qt::RichText);
    // Stays hidden unless showList() finds a newer version with a usable address.
    lblDownload->hide();
    Column()->addWidget(lblDownload);
    // Takes the room only while the release notes are hidden, so that the lines stay at the top.
    Column()->addStretch(0);
    AddButtons();
    // Closing is the only answer; the close button and OK both give 1.
    rbt_cancel->hide();
    resize(420, 300);
    showList(updateFile);
    finishCreate();
}

// Needs the labels to exist already. Each failure sets a state text, hides the empty notes and
// returns, so the link stays hidden.
void TUpdateForm::showList(const QString& updateFile)
{
    core::TUpdate list;
    if (!QFile::exists(updateFile)) {
        lb_state->setText(tr("Could not check: the list of versions could not be downloaded. Please check the "
                             "connection to the internet and try again later."));
        mmVerInfo->hide();
        return;
    }
    try {
        list.LoadFromFile(updateFile);
    } catch (const std::exception& error) {
        core::WriteLog(QString::fromUtf8(error.what()));
        lb_state->setText(
            tr("Could not check: the list of versions cannot be read (%1).").arg(QString::fromUtf8(error.what())));
        mmVerInfo->hide();
        return;
    }
    // The first entry is taken as the newest; the others are not compared.
    const core::TUpdateItem* newest = list.Count() > 0 ? list.Item(0) : nullptr;
    if (!newest) {
        lb_state->setText(tr("Could not check: the list of versions names no version."));
        mmVerInfo->hide();
        return;
    }
    // Set before the comparison, so the notes also appear when the program is up to date.
    mmVerInfo->setPlainText(newest->whatsnew);
    mmVerInfo->setVisible(!newest->whatsnew.isEmpty());
    // Only the answer 2 leads to an offer; any other result counts as having the latest version.
    if (core::CompareVersions(core::ProgramVersion(), newest->version) != 2) {
        lb_state->setText(tr("You have the latest version."));
        return;
    }
    lb_state->setText(tr("Version %1 is available.").arg(newest->version));
    const QUrl address(newest->url);
    const QString scheme = address.scheme().toLower();
    // Only a web address is handed to the desktop: the list comes from outside.
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    // Kept in a member because the click comes after this method has returned and the list is
    // gone.
    m_address = address.toString();
    // The label shows rich text, so the version is escaped: "<" would become "&lt;". The "#" only
    // makes the words clickable; the real address comes from m_address.
    lblDownload->setText(QStringLiteral("<a href=\"#\">Download Now</a> (%1)").arg(newest->version.toHtmlEscaped()));
    connect(lblDownload, &QLabel::linkActivated, this, [this] { core::XdgOpen(m_address); });
    lblDownload->show();
}

int ShowUpdateForm(QWidget* parent, const QString& updateFile)
{
    TUpdateForm form(parent, updateFile);
    // Blocks until the dialog closes. Its result is ignored, so callers get 1 however it was
    // closed.
    form.exec();
    return 1;
}

} // namespace app

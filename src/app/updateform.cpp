#include "app/updateform.h"

#include "core/config/updatexml.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/versions.h"
#include "core/xdgopen.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

TUpdateForm::TUpdateForm(QWidget* parent, const QString& updateFile)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TUpdateForm"));
    setWindowTitle(QStringLiteral("Orlanta Leafwright"));
    auto* layout = new QVBoxLayout(this);
    auto* version = new QHBoxLayout;
    version->addWidget(new QLabel(QStringLiteral("Current version:"), this));
    lblCurVerNum = new QLabel(core::ProgramVersion(), this);
    lblCurVerNum->setObjectName(QStringLiteral("lblCurVerNum"));
    version->addWidget(lblCurVerNum);
    version->addStretch(1);
    layout->addLayout(version);
    mmVerInfo = new QPlainTextEdit(this);
    mmVerInfo->setObjectName(QStringLiteral("mmVerInfo"));
    mmVerInfo->setReadOnly(true);
    layout->addWidget(mmVerInfo, 1);
    lblDownload = new QLabel(this);
    lblDownload->setObjectName(QStringLiteral("lblDownload"));
    lblDownload->setTextFormat(Qt::RichText);
    lblDownload->hide();
    layout->addWidget(lblDownload);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(420, 300);

    core::TUpdate list;
    try {
        if (QFile::exists(updateFile))
            list.LoadFromFile(updateFile);
    } catch (const std::exception& error) {
        core::WriteLog(QString::fromUtf8(error.what()));
    }
    const core::TUpdateItem* newest = list.Count() > 0 ? list.Item(0) : nullptr;
    if (!newest)
        return;
    mmVerInfo->setPlainText(newest->whatsnew);
    const QUrl address(newest->url);
    const QString scheme = address.scheme().toLower();
    // Only a web address is handed to the desktop: the list comes from outside.
    const bool web = address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    if (web && core::CompareVersions(core::ProgramVersion(), newest->version) == 2) {
        m_address = address.toString();
        lblDownload->setText(
            QStringLiteral("<a href=\"#\">Download Now</a> (%1)").arg(newest->version.toHtmlEscaped()));
        connect(lblDownload, &QLabel::linkActivated, this, [this] { core::XdgOpen(m_address); });
        lblDownload->show();
    }
}

int ShowUpdateForm(QWidget* parent, const QString& updateFile)
{
    TUpdateForm form(parent, updateFile);
    form.exec();
    return 1;
}

} // namespace app

#include "core/xdgopen.h"

#include <QProcess>

namespace core {

namespace {

constexpr int MailWaitMs = 60000;

} // namespace

bool XdgOpen(const QString& target)
{
    if (target.isEmpty() || target.startsWith(u'-'))
        return false;
    return QProcess::startDetached(QStringLiteral("xdg-open"), { target });
}

int XdgEmail(const QString& subject, const QString& body, const QStringList& attachments)
{
    QStringList args { QStringLiteral("--utf8"), QStringLiteral("--subject"), subject, QStringLiteral("--body"), body };
    for (const QString& file : attachments)
        args << QStringLiteral("--attach") << file;
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral("xdg-email"), args);
    if (!process->waitForStarted()) {
        delete process;
        return -1;
    }
    if (!process->waitForFinished(MailWaitMs)) {
        // The mail program still has it: leave the process alone and free the handle when it ends.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return 0;
    }
    const int code = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : 1;
    delete process;
    return code;
}

} // namespace core

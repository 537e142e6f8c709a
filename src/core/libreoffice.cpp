#include "core/libreoffice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <unistd.h>

namespace core {

namespace {

QString sofficeProgram() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

LibreOfficeResult failure(const QString& error) { return { false, QString(), error }; }

} // namespace

bool IsLibreOfficeAvailable() { return !sofficeProgram().isEmpty(); }

LibreOfficeResult ConvertWithLibreOffice(
    const QString& sourceFile, const QString& format, const QString& outputFolder, int timeoutMs)
{
    const QString program = sofficeProgram();
    if (program.isEmpty())
        return failure(QStringLiteral("LibreOffice is not installed (soffice was not found)."));
    const QFileInfo source(sourceFile);
    if (!source.isFile())
        return failure(QStringLiteral("The file %1 does not exist.").arg(sourceFile));
    if (!QDir().mkpath(outputFolder))
        return failure(QStringLiteral("Cannot create the folder %1.").arg(outputFolder));
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/pagewing-soffice-XXXXXX"));
    if (!profile.isValid())
        return failure(QStringLiteral("Cannot create a temporary LibreOffice profile."));

    const QString extension = format.section(u':', 0, 0);
    const QString output = QDir(outputFolder).absoluteFilePath(source.completeBaseName() + u'.' + extension);
    QFile::remove(output); // an older result must not pass for this one

    QProcess process;
    process.setProgram(program);
    process.setArguments(
        { QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(QUrl::FullyEncoded),
            QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"), format,
            QStringLiteral("--outdir"), outputFolder, source.absoluteFilePath() });
    // Its own process group, so that a timeout also ends the office process the launcher starts.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted())
        return failure(QStringLiteral("LibreOffice could not be started: %1").arg(process.errorString()));
    if (!process.waitForFinished(timeoutMs)) {
        ::kill(-pid_t(process.processId()), SIGKILL);
        process.waitForFinished();
        return failure(QStringLiteral("LibreOffice did not finish the conversion of %1 in time.").arg(sourceFile));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !QFileInfo(output).isFile()) {
        const QString detail = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return failure(QStringLiteral("LibreOffice could not convert %1.%2")
                           .arg(sourceFile, detail.isEmpty() ? QString() : u' ' + detail));
    }
    return { true, output, QString() };
}

} // namespace core

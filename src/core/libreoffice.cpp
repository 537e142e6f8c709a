#include "core/libreoffice.h"

#include "platform/processrunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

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

    platform::ProcessRun run;
    run.program = program;
    run.arguments = QStringList { QStringLiteral("-env:UserInstallation=")
            + QUrl::fromLocalFile(profile.path()).toString(QUrl::FullyEncoded),
        QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"), format,
        QStringLiteral("--outdir"), outputFolder, source.absoluteFilePath() };
    run.standardError = platform::ProcessRun::Stderr::Separate;
    run.timeLimitMs = timeoutMs;
    run.plainLineEnds = true;
    const platform::ProcessOutcome outcome = platform::RunAndCapture(run);
    if (outcome.end == platform::ProcessOutcome::End::NotStarted)
        return failure(QStringLiteral("LibreOffice could not be started: %1").arg(outcome.error));
    if (outcome.end == platform::ProcessOutcome::End::TimedOut)
        return failure(QStringLiteral("LibreOffice did not finish the conversion of %1 in time.").arg(sourceFile));
    if (!outcome.succeeded() || !QFileInfo(output).isFile()) {
        const QString detail = QString::fromLocal8Bit(outcome.errorOutput).trimmed();
        return failure(QStringLiteral("LibreOffice could not convert %1.%2")
                           .arg(sourceFile, detail.isEmpty() ? QString() : u' ' + detail));
    }
    return { true, output, QString() };
}

} // namespace core

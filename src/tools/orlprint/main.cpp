// orlprint: the handler of the "print" verb for Office documents. It prints the document to the virtual
// printer: LibreOffice makes a PDF in a private folder, poppler's cairo backend turns it into a PostScript
// job, and the job is fed to the monitor of the default printer's port, which makes the PDF the job was
// asked for. (Ghostscript's ps2write loses the text of LibreOffice's subset fonts on the way back to PDF.)
#include "core/libreoffice.h"
#include "platform/processrunner.h"
#include "spoolmint/printerstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "orlprint: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // This program is the job: whoever stops it stops LibreOffice, Ghostscript and the monitor with it.
    platform::KeepChildrenInOurProcessGroup();
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2)
        return fail(QStringLiteral("usage: orlprint <document>"));
    const QString toPs = QStandardPaths::findExecutable(QStringLiteral("pdftocairo"));
    if (toPs.isEmpty())
        return fail(QStringLiteral("pdftocairo (poppler-utils) was not found."));
    const QString monitor = spoolmint::DefaultPrinterMonitorProgram(QCoreApplication::applicationDirPath());
    if (monitor.isEmpty())
        return fail(QStringLiteral("The default printer has no port monitor."));

    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/pagewing-print-XXXXXX"));
    if (!work.isValid())
        return fail(QStringLiteral("Cannot create a temporary folder."));
    const QString pdf = work.filePath(QStringLiteral("job.pdf"));
    const core::LibreOfficeResult converted = core::ConvertToPdfFile(arguments.at(1), pdf);
    if (!converted.ok)
        return fail(converted.error);

    const QString job = work.filePath(QStringLiteral("job.ps"));
    platform::ProcessRun toPostScript;
    toPostScript.program = toPs;
    toPostScript.arguments = QStringList { QStringLiteral("-ps"), QStringLiteral("-origpagesizes"), pdf, job };
    toPostScript.standardError = platform::ProcessRun::Stderr::Merged;
    toPostScript.plainLineEnds = true;
    const platform::ProcessOutcome made = platform::RunAndCapture(toPostScript);
    QFile postScript(job);
    // Only a job that begins as PostScript counts.
    if (!made.succeeded() || !postScript.open(QIODevice::ReadOnly) || postScript.read(2) != "%!")
        return fail(QStringLiteral("pdftocairo could not make a PostScript job: %1")
                        .arg(QString::fromLocal8Bit(made.output).trimmed()));
    postScript.close();

    platform::ProcessRun feed;
    feed.program = monitor;
    feed.inputFile = job;
    feed.standardError = platform::ProcessRun::Stderr::Forwarded;
    const platform::ProcessOutcome printed = platform::RunAndCapture(feed);
    if (printed.end == platform::ProcessOutcome::End::NotStarted)
        return fail(QStringLiteral("The port monitor %1 could not start: %2").arg(monitor, printed.error));
    return printed.succeeded() ? 0 : fail(QStringLiteral("The port monitor failed."));
}

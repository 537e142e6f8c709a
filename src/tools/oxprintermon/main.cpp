// OXPrinterMon.dll: the virtual printer's port monitor (an ordinary executable despite the name). It takes a
// PostScript job on standard input and has Ghostscript make the PDF that "OutPutFilePath" names, counting
// the job's bytes in the progress file while it holds the file's lock.
#include "platform/processrunner.h"
#include "platform/registry.h"
#include "spoolmint/printjob.h"
#include "spoolmint/progressfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <sys/file.h>

namespace {

using platform::RegistryRoot;

QString value(const char* key, const char* name)
{
    return platform::RegReadString(
        RegistryRoot::CurrentUser, QStringLiteral("Software\\OrlPrinter\\") + QLatin1String(key), QLatin1String(name));
}

int fail(const QString& message)
{
    std::fprintf(stderr, "OXPrinterMon.dll: %s\n", qPrintable(message));
    return 1;
}

bool pdfAt(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

void writeValue(QFile& progress, quint32 count)
{
    char bytes[4];
    qToLittleEndian(count, bytes);
    progress.seek(0);
    progress.write(bytes, 4);
    progress.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString output = value("app", "OutPutFilePath");
    const QString progressPath = value("app", "SendMessageHandle");
    const QString gs = value("gs", "DirectoryGSBinaries");
    const QString gsArguments = value("gs", "GSArguments");
    if (output.isEmpty() || progressPath.isEmpty() || gs.isEmpty() || gsArguments.isEmpty())
        return fail(QStringLiteral("The printer's settings are incomplete."));

    QFile progress(progressPath);
    if (!progress.open(QIODevice::ReadWrite))
        return fail(QStringLiteral("Cannot open the progress file %1.").arg(progressPath));
    // Held until we end; the watcher takes a free lock as the sign that the job let go.
    ::flock(progress.handle(), LOCK_EX);

    const QString partial = spoolmint::PartialOutputPath(output);
    QFile::remove(partial);
    QStringList arguments = QProcess::splitCommand(gsArguments);
    // Ghostscript reads "%d" in an output name as a page number.
    QString escaped = partial;
    escaped.replace(u'%', QStringLiteral("%%"));
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("%1"), escaped);

    QFile job;
    if (!job.open(stdin, QIODevice::ReadOnly))
        return fail(QStringLiteral("Cannot read the job."));
    platform::ProcessRun run;
    run.program = gs;
    run.arguments = arguments;
    run.standardError = platform::ProcessRun::Stderr::Merged;
    run.plainLineEnds = true;
    const platform::ProcessOutcome outcome = platform::RunFeeding(
        run, job, [&progress](qint64 fed) { writeValue(progress, quint32(std::min<qint64>(fed, 0xFFFFFFFDll))); });
    // Ghostscript answers 0 also for garbage: only the file tells.
    if (!outcome.succeeded() || !pdfAt(partial)) {
        QFile::remove(partial);
        return fail(
            QStringLiteral("Ghostscript made no PDF: %1").arg(QString::fromLocal8Bit(outcome.output).trimmed()));
    }
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(output).constData()) != 0) {
        QFile::remove(partial);
        return fail(QStringLiteral("Cannot write %1.").arg(output));
    }
    writeValue(progress, spoolmint::JobFinished);
    return 0;
}

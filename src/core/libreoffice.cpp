/*
 * Runs soffice on a copy of the source inside a fresh temporary folder and checks the output
 * before it goes to the caller's target. Both public conversions get that folder from
 * privateFolder, let convertInside do the run and then bring the result out. That last step must
 * come before the folder object goes out of scope, because its destructor deletes the files.
 * ConvertWithLibreOffice takes the format as given, while ConvertToPdfFile picks an export filter
 * from the source's suffix.
 */
#include "core/libreoffice.h"

#include "platform/processrunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <initializer_list>
#include <memory>

namespace core {

namespace {

// The PATH is searched at each call, so a soffice that appears there later is found without a
// restart.
QString sofficeProgram() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

LibreOfficeResult failure(LibreOfficeEnd end, const QString& error) { return { false, QString(), error, end }; }

// The PDF export of the document's own application, with bookmarks off (an import must not gain an outline
// the document's own export would not have made).
QString pdfFormat(const QString& sourceFile)
{
    // Appended as the third colon-separated part of the format. The extension is read up to the
    // first colon, so the colons inside the JSON do no harm.
    static const QString noBookmarks = QStringLiteral(R"(:{"ExportBookmarks":{"type":"boolean","value":"false"}})");
    const QString suffix = QFileInfo(sourceFile).suffix().toLower();
    const auto is = [&suffix](std::initializer_list<const char*> list) {
        for (const char* s : list)
            if (suffix == QLatin1String(s))
                return true;
        return false;
    };
    if (is({ "doc", "docx", "docm", "dot", "dotx", "odt", "fodt", "rtf", "txt" }))
        return QStringLiteral("pdf:writer_pdf_Export") + noBookmarks;
    if (is({ "xls", "xlsx", "xlsm", "ods", "fods", "csv" }))
        return QStringLiteral("pdf:calc_pdf_Export") + noBookmarks;
    if (is({ "ppt", "pptx", "pps", "ppsx", "odp", "fodp" }))
        return QStringLiteral("pdf:impress_pdf_Export") + noBookmarks;
    // An unlisted suffix, or none, leaves the choice of filter to LibreOffice.
    return QStringLiteral("pdf");
}

bool looksRight(const QString& file, const QString& extension)
{
    QFile output(file);
    if (!output.open(QIODevice::ReadOnly) || output.size() == 0)
        return false;
    // For formats other than PDF, a readable file that is not empty is enough.
    return extension != QLatin1String("pdf") || output.read(5) == "%PDF-";
}

// One run on a copy of the source under a plain name in `work`; the result stays in `work`.
LibreOfficeResult convertInside(
    const QTemporaryDir& work, const QString& sourceFile, const QString& format, int timeoutMs)
{
    // Looked up before the source is touched, so an absent program is reported as Missing even
    // when the source does not exist either.
    const QString program = sofficeProgram();
    if (program.isEmpty())
        return failure(
            LibreOfficeEnd::Missing, QStringLiteral("LibreOffice is not installed (soffice was not found)."));
    const QFileInfo source(sourceFile);
    if (!source.isFile())
        return failure(LibreOfficeEnd::NotLoaded, QStringLiteral("The file %1 does not exist.").arg(sourceFile));
    // The copy's name is plain ASCII: the source's may hold anything, and LibreOffice names its output after it.
    const QString suffix = source.suffix();
    // A source "My plan.docx" becomes "in/document.docx"; one without a suffix becomes
    // "in/document".
    const QString copy = work.filePath(QStringLiteral("in/document") + (suffix.isEmpty() ? QString() : u'.' + suffix));
    const QString outFolder = work.filePath(QStringLiteral("out"));
    // Input and output have separate folders, so a PDF converted to PDF cannot have its own copy
    // mistaken for the result.
    if (!QDir().mkpath(work.filePath(QStringLiteral("in"))) || !QDir().mkpath(outFolder)
        || !QFile::copy(sourceFile, copy))
        return failure(
            LibreOfficeEnd::NotLoaded, QStringLiteral("Cannot copy %1 to a temporary folder.").arg(sourceFile));
    // QFile::copy carries the permissions over, so the copy of a read-only source would be
    // read-only too.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

    platform::ProcessRun run;
    run.program = program;
    // UserInstallation takes a URL, hence the encoding: a space in the temporary path becomes %20.
    run.arguments = QStringList { QStringLiteral("-env:UserInstallation=")
            + QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(QUrl::FullyEncoded),
        QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
        QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck"), QStringLiteral("--convert-to"), format,
        QStringLiteral("--outdir"), outFolder, copy };
    run.standardError = platform::ProcessRun::Stderr::Separate;
    run.timeLimitMs = timeoutMs;
    run.plainLineEnds = true;
    const platform::ProcessOutcome outcome = platform::RunAndCapture(run);
    if (outcome.end == platform::ProcessOutcome::End::NotStarted)
        return failure(
            LibreOfficeEnd::Missing, QStringLiteral("LibreOffice could not be started: %1").arg(outcome.error));
    if (outcome.end == platform::ProcessOutcome::End::TimedOut)
        return failure(LibreOfficeEnd::TimedOut,
            QStringLiteral("LibreOffice did not finish the conversion of %1 in time.").arg(sourceFile));
    if (outcome.end == platform::ProcessOutcome::End::Cancelled)
        return failure(LibreOfficeEnd::Stopped, QStringLiteral("The conversion of %1 was stopped.").arg(sourceFile));
    // soffice answers 0 also when it failed: only the output tells.
    const QString extension = format.section(u':', 0, 0);
    const QString output = outFolder + QStringLiteral("/document.") + extension;
    if (looksRight(output, extension))
        return { true, output, QString(), LibreOfficeEnd::Converted };
    const QString said = QString::fromLocal8Bit(outcome.errorOutput + outcome.output).trimmed();
    // These words in soffice's output tell an unreadable source from an export that produced
    // nothing.
    const LibreOfficeEnd end
        = said.contains(QLatin1String("could not be loaded")) ? LibreOfficeEnd::NotLoaded : LibreOfficeEnd::Failed;
    return failure(end,
        QStringLiteral("LibreOffice could not convert %1.%2")
            .arg(sourceFile, said.isEmpty() ? QString() : u' ' + said));
}

std::unique_ptr<QTemporaryDir> privateFolder()
{
    // The XXXXXX is replaced by a unique ending, so parallel runs get separate folders. Callers
    // get null when the folder could not be made.
    auto work = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pagewing-soffice-XXXXXX"));
    return work->isValid() ? std::move(work) : nullptr;
}

} // namespace

bool IsLibreOfficeAvailable() { return !sofficeProgram().isEmpty(); }

LibreOfficeResult ConvertWithLibreOffice(
    const QString& sourceFile, const QString& format, const QString& outputFolder, int timeoutMs)
{
    const auto work = privateFolder();
    if (!work)
        return failure(LibreOfficeEnd::Failed, QStringLiteral("Cannot create a temporary folder for LibreOffice."));
    LibreOfficeResult result = convertInside(*work, sourceFile, format, timeoutMs);
    if (!result.ok)
        return result;
    if (!QDir().mkpath(outputFolder))
        return failure(LibreOfficeEnd::Failed, QStringLiteral("Cannot create the folder %1.").arg(outputFolder));
    // Only the last suffix is replaced: "plan.v2.docx" converted to "png" gives "plan.v2.png".
    const QString output
        = QDir(outputFolder)
              .absoluteFilePath(QFileInfo(sourceFile).completeBaseName() + u'.' + format.section(u':', 0, 0));
    // Neither QFile::rename nor QFile::copy overwrites an existing file, so an earlier output has
    // to go first.
    QFile::remove(output);
    if (!QFile::rename(result.outputFile, output) && !QFile::copy(result.outputFile, output))
        return failure(LibreOfficeEnd::Failed, QStringLiteral("Cannot write %1.").arg(output));
    result.outputFile = output;
    return result;
}

LibreOfficeResult ConvertToPdfFile(const QString& sourceFile, const QString& targetFile, int timeoutMs)
{
    const auto work = privateFolder();
    if (!work)
        return failure(LibreOfficeEnd::Failed, QStringLiteral("Cannot create a temporary folder for LibreOffice."));
    LibreOfficeResult result = convertInside(*work, sourceFile, pdfFormat(sourceFile), timeoutMs);
    if (!result.ok)
        return result;
    QFile pdf(result.outputFile);
    // QSaveFile writes to a temporary file and replaces the target in commit(); a return before
    // that discards what was written.
    QSaveFile target(targetFile);
    if (!pdf.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return failure(LibreOfficeEnd::Failed, QStringLiteral("Cannot write %1.").arg(targetFile));
    // Copied in pieces of 1 MiB, so a large PDF is not held in memory whole. A failed write makes
    // commit() return false, so the break needs no error handling of its own.
    while (!pdf.atEnd())
        if (target.write(pdf.read(1 << 20)) < 0)
            break;
    // The read error is tested first, because commit() would otherwise replace the target with a
    // PDF that was cut short.
    if (pdf.error() != QFile::NoError || !target.commit())
        return failure(LibreOfficeEnd::Failed, QStringLiteral("Cannot write %1.").arg(targetFile));
    result.outputFile = targetFile;
    return result;
}

} // namespace core

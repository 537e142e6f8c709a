#pragma once

#include <QString>

namespace core {

// LibreOffice run headless to convert a document or picture into another format. Each run converts a copy
// of the source in a private temp folder with a private user profile, so that runs never share or touch the
// user's own profile and nothing (no lock file, no output) appears beside the source.
enum class LibreOfficeEnd {
    Converted,
    Missing, // soffice was not found or could not start
    NotLoaded, // LibreOffice could not open the source
    Failed, // opened, but no output came of it
    TimedOut,
    Stopped, // the calling thread was asked to stop
};

struct LibreOfficeResult {
    bool ok = false;
    QString outputFile; // the converted file, when ok
    QString error; // a reason for the log, with LibreOffice's own words, when not ok
    LibreOfficeEnd end = LibreOfficeEnd::Failed;
};

constexpr int LibreOfficeTimeoutMs = 5 * 60 * 1000;

bool IsLibreOfficeAvailable();

// Converts `sourceFile` to `format` (as soffice's --convert-to takes it, e.g. "png" or "pdf") into
// `outputFolder`, as `<source's base name>.<extension>`. Blocks up to `timeoutMs`; a run that takes longer,
// or whose calling thread is asked to stop, is killed with everything it started.
LibreOfficeResult ConvertWithLibreOffice(
    const QString& sourceFile, const QString& format, const QString& outputFolder, int timeoutMs);

// A PDF of the document at `targetFile`, without an outline (bookmarks are left out). The target is replaced
// by a rename only when the run made a PDF, so a failure leaves an earlier file as it was.
LibreOfficeResult ConvertToPdfFile(
    const QString& sourceFile, const QString& targetFile, int timeoutMs = LibreOfficeTimeoutMs);

} // namespace core

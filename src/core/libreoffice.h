#pragma once

#include <QString>

namespace core {

// LibreOffice run headless to convert a document or picture into another format, each run with a private
// user profile so that runs never share or touch the user's own profile.
struct LibreOfficeResult {
    bool ok = false;
    QString outputFile; // the converted file, when ok
    QString error; // a reason for the user or the log, when not ok
};

bool IsLibreOfficeAvailable();

// Converts `sourceFile` to `format` (as soffice's --convert-to takes it, e.g. "png" or "pdf") into
// `outputFolder`. Blocks up to `timeoutMs`; a run that takes longer, or whose calling thread is asked to stop,
// is killed with everything it started.
LibreOfficeResult ConvertWithLibreOffice(
    const QString& sourceFile, const QString& format, const QString& outputFolder, int timeoutMs);

} // namespace core

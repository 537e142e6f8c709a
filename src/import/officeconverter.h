#pragma once

#include "platform/messages.h"

#include <QString>

#include <memory>

namespace import {

// The way from an Office document to a PDF: the Office converter for Word documents, else printing through
// the virtual printer. Each call answers -1 when it declines the document.
class TOfficeConverter {
public:
    virtual ~TOfficeConverter() = default;

    // False while the program has no converter: every call declines.
    virtual bool Available() const = 0;
    // Errors are the caller's to ignore.
    virtual int InstallPrinter2(const QString& printerName) = 0;
    // Converts at once; anything but -1 is done.
    virtual int SaveAsToPDF(const QString& source, const QString& target) = 0;
    // Starts a print job that reports CM_PRINT_PROGRESS and CM_PRINT_DONE to `progressWindow`; anything but
    // -1 means the job runs.
    virtual int ConvertDoctoPDF(const QString& source, const QString& target, platform::WindowHandle progressWindow)
        = 0;
    // Stops the print job in hand; nothing when there is none.
    virtual void AbortConvertDoctoPDF() = 0;
};

// The program's converter: LibreOffice for Word documents, the virtual printer for the rest.
std::unique_ptr<TOfficeConverter> CreateOfficeConverter();

} // namespace import

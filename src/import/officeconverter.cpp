/*
 * Ties the TOfficeConverter interface to free functions: papyrex writes the PDF directly,
 * spoolmint handles the printer, its job and the abort. The class holds no state of its own, and
 * callers reach it only through CreateOfficeConverter.
 */
#include "import/officeconverter.h"

#include "core/libreoffice.h"
#include "papyrex/papyrex.h"
#include "spoolmint/printerstore.h"
#include "spoolmint/printjob.h"

namespace import {

namespace {

// Word documents through LibreOffice at once, everything else through the virtual printer's job.
class LibreOfficeConverter : public TOfficeConverter {
public:
    bool Available() const override { return core::IsLibreOfficeAvailable(); }
    int InstallPrinter2(const QString& printerName) override { return spoolmint::InstallPrinter2(printerName); }
    // The result is passed on unchanged, because OfficeConversionThread takes -1 as the cue to try
    // ConvertDoctoPDF.
    int SaveAsToPDF(const QString& source, const QString& target) override
    {
        return papyrex::SaveAsToPDF(source, target);
    }
    int ConvertDoctoPDF(const QString& source, const QString& target, platform::WindowHandle progressWindow) override
    {
        return spoolmint::ConvertDoctoPDF(source, target, progressWindow);
    }
    void AbortConvertDoctoPDF() override { spoolmint::AbortConvertDoctoPDF(); }
};

} // namespace

std::unique_ptr<TOfficeConverter> CreateOfficeConverter() { return std::make_unique<LibreOfficeConverter>(); }

} // namespace import

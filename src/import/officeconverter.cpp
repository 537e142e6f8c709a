#include "import/officeconverter.h"

namespace import {

namespace {

class DecliningConverter : public TOfficeConverter {
public:
    bool Available() const override { return false; }
    int InstallPrinter2(const QString&) override { return -1; }
    int SaveAsToPDF(const QString&, const QString&) override { return -1; }
    int ConvertDoctoPDF(const QString&, const QString&, platform::WindowHandle) override { return -1; }
    void AbortConvertDoctoPDF() override { }
};

} // namespace

std::unique_ptr<TOfficeConverter> CreateOfficeConverter() { return std::make_unique<DecliningConverter>(); }

} // namespace import

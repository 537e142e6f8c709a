#pragma once

#include <QString>
#include <QStringList>

namespace tools::orlswf {

// The converter's command line: flags -q -t -f -G; options -T <version> -j <quality> -P <password>
// -s <key[=value]> -p <page>; then the PDF and the SWF. A bitmap converter has no use for the -s settings
// (internallinkfunction, poly2bitmap, bitmap) and -G: they are accepted and ignored.
struct ConverterOptions {
    int version = 9;
    int quality = 85;
    int page = 1;
    QString password;
    QString pdf;
    QString swf;
};

// False with a reason when the line does not follow the grammar.
bool ParseConverterOptions(const QStringList& arguments, ConverterOptions& options, QString& error);

} // namespace tools::orlswf

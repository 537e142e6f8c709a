#include "fuzz/fuzzentries.h"

#include "import/pdfinfoparser.h"

namespace fuzz {

QString PdfInfo(QByteArrayView input)
{
    const import::PdfInfo info = import::ParsePdfInfo(input.toByteArray());
    const auto sane = [](int side) { return side >= 0 && side <= import::MaxPdfPageSide; };
    if (info.pageCount < 0 || !sane(info.firstPageWidth) || !sane(info.firstPageHeight))
        return QStringLiteral("%1 pages, first %2 x %3")
            .arg(info.pageCount)
            .arg(info.firstPageWidth)
            .arg(info.firstPageHeight);
    // A first page has both sides or none: "0 x 792" is a size that did not convert.
    if ((info.firstPageWidth == 0) != (info.firstPageHeight == 0))
        return QStringLiteral("first page %1 x %2").arg(info.firstPageWidth).arg(info.firstPageHeight);
    if (info.sizeList.value(0) != QLatin1String("Custom"))
        return QStringLiteral("the size list does not start with Custom");
    return {};
}

} // namespace fuzz

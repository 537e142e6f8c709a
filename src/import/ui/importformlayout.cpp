/*
 * Works out positions, sizes, the count caption and preview file names for the import dialog from
 * plain numbers and strings, without reading or changing a widget.
 */
#include "import/ui/importformlayout.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <algorithm>

namespace import::ui {

QSize PreviewShownSize(int w, int h)
{
    if (w <= 0 || h <= 0)
        return {};
    // A 600 x 800 page has the ratio 0.75 and becomes 187 x 250; a 400 x 300 one has 1.33 and
    // becomes 300 x 225.
    if (double(w) / h <= 1.2)
        return { int(qint64(w) * 250 / h), 250 };
    return { 300, int(qint64(h) * 300 / w) };
}

PreviewPlacement PlacePreview(const QSize& area, const QSize& shown, int lineThickness)
{
    PreviewPlacement p;
    // In an area 400 wide, a 26 pixel line and a page 300 wide leave 34 pixels on either side; the
    // page starts at 34 + 26 + 6 = 66.
    const int heightLeft = (area.width() - lineThickness - shown.width() - 6) / 2;
    const int widthTop = (area.height() - lineThickness - shown.height() - 33) / 2;
    p.widthLine = QRect(heightLeft + lineThickness + 6, widthTop, shown.width(), lineThickness);
    p.heightLine = QRect(heightLeft, widthTop + lineThickness + 6, lineThickness, shown.height());
    p.page = QRect(QPoint(p.widthLine.left(), p.heightLine.top()), shown);
    return p;
}

int LanguageTabWidth(int groupWidth, int multiWidth, int sheets)
{
    if (sheets <= 0)
        return 48;
    // The lower bound keeps a narrow group from giving a negative width; 400 and 30 with 10 sheets
    // give 32.
    return std::clamp((groupWidth - multiWidth - 49) / sheets, 0, 48);
}

QString FileCountCaption(const QString& label, int rows, int firstSheetCount, bool onFirstSheet)
{
    return QStringLiteral("%1%2/%3").arg(label).arg(rows).arg(onFirstSheet ? rows : firstSheetCount);
}

QString PreviewSwfName(const QString& pagesFolder, const QString& document, int pageNumber)
{
    const QString full = QFileInfo(document).absoluteFilePath();
    const QByteArray hash = QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return pagesFolder + QFileInfo(document).completeBaseName() + QLatin1Char('_') + QString::fromLatin1(hash)
        + QLatin1Char('_') + QString::number(pageNumber) + QStringLiteral(".swf");
}

} // namespace import::ui

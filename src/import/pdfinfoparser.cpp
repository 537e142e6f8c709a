#include "import/pdfinfoparser.h"

#include "core/orllog.h"
#include "core/rounding.h"

#include <QMap>
#include <QRegularExpression>
#include <QString>

namespace import {

namespace {

struct PageLine {
    QString sizeText;
    int rotation = 0;
};

bool isTurned(int rotation)
{
    const int r = ((rotation % 360) + 360) % 360;
    return r == 90 || r == 270;
}

// Page number of a "Page size:" / "Page N size:" line; 1 when the tool prints one page without a number.
int pageNumber(const QRegularExpressionMatch& match)
{
    return match.captured(1).isEmpty() ? 1 : match.captured(1).toInt();
}

bool isSaneSide(double side)
{
    // Also false for NaN; "1e+20" or "inf" would not fit the integer the size becomes, and a side that
    // rounds to 0 leaves no page.
    return side > 0.5 && side <= MaxPdfPageSide;
}

// Both sides of a size text; false when they do not parse.
bool readSides(const QString& sizeText, double& width, double& height)
{
    const qsizetype x = sizeText.indexOf(u'x');
    if (x < 0)
        return false;
    bool okWidth = false;
    bool okHeight = false;
    width = sizeText.left(x).trimmed().toDouble(&okWidth);
    height = sizeText.mid(x + 1).trimmed().toDouble(&okHeight);
    return okWidth && okHeight;
}

// Sets the first page's numbers; false when they do not parse.
bool readFirstPage(PageLine& line, PdfInfo& info)
{
    double width = 0;
    double height = 0;
    if (!readSides(line.sizeText, width, height))
        return false;
    if (!isSaneSide(width) || !isSaneSide(height)) {
        info.unreadableSize = true;
        return false;
    }
    info.firstPageWidth = int(core::RoundHalfEven(width));
    info.firstPageHeight = int(core::RoundHalfEven(height));
    if (isTurned(line.rotation)) {
        std::swap(info.firstPageWidth, info.firstPageHeight);
        line.sizeText = QStringLiteral("%1x%2").arg(info.firstPageWidth).arg(info.firstPageHeight);
    }
    return true;
}

bool listHasSize(const QStringList& list, const QString& sizeText)
{
    for (const QString& entry : list) {
        if (entry.section(QStringLiteral("(Page"), 0, 0) == sizeText)
            return true;
    }
    return false;
}

} // namespace

PdfInfo ParsePdfInfo(const QByteArray& output)
{
    static const QRegularExpression pagesLine(QStringLiteral("^Pages:\\s*(.*)$"));
    static const QRegularExpression sizeLine(QStringLiteral("^Page(?:\\s+(\\d+))?\\s+size:\\s*(.*?)\\s*pts\\b(.*)$"));
    static const QRegularExpression rotLine(QStringLiteral("^Page(?:\\s+(\\d+))?\\s+rot:\\s*(-?\\d+)"));
    static const QRegularExpression rotatedSuffix(QStringLiteral("rotated\\s*(-?\\d+)\\s*degrees"));

    PdfInfo info;
    info.sizeList << QStringLiteral("Custom");
    // Lines end in CR LF, LF or CR alike.
    QString text = QString::fromUtf8(output);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList lines = text.split(u'\n');
    // Metadata comes first; the last "Pages:" line is the tool's own. The patterns are anchored: a line
    // that does not start with their words is not matched at all (metadata can be long).
    qsizetype pagesAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(QLatin1String("Pages:")) && pagesLine.match(lines.at(i)).hasMatch())
            pagesAt = i;
    }
    if (pagesAt < 0)
        return info;
    bool ok = false;
    info.pageCount = pagesLine.match(lines.at(pagesAt)).captured(1).trimmed().toInt(&ok);
    if (!ok || info.pageCount < 0) {
        info.pageCount = 0;
        return info;
    }

    QMap<int, PageLine> pages;
    for (qsizetype i = pagesAt + 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (!line.startsWith(QLatin1String("Page")))
            continue;
        if (const auto size = sizeLine.match(line); size.hasMatch()) {
            PageLine& page = pages[pageNumber(size)];
            page.sizeText = size.captured(2).trimmed();
            if (const auto rotated = rotatedSuffix.match(size.captured(3)); rotated.hasMatch())
                page.rotation = rotated.captured(1).toInt();
        } else if (const auto rot = rotLine.match(line); rot.hasMatch()) {
            pages[pageNumber(rot)].rotation = rot.captured(2).toInt();
        }
    }
    for (auto it = pages.begin(); it != pages.end() && it.key() <= info.pageCount; ++it) {
        const int i = it.key();
        if (i < 1 || it->sizeText.isEmpty())
            continue;
        if (i == 1 && !readFirstPage(*it, info))
            return info;
        double width = 0;
        double height = 0;
        if (readSides(it->sizeText, width, height) && !(isSaneSide(width) && isSaneSide(height))) {
            core::WriteLog(QStringLiteral("[Import]: page %1 has no usable size (%2 pts); left out of the sizes.")
                               .arg(i)
                               .arg(it->sizeText));
            continue;
        }
        if (!listHasSize(info.sizeList, it->sizeText))
            info.sizeList << QStringLiteral("%1(Page%2)").arg(it->sizeText).arg(i);
    }
    return info;
}

} // namespace import

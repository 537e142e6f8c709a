/*
 * Describes runs of the PDF tools as plain data: program, arguments, error capture and time limit.
 * The caller finds the program and runs it. Each argument is its own list entry, so paths with
 * spaces need no quoting here.
 */
#include "import/pdftoolcalls.h"

namespace import {

namespace {

QString number(int value) { return QString::number(value); }

} // namespace

// Without a page range pdfinfo prints the size of the first page only, which is enough to test
// whether the file opens.
PdfToolCall OpenCheckCall(const QString& pdf) { return { PdfInfoTool, { pdf }, true, InfoTimeLimitMs }; }

// A page range makes pdfinfo print a numbered size line per page. Pages after 9999 get no such
// line, though the count still includes them.
PdfToolCall PageSizesCall(const QString& pdf)
{
    return { PdfInfoTool,
        { QStringLiteral("-f"), QStringLiteral("0"), QStringLiteral("-l"), QStringLiteral("9999"), pdf }, true,
        InfoTimeLimitMs };
}

PdfToolCall PageTextCall(const QString& pdf, int page, const QString& textFile)
{
    // Page breaks are left out: the caller joins page texts with its own form feed.
    return { PdfToTextTool,
        { QStringLiteral("-f"), number(page), QStringLiteral("-l"), number(page), QStringLiteral("-enc"),
            QStringLiteral("UTF-8"), QStringLiteral("-nopgbrk"), pdf, textFile },
        false, PageTimeLimitMs };
}

PdfToolCall OutlineCall(const QString& pdf)
{
    // Only page 1 is converted; the outline block covers the whole document all the same.
    return { PdfToHtmlTool,
        { QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"), QStringLiteral("-f"),
            QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf },
        false, PageTimeLimitMs };
}

// Input and output paths come last, in that order. Plain adds no mode setting; page 3 with
// Poly2Bitmap ends in: -G -s poly2bitmap -p 3 -f, then the PDF and the SWF.
PdfToolCall PageToSwfCall(
    const QString& pdf, const QString& swf, int page, int quality, bool internalLinks, SwfMode mode)
{
    QStringList args { QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("-T"),
        QStringLiteral("9"), QStringLiteral("-j"), number(quality) };
    if (internalLinks)
        args << QStringLiteral("-s") << QStringLiteral("internallinkfunction=true");
    args << QStringLiteral("-G");
    if (mode == SwfMode::Poly2Bitmap)
        args << QStringLiteral("-s") << QStringLiteral("poly2bitmap");
    else if (mode == SwfMode::Bitmap)
        args << QStringLiteral("-s") << QStringLiteral("bitmap");
    args << QStringLiteral("-p") << number(page) << QStringLiteral("-f") << pdf << swf;
    return { PdfToSwfTool, args, false, PageTimeLimitMs };
}

} // namespace import

#pragma once

#include <QByteArray>
#include <QStringList>

namespace import {

// What an information run tells about a PDF.
struct PdfInfo {
    int pageCount = 0;
    int firstPageWidth = 0; // points, rounded; exchanged with the height for a page turned by 90 or 270 degrees
    int firstPageHeight = 0;
    // "Custom", then each distinct size text with the first page that has it, e.g. "612 x 792(Page1)";
    // a turned first page gives its exchanged whole numbers, e.g. "792x612(Page1)".
    QStringList sizeList;
    // The first page's size was no number a PDF can hold (not finite, rounding to 0 or less, or beyond the largest
    // page a PDF allows): the file cannot be laid out and is refused like a damaged one.
    bool unreadableSize = false;
};

// The largest side a PDF page can have, in points (200 inches).
inline constexpr double MaxPdfPageSide = 14400;

// Reads pdfinfo's output line by line, each key anchored at the start of a line, so that document metadata
// (printed before "Pages:") can never pass for a count or a size. Understands "Page size:" (one page) and
// "Page N size:" with "Page N rot:" lines, and the older "(rotated N degrees)" suffix. Numbers are read
// with "." whatever the locale. A count that does not parse or is negative gives 0 and ends the parse. A later page
// whose size is out of range is left out of the list, with a log line.
PdfInfo ParsePdfInfo(const QByteArray& output);

} // namespace import

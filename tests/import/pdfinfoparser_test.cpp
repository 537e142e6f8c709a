/*
 * Feeds ParsePdfInfo with fixed pdfinfo output and checks the page count, the size of the first
 * page and the list of distinct sizes. One table covers the forms the output can take, another
 * covers sizes outside the accepted range, and the last test reads decimals under a locale that
 * writes them with a comma. No tool is run.
 */
#include "import/pdfinfoparser.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace import {
namespace {

struct PdfInfoCase {
    const char* what;
    QByteArray output;
    int pages;
    // Width and height are those of the page as shown, in whole points, after a turn by 90 or 270
    // has exchanged them.
    int width;
    int height;
    // The list starts with "Custom" even if nothing could be read; after it each distinct size
    // stands once, with the page it was first seen on.
    QStringList sizes;
};

TEST(PdfInfoParser, ReadsCountFirstPageAndDistinctSizes)
{
    // Only the turn of the first page is applied. In the first case page 2 is turned by 90 but
    // still counts as 612 x 792, so it adds no entry. If page 1 itself is turned, its entry is
    // written 792x612 without spaces, and an equal page 2 is then listed as 612 x 792. In the
    // metadata case the count 2 directly before "Encrypted:" wins over the earlier 99 and 5.
    // Halves go to the even neighbour: 612.5 gives 612 and 791.5 gives 792.
    const PdfInfoCase cases[] = {
        { "several pages with rot lines; sizes A, A, B",
            "Producer:        test\r\nPages:           3\r\nEncrypted:       no\r\n"
            "Page    1 size:  612 x 792 pts (letter)\r\nPage    1 rot:   0\r\n"
            "Page    2 size:  612 x 792 pts (letter)\r\nPage    2 rot:   90\r\n"
            "Page    3 size:  595.276 x 841.89 pts (A4)\r\nPage    3 rot:   0\r\n",
            3, 612, 792, { "Custom", "612 x 792(Page1)", "595.276 x 841.89(Page3)" } },
        { "one page prints Page size: and a count of 12 before Encrypted:",
            "Pages:           12\r\nEncrypted:       no\r\nPage size:       595.28 x 841.89 pts (A4)\r\n"
            "Page rot:        0\r\n",
            12, 595, 842, { "Custom", "595.28 x 841.89(Page1)" } },
        { "first page turned by 90 exchanges width and height",
            "Pages: 2\nPage    1 size:  612 x 792 pts\nPage    1 rot:   90\nPage    2 size:  612 x 792 pts\n"
            "Page    2 rot:   90\n",
            2, 792, 612, { "Custom", "792x612(Page1)", "612 x 792(Page2)" } },
        { "rotation 270 exchanges too", "Pages: 1\r\nPage size: 595 x 842 pts\r\nPage rot: 270\r\n", 1, 842, 595,
            { "Custom", "842x595(Page1)" } },
        { "older rotated suffix", "Pages: 1\r\nPage size: 612 x 792 pts (rotated 90 degrees)\r\n", 1, 792, 612,
            { "Custom", "792x612(Page1)" } },
        { "metadata holding Pages: and size: is not read",
            "Title:           Pages: 99 of size: 1 x 1 pts\r\nSubject:        \r\nPages: 5\r\nPage size: 1 x 1 pts\r\n"
            "Pages:           2\r\nEncrypted:       no\r\n"
            "Page    1 size:  100 x 200 pts\r\nPage    1 rot:   0\r\nPage    2 size:  100 x 200 pts\r\n",
            2, 100, 200, { "Custom", "100 x 200(Page1)" } },
        { "sizes compare exactly, not by containment",
            "Pages: 2\r\nPage    1 size:  1612 x 7920 pts\r\nPage    2 size:  612 x 792 pts\r\n", 2, 1612, 7920,
            { "Custom", "1612 x 7920(Page1)", "612 x 792(Page2)" } },
        { "halves round to even", "Pages: 1\r\nPage size: 612.5 x 791.5 pts\r\n", 1, 612, 792,
            { "Custom", "612.5 x 791.5(Page1)" } },
        { "garbled count", "Pages: x12\r\nPage size: 612 x 792 pts\r\n", 0, 0, 0, { "Custom" } },
        { "negative count", "Pages: -1\r\nPage size: 612 x 792 pts\r\n", 0, 0, 0, { "Custom" } },
        { "no count at all", "Command Line Error: Incorrect password\r\n", 0, 0, 0, { "Custom" } },
    };
    for (const PdfInfoCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PdfInfo info = ParsePdfInfo(c.output);
        // A count that is garbled, negative or absent gives 0 and drops the sizes as well, even
        // where a good size line follows.
        EXPECT_EQ(info.pageCount, c.pages);
        EXPECT_EQ(info.firstPageWidth, c.width);
        EXPECT_EQ(info.firstPageHeight, c.height);
        EXPECT_EQ(info.sizeList, c.sizes);
    }
}

TEST(PdfInfoParser, SizesNoPageCanHaveAreRefusedNotConverted)
{
    struct SizeCase {
        const char* what;
        QByteArray output;
        // Set when the size of the first page is refused; a bad size on a later page only leaves
        // that page out of the list.
        bool unreadable;
        QStringList sizes;
    };
    // A side may be 14400 at most and must not round to 0. The limit applies before rounding:
    // 14400.5 is refused, although rounding half to even would bring it to 14400. Pages after a
    // refused one keep their own number, so page 3 is still listed as Page3.
    const SizeCase cases[] = {
        { "exponent beyond an integer", "Pages: 1\nPage size: 1e+20 x 792 pts\n", true, { "Custom" } },
        { "infinite height", "Pages: 1\nPage size: 612 x inf pts\n", true, { "Custom" } },
        { "not a number", "Pages: 1\nPage size: nan x 792 pts\n", true, { "Custom" } },
        { "negative width", "Pages: 1\nPage size: -612 x 792 pts\n", true, { "Custom" } },
        { "a side that rounds to nothing", "Pages: 1\nPage size: 612 x 0.4 pts\n", true, { "Custom" } },
        { "just past the largest page", "Pages: 1\nPage size: 14400.5 x 792 pts\n", true, { "Custom" } },
        { "the largest page", "Pages: 1\nPage size: 14400 x 14400 pts\n", false, { "Custom", "14400 x 14400(Page1)" } },
        { "a later page out of range is left out",
            "Pages: 3\nPage    1 size:  612 x 792 pts\nPage    2 size:  1e+20 x 792 pts\n"
            "Page    3 size:  595 x 842 pts\n",
            false, { "Custom", "612 x 792(Page1)", "595 x 842(Page3)" } },
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PdfInfo info = ParsePdfInfo(c.output);
        EXPECT_EQ(info.unreadableSize, c.unreadable);
        EXPECT_EQ(info.sizeList, c.sizes);
        // Whatever the text says, the numbers handed on stay between 0 and the limit.
        EXPECT_GE(info.firstPageWidth, 0);
        EXPECT_LE(info.firstPageWidth, 14400);
        EXPECT_LE(info.firstPageHeight, 14400);
    }
}

TEST(PdfInfoParser, ReadsPointDecimalsWhateverTheLocale)
{
    // A default-constructed QLocale is a copy of the current default, kept here to be put back.
    const QLocale previous;
    // German writes decimals with a comma, so a parser that followed the default locale could not
    // read 595.6 as meant.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const PdfInfo info = ParsePdfInfo("Pages: 1\r\nPage size: 595.6 x 841.2 pts\r\n");
    QLocale::setDefault(previous);
    // 595.6 is rounded up to 596 and 841.2 down to 841.
    EXPECT_EQ(info.firstPageWidth, 596);
    EXPECT_EQ(info.firstPageHeight, 841);
}

} // namespace
} // namespace import

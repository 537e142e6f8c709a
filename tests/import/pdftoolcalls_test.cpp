/*
 * Checks the command lines built for the converter and the Poppler tools, without running any of
 * them. Each call is compared by tool name, argument list and time limit, and the Poppler calls
 * also by whether their error output is captured.
 */
#include "import/pdftoolcalls.h"

#include <gtest/gtest.h>

namespace import {
namespace {

struct ConverterCase {
    const char* what;
    bool links;
    SwfMode mode;
    QStringList expected; // between "-j 80" and "-f <pdf> <swf>"
};

TEST(PdfToolCalls, ConverterLineCarriesLinksAndMode)
{
    const ConverterCase cases[] = {
        { "plain run", false, SwfMode::Plain, { "-G", "-p", "3" } },
        { "links on", true, SwfMode::Plain, { "-s", "internallinkfunction=true", "-G", "-p", "3" } },
        { "poly2bitmap mode", false, SwfMode::Poly2Bitmap, { "-G", "-s", "poly2bitmap", "-p", "3" } },
        { "bitmap mode with links", true, SwfMode::Bitmap,
            { "-s", "internallinkfunction=true", "-G", "-s", "bitmap", "-p", "3" } },
    };
    for (const ConverterCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PdfToolCall call
            = PageToSwfCall(QStringLiteral("/in/my file.pdf"), QStringLiteral("/out/p 3.swf"), 3, 80, c.links, c.mode);
        // The order counts. The link option stands before "-G", the mode option after it, then the
        // page number. "-f" occurs twice: among the fixed options and again in front of the PDF
        // path.
        const QStringList expected = QStringList { "-q", "-t", "-f", "-T", "9", "-j", "80" } + c.expected
            + QStringList { "-f", "/in/my file.pdf", "/out/p 3.swf" };
        EXPECT_EQ(call.arguments, expected);
        EXPECT_EQ(call.tool, QStringLiteral("Orlswf.dll"));
        EXPECT_EQ(call.timeLimitMs, PageTimeLimitMs);
    }
}

TEST(PdfToolCalls, PopplerRunsPassThePathAsOneArgument)
{
    // Spaces and quotes in the path must arrive unchanged in a single list element, with no
    // quoting added.
    const QString pdf = QStringLiteral("/in/my \"odd\" file.pdf");
    // The two pdfinfo runs capture error output and have a time limit of their own; the others use
    // the page limit. Equal values after "-f" and "-l" restrict a run to one page, as with 7 and 7
    // for the page text.
    struct Case {
        const char* what;
        PdfToolCall call;
        QString tool;
        QStringList arguments;
        bool stderrCaptured;
        int limit;
    } const cases[] = {
        { "open check", OpenCheckCall(pdf), "pdfinfo", { pdf }, true, InfoTimeLimitMs },
        { "page sizes", PageSizesCall(pdf), "pdfinfo", { "-f", "0", "-l", "9999", pdf }, true, InfoTimeLimitMs },
        { "page text", PageTextCall(pdf, 7, QStringLiteral("/t/7.txt")), "pdftotext",
            { "-f", "7", "-l", "7", "-enc", "UTF-8", "-nopgbrk", pdf, "/t/7.txt" }, false, PageTimeLimitMs },
        { "outline", OutlineCall(pdf), "pdftohtml", { "-xml", "-i", "-stdout", "-f", "1", "-l", "1", pdf }, false,
            PageTimeLimitMs },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call.tool, c.tool);
        EXPECT_EQ(c.call.arguments, c.arguments);
        EXPECT_EQ(c.call.captureStderr, c.stderrCaptured);
        EXPECT_EQ(c.call.timeLimitMs, c.limit);
    }
}

} // namespace
} // namespace import

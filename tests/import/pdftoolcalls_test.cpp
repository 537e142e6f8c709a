#include "import/pdftoolcalls.h"

#include <gtest/gtest.h>

namespace import {
namespace {

struct ConverterCase {
    const char* what;
    QString password;
    bool links;
    SwfMode mode;
    QStringList expected; // between "-j 80" and "-f <pdf> <swf>"
};

TEST(PdfToolCalls, ConverterLineCarriesPasswordLinksAndMode)
{
    const ConverterCase cases[] = {
        { "plain run", QString(), false, SwfMode::Plain, { "-G", "-p", "3" } },
        { "links on", QString(), true, SwfMode::Plain, { "-s", "internallinkfunction=true", "-G", "-p", "3" } },
        { "blank password adds nothing", QStringLiteral("   "), false, SwfMode::Plain, { "-G", "-p", "3" } },
        { "password with blanks stays one argument", QStringLiteral("a b"), false, SwfMode::Plain,
            { "-P", "a b", "-G", "-p", "3" } },
        { "poly2bitmap mode", QString(), false, SwfMode::Poly2Bitmap, { "-G", "-s", "poly2bitmap", "-p", "3" } },
        { "bitmap mode with everything", QStringLiteral("x\"y"), true, SwfMode::Bitmap,
            { "-P", "x\"y", "-s", "internallinkfunction=true", "-G", "-s", "bitmap", "-p", "3" } },
    };
    for (const ConverterCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PdfToolCall call = PageToSwfCall(
            QStringLiteral("/in/my file.pdf"), c.password, QStringLiteral("/out/p 3.swf"), 3, 80, c.links, c.mode);
        const QStringList expected = QStringList { "-q", "-t", "-f", "-T", "9", "-j", "80" } + c.expected
            + QStringList { "-f", "/in/my file.pdf", "/out/p 3.swf" };
        EXPECT_EQ(call.arguments, expected);
        EXPECT_EQ(call.tool, QStringLiteral("Orlswf.dll"));
        EXPECT_EQ(call.timeLimitMs, 0);
    }
}

TEST(PdfToolCalls, PopplerRunsPassThePasswordAsOneArgument)
{
    const QString pdf = QStringLiteral("/in/my \"odd\" file.pdf");
    const QString password = QStringLiteral("p w\"q");
    struct Case {
        const char* what;
        PdfToolCall call;
        QString tool;
        QStringList arguments;
        bool stderrCaptured;
        int limit;
    } const cases[] = {
        { "open check", OpenCheckCall(pdf, password), "pdfinfo", { "-upw", password, pdf }, true, 3000 },
        { "page sizes", PageSizesCall(pdf, password), "pdfinfo", { "-f", "0", "-l", "9999", "-upw", password, pdf },
            true, 3000 },
        { "page text", PageTextCall(pdf, password, 7, QStringLiteral("/t/7.txt")), "pdftotext",
            { "-f", "7", "-l", "7", "-enc", "UTF-8", "-nopgbrk", "-upw", password, pdf, "/t/7.txt" }, false, 0 },
        { "outline", OutlineCall(pdf, password), "pdftohtml",
            { "-xml", "-i", "-stdout", "-f", "1", "-l", "1", "-upw", password, pdf }, false, 0 },
        { "empty password", OpenCheckCall(pdf, QString()), "pdfinfo", { "-upw", QString(), pdf }, true, 3000 },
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

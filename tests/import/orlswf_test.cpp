/*
 * Runs the program Orlswf.dll on small PDFs that the tests mostly build themselves, and checks the
 * movies, pictures, text, replies and exit codes that come back. Some tests go through TQuickPDF
 * or pass command-line arguments; the rest start the program with --batch, write a document line
 * and request lines to its standard input, close that channel and wait for it to end. The helpers
 * in the middle write PDF objects by hand, so page sizes, fonts and drawing are exactly known.
 * Expected results are either worked out from the page size or taken from pdftotext, pdftoppm and
 * Qt's scaling, so those two tools must be installed. Files live in the fixture's sandbox, and
 * where a path is used again by the next case, the leftovers are removed or the next run writes
 * over them.
 */
#include "import/quickpdf.h"

#include "core/pagebatch.h"

#include "support/testpdf.h"
#include "platform/swf/swfmovie.h"
#include "platform/swf/swfrender.h"
#include "support/testsandbox.h"

#include <QFile>
#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace import {
namespace {

using importtest::BuildPdf;
using importtest::WriteFile;

// Google Test builds a new fixture for each test, so files never pass from one test to another,
// but the cases looped over inside one test do share a sandbox folder.
class ConverterTest : public ::testing::Test {
protected:
    // The name is appended with no separator, so the sandbox root has to end in one for the file
    // to land inside the folder.
    QString path(const QString& name) const { return m_sandbox.root() + name; }
    // Runs the converter of the program folder; returns its exit code (-1 when it crashed).
    int convert(const QStringList& arguments) const
    {
        QProcess converter;
        converter.start(testsupport::ProgramFolder() + QStringLiteral("Orlswf.dll"), arguments);
        // A program that cannot be started, or that runs longer than a minute, also ends up as -1,
        // since waitForFinished returns false for both. Callers that expect an orderly failure
        // therefore test for a code above 0, not merely for one that differs from 0.
        if (!converter.waitForFinished(60000) || converter.exitStatus() != QProcess::NormalExit)
            return -1;
        return converter.exitCode();
    }
    // The two limits leave a wide gap: a grey of 64 to 224 is neither dark nor white. JPEG noise
    // of a few levels does not upset a check, while a half-covered or misplaced mark fails it.
    static bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 64; }
    static bool white(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) > 224; }
    testsupport::TestSandbox m_sandbox;
};

TEST_F(ConverterTest, PageBecomesABitmapMovieWithThePageSizeAsStage)
{
    TQuickPDF quick;
    quick.SetFileName(WriteFile(
        path("marked.pdf"), BuildPdf({ { 612, 792, 0, "Upright", true }, { 612, 792, 90, "Turned", true } })));
    // The mark lies about 30 points from the left and bottom edges, and image rows count from the
    // top, so on the upright page it shows at y = 792 - 30 = 762. The quarter turn swaps the stage
    // to 792 by 612 and brings the same corner to (30, 30). The blank point lies far from the mark
    // and catches a page that is dark all over.
    struct Case {
        int page;
        QSize stage;
        QPoint markAt; // where the bottom-left square of the unrotated page shows
        QPoint blankAt;
    } const cases[] = {
        { 1, QSize(612, 792), QPoint(30, 762), QPoint(580, 700) },
        { 2, QSize(792, 612), QPoint(30, 30), QPoint(760, 580) }, // turned clockwise: bottom left goes top left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const QString swf = path(QStringLiteral("%1.swf").arg(c.page));
        ASSERT_TRUE(quick.PageToSwf(swf, c.page, 80, true, 0));
        platform::swf::SwfInfo info;
        const QImage image = platform::swf::RenderSwf(swf, c.stage, &info);
        EXPECT_TRUE(info.valid);
        EXPECT_TRUE(info.drawable);
        EXPECT_EQ(info.stage, c.stage);
        // An SWF file opens with a three-byte signature followed by one byte for the version, so
        // index 3 is the version number.
        QFile file(swf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(4).at(3), 9) << "SWF version";
        // This has to stop the test, because the checks below read pixels at fixed coordinates,
        // which are only valid in an image of the stage's size.
        ASSERT_EQ(image.size(), c.stage);
        EXPECT_TRUE(dark(image, c.markAt.x(), c.markAt.y()));
        EXPECT_TRUE(white(image, c.blankAt.x(), c.blankAt.y()));
    }
}

TEST_F(ConverterTest, FailuresLeaveNoFile)
{
    const QString plain = WriteFile(path("plain.pdf"), BuildPdf({ { 300, 400, 0, "x" } }));
    ASSERT_TRUE(importtest::EncryptPdf(plain, path("locked.pdf"), QStringLiteral("right one")));
    // All the failing cases name the same output file, and none of them may create it. The runs
    // that succeed have to stay after the loop, or their file would make the existence check fail.
    const QString swf = path("out.swf");
    struct Case {
        const char* what;
        QStringList arguments;
    } const cases[] = {
        { "page number past the end", { "-q", "-t", "-f", "-T", "9", "-j", "80", "-G", "-p", "9", "-f", plain, swf } },
        { "wrong password", { "-j", "80", "-P", "wrong", "-p", "1", path("locked.pdf"), swf } },
        { "not a PDF", { "-p", "1", m_sandbox.writeFile("text.pdf", "hello\n"), swf } },
        { "unknown option", { "-x", "-p", "1", plain, swf } },
        { "SWF file missing", { "-p", "1", plain } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Above 0 rules out both success and the -1 that convert() gives for a crash or a timeout:
        // the converter has to refuse the job by itself.
        EXPECT_GT(convert(c.arguments), 0);
        EXPECT_FALSE(QFileInfo::exists(swf));
    }
    // The counterpart of the wrong-password case: the same locked file converts once the password
    // is right, which shows that the failure above came from the password and not from a file that
    // could not be read at all.
    EXPECT_EQ(convert({ "-j", "80", "-P", "right one", "-s", "bitmap", "-p", "1", path("locked.pdf"), swf }), 0);
    EXPECT_EQ(platform::swf::InspectSwf(swf).stage, QSize(300, 400));

    TQuickPDF quick;
    quick.SetFileName(plain);
    // The same rule seen through the class instead of the command line: page 9 of a one-page
    // document gives false and leaves nothing at the target path.
    EXPECT_FALSE(quick.PageToSwf(path("p9.swf"), 9, 80, true, 0));
    EXPECT_FALSE(QFileInfo::exists(path("p9.swf")));
}

// The batch mode as a driver speaks to it: the document line, then one request a line.
TEST_F(ConverterTest, BatchModeAnswersEveryRequestAndFailsThoseItCannotServe)
{
    const QString plain = WriteFile(path("plain.pdf"), BuildPdf({ { 300, 400, 0, "Alpha beta" } }));
    ASSERT_TRUE(importtest::EncryptPdf(plain, path("locked.pdf"), QStringLiteral("right one")));
    const QString notPdf = m_sandbox.writeFile("text.pdf", "hello\n");
    struct Case {
        const char* what;
        core::PageBatchDocument document;
        int page;
        bool converted;
        const char* error;
    } const cases[] = {
        { "a page", { plain, {}, 80, 9 }, 1, true, "" },
        { "with its password", { path("locked.pdf"), QStringLiteral("right one"), 80, 9 }, 1, true, "" },
        { "a wrong password", { path("locked.pdf"), QStringLiteral("wrong"), 80, 9 }, 1, false, "wrong password" },
        { "no PDF", { notPdf, {}, 80, 9 }, 1, false, "cannot read" },
        { "a page past the end", { plain, {}, 80, 9 }, 2, false, "has no page 2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const core::PageBatchRequest request { c.page, path("p.swf"), path("p.jpg"), path("t.jpg"), path("p.txt") };
        QProcess converter;
        converter.start(testsupport::ProgramFolder() + QStringLiteral("Orlswf.dll"), { QStringLiteral("--batch") });
        // The line that is no request stands between the document and the real request on purpose:
        // the request after it must still be served, so a bad line may neither end the run nor
        // upset the reading of the next one.
        converter.write(
            core::EncodePageBatchDocument(c.document) + "not json\n" + core::EncodePageBatchRequest(request));
        // Closing the channel gives the converter its end of input, which is what makes it finish.
        // Without this call it would go on waiting for requests and waitForFinished would run into
        // its timeout.
        converter.closeWriteChannel();
        ASSERT_TRUE(converter.waitForFinished(60000));
        EXPECT_EQ(converter.exitCode(), 0) << "the converter ends when its input ends";
        const QList<QByteArray> lines = converter.readAllStandardOutput().split('\n');
        // Two replies, each ended by a newline, split into three pieces, the last one empty. The
        // document line gets no reply of its own, even when the document cannot be opened; that
        // failure is reported in the reply to the request.
        ASSERT_EQ(lines.size(), 3);
        core::PageBatchReply reply;
        ASSERT_TRUE(core::DecodePageBatchReply(lines.at(0), reply));
        EXPECT_FALSE(reply.converted) << "a line that is no request is answered, not fatal";
        ASSERT_TRUE(core::DecodePageBatchReply(lines.at(1), reply));
        EXPECT_EQ(reply.page, c.page);
        EXPECT_EQ(reply.converted, c.converted);
        EXPECT_TRUE(reply.error.contains(QLatin1String(c.error))) << reply.error.toStdString();
        // All or nothing: a converted page has its four files, and a failed one leaves none of
        // them, not even a part of the set.
        for (const QString& file : { request.swf, request.snapshot, request.thumbnail, request.text })
            EXPECT_EQ(QFileInfo::exists(file), c.converted) << file.toStdString();
        if (c.converted) {
            EXPECT_EQ(reply.stage, QSize(300, 400));
            // The longer side of the thumbnail is 200 pixels and the other follows the page's
            // shape: 300 * 200 / 400 = 150. QImageReader can tell the size without the test having
            // to decode the picture.
            EXPECT_EQ(QImageReader(request.thumbnail).size(), QSize(150, 200));
            EXPECT_TRUE(testsupport::ReadFile(request.text).contains("Alpha beta"));
        }
        // The next case writes to the same paths and may be one that has to fail, so files left
        // here would look like its output.
        for (const QString& file : { request.swf, request.snapshot, request.thumbnail, request.text })
            QFile::remove(file);
    }
}

// Pages of 14,400 pt square, the largest a PDF allows (data/hostile, made by make-hostile-pdfs.py): one
// converter draws them within an address-space limit of its own, and every picture it makes is bounded.
// Scaled up to the stage, the snapshot alone took some 800 MB, and a converter runs on every core.
TEST_F(ConverterTest, HugePagesMakeBoundedPicturesWithinHalfAGigabyte)
{
    const QString pdf = QStringLiteral(PAGEWING_IMPORT_TEST_DATA "/hostile/huge-pages.pdf");
    QProcess converter;
    // The modifier runs in the child process just before the program is loaded, so the limit of
    // 512 << 20 = 536,870,912 bytes binds the converter and not the test. It has to be set before
    // start(). Only a plain system call is made in it, as little else is allowed between fork and
    // exec.
    converter.setChildProcessModifier([] {
        const rlimit limit { rlim_t(512) << 20, rlim_t(512) << 20 };
        ::setrlimit(RLIMIT_AS, &limit);
    });
    converter.start(testsupport::ProgramFolder() + QStringLiteral("Orlswf.dll"), { QStringLiteral("--batch") });
    // Both pages are asked of the same process, so memory kept from the first one counts against
    // the limit while the second is drawn.
    QByteArray talk = core::EncodePageBatchDocument({ pdf, {}, 80, 9 });
    for (const int page : { 1, 2 }) {
        const QString stem = path(QString::number(page));
        talk
            += core::EncodePageBatchRequest({ page, stem + ".swf", stem + ".jpg", stem + "-thumb.jpg", stem + ".txt" });
    }
    converter.write(talk);
    converter.closeWriteChannel();
    ASSERT_TRUE(converter.waitForFinished(120000));
    EXPECT_EQ(converter.exitStatus(), QProcess::NormalExit);
    // trimmed() takes off the last newline, so here the number of pieces is the number of replies,
    // one for each request. Replies come in the order of the requests, which is why page - 1 finds
    // the right one below.
    const QList<QByteArray> lines = converter.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    for (const int page : { 1, 2 }) {
        SCOPED_TRACE(page);
        core::PageBatchReply reply;
        ASSERT_TRUE(core::DecodePageBatchReply(lines.at(page - 1), reply));
        EXPECT_TRUE(reply.converted) << reply.error.toStdString();
        EXPECT_EQ(reply.stage, QSize(14400, 14400));
        const QString stem = path(QString::number(page));
        EXPECT_EQ(platform::swf::InspectSwf(stem + ".swf").stage, QSize(14400, 14400));
        const QSize snapshot = QImageReader(stem + ".jpg").size();
        // The stage keeps the full 14,400 but the snapshot may be smaller, so its exact size is
        // left open: it has to be square like the page, still detailed enough to be useful, and
        // within the area limit. The product is taken in 64 bits because two large sides, say
        // 50,000 each, would overflow an int.
        EXPECT_EQ(snapshot.width(), snapshot.height());
        EXPECT_GT(snapshot.width(), 1000);
        EXPECT_LE(qint64(snapshot.width()) * snapshot.height(), platform::swf::MaxRenderArea);
        EXPECT_EQ(QImageReader(stem + "-thumb.jpg").size(), QSize(200, 200));
        EXPECT_TRUE(testsupport::ReadFile(stem + ".txt").contains("Huge page"));
    }
}

// /Length counts the content alone. The newline before endstream is not part of it, so "500 0 d0"
// is written with a length of 8.
QByteArray streamObject(const QByteArray& content)
{
    return "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

// A PDF of these objects, numbered from 1: a catalog, its pages, then what they use.
QByteArray pdfOf(const QList<QByteArray>& objects)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, as the cross-reference table has to
        // point at the first byte of "1 0 obj". The header is 9 bytes long, so object 1 gets
        // offset 9, written as 0000000009.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table also has the free entry 0, hence the count of objects plus one here and in /Size.
    // Entries must be exactly 20 bytes: ten digits, then ten more characters including the space
    // before the newline.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// A one-page PDF of the given size that draws `content`.
QByteArray onePagePdf(int width, int height, const QByteArray& content)
{
    return pdfOf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        QStringLiteral("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %1 %2] /Contents 4 0 R >>")
            .arg(width)
            .arg(height)
            .toLatin1(),
        streamObject(content),
    });
}

// A page that writes `type3` in a Type 3 font, whose glyphs are drawn by procedures of their own (A and B
// squares), and `plain` in Helvetica.
QByteArray type3Pdf(const QByteArray& type3, const QByteArray& plain)
{
    // Objects 5 to 8 are the Type 3 font, its square, Helvetica and the empty space glyph; moving
    // one means changing the references. /Widths needs an entry for each code from 32 to 66, which
    // is 35: 500 for the space, 32 zeros for the unused codes, and 1000 for A and for B. With the
    // font matrix of 0.001 and a size of 24, a square is 18 points wide and moves the text on by
    // 24.
    return pdfOf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R"
        " /Resources << /Font << /T3 5 0 R /F1 7 0 R >> >> >>",
        streamObject("BT /T3 24 Tf 72 700 Td (" + type3 + ") Tj ET BT /F1 18 Tf 72 600 Td (" + plain + ") Tj ET"),
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 750 750] /FontMatrix [0.001 0 0 0.001 0 0]"
        " /CharProcs << /A 6 0 R /B 6 0 R /space 8 0 R >>"
        " /Encoding << /Type /Encoding /Differences [32 /space 65 /A /B] >>"
        " /FirstChar 32 /LastChar 66 /Widths [500"
            + QByteArray(" 0").repeated(32) + " 1000 1000] >>",
        streamObject("1000 0 0 0 750 750 d1 0 0 750 750 re f"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        streamObject("500 0 d0"),
    });
}

// The text comes from the same pass as the pictures, and from a pass of its own where the renderer does not
// see the characters (Type 3 glyphs); either way it has pdftotext's words.
TEST_F(ConverterTest, BatchTextHasTheWordsOfPdftotextInAnyScript)
{
    const QString scripts = path("scripts.pdf");
    ASSERT_TRUE(importtest::WriteUnicodePdf(scripts,
        { QStringLiteral("Plain words, and more"), QStringLiteral("Καλημέρα κόσμε, Привет мир"),
            QStringLiteral("Grüße aus Köln – naïve café") }));
    const QString type3 = WriteFile(path("type3.pdf"), type3Pdf("ABBA BA AB", "Plain words after"));
    // Words near the crop box's lower left corner, which is far from the page's origin.
    const QString cropped = WriteFile(path("cropped.pdf"),
        pdfOf({
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /CropBox [200 300 500 700] /Contents 4 0 R"
            " /Resources << /Font << /F1 5 0 R >> >> >>",
            streamObject("BT /F1 14 Tf 205 310 Td (Corner words stay here) Tj ET"),
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        }));
    struct Case {
        QString pdf;
        int page;
        bool pictures; // asked with the page's pictures, as an import asks
    } const cases[] = {
        { scripts, 1, false },
        { scripts, 2, true },
        { scripts, 3, false },
        { type3, 1, true },
        { cropped, 1, true },
    };
    // Splitting at any run of white space leaves only the words and their order to compare, so the
    // two programs may differ in spacing and line breaks.
    const auto words = [](const QByteArray& text) {
        return QString::fromUtf8(text).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 page %2%3")
                         .arg(QFileInfo(c.pdf).fileName())
                         .arg(c.page)
                         .arg(c.pictures ? " with pictures" : "")
                         .toStdString());
        const QString text = path(QStringLiteral("%1.txt").arg(c.page));
        // An empty path means that this output is not wanted. The first form asks for the text
        // alone, the second for the pictures as well, so both ways of getting at the text are
        // covered.
        core::PageBatchRequest request { c.page, {}, {}, {}, text };
        if (c.pictures)
            request = { c.page, path("page.swf"), path("page.jpg"), path("thumb.jpg"), text };
        QProcess converter;
        converter.start(testsupport::ProgramFolder() + QStringLiteral("Orlswf.dll"), { QStringLiteral("--batch") });
        converter.write(core::EncodePageBatchDocument({ c.pdf, {}, 80, 9 }) + core::EncodePageBatchRequest(request));
        converter.closeWriteChannel();
        ASSERT_TRUE(converter.waitForFinished(60000));
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
            { QStringLiteral("-f"), QString::number(c.page), QStringLiteral("-l"), QString::number(c.page),
                QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-nopgbrk"), c.pdf,
                QStringLiteral("-") });
        ASSERT_TRUE(pdftotext.waitForFinished(30000));
        const QStringList expected = words(pdftotext.readAllStandardOutput());
        // Two empty lists would be equal and prove nothing. The shortest texts used here have four
        // words, so this also makes sure that pdftotext really found them.
        EXPECT_GE(expected.size(), 4);
        EXPECT_EQ(words(testsupport::ReadFile(text)), expected);
        EXPECT_EQ(QFileInfo::exists(path("page.jpg")), c.pictures);
        // The text file is named after the page number alone, and three cases ask for page 1. A
        // file left behind could pass for the output of the next case.
        for (const QString& file : { text, path("page.swf"), path("page.jpg"), path("thumb.jpg") })
            QFile::remove(file);
    }
}

// A page of three upright bands, red, green and blue, each a third of the width.
QByteArray colourBandsPdf(int width, int height)
{
    // The division is done in floating point so that the bands fill an odd width too: 301 points
    // give bands of about 100.33, where whole numbers would leave a white strip at the right edge.
    const double third = width / 3.0;
    return onePagePdf(width, height,
        QStringLiteral("1 0 0 rg 0 0 %1 %2 re f 0 1 0 rg %1 0 %1 %2 re f 0 0 1 rg %3 0 %1 %2 re f")
            .arg(third)
            .arg(height)
            .arg(2 * third)
            .toLatin1());
}

// Bars of every colour and width and a few slanted lines: detail finer than a thumbnail's pixel, where a
// shrink that weighs or places its pixels wrongly shows.
QByteArray finelyDrawnPdf(int width, int height)
{
    QByteArray content;
    // The step uses the old i, so gaps grow from 1 to 7 points and start again: bars stand at x =
    // 0, 1, 3, 6, 10, 15, 21, 28, 29. Widths go from 0.4 to 1.6 points, heights are one, two or
    // three thirds of the page, and the remainders keep colours within 0 to 1. No random numbers
    // are used, so a failure can be repeated exactly.
    for (int x = 0, i = 0; x < width; x += 1 + i % 7, ++i)
        content += QStringLiteral("%1 %2 %3 rg %4 0 %5 %6 re f ")
                       .arg((i * 37) % 101 / 100.0)
                       .arg((i * 53) % 97 / 96.0)
                       .arg((i * 71) % 89 / 88.0)
                       .arg(x)
                       .arg(0.4 + i % 5 * 0.3)
                       .arg(height * (i % 3 + 1) / 3)
                       .toLatin1();
    // The lines start at eighths of the height and end 30 points lower each time, so every one has
    // another slope. On a page 203 points high the last ends at 203 - 210 = -7, below the page, so
    // clipping is drawn too.
    for (int k = 0; k < 8; ++k)
        content += QStringLiteral("0 0 0 RG 0.7 w 0 %1 m %2 %3 l S ")
                       .arg(k * height / 8)
                       .arg(width)
                       .arg(height - k * 30)
                       .toLatin1();
    return onePagePdf(width, height, content);
}

// The movie's picture, the snapshot and the thumbnail come from one render by different roads (the exact
// half, odd sizes, a page too large for two pixels a point): each must show the bands in their colours and
// places, at its own size.
TEST_F(ConverterTest, EveryPictureOfAPageShowsItsColoursInTheirPlaces)
{
    // The movie's picture has two pixels a point until its longer side would pass 4000: the wide
    // page would need 4800 by 600 and becomes 4000 by 500. The snapshot has the size of the stage,
    // and the thumbnail fits a longer side of 200, so 2400 by 300 gives 200 by 25.
    struct Case {
        const char* what;
        QSize stage;
        QSize picture;
        QSize thumbnail;
    } const cases[] = {
        { "even size, halved", QSize(300, 400), QSize(600, 800), QSize(150, 200) },
        { "odd size, halved", QSize(301, 401), QSize(602, 802), QSize(150, 200) },
        { "wide page, capped and scaled", QSize(2400, 300), QSize(4000, 500), QSize(200, 25) },
    };
    const QColor bands[] = { Qt::red, Qt::green, Qt::blue };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString pdf = WriteFile(path("bands.pdf"), colourBandsPdf(c.stage.width(), c.stage.height()));
        const core::PageBatchRequest request { 1, path("b.swf"), path("b.jpg"), path("bt.jpg"), path("b.txt") };
        QProcess converter;
        converter.start(testsupport::ProgramFolder() + QStringLiteral("Orlswf.dll"), { QStringLiteral("--batch") });
        converter.write(core::EncodePageBatchDocument({ pdf, {}, 80, 9 }) + core::EncodePageBatchRequest(request));
        converter.closeWriteChannel();
        ASSERT_TRUE(converter.waitForFinished(60000));
        const QByteArray movie = testsupport::ReadFile(request.swf);
        // The page's JPEG is found in the movie by its first three bytes, and the decoder stops at
        // the image's own end, so the movie data behind it does no harm. This works only as long
        // as the movie's body is not compressed.
        const QImage pictures[] = { QImage::fromData(movie.mid(movie.indexOf("\xFF\xD8\xFF"))),
            QImage(request.snapshot), QImage(request.thumbnail) };
        const QSize sizes[] = { c.picture, c.stage, c.thumbnail };
        for (int p = 0; p < 3; ++p) {
            const QImage& image = pictures[p];
            SCOPED_TRACE(p);
            ASSERT_EQ(image.size(), sizes[p]);
            for (int band = 0; band < 3; ++band) {
                for (const int y : { 1, image.height() / 2, image.height() - 2 }) {
                    // The middle of a band lies at an odd sixth of the width: 100, 300 and 500 in
                    // a picture of 600. That keeps clear of the band edges, where colours blend.
                    // The rows near the top and bottom show a picture that is shifted or not
                    // filled to its edges.
                    const QColor seen = image.pixelColor((2 * band + 1) * image.width() / 6, y);
                    const QColor& wanted = bands[band];
                    EXPECT_NEAR(seen.red(), wanted.red(), 40) << band << " at " << y;
                    EXPECT_NEAR(seen.green(), wanted.green(), 40) << band << " at " << y;
                    EXPECT_NEAR(seen.blue(), wanted.blue(), 40) << band << " at " << y;
                }
            }
        }
    }
}

// The thumbnail is the snapshot shrunk by area averaging, pixel for pixel what Qt's smooth scaling of the
// snapshot gives up to JPEG's noise, whatever the ratio between them.
TEST_F(ConverterTest, TheThumbnailIsTheSnapshotShrunkEvenly)
{
    struct Case {
        QSize stage;
        QSize thumbnail;
    } const cases[] = {
        { QSize(595, 842), QSize(141, 200) }, { QSize(301, 401), QSize(150, 200) },
        { QSize(842, 595), QSize(200, 141) }, { QSize(400, 400), QSize(200, 200) },
        { QSize(210, 205), QSize(200, 195) }, // barely shrunk: most pixels come from one
    };
    for (const auto& [stage, thumbnailSize] : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(stage.width()).arg(stage.height()).toStdString());
        const QString pdf = WriteFile(path("fine.pdf"), finelyDrawnPdf(stage.width(), stage.height()));
        // The text path is empty because only the snapshot and the thumbnail are compared here.
        const core::PageBatchRequest request { 1, path("f.swf"), path("f.jpg"), path("ft.jpg"), {} };
        QProcess converter;
        converter.start(testsupport::ProgramFolder() + QStringLiteral("Orlswf.dll"), { QStringLiteral("--batch") });
        converter.write(core::EncodePageBatchDocument({ pdf, {}, 80, 9 }) + core::EncodePageBatchRequest(request));
        converter.closeWriteChannel();
        ASSERT_TRUE(converter.waitForFinished(60000));
        const QImage snapshot = QImage(request.snapshot).convertToFormat(QImage::Format_RGB32);
        const QImage thumbnail = QImage(request.thumbnail).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(snapshot.size(), stage);
        ASSERT_EQ(thumbnail.size(), thumbnailSize);
        // The expected picture is made from the snapshot as decoded from its JPEG, while the
        // thumbnail has been through a compression of its own. The two can therefore only be
        // close, which is why the limits below are not zero.
        const QImage expected = snapshot.scaled(thumbnail.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        qint64 total = 0;
        int worst = 0;
        for (int y = 0; y < thumbnail.height(); ++y) {
            for (int x = 0; x < thumbnail.width(); ++x) {
                const QRgb seen = thumbnail.pixel(x, y), wanted = expected.pixel(x, y);
                for (const int difference : { std::abs(qRed(seen) - qRed(wanted)),
                         std::abs(qGreen(seen) - qGreen(wanted)), std::abs(qBlue(seen) - qBlue(wanted)) }) {
                    total += difference;
                    worst = std::max(worst, difference);
                }
            }
        }
        // The mean over the three channels catches a shrink that is slightly wrong everywhere, and
        // the largest difference one that is badly wrong in a few places. For 141 by 200 there are
        // 84,600 differences, so their sum has to stay below 676,800.
        EXPECT_LT(double(total) / (3.0 * thumbnail.width() * thumbnail.height()), 8.0);
        EXPECT_LT(worst, 80);
    }
}

// The page's own picture is what pdftoppm makes of the page at the same resolution and quality, pixel for
// pixel: however the converter renders and encodes, the page looks the same. Slanted lines and fine bars give
// edges of every coverage; the odd width pads the rows.
TEST_F(ConverterTest, ThePagePictureIsPdftoppmsPixelForPixel)
{
    for (const QSize& stage : { QSize(300, 400), QSize(301, 203) }) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(stage.width()).arg(stage.height()).toStdString());
        const QString pdf = WriteFile(path("fine.pdf"), finelyDrawnPdf(stage.width(), stage.height()));
        const core::PageBatchRequest request { 1, path("p.swf"), {}, {}, {} };
        QProcess converter;
        converter.start(testsupport::ProgramFolder() + QStringLiteral("Orlswf.dll"), { QStringLiteral("--batch") });
        converter.write(core::EncodePageBatchDocument({ pdf, {}, 80, 9 }) + core::EncodePageBatchRequest(request));
        converter.closeWriteChannel();
        ASSERT_TRUE(converter.waitForFinished(60000));
        QProcess pdftoppm;
        // A point is 1/72 inch, so 144 dots to the inch are the two pixels a point of the movie's
        // picture. The resolution and the quality have to match the converter's, or no pixel
        // comparison can hold. With -singlefile the output is named ppm.jpg, without a page
        // number.
        pdftoppm.start(QStringLiteral("pdftoppm"),
            { QStringLiteral("-jpeg"), QStringLiteral("-jpegopt"), QStringLiteral("quality=80"), QStringLiteral("-r"),
                QStringLiteral("144"), QStringLiteral("-singlefile"), pdf, path("ppm") });
        ASSERT_TRUE(pdftoppm.waitForFinished(60000));
        ASSERT_EQ(pdftoppm.exitCode(), 0);
        const QByteArray movie = testsupport::ReadFile(request.swf);
        const QImage mine
            = QImage::fromData(movie.mid(movie.indexOf("\xFF\xD8\xFF"))).convertToFormat(QImage::Format_RGB32);
        // Both JPEGs are decoded by Qt and brought to the same format, so any difference comes
        // from the files and not from the way they are read.
        const QImage theirs = QImage(path("ppm.jpg")).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(mine.size(), stage * 2);
        ASSERT_EQ(theirs.size(), stage * 2);
        EXPECT_TRUE(mine == theirs);
    }
}

// Pages of text in four fonts at sizes from 6 to 60 points, each line every printable character from its own
// starting point and place: a glyph drawn again on a later line or page comes from the renderer's cache, in
// each of its sub-pixel places; one line is turned, and the widest run off the page's edge.
QByteArray textPagesPdf(int pages)
{
    QByteArray characters;
    // These are the 94 printable ASCII characters without the space, codes 33 to 126.
    for (char c = 33; c < 127; ++c)
        characters += c;
    // Parentheses and the backslash have a meaning inside a PDF string and need a backslash before
    // them; all three are among the characters shown.
    const auto shown = [](const QByteArray& text) {
        QByteArray string = "(";
        for (const char c : text)
            string += c == '(' || c == ')' || c == '\\' ? QByteArray("\\") + c : QByteArray(1, c);
        return string + ") Tj";
    };
    // The second object, the page tree, is left empty to hold its number, since its list of pages
    // is known only after the loop. The fonts then become objects 3 to 6, as the /Resources of the
    // pages expect.
    QList<QByteArray> objects { "<< /Type /Catalog /Pages 2 0 R >>", {} };
    QByteArray kids;
    for (const char* font : { "Helvetica", "Times-Roman", "Courier", "Times-BoldItalic" })
        objects << QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /") + font + " >>";
    for (int page = 0; page < pages; ++page) {
        QByteArray content;
        int y = 780, line = 0;
        for (const double size : { 6.0, 9.0, 11.0, 24.0, 60.0 }) {
            for (int font = 1; font <= 4; ++font, ++line) {
                y -= int(size * 1.2);
                const int from = (line * 7 + page * 13) % int(characters.size() / 2);
                content += QStringLiteral("BT /F%1 %2 Tf %3 Tc %4 %5 Td ")
                               .arg(font)
                               .arg(size)
                               .arg((line % 5) * 0.13)
                               .arg(20 + 0.29 * (line + page))
                               .arg(y)
                               .toLatin1()
                    + shown(characters.mid(from)) + " ET\n";
            }
        }
        // The matrix turns the line by 30 degrees, as 0.866 and 0.5 are the cosine and sine of
        // that angle.
        content += "BT /F2 14 Tf 0.866 0.5 -0.5 0.866 120 60 Tm " + shown(characters) + " ET\n";
        // The page is about to become the next object and its content the one after it, so this
        // line must run before the two are added. With six objects in the list, the first page is
        // 7 and its content 8.
        kids += QByteArray::number(objects.size() + 1) + " 0 R ";
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents "
                + QByteArray::number(objects.size() + 2)
                + " 0 R /Resources << /Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R /F4 6 0 R >> >> >>"
                << streamObject(content);
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
    return pdfOf(objects);
}

// Text, nearly all of a page of a manual, is drawn glyph by glyph from the renderer's cache, which lasts from
// page to page: every page of a document converted in one run is still pdftoppm's, pixel for pixel.
TEST_F(ConverterTest, TextPagesArePdftoppmsPixelForPixel)
{
    constexpr int Pages = 3;
    const QString pdf = WriteFile(path("text.pdf"), textPagesPdf(Pages));
    QByteArray requests = core::EncodePageBatchDocument({ pdf, {}, 80, 9 });
    // Only movies are asked for, and all pages go to one process; a run for each page would start
    // with an empty glyph cache and miss the point of the test.
    for (int page = 1; page <= Pages; ++page)
        requests += core::EncodePageBatchRequest({ page, path(QStringLiteral("p%1.swf").arg(page)), {}, {}, {} });
    QProcess converter;
    converter.start(testsupport::ProgramFolder() + QStringLiteral("Orlswf.dll"), { QStringLiteral("--batch") });
    converter.write(requests);
    converter.closeWriteChannel();
    ASSERT_TRUE(converter.waitForFinished(60000));
    for (int page = 1; page <= Pages; ++page) {
        SCOPED_TRACE(page);
        QProcess pdftoppm;
        pdftoppm.start(QStringLiteral("pdftoppm"),
            { QStringLiteral("-jpeg"), QStringLiteral("-jpegopt"), QStringLiteral("quality=80"), QStringLiteral("-r"),
                QStringLiteral("144"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), QStringLiteral("-singlefile"), pdf, path("ppm") });
        ASSERT_TRUE(pdftoppm.waitForFinished(60000));
        ASSERT_EQ(pdftoppm.exitCode(), 0);
        const QByteArray movie = testsupport::ReadFile(path(QStringLiteral("p%1.swf").arg(page)));
        const QImage mine
            = QImage::fromData(movie.mid(movie.indexOf("\xFF\xD8\xFF"))).convertToFormat(QImage::Format_RGB32);
        const QImage theirs = QImage(path("ppm.jpg")).convertToFormat(QImage::Format_RGB32);
        // Two pixels a point for the 612 by 792 page. A page that was not converted has no picture
        // in it to decode, so it stops here with a plain size mismatch.
        ASSERT_EQ(mine.size(), QSize(1224, 1584));
        ASSERT_EQ(theirs.size(), mine.size());
        EXPECT_TRUE(mine == theirs);
    }
}

} // namespace
} // namespace import

/*
 * Holds the converter's answers about a PDF against those of the command line tools. Each row of
 * the table writes a file into a sandbox folder, then TQuickPDF and ConverterDocument are both
 * asked about it, and their open result, page sizes and outline XML must agree. The expected open
 * result and outline flag in the row are checked against the tools first. The second test compares
 * the size list of a locked file with a direct run of pdfinfo. Ghostscript and pdfinfo have to be
 * installed for the locked files.
 */
#include "import/converterdocument.h"
#include "import/pdfinfoparser.h"
#include "import/quickpdf.h"

#include "support/testpdf.h"
#include "support/testsandbox.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

namespace import {
namespace {

using importtest::BuildPdf;
using importtest::TestOutlineItem;
using importtest::TestPage;
using importtest::WriteFile;

// Same-length edits of a built PDF, so that its cross-reference table stays right.
QByteArray replaced(QByteArray pdf, const QByteArray& from, const QByteArray& to)
{
    // Shorter text is filled up with spaces, which PDF ignores between tokens. leftJustified does
    // not cut longer text, so the size check catches that case, and the result is then empty, as
    // it is when the searched text does not occur. Only the first occurrence is changed.
    const QByteArray padded = to.leftJustified(from.size(), ' ');
    const qsizetype at = pdf.indexOf(from);
    return at < 0 || padded.size() != from.size() ? QByteArray() : pdf.replace(at, from.size(), padded);
}

// Ghostscript's copy of `source` locked with a user password, with `permissions` and an outline entry of its own
// (it drops the source's outline).
bool lockedCopy(const QString& source, const QString& target, const QString& marks, int permissions)
{
    // Ghostscript reads its input files in order into one output, so the pdfmark in marks is
    // applied to the copy made from source.
    QProcess gs;
    gs.start(QStringLiteral("gs"),
        { QStringLiteral("-q"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dSAFER"),
            QStringLiteral("-sDEVICE=pdfwrite"), QStringLiteral("-sOwnerPassword=owner-secret"),
            QStringLiteral("-sUserPassword=user-secret"), QStringLiteral("-dPermissions=%1").arg(permissions),
            QStringLiteral("-sOutputFile=") + target, source, marks });
    // False when gs cannot be started, needs more than a minute, crashes or returns an error code.
    return gs.waitForFinished(60000) && gs.exitStatus() == QProcess::NormalExit && gs.exitCode() == 0;
}

struct InfoCase {
    const char* what;
    // Writes the file into the folder and returns its path.
    std::function<QString(const QString& folder)> make;
    QString password;
    // What the tools answer, so that no row passes by both failing alike.
    quint8 opens = TQuickPDF::OpenOk;
    bool hasOutline = false;
};

// Each entry is a title, a page number and its children. The title starting with \xfe\xff carries
// the byte order mark of UTF-16, and fromLatin1 keeps each of its bytes as one character.
// outlinePdf searches for the last two titles, so their text must match the searches there.
const std::vector<TestOutlineItem> kOutline {
    { "Chapter <one> & \"two\"", 1, { { "Section\tA  with\x01 gaps ", 2, {} }, { "Caf\xe9", 3, {} } } },
    { "", 3, { { "Deep", 2, { { "Deeper", 1, {} } } } } },
    { QString::fromLatin1("\xfe\xff\x04\x1f\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42"), 2, {} },
    { "Page number destination", 1, {} },
    { "Web link", 1, {} },
};

QString outlinePdf(const QString& folder)
{
    QByteArray pdf = BuildPdf({ {}, { 300, 400, 90, "b" }, {} }, kOutline);
    // The last two entries lead to page 2 by its number, and nowhere in the document.
    const qsizetype number = pdf.indexOf("(Page number destination)");
    const qsizetype link = pdf.indexOf("(Web link)");
    const qsizetype numberDest = pdf.indexOf("/Dest [", number);
    const qsizetype linkDest = pdf.indexOf("/Dest [", link);
    // Cuts out the whole destination, closing bracket included, as found after the entry's title.
    // The replacements are padded to this length, so neither edit moves the offsets found for the
    // other.
    const QByteArray numberFrom = pdf.mid(numberDest, pdf.indexOf(']', numberDest) + 1 - numberDest);
    const QByteArray linkFrom = pdf.mid(linkDest, pdf.indexOf(']', linkDest) + 1 - linkDest);
    pdf.replace(linkDest, linkFrom.size(), QByteArray("/A<</S/URI/URI()>>").leftJustified(linkFrom.size(), ' '));
    // Page numbers in a destination count from 0, so 1 is the second page.
    pdf.replace(numberDest, numberFrom.size(), QByteArray("/Dest [1 /Fit]").leftJustified(numberFrom.size(), ' '));
    return WriteFile(folder + "outline.pdf", pdf);
}

// Returns an empty path if Ghostscript fails, which the test turns into a failure of that row. The
// permissions are a bit field: -20 is -4 with the bit of value 16 cleared, the one that allows
// copying text. The number is part of the file name, so the two variants do not overwrite each
// other.
QString lockedPdf(const QString& folder, int permissions)
{
    const QString plain = WriteFile(folder + "plain-for-lock.pdf", BuildPdf({ { 500, 700, 270, "x" } }));
    const QString marks = WriteFile(folder + "marks.ps", "[/Title (Locked chapter) /Page 1 /OUT pdfmark\n");
    const QString target = folder + QStringLiteral("locked%1.pdf").arg(permissions);
    return lockedCopy(plain, target, marks, permissions) ? target : QString();
}

const InfoCase kCases[] = {
    { "letter and a turned second page",
        [](const QString& f) {
            return WriteFile(f + "a.pdf", BuildPdf({ {}, { 595, 842, 90, "" } }));
        },
        {}, TQuickPDF::OpenOk, false },
    { "first page turned by 90",
        [](const QString& f) {
            return WriteFile(f + "b.pdf", BuildPdf({ { 595, 842, 90, "" }, {} }));
        },
        {}, TQuickPDF::OpenOk, false },
    { "first page turned by 270 with a half-point side (rounded half to even)",
        [](const QString& f) {
            // Both texts are nine characters long, so no padding is needed. 99.5 lies midway
            // between 99 and 100, and the even neighbour is 100.
            return WriteFile(f + "c.pdf", replaced(BuildPdf({ { 1000, 1001, 270, "" } }), "1000 1001", "99.5 1001"));
        },
        {}, TQuickPDF::OpenOk, false },
    { "a side of more digits than pdfinfo prints (101.5 after printing, so 102)",
        [](const QString& f) {
            // Rounding the stored 101.49999996 directly would give 101. Printed with fewer digits
            // it is 101.5, which rounds to the even 102, so the order of printing and rounding
            // shows in the result.
            return WriteFile(f + "d.pdf",
                replaced(BuildPdf({ { 100000000, 100000000, 0, "" } }), "100000000 100000000", "101.49999996 1001"));
        },
        {}, TQuickPDF::OpenOk, false },
    { "a side beyond any PDF page",
        [](const QString& f) {
            return WriteFile(f + "e.pdf", replaced(BuildPdf({ { 1000, 1001, 0, "" } }), "1000 1001", "1000000 1001"));
        },
        {}, TQuickPDF::OpenNotPdf, false },
    { "a crop box smaller than the media box",
        [](const QString& f) {
            // The oversized numbers only make room: old and new text are both 46 characters. The
            // edit also swallows the rotation. The crop box measures 301.25 by 411, from 310.25 -
            // 9 and 420 - 9, against a media box of 999 by 999.
            return WriteFile(f + "f.pdf",
                replaced(BuildPdf({ { 10000, 10000, 1000000000, "" } }),
                    "/MediaBox [0 0 10000 10000] /Rotate 1000000000",
                    "/MediaBox[0 0 999 999]/CropBox[9 9 310.25 420]"));
        },
        {}, TQuickPDF::OpenOk, false },
    { "nested outline: markup, tabs, control characters, Latin-1, UTF-16, number and web destinations", outlinePdf, {},
        TQuickPDF::OpenOk, true },
    { "no outline", [](const QString& f) { return WriteFile(f + "flat.pdf", BuildPdf({ {} })); }, {}, TQuickPDF::OpenOk,
        false },
    { "not a PDF", [](const QString& f) { return WriteFile(f + "notes.pdf", "just some text\n"); }, {},
        TQuickPDF::OpenNotPdf, false },
    { "a damaged PDF",
        [](const QString& f) {
            // Sixty bytes keep the start of the file but lose the cross-reference table near its
            // end.
            return WriteFile(f + "cut.pdf", BuildPdf({ {}, {} }).left(60));
        },
        {}, TQuickPDF::OpenNotPdf, false },
    { "locked, the right user password, outline", [](const QString& f) { return lockedPdf(f, -4); },
        QStringLiteral("user-secret"), TQuickPDF::OpenOk, true },
    { "locked, the owner password (the tools take it as a user password)",
        [](const QString& f) { return lockedPdf(f, -4); }, QStringLiteral("owner-secret"), TQuickPDF::OpenWrongPassword,
        false },
    { "locked, no password", [](const QString& f) { return lockedPdf(f, -4); }, {}, TQuickPDF::OpenWrongPassword,
        false },
    { "locked, copying forbidden: no outline", [](const QString& f) { return lockedPdf(f, -20); },
        QStringLiteral("user-secret"), TQuickPDF::OpenOk, false },
};

quint8 openCode(const core::PageBatchInfo& info)
{
    switch (info.open) {
    case core::PageBatchInfo::Open::Ok:
        // A document can open and still state a size the parser rejects; that counts as not a PDF.
        return ParsePdfInfo(PdfInfoText(info)).unreadableSize ? TQuickPDF::OpenNotPdf : TQuickPDF::OpenOk;
    case core::PageBatchInfo::Open::WrongPassword:
        return TQuickPDF::OpenWrongPassword;
    case core::PageBatchInfo::Open::Unreadable:
        break;
    }
    return TQuickPDF::OpenNotPdf;
}

TEST(ConverterInfo, TellsWhatPdfinfoAndPdftohtmlTell)
{
    testsupport::TestSandbox sandbox;
    const QString folder = sandbox.root();
    for (const InfoCase& row : kCases) {
        SCOPED_TRACE(row.what);
        const QString pdf = row.make(folder);
        ASSERT_FALSE(pdf.isEmpty());
        TQuickPDF tools;
        tools.SetFileName(pdf);
        const quint8 toolsOpen = tools.OpenWithPassword(row.password);
        tools.ExportOutline(folder + "tools-toc.xml");

        ConverterDocument converter(testsupport::ProgramFolder() + QStringLiteral("Orlswf.dll"), folder,
            core::PageBatchDocument { pdf, row.password, 80, 9 });
        core::PageBatchInfo info;
        // The call itself has to succeed for each row. A wrong password or an unreadable file is
        // an answer inside info, not a failure to ask.
        ASSERT_TRUE(converter.AskInfo(true, info, PageTimeLimitMs));
        const PdfInfo read = ParsePdfInfo(PdfInfoText(info));
        WriteOutlineXml(info.outline, folder + "converter-toc.xml");

        EXPECT_EQ(toolsOpen, row.opens);
        // Both outline files keep their names from row to row, so a row without an outline that
        // follows one with an outline also shows that no earlier file is left behind.
        EXPECT_EQ(QFile::exists(folder + "tools-toc.xml"), row.hasOutline);
        EXPECT_EQ(openCode(info), toolsOpen);
        if (toolsOpen == TQuickPDF::OpenOk) {
            EXPECT_EQ(read.pageCount, tools.PageCount());
            EXPECT_EQ(read.firstPageWidth, tools.FirstPageWidth());
            EXPECT_EQ(read.firstPageHeight, tools.FirstPageHeight());
            EXPECT_EQ(read.sizeList, tools.SizeList());
        }
        EXPECT_EQ(testsupport::ReadFile(folder + "converter-toc.xml"), testsupport::ReadFile(folder + "tools-toc.xml"));
    }
}

// With a password the driver asks the converter for every page's size: its size list is the one pdfinfo's
// own page-size run gives (run here directly, password and all, as the program no longer does).
TEST(ConverterInfo, EveryPageSizeOfALockedFileIsPdfinfos)
{
    testsupport::TestSandbox sandbox;
    const QString plain = WriteFile(sandbox.root() + "sizes.pdf",
        BuildPdf({ { 612, 792, 0, "a" }, { 612, 792, 90, "b" }, { 595, 842, 270, "c" }, { 612, 792, 0, "d" },
            { 420, 595, 180, "e" } }));
    const QString locked = sandbox.root() + "locked.pdf";
    ASSERT_TRUE(importtest::EncryptPdf(plain, locked, QStringLiteral("user-secret")));
    QProcess pdfinfo;
    // The range makes pdfinfo print a size for each page instead of only the first; 9999 lies far
    // beyond the five pages of this file.
    pdfinfo.start(QStringLiteral("pdfinfo"),
        { QStringLiteral("-f"), QStringLiteral("0"), QStringLiteral("-l"), QStringLiteral("9999"),
            QStringLiteral("-upw"), QStringLiteral("user-secret"), locked });
    ASSERT_TRUE(pdfinfo.waitForFinished(60000));
    const PdfInfo expected = ParsePdfInfo(pdfinfo.readAllStandardOutput());
    // Without this check, a pdfinfo run that printed nothing would leave nothing worth comparing
    // below.
    ASSERT_EQ(expected.pageCount, 5);

    TQuickPDF driver;
    driver.SetFileName(locked);
    ASSERT_EQ(driver.ReadPageSizes(QStringLiteral("user-secret")), TQuickPDF::OpenOk);
    EXPECT_EQ(driver.PageCount(), expected.pageCount);
    EXPECT_EQ(driver.FirstPageWidth(), expected.firstPageWidth);
    EXPECT_EQ(driver.FirstPageHeight(), expected.firstPageHeight);
    EXPECT_EQ(driver.SizeList(), expected.sizeList);
    EXPECT_GE(expected.sizeList.size(), 4) << "Custom and sizes of later pages";
}

} // namespace
} // namespace import

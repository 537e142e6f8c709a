/*
 * Checks how office files are sorted into types by extension and in which cases a PDF conversion
 * is declined. The plain tests call the classifying and comparing functions directly. The fixture
 * tests change PATH first, so that a started soffice would leave a line in a log, or so that none
 * can be found there. Each conversion asked for here has to fail, and the return code tells an
 * empty source from a refused one.
 */
#include "papyrex/papyrex.h"

#include "office/officekit.h"
#include "support/testsandbox.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(OfficeFileType, ExtensionWithinTheLastSixtyTwoCharactersIgnoringAsciiCase)
{
    // In the first path the last 62 characters are all x, so the dot of .docx lies out of reach
    // and the type is -1. In the second the extension ends the path and is found despite the long
    // name.
    const QString far = QStringLiteral("/docs/report.docx/") + QString(62, u'x');
    const QString near = QStringLiteral("/docs/") + QString(56, u'y') + QStringLiteral(".docx");
    const struct {
        QString path;
        int type;
    } cases[] = {
        { QStringLiteral("Report.DOCX"), 1 },
        { QStringLiteral("/a/b.doc"), 1 },
        { QStringLiteral("/a/b.Xls"), 2 },
        { QStringLiteral("/a/b.xlsx"), 2 },
        { QStringLiteral("/a/b.ppt"), 3 },
        { QStringLiteral("/a/b.PPTX"), 3 },
        { QStringLiteral("/a/b.docm"), -1 },
        { QStringLiteral("/a/noextension"), -1 },
        { QStringLiteral("/a/b.do"), -1 },
        { far, -1 },
        { near, 1 },
        { QString(), -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(papyrex::GetOfficeFileType(c.path), c.type) << c.path.toStdString();
}

TEST(OfficeFileType, CompareExtensionNoCase)
{
    EXPECT_EQ(papyrex::CompareExtensionNoCase(QStringLiteral("docx"), QStringLiteral("DOCX")), 0);
    // A prefix sorts before the longer text, so the empty text comes before any extension. The
    // result is exactly -1, 0 or 1, not just a sign.
    EXPECT_EQ(papyrex::CompareExtensionNoCase(QStringLiteral("doc"), QStringLiteral("docx")), -1);
    EXPECT_EQ(papyrex::CompareExtensionNoCase(QString(), QStringLiteral("doc")), -1);
    EXPECT_EQ(papyrex::CompareExtensionNoCase(QStringLiteral("ppt"), QStringLiteral("doc")), 1);
    EXPECT_EQ(papyrex::CompareExtensionNoCase(QStringLiteral("abc"), QStringLiteral("abd")), -1);
}

class SaveAsToPdfDecline : public ::testing::Test {
protected:
    testsupport::TestSandbox sandbox;
};

TEST_F(SaveAsToPdfDecline, OnlyWordDocumentsEverStartLibreOffice)
{
    const QString tools = sandbox.root() + QStringLiteral("tools");
    officetest::WriteRecordingTools(tools, { QStringLiteral("soffice") });
    officetest::PathOverride path(tools);
    const QString output = sandbox.root() + QStringLiteral("out.pdf");
    const QString folder = sandbox.root() + QStringLiteral("docs/");
    // The last source is a file in a folder named a.docx. Its 70 z push that extension out of the
    // range searched.
    const QString cases[] = { folder + QStringLiteral("a.docm"), folder + QStringLiteral("a.xlsx"),
        folder + QStringLiteral("noextension"), folder + QStringLiteral("a.docx/") + QString(70, u'z') };
    for (const QString& source : cases) {
        // The sandbox takes a path relative to its root, so the root is cut off. The file exists,
        // so a refusal can't be due to a missing source.
        sandbox.writeFile(source.mid(sandbox.root().size()), "PK");
        EXPECT_EQ(papyrex::SaveAsToPDF(source, output), -1) << source.toStdString();
    }
    EXPECT_EQ(papyrex::SaveAsToPDF(QString(), output), -3);
    EXPECT_TRUE(officetest::RecordedRuns(tools).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(output));
    EXPECT_EQ(papyrex::SaveAsToPDFInit(), 0);
    EXPECT_EQ(papyrex::SaveAsToPDFUnInit(), 0);
}

TEST_F(SaveAsToPdfDecline, WithoutLibreOfficeAWordDocumentIsDeclined)
{
    const QString empty = sandbox.root() + QStringLiteral("nothing");
    // With `only` set, a soffice installed on the machine can't be found through PATH either.
    officetest::PathOverride path(empty, true);
    const QString source = sandbox.writeFile(QStringLiteral("Report.docx"), "PK");
    EXPECT_EQ(papyrex::SaveAsToPDF(source, sandbox.root() + QStringLiteral("out.pdf")), -1);
}

} // namespace

/*
 * Tests TQuickPDF on PDFs made on the spot and with shell scripts in place of its tools. An object
 * is given a file name, usually opens the file with or without a password, and then exports text,
 * outline or pages with the name and password it keeps. The scripts log their calls, fail or hang,
 * which makes retries, cancelling, time limits and command lines visible.
 */
#include "import/quickpdf.h"

#include "platform/swf/swfmovie.h"
#include "support/testpdf.h"
#include "support/testsandbox.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace import {
namespace {

using importtest::BuildPdf;
using importtest::TestOutlineItem;
using importtest::TestPage;
using importtest::WriteFile;

class QuickPdfTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_sandbox.root() + name; }
    // A file that cannot be opened reads as empty text, so a missing result fails the check that
    // looks for words in it.
    QString readText(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Puts a script under the tool's own name into tools/ and returns that folder, which goes to
    // the TQuickPDF constructor. Several calls with different names fill the same folder.
    QString fakeTool(const QString& name, const QByteArray& body) const
    {
        const QString file = m_sandbox.writeFile(QStringLiteral("tools/") + name, "#!/bin/sh\n" + body + "\n");
        // The script is started as a program, which needs the execute bit.
        QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner);
        return m_sandbox.root() + QStringLiteral("tools/");
    }
    testsupport::TestSandbox m_sandbox;
};

TEST_F(QuickPdfTest, ReadsPageCountAndSizesOfARealFile)
{
    const QString pdf = WriteFile(
        path("three.pdf"), BuildPdf({ { 612, 792, 0, "one" }, { 612, 792, 90, "two" }, { 595, 842, 270, "three" } }));
    TQuickPDF quick;
    ASSERT_TRUE(quick.OpenFile(pdf));
    EXPECT_EQ(quick.PageCount(), 3);
    EXPECT_EQ(quick.FirstPageWidth(), 612);
    EXPECT_EQ(quick.FirstPageHeight(), 792);
    EXPECT_EQ(quick.ReadPageSizes(QString()), TQuickPDF::OpenOk);
    // Page 2 has the size of page 1 and adds no entry although it is turned; page 3 is listed
    // unturned as well, because only a turn of the first page is applied.
    EXPECT_EQ(quick.SizeList(), QStringList({ "Custom", "612 x 792(Page1)", "595 x 842(Page3)" }));
}

TEST_F(QuickPdfTest, AFileThatDoesNotOpenLeavesNoCountFromTheOneBefore)
{
    TQuickPDF quick;
    ASSERT_TRUE(quick.OpenFile(WriteFile(path("two.pdf"), BuildPdf({ { 612, 792, 0, "a" }, { 612, 792, 0, "b" } }))));
    // The same object is used again, so count and size of the first file must be cleared when the
    // second does not open.
    EXPECT_FALSE(quick.OpenFile(WriteFile(path("broken.pdf"), "not a pdf")));
    EXPECT_EQ(quick.PageCount(), 0);
    EXPECT_EQ(quick.FirstPageWidth(), 0);
    // The filter passes over "Custom", which belongs to no page.
    EXPECT_EQ(quick.SizeList().filter(QStringLiteral("Page")), QStringList());
}

TEST_F(QuickPdfTest, TurnedFirstPageGivesExchangedSize)
{
    TQuickPDF quick;
    // Only the name is set here; ReadPageSizes has to fill in the first page's size without an
    // open before it.
    quick.SetFileName(WriteFile(path("turned.pdf"), BuildPdf({ { 612, 792, 270, "x" }, { 612, 792, 0, "y" } })));
    EXPECT_EQ(quick.ReadPageSizes(QString()), TQuickPDF::OpenOk);
    EXPECT_EQ(quick.FirstPageWidth(), 792);
    EXPECT_EQ(quick.FirstPageHeight(), 612);
    // Page 2 is not turned, so the same 612 x 792 paper counts as a second size.
    EXPECT_EQ(quick.SizeList(), QStringList({ "Custom", "792x612(Page1)", "612 x 792(Page2)" }));
}

TEST_F(QuickPdfTest, PasswordDecidesWhetherTheFileOpensAndReachesTheTextRun)
{
    const QString plain = WriteFile(path("plain.pdf"), BuildPdf({ { 300, 400, 0, "Secret words" } }));
    // The space and the quote would break a password that was pasted into a command line without
    // care.
    const QString password = QStringLiteral("p w\"q");
    ASSERT_TRUE(importtest::EncryptPdf(plain, path("locked.pdf"), password));
    TQuickPDF quick;
    quick.SetFileName(path("locked.pdf"));
    EXPECT_EQ(quick.OpenWithPassword(QString()), TQuickPDF::OpenWrongPassword);
    EXPECT_EQ(quick.OpenWithPassword(QStringLiteral("wrong")), TQuickPDF::OpenWrongPassword);
    EXPECT_EQ(quick.ReadPageSizes(QStringLiteral("wrong")), TQuickPDF::OpenWrongPassword);
    EXPECT_EQ(quick.OpenWithPassword(password), TQuickPDF::OpenOk);
    // The password that opened the file is kept. ExtractPageText takes none as a parameter and has
    // to use this one.
    EXPECT_EQ(quick.Password(), password);
    EXPECT_EQ(quick.PageCount(), 1);
    quick.ExtractPageText(path("1.txt"), 1);
    EXPECT_TRUE(readText("1.txt").contains(QStringLiteral("Secret words")));
}

TEST_F(QuickPdfTest, FilesThatDoNotOpenAnswerSomethingElseThanOne)
{
    TQuickPDF quick;
    // With no file name set the answer is OpenWrongPassword, not OpenNotPdf.
    EXPECT_EQ(quick.OpenWithPassword(QString()), TQuickPDF::OpenWrongPassword) << "no file name";
    quick.SetFileName(m_sandbox.writeFile("notes.pdf", "just some text\n"));
    // The content decides, not the suffix: plain text named .pdf is no PDF.
    EXPECT_EQ(quick.OpenWithPassword(QString()), TQuickPDF::OpenNotPdf);
    EXPECT_FALSE(quick.OpenFile(path("missing.pdf")));
    EXPECT_EQ(quick.PageCount(), 0);
}

TEST_F(QuickPdfTest, APageWiderThanAnyPdfAllowsIsRefusedLikeADamagedFile)
{
    // MediaBox [0 0 99999999999999999999 792]: the tool prints "1e+20 x 792".
    TQuickPDF quick;
    // The parser refuses this width because it lies beyond 14400 points, and the file is then
    // treated as one that did not open, so the page count is dropped too.
    quick.SetFileName(QStringLiteral(PAGEWING_IMPORT_TEST_DATA "/huge-mediabox.pdf"));
    EXPECT_EQ(quick.OpenWithPassword(QString()), TQuickPDF::OpenNotPdf);
    EXPECT_EQ(quick.ReadPageSizes(QString()), TQuickPDF::OpenNotPdf);
    EXPECT_EQ(quick.PageCount(), 0);
    EXPECT_EQ(quick.FirstPageWidth(), 0);
}

TEST_F(QuickPdfTest, PageTextIsUtf8WithNonLatinScripts)
{
    ASSERT_TRUE(importtest::WriteUnicodePdf(
        path("greek.pdf"), { QStringLiteral("First page"), QStringLiteral("Καλημέρα κόσμε, Привет мир") }));
    TQuickPDF quick;
    ASSERT_TRUE(quick.OpenFile(path("greek.pdf")));
    quick.ExtractPageText(path("2.txt"), 2);
    const QString text = readText("2.txt");
    EXPECT_TRUE(text.contains(QStringLiteral("Καλημέρα"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Привет"))) << qPrintable(text);
    // Only page 2 was asked for, so words of page 1 must not appear.
    EXPECT_FALSE(text.contains(QStringLiteral("First page")));
    // 0x0C is the form feed that pdftotext puts after a page unless it is told not to.
    EXPECT_FALSE(text.contains(QChar(0x0C)));
}

TEST_F(QuickPdfTest, NestedOutlineBecomesContentsXml)
{
    const std::vector<TestOutlineItem> outline {
        { "Chapter A", 1, { { "Section A1", 2, {} }, { "Section A2", 3, {} } } }, { "Chapter B", 3, {} }
    };
    TQuickPDF quick;
    ASSERT_TRUE(quick.OpenFile(WriteFile(path("book.pdf"), BuildPdf({ {}, {}, {} }, outline))));
    // The folders out/sub do not exist yet and have to be made by the export.
    EXPECT_EQ(quick.ExportOutline(path("out/sub/outline.xml")), 1);
    QFile file(path("out/sub/outline.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.tagName(), QStringLiteral("contents"));
    EXPECT_FALSE(root.attribute("version").isEmpty());
    QStringList entries;
    // Flattens two levels into one list. Sub-entries get two leading spaces, so the comparison
    // below covers nesting, order and target pages at once.
    for (QDomElement top = root.firstChildElement("content"); !top.isNull(); top = top.nextSiblingElement("content")) {
        entries << top.attribute("title") + u'@' + top.attribute("page");
        for (QDomElement sub = top.firstChildElement("content"); !sub.isNull(); sub = sub.nextSiblingElement("content"))
            entries << QStringLiteral("  ") + sub.attribute("title") + u'@' + sub.attribute("page");
    }
    EXPECT_EQ(entries, QStringList({ "Chapter A@1", "  Section A1@2", "  Section A2@3", "Chapter B@3" }));
}

TEST_F(QuickPdfTest, NoOutlineWritesNoFileAndRemovesAStaleOne)
{
    m_sandbox.writeFile("outline.xml", "<contents version=\"1\"><content page=\"1\" title=\"old\"/></contents>");
    TQuickPDF quick;
    quick.SetFileName(WriteFile(path("flat.pdf"), BuildPdf({ {} })));
    // The answer is 1 here as well, so it does not tell whether a file was written; a caller has
    // to look for the file.
    EXPECT_EQ(quick.ExportOutline(path("outline.xml")), 1);
    EXPECT_FALSE(QFileInfo::exists(path("outline.xml")));
}

TEST_F(QuickPdfTest, ConverterIsRetriedInBothRasteriseModes)
{
    // The script logs its arguments. The empty loop leaves the last argument, the path of the SWF,
    // in "last", and the file is written only in bitmap mode. The first two runs therefore end
    // without a result and force both retries.
    const QString tools = fakeTool("Orlswf.dll",
        "echo \"$*\" >> \"$(dirname \"$0\")/calls.log\"\n"
        "case \"$*\" in *\"-s bitmap\"*) for last; do :; done; echo swf > \"$last\";; esac");
    TQuickPDF quick(tools);
    quick.SetFileName(path("any.pdf"));
    EXPECT_TRUE(quick.PageToSwf(path("page.swf"), 4, 70, true, 0));
    QFile log(tools + QStringLiteral("calls.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> calls = log.readAll().trimmed().split('\n');
    // One plain run, then poly2bitmap, then bitmap, which is the first to leave a file.
    ASSERT_EQ(calls.size(), 3);
    EXPECT_TRUE(calls[0].contains("-G -p 4"));
    EXPECT_TRUE(calls[1].contains("-G -s poly2bitmap -p 4"));
    EXPECT_TRUE(calls[2].contains("-G -s bitmap -p 4"));
}

TEST_F(QuickPdfTest, StaleSwfNeverCountsAsSuccess)
{
    const QString tools = fakeTool("Orlswf.dll", "exit 1");
    // The converter fails and writes nothing, so a file found afterwards could only be this old
    // one. It has to be removed, or it would pass for a new result.
    m_sandbox.writeFile("page.swf", "left from an earlier run");
    TQuickPDF quick(tools);
    quick.SetFileName(path("any.pdf"));
    EXPECT_FALSE(quick.PageToSwf(path("page.swf"), 1, 80, true, 0));
    EXPECT_FALSE(QFileInfo::exists(path("page.swf")));
}

TEST_F(QuickPdfTest, CancelledConversionIsNotRetried)
{
    // With exec the sleep takes over the process of the shell, so stopping the tool stops the
    // sleep itself and leaves no child of the script behind.
    const QString tools = fakeTool("Orlswf.dll", "echo run >> \"$(dirname \"$0\")/calls.log\"\nexec sleep 60");
    TQuickPDF quick(tools);
    quick.SetFileName(path("any.pdf"));
    // Starts as true, so that false afterwards can only come from the conversion.
    bool converted = true;
    std::unique_ptr<QThread> worker(
        QThread::create([&] { converted = quick.PageToSwf(path("page.swf"), 1, 80, true, 0); }));
    worker->start();
    // Waits up to 200 times 25 ms, thus 5 seconds, until the log shows that the converter runs. An
    // interruption before that would not test the stopping of a running tool.
    for (int i = 0; i < 200 && !QFileInfo::exists(tools + QStringLiteral("calls.log")); ++i)
        QThread::msleep(25);
    worker->requestInterruption();
    // The limit of 30 seconds is shorter than the tool's sleep of 60, so ending in time shows that
    // the tool was stopped and not waited for.
    ASSERT_TRUE(worker->wait(30000));
    EXPECT_FALSE(converted);
    QFile log(tools + QStringLiteral("calls.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // A single line means a single run: the two other modes were not tried after the interruption.
    EXPECT_EQ(log.readAll(), QByteArray("run\n"));
}

TEST_F(QuickPdfTest, HungInformationToolIsStoppedAndDoesNotOpen)
{
    // The tool prints a good count before it hangs. This partial output must not be taken as an
    // answer.
    const QString tools = fakeTool("pdfinfo", "echo 'Pages: 3'\nexec sleep 60");
    TQuickPDF quick(tools);
    // Lowered so that the limit strikes long before the sleep of 60 seconds is over.
    quick.SetInfoTimeLimit(1000);
    // The PDF itself is good, so the failure comes from the tool alone.
    quick.SetFileName(WriteFile(path("any.pdf"), BuildPdf({ {} })));
    EXPECT_NE(quick.OpenWithPassword(QString()), TQuickPDF::OpenOk);
    EXPECT_EQ(quick.PageCount(), 0);
}

// Every run on a locked PDF, through tools that note their own command line (what /proc/<pid>/cmdline shows
// every local account) before they hand over to the real ones: the run does its work, and the password is
// on no line.
TEST_F(QuickPdfTest, NoChildsCommandLineHoldsThePassword)
{
    const QString password = QStringLiteral("s3cret-4711 pass");
    const QString tried = QStringLiteral("guess-0815");
    const QString plain = WriteFile(path("plain.pdf"), BuildPdf({ { 300, 400, 0, "Locked words" } }));
    ASSERT_TRUE(importtest::EncryptPdf(plain, path("locked.pdf"), password));
    const QString log = path("tools/calls.log");
    // The real programs are looked up by full path, so a wrapper hands over to them and does not
    // call itself.
    const QString real[][2] = { { "pdfinfo", QStandardPaths::findExecutable("pdfinfo") },
        { "pdftotext", QStandardPaths::findExecutable("pdftotext") },
        { "pdftohtml", QStandardPaths::findExecutable("pdftohtml") },
        { "Orlswf.dll", testsupport::ProgramFolder() + QStringLiteral("Orlswf.dll") } };
    QString tools;
    for (const auto& [name, program] : real) {
        ASSERT_FALSE(program.isEmpty()) << name.toStdString();
        // The wrapper notes its name and arguments, then exec replaces it with the real tool. "$@"
        // passes the arguments on one by one, so spaces in them survive. Each round returns the
        // same folder.
        tools = fakeTool(
            name, "printf '%s\\n' \"$0 $*\" >> '" + log.toUtf8() + "'\nexec '" + program.toUtf8() + "' \"$@\"");
    }
    // Each case covers one kind of run and returns true only if that run did its work, since a
    // tool that failed early would prove nothing about the password.
    struct Case {
        const char* what;
        std::function<bool(TQuickPDF&)> run;
    } const cases[] = {
        { "open check with a wrong password",
            [&](TQuickPDF& q) { return q.OpenWithPassword(tried) == TQuickPDF::OpenWrongPassword; } },
        { "open check", [&](TQuickPDF& q) { return q.OpenWithPassword(password) == TQuickPDF::OpenOk; } },
        { "page sizes",
            [&](TQuickPDF& q) {
                return q.ReadPageSizes(password) == TQuickPDF::OpenOk
                    && q.SizeList() == QStringList({ "Custom", "300 x 400(Page1)" });
            } },
        { "page text",
            [&](TQuickPDF& q) {
                q.ExtractPageText(path("1.txt"), 1);
                return readText("1.txt").contains(QStringLiteral("Locked words"));
            } },
        { "outline", [&](TQuickPDF& q) { return q.ExportOutline(path("outline.xml")) == 1; } },
        { "preview page",
            [&](TQuickPDF& q) {
                // The movie must have the size of the page, 300 x 400, so an empty or broken file
                // does not count.
                return q.PageToSwf(path("1.swf"), 1, 10, true, 0)
                    && platform::swf::InspectSwf(path("1.swf")).stage == QSize(300, 400);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is removed before each case, so that lines found afterwards come from this case.
        QFile::remove(log);
        TQuickPDF quick(tools);
        quick.SetFileName(path("locked.pdf"));
        // Set directly, so the runs that take no password work without an open before them.
        quick.SetPassword(password);
        EXPECT_TRUE(c.run(quick));
        const QString lines = readText(QStringLiteral("tools/calls.log"));
        EXPECT_FALSE(lines.isEmpty()) << "a tool ran";
        EXPECT_FALSE(lines.contains(password)) << lines.toStdString();
        // The wrong password must not show up either; the first case is the one that uses it.
        EXPECT_FALSE(lines.contains(tried)) << lines.toStdString();
    }
}

} // namespace
} // namespace import

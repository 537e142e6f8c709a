// LibreOffice itself: slow, so the cases are grouped and independent conversions run side by side.
#include "core/libreoffice.h"
#include "core/workermessages.h"
#include "office/officekit.h"
#include "papyrex/papyrex.h"
#include "spoolmint/printerstore.h"
#include "spoolmint/printjob.h"
#include "support/readonlyfolder.h"
#include "support/testsandbox.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <future>

namespace {

// Joined without a separator, so the macro's folder has to end in a slash.
QString document(const QString& name) { return QStringLiteral(PAGEWING_OFFICE_DOCUMENTS) + name; }

// Gives back standard output only. A program that cannot be started yields an empty string, which
// pageCount() turns into -1.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Takes the count from pdfinfo's "Pages:" line: for "Pages:   2", mid(6) drops the label and
// trimmed() leaves "2". Without such a line the result is -1, which no expected count equals.
int pageCount(const QString& pdf)
{
    for (const QString& line : run(QStringLiteral("pdfinfo"), { pdf }).split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The "-" sends pdftotext's output to standard output, where run() reads it; otherwise it would
// write a file.
QString text(const QString& pdf) { return run(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") }); }

bool hasOutline(const QString& pdf) { return testsupport::ReadFile(pdf).contains("/Outlines"); }

// Hidden entries are included so that a lock file, which LibreOffice puts beside an open document
// under a name starting with a dot, would be noticed.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class WithLibreOffice : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test's body from running, so a missing LibreOffice shows
    // as one clear failure per test.
    void SetUp() override { ASSERT_TRUE(core::IsLibreOfficeAvailable()); }
    testsupport::TestSandbox sandbox;
};

TEST_F(WithLibreOffice, WordDocumentsBecomePdfsOnTwoThreadsAtOnce)
{
    // Blanks and letters beyond ASCII in a folder nobody may write to.
    const QString folder = sandbox.root() + QString::fromUtf8("Bücher und Ärger/");
    QDir().mkpath(folder);
    const QString docx = folder + QString::fromUtf8("Report Ünïcode.DOCX");
    ASSERT_TRUE(QFile::copy(document(QStringLiteral("report.docx")), docx));
    const QString doc = sandbox.root() + QStringLiteral("report.doc");
    ASSERT_TRUE(QFile::copy(document(QStringLiteral("report.doc")), doc));
    // Comes after the copy, which still has to write into the folder. The listing taken next is
    // compared at the end to show that the conversion left nothing beside the document.
    testsupport::ReadOnlyFolder readOnly(folder);
    const QStringList before = entries(folder);

    const QString docxPdf = sandbox.root() + QStringLiteral("out/docx.pdf");
    const QString docPdf = sandbox.root() + QStringLiteral("out/doc.pdf");
    QDir().mkpath(sandbox.root() + QStringLiteral("out"));
    // launch::async forces a thread of its own; a deferred call would run only in get(), and the
    // two conversions would follow each other. Both are started before either is waited for.
    auto first = std::async(std::launch::async, [&] { return papyrex::SaveAsToPDF(docx, docxPdf); });
    auto second = std::async(std::launch::async, [&] { return papyrex::SaveAsToPDF(doc, docPdf); });
    EXPECT_EQ(first.get(), 0);
    EXPECT_EQ(second.get(), 0);
    for (const QString& pdf : { docxPdf, docPdf }) {
        EXPECT_EQ(pageCount(pdf), 2) << pdf.toStdString();
        const QString words = text(pdf);
        EXPECT_TRUE(words.contains(QStringLiteral("Harbour lanterns counted twice"))) << words.toStdString();
        EXPECT_TRUE(words.contains(QStringLiteral("Willow baskets shipped north")));
        EXPECT_FALSE(hasOutline(pdf)) << pdf.toStdString();
    }
    EXPECT_EQ(entries(folder), before);
}

TEST_F(WithLibreOffice, FailuresKeepTheEarlierFileAndAStopLeavesNoLibreOffice)
{
    const QString damaged = sandbox.writeFile(QStringLiteral("damaged.docx"), "PK\x03\x04 not really a document");
    // The target exists beforehand: a failed conversion must leave exactly these bytes, not an
    // empty or partial PDF.
    const QString earlier = sandbox.writeFile(QStringLiteral("out/damaged.pdf"), "%PDF-1.4 earlier");

    // Starts at 1, which the check below does not accept, so a worker that stored no result is
    // noticed. Atomic because the worker's thread writes it.
    std::atomic<int> stopped { 1 };
    const QString stoppedPdf = sandbox.root() + QStringLiteral("out/stopped.pdf");
    std::unique_ptr<QThread> worker(
        QThread::create([&] { stopped = papyrex::SaveAsToPDF(document(QStringLiteral("report.docx")), stoppedPdf); }));
    worker->start();
    // Stopped as soon as its LibreOffice runs: on a quiet machine a fixed wait outlasts the whole conversion.
    const QDeadlineTimer starting(60000);
    // The temp folder appears in LibreOffice's command line through the profile's path, so a match
    // means that the process is there. The deadline ends the loop if it never starts.
    while (officetest::ProcessesMatching(sandbox.tempFolder()).isEmpty() && !starting.hasExpired())
        QThread::msleep(5);
    // Started before the interruption, so one conversion is stopped while another one is under
    // way.
    auto failing = std::async(std::launch::async, [&] { return papyrex::SaveAsToPDF(damaged, earlier); });
    worker->requestInterruption();
    // The worker writes into locals of this test, so it must have ended before they are read or go
    // out of scope.
    ASSERT_TRUE(worker->wait(60000));
    EXPECT_EQ(stopped, -2);
    EXPECT_FALSE(QFileInfo::exists(stoppedPdf));

    const int result = failing.get();
    // Either failure code will do for the damaged document; what counts is that the earlier PDF
    // survives.
    EXPECT_TRUE(result == -1 || result == -2) << result;
    EXPECT_EQ(testsupport::ReadFile(earlier), "%PDF-1.4 earlier");
    // Every run's profile lives in our temp folder: nothing of it may be left running.
    EXPECT_EQ(officetest::ProcessesMatchingAfter(sandbox.tempFolder(), 5000), QStringList());
}

TEST_F(WithLibreOffice, ThePrintChainMakesPdfsOfSheetsSlidesAndText)
{
    ASSERT_EQ(spoolmint::InstallPrinter2(QStringLiteral("Orlanta LWM4 Printer")), 0);
    const struct {
        QString source;
        int pages;
        QStringList words;
    } cases[] = {
        { QStringLiteral("sheets.xlsx"), 2, { QStringLiteral("Copper kettles"), QStringLiteral("Brass hinges") } },
        { QStringLiteral("slides.pptx"), 2, { QStringLiteral("Amber meadows"), QStringLiteral("Granite bridges") } },
        { QStringLiteral("report.docx"), 2, { QStringLiteral("Harbour lanterns"), QStringLiteral("Willow baskets") } },
    };
    for (const auto& c : cases) {
        // A new log for each document: WaitForDone() would find the CM_PRINT_DONE of the one
        // before and return at once.
        officetest::MessageLog log;
        const QString output = sandbox.root() + QStringLiteral("printed/") + c.source + QStringLiteral(".pdf");
        QDir().mkpath(QFileInfo(output).path());
        // 0 only says that the job was started. The PDF may be read after WaitForDone() has seen
        // the end reported.
        ASSERT_EQ(spoolmint::ConvertDoctoPDF(document(c.source), output, log.handle()), 0);
        ASSERT_TRUE(log.WaitForDone(240000)) << c.source.toStdString();
        // The end must also be the last message, with no progress report after it.
        EXPECT_EQ(log.messages.back().first, core::CM_PRINT_DONE);
        EXPECT_EQ(pageCount(output), c.pages) << c.source.toStdString();
        const QString words = text(output);
        for (const QString& word : c.words)
            EXPECT_TRUE(words.contains(word)) << c.source.toStdString() << ": " << words.toStdString();
    }
}

} // namespace

/*
 * Drives the publish dialog in batch mode: files go in through AddFiles or the Add button, and the
 * resulting rows, the publish request and the host's log are compared with what is expected. The
 * fixture puts a three-page PDF, an encrypted copy of it and a text file with a PDF's name into a
 * sandbox. Office documents pass through a converter supplied by the host, replaced here by a
 * scripted one or steered through PATH. Replies such as passwords, chosen files, converters and
 * progress handling must be set on the host before the add, because the dialog asks for them while
 * it runs.
 */
#include "publish/ui/publishform.h"

#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/uilanguage.h"
#include "core/workermessages.h"
#include "import/officeconverter.h"
#include "publishuitestkit.h"
#include "standinpublishhost.h"

#include "support/testpdf.h"
#include "support/testsandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <QThread>

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <functional>

#include <sys/types.h>

namespace publishuitest {
namespace {

using publish::ui::TPublishForm;

// An Office converter that writes a copy of `pdf` at once, or (print) starts a print job whose end the
// test tells the progress dialog about, or declines.
class StandInOfficeConverter : public import::TOfficeConverter {
public:
    // Print and Decline both make SaveAsToPDF return -1, and they part only in ConvertDoctoPDF,
    // where Print returns 0 and Decline -1.
    enum class Way { AtOnce, Print, Decline };
    // The log is held by reference, so it must outlive the converter. The tests pass host.log,
    // which lives in the fixture.
    StandInOfficeConverter(Way way, QString pdf, QStringList& log)
        : m_way(way)
        , m_pdf(std::move(pdf))
        , m_log(log)
    {
    }
    bool Available() const override { return true; }
    int InstallPrinter2(const QString&) override { return 0; }
    // The whole && expression selects the result: 0 needs both the AtOnce way and a successful
    // copy. QFile::copy does not overwrite, so a target that already exists also gives -1.
    int SaveAsToPDF(const QString& source, const QString& target) override
    {
        m_log << QStringLiteral("convert ") + QFileInfo(source).fileName();
        return m_way == Way::AtOnce && QFile::copy(m_pdf, target) ? 0 : -1;
    }
    // The target is stored before the atomic flag, so whoever sees printing as true can also read
    // the path. The PDF itself is not written here; a test does that, or leaves it out.
    int ConvertDoctoPDF(const QString&, const QString& target, platform::WindowHandle) override
    {
        m_log << QStringLiteral("print");
        printTarget = target;
        printing = m_way == Way::Print;
        return m_way == Way::Print ? 0 : -1;
    }
    void AbortConvertDoctoPDF() override { m_log << QStringLiteral("abort"); }

    // Static because the converter is created inside the host's factory, where a test has no
    // pointer to it. The values outlive each converter, so a test that waits for printing resets
    // it first.
    static inline QString printTarget;
    static inline std::atomic<bool> printing = false; // set once the print job runs (and printTarget is known)

private:
    Way m_way;
    QString m_pdf;
    QStringList& m_log;
};

// Serves the window's events until the condition holds; false when it never did.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds returns true without
    // serving events.
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        // Serving events lets the dialogs react while the test waits, and the short sleep keeps
        // the loop from using a full processor core.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Members are built in this order and destroyed in reverse, so the sandbox exists before the
// project and the host and outlasts them. Each form is a local of its test and goes before them
// all.
class BatchListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(sandbox.root() + QStringLiteral("docs"));
        // Three empty page entries give three pages, the count that the rows and the range checks
        // below rely on.
        threePages = importtest::WriteFile(
            sandbox.root() + QStringLiteral("docs/a.pdf"), importtest::BuildPdf({ {}, {}, {} }));
        // The encrypted copy opens with the password "right". A failed assertion in SetUp also
        // keeps the test body from running.
        ASSERT_TRUE(importtest::EncryptPdf(threePages, sandbox.root() + QStringLiteral("docs/b.pdf"), "right"));
        // The extension says PDF but the content does not, so this file can be turned away only by
        // looking inside it.
        notPdf = sandbox.writeFile(QStringLiteral("docs/d.pdf"), "just some text, no PDF");
        QDir().mkpath(core::GetWorkFolder(true));
    }
    QString doc(const char* name) const { return sandbox.root() + QStringLiteral("docs/") + QLatin1String(name); }
    // Takes the names from row.source, not row.pdf, so a converted document is listed under its
    // own name.
    QStringList sources(const TPublishForm& form) const
    {
        QStringList names;
        for (const publish::ui::BatchRow& row : form.Rows())
            names << QFileInfo(row.source).fileName();
        return names;
    }
    QString text(const char* key) const { return core::GetLangConstant(QLatin1String(key)); }

    testsupport::TestSandbox sandbox;
    EnglishTexts english;
    core::TProject project;
    StandInPublishHost host;
    QString threePages, notPdf;
};

TEST_F(BatchListTest, PasswordsAreAskedUntilRightAndACancelEndsTheAdd)
{
    TPublishForm form(project, host, TPublishForm::Mode::Batch);
    // The first add uses up both entries: "wrong" is refused and leads to the "again" prompt, then
    // "right" is accepted.
    host.passwords = { QStringLiteral("wrong"), QStringLiteral("right") };
    EXPECT_TRUE(form.AddFiles({ doc("b.pdf"), threePages }));
    EXPECT_EQ(host.log, QStringList({ "password b.pdf", "password b.pdf again" })) << "the second prompt says why";
    ASSERT_EQ(sources(form), QStringList({ "b.pdf", "a.pdf" }));
    EXPECT_EQ(form.Rows().at(0).password, QStringLiteral("right"));
    EXPECT_EQ(form.Rows().at(0).pages, 3);
    // The password of b.pdf must not carry over to the next row.
    EXPECT_EQ(form.Rows().at(1).password, QString());

    host.log.clear();
    // No password is left in the queue, which acts as a cancelled prompt. The add returns false at
    // b.pdf, so a.pdf behind it is not reached and the count stays at 2.
    EXPECT_FALSE(form.AddFiles({ doc("b.pdf"), threePages })) << "the prompt was cancelled";
    EXPECT_EQ(host.log, QStringList({ "password b.pdf" }));
    EXPECT_EQ(form.Rows().size(), 2) << "rows added before stay, later files are not added";
}

TEST_F(BatchListTest, AFileThatIsNoPdfIsNamedAndSkippedWithoutAPrompt)
{
    TPublishForm form(project, host, TPublishForm::Mode::Batch);
    host.chosenFiles = { notPdf, doc("missing.pdf"), threePages };
    form.rbt_addClick();
    // The missing file gives neither a message nor a row: the single message names d.pdf, and the
    // list goes on to a.pdf.
    EXPECT_EQ(host.log,
        QStringList({ QStringLiteral("choose PDF Files(*.pdf)|*.pdf"),
            QStringLiteral("message ") + text("LANG_NOT_PDF_FILE") + u'\n' + notPdf }));
    EXPECT_EQ(sources(form), QStringList({ "a.pdf" }));
    EXPECT_EQ(form.rlv_files->rowCount(), 1);
    // Column 0 holds the row number, counted from 1, and column 2 the page range, which starts as
    // "all".
    EXPECT_EQ(form.rlv_files->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(form.rlv_files->item(0, 2)->text(), QStringLiteral("all"));
}

TEST_F(BatchListTest, OfficeDocumentsBecomePdfsOfTheirOwn)
{
    const QString doc1 = sandbox.writeFile(QStringLiteral("docs/report.docx"), "office 1");
    const QString doc2 = sandbox.writeFile(QStringLiteral("docs/Sheet.XLS"), "office 2");
    // The factory makes a new converter whenever it is called, and all of them write to the same
    // log.
    host.officeConverter = [&] {
        return std::make_unique<StandInOfficeConverter>(StandInOfficeConverter::Way::AtOnce, threePages, host.log);
    };
    TPublishForm form(project, host, TPublishForm::Mode::Batch);
    ASSERT_TRUE(form.AddFiles({ doc1 }));
    ASSERT_TRUE(form.AddFiles({ doc2 })) << "a second add";
    // The number after "modal" is the progress dialog's result: 1 when the work ended, 2 when it
    // was cancelled. The progress title carries the document's name without its extension.
    EXPECT_EQ(host.log,
        QStringList({ QStringLiteral("progress ") + text("LANG_ADD_FILE") + "report", "convert report.docx", "modal 1",
            QStringLiteral("progress ") + text("LANG_ADD_FILE") + "Sheet", "convert Sheet.XLS", "modal 1" }))
        << "each conversion runs under the progress dialog";
    ASSERT_EQ(sources(form), QStringList({ "report.docx", "Sheet.XLS" }));
    const QString first = form.Rows().at(0).pdf, second = form.Rows().at(1).pdf;
    // Two separate adds must not share a target: with one path for both, the second copy would
    // fail and the first row would lose its own PDF.
    EXPECT_NE(first, second);
    for (const QString& pdf : { first, second }) {
        EXPECT_TRUE(pdf.startsWith(core::GetWorkPagesFolder())) << pdf.toStdString();
        EXPECT_TRUE(QFileInfo(pdf).isFile());
    }
    EXPECT_EQ(form.Rows().at(1).pages, 3);
    // The request names the converted files, while the rows keep the Office documents as their
    // source.
    EXPECT_EQ(form.Request().sourceFiles, QStringList({ first, second })) << "the converted PDFs are imported";
}

TEST_F(BatchListTest, APrintConversionRunsUnderTheProgressDialogAndACancelStopsTheAdd)
{
    const QString docx = sandbox.writeFile(QStringLiteral("docs/letter.doc"), "office");
    host.officeConverter = [&] {
        return std::make_unique<StandInOfficeConverter>(StandInOfficeConverter::Way::Print, threePages, host.log);
    };
    for (const bool cancel : { false, true }) {
        SCOPED_TRACE(cancel ? "cancelled" : "printed");
        host.log.clear();
        // The second pass would otherwise find the flag still true from the first and go on before
        // its own print job had started.
        StandInOfficeConverter::printing = false;
        host.onProgress = [&](core::ui::TProgressForm& progress) {
            // The target path is known only once the job has started. A failed ASSERT here leaves
            // just the lambda, not the test.
            ASSERT_TRUE(waitFor([] { return StandInOfficeConverter::printing.load(); }));
            if (cancel) {
                progress.reject();
                return;
            }
            // The print job writes the PDF and reports its end.
            QFile::copy(threePages, StandInOfficeConverter::printTarget);
            // Posted after the copy, because the dialog looks for the PDF once it is told that
            // printing is done.
            platform::PostMessage(progress.Handle(), core::CM_PRINT_DONE);
        };
        TPublishForm form(project, host, TPublishForm::Mode::Batch);
        // The uncancelled pass adds both files and returns true; the cancelled one returns false
        // and does not reach a.pdf.
        EXPECT_EQ(form.AddFiles({ docx, threePages }), !cancel);
        // "convert" comes before "print" because the direct conversion is tried first and returns
        // -1 for this way.
        QStringList expected = { QStringLiteral("progress ") + text("LANG_ADD_FILE") + "letter", "convert letter.doc",
            "print", QStringLiteral("modal %1").arg(cancel ? 2 : 1) };
        if (cancel) {
            // A cancel must reach the converter through AbortConvertDoctoPDF, and that happens
            // after the progress dialog has closed with 2.
            expected << "abort";
            EXPECT_EQ(sources(form), QStringList());
            EXPECT_FALSE(QFileInfo::exists(StandInOfficeConverter::printTarget));
        } else {
            EXPECT_EQ(sources(form), QStringList({ "letter.doc", "a.pdf" }));
            EXPECT_EQ(form.Rows().at(0).pdf, StandInOfficeConverter::printTarget);
            EXPECT_EQ(form.Rows().at(0).pages, 3);
        }
        EXPECT_EQ(host.log, expected);
    }
}

TEST_F(BatchListTest, AConversionThatLeavesNoPdfStopsTheAdd)
{
    const QString docx = sandbox.writeFile(QStringLiteral("docs/letter.doc"), "office");
    host.officeConverter = [&] {
        return std::make_unique<StandInOfficeConverter>(StandInOfficeConverter::Way::Print, threePages, host.log);
    };
    // The flag is static and may still be true from an earlier test.
    StandInOfficeConverter::printing = false;
    // Reports the end of printing without writing a file, so the report alone must not count as
    // success.
    host.onProgress = [](core::ui::TProgressForm& progress) {
        ASSERT_TRUE(waitFor([] { return StandInOfficeConverter::printing.load(); }));
        platform::PostMessage(progress.Handle(), core::CM_PRINT_DONE);
    };
    TPublishForm form(project, host, TPublishForm::Mode::Batch);
    // The failed document ends the whole add: the valid a.pdf after it is not listed either.
    EXPECT_FALSE(form.AddFiles({ docx, threePages }));
    EXPECT_EQ(sources(form), QStringList());
    EXPECT_EQ(host.log.last(), QStringLiteral("message ") + text("LANG_CONVERT_FAILED") + docx);
}

// LibreOffice may take minutes over a document: the dialog stays alive under the progress dialog, and Cancel
// ends the LibreOffice run at once and adds nothing.
TEST_F(BatchListTest, AWordConversionRunsUnderTheProgressDialogAndCancelStopsLibreOffice)
{
    const QString tools = sandbox.root() + QStringLiteral("tools/");
    const QString pidFile = sandbox.root() + QStringLiteral("soffice.pid");
    QDir().mkpath(tools);
    QFile script(tools + QStringLiteral("soffice"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The process id goes to a .part file that is then renamed, so whoever sees the final name
    // reads a complete number. exec replaces the shell with sleep under the same id, so the
    // recorded id is that of the process that must be stopped.
    script.write("#!/bin/bash\necho $$ > '" + pidFile.toUtf8() + ".part'\nmv '" + pidFile.toUtf8() + ".part' '"
        + pidFile.toUtf8() + "'\nexec /bin/sleep 30\n");
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Put in front of the old PATH, so this script is found before an installed soffice, while the
    // other tools stay reachable.
    qputenv("PATH", tools.toUtf8() + ':' + path);
    // Restores PATH on every way out, including the early return of a failed ASSERT.
    const auto restorePath = qScopeGuard([&path] { qputenv("PATH", path); });

    const QString docx = sandbox.writeFile(QStringLiteral("docs/Long report.docx"), "PK\x03\x04 a document");
    pid_t soffice = 0;
    bool runningUnderTheDialog = false;
    host.onProgress = [&](core::ui::TProgressForm& progress) {
        ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(pidFile); })) << "LibreOffice never started";
        QFile pid(pidFile);
        ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
        soffice = pid_t(pid.readAll().trimmed().toInt());
        // Signal 0 sends nothing and only tells whether the process exists. An unreadable number
        // becomes 0, which kill would take as the caller's own process group, hence the check for
        // a positive id first.
        runningUnderTheDialog = soffice > 0 && ::kill(soffice, 0) == 0;
        progress.reject(); // the user's Cancel
    };
    host.chosenFiles = { docx, threePages };
    TPublishForm form(project, host, TPublishForm::Mode::Batch);
    form.rbt_addClick();
    EXPECT_TRUE(runningUnderTheDialog) << "the conversion ran before the progress dialog showed";
    // Catches the case where the progress handler gave up early and left the id at 0.
    ASSERT_GT(soffice, 0);
    // Checked right after the click handler returns, so the process must be gone by then. One that
    // was killed but not yet waited for would still answer signal 0.
    EXPECT_NE(::kill(soffice, 0), 0) << "LibreOffice still runs after Cancel";
    EXPECT_EQ(sources(form), QStringList()) << "the add stops at the cancelled document";
    // A cancelled conversion leaves no PDF behind in the work pages folder.
    EXPECT_EQ(QDir(core::GetWorkPagesFolder()).entryList({ "*.pdf" }, QDir::Files), QStringList());
    // No "convert" entry appears because this test sets no converter of its own, so the scripted
    // one is not used.
    EXPECT_EQ(host.log,
        QStringList({ QStringLiteral("choose PDF Files(*.pdf)|*.pdf"),
            QStringLiteral("progress ") + text("LANG_ADD_FILE") + "Long report", "modal 2" }));
}

TEST_F(BatchListTest, WithoutAConverterOfficeFilesAreRefused)
{
    // The program's converter without LibreOffice.
    const QByteArray path = qgetenv("PATH");
    // Replaces PATH instead of extending it, so an soffice installed on the test machine is not
    // found through it.
    qputenv("PATH", "/nonexistent-office-tools");
    const auto restorePath = qScopeGuard([&path] { qputenv("PATH", path); });
    const QString docx = sandbox.writeFile(QStringLiteral("docs/letter.pptx"), "office");
    TPublishForm form(project, host, TPublishForm::Mode::Batch);
    EXPECT_FALSE(form.AddFiles({ docx }));
    // The message is the only entry: the refusal comes before a progress dialog is opened.
    EXPECT_EQ(host.log, QStringList({ QStringLiteral("message ") + text("LANG_OFFICE_UNAVAILABLE") }));
}

TEST_F(BatchListTest, RangesAreEditedInPlaceAndCheckedAgainstThePageCount)
{
    const QString other = sandbox.writeFile(QStringLiteral("docs/notes.txt"), "not a document");
    TPublishForm form(project, host, TPublishForm::Mode::Batch);
    ASSERT_TRUE(form.AddFiles({ threePages, other }));
    // The entries run in order on one form, so "kept" depends on those before: "2-3" is accepted,
    // then "9" exceeds the three pages and the cell goes back to "2-3". " ALL " is trimmed and
    // lowered, an empty text means "all", and "3-" stays as typed.
    const struct {
        int row;
        const char* typed;
        const char* kept;
        bool refused;
    } rows[] = {
        { 0, "2-3", "2-3", false }, { 0, "9", "2-3", true }, { 0, "1,x", "2-3", true }, { 0, "3-", "3-", false },
        { 0, " ALL ", "all", false }, { 0, "", "all", false },
        { 1, "1-2", "all", true }, // no page count known: only the whole file
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        host.log.clear();
        // Setting the item's text raises the same change signal as an edit by the user, so the
        // check runs at once.
        form.rlv_files->item(row.row, 2)->setText(QLatin1String(row.typed));
        EXPECT_EQ(form.Rows().at(row.row).range, QLatin1String(row.kept));
        // The row and its cell must agree after a refusal too, or the user would see a range that
        // is not the one published.
        EXPECT_EQ(form.rlv_files->item(row.row, 2)->text(), QLatin1String(row.kept));
        EXPECT_EQ(host.log.size(), row.refused ? 1 : 0);
    }
    EXPECT_TRUE(form.rlv_files->item(0, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(form.rlv_files->item(0, 1)->flags() & Qt::ItemIsEditable);
}

TEST_F(BatchListTest, EveryRowIsHandedOverInOrderAndDeletingRenumbers)
{
    TPublishForm form(project, host, TPublishForm::Mode::Batch);
    host.passwords = { QStringLiteral("right") };
    // The same file may be listed twice; each entry keeps its own row and range.
    ASSERT_TRUE(form.AddFiles({ threePages, doc("b.pdf"), threePages }));
    form.rlv_files->item(0, 2)->setText(QStringLiteral("2"));
    // A file named like a range in the current folder changes nothing.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(sandbox.root());
    sandbox.writeFile(QStringLiteral("2"), "");
    sandbox.writeFile(QStringLiteral("all"), "");
    publish::PublishRequest request = form.Request();
    QDir::setCurrent(previous);
    EXPECT_TRUE(request.batch);
    // The three lists run in parallel: index 1 is b.pdf with the range "all" and the password
    // "right".
    EXPECT_EQ(request.sourceFiles, QStringList({ threePages, doc("b.pdf"), threePages }));
    EXPECT_EQ(request.pageRanges, QStringList({ "2", "all", "all" }));
    EXPECT_EQ(request.passwords, QStringList({ "", "right", "" }));

    form.rlv_files->selectRow(0);
    form.rbt_deleteClick();
    EXPECT_EQ(form.rlv_files->rowCount(), 2);
    // The numbers follow the position, so the former second row becomes "1" once the first is
    // deleted.
    EXPECT_EQ(form.rlv_files->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(form.rlv_files->item(1, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(form.Request().sourceFiles, QStringList({ doc("b.pdf"), threePages }));
    SaveScreenshot(form, QStringLiteral("publishform-batch.png"));
}

TEST_F(BatchListTest, StartWithAnEmptyListDoesNothing)
{
    TPublishForm form(project, host, TPublishForm::Mode::Batch);
    form.rbt_okClick();
    // A new dialog's result is 0, so this shows that OK did not close it with a code, and the
    // empty log shows that no message came up.
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(host.log, QStringList());
}

} // namespace
} // namespace publishuitest

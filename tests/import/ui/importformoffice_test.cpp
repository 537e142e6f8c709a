/*
 * Runs ShowImportForm on Office documents with a scripted converter and checks what the project,
 * the host's log and the work folder hold afterwards. The fixture gives the host a factory for
 * StandInConverter, which writes its calls into a ConverterRecord owned by the fixture. Control
 * passes from the file choice through the conversion under the progress dialog to the import
 * dialog, where the onDialog script plays the user. Converter, chosen files and scripts have to be
 * set before ShowImportForm is called, since it returns only when the import is over.
 */
#include "import/ui/importform.h"

#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "core/ui/progressform.h"
#include "core/workermessages.h"
#include "import/filemanager.h"
#include "import/officeconverter.h"
#include "importformfixture.h"
#include "support/testpdf.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QThread>
#include <QScopeGuard>
#include <QTimer>

namespace import::ui {
namespace {

using importtest::BuildPdf;
using importtest::ImportFormTest;
using importtest::WriteFile;

// What the stand-in converter was asked, and on which thread.
struct ConverterRecord {
    // Compared as a whole list, so the order of the calls counts as well as their presence.
    QStringList calls;
    bool onWindowThread = false; // a conversion call came on the window's thread
    // Stays 0 until ConvertDoctoPDF runs, which is how a test can tell that a print job was
    // started.
    platform::WindowHandle printWindow = 0;
};

// The Office converter as the tests script it: Word converts at once, or runs until its thread is stopped
// (leaving a half-written PDF); otherwise a print job starts that reports to the progress window and, when
// `printEnds`, writes the PDF and reports its end.
class StandInConverter : public TOfficeConverter {
public:
    // Decides what SaveAsToPDF returns: 0 for Word, and -1 for the other two. SlowWord gives its
    // -1 only after an interruption, Print gives it at once so that the import goes on to
    // ConvertDoctoPDF.
    enum class Mode { Word, SlowWord, Print };
    StandInConverter(ConverterRecord& record, QByteArray pdf, Mode mode, bool printEnds = true)
        : m_record(record)
        , m_pdf(std::move(pdf))
        , m_mode(mode)
        , m_printEnds(printEnds)
    {
    }
    bool Available() const override { return true; }
    int InstallPrinter2(const QString& name) override
    {
        note(QStringLiteral("install ") + name);
        return 0;
    }
    int SaveAsToPDF(const QString& source, const QString& target) override
    {
        // Only the file name is noted, so the expected lists do not depend on the sandbox's path.
        note(QStringLiteral("word ") + QFileInfo(source).fileName());
        // An empty result from WriteFile becomes -1, so a PDF that was not written is not reported
        // as converted.
        if (m_mode == Mode::Word)
            return WriteFile(target, m_pdf).isEmpty() ? -1 : 0;
        if (m_mode == Mode::SlowWord) {
            // Gives the cancelled import something to clean up; the cancel test later expects no
            // PDF in the work pages folder.
            WriteFile(target, "%PDF-1.4\n% half");
            // Anything the progress dialog sees: the test's cue to cancel.
            platform::PostMessage(core::ProgressFormHandle(), core::CM_PROGRESS_STEP);
            // Has no end of its own: SlowWord needs a test that cancels, here on CM_PROGRESS_STEP,
            // or the conversion runs forever.
            while (!QThread::currentThread()->isInterruptionRequested())
                QThread::msleep(5);
            // Noted after the loop, so its place in the calls proves that the thread was
            // interrupted and came back by itself.
            note(QStringLiteral("word stopped"));
        }
        return -1;
    }
    // Returns 0 once the job has started; its end is told only by the message to `progress`. The
    // PDF is written before CM_PRINT_DONE is posted, so whoever handles that message finds the
    // file there. With `printEnds` false the 10 is the only report, and the progress dialog has to
    // be closed by a cancel.
    int ConvertDoctoPDF(const QString& source, const QString& target, platform::WindowHandle progress) override
    {
        note(QStringLiteral("print ") + QFileInfo(source).fileName());
        m_record.printWindow = progress;
        platform::PostMessage(progress, core::CM_PRINT_PROGRESS, 10);
        if (m_printEnds) {
            WriteFile(target, m_pdf);
            platform::PostMessage(progress, core::CM_PRINT_DONE, 1);
        }
        return 0;
    }
    // Recorded without note(), so the thread an abort comes on does not count for onWindowThread.
    void AbortConvertDoctoPDF() override { m_record.calls << QStringLiteral("abort"); }

private:
    void note(const QString& call)
    {
        m_record.calls << call;
        // The |= keeps the flag once it is set: one call on the window's thread is enough to fail
        // the check at the end, whatever thread the later calls use.
        m_record.onWindowThread |= QThread::currentThread() == QCoreApplication::instance()->thread();
    }

    // The converter is handed over as a unique_ptr and may be gone when the test reads the calls,
    // so the record lives outside it and has to outlive it.
    ConverterRecord& m_record;
    QByteArray m_pdf;
    Mode m_mode;
    bool m_printEnds;
};

class OfficeImportTest : public ImportFormTest {
protected:
    // Starts with the ZIP signature that real .docx, .xlsx and .pptx files have, but holds no
    // document; StandInConverter never opens it.
    QString document(const char* name) { return m_sandbox.writeFile(QLatin1String(name), "PK\x03\x04 not really"); }
    // Stores a factory, not a converter: each call of it builds a new one over the same record. It
    // holds `this`, so it must not be called after the fixture is gone.
    void useConverter(StandInConverter::Mode mode, bool printEnds = true)
    {
        m_host.officeConverter
            = [this, mode, printEnds] { return std::make_unique<StandInConverter>(m_record, m_pdf, mode, printEnds); };
    }
    // Two pages, hence the 2 expected from PageTotal() and GetPageCount() after a conversion.
    const QByteArray m_pdf = BuildPdf({ { 612, 792, 0, "One" }, { 612, 792, 0, "Two" } });
    ConverterRecord m_record;
};

// Both routes must end in the same project. In the second row SaveAsToPDF returns -1 first, so
// "word" stands before "print" in its calls.
TEST_F(OfficeImportTest, DocumentIsConvertedUnderTheProgressDialogAndOpensInPdfMode)
{
    struct Row {
        const char* name;
        StandInConverter::Mode mode;
        QStringList calls;
    };
    const Row rows[] = {
        { "Word", StandInConverter::Mode::Word, { "install Orlanta LWM4 Printer", "word Letter.docx" } },
        { "print job", StandInConverter::Mode::Print,
            { "install Orlanta LWM4 Printer", "word Letter.docx", "print Letter.docx" } },
    };
    const QString docx = document("Letter.docx");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both rows share one fixture; without this reset the second would also find the calls and
        // log entries of the first.
        m_record = {};
        m_host.log.clear();
        useConverter(row.mode);
        m_host.chosenFiles = { docx };
        // The script has to close the dialog itself, here with OK, or ShowImportForm does not
        // return.
        m_host.onDialog = [&](TImportForm& form) {
            EXPECT_TRUE(form.IsPdfMode());
            EXPECT_EQ(form.rdt_filename->text(), docx) << "the document's name, not its PDF's";
            EXPECT_EQ(form.PageTotal(), 2);
            EXPECT_TRUE(form.FileBook()->GetSheet(0)->GetPage(0)->FileName().startsWith(core::GetWorkPagesFolder()));
            form.rbt_ok->click();
        };
        core::TProject project;
        EXPECT_EQ(ShowImportForm(&project, m_host), 1);
        EXPECT_EQ(project.GetPageCount(), 2);
        EXPECT_EQ(m_record.calls, row.calls);
        EXPECT_FALSE(m_record.onWindowThread) << "the window's thread only waits";
        // The first four entries fix the order: the import dialog opens only after the progress
        // dialog has ended with 1. The progress text takes the name without its suffix, "Letter"
        // for Letter.docx.
        EXPECT_EQ(m_host.log.mid(0, 4),
            QStringList({ "choose", QStringLiteral("progress ") + text("LANG_CONVERT_FILE") + QStringLiteral("Letter"),
                "modal 1", "dialog" }));
    }
}

TEST_F(OfficeImportTest, CancelDuringTheWordConversionStopsItAndOpensNothing)
{
    useConverter(StandInConverter::Mode::SlowWord);
    // The converter posts this message from inside SaveAsToPDF, so the cancel meets a running
    // conversion without relying on timing.
    m_host.cancelOn = core::CM_PROGRESS_STEP;
    m_host.chosenFiles = { document("Slow.docx") };
    core::TProject project;
    EXPECT_EQ(ShowImportForm(&project, m_host), 0);
    EXPECT_EQ(
        m_record.calls, QStringList({ "install Orlanta LWM4 Printer", "word Slow.docx", "word stopped", "abort" }))
        << "stopped, and no print job tried after it";
    EXPECT_FALSE(m_host.log.contains(QStringLiteral("dialog")));
    EXPECT_EQ(QDir(core::GetWorkPagesFolder()).entryList({ "*.pdf" }, QDir::Files), QStringList())
        << "no half-written PDF is left";
}

// The program's progress dialog, whose runs drop the late reports of earlier ones.
class ProgressFormHost : public importtest::StandInImportHost {
public:
    // The base class would log the text; here it goes to the real form, so the test reads
    // displayText() instead of the log.
    void SetProgressText(const QString& text) override { progress.SetDisplayText(text); }
    platform::WindowHandle ProgressHandle() override { return progress.Handle(); }
    int ShowProgressModal() override { return progress.ShowModal(); }
    core::ui::TProgressForm progress;
};

TEST_F(OfficeImportTest, CancelledPrintJobIsAbortedAndItsLateEndIsDropped)
{
    ProgressFormHost host;
    ConverterRecord& record = m_record;
    const QByteArray pdf = m_pdf;
    // The last argument is `printEnds`: the job reports 10 and never its end, so only the cancel
    // can finish the run.
    host.officeConverter = [&record, pdf] {
        return std::make_unique<StandInConverter>(record, pdf, StandInConverter::Mode::Print, false);
    };
    host.chosenFiles = { document("Sheet.xlsx") };
    QTimer user;
    // Polls while the modal dialog runs its event loop. Waiting for the value 10 makes sure that
    // the print job has started and printWindow is set before the dialog is rejected.
    QObject::connect(&user, &QTimer::timeout, &host.progress, [&] {
        if (host.progress.isVisible() && host.progress.progress() == 10)
            host.progress.reject(); // the user cancels once the print job has reported
    });
    user.start(10);
    core::TProject project;
    EXPECT_EQ(ShowImportForm(&project, host), 0);
    user.stop();
    EXPECT_EQ(
        record.calls, QStringList({ "install Orlanta LWM4 Printer", "word Sheet.xlsx", "print Sheet.xlsx", "abort" }));
    EXPECT_EQ(host.progress.displayText(), text("LANG_CONVERT_FILE") + QStringLiteral("Sheet"));
    // With 0 the checks below would prove nothing about a late message, so the test ends here.
    ASSERT_NE(record.printWindow, 0u);
    EXPECT_FALSE(platform::PostMessage(record.printWindow, core::CM_PRINT_DONE, 1))
        << "the job's late end reaches no later run";
    // The form has taken a new handle since the run, which is why a message to the old one finds
    // no receiver.
    EXPECT_NE(host.progress.Handle(), record.printWindow);
    EXPECT_FALSE(host.log.contains(QStringLiteral("dialog")));
}

TEST_F(OfficeImportTest, OfficeDocumentWithoutAConverterIsRefusedWithAMessage)
{
    // The program's converter without LibreOffice.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent-office-tools");
    // The environment belongs to the whole process, so PATH is put back on leaving the test by
    // whatever way, before later tests look for programs.
    const auto restorePath = qScopeGuard([&path] { qputenv("PATH", path); });
    m_host.chosenFiles = { document("Talk.pptx") };
    core::TProject project;
    EXPECT_EQ(ShowImportForm(&project, m_host), 0);
    // The log is compared whole: neither the progress dialog nor the import dialog may appear
    // beside the message.
    EXPECT_EQ(m_host.log, QStringList({ "choose", QStringLiteral("message ") + text("LANG_OFFICE_UNAVAILABLE") }));
}

// Without LibreOffice the message tells the user what to install: the Debian packages of LibreOffice's word
// processor, spreadsheet and presentation, and Ghostscript, which Excel and PowerPoint documents also need.
TEST_F(OfficeImportTest, MessageWithoutAConverterNamesThePackagesToInstall)
{
    const QString message = text("LANG_OFFICE_UNAVAILABLE");
    for (const char* package : { "libreoffice-writer", "libreoffice-calc", "libreoffice-impress", "ghostscript" })
        EXPECT_TRUE(message.contains(QLatin1String(package)))
            << package << " is not named in: " << message.toStdString();
}

// A quick import keeps what publishing needs to complete the book inside the work folder, which a package
// holds: the PDF made from the document under its own name, and name.dat naming it from the work folder.
TEST_F(OfficeImportTest, QuickImportKeepsItsJobInTheWorkFolder)
{
    useConverter(StandInConverter::Mode::Word);
    const QString pdf = threePagePdf();
    struct Row {
        const char* name;
        QString chosen;
        QString keptPattern; // the file name.dat names, relative to the work folder
    };
    // The converted PDF gets the document's base name plus 36 hex digits and hyphens in braces. A
    // chosen PDF is named by its own path, escaped because dots and other characters in it would
    // act as pattern signs.
    const Row rows[] = {
        { "Office document", document("Letter.docx"),
            QStringLiteral("^files/other/Letter_\\{[0-9a-fA-F-]{36}\\}\\.pdf$") },
        { "PDF", pdf, QStringLiteral("^") + QRegularExpression::escape(pdf) + QStringLiteral("$") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_host.chosenFiles = { row.chosen };
        m_host.onDialog = [](TImportForm& form) {
            ASSERT_TRUE(form.rck_quick->isEnabled());
            form.rck_quick->setChecked(true);
            form.rbt_ok->click();
        };
        core::TProject project;
        EXPECT_EQ(ShowImportForm(&project, m_host), 1);
        EXPECT_TRUE(project.IsQuick());
        EXPECT_EQ(project.QuickFile(), row.chosen);
        EXPECT_GT(project.GetPageCount(), 0);
        TFileBook saved;
        saved.LoadFromFile(core::GetQuickImportDatPath());
        ASSERT_EQ(saved.Count(), 1);
        const QString named = saved.GetSheet(0)->GetPage(0)->FileName();
        EXPECT_TRUE(QRegularExpression(row.keptPattern).match(named).hasMatch()) << named.toStdString();
        // absoluteFilePath() joins a relative name to the work folder and gives an absolute one
        // back unchanged, so the same line serves both rows.
        const QString kept = QDir(core::GetWorkFolder(true)).absoluteFilePath(named);
        EXPECT_EQ(importtest::ReadText(kept).left(5), QStringLiteral("%PDF-"));
        EXPECT_EQ(QDir(core::GetWorkPagesFolder()).entryList({ "*_temp.pdf" }, QDir::Files), QStringList())
            << "moved, not copied";
    }
}

} // namespace
} // namespace import::ui

/*
 * Runs a whole publication from the dialog to its end, with the user and the outputs played by
 * callbacks. The host's form callback fills in the dialog and clicks OK, a worker thread then
 * calls the scripted routines under the progress dialog, and the outcome leads to the output
 * dialog, the FTP upload or a message. The tests read the order of these steps from the host's
 * log. The entry functions return 1 for a finished publication and 2 for one that was cancelled or
 * failed.
 */
#include "publish/ui/publishrun.h"

#include "core/config/appconfig.h"
#include "core/config/textxml.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "core/uilanguage.h"
#include "publish/publisherror.h"
#include "publish/publishroutines.h"
#include "publish/ui/publishform.h"
#include "publishuitestkit.h"
#include "standinpublishhost.h"

#include "support/testsandbox.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QThread>
#include <QTimer>

#include <atomic>

#include <gtest/gtest.h>

namespace publishuitest {
namespace {

using publish::PublishContext;
using publish::PublishRequest;

// Outputs whose behaviour each test chooses; what reached them is kept.
class ScriptedRoutines : public publish::PublishRoutines {
public:
    // One function serves both the HTML and the single-file output, so a test scripts them in the
    // same way.
    explicit ScriptedRoutines(std::function<void(PublishContext&)> html)
        : m_html(std::move(html))
    {
    }
    void HtmlPublishFiles(PublishContext& context) override { m_html(context); }
    void WriteCopyHtml(PublishContext&, bool) override { }
    void SWFPublishFiles(PublishContext& context) override { m_html(context); }
    void PublishBatchFiles(PublishContext& context) override
    {
        // Kept in a static because the routines object is made by the host's factory, out of the
        // test's reach.
        batchRequest = context.request;
        // Batch output goes straight to the output folder, unlike writeIndex, which writes to the
        // staging folder.
        QDir().mkpath(context.request.outputFolder + context.request.outputName + QStringLiteral("/a"));
        // Reports the second source as left out; value(1) gives an empty string instead of failing
        // when there are fewer than two.
        context.skipped.push_back({ context.request.sourceFiles.value(1), QStringLiteral("not a PDF") });
    }
    static inline PublishRequest batchRequest;

private:
    std::function<void(PublishContext&)> m_html;
};

class PublishRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        out = sandbox.root() + QStringLiteral("out/");
        QDir().mkpath(out);
        // The tests do not type a folder into the dialog; it takes this configured one, which is
        // why the expected paths start with it.
        core::SetConfigValue(QStringLiteral("Output"), out);
        // Runs while the dialog is open. It reads name and format at that moment, so a test may
        // change them between runs, and format comes after the name but before OK so that its
        // choices are part of the request.
        host.onPublishForm = [this](publish::ui::TPublishForm& form) {
            form.rdt_name->setText(name);
            if (format)
                format(form);
            form.rbt_ok->click();
        };
    }
    void outputs(std::function<void(PublishContext&)> html)
    {
        // The function is copied into the factory and again into each routines object, so it
        // outlives this call. Locals it captured by reference must still last until the
        // publication ends.
        host.routines = [html] { return std::make_unique<ScriptedRoutines>(html); };
    }
    QStringList recent() const
    {
        QStringList paths;
        // No recent list has been written before the first success, and that counts as an empty
        // one.
        if (!QFileInfo::exists(core::GetRecentPublishedPath()))
            return paths;
        core::TTextXml list;
        list.LoadFromFile(core::GetRecentPublishedPath());
        for (int i = 0; i < list.Count(); ++i)
            paths << list.Item(i)->Path;
        return paths;
    }
    QString text(const char* key) const { return core::GetLangConstant(QLatin1String(key)); }

    testsupport::TestSandbox sandbox;
    EnglishTexts english;
    QString out;
    QString name = QStringLiteral("Book");
    // Optional: left empty, the dialog keeps its own settings.
    std::function<void(publish::ui::TPublishForm&)> format;
    core::TProject project;
    StandInPublishHost host;
};

void writeIndex(PublishContext& context)
{
    // Only the staging folder is written. The file turns up under the output folder when the run
    // moves the finished publication there.
    QFile(context.stagingRoot + QStringLiteral("index.html")).open(QIODevice::WriteOnly);
}

TEST_F(PublishRunTest, ADonePublicationIsRecordedAndShownInTheOutputDialog)
{
    const struct {
        const char* what;
        // A pointer to member lets the table name the radio button before a form exists; it is
        // applied to the form once the dialog is open.
        QRadioButton* publish::ui::TPublishForm::*radio;
        const char* name;
        const char* shown;
        // An empty text means that outPath must come back empty, as for the single file. The HTML
        // rows expect folder and name without an extension, such as Book/Book.
        const char* outPath;
        bool zip;
        const char* archive; // the ZIP the dialog attaches to a mail
    } rows[] = {
        { "HTML", &publish::ui::TPublishForm::rrb_html, "Book", "Book/index.html", "Book/Book", false, "" },
        { "single file", &publish::ui::TPublishForm::rrb_swf, "Single", "Single/Single.swf", "", false, "" },
        { "HTML with its ZIP", &publish::ui::TPublishForm::rrb_html, "Zipped", "Zipped/index.html", "Zipped/Zipped",
            true, "Zipped/Zipped.zip" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        host.log.clear();
        name = QLatin1String(row.name);
        outputs(writeIndex);
        format = [&](publish::ui::TPublishForm& form) {
            (form.*row.radio)->click();
            form.rck_mobile->setChecked(false);
            form.rck_zip->setChecked(row.zip);
        };
        // Filled beforehand to show that the call clears the path where there is none to report.
        QString outPath = QStringLiteral("stale");
        EXPECT_EQ(publish::ui::PublishProject(project, host, false, outPath), 1);
        EXPECT_EQ(host.lastThread->Result(), publish::PublishResult::Done);
        EXPECT_TRUE(host.lastThread->isFinished());
        // The output dialog comes last, after the progress dialog has closed with 1, and the
        // archive is named only when a ZIP was asked for.
        EXPECT_EQ(host.log,
            QStringList({ "dialog", "dialog 1", QStringLiteral("progress ") + text("LANG_PUBLISH_FILE"), "modal 1",
                QStringLiteral("output ") + out + QLatin1String(row.shown)
                    + (*row.archive ? QStringLiteral(" + ") + out + QLatin1String(row.archive) : QString()) }));
        EXPECT_EQ(outPath, *row.outPath ? out + QLatin1String(row.outPath) : QString());
        EXPECT_TRUE(QFileInfo::exists(out + name + QStringLiteral("/index.html")));
        // The newest publication is first, so index 0 is the one from this row.
        EXPECT_EQ(recent().value(0), out + name);
    }
}

TEST_F(PublishRunTest, AFailureShowsItsMessageAndRecordsNothing)
{
    // The exception is thrown on the worker thread and has to arrive as a message: the text for
    // the key followed by the file name. The "detail" part is not shown to the user.
    outputs([](PublishContext&) {
        throw publish::PublishError(
            QStringLiteral("detail"), "LANG_PUBLISH_MISSING", QStringLiteral("other/index.html"));
    });
    QString outPath;
    EXPECT_EQ(publish::ui::PublishProject(project, host, false, outPath), 2);
    EXPECT_EQ(host.log,
        QStringList({ "dialog", "dialog 1", QStringLiteral("progress ") + text("LANG_PUBLISH_FILE"), "modal 1",
            QStringLiteral("message ") + text("LANG_PUBLISH_MISSING") + "other/index.html" }));
    EXPECT_EQ(outPath, QString());
    EXPECT_EQ(recent(), QStringList());
    // A failed run leaves no folder under the output folder, so the name stays free for the next
    // try.
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("Book")));
}

TEST_F(PublishRunTest, CancelStopsTheWorkerAndReturnsOnlyAfterItEnded)
{
    // Written by the worker and read by the test's thread, hence atomic.
    std::atomic<bool> started { false }, ended { false };
    outputs([&](PublishContext& context) {
        started = true;
        while (!context.Stopped())
            QThread::msleep(5);
        QThread::msleep(200); // a page in hand is finished first
        // Set before CheckStop, so the flag stands even though that call may leave the function.
        ended = true;
        context.CheckStop();
    });
    host.onProgress = [&](core::ui::TProgressForm& progress) {
        // A timer is used because blocking here would hold up the dialog. It cancels only once the
        // worker has started, so the test covers stopping work under way and not a cancel before
        // it.
        auto* poll = new QTimer(&progress);
        // The pointer is captured by value, as the local variable is gone when the timer first
        // fires.
        QObject::connect(poll, &QTimer::timeout, &progress, [&, poll] {
            if (!started)
                return;
            poll->stop();
            poll->deleteLater();
            progress.reject();
        });
        poll->start(5);
    };
    QString outPath;
    EXPECT_EQ(publish::ui::PublishProject(project, host, false, outPath), 2);
    EXPECT_TRUE(ended) << "returned before the worker ended";
    EXPECT_TRUE(host.lastThread->isFinished());
    EXPECT_EQ(host.lastThread->Result(), publish::PublishResult::Cancelled);
    EXPECT_EQ(host.log.last(), QStringLiteral("modal 2"));
    EXPECT_EQ(recent(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("Book")));
}

TEST_F(PublishRunTest, ACancelledDialogStartsNothing)
{
    // With no callback nobody presses OK, and the host reports the dialog as cancelled with 2.
    host.onPublishForm = {};
    QString outPath;
    EXPECT_EQ(publish::ui::PublishProject(project, host, false, outPath), 2);
    EXPECT_EQ(host.log, QStringList({ "dialog", "dialog 2" }));
    // No worker thread was created.
    EXPECT_EQ(host.lastThread, nullptr);
}

TEST_F(PublishRunTest, ABatchHandsOverItsRowsAndShowsItsFolder)
{
    outputs(writeIndex);
    project.SetPageWidth(700);
    // Text files are listed without a page count, so their range stays "all" as the request below
    // expects.
    const QString pdf = sandbox.writeFile(QStringLiteral("a.txt"), "a document of another kind");
    const QString pdf2 = sandbox.writeFile(QStringLiteral("b.txt"), "another");
    format = [&](publish::ui::TPublishForm& form) {
        ASSERT_TRUE(form.AddFiles({ pdf, pdf2 }));
        form.rck_zip->setChecked(true);
    };
    name = QStringLiteral("Books");
    QString outPath;
    EXPECT_EQ(publish::ui::PublishBatch(&project, host, outPath), 1);
    const PublishRequest& request = ScriptedRoutines::batchRequest;
    EXPECT_TRUE(request.batch);
    EXPECT_TRUE(request.zip);
    EXPECT_EQ(request.sourceFiles, QStringList({ pdf, pdf2 }));
    EXPECT_EQ(request.pageRanges, QStringList({ "all", "all" }));
    EXPECT_EQ(request.passwords, QStringList({ "", "" }));
    ASSERT_GE(host.log.size(), 2);
    // The entry before the last one: b.txt, which the scripted batch reported as skipped, together
    // with its reason.
    EXPECT_EQ(host.log.value(host.log.size() - 2),
        QStringLiteral("message ") + text("LANG_BATCH_SKIPPED") + u'\n' + pdf2 + QStringLiteral(": not a PDF"))
        << "the sources left out are named before the output dialog";
    EXPECT_EQ(host.log.last(), QStringLiteral("output ") + out + QStringLiteral("Books/"));
    EXPECT_EQ(outPath, out + QStringLiteral("Books/Books"));
    EXPECT_EQ(recent(), QStringList({ out + QStringLiteral("Books") }));
}

TEST_F(PublishRunTest, AnUploadGoesThroughTheFtpDialogsWithThePublicationsFolder)
{
    outputs(writeIndex);
    format = [](publish::ui::TPublishForm& form) {
        form.rck_mobile->setChecked(false);
        form.rck_ftp->setChecked(true);
        form.rck_delete->setChecked(true);
    };
    QString outPath;
    // The login comes before the worker starts, so a cancel there ends the run with 2 and no
    // thread. This has to be checked first, since the second run creates one.
    host.ftp.loginResult = 2;
    EXPECT_EQ(publish::ui::PublishProject(project, host, false, outPath), 2);
    EXPECT_EQ(host.log, QStringList({ "dialog", "dialog 1", "ftp login" }));
    EXPECT_EQ(host.lastThread, nullptr) << "a cancelled login publishes nothing";

    host.log.clear();
    host.ftp.loginResult = 1;
    EXPECT_EQ(publish::ui::PublishProject(project, host, false, outPath), 1);
    // The upload gets the publication's folder with its closing separator, and the two flags
    // follow the dialog: no ZIP, delete afterwards.
    EXPECT_EQ(host.log.last(), QStringLiteral("ftp upload ") + out + QStringLiteral("Book/ zip 0 delete 1"));
    EXPECT_FALSE(host.log.join(u' ').contains(QStringLiteral("output "))) << "no output dialog after an upload";
}

} // namespace
} // namespace publishuitest

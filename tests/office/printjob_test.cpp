#include "spoolmint/printjob.h"

#include "core/ui/progressform.h"
#include "core/workermessages.h"
#include "office/officekit.h"
#include "platform/registry.h"
#include "spoolmint/printerstore.h"
#include "support/testpdf.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace officetest;

namespace {

// Jobs through the real print handler, with soffice and the port monitor standing in: fast, and the watcher
// sees exactly what the monitor reports.
class PrintJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The same PDF serves as the converted document and as the monitor's output, so a finished
        // job can be checked by comparing bytes.
        pdf = importtest::WriteFile(sandbox.root() + QStringLiteral("made.pdf"),
            importtest::BuildPdf({ { 612, 792, 0, QStringLiteral("Printed page") } }));
        WriteFakeSoffice(tools, pdf);
        WriteRecordingTools(tools,
            { QStringLiteral("lp"), QStringLiteral("lpr"), QStringLiteral("lpadmin"), QStringLiteral("lpoptions") });
        ASSERT_EQ(spoolmint::InstallPrinter2(QStringLiteral("Orlanta LWM4 Printer")), 0);
        // The size matters: the monitor's counts are measured against these 1000 bytes, so a count
        // of 500 would be 50 percent.
        source = sandbox.writeFile(QStringLiteral("docs/Sheet.xlsx"), QByteArray(1000, 'x'));
        output = sandbox.root() + QStringLiteral("out/job.pdf");
        QDir().mkpath(QFileInfo(output).path());
    }
    void TearDown() override
    {
        // The job is stopped before the sandbox goes, since a test may end with its monitor still
        // running. The stall limit is not part of the fixture and would carry over into the next
        // test, so it is set again here.
        spoolmint::AbortConvertDoctoPDF();
        spoolmint::SetStallLimitMs(10 * 60 * 1000);
    }
    QString monitor(bool finishes)
    {
        // A script of its own each time: bash reads a running script as it goes.
        const QString program
            = WriteFakeMonitor(sandbox.root() + QStringLiteral("monitor%1.sh").arg(++monitors), pdf, finishes);
        UseMonitor(program);
        return program;
    }
    QString outPutFilePath() const
    {
        // The registry value that names a job's output file. It has to be empty again after an
        // abort.
        return platform::RegReadString(platform::RegistryRoot::CurrentUser, QStringLiteral("Software\\OrlPrinter\\app"),
            QStringLiteral("OutPutFilePath"));
    }

    // The order of these members counts: `tools` is built from the sandbox and `path` from
    // `tools`. Destruction runs backwards, so PATH is restored before the sandbox is removed.
    testsupport::TestSandbox sandbox;
    QString tools = sandbox.root() + QStringLiteral("tools");
    PathOverride path { tools };
    int monitors = 0;
    QString pdf;
    QString source;
    QString output;
};

int count(const MessageLog& log, unsigned msg)
{
    return int(std::count_if(log.messages.begin(), log.messages.end(), [msg](auto m) { return m.first == msg; }));
}

TEST_F(PrintJob, ProgressNeverFallsThenOneHundredThenExactlyOneDone)
{
    monitor(true);
    MessageLog log;
    ASSERT_EQ(spoolmint::ConvertDoctoPDF(source, output, log.handle()), 0);
    ASSERT_TRUE(log.WaitForDone(30000));
    QTest::qWait(1200); // nothing may follow the end
    ASSERT_GE(log.messages.size(), 3u);
    int last = 0;
    // The last two messages are left out because they are the 100 and the DONE checked below.
    // Adding 2 to the index, rather than subtracting it from the unsigned size, can't wrap.
    for (size_t i = 0; i + 2 < log.messages.size(); ++i) {
        EXPECT_EQ(log.messages[i].first, core::CM_PRINT_PROGRESS);
        EXPECT_GE(log.messages[i].second, last);
        EXPECT_LE(log.messages[i].second, 98);
        last = log.messages[i].second;
    }
    EXPECT_GT(last, 0); // the monitor's counts were seen (expected size 1000 bytes)
    EXPECT_EQ(log.messages[log.messages.size() - 2], std::make_pair(core::CM_PRINT_PROGRESS, 100));
    EXPECT_EQ(log.messages.back().first, core::CM_PRINT_DONE);
    EXPECT_EQ(count(log, core::CM_PRINT_DONE), 1);
    // The output is complete under its final name, and the partial file beside it is gone.
    EXPECT_EQ(testsupport::ReadFile(output), testsupport::ReadFile(pdf));
    EXPECT_FALSE(QFileInfo::exists(spoolmint::PartialOutputPath(output)));
    EXPECT_TRUE(RecordedRuns(tools).isEmpty()) << "the system's spooler is never asked";
}

TEST_F(PrintJob, WithoutAWindowTheJobRunsSilently)
{
    monitor(true);
    // This log's handle is given to nobody, so it would catch messages sent to a window other than
    // the job's own.
    MessageLog bystander;
    ASSERT_EQ(spoolmint::ConvertDoctoPDF(source, output, 0), 0);
    // Without a window there is no DONE to wait for, so the file itself is polled, for at most 200
    // x 100 ms = 20 s.
    for (int i = 0; i < 200 && !QFileInfo::exists(output); ++i)
        QTest::qWait(100);
    EXPECT_EQ(testsupport::ReadFile(output), testsupport::ReadFile(pdf));
    QTest::qWait(600);
    EXPECT_TRUE(bystander.messages.empty());
}

TEST_F(PrintJob, DocumentsWithoutAPrintHandlerAreRefused)
{
    monitor(true);
    MessageLog log;
    const QString text = sandbox.writeFile(QStringLiteral("docs/notes.txt"), "plain");
    EXPECT_EQ(spoolmint::ConvertDoctoPDF(text, output, log.handle()), -1);
    EXPECT_EQ(
        spoolmint::ConvertDoctoPDF(sandbox.writeFile(QStringLiteral("docs/a.docm"), "x"), output, log.handle()), -1);
    // The source is fine here; the empty output path alone causes the refusal.
    EXPECT_EQ(spoolmint::ConvertDoctoPDF(source, QString(), log.handle()), -1);
    {
        // The whole PATH is now the tools folder, which has a soffice but no gs.
        PathOverride noGhostscript(tools, true);
        EXPECT_EQ(spoolmint::ConvertDoctoPDF(source, output, log.handle()), -1);
    }
    // A message posted by mistake would arrive only through the event loop, so it gets time to do
    // so before the log is checked.
    QTest::qWait(700);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_FALSE(QFileInfo::exists(output));
}

TEST_F(PrintJob, AMonitorThatNeverCompletesIsKilledAtTheStallLimit)
{
    const QString program = monitor(false);
    // Far below the 30 s wait that follows, so the stall limit ends the job and not the test's own
    // timeout.
    spoolmint::SetStallLimitMs(2500);
    MessageLog log;
    ASSERT_EQ(spoolmint::ConvertDoctoPDF(source, output, log.handle()), 0);
    ASSERT_TRUE(log.WaitForDone(30000));
    EXPECT_EQ(count(log, core::CM_PRINT_DONE), 1);
    // A killed job still sends its DONE but never the 100, so DONE alone does not mean that an
    // output exists.
    for (const auto& [msg, percent] : log.messages)
        if (msg == core::CM_PRINT_PROGRESS)
            EXPECT_LE(percent, 98);
    EXPECT_FALSE(QFileInfo::exists(output));
    // The script path lies in this test's sandbox and is numbered, so it matches this monitor and
    // not one of another job.
    EXPECT_EQ(ProcessesMatchingAfter(program, 5000), QStringList());
}

TEST_F(PrintJob, ASecondJobStopsTheFirstAndWaitsForItsWatcher)
{
    const QString program = monitor(false);
    MessageLog first;
    ASSERT_EQ(spoolmint::ConvertDoctoPDF(source, output, first.handle()), 0);
    // Gives the first job time to get going, so that the second call meets a running one.
    QTest::qWait(1500);
    const QString secondOutput = sandbox.root() + QStringLiteral("out/second.pdf");
    // The second job gets a script with a new number, so `program` still names only the first
    // job's monitor.
    monitor(true);
    MessageLog second;
    ASSERT_EQ(spoolmint::ConvertDoctoPDF(source, secondOutput, second.handle()), 0);
    // The first job's watcher has ended before the call returned: its DONE is already on its way.
    QCoreApplication::processEvents();
    EXPECT_EQ(count(first, core::CM_PRINT_DONE), 1);
    EXPECT_EQ(ProcessesMatchingAfter(program, 5000), QStringList());
    ASSERT_TRUE(second.WaitForDone(30000));
    EXPECT_TRUE(QFileInfo::exists(secondOutput));
    EXPECT_FALSE(QFileInfo::exists(output));
    // Counted again after the second job has ended, to show that the first log got no further
    // DONE.
    EXPECT_EQ(count(first, core::CM_PRINT_DONE), 1);
}

TEST_F(PrintJob, AbortLeavesNothingAndALaterDialogRunIsNotEndedByTheOldJob)
{
    const QString program = monitor(false);
    core::ui::TProgressForm form;
    // The handle is kept from before the first run, as the job goes on posting to it. The second
    // run asks the form for its handle anew.
    const platform::WindowHandle oldRun = form.Handle();
    ASSERT_EQ(spoolmint::ConvertDoctoPDF(source, output, oldRun), 0);
    QTimer::singleShot(1500, &form, [&] { platform::PostMessage(oldRun, core::CM_PROGRESS_CANCEL); });
    // ShowModal gives 2 for a cancelled run and 1 for a finished one.
    ASSERT_EQ(form.ShowModal(), 2);
    EXPECT_EQ(spoolmint::AbortConvertDoctoPDF(), 0);
    EXPECT_EQ(ProcessesMatchingAfter(program, 5000), QStringList());
    EXPECT_FALSE(QFileInfo::exists(output));
    EXPECT_FALSE(QFileInfo::exists(spoolmint::PartialOutputPath(output)));
    EXPECT_TRUE(outPutFilePath().isEmpty());

    // The next run ends only by its own message, whatever the old job still delivers.
    QTimer::singleShot(1200, &form, [&] {
        form.grab().save(QStringLiteral(PAGEWING_TEST_SCREENSHOTS) + QStringLiteral("printjob-progress.png"));
        platform::PostMessage(form.Handle(), core::CM_PUBLISH_FINISH);
    });
    // A leftover message of the old job must not end this run. The 1 has to come from the
    // CM_PUBLISH_FINISH posted after 1.2 s.
    EXPECT_EQ(form.ShowModal(), 1);
}

} // namespace

/*
 * Tests the video output, from its arithmetic up to whole publications. Two table tests check the
 * duration and size helpers; the fixture then publishes a sample project on a worker thread, with
 * a shell script in place of the converter. The script leaves its arguments and a copy of the
 * staged book in the sandbox, where they can be read after the run. Failed and cancelled runs must
 * leave the earlier publication as it was and no staging folder behind.
 */
#include "core/project/project.h"
#include "projectfixture.h"
#include "publish/outputs/video.h"
#include "publish/publishcontext.h"
#include "publish/publishthread.h"
#include "publishfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSize>
#include <QThread>

#include <csignal>
#include <sys/stat.h>

namespace publishtest {
namespace {

using publish::PublishFormat;
using publish::PublishRequest;
using publish::PublishResult;
using publish::TPublishThread;

TEST(VideoOptions, DurationIsPagesTimesDelayRoundedHalfToEvenAndNeverEmpty)
{
    struct Row {
        int pages;
        double delay;
        qint64 micro;
    };
    // Microseconds, in whole seconds: 5 x 2.5 = 12.5 goes to the even 12, and 7 x 2.5 = 17.5 to
    // the even 18. A delay of zero or less counts as 3 seconds a page, so 4 pages at -1 give 12
    // seconds. One page at 0.4 would round to 0 and is raised to 1 second; no pages stay at 0.
    const Row rows[] = { { 12, 2.5, 30000000 }, { 5, 2.5, 12000000 }, { 7, 2.5, 18000000 }, { 10, 0, 30000000 },
        { 4, -1, 12000000 }, { 0, 3, 0 }, { 1, 0.4, 1000000 }, { 1, 0.5, 1000000 } };
    for (const Row& row : rows)
        EXPECT_EQ(publish::VideoDuration(row.pages, row.delay), row.micro) << row.pages << " x " << row.delay;
}

TEST(VideoOptions, SizeTextsSplitAtEitherX)
{
    struct Row {
        const char* text;
        bool valid;
        int width, height;
    };
    // The limits are tried from both sides: 16 and 7680 pass, 15 and 7681 do not. Rejected rows
    // give no numbers, since the outputs are compared for valid texts alone.
    const Row rows[] = { { "640x480", true, 640, 480 }, { "640X480", true, 640, 480 }, { "16x7680", true, 16, 7680 },
        { "15x480", false }, { "640x7681", false }, { "640", false }, { "axb", false }, { "640x480x2", false },
        { "", false }, { "-640x480", false } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        int width = 0, height = 0;
        EXPECT_EQ(publish::ParseVideoSize(QLatin1String(row.text), width, height), row.valid);
        if (row.valid)
            EXPECT_EQ(QSize(width, height), QSize(row.width, row.height));
    }
}

class VideoOutputTest : public PublishTest {
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        sample = importtest::BuildSampleProject(path(QStringLiteral("outside/")), QString());
        // Lies in the folder that the tests publish to, so that a failed run can be seen to have
        // left it alone.
        m_sandbox.writeFile(QStringLiteral("out/demo/earlier.txt"), "an earlier publication");
    }
    // A stand-in converter: a shell script that notes its arguments and the staged book, then does `body`.
    QString converter(const QByteArray& body)
    {
        // Arguments and book are saved before the body runs, so a body that fails still leaves
        // them; the book's own folder is gone after the run. The body stands last, so its exit
        // status is the converter's.
        const QString script = m_sandbox.writeFile(QStringLiteral("Clipvane.sh"),
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + QFile::encodeName(path(QStringLiteral("args"))) + "\"\n"
                + "cp \"$(dirname \"$1\")/book.xml\" \"" + QFile::encodeName(path(QStringLiteral("book.xml"))) + "\"\n"
                + body);
        ::chmod(QFile::encodeName(script).constData(), 0755);
        return script;
    }
    PublishRequest video(const QString& script)
    {
        PublishRequest asked = request(QStringLiteral("demo"), PublishFormat::Video);
        asked.videoConverter = script;
        asked.videoFormatId = 1004;
        asked.videoExtension = QStringLiteral("mp4");
        // The capital X shows whether the size text reaches the converter unchanged.
        asked.videoSize = QStringLiteral("64X48");
        return asked;
    }
    // Waits for the worker to end, so that its result, the sink's lists and the script's files can
    // be read without a race. The thread stays in the fixture for its error text and context.
    PublishResult run(const PublishRequest& asked)
    {
        thread = std::make_shared<TPublishThread>(*sample.project, asked, sink);
        thread->start();
        thread->wait();
        return thread->Result();
    }
    QStringList arguments() const
    {
        return QString::fromUtf8(testsupport::ReadFile(path(QStringLiteral("args")))).split(u'\n', Qt::SkipEmptyParts);
    }
    // A half-written demo.mp4 would show up here as a second key beside the file from SetUp.
    void expectOutputUntouched()
    {
        EXPECT_EQ(TreeOf(path(QStringLiteral("out/demo/"))).keys(), QStringList({ "earlier.txt" }));
        EXPECT_EQ(StagingFoldersIn(m_sandbox.tempFolder()), QStringList());
    }

    importtest::SampleProject sample;
    testsupport::RecordingSink sink;
    std::shared_ptr<TPublishThread> thread;
};

TEST_F(VideoOutputTest, TheConverterGetsTheSlideShowBookAndItsVideoIsPublished)
{
    sample.project->SetDurationPlay(0); // the project's default: no delay at all
    // The fifth argument is the video's path without a suffix, so the script adds .mp4 itself.
    const PublishResult result = run(video(converter("printf video > \"$5.mp4\"\n")));
    ASSERT_EQ(result, PublishResult::Done) << thread->ErrorText().toStdString();
    const QStringList args = arguments();
    ASSERT_EQ(args.size(), 5);
    EXPECT_TRUE(args[0].endsWith(QStringLiteral("/book.swf")));
    EXPECT_EQ(args[1], QStringLiteral("1004"));
    EXPECT_EQ(args[2], QStringLiteral("64X48")); // as chosen
    // The delay of 0 counts as 3 seconds: 4 pages would give 12000000.
    EXPECT_EQ(args[3], QString::number(qint64(sample.project->GetPageCount()) * 3 * 1000000));
    EXPECT_TRUE(args[4].endsWith(QStringLiteral("/demo")));
    const QByteArray book = testsupport::ReadFile(path(QStringLiteral("book.xml")));
    EXPECT_TRUE(book.contains("slidestart=\"true\""));
    EXPECT_FALSE(book.contains("sliderepeat=\"true\""));
    EXPECT_EQ(testsupport::ReadFile(path(QStringLiteral("out/demo/demo.mp4"))), "video");
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(args[0]).path())) << "the converter's folder is gone";
    EXPECT_FALSE(thread->Context().project->IsAutoPlay()) << "the settings are back";
    EXPECT_TRUE(sink.texts.contains(Texts({ "LANG_VIDEO_CONVERT" }).first()));
}

TEST_F(VideoOutputTest, AConverterThatFailsFailsThePublication)
{
    struct Row {
        const char* what;
        QByteArray body;
    };
    // Exit status alone does not decide: a script that ends with 0 still fails the publication
    // when it leaves no video or an empty one. The first row leaves a partial video, which must
    // not reach the output folder.
    const Row rows[] = {
        { "exit 1", "echo 'no encoder' >&2\nprintf half > \"$5.mp4\"\nexit 1\n" },
        { "success without a file", "exit 0\n" },
        { "an empty file", ": > \"$5.mp4\"\n" },
        { "killed", "kill -9 $$\n" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(run(video(converter(row.body))), PublishResult::Failed);
        expectOutputUntouched();
    }
    // Here no process can be started at all, which has to end as Failed too.
    PublishRequest missing = video(path(QStringLiteral("no-such-converter")));
    EXPECT_EQ(run(missing), PublishResult::Failed);
    expectOutputUntouched();
}

TEST_F(VideoOutputTest, CancelStopsTheConverterBeforeItsFolderGoes)
{
    const QString pidFile = path(QStringLiteral("pid"));
    const QString seen = path(QStringLiteral("seen"));
    // On TERM the script lists its book's folder, which shows that the folder still stood at that
    // moment. The pid is written after the trap is set, so once it can be read the trap is in
    // place. The sleeps are short because a shell runs a trap only when its current command has
    // ended.
    const QByteArray body = "trap 'ls \"$(dirname \"$1\")\" > \"" + QFile::encodeName(seen) + "\"; exit 3' TERM\n"
        + "echo $$ > \"" + QFile::encodeName(pidFile) + "\"\nwhile :; do sleep 0.05; done\n";
    thread = std::make_shared<TPublishThread>(*sample.project, video(converter(body)), sink);
    thread->start();
    QElapsedTimer clock;
    clock.start();
    // The size is polled because the redirection creates the file empty before echo fills it.
    while (!QFileInfo(pidFile).size() && clock.elapsed() < 60000)
        QThread::msleep(20);
    ASSERT_GT(QFileInfo(pidFile).size(), 0) << "the converter never started";
    thread->Stop();
    thread->wait();
    EXPECT_EQ(thread->Result(), PublishResult::Cancelled);
    const pid_t pid = testsupport::ReadFile(pidFile).trimmed().toInt();
    // Signal 0 only asks whether the process exists. A zombie would still be found, so this also
    // shows that the converter was waited for.
    EXPECT_NE(::kill(pid, 0), 0) << "the converter still runs";
    // It was asked to stop while its book still lay there.
    EXPECT_TRUE(testsupport::ReadFile(seen).contains("book.xml"));
    expectOutputUntouched();
    EXPECT_FALSE(thread->Context().project->IsAutoPlay());
}

} // namespace
} // namespace publishtest

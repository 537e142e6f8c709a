#include "core/project/project.h"
#include "platform/processrunner.h"
#include "projectfixture.h"
#include "publish/publishroutines.h"
#include "publish/publishthread.h"
#include "support/recordingsink.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

namespace {

using publish::PublishFormat;
using publish::PublishRequest;
using publish::PublishResult;

const QString Converter = testsupport::ProgramFolder() + QStringLiteral("Clipvane.exe");

struct Probe {
    QString codec;
    QString size;
    double seconds = 0;
    QString audio;
};

Probe probe(const QString& video)
{
    platform::ProcessRun run;
    run.program = QStringLiteral("ffprobe");
    run.arguments = { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
        QStringLiteral("stream=codec_type,codec_name,width,height:format=duration"), QStringLiteral("-of"),
        QStringLiteral("compact=p=0"), video };
    run.plainLineEnds = true;
    Probe found;
    // One line a stream ("codec_name=h264|codec_type=video|width=..."), then the format's.
    for (const QByteArray& line : platform::RunAndCapture(run).output.split('\n')) {
        QMap<QString, QString> fields;
        for (const QString& field : QString::fromUtf8(line.trimmed()).split(u'|'))
            fields.insert(field.section(u'=', 0, 0), field.section(u'=', 1));
        if (fields.value(QStringLiteral("codec_type")) == QLatin1String("video")) {
            found.codec = fields.value(QStringLiteral("codec_name"));
            found.size = fields.value(QStringLiteral("width")) + u'x' + fields.value(QStringLiteral("height"));
        } else if (fields.value(QStringLiteral("codec_type")) == QLatin1String("audio")) {
            found.audio = fields.value(QStringLiteral("codec_name"));
        } else if (fields.contains(QStringLiteral("duration"))) {
            found.seconds = fields.value(QStringLiteral("duration")).toDouble();
        }
    }
    return found;
}

class ClipvaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample = importtest::BuildPlainProject(sandbox.root() + QStringLiteral("outside/"), QString(), 10);
        sample.project->SetDurationPlay(0.5);
    }
    PublishResult publishVideo(int id, const QString& extension, const QString& size)
    {
        PublishRequest request;
        request.outputFolder = sandbox.root() + QStringLiteral("out/");
        request.outputName = QStringLiteral("my.book");
        request.format = PublishFormat::Video;
        request.videoFormatId = id;
        request.videoExtension = extension;
        request.videoSize = size;
        thread = std::make_shared<publish::TPublishThread>(*sample.project, request, sink);
        thread->start();
        thread->wait();
        return thread->Result();
    }
    QString video(const QString& extension) const
    {
        return sandbox.root() + QStringLiteral("out/my.book/my.book.") + extension;
    }

    testsupport::TestSandbox sandbox;
    importtest::SampleProject sample;
    testsupport::RecordingSink sink;
    std::shared_ptr<publish::TPublishThread> thread;
};

TEST_F(ClipvaneTest, ThePublishedVideoHasTheProfilesCodecSizeAndDuration)
{
    struct Row {
        int id;
        const char* extension;
        const char* size;
        const char* codec;
        const char* shown;
    };
    const Row rows[] = {
        { 1004, "mp4", "640x480", "h264", "640x480" },
        { 1005, "webm", "320X240", "vp9", "320x240" },
        { 1004, "mp4", "595x842", "h264", "596x842" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        ASSERT_EQ(publishVideo(row.id, QLatin1String(row.extension), QLatin1String(row.size)), PublishResult::Done)
            << thread->ErrorText().toStdString();
        const Probe found = probe(video(QLatin1String(row.extension)));
        EXPECT_EQ(found.codec, QLatin1String(row.codec));
        EXPECT_EQ(found.size, QLatin1String(row.shown));
        EXPECT_NEAR(found.seconds, 5.0, 0.041); // 10 pages x 0.5 s, within one frame
        QFile::remove(video(QLatin1String(row.extension)));
    }
}

TEST_F(ClipvaneTest, MusicIsAddedAndABookWithoutDelayTakesThreeSecondsAPage)
{
    sample.project->SetDurationPlay(0);
    const QString music = sandbox.root() + QStringLiteral("outside/tone.mp3");
    QDir().mkpath(QFileInfo(music).path());
    platform::ProcessRun tone;
    tone.program = QStringLiteral("ffmpeg");
    tone.arguments = { QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
        QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=frequency=440:duration=2"), music };
    ASSERT_TRUE(platform::RunAndCapture(tone).succeeded());
    sample.project->SetUseBackSound(true);
    sample.project->Playlist()->AddMusic()->Setsrc(music);
    ASSERT_EQ(publishVideo(1004, QStringLiteral("mp4"), QStringLiteral("64x48")), PublishResult::Done)
        << thread->ErrorText().toStdString();
    const Probe found = probe(video(QStringLiteral("mp4")));
    EXPECT_EQ(found.audio, QStringLiteral("aac"));
    EXPECT_NEAR(found.seconds, 30.0, 0.05);
}

TEST_F(ClipvaneTest, ArgumentsItCannotUseEndItWithExitTwo)
{
    ASSERT_EQ(publishVideo(1004, QStringLiteral("mp4"), QStringLiteral("64x48")), PublishResult::Done);
    const QString book = sandbox.root() + QStringLiteral("book/");
    QDir().mkpath(book);
    sandbox.writeFile(QStringLiteral("book/book.xml"), "<book/>");
    const QString movie = book + QStringLiteral("book.swf");
    const QString target = sandbox.root() + QStringLiteral("video");
    struct Row {
        const char* what;
        QStringList arguments;
    };
    const Row rows[] = {
        { "four arguments", { movie, "1004", "64x48", "1000000" } },
        { "no book beside the movie", { sandbox.root() + "elsewhere/book.swf", "1004", "64x48", "1000000", target } },
        { "an unknown profile", { movie, "77", "64x48", "1000000", target } },
        { "a size without x", { movie, "1004", "6448", "1000000", target } },
        { "a side too small", { movie, "1004", "15x48", "1000000", target } },
        { "a side too large", { movie, "1004", "7681x48", "1000000", target } },
        { "no duration", { movie, "1004", "64x48", "0", target } },
        { "more than a day", { movie, "1004", "64x48", "86400000001", target } },
        { "a target in no folder", { movie, "1004", "64x48", "1000000", sandbox.root() + "none/video" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        platform::ProcessRun run;
        run.program = Converter;
        run.arguments = row.arguments;
        run.standardError = platform::ProcessRun::Stderr::Separate;
        const platform::ProcessOutcome outcome = platform::RunAndCapture(run);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_TRUE(outcome.errorOutput.contains("Clipvane: "));
        EXPECT_EQ(QDir(sandbox.root()).entryList({ QStringLiteral("video*") }), QStringList());
    }
}

} // namespace

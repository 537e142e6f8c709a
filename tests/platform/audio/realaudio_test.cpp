/*
 * Plays a real generated MP3 through the audio library and judges playback by the positions it
 * reports. The callbacks append to local lists while waitFor runs the event loop, and the checks
 * read those lists afterwards. The library is set up first, then the file is loaded, given its
 * range and opened; release comes last, since the callbacks refer to locals of the test.
 */
#include "platform/audio/audiolibrary.h"
#include "platform/processrunner.h"

#include "support/testsandbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Returns on success and on timeout alike, so callers check the outcome themselves. Events are
// processed between checks, which lets queued callbacks run; a condition that is never true makes
// it a plain timed wait.
void waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

} // namespace

// Plays through the private sound server the test fixture starts (PULSE_SERVER); skipped without one.
TEST(RealAudio, AThreeSecondMp3PlaysItsPositionsAdvanceAndStopStops)
{
    const QString server = qEnvironmentVariable("PULSE_SERVER");
    // Dropping the five characters of "unix:" leaves the socket's path, which must exist.
    if (!server.startsWith(QLatin1String("unix:")) || !QFileInfo::exists(server.mid(5)))
        GTEST_SKIP() << "no private sound server";
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    testsupport::TestSandbox sandbox;
    // The space and the umlaut also test how the path is passed on.
    const QString mp3 = sandbox.root() + QStringLiteral("drei Sekunden ü.mp3");
    platform::ProcessRun run;
    run.program = QStringLiteral("ffmpeg");
    run.arguments = { "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-q:a", "9", "-y", mp3 };
    run.timeLimitMs = 60000;
    ASSERT_TRUE(platform::RunAndCapture(run).succeeded());

    platform::audio::ChooseMediaBackend();
    ASSERT_TRUE(platform::audio::AudioOutputAvailable()) << "the null sink is an output";
    auto library = platform::audio::CreateAudioLibrary();
    std::vector<qint64> positions;
    QStringList errors;
    ASSERT_TRUE(library->InitAudioPlayer(
        [&](qint64 microseconds) { positions.push_back(microseconds); }, [&](const QString& text) { errors << text; }));
    qint64 seconds = 0;
    ASSERT_TRUE(library->LoadAudioFile(mp3, seconds));
    EXPECT_EQ(seconds, 3);
    library->SetAudioVolume(64);
    library->SetStartEndTime(0, -1, 3, 3);
    ASSERT_TRUE(library->OpenAudioFile(mp3));
    // Positions are in microseconds, so 500000 is half a second.
    waitFor([&] { return !positions.empty() && positions.back() >= 500000; }, 10000);
    ASSERT_FALSE(positions.empty());
    EXPECT_GE(positions.back(), 500000) << "half a second played";
    EXPECT_LE(positions.back(), 3100000);

    library->StopAudio();
    // Gives reports already under way at the stop 300 ms to arrive before the last one is taken as
    // the mark; the next 800 ms must not go beyond it.
    waitFor([] { return false; }, 300);
    const qint64 stoppedAt = positions.back();
    waitFor([] { return false; }, 800);
    EXPECT_LE(positions.back(), stoppedAt) << "no position advances after Stop";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    library->ReleaseAudioPlayer();
}

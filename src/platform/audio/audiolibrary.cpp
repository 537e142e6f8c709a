/*
 * Plays audio through Qt Multimedia and measures its length with ffprobe. Playback needs
 * InitAudioPlayer first, which builds the player and its output; OpenAudioFile then feeds the
 * player from a file kept open here, beginning at the stored start time. Measuring runs a separate
 * process and needs no player, so it works without an audio output.
 */
#include "platform/audio/audiolibrary.h"

#include "platform/processrunner.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QFile>
#include <QMediaPlayer>
#include <QUrl>

#include <cmath>

namespace platform::audio {

namespace {

qint64 halfEven(double value)
{
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff != 0.5)
        return qint64(diff < 0.5 ? lower : lower + 1);
    return std::fmod(lower, 2.0) == 0.0 ? qint64(lower) : qint64(lower) + 1;
}

class QtAudioLibrary : public AudioLibrary {
public:
    ~QtAudioLibrary() override { ReleaseAudioPlayer(); }

    bool InitAudioPlayer(PositionReport position, ErrorReport error) override
    {
        if (!AudioOutputAvailable())
            return false;
        m_output = std::make_unique<QAudioOutput>();
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(m_output.get());
        // The player is also the context object, so the connection ends with it. Qt reports
        // milliseconds; the callback gets microseconds.
        QObject::connect(m_player.get(), &QMediaPlayer::positionChanged, m_player.get(), [position](qint64 ms) {
            if (position)
                position(ms * 1000);
        });
        QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(),
            [error](QMediaPlayer::Error, const QString& text) {
                if (error)
                    error(text);
            });
        return true;
    }

    bool InitAudioConverter() override
    {
        platform::ProcessRun run;
        run.program = QStringLiteral("ffmpeg");
        run.arguments = { QStringLiteral("-version") };
        // Runs on the calling thread, which may wait up to ten seconds here.
        run.timeLimitMs = 10000;
        return platform::RunAndCapture(run).succeeded();
    }

    bool LoadAudioFile(const QString& path, qint64& seconds) override
    {
        // On failure the caller's seconds is overwritten with -1.
        seconds = ProbeAudioSeconds(path);
        return seconds >= 0;
    }

    bool OpenAudioFile(const QString& path) override
    {
        if (!m_player)
            return false;
        // Read through a device: the FFmpeg backend cannot open a file address with non-ASCII letters.
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly))
            return false;
        // The player holds a bare pointer to the device. It is given the new file before m_file is
        // replaced, since that assignment destroys the old one.
        m_player->setSourceDevice(file.get(), QUrl::fromLocalFile(path));
        m_file = std::move(file);
        // Seconds to milliseconds: a start of 90 seeks to 90000.
        if (m_start > 0)
            m_player->setPosition(m_start * 1000);
        m_player->play();
        // Catches errors known by now; later ones arrive through the error callback.
        return m_player->error() == QMediaPlayer::NoError;
    }

    void SetAudioVolume(int volume) override
    {
        // 64 gives 0.5. The volume is not stored, so a call before InitAudioPlayer has no effect.
        if (m_output)
            m_output->setVolume(float(qBound(0, volume, 128)) / 128.0f);
    }

    void AudioSeekTo(qint64 seconds) override
    {
        if (m_player)
            m_player->setPosition(seconds * 1000);
    }

    // Takes effect at the next OpenAudioFile; a track already playing does not move.
    void SetStartEndTime(qint64 start, qint64, qint64, qint64) override { m_start = qMax<qint64>(0, start); }

    void StopAudio() override
    {
        if (m_player)
            m_player->stop();
    }

    void ReleaseAudioPlayer() override
    {
        if (m_player)
            m_player->stop();
        // The player goes first because it still points to the output and the file.
        m_player.reset();
        m_output.reset();
        m_file.reset();
    }

    void ReleaseAudioConverter() override { }

private:
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
    // The file playing; replaced only after the player has let go of it.
    std::unique_ptr<QFile> m_file;
    qint64 m_start = 0;
};

} // namespace

bool AudioOutputAvailable() { return !QMediaDevices::audioOutputs().isEmpty(); }

void ChooseMediaBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

std::unique_ptr<AudioLibrary> CreateAudioLibrary() { return std::make_unique<QtAudioLibrary>(); }

qint64 ProbeAudioSeconds(const QString& path)
{
    platform::ProcessRun run;
    run.program = QStringLiteral("ffprobe");
    // These options make ffprobe print the bare number, so "215.5" parses directly and rounds to
    // 216.
    run.arguments = { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
        QStringLiteral("format=duration"), QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1:nokey=1"),
        QStringLiteral("-i"), path };
    run.timeLimitMs = 30000;
    run.plainLineEnds = true;
    const platform::ProcessOutcome outcome = platform::RunAndCapture(run);
    if (!outcome.succeeded())
        return -1;
    bool ok = false;
    const double seconds = QString::fromUtf8(outcome.output).trimmed().toDouble(&ok);
    // Text that is no number, such as "N/A" for an unknown duration, also ends as -1.
    return ok && seconds >= 0 ? halfEven(seconds) : -1;
}

} // namespace platform::audio

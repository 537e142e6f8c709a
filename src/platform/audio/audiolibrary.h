#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace platform::audio {

// The music dialog's audio library: load a file for its length, play a segment of it, report the position.
// Paths are Unicode. Positions are reported in microseconds while a track plays.
class AudioLibrary {
public:
    using PositionReport = std::function<void(qint64 microseconds)>;
    using ErrorReport = std::function<void(const QString& text)>;

    virtual ~AudioLibrary() = default;
    // False when nothing can be played (no audio output); the library still loads files.
    virtual bool InitAudioPlayer(PositionReport position, ErrorReport error) = 0;
    // Only checks that the converter runs: nothing here cuts audio.
    virtual bool InitAudioConverter() = 0;
    // The length in whole seconds; false for a file that is no audio.
    virtual bool LoadAudioFile(const QString& path, qint64& seconds) = 0;
    // Starts playing; false when it could not.
    virtual bool OpenAudioFile(const QString& path) = 0;
    // 0 .. 128.
    virtual void SetAudioVolume(int volume) = 0;
    virtual void AudioSeekTo(qint64 seconds) = 0;
    // The segment in seconds (end -1: to the end of the file) and two values kept for the library.
    virtual void SetStartEndTime(qint64 start, qint64 end, qint64 fadeIn, qint64 fadeOut) = 0;
    virtual void StopAudio() = 0;
    virtual void ReleaseAudioPlayer() = 0;
    virtual void ReleaseAudioConverter() = 0;
};

// Whether the system offers an audio output. Qt Multimedia's backends end the process when they play with
// none, so no player is made without one.
bool AudioOutputAvailable();

// Selects Qt Multimedia's FFmpeg backend (Debian's GStreamer one crashes without its plugins) unless the user
// chose one; call before the first media object is made.
void ChooseMediaBackend();

// The library over Qt Multimedia, with lengths from ffprobe.
std::unique_ptr<AudioLibrary> CreateAudioLibrary();

// The length of an audio file in whole seconds (halves to even) by ffprobe; -1 when it cannot tell.
qint64 ProbeAudioSeconds(const QString& path);

} // namespace platform::audio

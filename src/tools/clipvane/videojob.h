#pragma once

#include "publish/videoprofiles.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace clipvane {

// What the converter was asked for, checked.
struct VideoJob {
    QString movie; // <book>/book.swf; the book's files lie beside it
    QString bookFolder; // ends with "/"
    publish::TFormatInfo profile;
    QSize size; // even sides for 4:2:0 encoders
    qint64 durationUs = 0;
    QString target; // without extension
    QString output() const { return target + u'.' + profile.Format; }
};

// Checks the five arguments against the profiles of `formatFile`: a movie beside a book.xml, a known id, a
// size "WxH" (either x) with sides 16 to 7680, a duration from 1 microsecond to 24 hours, a target in an
// existing folder. False with the reason.
bool ParseJob(const QStringList& arguments, const QString& formatFile, VideoJob& job, QString& reason);

// The book's background music, the first bs*.mp3 in files/snd/ (empty when none).
QString BackgroundMusic(const QString& bookFolder);

// ffmpeg's arguments: the recorded frames (raw BGRA at the video size, `framesPerSecond`) on its standard
// input, the music looped, to `output` with the profile's settings, cut at the duration.
QStringList EncoderArguments(const VideoJob& job, double framesPerSecond, const QString& music, const QString& output);

} // namespace clipvane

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

// One page picture per page in book order (the first element's first source: the JPEG beside an SWF, else
// the picture), composed at the video size on the book's background by the profile's resize style into
// `folder` as page<N>.png. False with the reason naming the page; `progress` gets 0..9999 per page.
bool CapturePages(const VideoJob& job, const QString& folder, QStringList& frames, QString& reason,
    const std::function<void(int)>& progress);

// ffmpeg's concat list: every frame shown duration / frames.
QByteArray ConcatList(const QStringList& frames, qint64 durationUs);

// The book's background music, the first bs*.mp3 in files/snd/ (empty when none).
QString BackgroundMusic(const QString& bookFolder);

// ffmpeg's arguments from the concat list (and the music) to `output` with the profile's settings.
QStringList EncoderArguments(const VideoJob& job, const QString& list, const QString& music, const QString& output);

} // namespace clipvane

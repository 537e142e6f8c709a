#pragma once

#include "publish/videoprofiles.h"

#include <QByteArray>
#include <QList>
#include <QPair>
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

// The frames per second of a profile's frame rate text ("25", "29.97", "30000/1001"); 25 when unreadable.
double FramesPerSecond(const QString& rate);

// The recorded frames as ffmpeg reads them on its standard input: a Matroska stream of uncompressed BGRA
// pictures at the video size, each with its first frame and the number of frames it stands for, so that a
// picture repeated while the book rests passes once. The stream's head, before the first picture:
QByteArray FrameStreamHead(const QSize& size, double framesPerSecond);
// What goes before a picture of `bytes` bytes shown from frame `first` (from 0 in the stream) for `count` frames.
QByteArray FramePictureHead(qint64 first, qint64 count, qint64 bytes, double framesPerSecond);

// ffmpeg's arguments: the recorded frames (a frame stream at `framesPerSecond`) on its standard input, the music
// looped, to `output` with the profile's settings, cut at the duration.
QStringList EncoderArguments(const VideoJob& job, double framesPerSecond, const QString& music, const QString& output);

// A recorder's stretches of the video: their frames on standard input back to back, encoded as EncoderArguments
// does without sound or cut, into a file each in the profile's container, named by `pattern` (ffmpeg's: %d the
// stretch's number from 0, %% a percent sign), each beginning with a key frame, so that stretches join without
// being encoded again. `counts`: the stretches' frame counts, in order.
QStringList SegmentArguments(
    const VideoJob& job, double framesPerSecond, const QList<qint64>& counts, const QString& pattern);

// ffmpeg's arguments that join the stretches a concat list names (their video copied as it is) with the music
// looped, as EncoderArguments encodes it, to `output`, cut at the duration.
QStringList JoinArguments(const VideoJob& job, const QString& concatList, const QString& music, const QString& output);

// The concat list of stretch files (names beside the list) of the given frame counts, each as long as its frames.
QByteArray ConcatList(const QStringList& files, const QList<qint64>& frames, double framesPerSecond);

// How many recorders share `frames` on a machine of `cores`: one a core, but none with fewer frames than are
// worth a browser's start.
int RecorderCount(int cores, qint64 frames);

// `frames` cut into contiguous stretches of (nearly) equal length, in order: their first frames and counts.
// Stretch n is recorder n % `recorders`'s: each has as many, at most two, of about a second or more.
QList<QPair<qint64, qint64>> PlanStretches(qint64 frames, int recorders);

} // namespace clipvane

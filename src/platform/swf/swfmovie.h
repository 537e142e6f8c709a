#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace platform::swf {

struct SwfFrame;

// What the first frame of a movie is, as far as our own tag reader can tell.
struct SwfInfo {
    bool valid = false; // a readable SWF (FWS or CWS), whatever its content
    bool drawable = false; // frame 1 holds bitmaps or solid shapes we can draw
    QSize stage; // pixels (twips / 20)
    QColor background = Qt::white; // SetBackgroundColor, white when the movie has none
    QString role; // the role marker of our own movies; empty for every other movie
    QString label; // frame 1's label when it is a plain name (a preloader names its look so); else empty
    std::shared_ptr<const SwfFrame> frame; // frame 1 as read, so that drawing it needs no second read
};

// Reads the movie's header, role marker and frame 1 without drawing. Never throws; an unreadable file
// gives valid == false.
SwfInfo InspectSwf(const QString& path);

// Draws frame 1 into an image of the given size: uniformly scaled and centred ("ShowAll"), the rest
// filled with the background colour. A size beyond the render bounds (swfrender.h) gives a smaller picture
// of the same proportions. What cannot be drawn (vector art, scripts) leaves a plain picture
// in the background colour. Works on any thread (no widget). Returns a null image for an unreadable file.
QImage RenderSwf(const QString& path, const QSize& size, SwfInfo* info = nullptr);
// The same for a movie already inspected; a null image when it was not valid.
QImage RenderSwf(const SwfInfo& info, const QSize& size);

// Writes a one-frame movie whose stage (pixels) is filled by the JPEG picture, atomically (temporary
// name, then rename). Nothing is left behind on failure.
bool WriteBitmapPageSwf(const QString& target, const QSize& stage, const QByteArray& jpeg, int version = 9);
// The bytes of that movie; empty when the picture is no JPEG or the stage does not fit.
QByteArray BitmapPageSwf(const QSize& stage, const QByteArray& jpeg, int version = 9);
// The same for a JPEG of `picture` pixels written by the caller itself: its header is not read again (that
// would load every image plugin into a process that has none loaded yet).
QByteArray BitmapPageSwf(const QSize& stage, const QByteArray& jpeg, const QSize& picture, int version);

// Writes a one-frame movie of the given stage that carries a role marker (our own movies: the book
// viewer, the page editor, the text-effect preview, the preloaders), atomically.
// A label (a plain name) is written as frame 1's label.
bool WriteRoleMovie(const QString& target, const QSize& stage, const QString& role,
    const QColor& background = Qt::white, const QString& label = {});

} // namespace platform::swf

#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QWebEngineView;
class QWebEngineProfile;

namespace clipvane {

// Plays a published book folder in our viewer, in an offscreen web view of the video's size, on a clock of
// its own: the page's timers, animation frames and "now" move on by one video frame at a time, so that each
// frame is the book as the viewer draws it at that moment (the slide show, the page turns at the book's
// flip speed), however long the machine takes to draw it. Needs a QApplication; main thread only.
class BookRecorder {
public:
    BookRecorder(const QString& bookFolder, const QSize& size);
    ~BookRecorder();
    BookRecorder(const BookRecorder&) = delete;
    BookRecorder& operator=(const BookRecorder&) = delete;

    // Loads the book and lets it run until its first spread shows; false with the reason after a minute.
    bool Open(QString& reason);
    // Moves the book's clock on by `ms` and returns the view as drawn then, at the recorder's size. While
    // nothing on the page moves, the last picture is returned without drawing or grabbing it again; the
    // frames of `ms` after it that stay so, at most `most`, are passed at once: `repeats` says how many
    // more frames the picture stands for.
    QImage NextFrame(double ms, qint64 most, qint64& repeats);
    // Moves the book's clock on by `frames` frames of `ms` each as NextFrame would, without drawing or grabbing
    // them, then waits until the pictures and fonts that started loading meanwhile have come, as they
    // would be after the real time those frames take one by one, and until the view shows the book so; the
    // next frame is drawn and grabbed anew.
    // False after a minute and 10 ms a frame.
    bool Skip(double ms, qint64 frames);
    // Off: every frame is drawn and grabbed (the slow path the fast one is held against).
    void SetRestAllowed(bool allowed) { m_restAllowed = allowed; }

private:
    bool evaluate(const QString& script, int timeoutMs, QVariant* result = nullptr);
    QImage drawFrame(double ms);
    class PaintCounter;

    QString m_bookFolder;
    QSize m_size;
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<QWebEngineView> m_view;
    std::unique_ptr<PaintCounter> m_paints;
    quint64 m_grabbedAt = 0; // the paints counted at the last grab
    bool m_markShown = true; // the view shows the page's frame mark: a grab waits for the latest one
    bool m_restAllowed = true;
    bool m_resting = false; // the last two grabs were alike: a frame in which nothing happened repeats them
    int m_pendingTick = -1; // a frame the clock has moved on to but not yet drawn: its mark's tick
    QImage m_last;
};

} // namespace clipvane

#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace pageeditor::ui {

// Lets the user cut an area out of the screen into a JPEG file.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // 0 when the user chose an area and it was saved at `path`; otherwise nonzero with the reason in
    // `message` (empty when the user cancelled).
    virtual int ScreensubShot(const QString& path, QString* message) = 0;
};

// The screen as QScreen::grabWindow(0) gives it, under a selection overlay. Where the window system gives
// no picture (Wayland), it fails with a message.
std::unique_ptr<ScreenCapture> CreateScreenCapture();

// A frameless full-screen view of a screen picture on which the user drags a rectangle; Escape and a right
// click cancel. It is application-modal, so it takes input while a modal window (the editor) runs.
class CaptureOverlay : public QWidget {
    Q_OBJECT
public:
    explicit CaptureOverlay(const QPixmap& screen, QWidget* parent = nullptr);
    // The chosen area in picture pixels, empty when cancelled.
    QRect selection() const { return m_done ? m_selection : QRect(); }
    bool finished() const { return m_finished; }
    // Saves the chosen area as JPEG; false when nothing was chosen or it cannot be written.
    bool saveSelection(const QString& path) const;

signals:
    void finishedSelecting();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void finish(bool done);

    QPixmap m_screen;
    QPoint m_origin;
    QRect m_selection;
    bool m_dragging = false;
    bool m_done = false;
    bool m_finished = false;
};

} // namespace pageeditor::ui

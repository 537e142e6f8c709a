/*
 * Freezes the primary screen into a picture, shows it full-screen and saves the rectangle the user
 * drags on it as a JPEG. GrabbedScreenCapture waits in a local event loop while CaptureOverlay
 * handles the mouse and keys; a finished drag, a right click and Escape all go through finish(),
 * whose signal quits that loop. The overlay keeps the rectangle in widget coordinates and scales
 * it to picture pixels when drawing or saving. selection() is empty until a drag ends with an
 * area, so an empty one afterwards means a cancel.
 */
#include "pageeditor/ui/screencapture.h"

#include "core/orllog.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>

namespace pageeditor::ui {

CaptureOverlay::CaptureOverlay(const QPixmap& screen, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
    , m_screen(screen)
{
    setCursor(Qt::CrossCursor);
    // ScreensubShot keeps the overlay on its stack, so Qt must not delete it on close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The editor runs modally: any window outside the modal stack gets no input, so the overlay joins the
    // stack on top of it.
    setWindowModality(Qt::ApplicationModal);
    resize(screen.deviceIndependentSize().toSize());
}

bool CaptureOverlay::saveSelection(const QString& path) const
{
    const QRect area = selection();
    if (area.isEmpty())
        return false;
    // Mouse coordinates are logical, the pixmap's are physical. At ratio 1.5 an area with left 10
    // and width 101 is copied from x 15, 152 pixels wide (151.5 rounded).
    const qreal ratio = m_screen.devicePixelRatio();
    const QRect source(QPoint(qRound(area.left() * ratio), qRound(area.top() * ratio)),
        QSize(qRound(area.width() * ratio), qRound(area.height() * ratio)));
    QSaveFile file(path);
    // QSaveFile replaces the target only in commit(); a failed encode or write returns before that
    // and leaves an existing file at the path as it was.
    if (!file.open(QIODevice::WriteOnly) || !m_screen.copy(source).save(&file, "JPG", 90) || !file.commit()) {
        core::WriteLog(QStringLiteral("Screen capture: cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

void CaptureOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_screen);
    painter.fillRect(rect(), QColor(0, 0, 0, 90));
    if (!m_selection.isEmpty()) {
        const qreal ratio = m_screen.devicePixelRatio();
        // Draws the selected part again from the undimmed picture; the source rectangle must be in
        // physical pixels, the target in logical ones.
        painter.drawPixmap(
            m_selection, m_screen, QRectF(m_selection.topLeft() * ratio, QSizeF(m_selection.size()) * ratio));
        painter.setPen(QPen(QColor(0x00, 0x80, 0xFF), 1));
        // A one-pixel pen draws the right and bottom edges just outside the rectangle, hence the
        // -1.
        painter.drawRect(m_selection.adjusted(0, 0, -1, -1));
    }
}

void CaptureOverlay::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        finish(false);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_origin = event->position().toPoint();
    m_selection = QRect();
}

void CaptureOverlay::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    m_selection = QRect(m_origin, event->position().toPoint()).normalized().intersected(rect());
    update();
}

void CaptureOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    const QPoint end = event->position().toPoint();
    // The rectangle spans the pixels from the press to the release, both included.
    m_selection = QRect(QPoint(std::min(m_origin.x(), end.x()), std::min(m_origin.y(), end.y())),
        QSize(std::abs(end.x() - m_origin.x()), std::abs(end.y() - m_origin.y())))
                      .intersected(rect());
    // A click without movement has zero size and so ends as a cancel.
    finish(!m_selection.isEmpty());
}

bool CaptureOverlay::event(QEvent* event)
{
    // Escape belongs to the overlay, not to the editor's application-wide shortcut that unlocks its tools.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Once the override is accepted, Escape arrives as an ordinary key press and keyPressEvent
        // cancels.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void CaptureOverlay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        finish(false);
    else
        QWidget::keyPressEvent(event);
}

void CaptureOverlay::finish(bool done)
{
    m_done = done;
    // Set before the signal, so finished() is already true for whoever receives it.
    m_finished = true;
    releaseKeyboard();
    hide();
    emit finishedSelecting();
}

namespace {

class GrabbedScreenCapture : public ScreenCapture {
public:
    int ScreensubShot(const QString& path, QString* message) override
    {
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            if (message)
                *message = QStringLiteral("On Wayland the program cannot take a picture of the screen.");
            return 1;
        }
        // The grab comes before the overlay exists, so the overlay is not in the picture.
        QScreen* screen = QGuiApplication::primaryScreen();
        const QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
        if (picture.isNull()) {
            if (message)
                *message = QStringLiteral("This desktop gives the program no picture of the screen.");
            return 1;
        }
        CaptureOverlay overlay(picture);
        overlay.setGeometry(screen->geometry());
        QEventLoop loop;
        QObject::connect(&overlay, &CaptureOverlay::finishedSelecting, &loop, &QEventLoop::quit);
        overlay.showFullScreen();
        overlay.raise();
        overlay.activateWindow();
        // Without a window manager nothing hands the overlay the focus; Escape must reach it all the same.
        overlay.grabKeyboard();
        // A quit() sent before exec() would be lost and the loop would wait for a signal already
        // gone, hence the check.
        if (!overlay.finished())
            loop.exec();
        if (overlay.selection().isEmpty())
            return 2;
        if (!overlay.saveSelection(path)) {
            if (message)
                *message = QStringLiteral("The picture cannot be saved at %1.").arg(path);
            return 3;
        }
        return 0;
    }
};

} // namespace

std::unique_ptr<ScreenCapture> CreateScreenCapture() { return std::make_unique<GrabbedScreenCapture>(); }

} // namespace pageeditor::ui

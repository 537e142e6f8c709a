// The control's input: the host sees every mouse and key event before the movie does.
#include "platform/ui/shockwaveflashex.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace platform::ui {

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TShockwaveFlashEx::preDispatch(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        emit OnKeyDown(key->key(), key->modifiers());
        return false;
    }
    if (event->type() == QEvent::Wheel)
        return false;
    // Key and wheel events have returned above, so of the types isInput() lets through only mouse
    // events reach this cast.
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const Qt::MouseButton button = mouse->button();
    switch (event->type()) {
    case QEvent::MouseMove:
        emit OnMouseMove(mouse->modifiers(), at.x(), at.y());
        return false;
    case QEvent::MouseButtonPress:
        if (button == Qt::LeftButton) {
            m_leftDown = true;
            emit OnMouseDown(button, mouse->modifiers(), at.x(), at.y());
            return m_lockMouseClick;
        }
        if (button == Qt::RightButton) {
            m_rightDown = true;
            // The right press depends on m_menu but its release on m_lockMouseClick, so a movie
            // may see one without the other.
            return !m_menu;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (button == Qt::LeftButton) {
            // Read and cleared before the signals, so a handler that re-enters finds the press
            // already over; a release without a press gives OnMouseUp but no OnClick.
            const bool clicked = m_leftDown;
            m_leftDown = false;
            emit OnMouseUp(button, mouse->modifiers(), at.x(), at.y());
            if (clicked)
                emit OnClick();
            return m_lockMouseClick;
        }
        if (button == Qt::RightButton) {
            const bool popup = m_rightDown && m_popupMenu;
            m_rightDown = false;
            if (popup)
                m_popupMenu->popup(QCursor::pos());
            return m_lockMouseClick;
        }
        return false;
    case QEvent::MouseButtonDblClick:
        // Leaves m_leftDown alone, so the release that ends a double click raises no second
        // OnClick.
        return button == Qt::LeftButton && m_lockMouseClick;
    default:
        return false;
    }
}

bool TShockwaveFlashEx::event(QEvent* event)
{
    if (!isInput(event->type()))
        return QWidget::event(event);
    // The runtime is tested after the host's turn, since a handler may have emptied the control.
    if (!preDispatch(event) && m_runtime)
        m_runtime->HandleInput(event);
    // Accepted even when nobody used it, so the event does not go on to the parent widget.
    event->accept();
    return true;
}

// Returning true drops the event; false lets the widget handle it itself, so HandleInput() is not
// used on this path.
bool TShockwaveFlashEx::eventFilter(QObject* watched, QEvent* event)
{
    // A runtime's own widget gets its input first from the window system: the host takes its turn here.
    if (m_runtime && watched == m_runtime->Widget() && isInput(event->type()))
        return preDispatch(event);
    return QWidget::eventFilter(watched, event);
}

} // namespace platform::ui

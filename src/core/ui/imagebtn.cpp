/*
 * Shows one of three pictures according to the mouse and the lock. The mouse handlers let
 * QAbstractButton do its work first and then, unless the button is locked, pass a picture to
 * showPicture; its copy in m_shown is what gets painted.
 */
#include "core/ui/imagebtn.h"

#include <QMouseEvent>
#include <QPainter>

namespace core::ui {

TOrlImageBtn::TOrlImageBtn(QWidget* parent)
    : QAbstractButton(parent)
{
}

void TOrlImageBtn::SetLockState(bool locked)
{
    m_locked = locked;
    // The picture setters leave m_shown alone, so a new button stays blank until this call or a
    // mouse event shows a picture.
    showPicture(locked ? m_clickLock : m_mouseLeave);
}

QSize TOrlImageBtn::sizeHint() const
{
    const QPixmap& picture = m_shown.isNull() ? m_mouseLeave : m_shown;
    return picture.isNull() ? QSize(16, 16) : picture.deviceIndependentSize().toSize();
}

void TOrlImageBtn::paintEvent(QPaintEvent*)
{
    if (m_shown.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_shown);
}

void TOrlImageBtn::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    if (!m_locked)
        showPicture(m_mouseEnter);
}

void TOrlImageBtn::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    if (!m_locked)
        showPicture(m_mouseLeave);
}

void TOrlImageBtn::mousePressEvent(QMouseEvent* event)
{
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && !m_locked)
        showPicture(m_clickLock);
}

// Runs on every click just before clicked() is emitted.
void TOrlImageBtn::nextCheckState()
{
    if (m_locked)
        showPicture(m_clickLock);
    QAbstractButton::nextCheckState();
}

void TOrlImageBtn::showPicture(const QPixmap& picture)
{
    m_shown = picture;
    // The pictures may differ in size, and the size hint follows the one on show.
    updateGeometry();
    update();
}

} // namespace core::ui

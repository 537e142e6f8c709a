/*
 * Draws a button from its state pictures and a caption, and emits clicked when the left button is
 * pressed and released on it. The mouse handlers keep m_pressed and m_over_ and ask for a repaint.
 * currentLook passes these, with the lock, the enabled state and the pictures present, to
 * ChoosePngButtonLook, and the picture, its offset and the caption colour all follow from that one
 * answer. The dimmed picture for the disabled state is derived from the normal one and kept until
 * that changes or the button is disabled.
 */
#include "pageeditor/ui/pngbutton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace pageeditor::ui {

PngButtonLook ChoosePngButtonLook(bool locked, bool down, bool over, bool enabled, bool hasDown, bool hasOver)
{
    PngButtonLook look;
    // A locked button looks pressed wherever the mouse is. Otherwise dragging off the button lifts
    // it, and dragging back presses it again.
    look.pressed = locked || (down && over);
    // The order decides: a locked button with a down picture shows it even when disabled, and a
    // pressed one without a down picture can still show the hover picture.
    if (look.pressed && hasDown)
        look.picture = PngButtonLook::Picture::Down;
    else if (over && hasOver && enabled)
        look.picture = PngButtonLook::Picture::Over;
    else if (!enabled)
        look.picture = PngButtonLook::Picture::Disabled;
    // Chosen apart from the picture: a locked, disabled button without a down picture gets the
    // Disabled picture but the Down caption.
    look.caption = look.pressed ? PngButtonLook::Caption::Down
        : !enabled              ? PngButtonLook::Caption::Grey
                                : PngButtonLook::Caption::Font;
    return look;
}

QImage DisabledPicture(const QImage& normal)
{
    if (normal.isNull())
        return QImage();
    // Palette pictures keep their format and colours; qRgb makes each table entry fully opaque.
    if (normal.format() == QImage::Format_Indexed8 || normal.format() == QImage::Format_Mono
        || normal.format() == QImage::Format_MonoLSB) {
        QImage copy = normal;
        QList<QRgb> table = copy.colorTable();
        for (QRgb& entry : table)
            entry = qRgb(qRed(entry), qGreen(entry), qBlue(entry));
        copy.setColorTable(table);
        return copy;
    }
    // ARGB32 holds colours not multiplied by alpha, so the alpha can be cut to a third by itself:
    // 255 becomes 85 and 100 becomes 33.
    QImage dimmed = normal.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < dimmed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(dimmed.scanLine(y));
        for (int x = 0; x < dimmed.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qAlpha(line[x]) / 3);
    }
    return dimmed;
}

TPNGButton::TPNGButton(QWidget* parent)
    : QWidget(parent)
{
    resize(23, 23);
    // Without tracking, moves would arrive only while a mouse button is held, and mouseMoveEvent
    // could not keep m_over_ right.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void TPNGButton::SetButtonStyle(TPNGButtonStyle style)
{
    m_style = style;
    update();
}

void TPNGButton::SetButtonLayout(TPNGButtonLayout layout)
{
    m_layout = layout;
    update();
}

void TPNGButton::SetCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

// Zero means centred, as paintEvent reads it; any other value is the caption's x position.
void TPNGButton::SetCaptionLeft(int left)
{
    if (left == m_captionLeft)
        return;
    m_captionLeft = left;
    update();
}

void TPNGButton::SetImageNormal(const QImage& image)
{
    m_normal = image;
    m_disabled = DisabledPicture(image);
    update();
}

void TPNGButton::SetImageDown(const QImage& image)
{
    m_down = image;
    update();
}

void TPNGButton::SetImageOver(const QImage& image)
{
    m_over = image;
    update();
}

void TPNGButton::SetLockState(bool locked)
{
    if (locked == m_locked)
        return;
    m_locked = locked;
    update();
}

void TPNGButton::SetDownFontColor(const QColor& color)
{
    m_downFontColor = color;
    update();
}

PngButtonLook TPNGButton::currentLook() const
{
    // Worked out afresh on each call, so a setter has nothing to do but store its value and call
    // update.
    return ChoosePngButtonLook(m_locked, m_pressed, m_over_, isEnabled(), !m_down.isNull(), !m_over.isNull());
}

QImage TPNGButton::currentPicture() const
{
    switch (currentLook().picture) {
    case PngButtonLook::Picture::Down:
        return m_down;
    case PngButtonLook::Picture::Over:
        return m_over;
    case PngButtonLook::Picture::Disabled:
        return m_disabled.isNull() ? m_normal : m_disabled;
    case PngButtonLook::Picture::Normal:
        break;
    }
    return m_normal;
}

QPoint TPNGButton::pictureOffset() const
{
    const QImage picture = currentPicture();
    // Negative when the picture is larger than the button, which then shows its middle: 33 pixels
    // on a width of 23 start at -5.
    return QPoint((width() - picture.width()) / 2, (height() - picture.height()) / 2);
}

QColor TPNGButton::captionColor() const
{
    switch (currentLook().caption) {
    case PngButtonLook::Caption::Down:
        return m_downFontColor;
    case PngButtonLook::Caption::Grey:
        return palette().color(QPalette::Disabled, QPalette::WindowText);
    case PngButtonLook::Caption::Font:
        break;
    }
    // The Active group is named outright, so the caption keeps its colour when the window loses
    // focus.
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void TPNGButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const PngButtonLook look = currentLook();
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    // A flat button has a frame only while enabled and hovered, held or locked. pbsNoFrame matches
    // neither branch and gets none.
    if (m_style == TPNGButtonStyle::pbsFlat && isEnabled()) {
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        if (look.pressed || m_over_ || m_pressed) {
            // Light above and dark below look raised; swapping the two makes the button look
            // sunken.
            const QColor topLeft = look.pressed ? dark : light;
            const QColor bottomRight = look.pressed ? light : dark;
            painter.setPen(topLeft);
            painter.drawLine(frame.topLeft(), frame.topRight());
            painter.drawLine(frame.topLeft(), frame.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(frame.bottomLeft(), frame.bottomRight());
            painter.drawLine(frame.topRight(), frame.bottomRight());
        }
    } else if (m_style == TPNGButtonStyle::pbsDefault) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.state |= look.pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    }
    painter.drawImage(pictureOffset(), currentPicture());
    if (!m_caption.isEmpty()) {
        const QFontMetrics metrics(font());
        const int textWidth = metrics.horizontalAdvance(m_caption);
        // A caption wider than the button is cut at both ends: 40 pixels on 24 start at x = -8.
        const int x = m_captionLeft != 0 ? m_captionLeft : (width() - textWidth) / 2;
        const int y = (height() - metrics.height()) / 2;
        painter.setClipRect(rect());
        painter.setPen(captionColor());
        painter.drawText(QRect(x, y, textWidth + 1, metrics.height()), Qt::AlignLeft | Qt::AlignTop, m_caption);
    }
}

void TPNGButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_pressed) {
        m_pressed = true;
        update();
    }
    // The base handler ignores the press, so Qt offers it to the parent widget as well.
    QWidget::mousePressEvent(event);
}

void TPNGButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Taken before m_pressed is cleared, as the click test below still needs it.
    const bool wasPressed = m_pressed && event->button() == Qt::LeftButton;
    if (wasPressed) {
        m_pressed = false;
        update();
    }
    QWidget::mouseReleaseEvent(event);
    // Letting go outside the button cancels the click. The signal comes last, when the button's
    // own state is already settled, because a slot may change or hide the button.
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
}

void TPNGButton::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // While the mouse button is held, moves keep coming from outside the widget too, so the
    // position has to be tested.
    const bool inside = p.x() >= 0 && p.x() < width() && p.y() >= 0 && p.y() <= height();
    if (inside != m_over_ && isEnabled()) {
        m_over_ = inside;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void TPNGButton::enterEvent(QEnterEvent* event)
{
    if (isEnabled()) {
        m_over_ = true;
        emit mouseEntered();
        update();
    }
    QWidget::enterEvent(event);
}

void TPNGButton::leaveEvent(QEvent* event)
{
    if (isEnabled()) {
        m_over_ = false;
        emit mouseExited();
        update();
    }
    QWidget::leaveEvent(event);
}

void TPNGButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // A disabled button gets no mouse release, and leaveEvent leaves m_over_ alone, so both
        // flags are cleared here; otherwise it could come back enabled looking hovered or held. If
        // the mouse is still there, the next move sets m_over_ again.
        if (!isEnabled()) {
            m_disabled = DisabledPicture(m_normal);
            m_over_ = false;
            m_pressed = false;
        }
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace pageeditor::ui

/*
 * Shows a button as a colour box; a click opens the colour dialog, and a valid choice goes through
 * pick to setColor and then colorChanged.
 */
#include "app/settings/colorbutton.h"

#include <QColorDialog>
#include <QPainter>

namespace app {

ColorButton::ColorButton(QWidget* parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(m_color, this);
        // A cancelled dialog returns an invalid colour.
        if (chosen.isValid())
            pick(chosen);
    });
}

void ColorButton::setColor(const QColor& colour)
{
    m_color = colour;
    update();
}

void ColorButton::pick(const QColor& colour)
{
    setColor(colour);
    emit colorChanged(colour);
}

void ColorButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.setPen(isEnabled() ? Qt::black : Qt::gray);
    painter.setBrush(isEnabled() ? m_color : m_color.lighter(150));
    // The pen adds one pixel right and below, so -5 leaves four there.
    painter.drawRect(rect().adjusted(4, 4, -5, -5));
}

} // namespace app

/*
 * Draws a push button from stored pictures, and leaves the drawing to the widget style while there
 * is no picture to show. The setters store pictures and ask for a repaint; paintEvent then takes
 * the one that currentPicture picks for the button's state and draws the caption over it.
 */
#include "core/ui/bitmapbutton.h"

#include <QHBoxLayout>

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace core::ui {

BitmapButton::BitmapButton(QWidget* parent)
    : QAbstractButton(parent)
{
    // Makes Qt repaint the button as the mouse enters and leaves, which is when the hot picture
    // has to come and go.
    setAttribute(Qt::WA_Hover);
}

void BitmapButton::setPictures(const QPixmap& normal, const QPixmap& pressed, const QPixmap& hot)
{
    m_normal = normal;
    m_pressed = pressed;
    m_hot = hot;
    // The size hint comes from the normal picture, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void BitmapButton::setDisabledPicture(const QPixmap& disabled)
{
    m_disabled = disabled;
    update();
}

QPixmap BitmapButton::currentPicture() const
{
    // The order sets the precedence: disabled, then pressed, then hot. A state without its picture
    // falls through to the next test and ends at the normal picture.
    if (!isEnabled() && !m_disabled.isNull())
        return m_disabled;
    if (isDown() && !m_pressed.isNull())
        return m_pressed;
    if (underMouse() && isEnabled() && !m_hot.isNull())
        return m_hot;
    return m_normal;
}

QSize BitmapButton::sizeHint() const
{
    if (!m_normal.isNull())
        return m_normal.deviceIndependentSize().toSize();
    // Without a picture the caption sets the size: a text of 40 × 13 pixels gives 56 × 21.
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    return text + QSize(16, 8);
}

void BitmapButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap picture = currentPicture();
    if (picture.isNull()) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.text = text();
        if (isDown())
            option.state |= QStyle::State_Sunken;
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        return;
    }
    // The picture is stretched to the whole button, whatever its own size.
    painter.drawPixmap(rect(), picture);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    if (m_margin < 0)
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    else
        painter.drawText(
            rect().adjusted(m_margin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
}

void BitmapButton::setMargin(int margin)
{
    m_margin = margin;
    update();
}

QHBoxLayout* MakeOkCancelRow(QWidget* parent, BitmapButton*& ok, BitmapButton*& cancel)
{
    ok = new BitmapButton(parent);
    ok->setObjectName(QStringLiteral("rbt_ok"));
    ok->setText(QStringLiteral("OK"));
    cancel = new BitmapButton(parent);
    cancel->setObjectName(QStringLiteral("rbt_cancel"));
    cancel->setText(QStringLiteral("Cancel"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace core::ui

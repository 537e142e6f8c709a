/*
 * Supplies small pieces for the property frames: fitted labels, the tool strip background, glyph
 * buttons and a colour button. The glyphs are drawn in code on a 23 by 23 pixel image, once on a
 * transparent and once on a tinted background, and become a button's normal and pressed pictures.
 * ColorSwatch keeps a colour, converts it to and from a packed integer, and emits its signal only
 * when the user picks a different one.
 */
#include "pageeditor/ui/frames/frameparts.h"

#include "pageeditor/pageeditorutils.h"
#include "pageeditor/ui/pageeditorskin.h"
#include "pageeditor/ui/pngbutton.h"

#include <QColorDialog>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace pageeditor::ui {

// The fit uses the label's width at this call, so the label needs its size by then and is not
// fitted again on a resize. The comparison is strict: in a label 100 wide, text of 99 is set whole
// and text of 100 goes through EllipsizeText.
void SetLabelTextFitted(QLabel* label, const QString& text)
{
    const QFontMetrics metrics = label->fontMetrics();
    if (metrics.horizontalAdvance(text) < label->width()) {
        label->setText(text);
        // Removes the full text that an earlier, longer value may have left as the tooltip.
        label->setToolTip(QString());
        return;
    }
    label->setText(EllipsizeText(metrics, text, label->width()));
    label->setToolTip(text);
}

void PaintToolStrip(QPainter& painter, const QRect& area)
{
    // Loaded once, at the first paint; if the bitmap cannot be loaded then, later calls paint the
    // gradient too.
    static const QPixmap strip(PageEditorSkinFolder() + QStringLiteral("ToolLine.bmp"));
    if (!strip.isNull()) {
        painter.fillRect(area, QBrush(strip));
        return;
    }
    QLinearGradient band(area.topLeft(), area.bottomLeft());
    band.setColorAt(0, QColor(0xF7, 0xF9, 0xFC));
    band.setColorAt(1, QColor(0xE3, 0xE9, 0xF1));
    painter.fillRect(area, band);
}

namespace {

// Rows are 3 pixels apart from y = 6, so four spans land on 6, 9, 12 and 15.
void drawLines(QPainter& p, std::initializer_list<std::pair<int, int>> spans)
{
    int y = 6;
    for (auto [from, to] : spans) {
        p.drawLine(from, y, to, y);
        y += 3;
    }
}

void drawArrow(QPainter& p, bool up, bool toEnd)
{
    // dir leads from the tip towards the tail. Up gives tip 5, head base 11, tail 17 and end bar
    // 4; down gives tip 17, base 11, tail 5 and bar 18.
    const int tip = up ? 5 : 17;
    const int dir = up ? 1 : -1;
    QPainterPath head;
    head.moveTo(11.5, tip);
    head.lineTo(6, tip + dir * 6);
    head.lineTo(17, tip + dir * 6);
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
    p.drawLine(QPointF(11.5, tip + dir * 6), QPointF(11.5, tip + dir * 12));
    if (toEnd)
        p.drawLine(QPointF(6, tip - dir), QPointF(17, tip - dir));
}

void drawLetter(QPainter& p, const QString& text, bool bold, bool italic, bool underline, bool strike)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    // A pixel size, unlike a point size, does not grow with the screen's DPI, so the letter keeps
    // its proportion to the 23 pixel square.
    font.setPixelSize(14);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strike);
    p.setFont(font);
    p.drawText(QRect(0, 0, 23, 23), Qt::AlignCenter, text);
}

QImage glyphPicture(FrameGlyph glyph, const QColor& background)
{
    QImage image(23, 23, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x24, 0x4F, 0x7D);
    p.setPen(QPen(ink, 1.6));
    switch (glyph) {
    case FrameGlyph::FirstLayer:
        drawArrow(p, true, true);
        break;
    case FrameGlyph::LastLayer:
        drawArrow(p, false, true);
        break;
    case FrameGlyph::FrontLayer:
        drawArrow(p, true, false);
        break;
    case FrameGlyph::BackLayer:
        drawArrow(p, false, false);
        break;
    case FrameGlyph::Bold:
        drawLetter(p, QStringLiteral("B"), true, false, false, false);
        break;
    case FrameGlyph::Italic:
        drawLetter(p, QStringLiteral("I"), false, true, false, false);
        break;
    case FrameGlyph::Underline:
        drawLetter(p, QStringLiteral("U"), false, false, true, false);
        break;
    case FrameGlyph::StrikeOut:
        drawLetter(p, QStringLiteral("S"), false, false, false, true);
        break;
    case FrameGlyph::AlignLeft:
        drawLines(p, { { 4, 19 }, { 4, 14 }, { 4, 19 }, { 4, 12 } });
        break;
    case FrameGlyph::AlignCenter:
        // Each span is centred on x = 11.5, for example 7 to 16 and 8 to 15.
        drawLines(p, { { 4, 19 }, { 7, 16 }, { 4, 19 }, { 8, 15 } });
        break;
    case FrameGlyph::AlignRight:
        drawLines(p, { { 4, 19 }, { 9, 19 }, { 4, 19 }, { 11, 19 } });
        break;
    case FrameGlyph::AlignJustify:
        drawLines(p, { { 4, 19 }, { 4, 19 }, { 4, 19 }, { 4, 19 } });
        break;
    case FrameGlyph::ChangeCase:
        drawLetter(p, QStringLiteral("Aa"), false, false, false, false);
        break;
    case FrameGlyph::LineSpace:
        // The lines start at x = 10 to leave room for the double-headed arrow, which spans x = 3
        // to 7.
        drawLines(p, { { 10, 19 }, { 10, 19 }, { 10, 19 }, { 10, 19 } });
        p.drawLine(5, 4, 5, 18);
        p.drawLine(3, 7, 5, 4);
        p.drawLine(7, 7, 5, 4);
        p.drawLine(3, 15, 5, 18);
        p.drawLine(7, 15, 5, 18);
        break;
    case FrameGlyph::LetterSpace:
        drawLetter(p, QStringLiteral("a b"), false, false, false, false);
        p.drawLine(4, 19, 19, 19);
        break;
    case FrameGlyph::Action:
    case FrameGlyph::NoAction: {
        QPainterPath pointer;
        pointer.moveTo(7, 4);
        pointer.lineTo(7, 18);
        pointer.lineTo(10.5, 14.5);
        pointer.lineTo(13, 19.5);
        pointer.lineTo(15, 18.5);
        pointer.lineTo(12.5, 13.5);
        pointer.lineTo(17, 13.5);
        pointer.closeSubpath();
        // The fill alone tells the two states apart: Action is filled, NoAction is only an
        // outline.
        if (glyph == FrameGlyph::Action)
            p.fillPath(pointer, QColor(0xF2, 0xA5, 0x2B));
        p.drawPath(pointer);
        break;
    }
    case FrameGlyph::Effect:
    case FrameGlyph::NoEffect: {
        QPainterPath star;
        // Ten points, 36 degrees apart, alternate between radius 8.5 for the tips and 3.5 for the
        // notches. Starting at -90 degrees puts the first tip straight up at (11.5, 3.5), since y
        // grows downwards.
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 ? 3.5 : 8.5;
            const double a = -M_PI / 2 + i * M_PI / 5;
            const QPointF point(11.5 + r * std::cos(a), 12 + r * std::sin(a));
            i == 0 ? star.moveTo(point) : star.lineTo(point);
        }
        star.closeSubpath();
        if (glyph == FrameGlyph::Effect)
            p.fillPath(star, QColor(0xF2, 0xA5, 0x2B));
        p.drawPath(star);
        break;
    }
    case FrameGlyph::Style:
        p.drawRect(QRectF(4.5, 4.5, 6, 6));
        p.drawRect(QRectF(12.5, 4.5, 6, 6));
        p.drawRect(QRectF(4.5, 12.5, 6, 6));
        p.drawRect(QRectF(12.5, 12.5, 6, 6));
        break;
    }
    return image;
}

} // namespace

TPNGButton* MakeFrameButton(QWidget* parent, const char* name, FrameGlyph glyph, const QString& hint)
{
    auto* button = new TPNGButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->SetButtonStyle(TPNGButtonStyle::pbsFlat);
    button->SetImageNormal(glyphPicture(glyph, Qt::transparent));
    button->SetImageDown(glyphPicture(glyph, QColor(0xC9, 0xD9, 0xEE)));
    button->setToolTip(hint);
    button->setFixedSize(23, 23);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

ColorSwatch::ColorSwatch(QWidget* parent)
    : QToolButton(parent)
{
    setFixedSize(40, 22);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QToolButton::clicked, this, &ColorSwatch::choose);
}

// Red sits in the lowest byte, as in a Windows COLORREF: red 0x24, green 0x4F and blue 0x7D give
// 0x7D4F24. Alpha is dropped.
quint32 ColorSwatch::windowColor() const
{
    return quint32(m_color.red()) | quint32(m_color.green()) << 8 | quint32(m_color.blue()) << 16;
}

// Ignores the top byte and does not emit colorChosen, so setting a value from code is not reported
// as a choice by the user.
void ColorSwatch::setWindowColor(quint32 colour)
{
    m_color = QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
    update();
}

void ColorSwatch::choose()
{
    std::optional<QColor> chosen;
    // A chooser, when set, replaces the standard dialog. An empty result from it counts as a
    // cancel, like the invalid colour QColorDialog returns.
    if (m_chooser) {
        chosen = m_chooser(m_color, this);
    } else {
        const QColor picked = QColorDialog::getColor(m_color, this);
        if (picked.isValid())
            chosen = picked;
    }
    if (!chosen || chosen->rgb() == m_color.rgb())
        return;
    // Stored before the signal, so a slot that calls windowColor() gets the new colour.
    m_color = chosen->toRgb();
    update();
    emit colorChosen();
}

void ColorSwatch::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    QPainter painter(this);
    // The right and bottom are cut by 5, not 4, because drawRect with a one pixel pen paints one
    // pixel beyond the rectangle. In the 40 by 22 button the border covers x 4 to 35 and y 4 to
    // 17, leaving 4 pixels on each side.
    const QRect box = rect().adjusted(4, 4, -5, -5);
    painter.fillRect(box, m_color);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(box);
}

ToolStripBox::ToolStripBox(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pbTool"));
    // Mouse events pass through the strip to the widgets beneath it, so it serves as decoration
    // only.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ToolStripBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintToolStrip(painter, rect());
}

} // namespace pageeditor::ui

// The About window's picture (data/skin/about.png), which is also the splash: a blue stage with an open book
// and the program's name; the window writes its version and lines over the lower band.
#include "skinpictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace skinpictures {

void writeAboutPicture()
{
    QImage image = gradient(420, 260, QColor(0x3f, 0x62, 0x8c), QColor(0x1d, 0x36, 0x57));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 200, 420, 60, QColor(0xff, 0xff, 0xff, 0x20));
    // The book: two pages bending away from the spine.
    p.setPen(Qt::NoPen);
    for (const int side : { -1, 1 }) {
        QPainterPath page;
        page.moveTo(210, 60);
        page.cubicTo(210 + side * 40, 48, 210 + side * 80, 52, 210 + side * 110, 56);
        page.lineTo(210 + side * 110, 166);
        page.cubicTo(210 + side * 80, 162, 210 + side * 40, 158, 210, 170);
        page.closeSubpath();
        p.setBrush(side < 0 ? QColor(0xf4, 0xf6, 0xf9) : QColor(0xe4, 0xea, 0xf2));
        p.drawPath(page);
    }
    p.setPen(QPen(QColor(0x9c, 0xb3, 0xcf), 2));
    for (int line = 0; line < 5; ++line) {
        p.drawLine(120, 80 + line * 16, 190, 78 + line * 16);
        p.drawLine(230, 78 + line * 16, 300, 80 + line * 16);
    }
    p.setPen(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"), 20, QFont::Bold);
    p.setFont(font);
    p.drawText(QRect(0, 168, 420, 32), Qt::AlignCenter, QStringLiteral("Orlanta Leafwright 4"));
    p.end();
    save(image, QStringLiteral("data/skin/about.png"), "png");
}

} // namespace skinpictures

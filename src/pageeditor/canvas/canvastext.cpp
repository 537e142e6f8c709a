#include "pageeditor/canvas/canvastext.h"

#include "pageeditor/canvas/canvasscene.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace pageeditor::canvas {

TextLook TextLookOf(const CanvasElement& e)
{
    TextLook look;
    const QString family = e.attribute(QStringLiteral("font"), QStringLiteral("tahoma"));
    look.font = QFont(family);
    look.font.setStyleHint(QFont::SansSerif);
    const double size = std::clamp(ReadNumber(e.attribute(QStringLiteral("size")), 12), 1.0, 1000.0);
    look.font.setPixelSize(int(size));
    look.font.setBold(ReadBool(e.attribute(QStringLiteral("bold"))));
    look.font.setItalic(ReadBool(e.attribute(QStringLiteral("italic"))));
    look.font.setUnderline(ReadBool(e.attribute(QStringLiteral("underline"))));
    const double spacing = std::clamp(ReadNumber(e.attribute(QStringLiteral("letterspacing")), 0), -100.0, 1000.0);
    if (spacing != 0)
        look.font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    look.color = QColor::fromRgb(ReadRgb(e.attribute(QStringLiteral("color")), qRgb(0, 0, 0)));
    const QString align = e.attribute(QStringLiteral("align")).toLower();
    look.align = align == QLatin1String("center") ? Qt::AlignHCenter
        : align == QLatin1String("right")         ? Qt::AlignRight
        : align == QLatin1String("justify")       ? Qt::AlignJustify
                                                  : Qt::AlignLeft;
    const double leading = std::clamp(ReadNumber(e.attribute(QStringLiteral("leading")), 0), -1000.0, 1000.0);
    if (leading != 0)
        look.lineHeight = std::max(1.0, size * 1.2 + leading);
    return look;
}

double DrawTextBlock(QPainter& painter, const QRectF& box, const QString& text, const TextLook& look, int caret)
{
    painter.save();
    painter.setPen(look.color);
    const double width = std::max(1.0, box.width());
    double y = box.top();
    int paragraphStart = 0;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        QTextLayout layout(paragraph, look.font, painter.device());
        QTextOption option(look.align);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        double lineY = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // A set line height centres the glyphs in it, as a browser does.
            const double offset = look.lineHeight > 0 ? (look.lineHeight - line.height()) / 2 : 0;
            line.setPosition(QPointF(0, lineY + offset));
            lineY += look.lineHeight > 0 ? look.lineHeight : line.height();
        }
        layout.endLayout();
        if (layout.lineCount() == 0)
            lineY = look.lineHeight > 0 ? look.lineHeight : QFontMetricsF(look.font).height();
        layout.draw(&painter, QPointF(box.left(), y));
        const int local = caret - paragraphStart;
        if (caret >= 0 && local >= 0 && local <= paragraph.size())
            layout.drawCursor(&painter, QPointF(box.left(), y), local, 2);
        paragraphStart += int(paragraph.size()) + 1;
        y += lineY;
    }
    painter.restore();
    return y - box.top();
}

} // namespace pageeditor::canvas

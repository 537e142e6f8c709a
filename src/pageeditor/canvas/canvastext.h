#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace pageeditor::canvas {

struct CanvasElement;

// How a text element's text looks, from its attributes as the viewer reads them.
struct TextLook {
    QFont font;
    QColor color;
    Qt::Alignment align = Qt::AlignLeft;
    double lineHeight = 0; // 0: the font's own
};

TextLook TextLookOf(const CanvasElement& element);

// Wraps and draws the text inside the box's width, top down; a caret at `caret` when it is >= 0. Returns the
// height the text took.
double DrawTextBlock(QPainter& painter, const QRectF& box, const QString& text, const TextLook& look, int caret = -1);

} // namespace pageeditor::canvas

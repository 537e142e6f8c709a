#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace pageeditor::canvas {

struct CanvasElement;
class CanvasStyles;

// How a text element's text looks, from its attributes as the viewer reads them. The viewer's text.js lays a
// text out by the same rules (font size in pixels, line height, breaks, a bubble's padding, an
// "Introduction" title), so that words that fit on the canvas fit in the book.
struct TextLook {
    QFont font;
    QColor color;
    Qt::Alignment align = Qt::AlignLeft;
    double lineHeight = 0; // the font size x 1.2 plus the leading, never below 1
};

TextLook TextLookOf(const CanvasElement& element);

// Where a text element's words go in its box: a bubble keeps 6 px above and below them and 10 px beside them.
QRectF TextArea(const CanvasElement& element, const QRectF& box);

// An "Introduction" dynamic text shows its second text (the dialog's "Intro") as a bold title above its text,
// 0.3 of the font size apart; other texts have no title.
QString TextTitle(const CanvasElement& element, const CanvasStyles& styles);
QFont TitleFont(const TextLook& look);
double TitleGap(const TextLook& look);

// Wraps and draws the text inside the box's width, top down; a caret at `caret` when it is >= 0. Returns the
// height the text took.
double DrawTextBlock(QPainter& painter, const QRectF& box, const QString& text, const TextLook& look, int caret = -1);

// The height DrawTextBlock gives the text in `width`, and its line count when `lines` is given.
double TextBlockHeight(const QString& text, const TextLook& look, double width, int* lines = nullptr);

// The height a text element's words take in the width of its text area: its text, below the title when
// `title` is not empty.
double TextContentHeight(const TextLook& look, const QString& text, const QString& title, double width);

} // namespace pageeditor::canvas

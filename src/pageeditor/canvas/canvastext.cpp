/*
 * Measures and draws the text of text elements so that line breaks and heights follow the
 * browser's. TextLookOf turns an element's attributes into a font, colour, alignment and line
 * height, and both DrawTextBlock and TextBlockHeight split the text at line breaks and pass each
 * paragraph to layoutParagraph with that look. Sharing this step keeps the measured height and the
 * drawn one in agreement, so a change to the layout belongs there and not in one of the callers.
 * browserHeight then corrects the sum for empty text and for a line break at the end.
 */
#include "pageeditor/canvas/canvastext.h"

#include "pageeditor/canvas/canvasscene.h"
#include "pageeditor/canvas/canvasstyles.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace pageeditor::canvas {

namespace {

constexpr double kLineHeight = 1.2; // of the font size, as text.js sets it
constexpr double kTitleGap = 0.3; // of the font size: the title's margin-bottom of 0.3em

// Lays one paragraph out in `width`; returns its height. A set line height centres the glyphs in it, as a
// browser does.
double layoutParagraph(QTextLayout& layout, const TextLook& look, double width)
{
    QTextOption option(look.align);
    // Breaks between words where it can, and inside a word only when the word alone is wider than
    // the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    double lineY = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The line's own height is known only once its width is set, so the position comes second.
        // The offset may be negative: a 28 px line in a line height of 24 moves up by 2, and the
        // next one still starts 24 px further down.
        line.setPosition(QPointF(0, lineY + (look.lineHeight - line.height()) / 2));
        lineY += look.lineHeight;
    }
    layout.endLayout();
    // an empty paragraph still takes its line, as an empty line of a pre-wrapped text does
    return std::max(lineY, look.lineHeight);
}

// A browser gives an empty text no line and a text ending in a line break no line after it.
double browserHeight(const QString& text, double height, double lastParagraph)
{
    if (text.isEmpty())
        return 0;
    // "a\n" splits into "a" and an empty paragraph. At a line height of 12 their sum is 24, and
    // taking off the last paragraph leaves the 12 a browser shows. `height` must therefore already
    // include `lastParagraph`.
    return text.endsWith(QLatin1Char('\n')) ? height - lastParagraph : height;
}

} // namespace

TextLook TextLookOf(const CanvasElement& e)
{
    TextLook look;
    const QString family = e.attribute(QStringLiteral("font"), QStringLiteral("tahoma"));
    look.font = QFont(family);
    look.font.setStyleHint(QFont::SansSerif);
    // setPixelSize needs a whole number above zero, so the size is held to at least 1 and then cut
    // down: 12.7 becomes 12.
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
    // Uses the same cut size as the font: 12.7 with a leading of 3 gives 12 x 1.2 + 3 = 17.4. A
    // leading of -30 would give -15.6; the floor of 1 keeps lines advancing and the division in
    // TextBlockHeight valid.
    look.lineHeight = std::max(1.0, int(size) * kLineHeight + leading);
    return look;
}

QRectF TextArea(const CanvasElement& e, const QRectF& box)
{
    if (e.kind != ElementKind::Bubble)
        return box;
    const QRectF area = box.adjusted(10, 6, -10, -6);
    // A bubble narrower than its padding would get a negative size: 15 px of width less 20 is -5,
    // which becomes 0. The top left corner stays where the padding puts it.
    return QRectF(area.topLeft(), QSizeF(std::max(0.0, area.width()), std::max(0.0, area.height())));
}

QString TextTitle(const CanvasElement& e, const CanvasStyles& styles)
{
    if (e.kind != ElementKind::DynamicText
        || styles.dynamicTextMode(e.attribute(QStringLiteral("src"))) != QLatin1String("both"))
        return {};
    return e.attribute(QStringLiteral("content2"));
}

QFont TitleFont(const TextLook& look)
{
    QFont font = look.font;
    font.setBold(true);
    return font;
}

// Relies on a font sized in pixels, as TextLookOf makes it; Qt reports a pixel size of -1 for a
// font sized in points. At 20 px the gap is 6.
double TitleGap(const TextLook& look) { return look.font.pixelSize() * kTitleGap; }

double DrawTextBlock(QPainter& painter, const QRectF& box, const QString& text, const TextLook& look, int caret)
{
    painter.save();
    painter.setPen(look.color);
    // Only the width and the top left corner of the box count. Its height is not consulted, so
    // long text runs on below the box.
    const double width = std::max(1.0, box.width());
    double y = box.top();
    int paragraphStart = 0;
    double height = 0;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        QTextLayout layout(paragraph, look.font, painter.device());
        height = layoutParagraph(layout, look, width);
        layout.draw(&painter, QPointF(box.left(), y));
        // `caret` counts through the whole text, each line break as one character. In "ab\ncd" a
        // caret of 3 is past the end of "ab" and becomes 0 in "cd", while 2 stays behind the b, so
        // it appears in one paragraph only.
        const int local = caret - paragraphStart;
        if (caret >= 0 && local >= 0 && local <= paragraph.size())
            layout.drawCursor(&painter, QPointF(box.left(), y), local, 2);
        paragraphStart += int(paragraph.size()) + 1;
        y += height;
    }
    painter.restore();
    // After the loop `height` still holds the last paragraph's height, which is the part
    // browserHeight may take off.
    return browserHeight(text, y - box.top(), height);
}

double TextBlockHeight(const QString& text, const TextLook& look, double width, int* lines)
{
    double height = 0;
    double last = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, look.font);
        last = layoutParagraph(layout, look, std::max(1.0, width));
        height += last;
    }
    const double shown = browserHeight(text, height, last);
    if (lines)
        *lines = int(std::lround(shown / look.lineHeight));
    return shown;
}

double TextContentHeight(const TextLook& look, const QString& text, const QString& title, double width)
{
    double height = TextBlockHeight(text, look, width);
    if (!title.isEmpty()) {
        // The title keeps the text's line height and changes only the font, but bold words are
        // wider and may wrap sooner, so it is measured on its own. At 20 px without leading, one
        // title line and two text lines give 24 + 6 + 48 = 78.
        TextLook titleLook = look;
        titleLook.font = TitleFont(look);
        height += TextBlockHeight(title, titleLook, width) + TitleGap(look);
    }
    return height;
}

} // namespace pageeditor::canvas

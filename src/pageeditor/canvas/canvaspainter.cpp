/*
 * Paints a page and its elements with QPainter, and the selection frame on request. paintPage
 * fills the stage and clips to it, then walks the list in order; a picture in first place is the
 * page's own and is drawn without the element transform, the rest go through paintElement, which
 * sets transform and opacity and picks the routine for the kind. Those routines may leave pen,
 * brush, font or clip changed and rely on the save and restore around them. Images come from
 * CanvasResources; skins, masks and shapes come from CanvasStyles.
 */
#include "pageeditor/canvas/canvaspainter.h"

#include "pageeditor/canvas/canvasgeometry.h"
#include "pageeditor/canvas/canvasresources.h"
#include "pageeditor/canvas/canvasstyles.h"
#include "pageeditor/canvas/canvastext.h"

#include <QFileInfo>
#include <QPainter>
#include <QTextDocument>

namespace pageeditor::canvas {

namespace {

const QColor kMediaBack(0x22, 0x22, 0x22);

// Masks and shapes are outlines in a 100 by 100 square. A point is scaled first and then moved,
// although the calls read the other way round: for a box at (10, 20) sized 200 by 50, (50, 50)
// lands on (110, 45).
QPainterPath fitted(const QPainterPath& unit, const QRectF& box)
{
    QTransform t;
    t.translate(box.left(), box.top());
    t.scale(box.width() / 100.0, box.height() / 100.0);
    return t.map(unit);
}

// The mark is 30% of the shorter side: 30 high in a box of 200 by 100. Below 2 it is left out.
void drawPlayMark(QPainter& painter, const QRectF& box, const QColor& colour)
{
    const double side = std::min(box.width(), box.height()) * 0.3;
    if (side < 2)
        return;
    const QPointF c = box.center();
    QPolygonF triangle;
    // A third of the side lies left of the centre and two thirds right, which puts the triangle's
    // centre of gravity, not its bounding box, on the centre of the box.
    triangle << QPointF(c.x() - side / 3, c.y() - side / 2) << QPointF(c.x() - side / 3, c.y() + side / 2)
             << QPointF(c.x() + side * 2 / 3, c.y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(triangle);
}

// The tail reaches 10 units beyond the box on the side that is named; another name gives a plain
// rounded box. The painter must not be clipped to the box when this is called.
void drawBubble(QPainter& painter, const QRectF& box, const QString& tail, const QColor& colour)
{
    QPainterPath path;
    path.addRoundedRect(box, 12, 12);
    QPolygonF t;
    if (tail == QLatin1String("bottom"))
        t << QPointF(box.left() + 20, box.bottom()) << QPointF(box.left() + 40, box.bottom())
          << QPointF(box.left() + 30, box.bottom() + 10);
    else if (tail == QLatin1String("top"))
        t << QPointF(box.left() + 20, box.top()) << QPointF(box.left() + 40, box.top())
          << QPointF(box.left() + 30, box.top() - 10);
    else if (tail == QLatin1String("left"))
        t << QPointF(box.left(), box.top() + 12) << QPointF(box.left(), box.top() + 32)
          << QPointF(box.left() - 10, box.top() + 22);
    else if (tail == QLatin1String("right"))
        t << QPointF(box.right(), box.top() + 12) << QPointF(box.right(), box.top() + 32)
          << QPointF(box.right() + 10, box.top() + 22);
    if (!t.isEmpty()) {
        // United into one path, so the outline runs around the tail instead of crossing its base.
        QPainterPath tailPath;
        tailPath.addPolygon(t);
        path = path.united(tailPath);
    }
    // The outline keeps a white bubble visible on a white page, as in the viewer.
    painter.setPen(QPen(QColor(0, 0, 0, 160), 1));
    painter.setBrush(colour);
    painter.drawPath(path);
}

// A movie's first frame may be blank or white on a white page: a frame and a tag keep it in sight.
void drawMovieTag(QPainter& painter, const QRectF& box)
{
    painter.save();
    // Width 0 is a cosmetic pen: one pixel wide at whatever zoom or scale the painter has.
    painter.setPen(QPen(QColor(0x88, 0x88, 0x88), 0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    const QRectF tag(box.left(), box.top(), std::min(34.0, box.width()), std::min(16.0, box.height()));
    painter.fillRect(tag, QColor(0xC0, 0x39, 0x2B));
    painter.setPen(Qt::white);
    painter.drawText(tag, Qt::AlignCenter, QStringLiteral("SWF"));
    painter.restore();
}

// A music player: its bar with a play mark, a note and a track line, so that it is not taken for a video.
void drawMusicPlayer(QPainter& painter, const QRectF& box, const QColor& bar, const QColor& accent)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(bar);
    painter.drawRoundedRect(box, 6, 6);
    // One size drives the layout. A box 200 by 60 gives 40: the play mark's square takes 0 to 40,
    // centred vertically, the line runs from 40 to 152 and the note takes 156 to 196.
    const double side = std::min(box.height(), 40.0);
    drawPlayMark(painter, QRectF(box.left(), box.top() + (box.height() - side) / 2, side, side), accent);
    const double middle = box.center().y();
    // Narrower players drop the line, whose ends would come close or cross: at width 80 with a
    // side of 40 it would run from 40 back to 32.
    if (box.width() > side * 3) {
        painter.setPen(QPen(accent, 2));
        painter.drawLine(QPointF(box.left() + side, middle), QPointF(box.right() - side * 1.2, middle));
    }
    QFont font = painter.font();
    font.setPixelSize(std::max(8, int(side * 0.7)));
    painter.setFont(font);
    painter.setPen(accent);
    painter.drawText(
        QRectF(box.right() - side * 1.1, box.top(), side, box.height()), Qt::AlignCenter, QString(QChar(0x266B)));
}

// Author markup shows as its text (the viewer sanitises and formats it; the editor shows the words).
QString shownText(const CanvasElement& e)
{
    const QString content = e.attribute(QStringLiteral("content"));
    if (!ReadBool(e.attribute(QStringLiteral("usehtmltext"))))
        return content;
    QTextDocument document;
    document.setHtml(content);
    return document.toPlainText();
}

} // namespace

void PaintPlaceholder(QPainter& painter, const QRectF& box, const QString& label)
{
    painter.save();
    painter.setPen(QPen(QColor(0x99, 0x99, 0x99), 0));
    painter.setBrush(QColor(0xF2, 0xF2, 0xF2));
    painter.drawRect(box);
    painter.setBrush(QBrush(QColor(0xBB, 0xBB, 0xBB), Qt::BDiagPattern));
    painter.drawRect(box);
    QFont font = painter.font();
    font.setPixelSize(std::clamp(int(box.height() / 6), 6, 14));
    painter.setFont(font);
    painter.setPen(QColor(0x55, 0x55, 0x55));
    const QString name = label.section(QLatin1Char('/'), -1);
    painter.drawText(box.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWrapAnywhere, name);
    painter.restore();
}

CanvasPainter::CanvasPainter(CanvasResources& resources, const CanvasStyles& styles)
    : m_resources(resources)
    , m_styles(styles)
{
}

void CanvasPainter::paintPage(
    QPainter& painter, const CanvasPage& page, const QSize& stage, const TextEditState& editing)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A translucent page colour lies over a white sheet.
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(stage)), Qt::white);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(stage)), QColor::fromRgba(page.background));
    // Set after the fills and in force for every element, so what hangs over the stage's edge is
    // cut. Clips set further down must intersect this one, not replace it.
    painter.setClipRect(QRectF(QPointF(0, 0), QSizeF(stage)));
    for (size_t i = 0; i < page.elements.size(); ++i) {
        const CanvasElement& e = page.elements[i];
        if (i == 0 && e.kind == ElementKind::Picture) {
            // A page without a picture of its own shows its colour, as in the viewer.
            if (e.sources.value(0).isEmpty())
                continue;
            painter.save();
            painter.setOpacity(e.alpha);
            paintPicture(painter, e, PictureBox(e, stage), true);
            painter.restore();
            continue;
        }
        // The index counts the whole of page.elements, the page picture and unknown elements
        // included; the default of -1 matches none.
        const bool typing = editing.index == int(i);
        paintElement(painter, e, typing ? &editing.text : nullptr, typing ? editing.caret : -1);
    }
    painter.restore();
}

// A null text means the element's stored content. A pointer to an empty string means the user has
// emptied the text, and the stored words must not come back in its place.
void CanvasPainter::paintElement(QPainter& painter, const CanvasElement& e, const QString* text, int caret)
{
    if (e.kind == ElementKind::Unknown)
        return;
    painter.save();
    // Combined with the painter's current transform rather than replacing it, so a zoom or offset
    // set by the caller stays in force. Opacity is multiplied in for the same reason.
    painter.setTransform(ElementTransform(e), true);
    painter.setOpacity(painter.opacity() * e.alpha);
    const QRectF box = ElementBox(e);
    switch (e.kind) {
    case ElementKind::Picture:
        paintPicture(painter, e, box);
        break;
    case ElementKind::Text:
    case ElementKind::DynamicText:
    case ElementKind::Bubble:
        paintText(painter, e, box, text ? *text : shownText(e), caret);
        break;
    case ElementKind::Shape:
        paintShape(painter, e, box);
        break;
    default:
        paintMedia(painter, e, box);
        break;
    }
    painter.restore();
}

void CanvasPainter::paintPicture(QPainter& painter, const CanvasElement& e, const QRectF& box, bool pagePicture)
{
    const QString source = e.sources.value(0);
    const int filetype = int(ReadNumber(e.attribute(QStringLiteral("filetype")), 0));
    if (box.isEmpty())
        return;
    // These are not opened as files: a dark box with a play mark stands in for them, and filetype
    // 2 gets a red mark.
    if (CanvasResources::isWebAddress(source) || filetype == 2 || filetype == 3) {
        painter.fillRect(box, kMediaBack);
        drawPlayMark(painter, box, filetype == 2 ? QColor(0xE6, 0x21, 0x17) : QColor(Qt::white));
        return;
    }
    QImage image = filetype == 1 ? m_resources.movie(source, box.size().toSize()) : m_resources.picture(source);
    if (image.isNull()) {
        PaintPlaceholder(painter, box, source.isEmpty() ? QStringLiteral("(no picture)") : m_resources.resolve(source));
        return;
    }
    // A movie placed as an element gets its tag and skips mask and reduction; one serving as the
    // page picture goes on below like a still image.
    if (filetype == 1 && !pagePicture) {
        painter.drawImage(box, image);
        drawMovieTag(painter, box);
        return;
    }
    const QPainterPath mask = m_styles.mask(e.attribute(QStringLiteral("mask")));
    if (!mask.isEmpty())
        painter.setClipPath(fitted(mask, box), Qt::IntersectClip);
    // Measured after the painter's transform: a box 400 by 300 at half zoom asks for 200 by 150. A
    // rotated box gives its bounding rectangle, whose proportions differ, but drawing into the box
    // stretches the picture back.
    const QSize onScreen = painter.worldTransform().mapRect(box).size().toSize();
    painter.drawImage(box, m_resources.reduced(source, image, onScreen));
}

void CanvasPainter::paintText(
    QPainter& painter, const CanvasElement& e, const QRectF& box, const QString& text, int caret)
{
    const TextLook look = TextLookOf(e);
    if (e.kind == ElementKind::Bubble) {
        const QString colour = e.attribute(QStringLiteral("bubblecolor"));
        // Drawn before the clip below is set, because the tail lies outside the box.
        drawBubble(painter, box, m_styles.bubbleTail(e.attribute(QStringLiteral("src"))),
            colour.isEmpty() ? QColor(Qt::white) : QColor::fromRgb(ReadRgb(colour, qRgb(255, 255, 255))));
    }
    // The words are cut where the viewer cuts them: at the box, a bubble's at its padding.
    const QRectF area = TextArea(e, box);
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    QRectF rest = area;
    const QString title = TextTitle(e, m_styles);
    if (!title.isEmpty()) {
        TextLook titleLook = look;
        titleLook.font = TitleFont(look);
        rest.setTop(rest.top() + DrawTextBlock(painter, area, title, titleLook) + TitleGap(look));
    }
    DrawTextBlock(painter, rest, text, look, caret);
    painter.restore();
}

void CanvasPainter::paintShape(QPainter& painter, const CanvasElement& e, const QRectF& box)
{
    QPainterPath unit = m_styles.shape(e.attribute(QStringLiteral("src")));
    // Without an outline from the styles the shape is the full rectangle.
    if (unit.isEmpty())
        unit.addRect(0, 0, 100, 100);
    const double border
        = ShapeBorderWidth(ReadNumber(e.attribute(QStringLiteral("borderside")), 0), box.width(), box.height());
    // The border lies inside the box: the outline is drawn half a border in from it, with round joins, so no
    // point of the stroke reaches past the box.
    const QPainterPath outline = fitted(unit, box.adjusted(border / 2, border / 2, -border / 2, -border / 2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(ReadRgb(e.attribute(QStringLiteral("color")), qRgb(0, 0, 0))));
    // The fill ends at the middle of the border, so a translucent border shows the fill through
    // its inner half and what lies behind the shape through its outer half.
    painter.drawPath(outline);
    if (border > 0) {
        QColor colour = QColor::fromRgb(ReadRgb(e.attribute(QStringLiteral("bordercolor")), qRgb(0, 0, 0)));
        colour.setAlphaF(float(std::clamp(ReadNumber(e.attribute(QStringLiteral("borderalpha")), 1), 0.0, 1.0)));
        QPen pen(colour, border, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setCosmetic(false);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
    }
}

void CanvasPainter::paintMedia(QPainter& painter, const CanvasElement& e, const QRectF& box)
{
    if (box.isEmpty())
        return;
    if (e.kind == ElementKind::Gallery) {
        QString photo;
        // The photo path is used even when no image comes back, so that the placeholder can name
        // the file.
        const QImage preview = m_resources.galleryPreview(
            e.attribute(QStringLiteral("xml")), e.attribute(QStringLiteral("src")), &photo);
        if (preview.isNull())
            PaintPlaceholder(painter, box, photo.isEmpty() ? QStringLiteral("(no gallery)") : photo);
        else
            painter.drawImage(box, preview);
        return;
    }
    if (e.kind == ElementKind::Video) {
        // As the viewer lays a player out: the picture over the control bar, the bar in the skin's colours.
        const CanvasStyles::Skin skin = m_styles.skin(e.attribute(QStringLiteral("gui")));
        // The bar takes 28 units but at most a third of the height: a box 240 high leaves 212 for
        // the picture, one 60 high splits into 40 and 20.
        const double barHeight = std::min(28.0, box.height() / 3);
        const QRectF picture = box.adjusted(0, 0, 0, -barHeight);
        const QRectF bar(box.left(), picture.bottom(), box.width(), barHeight);
        const QString preview = e.attribute(QStringLiteral("preview"));
        const QImage image = preview.isEmpty() ? QImage() : m_resources.picture(preview);
        if (!image.isNull())
            painter.drawImage(picture, image);
        else
            painter.fillRect(picture, kMediaBack);
        drawPlayMark(painter, picture, QColor(255, 255, 255, 200));
        painter.fillRect(bar, skin.bar);
        drawPlayMark(painter, QRectF(bar.left(), bar.top(), bar.height(), bar.height()), skin.accent);
        return;
    }
    if (e.kind == ElementKind::Vimeo) {
        painter.fillRect(box, QColor(0x1A, 0xB7, 0xEA));
        drawPlayMark(painter, box, Qt::white);
        return;
    }
    // Music: the player bar in its skin's colours.
    const CanvasStyles::Skin skin = m_styles.skin(e.attribute(QStringLiteral("srcorg")));
    drawMusicPlayer(painter, box, skin.bar, skin.accent);
}

// Works in page coordinates, so the painter must not carry the element's transform. The frame's
// corners are mapped one by one instead, which keeps the handles square and the lines thin when
// the element is stretched or turned.
void CanvasPainter::paintSelection(QPainter& painter, const CanvasElement& e, double handleSize)
{
    painter.save();
    const QTransform t = ElementTransform(e);
    QPen frame(QColor(0x00, 0x80, 0xFF), 0, Qt::DashLine);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(t.map(QPolygonF(ElementBox(e))));
    const auto points = GripPoints(e, handleSize);
    painter.setPen(QPen(QColor(0x00, 0x80, 0xFF), 0));
    painter.drawLine(t.map(ElementBox(e).center() - QPointF(0, ElementBox(e).height() / 2)), points.back());
    painter.setBrush(Qt::white);
    const QSizeF size(handleSize, handleSize);
    // The bound leaves out the last point, the rotate handle, which is drawn round below.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        painter.drawRect(QRectF(points[i] - QPointF(handleSize / 2, handleSize / 2), size));
    painter.setBrush(QColor(0x00, 0x80, 0xFF));
    painter.drawEllipse(points.back(), handleSize / 2, handleSize / 2);
    painter.restore();
}

} // namespace pageeditor::canvas

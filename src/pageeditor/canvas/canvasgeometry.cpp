/*
 * Does the geometry of page elements: where a box lies on the page, what a pointer hits, and what
 * a drag makes of it. An element is stored as an upright box plus rotation and scale, and
 * ElementTransform is the one link between that box and page coordinates. Hit tests send the
 * pointer back through its inverse, so they compare against an upright box; grips go forward
 * through it. The functions keep no state between calls, and Dragged works from the geometry at
 * the press, so its result depends only on its arguments. Rounding is a separate step for the
 * caller.
 */
#include "pageeditor/canvas/canvasgeometry.h"

#include <QHash>
#include <QLineF>

#include <algorithm>
#include <cmath>

namespace pageeditor::canvas {

namespace {

constexpr double kMinHitSize = 8;
constexpr int kFrameLimit = 5000;

// Local fractions of each resize grip (x, y), in Grip order from TopLeft.
struct GripFraction {
    Grip grip;
    double fx;
    double fy;
};
// The order matters beyond the enum: GripPoints emits its points in this order, HitGrip pairs
// points and rows by position, and the rotate handle is built from entry 1, the top edge.
constexpr GripFraction kGrips[] = {
    { Grip::TopLeft, 0, 0 },
    { Grip::Top, 0.5, 0 },
    { Grip::TopRight, 1, 0 },
    { Grip::Right, 1, 0.5 },
    { Grip::BottomRight, 1, 1 },
    { Grip::Bottom, 0.5, 1 },
    { Grip::BottomLeft, 0, 1 },
    { Grip::Left, 0, 0.5 },
};

// Null for None, Move and Rotate, which have no row in the table.
const GripFraction* fractionOf(Grip grip)
{
    for (const auto& g : kGrips) {
        if (g.grip == grip)
            return &g;
    }
    return nullptr;
}

// Widens a thin box evenly on both sides: a width of 2 gains 3 left and 3 right. The minimum is in
// the box's own units, before rotation and scale.
QRectF hitBox(const QRectF& box)
{
    QRectF r = box;
    if (r.width() < kMinHitSize)
        r.adjust(-(kMinHitSize - r.width()) / 2, 0, (kMinHitSize - r.width()) / 2, 0);
    if (r.height() < kMinHitSize)
        r.adjust(0, -(kMinHitSize - r.height()) / 2, 0, (kMinHitSize - r.height()) / 2);
    return r;
}

} // namespace

QRectF ElementBox(const CanvasElement& element)
{
    return QRectF(element.left, element.top, element.width, element.height);
}

QRectF PictureBox(const CanvasElement& picture, const QSize& stage)
{
    static const QHash<QString, QPointF> anchors {
        { QStringLiteral("lefttop"), { 0, 0 } },
        { QStringLiteral("centertop"), { 0.5, 0 } },
        { QStringLiteral("righttop"), { 1, 0 } },
        { QStringLiteral("leftmiddle"), { 0, 0.5 } },
        { QStringLiteral("centermiddle"), { 0.5, 0.5 } },
        { QStringLiteral("rightmiddle"), { 1, 0.5 } },
        { QStringLiteral("leftbottom"), { 0, 1 } },
        { QStringLiteral("centerbottom"), { 0.5, 1 } },
        { QStringLiteral("rightbottom"), { 1, 1 } },
    };
    const QRectF whole(QPointF(0, 0), QSizeF(stage));
    // The absolute scale gives a mirrored picture the same box. A missing or zero size makes the
    // whole page the answer.
    const double width = picture.width > 0 ? picture.width * std::abs(picture.scaleX) : 0;
    const double height = picture.height > 0 ? picture.height * std::abs(picture.scaleY) : 0;
    if (width <= 0 || height <= 0)
        return whole;
    // Case and spaces do not count, so "Center Middle" finds "centermiddle".
    QString key = picture.attribute(QStringLiteral("position")).toLower();
    key.remove(QLatin1Char(' '));
    const auto anchor = anchors.constFind(key);
    if (anchor == anchors.constEnd())
        return key == QLatin1String("custom") || key.isEmpty() ? QRectF(picture.left, picture.top, width, height)
                                                               : whole;
    // The anchor is a fraction of the space left over. On an 800 x 600 stage a 200 x 100 picture
    // lands at (600, 500) for "rightbottom" and (300, 250) for "centermiddle". A picture wider
    // than the stage gets a negative offset when centred.
    return QRectF((stage.width() - width) * anchor->x(), (stage.height() - height) * anchor->y(), width, height);
}

QTransform ElementTransform(const CanvasElement& element)
{
    const QPointF centre = ElementBox(element).center();
    QTransform t;
    // QTransform applies the last call to a point first: the centre goes to the origin, then
    // scale, rotation and the way back. Changing the order would scale along the page's axes or
    // turn about the wrong point. A zero scale gives a matrix without an inverse, which the hit
    // tests check for.
    t.translate(centre.x(), centre.y());
    t.rotate(element.rotation);
    t.scale(element.scaleX, element.scaleY);
    t.translate(-centre.x(), -centre.y());
    return t;
}

double ShapeBorderWidth(double borderside, double width, double height)
{
    // Written as a negation so that NaN also yields 0.
    if (!(borderside > 0))
        return 0;
    // In a 100 x 30 box a border of 20 is cut to 10, while 5 stays 5. The inner max keeps the
    // upper bound from falling below 0, which std::clamp requires.
    return std::clamp(borderside, 0.0, std::max(0.0, std::min(width, height)) / 3);
}

int HitElement(const CanvasPage& page, const QPointF& at)
{
    // Later elements lie on top, so the search runs from the end and stops before index 0, the
    // page picture.
    for (int i = int(page.elements.size()) - 1; i >= 1; --i) {
        const CanvasElement& e = page.elements[size_t(i)];
        if (e.kind == ElementKind::Unknown)
            continue;
        bool invertible = false;
        const QTransform inverse = ElementTransform(e).inverted(&invertible);
        if (invertible && hitBox(ElementBox(e)).contains(inverse.map(at)))
            return i;
    }
    return 0;
}

std::vector<QPointF> GripPoints(const CanvasElement& element, double handleSize)
{
    const QRectF box = ElementBox(element);
    const QTransform t = ElementTransform(element);
    std::vector<QPointF> points;
    for (const auto& g : kGrips)
        points.push_back(t.map(QPointF(box.left() + box.width() * g.fx, box.top() + box.height() * g.fy)));
    // The rotate handle stands above the top edge, a fixed distance on screen whatever the scale.
    const QPointF top = points[1];
    const QPointF centre = t.map(box.center());
    QLineF up(centre, top);
    // A box with no height, or a zero vertical scale, puts the top edge on the centre. Such a line
    // has no direction to lengthen, so straight up is used.
    if (up.length() < 1e-6)
        up = QLineF(centre, centre - QPointF(0, 1));
    // For an unscaled box 100 high and a handle size of 8, the handle stands 50 + 24 = 74 from the
    // centre.
    up.setLength(up.length() + handleSize * 3);
    points.push_back(up.p2());
    return points;
}

Grip HitGrip(const CanvasElement& element, const QPointF& at, double handleSize)
{
    const auto points = GripPoints(element, handleSize);
    const double reach = handleSize;
    // The rotate handle is tested first and with a round reach; the others use a square one. All
    // come before the body, since grips overlap it. Where a small box makes grips overlap, the
    // first in table order wins.
    if (QLineF(points.back(), at).length() <= reach)
        return Grip::Rotate;
    for (size_t i = 0; i < std::size(kGrips); ++i) {
        if (std::abs(points[i].x() - at.x()) <= reach && std::abs(points[i].y() - at.y()) <= reach)
            return kGrips[i].grip;
    }
    bool invertible = false;
    const QTransform inverse = ElementTransform(element).inverted(&invertible);
    return invertible && hitBox(ElementBox(element)).contains(inverse.map(at)) ? Grip::Move : Grip::None;
}

// `from` matters only for a move; rotating and resizing look at `to` alone.
CanvasElement Dragged(const CanvasElement& start, Grip grip, const QPointF& from, const QPointF& to)
{
    CanvasElement e = start;
    if (grip == Grip::Move) {
        e.left += to.x() - from.x();
        e.top += to.y() - from.y();
        return e;
    }
    const QPointF centre = ElementTransform(start).map(ElementBox(start).center());
    if (grip == Grip::Rotate) {
        const double angle = QLineF(centre, to).angle(); // counter-clockwise from 3 o'clock
        // A pointer straight above the centre has angle 90 and gives rotation 0; to the right,
        // angle 0 gives 90.
        double rotation = std::round(90 - angle);
        // Brings the result into -180..179. Adding 540 keeps fmod's operand positive: angle 315
        // gives -225, then 315, then 135.
        rotation = std::fmod(rotation + 540, 360) - 180;
        e.rotation = rotation;
        return e;
    }
    const GripFraction* g = fractionOf(grip);
    if (!g)
        return e;
    // The opposite grip stays where it is on the page; sizes follow the pointer in the box's own axes.
    const QTransform t = ElementTransform(start);
    const QRectF box = ElementBox(start);
    const QPointF anchor
        = t.map(QPointF(box.left() + box.width() * (1 - g->fx), box.top() + box.height() * (1 - g->fy)));
    // Rotation and scale without any translation, because it maps distances, not positions. A zero
    // scale counts as 1 here so that the matrix can be inverted.
    QTransform axes;
    axes.rotate(start.rotation);
    axes.scale(start.scaleX == 0 ? 1 : start.scaleX, start.scaleY == 0 ? 1 : start.scaleY);
    bool invertible = false;
    const QTransform toLocal = axes.inverted(&invertible);
    if (!invertible)
        return e;
    const QPointF local = toLocal.map(to - anchor);
    // The sign tells which way the grip pulls away from the anchor; 0 marks the axis an edge grip
    // leaves alone.
    const double signX = g->fx == 0.5 ? 0 : (g->fx > 0.5 ? 1 : -1);
    const double signY = g->fy == 0.5 ? 0 : (g->fy > 0.5 ? 1 : -1);
    // For the left grip a local x of -80 becomes a width of 80. Dragging past the anchor stops at
    // 1 instead of flipping the box.
    double width = signX != 0 ? std::max(1.0, signX * local.x()) : box.width();
    double height = signY != 0 ? std::max(1.0, signY * local.y()) : box.height();
    if (start.keepRatio && signX != 0 && signY != 0 && box.width() > 0 && box.height() > 0) {
        // Only corner grips keep the ratio, and the larger factor wins: a 100 x 50 box pulled to
        // 150 x 60 becomes 150 x 75.
        const double factor = std::max(width / box.width(), height / box.height());
        width = box.width() * factor;
        height = box.height() * factor;
    }
    // The box turns about its own centre, so a new size moves that centre, and left and top have
    // to be derived from it. Pulling the right grip of an unrotated 100 x 50 box at (10, 10) to x
    // = 160 gives centre (85, 35), width 150 and left still 10.
    const QPointF newCentre = anchor + axes.map(QPointF(signX * width / 2, signY * height / 2));
    e.width = width;
    e.height = height;
    e.left = newCentre.x() - width / 2;
    e.top = newCentre.y() - height / 2;
    return e;
}

void RoundForFrames(CanvasElement& e)
{
    // Rounds before clamping, so a width of 0.4 becomes 0 and is then raised to 1. The rotation
    // below is rounded but not limited.
    const auto round = [](double v, double lo, double hi) { return std::clamp(std::nearbyint(v), lo, hi); };
    e.left = round(e.left, -kFrameLimit, kFrameLimit);
    e.top = round(e.top, -kFrameLimit, kFrameLimit);
    e.width = round(e.width, 1, kFrameLimit);
    e.height = round(e.height, 1, kFrameLimit);
    e.rotation = std::nearbyint(e.rotation);
}

QRect RubberBandRect(const QPointF& from, const QPointF& to, const QSize& stage)
{
    const QRect page(QPoint(0, 0), stage);
    QRect band = QRectF(from, to).normalized().toRect();
    // Both sides must be short to count as a click; a band 3 wide and 40 high is kept.
    if (band.width() < 4 && band.height() < 4)
        band = QRect(from.toPoint(), QSize(160, 90));
    band = band.intersected(page);
    // A press armed at x = 800 on an 800-wide stage lies just outside the page, so the clipped
    // click box is empty and a single pixel at x = 799 takes its place.
    if (band.isEmpty()) // a press on the page's last pixels: keep a usable box inside it
        band = QRect(QPoint(std::clamp(int(from.x()), 0, std::max(0, stage.width() - 1)),
                         std::clamp(int(from.y()), 0, std::max(0, stage.height() - 1))),
            QSize(1, 1));
    return band;
}

} // namespace pageeditor::canvas

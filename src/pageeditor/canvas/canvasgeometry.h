#pragma once

#include "pageeditor/canvas/canvasscene.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QTransform>

namespace pageeditor::canvas {

// Where a press on the selected element's frame grabs it.
enum class Grip { None, Move, Rotate, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

// The box an element is laid out in, before rotation and scale (page pixels).
QRectF ElementBox(const CanvasElement& element);
// The page picture's box: one of nine anchors of its own size, its box when "custom", else the whole page.
QRectF PictureBox(const CanvasElement& picture, const QSize& stage);
// Box coordinates to page coordinates: rotation and scale about the box's centre, as the viewer turns it.
QTransform ElementTransform(const CanvasElement& element);

// The width a shape's border is drawn with inside a box of that size: the stored `borderside`, at most a
// third of the box's shorter side, so that the shape keeps room within the border (the viewer's shape.js
// follows the same rule).
double ShapeBorderWidth(double borderside, double width, double height);

// The topmost element (index >= 1) under a page point; 0 for the page itself. Unknown kinds are never hit,
// and a box thinner than 8 px is hit as 8 px so that it can still be grabbed.
int HitElement(const CanvasPage& page, const QPointF& at);
// Which grip of the element lies under the point; `handleSize` is the handles' size in page pixels.
Grip HitGrip(const CanvasElement& element, const QPointF& at, double handleSize);
// The handles' centres in page pixels, in the order of the Grip values TopLeft..Left, then Rotate.
std::vector<QPointF> GripPoints(const CanvasElement& element, double handleSize);

// The geometry a user's move, resize or rotate produces from the element as it was at the press.
CanvasElement Dragged(const CanvasElement& start, Grip grip, const QPointF& from, const QPointF& to);
// Rounds a user's result into the range the property frames take (-5000..5000, sizes 1..5000).
void RoundForFrames(CanvasElement& element);

// A rubber band's rectangle: normalised, clipped to the page; a click gives 160 x 90 at the press.
QRect RubberBandRect(const QPointF& from, const QPointF& to, const QSize& stage);

} // namespace pageeditor::canvas

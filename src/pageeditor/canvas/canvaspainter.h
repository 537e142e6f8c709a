#pragma once

#include "pageeditor/canvas/canvasscene.h"

#include <QRectF>
#include <QSize>

class QPainter;

namespace pageeditor::canvas {

class CanvasResources;
class CanvasStyles;

// A text being typed into: its index, the text so far and the caret.
struct TextEditState {
    int index = -1;
    QString text;
    int caret = 0;
};

// Draws a page the way the book viewer shows it, in page pixels: the stage in the page's colour, the page
// picture, then every element in list order. A file that cannot be read draws a hatched box naming it.
class CanvasPainter {
public:
    CanvasPainter(CanvasResources& resources, const CanvasStyles& styles);

    void paintPage(QPainter& painter, const CanvasPage& page, const QSize& stage, const TextEditState& editing = {});
    void paintElement(QPainter& painter, const CanvasElement& element, const QString* text = nullptr, int caret = -1);
    // The frame, eight handles and the rotate handle of a selected element; `handleSize` in page pixels.
    static void paintSelection(QPainter& painter, const CanvasElement& element, double handleSize);

private:
    // The page's own picture (an imported SWF page included) carries no movie tag.
    void paintPicture(QPainter& painter, const CanvasElement& element, const QRectF& box, bool pagePicture = false);
    void paintText(QPainter& painter, const CanvasElement& element, const QRectF& box, const QString& text, int caret);
    void paintShape(QPainter& painter, const CanvasElement& element, const QRectF& box);
    void paintMedia(QPainter& painter, const CanvasElement& element, const QRectF& box);

    CanvasResources& m_resources;
    const CanvasStyles& m_styles;
};

// The hatched box drawn for a file that cannot be read; `label` names it.
void PaintPlaceholder(QPainter& painter, const QRectF& box, const QString& label);

} // namespace pageeditor::canvas

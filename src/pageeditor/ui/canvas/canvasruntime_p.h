#pragma once

#include "pageeditor/canvas/canvasdocument.h"
#include "pageeditor/canvas/canvasgeometry.h"
#include "pageeditor/canvas/canvaspainter.h"
#include "pageeditor/canvas/canvasresources.h"
#include "platform/ui/flashruntime.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace pageeditor::ui {

class CanvasRuntime;

// The user's gestures on the canvas in page pixels: selecting, dragging a grip, typing into a text, drawing
// the rubber band an armed tool asked for.
class CanvasController {
public:
    explicit CanvasController(CanvasRuntime& runtime);

    void handle(QEvent* event, const QSize& widgetSize);
    // Drops a gesture in progress without reporting it (the host changed the list under it).
    void reset();
    bool isEditing() const { return m_editing.index >= 0; }
    const canvas::TextEditState& editing() const { return m_editing; }
    // The rubber band being drawn, empty when none.
    QRectF band() const;

private:
    void press(const QPointF& at);
    void moveTo(const QPointF& at);
    void release(const QPointF& at);
    void doubleClick(const QPointF& at);
    void key(QKeyEvent* event);
    void editKey(QKeyEvent* event);
    void nudge(int dx, int dy);
    void finishEditing();

    enum class Gesture { None, Drag, Band };

    CanvasRuntime& m_runtime;
    Gesture m_gesture = Gesture::None;
    canvas::Grip m_grip = canvas::Grip::None;
    int m_index = -1;
    canvas::CanvasElement m_start;
    canvas::CanvasElement m_last;
    QPointF m_from;
    QPointF m_to;
    bool m_moved = false;
    double m_handleSize = 8;
    canvas::TextEditState m_editing;
};

// The canvas's own widget inside the host: it draws the page and takes the input the host passes on.
class CanvasView : public QWidget {
public:
    explicit CanvasView(CanvasRuntime& runtime);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CanvasRuntime& m_runtime;
};

class CanvasRuntime : public platform::ui::FlashRuntime {
public:
    explicit CanvasRuntime(platform::ui::FlashRuntimeHost& host);
    ~CanvasRuntime() override;

    bool Load(const QString& path, const platform::swf::SwfInfo& info) override;
    platform::ui::FlashCallResult CallFunction(const QString& request) override;
    QImage RenderFrame(const QSize& size, const QColor& letterbox) override;
    void HandleInput(QEvent* event) override;
    QWidget* Widget() override { return m_view; }

    // Draws the page and what the user holds into the ShowAll rectangle of `area`.
    void render(QPainter& painter, const QSize& area, const QColor& letterbox);
    void repaint();

    canvas::CanvasDocument& document() { return *m_document; }
    CanvasController& controller() { return m_controller; }
    QSize widgetSize() const;

private:
    platform::ui::FlashRuntimeHost& m_host;
    canvas::CanvasResources m_resources;
    std::unique_ptr<canvas::CanvasDocument> m_document;
    CanvasController m_controller;
    QPointer<CanvasView> m_view;
};

} // namespace pageeditor::ui

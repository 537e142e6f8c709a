/*
 * Plays the page inside the Flash host. Requests from the host go to a CanvasDocument, whose
 * callbacks send notifications back, ask for repaints and reset the input controller. Load creates
 * both the document and the view, so it has to succeed before requests, input or painting. Events
 * reach the controller from the view or through HandleInput, and the widget and RenderFrame share
 * one drawing routine, render.
 */
#include "pageeditor/ui/canvas/canvasruntime.h"

#include "pageeditor/canvas/canvasstyles.h"
#include "pageeditor/ui/canvas/canvasruntime_p.h"
#include "platform/swf/swfrole.h"
#include "platform/ui/shockwaveflashex.h"

#include <QEvent>
#include <QFileInfo>
#include <QPainter>
#include <QTimer>

namespace pageeditor::ui {

using namespace pageeditor::canvas;

void RegisterPageEditorCanvas()
{
    platform::ui::RegisterFlashRuntime(platform::swf::PageEditorRole(),
        [](platform::ui::FlashRuntimeHost& host) { return std::make_unique<CanvasRuntime>(host); });
}

bool IsCanvasEditingText(const platform::ui::TShockwaveFlashEx& host)
{
    // The cast gives null both for a host without a runtime and for one playing another kind of
    // movie.
    auto* runtime = dynamic_cast<CanvasRuntime*>(host.Runtime());
    return runtime && runtime->controller().isEditing();
}

const CanvasDocument* CanvasDocumentOf(const platform::ui::TShockwaveFlashEx& host)
{
    auto* runtime = dynamic_cast<CanvasRuntime*>(host.Runtime());
    // The pointer is borrowed: the document belongs to the runtime and goes when the runtime does.
    return runtime ? &runtime->document() : nullptr;
}

void SetCanvasPageColour(platform::ui::TShockwaveFlashEx& host, qint64 argb)
{
    if (auto* runtime = dynamic_cast<CanvasRuntime*>(host.Runtime()))
        runtime->document().setBackground(argb);
}

CanvasView::CanvasView(CanvasRuntime& runtime)
    : m_runtime(runtime)
{
    // The host keeps the focus, so that its key hooks run first.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // Qt need not clear the background, because render fills the whole area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool CanvasView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
        m_runtime.controller().handle(event, size());
        // Accepted even if the controller did nothing with it, so that Qt does not pass it up to
        // the parent widget.
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void CanvasView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    auto* host = qobject_cast<platform::ui::TShockwaveFlashEx*>(parentWidget());
    m_runtime.render(painter, size(), host ? host->LetterboxColor() : QColor(Qt::white));
}

CanvasRuntime::CanvasRuntime(platform::ui::FlashRuntimeHost& host)
    : m_host(host)
    , m_controller(*this)
{
}

// The view refers back to this runtime, so it must not outlive it. If a parent widget has already
// deleted the view, the QPointer is null and the delete does nothing.
CanvasRuntime::~CanvasRuntime() { delete m_view.data(); }

bool CanvasRuntime::Load(const QString& path, const platform::swf::SwfInfo& info)
{
    // Both render and the controller divide by a width derived from the stage, so an empty one is
    // refused before anything is created.
    if (info.stage.isEmpty())
        return false;
    // Relative paths in the page are the work folder's, where the host keeps the movie.
    m_resources = CanvasResources(QFileInfo(path).absolutePath());
    CanvasDocument::Callbacks callbacks;
    callbacks.notify = [this](const QString& notification) { m_host.RaiseFlashCall(notification); };
    // Created before the defer callback, which captures the pointer by value.
    m_view = new CanvasView(*this);
    callbacks.defer = [view = m_view](std::function<void()> call) {
        // Dropped with the view when the movie is replaced first.
        if (view)
            QTimer::singleShot(0, view.data(), std::move(call));
    };
    callbacks.changed = [this] { repaint(); };
    callbacks.reset = [this] { m_controller.reset(); };
    callbacks.reload = [this](const QStringList& paths) { m_resources.forget(paths); };
    m_document = std::make_unique<CanvasDocument>(info.stage, std::move(callbacks));
    return true;
}

platform::ui::FlashCallResult CanvasRuntime::CallFunction(const QString& request)
{
    const CanvasDocument::Result result = m_document->handle(request);
    // Success carries no value, only an empty reply; what the document has to tell the host goes
    // out through notify.
    return result.ok ? platform::ui::FlashCallResult::Reply(QString())
                     : platform::ui::FlashCallResult::Failure(result.error);
}

QSize CanvasRuntime::widgetSize() const { return m_view ? m_view->size() : QSize(); }

void CanvasRuntime::render(QPainter& painter, const QSize& area, const QColor& letterbox)
{
    painter.fillRect(QRect(QPoint(0, 0), area), letterbox);
    const QSize stage = m_document->stage();
    const QRect target = platform::ui::ShowAllRect(stage, area);
    if (target.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    const double scale = double(target.width()) / stage.width();
    // The target is in whole pixels, so its height ratio can differ slightly from the width ratio;
    // using both fills it exactly.
    painter.scale(scale, double(target.height()) / stage.height());
    CanvasPainter(m_resources, CanvasStyles::Builtin())
        .paintPage(painter, m_document->page(), stage, m_controller.editing());
    const int selected = m_document->selected();
    // Index 0 gets no handles. Dividing 8 by the scale undoes the painter's scaling: at 0.5 the
    // size is 16 page pixels, which is 8 on screen.
    if (selected > 0 && selected < m_document->count())
        CanvasPainter::paintSelection(painter, m_document->page().elements[size_t(selected)], 8 / scale);
    const QRectF band = m_controller.band();
    if (!band.isNull()) {
        // A pen of width 0 is cosmetic: it stays one pixel wide at any scale.
        painter.setPen(QPen(QColor(0x00, 0x80, 0xFF), 0, Qt::DashLine));
        painter.setBrush(QColor(0x00, 0x80, 0xFF, 40));
        painter.drawRect(band);
    }
    painter.restore();
}

QImage CanvasRuntime::RenderFrame(const QSize& size, const QColor& letterbox)
{
    if (size.isEmpty())
        return {};
    // A new QImage holds undefined pixels; the letterbox fill in render covers them all.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    render(painter, size, letterbox);
    return image;
}

void CanvasRuntime::HandleInput(QEvent* event) { m_controller.handle(event, widgetSize()); }

void CanvasRuntime::repaint()
{
    // update only schedules a paint, so several changes in one event are drawn together. The host
    // is told separately, even when there is no view.
    if (m_view)
        m_view->update();
    m_host.FrameChanged();
}

} // namespace pageeditor::ui

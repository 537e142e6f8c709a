// The canvas's mouse and keys: the host has seen each event first (and may have armed a tool by then).
#include "pageeditor/ui/canvas/canvasruntime_p.h"

#include "platform/ui/flashruntime.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace pageeditor::ui {

using namespace pageeditor::canvas;

namespace {

// Exact comparison is enough here: moveTo compares a frame already rounded by RoundForFrames with
// the last one it kept, so a mouse move too small to survive the rounding counts as no change.
bool sameGeometry(const CanvasElement& a, const CanvasElement& b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height && a.rotation == b.rotation;
}

} // namespace

CanvasController::CanvasController(CanvasRuntime& runtime)
    : m_runtime(runtime)
{
}

// Normalized because the user may draw up or to the left: from (50,50) to (20,30) gives a
// rectangle at (20,30), 30 wide and 20 high.
QRectF CanvasController::band() const
{
    return m_gesture == Gesture::Band ? QRectF(m_from, m_to).normalized() : QRectF();
}

// Text typed so far is dropped as well. The drag fields may keep old values, since they are read
// only while the gesture is Drag and press fills them again.
void CanvasController::reset()
{
    m_gesture = Gesture::None;
    m_editing = {};
}

void CanvasController::handle(QEvent* event, const QSize& widgetSize)
{
    const QSize stage = m_runtime.document().stage();
    const QRect target = platform::ui::ShowAllRect(stage, widgetSize);
    // Keys need no position, so they are handled before the size check and work even when the page
    // has no visible area.
    if (event->type() == QEvent::KeyPress) {
        key(static_cast<QKeyEvent*>(event));
        return;
    }
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse || target.isEmpty())
        return;
    // "ShowAll" scaling: widget pixels map to page pixels by one factor.
    const double scale = double(stage.width()) / target.width();
    // Grips keep their size on screen: a 1000 wide page shown 500 wide gives a factor of 2, so 8
    // widget pixels become 16 page pixels. render draws the handles by the same rule, and the two
    // must stay in step.
    m_handleSize = 8 * scale;
    // The letterbox offset comes off before scaling. With that factor and a target starting at x
    // 10, widget x 110 becomes page x 200.
    const QPointF at = (mouse->position() - QPointF(target.topLeft())) * scale;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton)
            press(at);
        break;
    case QEvent::MouseMove:
        // A move event names no single button, so the held buttons are tested. The view tracks the
        // mouse, and moves without the left button end here.
        if (mouse->buttons() & Qt::LeftButton)
            moveTo(at);
        break;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton)
            release(at);
        break;
    case QEvent::MouseButtonDblClick:
        if (mouse->button() == Qt::LeftButton)
            doubleClick(at);
        break;
    default:
        break;
    }
}

// Cases are tried in order: an open text edit, an armed tool, a grip of the current selection,
// then whatever element lies under the mouse.
void CanvasController::press(const QPointF& at)
{
    CanvasDocument& doc = m_runtime.document();
    if (isEditing()) {
        // A press inside the text being edited leaves the edit and its caret alone; a press
        // elsewhere ends the edit and then goes on as a normal press.
        if (HitElement(doc.page(), at) == m_editing.index)
            return;
        finishEditing();
    }
    if (doc.armedAt()) {
        m_gesture = Gesture::Band;
        // The band starts at the point stored when the tool was armed, not at this press.
        m_from = *doc.armedAt();
        m_to = at;
        m_runtime.repaint();
        return;
    }
    int index = doc.selected();
    // The selection's grips are tested before other elements, so a grip lying over a neighbour
    // still belongs to the selection. Index 0 never gets a grip.
    Grip grip = index > 0 ? HitGrip(doc.page().elements[size_t(index)], at, m_handleSize) : Grip::None;
    if (grip == Grip::None) {
        index = HitElement(doc.page(), at);
        // Pressing the element already selected sends no new selection, but a hit on index 0 is
        // reported each time.
        if (index != doc.selected() || index == 0)
            doc.userSelect(index);
        grip = index > 0 ? Grip::Move : Grip::None;
    }
    // userSelect may end with another selection than the one asked for; a drag starts only if the
    // hit element really is selected.
    if (grip == Grip::None || doc.selected() != index)
        return;
    m_gesture = Gesture::Drag;
    m_grip = grip;
    m_index = index;
    m_start = doc.page().elements[size_t(index)];
    m_last = m_start;
    m_from = at;
    m_moved = false;
}

void CanvasController::moveTo(const QPointF& at)
{
    if (m_gesture == Gesture::Band) {
        m_to = at;
        m_runtime.repaint();
        return;
    }
    if (m_gesture != Gesture::Drag)
        return;
    // Computed from the frame and point at the press, not from the last step, so rounding errors
    // do not add up over a long drag.
    CanvasElement next = Dragged(m_start, m_grip, m_from, at);
    RoundForFrames(next);
    if (sameGeometry(next, m_last))
        return;
    m_last = next;
    m_moved = true;
    // False marks a step in progress; release sends the closing report with true. m_last and
    // m_moved are set first, so they are up to date whatever this call triggers.
    m_runtime.document().userChange(m_index, next, false);
}

void CanvasController::release(const QPointF& at)
{
    if (m_gesture == Gesture::Band) {
        const QPointF from = m_from;
        m_gesture = Gesture::None;
        // The host inserts during this notification: the band is over before it is sent.
        m_runtime.document().userRubberBand(RubberBandRect(from, at, m_runtime.document().stage()));
        m_runtime.repaint();
        return;
    }
    if (m_gesture != Gesture::Drag)
        return;
    // The button may come up at a point no move event reported, so the final position is applied
    // first.
    moveTo(at);
    // That report can lead to reset through the document's callback; the drag is then gone and
    // m_index must not be used.
    if (m_gesture != Gesture::Drag)
        return;
    m_gesture = Gesture::None;
    // A plain click sends no change. A drag out and back to the start still sends the closing
    // report, because its steps have already been reported.
    if (m_moved)
        m_runtime.document().userChange(m_index, m_last, true);
}

void CanvasController::doubleClick(const QPointF& at)
{
    if (isEditing() || m_runtime.document().armedAt())
        return;
    const int index = HitElement(m_runtime.document().page(), at);
    if (index > 0)
        m_runtime.document().userDoubleClick(index);
}

// Acts as a complete one-step drag, with a progress report followed by the closing one. It is
// refused during a gesture, whose starting frame would otherwise go stale.
void CanvasController::nudge(int dx, int dy)
{
    CanvasDocument& doc = m_runtime.document();
    const int index = doc.selected();
    if (index < 1 || m_gesture != Gesture::None)
        return;
    CanvasElement next = doc.page().elements[size_t(index)];
    next.left += dx;
    next.top += dy;
    RoundForFrames(next);
    doc.userChange(index, next, false);
    doc.userChange(index, next, true);
}

void CanvasController::key(QKeyEvent* event)
{
    if (isEditing()) {
        editKey(event);
        return;
    }
    CanvasDocument& doc = m_runtime.document();
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape cancels only a band, and disarms the tool with it; a running drag carries on.
        if (m_gesture == Gesture::Band) {
            m_gesture = Gesture::None;
            doc.disarm();
            m_runtime.repaint();
        }
        return;
    case Qt::Key_Left:
        return nudge(-step, 0);
    case Qt::Key_Right:
        return nudge(step, 0);
    case Qt::Key_Up:
        return nudge(0, -step);
    case Qt::Key_Down:
        return nudge(0, step);
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const int index = doc.selected();
        if (index < 1 || !doc.page().elements[size_t(index)].isText() || m_gesture != Gesture::None)
            return;
        m_editing.index = index;
        // Typing works on this copy. The document keeps its old content until finishEditing
        // reports the new one.
        m_editing.text = doc.page().elements[size_t(index)].attribute(QStringLiteral("content"));
        m_editing.caret = int(m_editing.text.size());
        m_runtime.repaint();
        return;
    }
    default:
        return;
    }
}

void CanvasController::editKey(QKeyEvent* event)
{
    QString& text = m_editing.text;
    int& caret = m_editing.caret;
    // The edits below rely on a caret between 0 and the text length, both included.
    caret = std::clamp(caret, 0, int(text.size()));
    switch (event->key()) {
    case Qt::Key_Backspace:
        // The caret steps back first and then removes what it stands before: "abc" with caret 2
        // becomes "ac" with caret 1.
        if (caret > 0)
            text.remove(--caret, 1);
        break;
    case Qt::Key_Delete:
        text.remove(caret, 1);
        break;
    case Qt::Key_Left:
        caret = std::max(0, caret - 1);
        break;
    case Qt::Key_Right:
        caret = std::min(int(text.size()), caret + 1);
        break;
    case Qt::Key_Home:
        caret = 0;
        break;
    case Qt::Key_End:
        caret = int(text.size());
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return belongs to the text as a line break, so it cannot end the edit. Escape does, and
        // it keeps what was typed.
        text.insert(caret++, QLatin1Char('\n'));
        break;
    case Qt::Key_Escape:
        finishEditing();
        break;
    default: {
        QString typed = event->text();
        // Keys such as Tab, or Ctrl with a letter, can deliver control characters, which must not
        // get into the text. A key without text inserts nothing.
        typed.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
        text.insert(caret, typed);
        caret += int(typed.size());
        break;
    }
    }
    m_runtime.repaint();
}

void CanvasController::finishEditing()
{
    // The state is copied and cleared before the report, so isEditing is already false for code
    // that runs during it.
    const TextEditState done = m_editing;
    m_editing = {};
    CanvasDocument& doc = m_runtime.document();
    // If the page no longer has this element, the typed text is dropped.
    if (done.index < 1 || done.index >= doc.count())
        return;
    // One report for the whole edit, and only when the text changed.
    if (done.text != doc.page().elements[size_t(done.index)].attribute(QStringLiteral("content")))
        doc.userTextEdited(done.index, done.text);
    m_runtime.repaint();
}

} // namespace pageeditor::ui

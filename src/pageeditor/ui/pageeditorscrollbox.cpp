#include "pageeditor/ui/pageeditorscrollbox.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace pageeditor::ui {

TPageEditorScrollbox::TPageEditorScrollbox(QWidget* parent)
    : QScrollArea(parent)
{
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFrameShape(QFrame::NoFrame);
}

// QScrollArea scrolls a child into view when tabbing to it; the canvas must stay where the user left it.
bool TPageEditorScrollbox::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

void TPageEditorScrollbox::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        QScrollArea::wheelEvent(event);
        return;
    }
    verticalScrollBar()->setValue(verticalScrollBar()->value() + (delta < 0 ? 20 : -20));
    event->accept();
}

} // namespace pageeditor::ui

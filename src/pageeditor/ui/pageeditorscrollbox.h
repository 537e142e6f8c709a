#pragma once

#include <QScrollArea>

namespace pageeditor::ui {

// The scroll box of the editor's canvas: focus moving into the canvas never scrolls the view, so a click on
// the page does not move it. The wheel scrolls 20 pixels a notch.
class TPageEditorScrollbox : public QScrollArea {
    Q_OBJECT
public:
    explicit TPageEditorScrollbox(QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace pageeditor::ui

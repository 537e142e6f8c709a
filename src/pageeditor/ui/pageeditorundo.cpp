// Undo and redo in the editor window.
#include "pageeditor/ui/pageeditorfrm.h"

#include "pageeditor/ui/pngbutton.h"

#include <QShortcut>

namespace pageeditor::ui {

void TPageEditorfrm::buildUndoShortcuts()
{
    // The shortcuts are children of this window, so Qt deletes them with it and fires them only
    // while the window is active.
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    // Redo is fixed to Ctrl+Y, while undo follows the platform's standard key.
    auto* redo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this);
    connect(undo, &QShortcut::activated, this, &TPageEditorfrm::Undo);
    connect(redo, &QShortcut::activated, this, &TPageEditorfrm::Redo);
}

void TPageEditorfrm::Undo() { m_session.Undo(); }

void TPageEditorfrm::Redo() { m_session.Redo(); }

void TPageEditorfrm::SetUndoButtons(bool canUndo, bool canRedo)
{
    btnUndo->setEnabled(canUndo);
    btnRedo->setEnabled(canRedo);
}

} // namespace pageeditor::ui

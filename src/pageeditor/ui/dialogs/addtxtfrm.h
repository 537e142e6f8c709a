#pragma once

#include "pageeditor/ui/dialogs/editordialog.h"

class QLabel;
class QPlainTextEdit;

namespace pageeditor::ui {

// Asks for a text (layout 0) or a title and a text (layout 1).
class TAddTxtFrm : public TEditorDialog {
    Q_OBJECT
public:
    TAddTxtFrm(int layout, int mode, QWidget* parent = nullptr);

    QLabel* lblName = nullptr;
    QLabel* lblIntro = nullptr;
    QLabel* lblContents = nullptr;
    QPlainTextEdit* mmoTitle = nullptr;
    QPlainTextEdit* mmoTxt = nullptr;
};

// 1 with text and title replaced by what was typed; 2 (both untouched) when cancelled or, in edit mode
// (1), when nothing changed. Case-only edits are changes.
int ShowAddTextDialog(QString& text, QString& title, int layout, int mode, QWidget* parent = nullptr);

} // namespace pageeditor::ui

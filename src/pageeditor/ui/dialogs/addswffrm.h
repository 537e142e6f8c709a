#pragma once

#include "pageeditor/ui/dialogs/editordialog.h"

class QLineEdit;
class QToolButton;

namespace pageeditor::ui {

// A local SWF movie; it must read as a movie.
class TaddSWFfrm : public TEditorDialog {
    Q_OBJECT
public:
    explicit TaddSWFfrm(QWidget* parent = nullptr);

    QLineEdit* edtFile = nullptr;
    QToolButton* btnBrowse = nullptr;

protected:
    bool Accept() override;
};

// 1 with path replaced; 2 (path untouched) when cancelled or unchanged.
int ShowAddSwfDialog(QString& path, int mode, QString* folder = nullptr, QWidget* parent = nullptr);

} // namespace pageeditor::ui

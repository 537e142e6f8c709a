#pragma once

#include "pageeditor/ui/dialogs/editordialog.h"

namespace pageeditor::ui {

class TListEditor;

// The pictures of a gallery. Add refuses, by name, files that do not read as pictures.
class TAddGalleryFrm : public TEditorDialog {
    Q_OBJECT
public:
    explicit TAddGalleryFrm(QWidget* parent = nullptr);

    TListEditor* lvGal = nullptr;

protected:
    bool Accept() override;
};

// Edit mode reads the gallery at path. On OK with a change the gallery file is written to path (inside
// workFolder, through a temporary file) and the result is 1; otherwise 2 and nothing is written. A path
// outside the work folder, or a file that cannot be written, is refused with a warning.
int ShowAddGalleryDialog(
    QString& path, int mode, const QString& workFolder, QString* folder = nullptr, QWidget* parent = nullptr);

// The dialog's body, for tests and the entry: fills the form in edit mode, runs it, writes the file.
int RunGalleryDialog(TAddGalleryFrm& form, QString& path, int mode, const QString& workFolder);

} // namespace pageeditor::ui

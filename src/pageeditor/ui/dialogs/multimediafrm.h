#pragma once

#include "pageeditor/ui/dialogs/editordialog.h"

class QLineEdit;
class QRadioButton;
class QToolButton;

namespace pageeditor::ui {

// A local file or a web address of a picture, music, gallery, SWF movie or video (TMediaKind).
class TMultiMediaFrm : public TEditorDialog {
    Q_OBJECT
public:
    // resFolder: where metafiles become PNG pictures.
    TMultiMediaFrm(int kind, const QString& resFolder, QWidget* parent = nullptr);

    QRadioButton* RbLocal = nullptr;
    QRadioButton* RbOnLine = nullptr;
    QLineEdit* edtLocal = nullptr;
    QToolButton* btnBrowse = nullptr;
    QLineEdit* edtOnline = nullptr;

    // Edit mode: an address opens on "Online", anything else on "Local".
    void setValue(const QString& value);
    // The accepted value (a converted metafile gives its PNG).
    QString value() const { return m_value; }

protected:
    bool Accept() override;

private:
    void choiceChanged();

    int m_kind;
    QString m_resFolder;
    QString m_value;
};

// 1 with path replaced; 2 (path untouched) when cancelled or unchanged.
int ShowAddMediaDialog(
    int kind, QString& path, int mode, const QString& resFolder, QString* folder = nullptr, QWidget* parent = nullptr);

// Converts a WMF or EMF file into a PNG picture in the folder (through a temporary file); the PNG's path, or
// empty when it cannot be converted.
QString ConvertMetafileToPng(const QString& file, const QString& resFolder);

} // namespace pageeditor::ui

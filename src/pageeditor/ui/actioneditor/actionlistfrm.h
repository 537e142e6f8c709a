#pragma once

#include "pageeditor/dialogs/actionfields.h"
#include "pageeditor/ui/dialogs/editordialog.h"

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QWidget;

namespace core {
class Taction;
class Teffmenter;
} // namespace core

namespace pageeditor::ui {

class TListEditor;

// The folders the file dialogs of each kind start in and remember (the page editor's configuration); a null
// one is not remembered.
struct TActionFolders {
    QString* swf = nullptr;
    QString* video = nullptr;
    QString* audio = nullptr;
    QString* gallery = nullptr;
};

// "Set Action": what a click on a page element does, and (mode 0 only) its mouse-over effect. On OK with a
// change the owner is told while the dialog still exists, and takes the result with CopyResultTo.
class TActionListfrm : public TEditorDialog {
    Q_OBJECT
public:
    TActionListfrm(int mode, const TActionStyles& styles, QWidget* parent = nullptr);
    ~TActionListfrm() override;

    void LoadAction(const core::Teffmenter& effect, const core::Taction& action);
    // What the controls hold now.
    TActionFields fields() const;
    // Builds the result; true (and the working copies replaced) when anything changed.
    bool ApplyChanges();
    void CopyResultTo(core::Teffmenter& effect, core::Taction& action) const;
    void setFolders(const TActionFolders& folders) { m_folders = folders; }

    QCheckBox* chkClick = nullptr;
    QButtonGroup* kinds = nullptr;
    QStackedWidget* tabs = nullptr;
    QWidget* pnlTitle = nullptr;
    QLineEdit* edtgotopage = nullptr;
    QLineEdit* edtLink = nullptr;
    QComboBox* cbbtarget = nullptr;
    QLineEdit* edtEmail = nullptr;
    QPlainTextEdit* mmo = nullptr;
    QComboBox* cbbfunction = nullptr;
    QLineEdit* edtfunction = nullptr;
    QLineEdit* edtJsFunction = nullptr;
    QLineEdit* btnVideo = nullptr;
    QComboBox* cbbVideo = nullptr;
    QComboBox* cbbMusic = nullptr;
    TListEditor* lvMusic = nullptr;
    QLineEdit* btnSWF = nullptr;
    QComboBox* cbbGallery = nullptr;
    TListEditor* lvGallery = nullptr;
    QLineEdit* edttitle = nullptr;
    QLineEdit* edtWidth = nullptr;
    QLineEdit* edtHeight = nullptr;
    QGroupBox* grpEffect = nullptr;
    QButtonGroup* effects = nullptr;
    QLineEdit* edtNum = nullptr;
    QLineEdit* edtzoom = nullptr;
    QLineEdit* edtglow = nullptr;
    QLineEdit* edtColor = nullptr;
    QLineEdit* edtglowColor = nullptr;

private:
    void buildPages();
    void buildEffectPart();
    void kindChosen();
    QStringList chooseActionFiles(QString* folder, const QString& filter, bool many);

    int m_mode;
    bool m_targetTouched = false;
    QString m_loadedTarget;
    TActionStyles m_styles;
    TActionFolders m_folders;
    std::unique_ptr<core::Teffmenter> m_effect;
    std::unique_ptr<core::Taction> m_action;
};

// Opens the editor on an element's effect and action; when OK changes anything, changed() is called with the
// dialog still open (it takes the result with CopyResultTo).
void ShowActionEditor(const core::Teffmenter& effect, const core::Taction& action, int mode,
    const TActionStyles& styles, const std::function<void(TActionListfrm&)>& changed, QWidget* parent = nullptr,
    const TActionFolders& folders = {});

// The style lists of the elements folder: galleries, video skins, music skins (one per skin).
TActionStyles ReadActionStyles(const QString& elementsFolder);

} // namespace pageeditor::ui

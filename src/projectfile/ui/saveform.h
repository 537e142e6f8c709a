#pragma once

#include "core/ui/baseform.h"
#include "core/ui/skintitlebar.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace core {
class TCatalogXml;
class TProject;
}
namespace core::ui {
class BitmapButton;
}

namespace projectfile {
class ProjectFileHost;
}

namespace projectfile::ui {

// The "Save Project" dialog: a name and a place (the project manager with a category, or a folder).
// Every project is saved into a folder of its own name: <place>/<name>/<name>.pw.
class TSaveForm : public core::ui::TBaseForm {
    Q_OBJECT
public:
    TSaveForm(core::TCatalogXml* Catalogue, core::TProject* Project, ProjectFileHost& host, QWidget* parent = nullptr);

    // The target of the name and place chosen now.
    QString TargetPath() const;
    // Refuses an empty name or folder silently, a name that cannot be a file name with a message; asks
    // before an existing file is replaced.
    bool ValidateInput();
    // Saves to the target and records it (project manager unless overwritten, recent list); returns the
    // target, or "" when the save did not complete.
    QString SaveProject();
    // Saves again under the project's own name; 1 done, 2 cancelled, 0 failed.
    int SaveAgain();
    // The categories as the combo box holds them, joined with ",".
    QString Categories() const;

    bool OverwriteConfirmed = false;

    QLineEdit* rdt_name = nullptr;
    QRadioButton* rrb_bookcase = nullptr;
    QComboBox* rcb_bookcase = nullptr;
    core::ui::BitmapButton* rbt_advance = nullptr;
    QRadioButton* rrb_path = nullptr;
    QLineEdit* rbdt_path = nullptr;
    QToolButton* rbdt_pathButton = nullptr;
    core::ui::BitmapButton* rbt_ok = nullptr;
    core::ui::BitmapButton* rbt_cancel = nullptr;

protected:
    // The questions and messages, overridden by tests.
    virtual bool ConfirmOverwrite();
    virtual void ShowNameRefused();
    virtual QString AskNewCategory();
    virtual QString BrowseForFolder();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTitleBar();
    void BuildBody(QWidget* content);
    void rbt_okClick();
    void rbt_cancelClick();
    void rbt_advanceClick();
    void rbdt_pathButtonClick();

    core::TCatalogXml* m_catalogue;
    core::TProject* m_project;
    ProjectFileHost& m_host;
    core::ui::SkinTitleBar m_titleBar;
};

// The save and save-as commands: nothing unless there is a project with pages that is changed or to be
// saved under a new name. A project without a file, or save-as, asks through the dialog; otherwise the
// project is saved again to its file. Returns the file a dialog save completed for, else "".
QString SaveProjectAs(core::TProject* Project, core::TCatalogXml& Catalogue, bool SaveAs, ProjectFileHost& host,
    QWidget* parent = nullptr);

} // namespace projectfile::ui

// What the save dialog does: checking the input, saving and recording the project.
#include "projectfile/ui/saveform.h"

#include "core/config/catalogxml.h"
#include "core/project/project.h"
#include "core/ui/addcataform.h"
#include "core/ui/bitmapbutton.h"
#include "core/ui/browseforfolder.h"
#include "core/uilanguage.h"
#include "projectfile/projectfilejobs.h"
#include "projectfile/projectpaths.h"
#include "projectfile/projectrecords.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

namespace projectfile::ui {

// Worked out afresh from the widgets at each call. ValidateInput and SaveProject therefore mean
// the same file as long as the fields do not change between them.
QString TSaveForm::TargetPath() const
{
    return ProjectTargetPath(rdt_name->text(), rrb_bookcase->isChecked(), rbdt_path->text());
}

bool TSaveForm::ValidateInput()
{
    const QString name = rdt_name->text().trimmed();
    if (name.isEmpty())
        return false;
    if (!IsValidProjectName(name) || ProjectBaseName(name).isEmpty()) {
        ShowNameRefused();
        return false;
    }
    // The folder matters only when the directory choice is checked; a blank one keeps the dialog
    // open.
    if (rrb_path->isChecked() && rbdt_path->text().trimmed().isEmpty())
        return false;
    if (!QFileInfo::exists(TargetPath()))
        return true;
    // Kept in the member because SaveProject reads it after the dialog has closed, to tell a
    // replaced file from a new one.
    OverwriteConfirmed = ConfirmOverwrite();
    return OverwriteConfirmed;
}

QString TSaveForm::SaveProject()
{
    const QString target = TargetPath();
    QDir().mkpath(QFileInfo(target).path());
    // SaveProjectFile is given no path, so the project must carry the target as its name before
    // the call.
    m_project->SetProjectName(target);
    if (SaveProjectFile(*m_project, m_host) != FileJobResult::Done)
        return {};
    // A replaced file gets no further project manager entry. The recent list below is updated for
    // either place.
    if (rrb_bookcase->isChecked() && !OverwriteConfirmed && m_catalogue)
        AddProjectManagerEntry(*m_catalogue, rcb_bookcase->currentText(), ProjectBaseName(rdt_name->text()), target);
    AddRecentProject(target);
    return target;
}

int TSaveForm::SaveAgain()
{
    switch (SaveProjectFile(*m_project, m_host)) {
    case FileJobResult::Done:
        return core::ui::mrOk;
    case FileJobResult::Cancelled:
        return core::ui::mrCancel;
    default:
        return 0;
    }
}

// The reverse of the split in SaveProjectAs: items Work and Home give "Work,Home".
QString TSaveForm::Categories() const
{
    QStringList items;
    for (int i = 0; i < rcb_bookcase->count(); ++i)
        items << rcb_bookcase->itemText(i);
    return items.join(u',');
}

bool TSaveForm::ConfirmOverwrite()
{
    return QMessageBox::question(this, QStringLiteral("Orlanta Leafwright"),
               core::GetLangConstant(QStringLiteral("LANG_INPUT_INVALID")), QMessageBox::Ok | QMessageBox::Cancel)
        == QMessageBox::Ok;
}

void TSaveForm::ShowNameRefused()
{
    QMessageBox::warning(
        this, QStringLiteral("Orlanta Leafwright"), core::GetLangConstant(QStringLiteral("LANG_NAME_INVALID")));
}

QString TSaveForm::AskNewCategory()
{
    QStringList categories;
    for (int i = 0; i < rcb_bookcase->count(); ++i)
        categories << rcb_bookcase->itemText(i);
    // The dialog edits the list in place, so this copy is what shows which entry is new: A,B
    // before and A,B,C after gives C. Only the first new entry is returned.
    const QStringList before = categories;
    if (core::ui::ShowAddCataForm(categories, this) != core::ui::mrOk)
        return {};
    for (const QString& category : categories) {
        if (!before.contains(category))
            return category.trimmed();
    }
    return {};
}

QString TSaveForm::BrowseForFolder()
{
    QString folder;
    core::ui::BrowseForFolder(core::GetLangConstant(QStringLiteral("LANG_SELECT_DIR")), QString(), this, folder);
    return folder;
}

void TSaveForm::rbt_okClick()
{
    // Accepting only closes the dialog; SaveProjectAs does the saving once exec() has returned. A
    // refused input leaves the dialog open.
    if (ValidateInput())
        done(core::ui::mrOk);
}

void TSaveForm::rbt_cancelClick() { done(core::ui::mrCancel); }

void TSaveForm::rbt_advanceClick()
{
    const QString category = AskNewCategory();
    // A comma would turn one category into two the next time the joined list is split. findText
    // compares exactly and with case, so "work" can be added beside "Work".
    if (!category.isEmpty() && !category.contains(u',') && rcb_bookcase->findText(category) < 0) {
        rcb_bookcase->addItem(category);
        // Selecting the new category makes SaveProject file the entry under it.
        rcb_bookcase->setCurrentIndex(rcb_bookcase->count() - 1);
    }
}

void TSaveForm::rbdt_pathButtonClick()
{
    rrb_path->setChecked(true);
    rbdt_path->setText(BrowseForFolder());
}

QString SaveProjectAs(
    core::TProject* Project, core::TCatalogXml& Catalogue, bool SaveAs, ProjectFileHost& host, QWidget* parent)
{
    // The null test must come first, as the later tests use the project. An unchanged project
    // passes only with SaveAs set, and one without pages never does.
    if (!Project || !(SaveAs || Project->Modified()) || Project->GetPageCount() == 0)
        return {};
    TSaveForm form(&Catalogue, Project, host, parent);
    // Needed even when the dialog is not shown: the catalogue's list is written back from this
    // combo box at the end, and an unfilled one would wipe it.
    form.rcb_bookcase->addItems(core::SplitLangString(Catalogue.CataList, QStringLiteral(",")));
    form.rcb_bookcase->setCurrentIndex(0);
    QString result;
    if (Project->ProjectName().isEmpty() || SaveAs) {
        form.rdt_name->setText(Project->DefaultName());
        if (form.exec() == core::ui::mrOk)
            result = form.SaveProject();
    } else {
        // The form is never shown here and only lends its save method. The result stays empty,
        // whatever the outcome.
        form.SaveAgain();
    }
    // Also reached after a cancel, so a category added with the NEW button is kept even if nothing
    // was saved.
    Catalogue.CataList = form.Categories();
    return result;
}

} // namespace projectfile::ui

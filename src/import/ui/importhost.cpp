/*
 * Gives the default answers of the import host by opening the program's own dialogs, most of them
 * over DialogParent(), and turns the filter text of an import into what QFileDialog expects. The
 * methods are virtual, so a host can replace them one by one.
 */
#include "import/ui/importhost.h"

#include "import/officeconverter.h"
#include "import/ui/importform.h"
#include "import/ui/multilangform.h"
#include "import/ui/passwordform.h"

#include <QFileDialog>
#include <QMessageBox>

namespace import::ui {

namespace {

// "Desc|*.a;*.b|Desc2|*.c" as the open-file dialog's name filters.
QStringList nameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts two by two; a description left without patterns is dropped.
    // "Images|*.png;*.jpg" gives "Images (*.png *.jpg)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts.at(i), QString(parts.at(i + 1)).replace(u';', u' '));
    return filters;
}

} // namespace

QStringList ImportHost::ChooseFiles(const QString& filter, const QString& folder)
{
    QFileDialog dialog(DialogParent(), QString(), folder);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOptions(QFileDialog::DontResolveSymlinks);
    dialog.setNameFilters(nameFilters(filter));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QString ImportHost::AskPdfPassword(const QString&, bool again)
{
    // Qualified, since the bare name would find this member and not the free function.
    return import::ui::AskPdfPassword(DialogParent(), again);
}

int ImportHost::ShowMultiLang(QString& code, QString& name)
{
    return import::ui::ShowMultiLang(code, name, DialogParent());
}

void ImportHost::ShowMessage(const QString& text)
{
    QMessageBox::warning(DialogParent(), QStringLiteral("Orlanta Leafwright"), text);
}

int ImportHost::RunImportForm(TImportForm& form) { return form.exec(); }

std::unique_ptr<TOfficeConverter> ImportHost::OfficeConverter() { return CreateOfficeConverter(); }

} // namespace import::ui

/*
 * Asks the user for a folder with Qt's file dialog and hands back the first selection.
 */
#include "core/ui/browseforfolder.h"

#include "core/orlutils.h"

#include <QFileDialog>

namespace core::ui {

bool BrowseForFolder(const QString& Title, const QString& RootFolder, QWidget* Owner, QString& Folder)
{
    QFileDialog dialog(Owner, Title, RootFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setWindowModality(Qt::ApplicationModal);
    // Folder is assigned only after an accepted choice, so a cancelled dialog leaves the caller's
    // value as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    Folder = IncludeTrailingSeparator(dialog.selectedFiles().constFirst());
    return true;
}

} // namespace core::ui

/*
 * Lets the user put together a list of pictures and saves it as a gallery file.
 * ShowAddGalleryDialog owns the form and carries the folder in and out, while RunGalleryDialog
 * fills the list, runs the dialog and writes the file. A failed write brings the dialog back with
 * the user's rows still in it.
 */
#include "pageeditor/ui/dialogs/addgalleryfrm.h"

#include "pageeditor/dialogs/listresults.h"
#include "pageeditor/dialogs/mediachecks.h"
#include "pageeditor/ui/dialogs/listeditor.h"

#include <QFileInfo>
#include <QVBoxLayout>

namespace pageeditor::ui {

TAddGalleryFrm::TAddGalleryFrm(QWidget* parent)
    : TEditorDialog(QStringLiteral("Add Gallery"), parent)
{
    setObjectName(QStringLiteral("TAddGalleryFrm"));
    lvGal = new TListEditor(425, 6, body());
    lvGal->setObjectName(QStringLiteral("lvGal"));
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(lvGal);
    connect(lvGal, &TListEditor::addClicked, this, [this] {
        QStringList accepted;
        QStringList refused;
        for (const QString& file : ChooseFiles(PictureFilter(), true)) {
            if (CheckLocalFile(mkPicture, file).isEmpty())
                accepted.append(file);
            else
                refused.append(QFileInfo(file).fileName());
        }
        // Good files are added even when others are refused, and one warning then names all the
        // refused ones.
        lvGal->appendRows(accepted);
        if (!refused.isEmpty())
            Warn(QStringLiteral("CONST_PE_ERROR_IMG"), refused.join(u'\n'));
    });
    resize(560, 320);
    finishCreate();
}

bool TAddGalleryFrm::Accept()
{
    if (lvGal->rows().isEmpty()) {
        Warn(QStringLiteral("CONST_PE_EMPTY_GAL"));
        return false;
    }
    return true;
}

int RunGalleryDialog(TAddGalleryFrm& form, QString& path, int mode, const QString& workFolder)
{
    QStringList given;
    // A failed read must not leave half a list, so editing then starts empty.
    if (mode == 1 && !ReadGalleryFile(path, given))
        given.clear();
    form.lvGal->setRows(given);
    while (form.exec() == core::ui::mrOk) {
        const QStringList rows = form.lvGal->rows();
        // In edit mode, OK on an untouched list ends here, before the file is written.
        if (EditResult(mode == 1, given, rows) == kResultUnchanged)
            return kResultUnchanged;
        if (WriteGalleryFile(workFolder, path, rows))
            return kResultChanged;
        form.Warn(QStringLiteral("CONST_PE_ERROR_IMG"), path);
    }
    return kResultUnchanged;
}

int ShowAddGalleryDialog(QString& path, int mode, const QString& workFolder, QString* folder, QWidget* parent)
{
    TAddGalleryFrm form(parent);
    if (folder)
        form.setFolder(*folder);
    const int result = RunGalleryDialog(form, path, mode, workFolder);
    // Handed back after a cancel too, so the caller keeps the folder last used.
    if (folder)
        *folder = form.folder();
    return result;
}

} // namespace pageeditor::ui

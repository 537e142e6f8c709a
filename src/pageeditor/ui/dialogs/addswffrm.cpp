/*
 * Asks for one SWF file, typed or browsed, and hands its path back to the caller. Accept keeps the
 * dialog open with a warning until CheckMediaValue finds no problem. ShowAddSwfDialog fills the
 * form before exec() and reads the field afterwards, which works because the form lives on the
 * stack until the function returns.
 */
#include "pageeditor/ui/dialogs/addswffrm.h"

#include "pageeditor/dialogs/listresults.h"
#include "pageeditor/dialogs/mediachecks.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace pageeditor::ui {

TaddSWFfrm::TaddSWFfrm(QWidget* parent)
    : TEditorDialog(QStringLiteral("Add SWF"), parent)
{
    setObjectName(QStringLiteral("TaddSWFfrm"));
    auto* prompt = new QLabel(QStringLiteral("Please import or select SWF file"), body());
    prompt->setObjectName(QStringLiteral("lblPrompt"));
    edtFile = new QLineEdit(body());
    edtFile->setObjectName(QStringLiteral("edtFile"));
    btnBrowse = new QToolButton(body());
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setText(QStringLiteral("..."));
    auto* grid = new QGridLayout(body());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(prompt, 0, 0, 1, 2);
    grid->addWidget(edtFile, 1, 0);
    grid->addWidget(btnBrowse, 1, 1);
    grid->setRowStretch(2, 1);
    connect(btnBrowse, &QToolButton::clicked, this, [this] {
        const QStringList files = ChooseFiles(SwfFilter(), false);
        // A cancelled chooser gives an empty list, and the path already in the field then stays.
        if (!files.isEmpty())
            edtFile->setText(files.first());
    });
    resize(420, 140);
    finishCreate();
}

bool TaddSWFfrm::Accept()
{
    const QString problem = CheckMediaValue(mkSwf, false, edtFile->text());
    if (!problem.isEmpty()) {
        Warn(problem);
        return false;
    }
    return true;
}

int ShowAddSwfDialog(QString& path, int mode, QString* folder, QWidget* parent)
{
    TaddSWFfrm form(parent);
    if (folder)
        form.setFolder(*folder);
    if (mode == 1)
        form.edtFile->setText(path);
    const int shown = form.exec();
    // Copied back before the result is looked at, so a folder reached by browsing is remembered
    // even when the dialog is then cancelled.
    if (folder)
        *folder = form.folder();
    if (shown != core::ui::mrOk)
        return kResultUnchanged;
    // The trimmed text is both compared and stored, so blanks around a pasted path do not reach
    // the caller.
    const QString value = form.edtFile->text().trimmed();
    const int result = EditResult(true, path, value);
    if (result == kResultChanged)
        path = value;
    return result;
}

} // namespace pageeditor::ui

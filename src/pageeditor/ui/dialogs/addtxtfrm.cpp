/*
 * Edits a text, with or without a title, in one form whose layout decides which controls are
 * visible. Accept is not overridden, so OK closes the dialog whatever was typed, even nothing.
 * ShowAddTextDialog fills the boxes in edit mode, and after OK it reads both of them and decides
 * whether the result counts as a change.
 */
#include "pageeditor/ui/dialogs/addtxtfrm.h"

#include "pageeditor/dialogs/listresults.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace pageeditor::ui {

TAddTxtFrm::TAddTxtFrm(int layout, int mode, QWidget* parent)
    : TEditorDialog(mode == 1 ? QStringLiteral("Modify TXT") : QStringLiteral("Add TXT"), parent)
{
    setObjectName(QStringLiteral("TAddTxtFrm"));
    lblName = new QLabel(windowTitle(), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->hide(); // the title bar shows it
    lblIntro = new QLabel(QStringLiteral("Intro"), body());
    lblIntro->setObjectName(QStringLiteral("lblIntro"));
    lblContents = new QLabel(QStringLiteral("Contents"), body());
    lblContents->setObjectName(QStringLiteral("lblContents"));
    mmoTitle = new QPlainTextEdit(body());
    mmoTitle->setObjectName(QStringLiteral("mmoTitle"));
    mmoTxt = new QPlainTextEdit(body());
    mmoTxt->setObjectName(QStringLiteral("mmoTxt"));
    auto* grid = new QGridLayout(body());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(lblIntro, 0, 0);
    grid->addWidget(mmoTitle, 1, 0);
    grid->addWidget(lblContents, 2, 0);
    grid->addWidget(mmoTxt, 3, 0);
    grid->setRowStretch(3, 1);
    // The title box is hidden but still exists, so ShowAddTextDialog can fill and read it without
    // asking for the layout.
    if (layout == 0) {
        lblIntro->hide();
        lblContents->hide();
        mmoTitle->hide();
        resize(412, 181 + 40);
    } else {
        mmoTitle->setMaximumHeight(60);
        resize(412, 300);
    }
    finishCreate();
}

int ShowAddTextDialog(QString& text, QString& title, int layout, int mode, QWidget* parent)
{
    TAddTxtFrm form(layout, mode, parent);
    if (mode == 1) {
        form.mmoTxt->setPlainText(text);
        form.mmoTitle->setPlainText(title);
    }
    if (form.exec() != core::ui::mrOk)
        return kResultUnchanged;
    const QString newText = form.mmoTxt->toPlainText();
    const QString newTitle = form.mmoTitle->toPlainText();
    // Only edit mode compares. In add mode OK reports a change even for two empty boxes, and with
    // layout 0 the title then comes back empty, since its hidden box was never filled.
    if (mode == 1 && newText == text && newTitle == title)
        return kResultUnchanged;
    text = newText;
    title = newTitle;
    return kResultChanged;
}

} // namespace pageeditor::ui

/*
 * Edits a single download address in a one-field dialog; the text is read back from the still
 * living form after exec returns, and only an OK overwrites the caller's string.
 */
#include "app/dialogs/downnavform.h"

#include <QFormLayout>
#include <QLineEdit>

namespace app {

TDownNavForm::TDownNavForm(const QString& url, QWidget* parent)
    : SmallDialog("frmDownNav", QStringLiteral("Download"), parent)
{
    rdt_url = new QLineEdit(url, Content());
    rdt_url->setObjectName(QStringLiteral("rdt_url"));
    auto* form = new QFormLayout;
    form->addRow(tr("DownloadURL"), rdt_url);
    Column()->addLayout(form);
    AddButtons();
    resize(380, 130);
    finishCreate();
}

int ShowDownNavForm(QString& url, QWidget* parent)
{
    TDownNavForm form(url, parent);
    const int result = form.exec();
    if (result == core::ui::mrOk)
        url = form.rdt_url->text();
    return result;
}

} // namespace app

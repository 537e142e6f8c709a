/*
 * Edits which languages are used and in what order. The list widget itself holds the state: a
 * row's text is the code, its check mark says whether it is used, and its position gives the
 * order. The buttons change those rows, and TickedCodes reads them back after OK. Adding and
 * deleting languages act at once through the core functions, so Cancel discards only the ticks and
 * the order.
 */
#include "app/languages/languageeditform.h"

#include "app/languages/addlanguageform.h"
#include "core/uilanguage.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QBoxLayout* layout)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    return button;
}

// Falls back to the key when no translation is found.
QString text(const char* key)
{
    const QString found = core::GetLangConstant(QLatin1String(key));
    return found.isEmpty() ? QLatin1String(key) : found;
}

} // namespace

TLanguageEditForm::TLanguageEditForm(
    const core::LanguageRoots& roots, const QStringList& given, const QString& projectLangs, QWidget* parent)
    : SmallDialog("TLanguageEditForm", tr("Languages"), parent)
    , m_roots(roots)
{
    Warn = [this](const QString& message, const QString& title) { QMessageBox::warning(this, title, message); };
    QWidget* content = Content();
    auto* layout = new QHBoxLayout;
    Column()->addLayout(layout, 1);
    LVLangs = new QListWidget(content);
    LVLangs->setObjectName(QStringLiteral("LVLangs"));
    layout->addWidget(LVLangs, 1);
    auto* side = new QVBoxLayout;
    BtnAdd = makeButton(content, "BtnAdd", tr("Add"), side);
    BtnDelete = makeButton(content, "BtnDelete", tr("Delete"), side);
    BtnUp = makeButton(content, "BtnUp", tr("Up"), side);
    BtnDown = makeButton(content, "BtnDown", tr("Down"), side);
    side->addStretch(1);
    // The dialog makes its own OK and Cancel in the side column instead of calling AddButtons, so
    // OK runs BtnOkClick rather than okClick.
    rbt_ok = makeButton(content, "rbt_ok", tr("OK"), side);
    rbt_cancel = makeButton(content, "rbt_cancel", tr("Cancel"), side);
    layout->addLayout(side);
    for (const core::LanguageRow& row : core::PrepareLanguageRows(roots, given, projectLangs)) {
        auto* item = new QListWidgetItem(row.code, LVLangs);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(row.ticked ? Qt::Checked : Qt::Unchecked);
    }
    AddLanguage = [this](const QStringList& existing, QString& code) {
        return ShowAddLanguageForm(m_roots, existing, code, this);
    };
    connect(BtnAdd, &QPushButton::clicked, this, &TLanguageEditForm::BtnAddClick);
    connect(BtnDelete, &QPushButton::clicked, this, &TLanguageEditForm::BtnDeleteClick);
    connect(BtnUp, &QPushButton::clicked, this, [this] { MoveRow(-1); });
    connect(BtnDown, &QPushButton::clicked, this, [this] { MoveRow(1); });
    connect(rbt_ok, &QPushButton::clicked, this, &TLanguageEditForm::BtnOkClick);
    connect(rbt_cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(340, 340);
    finishCreate();
}

// Codes come out in row order: with en ticked, de unticked and fr ticked, the result is en, fr.
QStringList TLanguageEditForm::TickedCodes() const
{
    QStringList codes;
    for (int i = 0; i < LVLangs->count(); ++i) {
        if (LVLangs->item(i)->checkState() == Qt::Checked)
            codes << LVLangs->item(i)->text();
    }
    return codes;
}

void TLanguageEditForm::BtnAddClick()
{
    // Unticked rows count as well, since an unused language can still be copied from.
    QStringList existing;
    for (int i = 0; i < LVLangs->count(); ++i)
        existing << LVLangs->item(i)->text();
    QString code;
    if (AddLanguage(existing, code) != 1 || code.isEmpty())
        return;
    auto* item = new QListWidgetItem(code, LVLangs);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A new language starts unticked and at the end of the list; it joins the result only once the
    // user ticks it.
    item->setCheckState(Qt::Unchecked);
    LVLangs->setCurrentItem(item);
}

void TLanguageEditForm::BtnDeleteClick()
{
    QListWidgetItem* item = LVLangs->currentItem();
    if (!item)
        return;
    // The returned string is a message key, and an empty one means the language was deleted. The
    // row goes only after that, so a refused language stays listed.
    const QString refused = core::DeleteUserLanguage(m_roots, item->text());
    if (!refused.isEmpty()) {
        Warn(text(refused.toLatin1().constData()), QStringLiteral("Orlanta Leafwright"));
        return;
    }
    // Deleting a QListWidgetItem also takes it out of its list.
    delete item;
}

void TLanguageEditForm::MoveRow(int step)
{
    const int row = LVLangs->currentRow();
    const int target = row + step;
    // The test on row is needed besides those on target: with nothing selected row is -1, and a
    // step of 1 would give the valid-looking target 0.
    if (row < 0 || target < 0 || target >= LVLangs->count())
        return;
    // takeItem hands the item over to this method and insertItem gives it back to the list, check
    // mark included. Moving row 0 of three down leaves two rows, and inserting at 1 puts it
    // between them.
    QListWidgetItem* item = LVLangs->takeItem(row);
    LVLangs->insertItem(target, item);
    // The selection follows the moved row, so pressing the button again moves the same language
    // further.
    LVLangs->setCurrentRow(target);
}

void TLanguageEditForm::BtnOkClick()
{
    // At least one language must be ticked; otherwise the dialog warns and stays open.
    if (TickedCodes().isEmpty()) {
        Warn(text("LANG_NO_LANG"), QStringLiteral("Orlanta Leafwright"));
        return;
    }
    accept();
}

int ShowLanguageEditForm(
    const core::LanguageRoots& roots, QStringList& codes, const QString& projectLangs, QWidget* parent)
{
    TLanguageEditForm form(roots, codes, projectLangs, parent);
    // Whatever way the dialog was left without OK, the caller gets 2 and its codes are unchanged.
    if (form.exec() != core::ui::mrOk)
        return 2;
    codes = form.TickedCodes();
    return 1;
}

} // namespace app

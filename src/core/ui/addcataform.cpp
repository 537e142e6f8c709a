/*
 * Asks for a category name and puts it into the caller's list. OK, or Enter in the field, leads to
 * rbt_okClick, which leaves the checking and placing to InsertCategory and closes the dialog only
 * when that succeeds. The form works directly on the caller's list through a reference, so the
 * list must outlive the form.
 */
#include "core/ui/addcataform.h"

#include "core/ui/bitmapbutton.h"
#include "core/uilanguage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace core::ui {

bool InsertCategory(QStringList& categories, const QString& typed)
{
    const QString name = typed.trimmed().toLower();
    if (name.isEmpty() || name == QLatin1String("all"))
        return false;
    // Starts at 1 because entry 0 is the fixed "All", a name already refused above.
    for (int i = 1; i < categories.size(); ++i) {
        if (categories[i].toLower() == name)
            return false;
    }
    for (int i = 1; i < categories.size(); ++i) {
        // With All, Art, Music, a typed "Cooking" sorts after "art" and before "music", so it goes
        // in at index 2. Lower case is used for comparing only; the text is stored as typed.
        if (QString::compare(name, categories[i].toLower(), Qt::CaseSensitive) < 0) {
            categories.insert(i, typed);
            return true;
        }
    }
    categories.append(typed);
    return true;
}

TAddCataForm::TAddCataForm(QStringList& categories, QWidget* parent)
    : TBaseForm(parent)
    , m_categories(categories)
{
    setObjectName(QStringLiteral("frmAddCata"));
    setWindowTitle(QStringLiteral("Add Category"));
    setFont(DesignFont(8));
    QWidget* content = CreateSkinFrame();
    m_titleBar = BuildSkinTitleBar(*this, QStringLiteral("Add Category"));
    connect(m_titleBar.rbt_close, &QAbstractButton::clicked, this, [this] { done(mrCancel); });
    auto* label = new QLabel(QStringLiteral("Category"), content);
    label->setObjectName(QStringLiteral("lb_name"));
    rdt_name = new QLineEdit(content);
    rdt_name->setObjectName(QStringLiteral("rdt_name"));
    // Sets rbt_ok and rbt_cancel, which the connections below need.
    QHBoxLayout* buttons = MakeOkCancelRow(content, rbt_ok, rbt_cancel);
    auto* column = new QVBoxLayout(content);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(rdt_name, 1);
    column->addLayout(row);
    column->addLayout(buttons);
    Refused
        = [this](const QString& text) { QMessageBox::information(this, QStringLiteral("Orlanta Leafwright"), text); };
    connect(rbt_ok, &QAbstractButton::clicked, this, &TAddCataForm::rbt_okClick);
    connect(rbt_cancel, &QAbstractButton::clicked, this, [this] { done(mrCancel); });
    // Goes through the button, so Enter meets the same check as a click.
    connect(rdt_name, &QLineEdit::returnPressed, rbt_ok, &QAbstractButton::click);
    resize(300, 130);
    // Must come last: it finds the widgets by object name to watch and translate them, so they
    // have to exist by now.
    finishCreate();
}

void TAddCataForm::rbt_okClick()
{
    if (InsertCategory(m_categories, rdt_name->text())) {
        done(mrOk);
        return;
    }
    // A refused name leaves the dialog open with its text for another try. The check allows the
    // callback to be cleared.
    if (Refused)
        Refused(GetLangConstant(QStringLiteral("LANG_CATA_BLANK")));
}

bool TAddCataForm::eventFilter(QObject* watched, QEvent* event)
{
    // The base filter recognises frame pictures by object name and would not know this panel. Its
    // events are passed on as those of img_topcenter, so that the title panel drags the window
    // too.
    if (watched == m_titleBar.pnl_top)
        return TBaseForm::eventFilter(findChild<QLabel*>(QStringLiteral("img_topcenter")), event);
    return TBaseForm::eventFilter(watched, event);
}

int ShowAddCataForm(QStringList& categories, QWidget* parent)
{
    TAddCataForm form(categories, parent);
    return form.exec();
}

} // namespace core::ui

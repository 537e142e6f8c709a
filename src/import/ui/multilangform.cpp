/*
 * Builds the dialog that asks for a further language and fills its list from an XML file. Choosing
 * an item copies its code into the edit field, where it can be overtyped; Code() reads that field,
 * while Name() goes by the chosen item through m_names, which runs parallel to the list.
 * ShowMultiLang runs the form modally and hands both back.
 */
#include "import/ui/multilangform.h"

#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/ui/bitmapbutton.h"
#include "import/ui/langitemdelegate.h"

#include <QComboBox>
#include <QDomDocument>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace import::ui {

TMultiLangForm::TMultiLangForm(const QString& langCodeFile, QWidget* parent)
    : TBaseForm(parent)
{
    setObjectName(QStringLiteral("frmMultiLang"));
    setWindowTitle(QStringLiteral("Add Language"));
    setFont(DesignFont(8));
    QWidget* content = CreateSkinFrame();
    m_titleBar = core::ui::BuildSkinTitleBar(*this, QStringLiteral("Add Language"));
    connect(m_titleBar.rbt_close, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });

    CbxLangs = new QComboBox(content);
    CbxLangs->setObjectName(QStringLiteral("CbxLangs"));
    CbxLangs->setMaxVisibleItems(15);
    // The view does not own its delegate; the combo box as parent deletes it.
    CbxLangs->setItemDelegate(new LangItemDelegate(CbxLangs));
    EdtLang = new QLineEdit(content);
    EdtLang->setObjectName(QStringLiteral("EdtLang"));
    auto* label = new QLabel(QStringLiteral("Language"), content);
    label->setObjectName(QStringLiteral("lb_lang"));
    QHBoxLayout* buttons = core::ui::MakeOkCancelRow(content, rbt_ok, rbt_cancel);

    auto* column = new QVBoxLayout(content);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(EdtLang, 1);
    column->addWidget(CbxLangs);
    column->addLayout(row);
    column->addLayout(buttons);
    // Connected before loadLanguages, so it already runs while the list is filled. Index -1, no
    // item, leaves the typed code alone.
    connect(CbxLangs, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            EdtLang->setText(CbxLangs->itemText(index));
        CbxLangs->setToolTip(Name());
    });
    connect(rbt_ok, &QAbstractButton::clicked, this, [this] { done(core::ui::mrOk); });
    connect(rbt_cancel, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });

    loadLanguages(langCodeFile.isEmpty() ? core::GetExeLangsFolder() + QStringLiteral("langcode.xml") : langCodeFile);
    resize(300, 150);
    finishCreate();
}

void TMultiLangForm::loadLanguages(const QString& file)
{
    QFile input(file);
    QDomDocument document;
    if (!input.open(QIODevice::ReadOnly) || !document.setContent(&input)) {
        core::WriteLog(QStringLiteral("The language list %1 cannot be read.").arg(file));
        return;
    }
    // Takes each child element of the root, whatever its tag: the text "fr" with the name
    // attribute "French" gives the code fr, the name French and the flag file fr.png.
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString code = child.text().trimmed();
        const QString name = child.attribute(QStringLiteral("name"));
        CbxLangs->addItem(code);
        const int index = CbxLangs->count() - 1;
        CbxLangs->setItemData(index, name, LangItemDelegate::NameRole);
        const QString flag = core::GetExeFlagsFolder() + code.toLower() + QStringLiteral(".png");
        if (QFile::exists(flag))
            CbxLangs->setItemData(index, QPixmap(flag), LangItemDelegate::FlagRole);
        // One name per item, even an empty one, keeps the indexes equal.
        m_names << name;
    }
    // The first item is current as soon as it is added, so setCurrentIndex(0) may send no signal;
    // the field is therefore filled directly.
    if (CbxLangs->count() > 0) {
        CbxLangs->setCurrentIndex(0);
        EdtLang->setText(CbxLangs->itemText(0));
    }
}

QString TMultiLangForm::Code() const { return EdtLang->text(); }

QString TMultiLangForm::Name() const
{
    const int index = CbxLangs->currentIndex();
    // The upper bound matters during loading: the first addItem sends index 0 while m_names is
    // still empty.
    return index >= 0 && index < m_names.size() ? m_names.at(index).trimmed() : QString();
}

bool TMultiLangForm::eventFilter(QObject* watched, QEvent* event)
{
    // Events of the title strip go to the base class as if they came from the img_topcenter label.
    if (watched == m_titleBar.pnl_top)
        return TBaseForm::eventFilter(findChild<QLabel*>(QStringLiteral("img_topcenter")), event);
    return TBaseForm::eventFilter(watched, event);
}

int ShowMultiLang(QString& code, QString& name, QWidget* parent)
{
    TMultiLangForm form(QString(), parent);
    // A result other than mrOk, such as the 0 of a rejected QDialog, counts as cancelled.
    const int result = form.exec() == core::ui::mrOk ? core::ui::mrOk : core::ui::mrCancel;
    code = form.Code();
    name = form.Name();
    return result;
}

} // namespace import::ui

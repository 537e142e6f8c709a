/*
 * Lets the user add a language by code, source language and flag. Choosing from the list writes
 * the code into the edit box, and a change of that text refreshes the flag through showFlag. The
 * edit box is what Code reads, so a typed code and a picked one take the same path. OK hands the
 * request to core::AddLanguage and closes the dialog only when the outcome is Added.
 */
#include "app/languages/addlanguageform.h"

#include "app/languages/flagform.h"
#include "core/orllog.h"
#include "core/ui/bitmapbutton.h"
#include "core/uilanguage.h"
#include "import/ui/langitemdelegate.h"

#include <QComboBox>
#include <QDomDocument>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace app {

namespace {

using import::ui::LangItemDelegate;

// A key without a translation is shown as the key itself, so a message is not blank.
QString text(const QString& key)
{
    const QString found = core::GetLangConstant(key);
    return found.isEmpty() ? key : found;
}

// Pure red is the flags' transparent colour.
QPixmap flagPicture(const QString& file, int size)
{
    QPixmap picture(file);
    if (picture.isNull())
        return {};
    // The mask is made before scaling, because smooth scaling blends red with its neighbours and
    // those pixels would no longer match pure red.
    picture.setMask(picture.createMaskFromColor(Qt::red));
    return picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

TAddLanguageForm::TAddLanguageForm(const core::LanguageRoots& roots, const QStringList& existing, QWidget* parent)
    : SmallDialog("frmAddLanguage", QStringLiteral("Add Language"), parent)
    , m_roots(roots)
{
    QWidget* content = Content();

    CbxLangs = new QComboBox(content);
    CbxLangs->setObjectName(QStringLiteral("CbxLangs"));
    CbxLangs->setMaxVisibleItems(15);
    CbxLangs->setItemDelegate(new LangItemDelegate(CbxLangs));
    CbxCopyFrom = new QComboBox(content);
    CbxCopyFrom->setObjectName(QStringLiteral("CbxCopyFrom"));
    CbxCopyFrom->addItems(existing);
    EdtLang = new QLineEdit(content);
    EdtLang->setObjectName(QStringLiteral("EdtLang"));
    img_flag = new QLabel(content);
    img_flag->setObjectName(QStringLiteral("img_flag"));
    img_flag->setFixedSize(24, 24);
    rbt_flag = new core::ui::BitmapButton(content);
    rbt_flag->setObjectName(QStringLiteral("rbt_flag"));
    rbt_flag->setText(QStringLiteral("Flag..."));
    rbt_flag->setFixedSize(75, 23);

    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(EdtLang, 1);
    codeRow->addWidget(img_flag);
    codeRow->addWidget(rbt_flag);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Language"), CbxLangs);
    form->addRow(QStringLiteral("Code"), codeRow);
    form->addRow(QStringLiteral("Copy from"), CbxCopyFrom);
    Column()->addLayout(form);
    Column()->addStretch(1);
    AddButtons();

    Warn = [this](const QString& message, const QString& title) { QMessageBox::warning(this, title, message); };
    Ask = [this](const QString& message, const QString& title) {
        return QMessageBox::question(this, title, message) == QMessageBox::Yes;
    };
    ChooseFlag = [this](QString& path) { return ShowFlagForm(m_roots, path, this); };
    // Index -1 means no row is chosen: the typed code stays and the tooltip becomes empty.
    connect(CbxLangs, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            EdtLang->setText(CbxLangs->itemText(index));
        CbxLangs->setToolTip(CbxLangs->itemData(index, LangItemDelegate::NameRole).toString());
    });
    connect(EdtLang, &QLineEdit::textChanged, this, &TAddLanguageForm::showFlag);
    connect(rbt_flag, &QAbstractButton::clicked, this, &TAddLanguageForm::flagClick);

    loadLanguageList();
    // Called directly because loading the list changes no text in EdtLang, so textChanged has not
    // shown a first flag.
    showFlag();
    resize(340, 190);
    finishCreate();
}

QString TAddLanguageForm::Code() const { return EdtLang->text().trimmed(); }

void TAddLanguageForm::loadLanguageList()
{
    const QString list = m_roots.programLangs + QStringLiteral("langcode.xml");
    QFile input(list);
    QDomDocument document;
    // Without a readable list the combo box stays empty, but a code can still be typed.
    if (!input.open(QIODevice::ReadOnly) || !document.setContent(&input)) {
        core::WriteLog(QStringLiteral("The language list %1 cannot be read.").arg(list));
        return;
    }
    // The first item added to an empty combo box becomes current. With signals on, that would copy
    // its code into EdtLang before the user chose anything.
    const QSignalBlocker quiet(CbxLangs);
    // Each child element holds the code as its text and the display name in its name attribute.
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString code = child.text().trimmed();
        CbxLangs->addItem(code);
        const int index = CbxLangs->count() - 1;
        CbxLangs->setItemData(index, child.attribute(QStringLiteral("name")), LangItemDelegate::NameRole);
        const QPixmap flag = flagPicture(core::FlagFile(m_roots, code), 20);
        if (!flag.isNull())
            CbxLangs->setItemData(index, flag, LangItemDelegate::FlagRole);
    }
    // Clears the automatic choice of the first row, so the dialog opens with no language chosen.
    CbxLangs->setCurrentIndex(-1);
}

void TAddLanguageForm::showFlag()
{
    // A picked flag wins over the code's own, so typing another code afterwards leaves the picture
    // as it is.
    m_flagShown = m_flagPicked.isEmpty() ? core::FlagFile(m_roots, Code()) : m_flagPicked;
    img_flag->setPixmap(flagPicture(m_flagShown, 24));
}

void TAddLanguageForm::flagClick()
{
    QString path;
    if (ChooseFlag(path) != core::ui::mrOk || path.isEmpty())
        return;
    m_flagPicked = path;
    showFlag();
}

bool TAddLanguageForm::okClick()
{
    // The first try goes out with replaceFlag false. If it comes back as AskReplaceFlag, a yes
    // repeats the same request with replaceFlag true, and a no returns to the open dialog with
    // nothing more sent.
    core::AddLanguageRequest request { Code(), CbxCopyFrom->currentText(), m_flagPicked, false };
    core::AddLanguageOutcome outcome = core::AddLanguage(m_roots, request);
    if (outcome.status == core::AddLanguageOutcome::AskReplaceFlag) {
        if (!Ask(text(outcome.messageKey).arg(outcome.detail), text(QStringLiteral("LANG_INFO"))))
            return false;
        request.replaceFlag = true;
        outcome = core::AddLanguage(m_roots, request);
    }
    // This also covers the second try, so a refusal after the user agreed to replace the flag is
    // reported too.
    if (outcome.status != core::AddLanguageOutcome::Added) {
        Warn(text(outcome.messageKey).arg(outcome.detail), text(QStringLiteral("LANG_INFO")));
        return false;
    }
    return true;
}

int ShowAddLanguageForm(const core::LanguageRoots& roots, const QStringList& existing, QString& code, QWidget* parent)
{
    TAddLanguageForm form(roots, existing, parent);
    if (form.exec() != core::ui::mrOk)
        return core::ui::mrCancel;
    // The caller's code is written only after OK; on cancel it keeps its old value.
    code = form.Code();
    return core::ui::mrOk;
}

} // namespace app

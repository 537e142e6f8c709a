// The text frame's handlers: size box, style and alignment buttons, case and spacing menus, effects.
#include "pageeditor/ui/frames/txtpropframe.h"

#include "core/book/effects.h"
#include "core/book/textelems.h"
#include "core/ui/popupmenu.h"
#include "core/uilanguage.h"
#include "pageeditor/ui/frames/frameparts.h"
#include "pageeditor/ui/pngbutton.h"

#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>

namespace pageeditor::ui {

namespace {

QString menuText(const char* key, const char* english)
{
    const QString text = core::GetLangMenu(QString::fromLatin1(key));
    return text.isEmpty() ? QString::fromLatin1(english) : text;
}

} // namespace

void TTxtPropFrame::buildMenus()
{
    pmChangeULC = new QMenu(this);
    pmChangeULC->setObjectName(QStringLiteral("pmChangeULC"));
    const std::pair<CaseChange, QString> cases[] = {
        { CaseChange::Sentences, menuText("MENU_TXTPROP_FIRSTUC", "Capital each sentence") },
        { CaseChange::Words, menuText("MENU_TXTPROP_ALLFIRSTUC", "Capital each words") },
        { CaseChange::AllUpper, menuText("MENU_TXTPROP_ALLUC", "All capitals") },
        { CaseChange::AllLower, menuText("MENU_TXTPROP_ALLLC", "All lowercase") },
        { CaseChange::Swap, menuText("MENU_TXTPROP_CHANGULC", "Switch to capital/lowercase") },
    };
    for (const auto& [change, caption] : cases)
        connect(pmChangeULC->addAction(caption), &QAction::triggered, this, [this, change] { changeCase(change); });
    connect(btnChangeULC, &TPNGButton::clicked, this, [this] { core::ui::PopupMenuUnder(btnChangeULC, pmChangeULC); });

    pmsetLineSpace = new QMenu(this);
    pmsetLineSpace->setObjectName(QStringLiteral("pmsetLineSpace"));
    auto* presets = new QActionGroup(pmsetLineSpace);
    const char* const keys[SpacingPresetCount][2] = { { "MENU_TXTPROP_COMPACT", "Compact" },
        { "MENU_TXTPROP_DENSE", "Dense" }, { "MENU_TXTPROP_REGULAR", "Regular" }, { "MENU_TXTPROP_SPARSE", "Sparse" },
        { "MENU_TXTPROP_LOOSE", "Loose" } };
    for (int i = 0; i < SpacingPresetCount; ++i) {
        QAction* action = pmsetLineSpace->addAction(menuText(keys[i][0], keys[i][1]));
        action->setCheckable(true);
        presets->addAction(action);
        const qint32 value = SpacingPresetValue(SpacingPreset(i));
        connect(action, &QAction::triggered, this, [this, value] { chooseSpacing(value); });
    }
    pmsetLineSpace->addSeparator();
    connect(pmsetLineSpace->addAction(menuText("MENU_TXTPROP_OTHERINTERVAL", "Other interval...")), &QAction::triggered,
        this, &TTxtPropFrame::askSpacing);
    connect(btnsetLineSpace, &TPNGButton::clicked, this, [this] { popupSpacing(true); });
    connect(btnLetterSpace, &TPNGButton::clicked, this, [this] { popupSpacing(false); });
}

void TTxtPropFrame::sizeEdited(const QString& text)
{
    if (!text.isEmpty())
        return;
    // An emptied box means the smallest size; the box shows it at once and the text takes it.
    {
        const QSignalBlocker blocker(edtSize);
        edtSize->setEditText(QStringLiteral("12"));
    }
    m_sizeShown = 12;
    Changed();
}

void TTxtPropFrame::sizeDone()
{
    bool ok = false;
    const int size = edtSize->currentText().toInt(&ok);
    if (!ok || size == m_sizeShown)
        return;
    m_sizeShown = size;
    Changed();
}

void TTxtPropFrame::styleToggled(TPNGButton* button)
{
    button->SetLockState(!button->LockState());
    // A click handler: it sends even while the frame is loading.
    host().ItemChosen(chosenItem(), chosenDetail());
}

void TTxtPropFrame::alignClicked(TPNGButton* button)
{
    const bool wasDown = button->LockState();
    for (TPNGButton* other : { btnLeft, btnCenter, btnRight, btnBoth })
        other->SetLockState(other == button);
    if (!wasDown)
        Changed();
}

void TTxtPropFrame::changeCase(CaseChange change)
{
    const QString changed = ChangeCase(m_content, change);
    if (changed == m_content)
        return;
    m_content = changed;
    Changed();
}

void TTxtPropFrame::popupSpacing(bool leading)
{
    m_spacingLeading = leading;
    const std::optional<SpacingPreset> checked = CheckedSpacingPreset(leading ? m_leading : m_letterspacing);
    const QList<QAction*> actions = pmsetLineSpace->actions();
    for (int i = 0; i < SpacingPresetCount; ++i)
        actions[i]->setChecked(checked && int(*checked) == i);
    core::ui::PopupMenuUnder(leading ? btnsetLineSpace : btnLetterSpace, pmsetLineSpace);
}

void TTxtPropFrame::chooseSpacing(double value)
{
    qint32& target = m_spacingLeading ? m_leading : m_letterspacing;
    const std::optional<qint32> changed = SpacingChange(target, value);
    if (!changed)
        return;
    target = *changed;
    Changed();
}

void TTxtPropFrame::askSpacing()
{
    const QString title
        = m_spacingLeading ? QStringLiteral("Spacing between lines") : QStringLiteral("Space between words");
    const std::optional<int> value = m_askSpace(m_spacingLeading ? m_leading : m_letterspacing, title);
    if (value)
        chooseSpacing(*value);
}

void TTxtPropFrame::chooseEffects()
{
    const bool changed = host().ShowTextEffectChooser(*m_workingCopy);
    showEffects();
    if (!isLoading())
        host().ItemChosen(chosenItem(), changed ? ChosenTextApply : ChosenTextEffectOnly);
}

void TTxtPropFrame::showEffects()
{
    const QString caption = EffectCaption(m_workingCopy->effenter()->value(), m_workingCopy->effleave()->value());
    if (caption.isEmpty())
        lblHaveEffect->setText(m_noEffect);
    else
        SetLabelTextFitted(lblHaveEffect, caption);
    btnHaveeffect->setVisible(!caption.isEmpty());
    btnNotEffect->setVisible(caption.isEmpty());
}

} // namespace pageeditor::ui

/*
 * Runs the dialog that edits an element's click action and mouse-over effect. ShowActionEditor
 * builds it, LoadAction copies the given pair into working copies and fills the controls, and
 * after OK ApplyChanges turns fields() into a new pair that the callback fetches with
 * CopyResultTo. The caller's objects stay untouched until then. The radio button ids tie the parts
 * together: they are the action kinds and, less one, the indexes of the stacked pages.
 */
#include "pageeditor/ui/actioneditor/actionlistfrm.h"

#include "core/book/action.h"
#include "core/book/effects.h"
#include "core/ui/bitmapbutton.h"
#include "pageeditor/dialogs/elementsfolder.h"
#include "pageeditor/ui/dialogs/listeditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pageeditor::ui {

namespace {

// Entry i is the caption of kind i + 1 and belongs to page i of the stack, so this order must
// match the order in which buildPages adds its pages.
const char* const kKindCaptions[] = { "Goto Page", "Open Link", "Email", "Pop-up Window", "Build-in Function",
    "Call Javascript Function", "Play Video", "Play Music", "Play SWF", "Photo Gallery" };

} // namespace

TActionStyles ReadActionStyles(const QString& elementsFolder)
{
    // The lists are assigned by position, so they must follow the member order of TActionStyles.
    return { ListStyleMovies(elementsFolder + QStringLiteral("/gal")),
        ListStyleMovies(elementsFolder + QStringLiteral("/Player")),
        ListStyleMovies(elementsFolder + QStringLiteral("/snds")) };
}

TActionListfrm::TActionListfrm(int mode, const TActionStyles& styles, QWidget* parent)
    : TEditorDialog(QStringLiteral("Set Action"), parent)
    , m_mode(mode)
    , m_styles(styles)
    , m_effect(std::make_unique<core::Teffmenter>())
    , m_action(std::make_unique<core::Taction>())
{
    setObjectName(QStringLiteral("TActionListfrm"));
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    chkClick = new QCheckBox(QStringLiteral("Mouse Click Action"), body());
    chkClick->setObjectName(QStringLiteral("chkClick"));
    column->addWidget(chkClick);
    auto* clickRow = new QHBoxLayout;
    auto* radios = new QVBoxLayout;
    kinds = new QButtonGroup(this);
    for (int i = 0; i < 10; ++i) {
        auto* radio = new QRadioButton(QLatin1String(kKindCaptions[i]), body());
        radio->setObjectName(QStringLiteral("rbKind%1").arg(i + 1));
        // Ids start at 1 because 0 stands for no action in the fields, and the button group itself
        // uses -1 for nothing checked.
        kinds->addButton(radio, i + 1);
        radios->addWidget(radio);
    }
    radios->addStretch(1);
    clickRow->addLayout(radios);
    tabs = new QStackedWidget(body());
    tabs->setObjectName(QStringLiteral("tabs"));
    auto* right = new QVBoxLayout;
    right->addWidget(tabs, 1);
    clickRow->addLayout(right, 1);
    column->addLayout(clickRow, 1);
    // Creates pnlTitle and cbbtarget, and buildEffectPart creates grpEffect, so both calls must
    // come before the lines that lay out or connect these widgets.
    buildPages();
    right->addWidget(pnlTitle);
    buildEffectPart();
    column->addWidget(grpEffect);
    grpEffect->setVisible(mode == 0);
    // idClicked comes only from user clicks, which is why LoadAction calls kindChosen itself after
    // checking a radio button in code.
    connect(kinds, &QButtonGroup::idClicked, this, &TActionListfrm::kindChosen);
    connect(chkClick, &QCheckBox::toggled, this, &TActionListfrm::kindChosen);
    // activated is sent only for a choice by the user, so filling the box in LoadAction does not
    // count as touching it.
    connect(cbbtarget, &QComboBox::activated, this, [this] { m_targetTouched = true; });
    kindChosen();
    resize(640, mode == 0 ? 560 : 430);
    finishCreate();
}

// Defined here because the header only forward-declares Teffmenter and Taction, and unique_ptr
// needs the complete types to delete them.
TActionListfrm::~TActionListfrm() = default;

void TActionListfrm::kindChosen()
{
    // The result is -1 both when the box is clear and when no radio button is checked; either way
    // no page shows. Kind 7 shows page 6, Play Video, together with the title panel.
    const int kind = chkClick->isChecked() ? kinds->checkedId() : -1;
    for (QAbstractButton* radio : kinds->buttons())
        radio->setEnabled(chkClick->isChecked());
    tabs->setVisible(kind > 0);
    if (kind > 0)
        tabs->setCurrentIndex(kind - 1);
    // The pop-up window, video and SWF kinds share one panel for title, width and height.
    pnlTitle->setVisible(kind == 4 || kind == 7 || kind == 9);
}

void TActionListfrm::LoadAction(const core::Teffmenter& effect, const core::Taction& action)
{
    m_effect->Assign(effect);
    CopyActionWithWorkingValues(action, *m_action, true);
    const TActionFields f = LoadActionFields(effect, action, m_mode == 0, m_styles);
    chkClick->setChecked(f.kind > 0);
    // There is no button for kind 0, so the lookup returns null and no radio button is changed.
    if (QAbstractButton* radio = kinds->button(f.kind))
        radio->setChecked(true);
    edtgotopage->setText(f.page);
    edtLink->setText(f.link);
    // A target missing from the list shows as the first entry, but fields() returns this saved
    // text until the user picks one, so opening and confirming the dialog does not alter it.
    m_loadedTarget = f.target;
    m_targetTouched = false;
    cbbtarget->setCurrentIndex(qMax(0, cbbtarget->findText(f.target)));
    edtEmail->setText(f.email);
    mmo->setPlainText(f.winContents);
    // A function not in the list leaves the box without a selection; the edit below carries the
    // actual name, and fields() reads only the edit.
    cbbfunction->setCurrentIndex(cbbfunction->findText(f.function));
    edtfunction->setText(f.function);
    edtJsFunction->setText(f.jsFunction);
    btnVideo->setText(f.video);
    btnSWF->setText(f.swf);
    lvMusic->setRows(f.tracks);
    lvGallery->setRows(f.pictures);
    cbbGallery->setCurrentIndex(f.galleryStyle);
    cbbVideo->setCurrentIndex(f.videoSkin);
    cbbMusic->setCurrentIndex(f.musicSkin);
    edttitle->setText(f.winTitle);
    edtWidth->setText(f.winWidth);
    edtHeight->setText(f.winHeight);
    if (QAbstractButton* radio = effects->button(f.effectId))
        radio->setChecked(true);
    // Border (1) and glow (4) have a number and a colour, zoom (2) has a single factor. Edits of
    // effects not loaded keep their defaults, and an empty number falls back to its default
    // through the textChanged handlers of buildEffectPart.
    if (f.effectId == 1 || f.effectId == 4) {
        (f.effectId == 1 ? edtNum : edtglow)->setText(f.effectParam1);
        (f.effectId == 1 ? edtColor : edtglowColor)->setText(f.effectParam2);
    }
    if (f.effectId == 2)
        edtzoom->setText(f.effectParam1);
    kindChosen();
    if (f.kind == 4 || f.kind == 10)
        resize(width(), height() + 50);
}

TActionFields TActionListfrm::fields() const
{
    TActionFields f;
    // Clearing the box gives kind 0 even though a radio button may remain checked; qMax covers a
    // ticked box with no kind chosen.
    f.kind = chkClick->isChecked() ? qMax(0, kinds->checkedId()) : 0;
    f.page = edtgotopage->text();
    f.link = edtLink->text();
    f.target = m_targetTouched ? cbbtarget->currentText() : m_loadedTarget;
    f.email = edtEmail->text();
    f.winTitle = edttitle->text();
    f.winWidth = edtWidth->text();
    f.winHeight = edtHeight->text();
    f.winContents = mmo->toPlainText();
    f.function = edtfunction->text();
    f.jsFunction = edtJsFunction->text();
    f.video = btnVideo->text();
    f.swf = btnSWF->text();
    f.pictures = lvGallery->rows();
    f.tracks = lvMusic->rows();
    f.galleryStyle = cbbGallery->currentIndex();
    f.videoSkin = cbbVideo->currentIndex();
    f.musicSkin = cbbMusic->currentIndex();
    f.effectShown = m_mode == 0;
    f.effectId = qMax(0, effects->checkedId());
    if (f.effectId == 1 || f.effectId == 4) {
        f.effectParam1 = (f.effectId == 1 ? edtNum : edtglow)->text();
        f.effectParam2 = (f.effectId == 1 ? edtColor : edtglowColor)->text();
    } else if (f.effectId == 2) {
        f.effectParam1 = edtzoom->text();
    }
    return f;
}

bool TActionListfrm::ApplyChanges()
{
    // The result is built in fresh objects, so when nothing changed the working copies stay as
    // loaded.
    auto effect = std::make_unique<core::Teffmenter>();
    auto action = std::make_unique<core::Taction>();
    if (!ApplyActionFields(fields(), m_styles, *m_effect, *m_action, *effect, *action))
        return false;
    // Must precede the moves, which destroy the old m_action that supplies this path;
    // TActionFields is not given it in fields().
    action->SetMusicXML(m_action->MusicXML());
    m_effect = std::move(effect);
    m_action = std::move(action);
    return true;
}

void TActionListfrm::CopyResultTo(core::Teffmenter& effect, core::Taction& action) const
{
    // Copies rather than moves, so the dialog keeps its result and can hand it out again.
    effect.Assign(*m_effect);
    CopyActionWithWorkingValues(*m_action, action, false);
}

void ShowActionEditor(const core::Teffmenter& effect, const core::Taction& action, int mode,
    const TActionStyles& styles, const std::function<void(TActionListfrm&)>& changed, QWidget* parent,
    const TActionFolders& folders)
{
    TActionListfrm form(mode, styles, parent);
    form.setFolders(folders);
    form.LoadAction(effect, action);
    // The order matters: after a cancel ApplyChanges does not run, and a result without changes
    // does not reach the callback. The form lives on this stack frame, so the callback must not
    // keep the reference.
    if (form.exec() == core::ui::mrOk && form.ApplyChanges() && changed)
        changed(form);
}

} // namespace pageeditor::ui

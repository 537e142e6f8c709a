/*
 * Lets the user choose a text's entrance and leave animation and watch them in a preview. Each
 * animation has a Part holding its controls, a copy of the effect as loaded and a touched flag;
 * loadPart fills the controls from the effect and writePart turns them back into one. A user's
 * change sets the flag and replays that animation, sent as XML to the movie by PreviewEffects.
 * ShowTextEffectChooser runs the form and writes into the text only after OK with a real change.
 */
#include "pageeditor/ui/texteffect/txteffectfrm.h"

#include "core/book/effects.h"
#include "core/book/texteffect.h"
#include "core/book/textelems.h"
#include "core/flashparams.h"
#include "core/pathgetter.h"
#include "pageeditor/dialogs/effectcatalogue.h"
#include "pageeditor/ui/texteffect/effectpreviewruntime.h"
#include "platform/ui/shockwaveflashex.h"

#include <QCheckBox>
#include <QStringList>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pageeditor::ui {

// The first effect with exactly three speeds settles the order for the whole list. Durations 2, 1,
// 0.5 give Slow, Normal, Fast; equal ends, or no such effect, keep Fast first.
QStringList SpeedCaptions(const core::TKeffects& list)
{
    QStringList captions { QStringLiteral("Fast"), QStringLiteral("Normal"), QStringLiteral("Slow") };
    // The speed is a duration: the catalogue's order of its items decides which one is fast.
    for (int i = 0; i < list.Count(); ++i) {
        const core::TKeffect& effect = *list.GetEffect(i);
        if (effect.Count() == 3 && effect.GetSpeed(0)->speed() > effect.GetSpeed(2)->speed()) {
            std::reverse(captions.begin(), captions.end());
            break;
        }
        if (effect.Count() == 3)
            break;
    }
    return captions;
}

// One animation's side of the form. The list belongs to m_catalogue and the widgets to their Qt
// parents; only the loaded copy is owned here. It is the starting point for writePart and what
// ResultEffects compares against.
struct TtxtEffectfrm::Part {
    core::TKeffects* list = nullptr;
    std::unique_ptr<core::Teffenter> loaded;
    QComboBox* effect = nullptr;
    QLineEdit* delay = nullptr;
    QLineEdit* repeat = nullptr;
    QLineEdit* repeatDelay = nullptr;
    QCheckBox* rollback = nullptr;
    QComboBox* speed = nullptr;
    bool touched = false;
};

TtxtEffectfrm::TtxtEffectfrm(const core::Ttxt& txt, const QString& catalogueFile, const QString& movie, QWidget* parent)
    : TEditorDialog(QStringLiteral("TXT Effect"), parent)
    , m_catalogue(std::make_unique<core::TKtexteffect>())
    , m_enter(std::make_unique<Part>())
    , m_leave(std::make_unique<Part>())
{
    setObjectName(QStringLiteral("TtxtEffectfrm"));
    // The catalogue has to be filled before buildPart, which takes the combo box items and speed
    // captions from it.
    LoadEffectCatalogue(catalogueFile, *m_catalogue);
    m_enter->list = m_catalogue->enters();
    m_leave->list = m_catalogue->leaves();
    SWF = new platform::ui::TShockwaveFlashEx(body());
    SWF->setObjectName(QStringLiteral("SWF"));
    SWF->setFixedSize(348, 228);
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(SWF);
    auto* parts = new QVBoxLayout;
    top->addLayout(parts, 1);
    column->addLayout(top);
    buildPart(*m_enter, QStringLiteral("Entrance"), 0);
    buildPart(*m_leave, QStringLiteral("Leave"), 1);
    // buildPart only creates the groups. They are found here in order of creation, so Entrance
    // stands above Leave.
    for (QWidget* group : body()->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        parts->addWidget(group);
    // The public pointers are second names for the parts' controls, so they can be set only after
    // buildPart.
    cbbEneter = m_enter->effect;
    EdtEnterDelay = m_enter->delay;
    EdtEnterRepeat = m_enter->repeat;
    EdtEnterRepeatDelay = m_enter->repeatDelay;
    chkEnterRollback = m_enter->rollback;
    cbbEnterSpeed = m_enter->speed;
    cbbLeave = m_leave->effect;
    EdtLeaveDelay = m_leave->delay;
    EdtLeaveRepeat = m_leave->repeat;
    EdtLeaveRepeatDelay = m_leave->repeatDelay;
    chkLeaveRollback = m_leave->rollback;
    cbbLeaveSpeed = m_leave->speed;
    auto* bottom = new QHBoxLayout;
    auto* tip = new QLabel(QStringLiteral("Tip: Set \"Repeat\" to \"-1\" if you want infinite loop."), body());
    tip->setObjectName(QStringLiteral("lblTip"));
    btnPreview = new QToolButton(body());
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setText(QStringLiteral("Preview"));
    bottom->addWidget(tip, 1);
    bottom->addWidget(btnPreview);
    column->addLayout(bottom);
    // Plays the entrance and then the leave; the 0 is not sent in that case.
    connect(btnPreview, &QToolButton::clicked, this, [this] { PreviewEffects(0, true); });
    loadPart(*m_enter, *txt.effenter());
    loadPart(*m_leave, *txt.effleave());
    m_frames = new QTimer(this);
    // A repaint every 40 ms, 25 a second, keeps the preview moving, since the player announces a
    // frame only when it is called. The timer must exist before PreviewEffects, which starts it.
    m_frames->setInterval(40);
    connect(m_frames, &QTimer::timeout, SWF, qOverload<>(&QWidget::update));
    // The movie is set before the first call is sent to it.
    SWF->SetMovie(movie);
    PreviewEffects(0, false);
    resize(720, 360);
    finishCreate();
}

// Defined here because Part and core::TKtexteffect are incomplete types in the header, and
// unique_ptr needs them complete to delete them.
TtxtEffectfrm::~TtxtEffectfrm() = default;

// Creates the controls of one animation, where which is 0 for the entrance and 1 for the leave,
// the same numbers the preview call uses. The object names are built from it too.
void TtxtEffectfrm::buildPart(Part& part, const QString& caption, int which)
{
    auto* group = new QGroupBox(caption, body());
    auto* grid = new QGridLayout(group);
    const QString prefix = which == 0 ? QStringLiteral("Enter") : QStringLiteral("Leave");
    part.effect = new QComboBox(group);
    part.effect->setObjectName(which == 0 ? QStringLiteral("cbbEneter") : QStringLiteral("cbbLeave"));
    for (int i = 0; i < part.list->Count(); ++i)
        part.effect->addItem(part.list->GetEffect(i)->value());
    // Keeps the box from being empty. This item has no catalogue entry behind it, so writePart
    // finds its index out of range and returns the effect as loaded.
    if (part.effect->count() == 0)
        part.effect->addItem(QStringLiteral("None"));
    part.delay = new QLineEdit(group);
    part.delay->setObjectName(QStringLiteral("Edt%1Delay").arg(prefix));
    part.repeat = new QLineEdit(group);
    part.repeat->setObjectName(QStringLiteral("Edt%1Repeat").arg(prefix));
    part.repeatDelay = new QLineEdit(group);
    part.repeatDelay->setObjectName(QStringLiteral("Edt%1RepeatDelay").arg(prefix));
    part.rollback = new QCheckBox(QStringLiteral("Rollback"), group);
    part.rollback->setObjectName(QStringLiteral("chk%1Rollback").arg(prefix));
    part.speed = new QComboBox(group);
    part.speed->setObjectName(QStringLiteral("cbb%1Speed").arg(prefix));
    part.speed->addItems(SpeedCaptions(*part.list));
    grid->addWidget(part.effect, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Delay"), group), 1, 0);
    grid->addWidget(part.delay, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Repeat"), group), 1, 2);
    grid->addWidget(part.repeat, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Repeat delay"), group), 2, 0);
    grid->addWidget(part.repeatDelay, 2, 1);
    grid->addWidget(part.rollback, 2, 2);
    grid->addWidget(part.speed, 2, 3);
    // Only a control the user touches makes the effect the controls' one.
    auto touched = [this, &part, which] {
        // The part is captured by reference, which works because it sits on the heap behind a
        // unique_ptr and keeps its address as long as the form lives.
        part.touched = true;
        PreviewEffects(which, false);
    };
    // activated, clicked and textEdited fire for user actions only. Signals such as
    // currentIndexChanged or textChanged would also fire while loadPart fills the controls,
    // marking the part as touched and starting previews.
    connect(part.effect, &QComboBox::activated, this, touched);
    connect(part.speed, &QComboBox::activated, this, touched);
    connect(part.rollback, &QCheckBox::clicked, this, touched);
    for (QLineEdit* line : { part.delay, part.repeat, part.repeatDelay })
        connect(line, &QLineEdit::textEdited, this, touched);
}

// Shows an effect in the controls and keeps a copy of it, so that values the controls cannot show
// are not lost.
void TtxtEffectfrm::loadPart(Part& part, const core::Teffenter& effect)
{
    part.loaded = std::make_unique<core::Teffenter>();
    part.loaded->Assign(effect);
    const int item = FindEffectItem(*part.list, effect.funname());
    // An animation the catalogue does not list shows as the first item, but its name survives in
    // the loaded copy until a control is touched.
    part.effect->setCurrentIndex(qMax(0, item));
    part.delay->setText(QString::number(effect.delay()));
    part.repeat->setText(QString::number(effect.loop()));
    part.repeatDelay->setText(QString::number(effect.loopdelay()));
    part.rollback->setChecked(effect.rollback());
    const core::TKeffect* entry = item >= 0 ? part.list->GetEffect(item) : nullptr;
    // Without a catalogue entry there are no durations to compare, so the middle caption, Normal,
    // is shown.
    part.speed->setCurrentIndex(entry ? FindSpeedItem(*entry, effect.speed(), effect.stagger()) : 1);
    part.touched = false;
}

void TtxtEffectfrm::writePart(const Part& part, core::Teffenter& effect) const
{
    // Starting from the loaded copy returns an untouched effect with all its values, whatever the
    // controls happen to show.
    effect.Assign(*part.loaded);
    const int item = part.effect->currentIndex();
    if (!part.touched || item < 0 || item >= part.list->Count())
        return;
    // Once one control is touched, all six count. Text that is not a number reads as 0, and the
    // repeat count is rounded, so 2.6 becomes 3.
    TakeEffectItem(*part.list->GetEffect(item), part.speed->currentIndex(), part.delay->text().toDouble(),
        qRound(part.repeat->text().toDouble()), part.rollback->isChecked(), part.repeatDelay->text().toDouble(),
        effect);
}

// Both results are filled in even when the answer is false, which effectsXml relies on. Changes
// are judged against the loaded copies and not by the touched flags.
bool TtxtEffectfrm::ResultEffects(core::Teffenter& enter, core::Teffenter& leave) const
{
    writePart(*m_enter, enter);
    writePart(*m_leave, leave);
    return EffectsChanged(*m_enter->loaded, enter) || EffectsChanged(*m_leave->loaded, leave);
}

// Describes both effects as they would be saved now, in the element and attribute names that
// TTextEffectRuntime::CallFunction reads. It compares rollback with the exact word true and does
// not read stagger.
QString TtxtEffectfrm::effectsXml() const
{
    core::Teffenter enter;
    core::Teffleave leave;
    ResultEffects(enter, leave);
    auto attributes = [](const core::Teffenter& e) {
        return QStringLiteral(" funname=\"%1\" delay=\"%2\" loop=\"%3\" rollback=\"%4\" loopdelay=\"%5\" speed=\"%6\" "
                              "stagger=\"%7\"")
            .arg(e.funname().toHtmlEscaped())
            .arg(e.delay())
            .arg(e.loop())
            .arg(e.rollback() ? QStringLiteral("true") : QStringLiteral("false"))
            .arg(e.loopdelay())
            .arg(e.speed())
            .arg(e.stagger());
    };
    return QStringLiteral("<effects><effenter") + attributes(enter) + QStringLiteral("/><effleave") + attributes(leave)
        + QStringLiteral("/></effects>");
}

void TtxtEffectfrm::PreviewEffects(int which, bool all)
{
    core::TFlashParamMerger call(all ? QStringLiteral("previewall") : QStringLiteral("preview"));
    call.AddString(effectsXml());
    // Only preview takes a second argument; previewall plays both effects and does not look for
    // one.
    if (!all)
        call.AddNumber(QString::number(which));
    SWF->CallFunction(call.GetXml());
    m_frames->start();
}

bool ShowTextEffectChooser(core::Ttxt& txt, QWidget* parent)
{
    // The static initialiser registers the player once per program run, and before the form is
    // built, because the form's constructor already sets the movie and calls it.
    static const bool registered = [] {
        TTextEffectRuntime::Register();
        return true;
    }();
    Q_UNUSED(registered);
    TtxtEffectfrm form(txt, core::ExeFolder() + QStringLiteral("TextEffect.xml"),
        core::ExeFolder() + QStringLiteral("TextEffect.swf"), parent);
    if (form.exec() != core::ui::mrOk)
        return false;
    core::Teffenter enter;
    core::Teffleave leave;
    // OK without a change counts like a cancel: the text is left alone and the caller gets false.
    if (!form.ResultEffects(enter, leave))
        return false;
    txt.effenter()->Assign(enter);
    txt.effleave()->Assign(leave);
    return true;
}

} // namespace pageeditor::ui

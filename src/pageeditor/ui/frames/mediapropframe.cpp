/*
 * Shows one row of play controls for two kinds of media, with SetKind deciding which of them are
 * visible. Load fills them all, hidden ones too, and values() reads them all back, so a setting
 * the current kind does not show survives the round trip. The check boxes report straight to
 * Changed; the two loop buttons go through loopClicked, which compares the mode with m_loopShown
 * first.
 */
#include "pageeditor/ui/frames/mediapropframe.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace pageeditor::ui {

namespace {

// The playlist's loopmode as the viewer reads it.
constexpr int kLoopPlaylist = 1;
constexpr int kSingleLoop = 2;

} // namespace

TMediaPropFrame::TMediaPropFrame(FrameHost& host, QWidget* parent)
    : PropFrame(host, parent)
{
    addElementGroups();
    QGridLayout* grid = addGroup();
    grid->setVerticalSpacing(1);
    lblPlayControls = makeLabel("lblPlayControls", QStringLiteral("Play Controls"));
    chkPlayEnter = makeCheck("chkPlayEnter", QStringLiteral("Autoplay when enter the page"));
    chkPlayLastStop = makeCheck("chkPlayLastStop", QStringLiteral("Play from last stop"));
    chkLoop = makeCheck("chkLoop", QStringLiteral("Loop"));
    chkKeepAr = makeCheck("chkKeepAr", QStringLiteral("Keep aspect ratio"));
    chkPlayrandom = makeCheck("chkPlayrandom", QStringLiteral("Play random"));
    rball = new QRadioButton(QStringLiteral("Loop playlist"), this);
    rball->setObjectName(QStringLiteral("rball"));
    rbsingle = new QRadioButton(QStringLiteral("Single loop"), this);
    rbsingle->setObjectName(QStringLiteral("rbsingle"));
    grid->addWidget(lblPlayControls, 0, 0, 1, 2);
    grid->addWidget(chkPlayEnter, 1, 0);
    // Cells (1,1), (2,0) and (2,1) each hold one video control and one music control; SetKind
    // keeps one of the two hidden.
    grid->addWidget(chkPlayLastStop, 1, 1);
    grid->addWidget(chkPlayrandom, 1, 1);
    grid->addWidget(chkLoop, 2, 0);
    grid->addWidget(rball, 2, 0);
    grid->addWidget(chkKeepAr, 2, 1);
    grid->addWidget(rbsingle, 2, 1);
    // A click on a button that is already down sends clicked too, so loopClicked has to filter.
    // The setChecked calls in Load do not send it.
    for (QRadioButton* button : { rball, rbsingle })
        connect(button, &QRadioButton::clicked, this, &TMediaPropFrame::loopClicked);
    addSeparator();
    lblStyle = makeLabel("lblStyle", QStringLiteral("Style"));
    addStyleGroup(lblStyle);
    finishRow();
    finishCreate();
    // Comes after the controls are made, because SetKind uses them unchecked. Without it both
    // controls of a shared cell would show, one over the other.
    SetKind(MediaKind::Video);
}

void TMediaPropFrame::SetKind(MediaKind kind)
{
    m_kind = kind;
    const bool music = kind == MediaKind::Music;
    for (QWidget* video : std::initializer_list<QWidget*> { chkKeepAr, chkLoop, chkPlayLastStop })
        video->setVisible(!music);
    for (QWidget* sound : std::initializer_list<QWidget*> { chkPlayrandom, rbsingle, rball })
        sound->setVisible(music);
}

void TMediaPropFrame::Load(const MediaFrameValues& values)
{
    LoadScope loading(*this);
    loadGeometry(values.geometry);
    chkPlayEnter->setChecked(values.playEnter);
    chkPlayLastStop->setChecked(values.playLastStop);
    chkLoop->setChecked(values.loop);
    chkKeepAr->setChecked(values.keepAspectRatio);
    chkPlayrandom->setChecked(values.playRandom);
    // Neither button down is a state of its own, which exclusive buttons cannot show.
    rball->setAutoExclusive(false);
    rbsingle->setAutoExclusive(false);
    // While exclusive, the checked button of a group refuses to be unchecked: going from mode 1 to
    // mode 0 would leave rball down.
    rball->setChecked(values.loopMode == kLoopPlaylist);
    rbsingle->setChecked(values.loopMode == kSingleLoop);
    rball->setAutoExclusive(true);
    rbsingle->setAutoExclusive(true);
    // Read from the buttons, not from values.loopMode: a mode of 5 leaves both up and is
    // remembered as 0, so a click on either one then counts as a change.
    m_loopShown = loopMode();
    loadStyle(values.stylePath, values.stylePicture);
}

MediaFrameValues TMediaPropFrame::values() const
{
    MediaFrameValues values;
    values.geometry = geometryValues();
    values.playEnter = chkPlayEnter->isChecked();
    values.playLastStop = chkPlayLastStop->isChecked();
    values.loop = chkLoop->isChecked();
    values.keepAspectRatio = chkKeepAr->isChecked();
    values.playRandom = chkPlayrandom->isChecked();
    values.loopMode = loopMode();
    values.stylePath = stylePath();
    values.stylePicture = stylePicture();
    return values;
}

int TMediaPropFrame::loopMode() const
{
    return rball->isChecked() ? kLoopPlaylist : rbsingle->isChecked() ? kSingleLoop : 0;
}

void TMediaPropFrame::loopClicked()
{
    if (loopMode() == m_loopShown)
        return;
    m_loopShown = loopMode();
    Changed();
}

} // namespace pageeditor::ui

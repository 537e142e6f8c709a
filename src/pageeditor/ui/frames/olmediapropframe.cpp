/*
 * Edits the play settings of online videos, either as two check boxes or as one line of
 * parameters, depending on the kind. SetKind only switches visibility; Load and values() handle
 * both sets whatever the kind, so the text in a hidden box comes back unchanged. m_paramShown
 * holds the last text loaded or reported and decides whether leaving the box counts as a change.
 */
#include "pageeditor/ui/frames/olmediapropframe.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace pageeditor::ui {

TOLMediaPropFrame::TOLMediaPropFrame(FrameHost& host, QWidget* parent)
    : PropFrame(host, parent)
{
    addElementGroups();
    QGridLayout* grid = addGroup();
    chkPlayEnter = makeCheck("chkPlayEnter", QStringLiteral("Autoplay when enter the page"));
    chkPlayLastStop = makeCheck("chkPlayLastStop", QStringLiteral("Play from last stop"));
    chkStopLeavePage = makeCheck("chkStopLeavePage", QStringLiteral("Stop video when leave the page"));
    chkStopLeavePage->hide();
    lblVideoParam = makeLabel("lblVideoParam", QStringLiteral("Video Parameters"));
    edtVideoParam = new QLineEdit(this);
    edtVideoParam->setObjectName(QStringLiteral("edtVideoParam"));
    edtVideoParam->setFixedSize(220, 22);
    lblTips = makeLabel("lblTips", QStringLiteral("Tip: set autoplay=1 to make video autoplay"));
    // The check boxes share rows 0 and 1 with the parameter controls, which works because SetKind
    // never shows both sets together.
    grid->addWidget(chkPlayEnter, 0, 0, 1, 2);
    grid->addWidget(chkPlayLastStop, 1, 0, 1, 2);
    grid->addWidget(lblVideoParam, 0, 0);
    grid->addWidget(edtVideoParam, 0, 1);
    grid->addWidget(lblTips, 1, 0, 1, 2);
    // editingFinished comes on Enter and again when the box loses focus, even with the text
    // untouched. The comparison turns that into one report for each real edit.
    connect(edtVideoParam, &QLineEdit::editingFinished, this, [this] {
        if (edtVideoParam->text() == m_paramShown)
            return;
        m_paramShown = edtVideoParam->text();
        Changed();
    });
    finishRow();
    finishCreate();
    SetKind(MediaKind::YouTube);
}

void TOLMediaPropFrame::SetKind(MediaKind kind)
{
    m_kind = kind;
    const bool youTube = kind == MediaKind::YouTube;
    chkPlayEnter->setVisible(!youTube);
    chkPlayLastStop->setVisible(!youTube);
    lblVideoParam->setVisible(youTube);
    edtVideoParam->setVisible(youTube);
    lblTips->setVisible(youTube);
}

void TOLMediaPropFrame::Load(const OnlineMediaFrameValues& values)
{
    LoadScope loading(*this);
    loadGeometry(values.geometry);
    chkPlayEnter->setChecked(values.playEnter);
    chkPlayLastStop->setChecked(values.playLastStop);
    edtVideoParam->setText(values.videoParam);
    // Without this, merely leaving the box after loading would be reported as an edit.
    m_paramShown = values.videoParam;
}

OnlineMediaFrameValues TOLMediaPropFrame::values() const
{
    OnlineMediaFrameValues values;
    values.geometry = geometryValues();
    values.playEnter = chkPlayEnter->isChecked();
    values.playLastStop = chkPlayLastStop->isChecked();
    values.videoParam = edtVideoParam->text();
    return values;
}

} // namespace pageeditor::ui

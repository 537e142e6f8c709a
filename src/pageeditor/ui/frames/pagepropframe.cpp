/*
 * Puts the page's look, picture position, fold effects and page kind in one row and copies them in
 * and out of a values struct. The controls report through Changed, except the landscape box, which
 * sends the host a notice of its own. The position list rules the four geometry boxes, so
 * enableGeometry has to follow whatever sets the list's index.
 */
#include "pageeditor/ui/frames/pagepropframe.h"

#include "core/uilanguage.h"
#include "pageeditor/ui/frames/frameparts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

namespace pageeditor::ui {

namespace {

// The position names of the interface language; the English keywords where the language has too few.
QStringList positionNames()
{
    // The index in this list is the position that values() returns, so the order of the names
    // matters. The list must reach index PagePositionCustom, or enableGeometry could never find
    // the custom entry.
    QStringList names = core::GetLangConstant(QStringLiteral("CONST_PE_PAGEPROP_POS")).split(u',');
    if (names.size() <= PagePositionCustom)
        names = QStringLiteral("left top,left middle,left bottom,center top,center middle,center bottom,right top,"
                               "right middle,right bottom,custom")
                    .split(u',');
    return names;
}

} // namespace

TPagePropFrame::TPagePropFrame(FrameHost& host, QWidget* parent)
    : PropFrame(host, parent)
{
    QGridLayout* look = addGroup();
    lblColor = makeLabel("lblColor", QStringLiteral("Color"));
    edtColor = new ColorSwatch(this);
    edtColor->setObjectName(QStringLiteral("edtColor"));
    TrackAlpha = makeSlider("TrackAlpha");
    look->addWidget(lblColor, 0, 0);
    look->addWidget(edtColor, 0, 1, Qt::AlignLeft);
    look->addWidget(makeLabel("lblAlpha", QStringLiteral("Transparency")), 1, 0);
    look->addWidget(TrackAlpha, 1, 1);
    connect(edtColor, &ColorSwatch::colorChosen, this, &TPagePropFrame::Changed);
    addSeparator();

    QGridLayout* place = addGroup();
    cbbposition = new QComboBox(this);
    cbbposition->setObjectName(QStringLiteral("cbbposition"));
    cbbposition->addItems(positionNames());
    cbbposition->setFixedHeight(22);
    place->addWidget(makeLabel("lblPosition", QStringLiteral("Position")), 0, 0);
    place->addWidget(cbbposition, 1, 0);
    // activated comes from the user's choice only, not from setCurrentIndex, which is why Load
    // calls enableGeometry itself.
    connect(cbbposition, &QComboBox::activated, this, [this] {
        enableGeometry();
        Changed();
    });
    addGeometryGroup(false);
    addSeparator();

    QGridLayout* flip = addGroup();
    trackFoldline = makeSlider("trackFoldline");
    trackShadow = makeSlider("trackShadow");
    flip->addWidget(makeLabel("lblFoldline", QStringLiteral("Fold Line")), 0, 0);
    flip->addWidget(trackFoldline, 0, 1);
    flip->addWidget(makeLabel("lblShadow", QStringLiteral("Shadow")), 1, 0);
    flip->addWidget(trackShadow, 1, 1);
    addSeparator();

    QGridLayout* kind = addGroup();
    chkHardpage = makeCheck("chkHardpage", QStringLiteral("Hard page"));
    // Not made with makeCheck, which would connect it to Changed and report it as
    // ChosenPageProperties rather than ChosenLandscape.
    chklandscape = new QCheckBox(QStringLiteral("Landscape mode"), this);
    chklandscape->setObjectName(QStringLiteral("chklandscape"));
    kind->addWidget(chkHardpage, 0, 0);
    kind->addWidget(chklandscape, 1, 0);
    connect(chklandscape, &QCheckBox::toggled, this, [this] {
        // Calling the host directly passes by the check in Changed, so loading is tested here. The
        // this-> is needed because plain host names the constructor's parameter, which the lambda
        // does not capture.
        if (!isLoading())
            this->host().ItemChosen(ChosenItem::Page, ChosenLandscape);
    });
    finishRow();
    finishCreate();
    // Sets the boxes to match the list's first entry, since no Load has run yet.
    enableGeometry();
}

// "custom" is the last keyword whatever the language calls it.
void TPagePropFrame::enableGeometry()
{
    const bool custom = cbbposition->currentIndex() == PagePositionCustom;
    for (QSpinBox* edit : { edtX, edtY, edtWidth, edtHeight })
        edit->setEnabled(custom);
}

void TPagePropFrame::Load(const PageFrameValues& values)
{
    LoadScope loading(*this);
    edtColor->setWindowColor(values.color);
    // The sliders hold 0 to 100, so a transparency of 130 is shown, and later read back, as 100.
    TrackAlpha->setValue(values.transparency);
    // A position outside the list falls back to the first entry: with ten names, -1 and 10 both
    // become 0.
    cbbposition->setCurrentIndex(values.position >= 0 && values.position < cbbposition->count() ? values.position : 0);
    chkHardpage->setChecked(values.hardPage);
    trackFoldline->setValue(values.foldLine);
    trackShadow->setValue(values.shadow);
    chklandscape->setChecked(values.landscape);
    chklandscape->setVisible(!values.isCover);
    // The caption is empty because this frame has no name box; loadGeometry then passes over it.
    loadGeometry({ QString(), values.left, values.top, values.width, values.height });
    enableGeometry();
}

PageFrameValues TPagePropFrame::values() const
{
    PageFrameValues values;
    values.color = edtColor->windowColor();
    values.transparency = TrackAlpha->value();
    values.position = cbbposition->currentIndex();
    values.hardPage = chkHardpage->isChecked();
    values.foldLine = trackFoldline->value();
    values.shadow = trackShadow->value();
    values.landscape = chklandscape->isChecked();
    // Whether the page is a cover is kept only in the box's visibility, set by Load. isHidden is
    // asked rather than isVisible, which would also be false while the frame itself is off the
    // screen.
    values.isCover = chklandscape->isHidden();
    const FrameGeometry geometry = geometryValues();
    values.left = geometry.left;
    values.top = geometry.top;
    values.width = geometry.width;
    values.height = geometry.height;
    return values;
}

} // namespace pageeditor::ui

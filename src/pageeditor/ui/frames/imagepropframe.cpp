/*
 * Lays out a picture's row from the base class's ready-made groups and moves its values in and out
 * of them.
 */
#include "pageeditor/ui/frames/imagepropframe.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

namespace pageeditor::ui {

TImagePropFrame::TImagePropFrame(FrameHost& host, QWidget* parent)
    : PropFrame(host, parent)
{
    addElementGroups();
    // Both pointers go in by reference: the base class creates the controls and stores them in
    // this frame's fields, which Load and values() then use unchecked.
    addAspectAlphaGroup(chkKeepAspectRatio, TrckAlpha);
    addSeparator();
    lblStyle = makeLabel("lblStyle", QStringLiteral("Style"));
    addStyleGroup(lblStyle);
    addSeparator();
    addActionGroup();
    finishRow();
    finishCreate();
}

void TImagePropFrame::Load(const ImageFrameValues& values)
{
    // Must stand before the first setter; otherwise the check box and the slider would report to
    // the host halfway through loading.
    LoadScope loading(*this);
    loadGeometry(values.geometry);
    chkKeepAspectRatio->setChecked(values.keepAspectRatio);
    TrckAlpha->setValue(values.alpha);
    loadStyle(values.stylePath, values.stylePicture);
    loadAction(values.hasAction, values.actionType);
}

ImageFrameValues TImagePropFrame::values() const
{
    ImageFrameValues values;
    values.geometry = geometryValues();
    values.keepAspectRatio = chkKeepAspectRatio->isChecked();
    values.alpha = TrckAlpha->value();
    values.stylePath = stylePath();
    values.stylePicture = stylePicture();
    values.hasAction = hasAction();
    return values;
}

} // namespace pageeditor::ui

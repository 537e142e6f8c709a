#include "pageeditor/ui/frames/swfpropframe.h"

#include <QCheckBox>
#include <QSlider>

namespace pageeditor::ui {

TSWFPropFrame::TSWFPropFrame(FrameHost& host, QWidget* parent)
    : PropFrame(host, parent)
{
    addElementGroups();
    addAspectAlphaGroup(chkKeepAspectRatio, TrckAlpha);
    addSeparator();
    addActionGroup();
    finishRow();
    finishCreate();
}

void TSWFPropFrame::Load(const ImageFrameValues& values)
{
    LoadScope loading(*this);
    loadGeometry(values.geometry);
    chkKeepAspectRatio->setChecked(values.keepAspectRatio);
    TrckAlpha->setValue(values.alpha);
    loadAction(values.hasAction, values.actionType);
}

ImageFrameValues TSWFPropFrame::values() const
{
    ImageFrameValues values;
    values.geometry = geometryValues();
    values.keepAspectRatio = chkKeepAspectRatio->isChecked();
    values.alpha = TrckAlpha->value();
    values.hasAction = hasAction();
    return values;
}

} // namespace pageeditor::ui

#include "pageeditor/ui/frames/shapepropframe.h"

#include "pageeditor/ui/frames/frameparts.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace pageeditor::ui {

TShapePropFrame::TShapePropFrame(FrameHost& host, QWidget* parent)
    : PropFrame(host, parent)
{
    addElementGroups();
    QGridLayout* grid = addGroup();
    edtShape = new ColorSwatch(this);
    edtShape->setObjectName(QStringLiteral("edtShape"));
    edtBdColor = new ColorSwatch(this);
    edtBdColor->setObjectName(QStringLiteral("edtBdColor"));
    edtTransparence = makeSpin("edtTransparence", 0, 100);
    edtBdTrans = makeSpin("edtBdTrans", 0, 100);
    edtBDw = makeSpin("edtBDw", 0, 5000);
    QLabel* lblBDw = makeLabel("lblBDw", QStringLiteral("Border Width"));
    edtBDw->hide();
    lblBDw->hide();
    grid->addWidget(makeLabel("lblShape", QStringLiteral("Color")), 0, 0);
    grid->addWidget(edtShape, 0, 1);
    grid->addWidget(makeLabel("lblTransparence", QStringLiteral("Transparence")), 0, 2);
    grid->addWidget(edtTransparence, 0, 3);
    grid->addWidget(makeLabel("lblBdColor", QStringLiteral("Border Color")), 1, 0);
    grid->addWidget(edtBdColor, 1, 1);
    grid->addWidget(makeLabel("lblBdTrans", QStringLiteral("Border Transparence")), 1, 2);
    grid->addWidget(edtBdTrans, 1, 3);
    grid->addWidget(lblBDw, 0, 4);
    grid->addWidget(edtBDw, 1, 4);
    for (ColorSwatch* swatch : { edtShape, edtBdColor })
        connect(swatch, &ColorSwatch::colorChosen, this, &TShapePropFrame::Changed);
    addSeparator();
    lblStyle = makeLabel("lblStyle", QStringLiteral("Style"));
    addStyleGroup(lblStyle);
    addSeparator();
    addActionGroup();
    finishRow();
    finishCreate();
}

void TShapePropFrame::Load(const ShapeFrameValues& values)
{
    LoadScope loading(*this);
    loadGeometry(values.geometry);
    edtShape->setWindowColor(values.color);
    edtTransparence->setValue(values.transparence);
    edtBdColor->setWindowColor(values.borderColor);
    edtBdTrans->setValue(values.borderTransparence);
    edtBDw->setValue(values.borderWidth);
    loadStyle(values.stylePath, values.stylePicture);
    loadAction(values.hasAction, values.actionType);
}

ShapeFrameValues TShapePropFrame::values() const
{
    ShapeFrameValues values;
    values.geometry = geometryValues();
    values.color = edtShape->windowColor();
    values.transparence = edtTransparence->value();
    values.borderColor = edtBdColor->windowColor();
    values.borderTransparence = edtBdTrans->value();
    values.borderWidth = edtBDw->value();
    values.stylePath = stylePath();
    values.stylePicture = stylePicture();
    values.hasAction = hasAction();
    return values;
}

} // namespace pageeditor::ui

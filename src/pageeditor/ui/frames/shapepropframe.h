#pragma once

#include "pageeditor/ui/frames/propframe.h"

namespace pageeditor::ui {

class ColorSwatch;

// The frame of shapes: fill and border colours with their transparency, the shape style and the click
// action. The border width is kept but not offered.
class TShapePropFrame : public PropFrame {
    Q_OBJECT
public:
    explicit TShapePropFrame(FrameHost& host, QWidget* parent = nullptr);

    void Load(const ShapeFrameValues& values);
    ShapeFrameValues values() const;

    ColorSwatch* edtShape = nullptr;
    QSpinBox* edtTransparence = nullptr;
    ColorSwatch* edtBdColor = nullptr;
    QSpinBox* edtBdTrans = nullptr;
    QSpinBox* edtBDw = nullptr;
    QLabel* lblStyle = nullptr;

protected:
    ChosenItem chosenItem() const override { return ChosenItem::Shape; }
    int chosenDetail() const override { return 0; }
    StylePicker stylePicker() const override { return StylePicker::Shape; }
};

} // namespace pageeditor::ui

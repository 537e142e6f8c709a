#pragma once

#include "pageeditor/ui/frames/propframe.h"

class QComboBox;

namespace pageeditor::ui {

class ColorSwatch;

// The frame of the open page: colour and transparency, the page picture's position and geometry, hard
// page, fold line, shadow and landscape. No name, layers or action. The geometry is the user's only for
// the "custom" position.
class TPagePropFrame : public PropFrame {
    Q_OBJECT
public:
    explicit TPagePropFrame(FrameHost& host, QWidget* parent = nullptr);

    void Load(const PageFrameValues& values);
    PageFrameValues values() const;

    QLabel* lblColor = nullptr;
    ColorSwatch* edtColor = nullptr;
    QSlider* TrackAlpha = nullptr;
    QComboBox* cbbposition = nullptr;
    QCheckBox* chkHardpage = nullptr;
    QSlider* trackFoldline = nullptr;
    QSlider* trackShadow = nullptr;
    QCheckBox* chklandscape = nullptr;

protected:
    ChosenItem chosenItem() const override { return ChosenItem::Page; }
    int chosenDetail() const override { return ChosenPageProperties; }

private:
    void enableGeometry();
};

} // namespace pageeditor::ui

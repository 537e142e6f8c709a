#pragma once

#include "pageeditor/ui/frames/propframe.h"

namespace pageeditor::ui {

// The frame of SWF movies: aspect ratio, alpha and the click action; no style.
class TSWFPropFrame : public PropFrame {
    Q_OBJECT
public:
    explicit TSWFPropFrame(FrameHost& host, QWidget* parent = nullptr);

    void Load(const ImageFrameValues& values);
    ImageFrameValues values() const;

    QCheckBox* chkKeepAspectRatio = nullptr;
    QSlider* TrckAlpha = nullptr;

protected:
    ChosenItem chosenItem() const override { return ChosenItem::Media; }
    int chosenDetail() const override { return ChosenSwf; }
};

} // namespace pageeditor::ui

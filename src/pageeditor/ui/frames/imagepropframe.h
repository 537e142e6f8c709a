#pragma once

#include "pageeditor/ui/frames/propframe.h"

namespace pageeditor::ui {

// The frame of pictures, GIFs and Flickr pictures: aspect ratio, alpha, the mask style and the click action.
class TImagePropFrame : public PropFrame {
    Q_OBJECT
public:
    explicit TImagePropFrame(FrameHost& host, QWidget* parent = nullptr);

    void Load(const ImageFrameValues& values);
    ImageFrameValues values() const;

    QCheckBox* chkKeepAspectRatio = nullptr;
    QSlider* TrckAlpha = nullptr;
    QLabel* lblStyle = nullptr;

protected:
    ChosenItem chosenItem() const override { return ChosenItem::ImageOrGallery; }
    int chosenDetail() const override { return ChosenImage; }
    StylePicker stylePicker() const override { return StylePicker::ImageMask; }
};

} // namespace pageeditor::ui

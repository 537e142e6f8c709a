#pragma once

#include "pageeditor/ui/frames/propframe.h"

namespace pageeditor::ui {

// The frame of galleries: name, geometry, layers and the gallery style.
class TGalleryFrame : public PropFrame {
    Q_OBJECT
public:
    explicit TGalleryFrame(FrameHost& host, QWidget* parent = nullptr);

    void Load(const GalleryFrameValues& values);
    GalleryFrameValues values() const;

    QLabel* lblStyle = nullptr;

protected:
    ChosenItem chosenItem() const override { return ChosenItem::ImageOrGallery; }
    int chosenDetail() const override { return ChosenGallery; }
    StylePicker stylePicker() const override { return StylePicker::GalleryStyle; }
};

} // namespace pageeditor::ui

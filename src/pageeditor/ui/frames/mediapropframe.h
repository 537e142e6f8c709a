#pragma once

#include "pageeditor/ui/frames/propframe.h"

class QRadioButton;

namespace pageeditor::ui {

// The frame of videos and music: play controls and the player skin. Video shows the loop and aspect-ratio
// boxes, music the random box and the two loop buttons.
class TMediaPropFrame : public PropFrame {
    Q_OBJECT
public:
    explicit TMediaPropFrame(FrameHost& host, QWidget* parent = nullptr);

    // Video or Music.
    void SetKind(MediaKind kind);
    MediaKind kind() const { return m_kind; }
    void Load(const MediaFrameValues& values);
    MediaFrameValues values() const;

    QLabel* lblPlayControls = nullptr;
    QCheckBox* chkPlayEnter = nullptr;
    QCheckBox* chkPlayLastStop = nullptr;
    QCheckBox* chkLoop = nullptr;
    QCheckBox* chkKeepAr = nullptr;
    QCheckBox* chkPlayrandom = nullptr;
    QRadioButton* rball = nullptr;
    QRadioButton* rbsingle = nullptr;
    QLabel* lblStyle = nullptr;

protected:
    ChosenItem chosenItem() const override { return ChosenItem::Media; }
    int chosenDetail() const override { return int(m_kind); }
    StylePicker stylePicker() const override
    {
        return m_kind == MediaKind::Music ? StylePicker::MusicSkin : StylePicker::VideoSkin;
    }

private:
    int loopMode() const;
    void loopClicked();

    MediaKind m_kind = MediaKind::Video;
    int m_loopShown = 0;
};

} // namespace pageeditor::ui

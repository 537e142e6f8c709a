#pragma once

#include "pageeditor/ui/frames/propframe.h"

namespace pageeditor::ui {

// The frame of YouTube and Vimeo videos. YouTube shows its parameters box, Vimeo its two play boxes; the
// box keeps Vimeo's address hidden.
class TOLMediaPropFrame : public PropFrame {
    Q_OBJECT
public:
    explicit TOLMediaPropFrame(FrameHost& host, QWidget* parent = nullptr);

    // YouTube or Vimeo.
    void SetKind(MediaKind kind);
    MediaKind kind() const { return m_kind; }
    void Load(const OnlineMediaFrameValues& values);
    OnlineMediaFrameValues values() const;

    QCheckBox* chkPlayEnter = nullptr;
    QCheckBox* chkPlayLastStop = nullptr;
    QCheckBox* chkStopLeavePage = nullptr;
    QLabel* lblVideoParam = nullptr;
    QLineEdit* edtVideoParam = nullptr;
    QLabel* lblTips = nullptr;

protected:
    ChosenItem chosenItem() const override { return ChosenItem::Media; }
    int chosenDetail() const override { return int(m_kind); }

private:
    MediaKind m_kind = MediaKind::YouTube;
    QString m_paramShown;
};

} // namespace pageeditor::ui

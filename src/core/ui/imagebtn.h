#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace core::ui {

// A picture used as a button: one picture normally, one under the mouse, one while pressed or locked. The
// lock keeps the pressed picture, so that a row of such buttons shows which tool is armed.
//
// The three pictures are owned copies; setting one never changes the picture on show.
class TOrlImageBtn : public QAbstractButton {
    Q_OBJECT
public:
    explicit TOrlImageBtn(QWidget* parent = nullptr);

    QPixmap PictureMouseLeave() const { return m_mouseLeave; }
    void SetPictureMouseLeave(const QPixmap& picture) { m_mouseLeave = picture; }
    QPixmap PictureMouseEnter() const { return m_mouseEnter; }
    void SetPictureMouseEnter(const QPixmap& picture) { m_mouseEnter = picture; }
    QPixmap PictureClickLock() const { return m_clickLock; }
    void SetPictureClickLock(const QPixmap& picture) { m_clickLock = picture; }

    bool LockState() const { return m_locked; }
    void SetLockState(bool locked);

    // The picture on show.
    QPixmap currentPicture() const { return m_shown; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void nextCheckState() override;

private:
    void showPicture(const QPixmap& picture);

    QPixmap m_mouseLeave;
    QPixmap m_mouseEnter;
    QPixmap m_clickLock;
    QPixmap m_shown;
    bool m_locked = false;
};

} // namespace core::ui

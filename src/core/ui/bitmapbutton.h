#pragma once

#include <QAbstractButton>
#include <QPixmap>

class QHBoxLayout;

namespace core::ui {

// A push button drawn from three pictures: normal, pressed, and hot while the mouse is over it. The caption
// is drawn centred over the picture in the button's font and text colour.
class BitmapButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit BitmapButton(QWidget* parent = nullptr);

    void setPictures(const QPixmap& normal, const QPixmap& pressed, const QPixmap& hot);
    QPixmap normalPicture() const { return m_normal; }
    QPixmap pressedPicture() const { return m_pressed; }
    QPixmap hotPicture() const { return m_hot; }
    // Shown while disabled; without one the normal picture is.
    void setDisabledPicture(const QPixmap& disabled);

    // The picture the button shows in its present state.
    QPixmap currentPicture() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_normal;
    QPixmap m_pressed;
    QPixmap m_hot;
    QPixmap m_disabled;
};

// A dialog's "OK" and "Cancel" buttons (rbt_ok, rbt_cancel) made in parent and right-aligned in the row
// returned, for the caller's layout.
QHBoxLayout* MakeOkCancelRow(QWidget* parent, BitmapButton*& ok, BitmapButton*& cancel);

} // namespace core::ui

#pragma once

#include <QAbstractButton>
#include <QPixmap>

class QHBoxLayout;

namespace core::ui {

// A push button drawn from three pictures: normal, pressed, and hot while the mouse is over it. The caption
// is drawn over the picture in the button's font and text colour, centred or from a left margin.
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

    // The caption starts this many pixels from the left edge; -1 (the default) centres it.
    void setMargin(int margin);
    int margin() const { return m_margin; }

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
    int m_margin = -1;
};

// A dialog's "OK" and "Cancel" buttons (rbt_ok, rbt_cancel) made in parent and right-aligned in the row
// returned, for the caller's layout.
QHBoxLayout* MakeOkCancelRow(QWidget* parent, BitmapButton*& ok, BitmapButton*& cancel);

} // namespace core::ui

#pragma once

#include <QString>

class QDialog;
class QLabel;
class QWidget;

namespace core::ui {
class BitmapButton;
}

namespace core::ui {

// The title bar of a skinned dialog: the picture, the caption in white and the close button, lying over the
// top row of the frame (its empty area drags the window like img_topcenter beneath it; the dialog forwards
// pnl_top's events, which it is set to filter).
struct SkinTitleBar {
    QWidget* pnl_top = nullptr;
    QLabel* img_title = nullptr;
    QLabel* lb_title = nullptr;
    core::ui::BitmapButton* rbt_close = nullptr;
};
SkinTitleBar BuildSkinTitleBar(QDialog& form, const QString& title);

} // namespace core::ui

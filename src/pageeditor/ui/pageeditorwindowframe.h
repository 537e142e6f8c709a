#pragma once

#include <QObject>
#include <QPixmap>
#include <QRegion>

class QLabel;
class QWidget;

namespace pageeditor::ui {

class TPNGButton;

// The rounded outline of the borderless editor window of this size: a rectangle from (0, 0) to one pixel
// wider and ten pixels taller than the window, with corners of a 12 x 12 ellipse (so only the top corners
// show rounded).
QRegion PageEditorWindowRegion(const QSize& size);

// The skinned frame of the editor window: the title bar drawn with its pictures, the logo, the minimise,
// maximise and restore buttons beside the close button (maximise and restore share a place, one shown by the
// window's state), the rounded window region kept on every resize, and the tool strip's tiled picture.
// Lives as a child of the window.
class PageEditorWindowFrame : public QObject {
public:
    PageEditorWindowFrame(QWidget& window, QWidget& titleBar, QWidget& toolStrip, TPNGButton& closeButton);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateMaxRestore();
    void paintTitleBar();

    QWidget& m_window;
    QWidget& m_titleBar;
    QWidget& m_toolStrip;
    QPixmap m_topLeft;
    QPixmap m_topMid;
    QPixmap m_topRight;
    QLabel* imgLogo = nullptr;
    TPNGButton* btnMin = nullptr;
    TPNGButton* btnMax = nullptr;
    TPNGButton* btnRestore = nullptr;
};

} // namespace pageeditor::ui

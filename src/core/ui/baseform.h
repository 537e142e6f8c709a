#pragma once

#include <QDialog>
#include <QPoint>

class QLabel;

namespace core::ui {

// Modal results of the program's dialogs.
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// The base of the program's dialogs and of its main window: a borderless window, translated from the
// language file as it is created, skinned from the program folder's skin/ pictures, with rounded top
// corners, dragged by its picture frame.
//
// Every descendant declares Q_OBJECT: its class name names its element in the language file.
// Creation is two-phase. A descendant's constructor builds its widgets (named like the language file's
// elements) and, as its last statement, calls finishCreate(); that translates the form and then runs the
// descendant's onCreate(), so texts set there override the translation. On the first show the form loads
// its skin and sets its rounded region; every resize renews the region.
class TBaseForm : public QDialog {
    Q_OBJECT
public:
    explicit TBaseForm(QWidget* parent = nullptr);

    // Loads the pictures of the frame images img_topleft … img_bottomright (all required), then of the
    // bitmap buttons rbt_close, rbt_ok, rbt_cancel, rbt_advance and of img_title when the form has them.
    // Stops at the first missing frame image or unreadable picture and returns false; what was loaded stays.
    bool LoadSkin();
    bool LoadSkin(const QString& skinFolder);

    void SetRoundRegion();

    // Starts moving the window with the mouse, unless it is maximised, minimised or full screen. Uses the
    // window system's move loop; where there is none, follows the mouse itself until the button is released.
    bool StartDragMove(const QPoint& globalMousePos);
    bool isDragMoving() const { return m_manualDrag; }

    // The region's rectangle for a client size: (0, 0)-(width + 1, height + 11), so only the top corners
    // show round. Corners are ellipses of kRoundCorner × kRoundCorner pixels.
    static QRect RoundRegionRect(const QSize& clientSize);
    static constexpr int kRoundCorner = 10;

    // The design font: Tahoma where installed, else the desktop's sans-serif, at the given size.
    static QFont DesignFont(int pointSize = 8);

    // Builds the three-by-three frame of skin images on the form (centre column and body row stretch) and
    // returns an unnamed content widget lying over img_bodycenter, on which the descendant lays out its
    // controls. Being unnamed, it keeps them direct children of the form in the language file; its empty
    // area drags the window like the frame.
    QWidget* CreateSkinFrame();

public slots:
    void reject() override;

protected:
    void finishCreate();
    virtual void onCreate() { }

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchFrameImages();

    QWidget* m_content = nullptr;
    bool m_created = false;
    bool m_skinned = false;
    bool m_manualDrag = false;
    QPoint m_dragOffset;
};

} // namespace core::ui

#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QLabel;
class QMenuBar;
class QWidget;

namespace core::ui {
class BitmapButton;
}

namespace app {

// The skinned frame of the main window, built as named children of the frameless form it is given (which
// it lays out and must not have a layout yet): the title bar pnl_top with the window buttons, pnl_top_bottom
// with the menu bar in ttb_menu, pnl_body around the window's own content, pnl_bottom. It handles the
// window buttons and dragging by the title bar; the form keeps its own rounded region (TBaseForm).
class MainFrame : public QObject {
    Q_OBJECT
public:
    explicit MainFrame(QWidget& form);

    QMenuBar* menuBar() const { return m_menuBar; }
    // The area inside the frame, with an empty vertical layout for the window's page control.
    QWidget* bodyArea() const { return m_bodyArea; }
    QLabel* titleLabel() const { return m_title; }

    // Loads the welcome or the design skin: the frame pictures, the window buttons, the menu bar's
    // background and the title's colour. Loads every picture before it shows any, and raises SkinMissing
    // (after logging it) when one is missing, so a failed skin leaves the frame as it was.
    void ApplySkin(bool welcome);
    bool isWelcomeSkin() const { return m_welcome; }

    // Fills the available area of the form's screen (set by the frame itself, so it works with or without
    // a window manager); rbt_normal replaces rbt_max.
    void Maximise();
    // Leaves the maximised state with the given size, centred on the screen's available area.
    void Restore(int width, int height);
    bool isMaximised() const { return m_maximised; }
    void SetMaximiseEnabled(bool enabled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTitleBar();
    void connectWindowButtons();
    void buildMenuStrip();
    void buildBody();
    void buildBottom();
    core::ui::BitmapButton* windowButton(QWidget* parent, const char* name);
    void setNormalGeometry(const QRect& geometry);
    bool dragEvent(QEvent* event);

    QWidget& m_form;
    QWidget* m_top = nullptr;
    QWidget* m_bottom = nullptr;
    QWidget* m_toolBar = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QWidget* m_bodyArea = nullptr;
    QLabel* m_title = nullptr;
    core::ui::BitmapButton* m_min = nullptr;
    core::ui::BitmapButton* m_max = nullptr;
    core::ui::BitmapButton* m_normal = nullptr;
    core::ui::BitmapButton* m_close = nullptr;
    bool m_welcome = true;
    bool m_maximised = false;
    QRect m_normalGeometry;
    bool m_dragging = false;
    QPoint m_dragOffset;
};

} // namespace app

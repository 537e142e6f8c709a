#pragma once

#include <QDialog>

class QLabel;

namespace app {

// The About window: the program's picture with its version, home page and a line of thanks. A click on the
// picture closes it with 1. At start-up it doubles as the splash shown while the main window is built.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    QLabel* img_about = nullptr;
    QLabel* lb_version = nullptr;
    QLabel* lb_link = nullptr;
    QLabel* lb_text = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows the About window modally: 1 when its picture was clicked, 2 when it was closed otherwise.
int ShowAboutForm(QWidget* parent = nullptr);

} // namespace app

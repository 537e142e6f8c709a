#pragma once

#include <QWidget>

namespace app {

// The About window; at start-up it doubles as the splash shown while the main window is built.
class TAboutForm : public QWidget {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);
};

} // namespace app

#pragma once

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

namespace player {

// Leaves the application's event loop at once: QApplication::quit() first asks every window to close and gives
// up when one declines, and the screen saver must end on the first key whatever its windows say.
void EndScreenSaver();

// The screen saver's way out: a key, a click or a pointer move of more than a few pixels from where the
// pointer first was ends it; a jitter of the mouse on the desk does not.
class ScreenSaverFilter : public QObject {
public:
    explicit ScreenSaverFilter(std::function<void()> quit = EndScreenSaver, QObject* parent = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_quit;
    std::optional<QPoint> m_start;
};

} // namespace player

#pragma once

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

namespace player {

// The screen saver's way out: a key, a click or a pointer move of more than a few pixels from where the
// pointer first was ends it; a jitter of the mouse on the desk does not.
class ScreenSaverFilter : public QObject {
public:
    explicit ScreenSaverFilter(std::function<void()> quit, QObject* parent = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_quit;
    std::optional<QPoint> m_start;
};

} // namespace player

#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

namespace app {

// Calls back each time the widget it watches is shown; goes with that widget. The window's panels that the
// welcome page does not show are built on their first need through it.
class FirstShowWatch : public QObject {
public:
    FirstShowWatch(QWidget* watched, std::function<void()> shown)
        : QObject(watched)
        , m_shown(std::move(shown))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && m_shown)
            m_shown();
        return false;
    }

private:
    std::function<void()> m_shown;
};

} // namespace app

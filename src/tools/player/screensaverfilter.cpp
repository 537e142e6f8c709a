/*
 * Ends a running screen saver on input by seeing events before their receivers do. A key press,
 * click or wheel turn calls the quit callback and is swallowed; pointer moves are measured against
 * the first position seen and passed on.
 */
#include "tools/player/screensaverfilter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

namespace player {

namespace {

constexpr int MoveTolerance = 4; // pixels in either direction

} // namespace

void EndScreenSaver() { QCoreApplication::exit(0); }

ScreenSaverFilter::ScreenSaverFilter(std::function<void()> quit, QObject* parent)
    : QObject(parent)
    , m_quit(std::move(quit))
{
}

bool ScreenSaverFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        m_quit();
        return true;
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // The first move only sets the reference: from x = 100, 104 is tolerated and 105 quits.
        if (!m_start)
            m_start = at;
        else if (qAbs(at.x() - m_start->x()) > MoveTolerance || qAbs(at.y() - m_start->y()) > MoveTolerance)
            m_quit();
        return false;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace player

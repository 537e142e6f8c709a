#pragma once

#include "pageeditor/canvas/canvasinvoke.h"
#include "pageeditor/canvas/canvasscene.h"

#include <QPointF>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <functional>
#include <optional>

namespace pageeditor::canvas {

// The page-editor movie's state behind the host's requests and the user's gestures: the page as drawn, the
// selection and the armed insertion point. Every request is checked whole before anything changes, so a bad
// name, argument or index fails with the reason and leaves the page as it was. Notifications leave through
// `notify`; the one after a load goes through `defer`, so that it arrives after the load request returned.
class CanvasDocument {
public:
    struct Result {
        bool ok = true;
        QString error;
    };
    struct Callbacks {
        std::function<void(const QString& notification)> notify;
        std::function<void(std::function<void()>)> defer;
        std::function<void()> changed; // the picture must be drawn again
        std::function<void()> reset; // the list changed under any gesture in progress
        std::function<void(const QStringList& paths)> reload; // files to read again
    };

    CanvasDocument(const QSize& stage, Callbacks callbacks);

    Result handle(const QString& request);

    const QSize& stage() const { return m_stage; }
    const CanvasPage& page() const { return m_page; }
    int count() const { return int(m_page.elements.size()); }
    // -1 for none; never 0 (the page is not an element the user holds).
    int selected() const { return m_selected; }
    const std::optional<QPointF>& armedAt() const { return m_armedAt; }

    // The user's gestures; each sends what the host expects for it.
    void userSelect(int index);
    void userChange(int index, const CanvasElement& geometry, bool finished);
    void userDoubleClick(int index);
    void userTextEdited(int index, const QString& text);
    void userRubberBand(const QRect& rect);
    void disarm() { m_armedAt.reset(); }
    // The page's colour changed in the host, which sends no request for it.
    void setBackground(qint64 argb);

private:
    Result load(const Invoke& invoke);
    Result add(const Invoke& invoke, const QString& elementName);
    Result remove(const Invoke& invoke);
    Result modify(const Invoke& invoke);
    Result mouseDown(const Invoke& invoke);
    Result move(const Invoke& invoke);
    Result select(const Invoke& invoke);
    Result startEffect(const Invoke& invoke);

    void send(const Notification& notification);
    void changedList();

    QSize m_stage;
    Callbacks m_callbacks;
    CanvasPage m_page;
    int m_selected = -1;
    std::optional<QPointF> m_armedAt;
};

// The files an element draws from, for a reload.
QStringList ResourcePaths(const CanvasElement& element);

} // namespace pageeditor::canvas

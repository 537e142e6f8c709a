#pragma once

#include "platform/ui/flashruntime.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace platform::ui {

// The program's Flash Player control: plays one movie at a time through the runtime its role marker selects,
// talks to it with external-interface requests, and paints its current frame "ShowAll" (uniformly scaled,
// centred, letterboxed in the background colour).
//
// Loading is synchronous: when writing Movie returns, the movie is loaded, ReadyState() is 4 and
// OnReadyStateChange(4) has been emitted. The movie's own requests arrive as OnFlashCall on the main thread;
// one raised during CallFunction is emitted before the call returns (handlers must allow for that re-entry;
// a handler may even replace the movie, the playing runtime then stays alive until its call is over).
// Mouse and key events reach the host's signals before the movie. Main thread only.
class TShockwaveFlashEx : public QWidget, private FlashRuntimeHost {
    Q_OBJECT
public:
    // Written to Movie it empties the control; never looked up as a file.
    static QString NoMovie() { return QStringLiteral("None.swf"); }

    explicit TShockwaveFlashEx(QWidget* parent = nullptr);
    ~TShockwaveFlashEx() override;

    // The last value written. Writing loads that movie (an absolute path) or, for NoMovie(), the empty text
    // or a movie that cannot be played, leaves the control empty.
    QString Movie() const { return m_movie; }
    void SetMovie(const QString& path);
    // Loads a movie on a layer; only the base layer 0 exists. The movie Movie has just loaded is not loaded twice.
    bool LoadMovie(int layer, const QString& path);
    int ReadyState() const { return m_readyState; }
    bool isEmpty() const { return !m_runtime; }
    FlashRuntime* Runtime() const { return m_runtime.get(); }

    // 0xRRGGBB, or -1 for the movie's own background colour.
    int BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(int rgb);
    // While false, the right button is kept from the movie (no context menu).
    bool Menu() const { return m_menu; }
    void SetMenu(bool menu) { m_menu = menu; }
    // While true, left clicks and the right button's release are kept from the movie.
    bool LockMouseClick() const { return m_lockMouseClick; }
    void SetLockMouseClick(bool lock) { m_lockMouseClick = lock; }
    bool Playing() const { return m_playing; }
    void SetPlaying(bool playing);
    // Shown at the cursor when the right button is released after being pressed on the control.
    void SetPopupMenu(QMenu* menu) { m_popupMenu = menu; }
    // Verb 0 activates and shows the control after a movie or size change.
    void DoVerb(int verb);

    // A synchronous request to the movie; an empty control answers with a failure.
    FlashCallResult CallFunction(const QString& request);

    // The current frame at a size (the control's own size when none is given).
    QImage PaintFrame(const QSize& size) const;
    QImage PaintFrame() const { return PaintFrame(size()); }
    QColor LetterboxColor() const;

signals:
    void OnFlashCall(const QString& request);
    // The loaded movie cannot be played after all; the reason is for the user.
    void OnLoadFailed(const QString& reason);
    void OnReadyStateChange(int state);
    void OnMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnClick();
    void OnKeyDown(int key, Qt::KeyboardModifiers shift);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RaiseFlashCall(const QString& request) override;
    void FrameChanged() override;
    void LoadFailed(const QString& reason) override;

    bool loadMovie(const QString& path);
    void unload();
    // Raises the host's events for an input event; true when the movie must not see it.
    bool preDispatch(QEvent* event);

    QString m_movie;
    QString m_loadedPath;
    std::unique_ptr<FlashRuntime> m_runtime;
    std::vector<std::unique_ptr<FlashRuntime>> m_retired; // replaced during a call, freed after it
    swf::SwfInfo m_info;
    int m_readyState = 0;
    int m_callDepth = 0;
    quint64 m_loads = 0; // tells the movies played one after the other apart
    int m_backgroundColor = -1;
    bool m_menu = true;
    bool m_lockMouseClick = false;
    bool m_playing = true;
    bool m_leftDown = false;
    bool m_rightDown = false;
    QPointer<QMenu> m_popupMenu;
};

} // namespace platform::ui

#pragma once

#include "platform/swf/swfmovie.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QEvent;
class QWidget;

namespace platform::ui {

// The outcome of one external-interface call. A failed call carries its reason instead of a reply, so UI
// handlers check it rather than catch anything.
struct FlashCallResult {
    bool ok = false;
    QString reply;
    QString error;

    static FlashCallResult Reply(const QString& text) { return { true, text, {} }; }
    static FlashCallResult Failure(const QString& reason) { return { false, {}, reason }; }
};

// What a runtime may ask of the host that plays it.
class FlashRuntimeHost {
public:
    virtual ~FlashRuntimeHost() = default;
    // The movie's own request (the external-interface format). From any thread; the host raises it on the
    // main thread, at once when called there, so a request made during a call reaches the host before the
    // call returns.
    virtual void RaiseFlashCall(const QString& request) = 0;
    // The current frame changed.
    virtual void FrameChanged() = 0;
    // The movie could not be played after all (its page failed, its process ended); main thread, raised
    // from the event loop. A host that ignores it shows whatever the runtime left.
    virtual void LoadFailed(const QString& reason) { }
};

// Plays one loaded movie inside the Flash host. The host creates a runtime per movie, chosen by the movie's
// role marker, and destroys it when the movie is replaced. Main thread only.
class FlashRuntime {
public:
    virtual ~FlashRuntime() = default;

    // Loads the movie; false leaves the host empty.
    virtual bool Load(const QString& path, const swf::SwfInfo& info) = 0;
    // One synchronous request and its reply.
    virtual FlashCallResult CallFunction(const QString& request) = 0;
    // The current frame at the given size, "ShowAll": uniformly scaled, centred, the rest in `letterbox`.
    virtual QImage RenderFrame(const QSize& size, const QColor& letterbox) = 0;
    // Mouse and key events the host did not swallow.
    virtual void HandleInput(QEvent* event) { }
    virtual void SetPlaying(bool playing) { }
    // A runtime that draws through a widget of its own (a web view) returns it; the host adopts it.
    virtual QWidget* Widget() { return nullptr; }
};

using FlashRuntimeFactory = std::function<std::unique_ptr<FlashRuntime>(FlashRuntimeHost& host)>;

// Runtimes by role, registered in code at start-up (or by a test). A later registration of a role replaces the
// earlier one; an empty factory removes it. Thread-safe.
void RegisterFlashRuntime(const QString& role, FlashRuntimeFactory factory);
// The runtime for a movie of that role; an empty role gives the static runtime, an unknown one nothing.
std::unique_ptr<FlashRuntime> CreateFlashRuntime(const QString& role, FlashRuntimeHost& host);

// "ShowAll": the rectangle a stage of `stage` pixels takes inside `area`, uniformly scaled and centred.
QRect ShowAllRect(const QSize& stage, const QSize& area);
// An image of `size` in `letterbox` with `frame` drawn into its ShowAll rectangle.
QImage LetterboxFrame(const QImage& frame, const QSize& size, const QColor& letterbox);

} // namespace platform::ui

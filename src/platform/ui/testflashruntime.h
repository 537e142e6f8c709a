#pragma once

#include "platform/ui/flashruntime.h"

#include <QStringList>

namespace platform::ui {

// A scriptable stand-in movie for tests of the host and of the windows that talk to movies: it records the
// requests and input it receives, answers through a script, and raises requests of its own, also from inside
// a call. It draws its stage in the movie's background colour.
class TestFlashRuntime : public FlashRuntime {
public:
    using Script = std::function<FlashCallResult(TestFlashRuntime& movie, const QString& request)>;

    explicit TestFlashRuntime(FlashRuntimeHost& host);

    // Registers the test runtime for movies of that role.
    static void Register(const QString& role);

    bool Load(const QString& path, const swf::SwfInfo& info) override;
    FlashCallResult CallFunction(const QString& request) override;
    QImage RenderFrame(const QSize& size, const QColor& letterbox) override;
    void HandleInput(QEvent* event) override;
    void SetPlaying(bool playing) override { m_playing = playing; }

    // Without a script every call succeeds with an empty reply.
    void SetScript(Script script) { m_script = std::move(script); }
    void Raise(const QString& request) { m_host.RaiseFlashCall(request); }
    // The movie turns out unplayable, as a web page that failed would.
    void Fail(const QString& reason) { m_host.LoadFailed(reason); }

    QString path() const { return m_path; }
    bool isPlaying() const { return m_playing; }
    const QStringList& calls() const { return m_calls; }
    // One entry per event: "press Left", "release Left", "double Left", "move", "key <code>", "wheel".
    const QStringList& input() const { return m_input; }

private:
    FlashRuntimeHost& m_host;
    Script m_script;
    QString m_path;
    swf::SwfInfo m_info;
    bool m_playing = true;
    QStringList m_calls;
    QStringList m_input;
};

} // namespace platform::ui

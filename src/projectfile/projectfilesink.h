#pragma once

#include "platform/messages.h"

#include <QString>

#include <atomic>

namespace projectfile {

// How the body of a save or an open reports while it works and learns that it should stop. Called on the
// worker's thread; a test runs the body on its own thread with a recording sink.
class ProjectFileSink {
public:
    virtual ~ProjectFileSink() = default;
    virtual void ProgressText(const QString& text) = 0;
    virtual void ProgressStep(int done, int total) = 0;
    virtual void ProgressPage(int done, int total) = 0;
    // To the main window; returns when it was handled.
    virtual void PageThumb(const QString& thumbFile) = 0;
    // Renders frame 1 of a movie into the movie's path with ".jpg".
    virtual void SnapshotSwf(const QString& swfFile) = 0;
    virtual bool StopRequested() const = 0;
};

// The sink of the worker threads: window messages to the progress dialog and the main window, and the
// page snapshots through the progress dialog.
class MessageSink : public ProjectFileSink {
public:
    MessageSink(platform::WindowHandle progress, platform::WindowHandle mainWindow, const std::atomic<bool>& stop);
    void ProgressText(const QString& text) override;
    void ProgressStep(int done, int total) override;
    void ProgressPage(int done, int total) override;
    void PageThumb(const QString& thumbFile) override;
    void SnapshotSwf(const QString& swfFile) override;
    bool StopRequested() const override { return m_stop.load(); }

private:
    platform::WindowHandle m_progress;
    platform::WindowHandle m_mainWindow;
    const std::atomic<bool>& m_stop;
};

} // namespace projectfile

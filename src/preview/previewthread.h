#pragma once

#include "preview/previewsteps.h"

#include <QThread>

#include <atomic>

namespace core {
class JobSink;
class TProject;
} // namespace core

namespace preview {

// The worker behind the phone and tablet preview: writes the mobile viewer's data files for the project while
// the progress dialog shows (steps 30, 80, 90, then the end). It reads the project, which the main thread
// leaves alone until the thread has ended; it stops between steps and pages when cancelled. It never deletes
// itself: its owner waits for it.
class TPreviewThread : public QThread {
public:
    TPreviewThread(const core::TProject& project, const PreviewFolders& folders, core::JobSink& sink);
    ~TPreviewThread() override; // waits

    // Marks the thread stopped and tells the progress dialog so; any thread.
    void Cancel();
    bool isCancelled() const { return m_stop.load(); }
    // True once every file was written; else, after the thread has ended, why not ("" when cancelled).
    bool isComplete() const { return m_complete.load(); }
    QString ErrorText() const { return m_error; }

protected:
    void run() override;

private:
    const core::TProject& m_project;
    PreviewFolders m_folders;
    core::JobSink& m_sink;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_complete { false };
    QString m_error; // written by the thread before it ends
};

} // namespace preview

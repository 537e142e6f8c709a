#pragma once

#include "core/jobsink.h"
#include "platform/messages.h"

#include <atomic>

namespace core {

// The workers' sink in the program: the window messages of workermessages.h to the progress dialog and the
// main window. Texts travel in sent messages only; page snapshots are asked of the progress dialog.
class MessageSink : public JobSink {
public:
    // The two messages whose delivery differs by job: the save and the open wait for each step and post the
    // preparation of the work files; the import posts its steps and waits while the main window prepares.
    enum class Delivery { StepsSent, PreparationSent };

    // `stop` (borrowed, may be null: never stop) answers StopRequested.
    MessageSink(platform::WindowHandle progress, platform::WindowHandle mainWindow, Delivery delivery,
        const std::atomic<bool>* stop = nullptr);

    void ProgressStart() override;
    void ProgressText(const QString& text) override;
    void ProgressStep(int done, int total) override;
    void ProgressPage(int done, int total) override;
    void PageThumb(const QString& thumbFile) override;
    void PageThumbs(const QStringList& thumbFiles) override;
    // Drawn on the worker when there is no dialog or it wrote nothing.
    void SnapshotSwf(const QString& swfFile) override;
    void PrepareWorkFiles() override;
    void ProjectReady(int kind) override;
    void JobFinished() override;
    void JobCancelled() override;
    bool StopRequested() const override { return m_stop && m_stop->load(); }

private:
    platform::WindowHandle m_progress;
    platform::WindowHandle m_mainWindow;
    Delivery m_delivery;
    const std::atomic<bool>* m_stop;
};

} // namespace core

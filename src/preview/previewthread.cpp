/*
 * Runs the three preview steps in order on a worker thread and reports progress and the end to the
 * job sink. One atomic flag, set by Cancel() or the destructor, is read between steps and handed
 * into each of them.
 */
#include "preview/previewthread.h"

#include "core/jobsink.h"
#include "core/orllog.h"

namespace preview {

TPreviewThread::TPreviewThread(const core::TProject& project, const PreviewFolders& folders, core::JobSink& sink)
    : m_project(project)
    , m_folders(folders)
    , m_sink(sink)
{
}

TPreviewThread::~TPreviewThread()
{
    // The flag goes up before the wait, so that run() leaves at its next check; the wait keeps the
    // members alive while run() still uses them.
    m_stop = true;
    wait();
}

void TPreviewThread::Cancel()
{
    m_stop = true;
    m_sink.JobCancelled();
}

void TPreviewThread::run()
{
    m_sink.ProgressStart();
    using Step = void (*)(const core::TProject&, const PreviewFolders&, const std::atomic<bool>&);
    const std::pair<Step, int> steps[] = {
        { &WritePreviewPages, 30 },
        { &WritePreviewElements, 80 },
        { &WritePreviewData, 90 },
    };
    try {
        for (const auto& [step, percent] : steps) {
            if (m_stop)
                return;
            step(m_project, m_folders, m_stop);
            m_sink.ProgressStep(percent, 100);
        }
    } catch (const PreviewStopped&) {
        // No JobFinished here: a cancel is reported by Cancel() itself.
        return;
    } catch (const std::exception& error) {
        // Ended all the same, so that the progress dialog closes; the caller says what went wrong.
        m_error = QString::fromUtf8(error.what());
        core::WriteLog(QStringLiteral("[TPreviewThread]: ") + m_error);
        m_sink.JobFinished();
        return;
    }
    // Set before the sink is told, so that whoever reacts to the end already finds the result.
    m_complete = true;
    m_sink.JobFinished();
}

} // namespace preview

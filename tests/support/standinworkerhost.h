#pragma once

#include "core/swfsnapshot.h"
#include "core/workermessages.h"
#include "platform/messages.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QStringList>

namespace testsupport {

// The main window and its progress dialog as a worker meets them, for a host interface derived from
// core::WorkerHost. What reaches them is recorded in `log`. Each run of the dialog ends when its job finishes,
// or (as a user's Cancel) at the message `cancelOn`; snapshot requests are drawn by the program's renderer.
template <class Host> class StandInWorkerHost : public Host {
public:
    StandInWorkerHost()
        : m_progress(
            [this](unsigned msg, platform::WParam wParam, platform::LParam) { return progressMessage(msg, wParam); })
    {
        core::SetProgressFormHandle(m_progress.handle());
    }
    ~StandInWorkerHost() override { core::SetProgressFormHandle(0); }

    platform::WindowHandle ProgressHandle() override { return m_progress.handle(); }
    int ShowProgressModal() override
    {
        if (m_result == 0)
            m_loop.exec();
        const int result = m_result;
        m_result = 0; // the next run waits for its own end
        log << QStringLiteral("modal %1").arg(result);
        return result;
    }
    void PageThumb(const QString& thumbFile) override
    {
        log << QStringLiteral("thumb ") + QFileInfo(thumbFile).fileName();
    }
    void PrepareWorkFiles() override { log << QStringLiteral("prepare"); }
    void ProjectReady(int kind) override { log << QStringLiteral("ready %1").arg(kind); }

    QStringList log;
    unsigned cancelOn = 0;

protected:
    // Whether the progress dialog's cancel message is recorded as "progress cancel".
    bool m_logsProgressCancel = false;

private:
    platform::LResult progressMessage(unsigned msg, platform::WParam wParam)
    {
        if (msg == core::CM_SNAPSHOT_SWF) {
            const QString& swf = *reinterpret_cast<const QString*>(wParam);
            return core::SnapshotSwfAtStage(swf, core::SnapshotPathOf(swf));
        }
        if (m_result == 0 && msg == cancelOn)
            end(2);
        else if (msg == core::CM_PUBLISH_FINISH || msg == core::CM_PRINT_DONE)
            end(1);
        else if (msg == core::CM_PROGRESS_CANCEL && m_logsProgressCancel)
            log << QStringLiteral("progress cancel");
        return 0;
    }
    void end(int result)
    {
        if (m_result == 0) {
            m_result = result;
            m_loop.quit();
        }
    }

    QEventLoop m_loop;
    int m_result = 0;
    platform::MessageReceiver m_progress;
};

} // namespace testsupport

#include "standinhost.h"

#include "core/workermessages.h"
#include "core/swfsnapshot.h"

#include <QFileInfo>

namespace importtest {

StandInHost::StandInHost()
    : m_progress(
        [this](unsigned msg, platform::WParam wParam, platform::LParam) { return progressMessage(msg, wParam); })
{
    core::SetProgressFormHandle(m_progress.handle());
}

StandInHost::~StandInHost() { core::SetProgressFormHandle(0); }

int StandInHost::ShowProgressModal()
{
    if (m_result == 0)
        m_loop.exec();
    log << QStringLiteral("modal %1").arg(m_result);
    return m_result;
}

void StandInHost::PageThumb(const QString& thumbFile)
{
    log << QStringLiteral("thumb ") + QFileInfo(thumbFile).fileName();
}

void StandInHost::CloseProject()
{
    log << QStringLiteral("close");
    project.reset();
}

platform::LResult StandInHost::progressMessage(unsigned msg, platform::WParam wParam)
{
    if (msg == core::CM_SNAPSHOT_SWF) {
        const QString& swf = *reinterpret_cast<const QString*>(wParam);
        return core::SnapshotSwfAtStage(swf, core::SnapshotPathOf(swf));
    }
    if (m_result == 0 && msg == cancelOn)
        end(2);
    else if (msg == core::CM_PUBLISH_FINISH)
        end(1);
    else if (msg == core::CM_PROGRESS_CANCEL)
        log << QStringLiteral("progress cancel");
    return 0;
}

void StandInHost::end(int result)
{
    if (m_result == 0) {
        m_result = result;
        m_loop.quit();
    }
}

} // namespace importtest

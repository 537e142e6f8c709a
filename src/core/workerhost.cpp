/*
 * Translates numbered window messages into WorkerHost calls, casting wParam to the type each
 * message carries.
 */
#include "core/workerhost.h"

#include "core/workermessages.h"

namespace core {

platform::LResult DeliverToMainWindow(WorkerHost& host, unsigned msg, platform::WParam wParam)
{
    // A null pointer matches no later branch either, so the message is ignored like an unknown
    // one.
    if (msg == CM_PAGE_THUMB && wParam)
        host.PageThumb(*reinterpret_cast<const QString*>(wParam));
    else if (msg == CM_PAGE_THUMBS && wParam) {
        for (const QString& file : *reinterpret_cast<const QStringList*>(wParam))
            host.PageThumb(file);
    } else if (msg == CM_PREPARE_WORK_FILES)
        host.PrepareWorkFiles();
    else if (msg == CM_PROJECT_READY)
        host.ProjectReady(int(wParam));
    return 0;
}

} // namespace core

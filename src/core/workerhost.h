#pragma once

#include "platform/messages.h"

#include <QString>

namespace core {

// What a worker that fills the open project asks of the main window: the progress dialog it reports to, and
// the answers to its messages (a page thumbnail was made, the work files are to be prepared, the project is
// ready with its kind, 1 for a package). Every call is made on the main thread.
class WorkerHost {
public:
    virtual ~WorkerHost() = default;

    // The progress dialog: the receiver of its next run, and that run shown modally (1 finished,
    // 2 cancelled by the user).
    virtual platform::WindowHandle ProgressHandle() = 0;
    virtual int ShowProgressModal() = 0;

    virtual void PageThumb(const QString& thumbFile) = 0;
    virtual void PrepareWorkFiles() = 0;
    virtual void ProjectReady(int kind) = 0;
};

// Hands a worker's message to the main window on to the host (others are ignored); always 0.
platform::LResult DeliverToMainWindow(WorkerHost& host, unsigned msg, platform::WParam wParam);

} // namespace core

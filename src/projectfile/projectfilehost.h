#pragma once

#include "core/workerhost.h"

#include <QString>

namespace projectfile {

// What saving and opening a project file ask of the main window besides a worker's needs. Every call is made
// on the main thread.
class ProjectFileHost : public core::WorkerHost {
public:
    // Called only after the worker has ended.
    virtual void ShowError(const QString& text) = 0;
    // A warning about a completed open; the window may show it once it has taken the opened project in.
    virtual void ShowWarning(const QString& text) { ShowError(text); }
    virtual void CloseProject() = 0;
};

} // namespace projectfile

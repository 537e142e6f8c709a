#pragma once

#include "platform/messages.h"

#include <QString>

namespace projectfile {

// What saving and opening a project file ask of the main window. Every call is made on the main thread.
class ProjectFileHost {
public:
    virtual ~ProjectFileHost() = default;

    // The progress dialog: the receiver of its next run, and that run shown modally (1 finished,
    // 2 cancelled by the user).
    virtual platform::WindowHandle ProgressHandle() = 0;
    virtual int ShowProgressModal() = 0;

    // Messages of an open: a page thumbnail was made, the work files are to be prepared, the project is
    // ready (isPackage 1 for a package).
    virtual void PageThumb(const QString& thumbFile) = 0;
    virtual void PrepareWorkFiles() = 0;
    virtual void ProjectReady(int isPackage) = 0;

    // Called only after the worker has ended.
    virtual void ShowError(const QString& text) = 0;
    virtual void CloseProject() = 0;
};

} // namespace projectfile

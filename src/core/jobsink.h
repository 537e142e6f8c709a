#pragma once

#include <QString>
#include <QStringList>

namespace core {

// How a worker reports while it works and learns that it should stop: the import, the save and the open all
// report through it, so that the thread never knows whether a dialog is watching. Called on the worker's
// thread, except JobCancelled, which comes from the thread that cancels.
//
// The base reports nothing and draws snapshots on the worker: the sink of a job nobody watches.
class JobSink {
public:
    virtual ~JobSink() = default;

    virtual void ProgressStart() { }
    virtual void ProgressText(const QString& /*text*/) { }
    virtual void ProgressStep(int /*done*/, int /*total*/) { }
    virtual void ProgressPage(int /*done*/, int /*total*/) { }
    // A page thumbnail is ready; returns when the main window has taken it.
    virtual void PageThumb(const QString& /*thumbFile*/) { }
    // Several in page order, handed over at once; returns when the main window has taken them.
    virtual void PageThumbs(const QStringList& thumbFiles)
    {
        for (const QString& file : thumbFiles)
            PageThumb(file);
    }
    // Frame 1 of a movie into the movie's path with ".jpg" (SnapshotPathOf); returns when it was drawn or not.
    virtual void SnapshotSwf(const QString& swfFile);
    // The project's model was changed: the main window prepares the work folder's files again.
    virtual void PrepareWorkFiles() { }
    // `kind`: 1 when an open read a package, else 0.
    virtual void ProjectReady(int /*kind*/) { }
    virtual void JobFinished() { }
    virtual void JobCancelled() { }
    virtual bool StopRequested() const { return false; }
};

} // namespace core

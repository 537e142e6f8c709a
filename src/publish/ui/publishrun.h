#pragma once

#include <QString>

namespace core {
class TProject;
}

namespace publish::ui {

class PublishHost;

// The whole of a publication from the main window: the publish dialog, the worker under the progress
// dialog, the recent-publications entry, then the FTP upload or the output dialog. Both return only after
// the worker has ended: 1 when published, 2 when the dialog or the run was cancelled or the publication
// failed (its message shown). `outPath` is <folder>/<name>/<name> after an HTML publication, else "".

// The open project, as a book or (videoMode) as a video.
int PublishProject(core::TProject& project, PublishHost& host, bool videoMode, QString& outPath);
// A batch of documents, each published as a book in the project's look (a new project's without one).
int PublishBatch(const core::TProject* project, PublishHost& host, QString& outPath);

} // namespace publish::ui

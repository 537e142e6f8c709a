#pragma once

#include "projectfile/projectfilethreads.h"

#include <QString>

namespace core {
class TProject;
}

namespace projectfile {

class ProjectFileHost;

// Saves the project into its ProjectName while the host's progress dialog runs. Returns only after the
// worker has ended, serving its requests meanwhile. A failure is shown through the host; the project's
// Modified flag is cleared only when the package was written.
FileJobResult SaveProjectFile(core::TProject& project, ProjectFileHost& host);

// Opens a package into the work folder and the project while the host's progress dialog runs. Returns only
// after the worker has ended; a failure is shown through the host, and after a failure or a cancel the host
// is asked to close the project, the worker being gone by then.
FileJobResult OpenProjectFile(const QString& path, bool asTemplate, core::TProject& project, ProjectFileHost& host);

} // namespace projectfile

#pragma once

#include "app/mainform/hooks.h"

#include <functional>

namespace projectfile {
class ProjectFileHost;
}

namespace app {

// Stands in for the import dialog until it exists: a PDF is chosen, and all its pages are imported in the
// book's first language by the import thread while the progress dialog runs.
class PdfImportHook : public ImportHook {
public:
    using Chooser = std::function<QString()>;
    PdfImportHook(projectfile::ProjectFileHost& progress, Chooser choosePdf);

    // 1 when the import ran to its end, 2 when it was cancelled or nothing was chosen. Returns after the
    // thread has ended.
    int ShowImportForm(core::TProject& project, platform::WindowHandle mainWindow) override;

private:
    projectfile::ProjectFileHost& m_progress;
    Chooser m_choosePdf;
};

} // namespace app

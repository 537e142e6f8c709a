/*
 * Applies the project's settings to its book first, then writes book.xml and layout.xml; a failure
 * with book.xml is logged and does not keep layout.xml from being brought up to date.
 */
#include "preview/rebuildlayout.h"

#include "core/bookhelpers/projectbook.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/viewer/projectlayout.h"

namespace preview {

void RebuildLayoutXml(core::TProject& project)
{
    core::ApplyProjectToBook(&project);
    try {
        core::WriteBookXml(&project);
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("book.xml not written: ") + QString::fromUtf8(error.what()));
    }
    core::ApplyProjectToLayout(project, core::GetBookDataFolder(true) + QStringLiteral("layout.xml"));
}

} // namespace preview

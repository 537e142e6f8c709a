/*
 * Loads a viewer layout, fills it from the project and saves it, turning a standard exception on
 * the way into a logged false. The project is held by reference, so it must outlive the updater.
 */
#include "projectfile/layoutupdater.h"

#include "core/orllog.h"
#include "core/project/project.h"
#include "core/viewer/layout.h"
#include "core/viewer/projectlayout.h"

#include <QFileInfo>

#include <stdexcept>

namespace projectfile {

LayoutUpdater::LayoutUpdater(const core::TProject& project)
    : m_project(project)
{
}

bool LayoutUpdater::Update(const QString& from, const QString& to) const
{
    try {
        // Throwing sends a missing file down the same path as a failed load.
        if (from.isEmpty() || !QFileInfo::exists(from))
            throw std::runtime_error("missing");
        core::TKlayout layout;
        layout.LoadFromFile(from);
        core::FillLayoutFromProject(layout, m_project);
        layout.SaveToFile(to);
        return true;
    } catch (const std::exception&) {
        core::WriteLog(QStringLiteral("layout file is not exist!"));
        return false;
    }
}

} // namespace projectfile

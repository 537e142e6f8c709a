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

void LayoutUpdater::Update(const QString& layoutFile) const
{
    try {
        if (!QFileInfo::exists(layoutFile))
            throw std::runtime_error("missing");
        core::TKlayout layout;
        layout.LoadFromFile(layoutFile);
        core::FillLayoutFromProject(layout, m_project);
        layout.SaveToFile(layoutFile);
    } catch (const std::exception&) {
        core::WriteLog(QStringLiteral("layout file is not exist!"));
    }
}

} // namespace projectfile

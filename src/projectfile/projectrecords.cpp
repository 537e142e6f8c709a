#include "projectfile/projectrecords.h"

#include "core/bookhelpers/projectfiles.h"
#include "core/config/catalogxml.h"
#include "core/config/textxml.h"
#include "core/orllog.h"
#include "core/pathgetter.h"

#include <QFileInfo>

namespace projectfile {

void AddProjectManagerEntry(
    core::TCatalogXml& catalogue, const QString& category, const QString& name, const QString& projectFile)
{
    const QFileInfo file(projectFile);
    core::TCatalogXmlItem* item = catalogue.AddItem();
    item->Sort = QStringLiteral("project");
    item->Catalog = category;
    item->Text = name;
    item->Path = file.path() + u'/';
    item->ImagePath = file.path() + u'/' + file.completeBaseName() + QStringLiteral(".jpg");
    try {
        catalogue.Save();
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("project manager not saved: ") + QString::fromUtf8(error.what()));
    }
}

void AddRecentProject(const QString& projectFile)
{
    try {
        core::TTextXml list;
        const QString path = core::GetRecentProjectsPath();
        if (QFileInfo::exists(path))
            list.LoadFromFile(path);
        core::AddRecentEntry(list, projectFile);
        list.SaveToFile(path);
        core::CleanRecentProjects();
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("recent projects not saved: ") + QString::fromUtf8(error.what()));
    }
}

} // namespace projectfile

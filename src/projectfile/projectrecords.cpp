/*
 * Keeps the lists that surround project files: the project manager's catalogue and the recent
 * projects, and clears leftovers of interrupted saves from the folders these lead to. Errors in
 * reading or writing the lists are logged and not passed on, so a finished save or publication
 * does not fail because of its record.
 */
#include "projectfile/projectrecords.h"

#include "core/bookhelpers/projectfiles.h"
#include "core/config/catalogxml.h"
#include "core/config/textxml.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "projectfile/packagewriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace projectfile {

namespace {

// A catalogue that was never read or written goes to the project manager's file.
void saveCatalogue(core::TCatalogXml& catalogue)
{
    // After a failure the new entry stays in the catalogue in memory, though not in its file.
    try {
        catalogue.SaveToFile(catalogue.FileName().isEmpty() ? core::GetProjectManagerXmlPath() : catalogue.FileName());
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("project manager not saved: ") + QString::fromUtf8(error.what()));
    }
}

} // namespace

void AddProjectManagerEntry(
    core::TCatalogXml& catalogue, const QString& category, const QString& name, const QString& projectFile)
{
    const QFileInfo file(projectFile);
    core::TCatalogXmlItem* item = catalogue.AddItem();
    item->Sort = QStringLiteral("project");
    item->Catalog = category;
    item->Text = name;
    item->Path = file.path() + u'/';
    // For "/p/Trip/Trip.pw" the path is "/p/Trip/" and the picture "/p/Trip/Trip.jpg".
    item->ImagePath = file.path() + u'/' + file.completeBaseName() + QStringLiteral(".jpg");
    saveCatalogue(catalogue);
}

void AddPublishedEntry(core::TCatalogXml& catalogue, const QString& catalogueName, const QString& outPath, bool batch)
{
    core::TCatalogXmlItem* item = catalogue.AddItem();
    item->Sort = QStringLiteral("published");
    item->Catalog = catalogueName;
    item->Text = QString();
    item->Path = QFileInfo(outPath).path() + u'/';
    // A single book at "/out/book" gets the picture "/out/book.jpg".
    item->ImagePath = batch ? outPath : outPath + QStringLiteral(".jpg");
    saveCatalogue(catalogue);
}

void AddRecentProject(const QString& projectFile)
{
    try {
        core::TTextXml list;
        const QString path = core::GetRecentProjectsPath();
        // A missing file means an empty list. A file that fails to load throws instead, which
        // skips the save below, so it is not overwritten with a list of one entry.
        if (QFileInfo::exists(path))
            list.LoadFromFile(path);
        core::AddRecentEntry(list, projectFile);
        list.SaveToFile(path);
        core::CleanRecentProjects();
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("recent projects not saved: ") + QString::fromUtf8(error.what()));
    }
}

void RemoveStaleSaveTemporaries()
{
    // A set, because several recent projects may share a folder or lie in the manager's folder
    // too.
    QSet<QString> folders;
    try {
        core::TTextXml list;
        const QString path = core::GetRecentProjectsPath();
        if (QFileInfo::exists(path))
            list.LoadFromFile(path);
        for (int i = 0; i < list.Count(); ++i) {
            if (const core::TTextXmlItem* item = list.Item(i); item && !item->Path.isEmpty())
                folders.insert(QFileInfo(item->Path).path());
        }
    } catch (const std::exception& error) {
        // Folders collected before the error are kept, and the manager's folders are still
        // searched.
        core::WriteLog(QStringLiteral("recent projects not read: ") + QString::fromUtf8(error.what()));
    }
    // A first save goes into a folder of its own here before any list names it.
    const QString manager = core::UserDataFolder() + QStringLiteral("project/");
    // Linked folders are left out, so this search does not lead out of the manager's folder.
    for (const QString& name : QDir(manager).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        folders.insert(manager + name);
    for (const QString& folder : std::as_const(folders))
        RemoveSaveTemporaries(folder);
}

} // namespace projectfile

// TEMPORARY: stand-ins for routines being written on another branch (see pendingstubs.h).

#include "app/mainform/pendingstubs.h"

#include "core/bookhelpers/projectbook.h"
#include "core/config/catalogxml.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/toc/tocxmlex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace core {
void MarkProjectChanged(TProject& project) { project.Change(); }
}

namespace preview {

bool PrepareWorkFolder()
{
    core::ResetWorkFolder();
    // mkpath creates missing parents and accepts a folder that is already there, so the order of
    // this list does not matter.
    for (const QString& folder : { core::GetWorkFolder(true), core::GetPagesFolder(true), core::GetGuiFolder(true),
             core::GetImagesFolder(true), core::GetOtherFolder(true), core::GetBookDataFolder(true),
             core::GetSearchIndexFolder(true), core::GetElementsFolder(true) })
        QDir().mkpath(folder);
    core::OpenTocHelper(core::GetTocXmlPath(true));
    return true;
}

void DeleteWorkFolder() { QDir(core::GetWorkFolder(true)).removeRecursively(); }

void PrepareWorkFiles(core::TProject& project)
{
    const QString preloader = core::GetExePreloaderFolder() + project.Preloader() + QStringLiteral(".swf");
    // A project whose preloader has no file of that name in the preloader folder gets the standard
    // bookcase file. QFile::copy does not overwrite, so a file already at the target stays as it
    // is.
    QFile::copy(QFile::exists(preloader) ? preloader : core::GetExeBookcaseSwfPath(), core::GetBookSwfPath(true));
    QFile::copy(core::GetExeFrameworkSwfPath(), core::GetFrameworkSwfPath(true));
    QFile::copy(core::GetExeButtonCfgPath(), core::GetButtonCfgPath(true));
    project.Playlist()->SaveToFile(core::GetSoundsXmlPath(true));
}

void RebuildLayoutXml(core::TProject& project)
{
    // The project's settings go into the book before its XML is written; in the other order the
    // file would lack the latest settings.
    core::ApplyProjectToBook(&project);
    core::WriteBookXml(&project);
    const QString layout = core::GetBookDataFolder(true) + QStringLiteral("layout.xml");
    // The template's layout is only a first filling: an existing layout.xml is kept.
    if (!QFile::exists(layout))
        QFile::copy(core::GetTemplateDataFolder() + QStringLiteral("layouts/float_normal.xml"), layout);
}

} // namespace preview

namespace projectfile {

QString ResolveProjectFile(const QString& path)
{
    const QFileInfo info(path);
    // Only the last extension is replaced: "/books/a.b.swf" looks for "/books/a.b.pw".
    const QString file = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".pw");
    if (QFile::exists(file))
        return file;
    // Name filters in QDir ignore case unless told otherwise, so this finds "Book.PW" for
    // "Book.pw" where the file system tells them apart. Without a match the result is empty, which
    // callers take as no project.
    const QStringList matches
        = QDir(info.path()).entryList({ info.completeBaseName() + QStringLiteral(".pw") }, QDir::Files, QDir::Name);
    return matches.isEmpty() ? QString() : info.path() + u'/' + matches.first();
}

void AddPublishedEntry(
    core::config::TCatalogXml& catalogue, const QString& catalogueName, const QString& outPath, bool batch)
{
    auto* item = catalogue.AddItem();
    item->Sort = QStringLiteral("published");
    item->Catalog = catalogueName;
    item->Path = QFileInfo(outPath).path() + u'/';
    // A single publication to "/out/book.html" gets the path "/out/" and the image
    // "/out/book.html.jpg"; a batch uses its output path itself as the image.
    item->ImagePath = batch ? outPath : outPath + QStringLiteral(".jpg");
    catalogue.SaveToFile(core::GetProjectManagerXmlPath());
}

} // namespace projectfile

/*
 * Fills a catalogue from the disk, taking the first folder level under the user folder as the
 * entry's Sort and the second as the book.
 */
#include "core/shelf/shelfscan.h"

#include "core/config/catalogxml.h"

#include <QDir>
#include <QFileInfo>

namespace core {

int ScanUserProjects(TCatalogXml& catalog, const QString& userFolder, const QString& category)
{
    // Links are left out on both levels, so the scan stays inside the user folder's own tree.
    const QDir::Filters folders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    int added = 0;
    const QDir user(userFolder);
    for (const QFileInfo& sort : user.entryInfoList(folders, QDir::Name)) {
        for (const QFileInfo& book : QDir(sort.filePath()).entryInfoList(folders, QDir::Name)) {
            // The picture must bear the folder's name: project/Atlas counts only if it contains
            // Atlas.jpg.
            const QString picture = book.filePath() + u'/' + book.fileName() + QStringLiteral(".jpg");
            if (!QFileInfo(picture).isFile())
                continue;
            TCatalogXmlItem* item = catalog.AddItem();
            item->ID = added++;
            item->Sort = sort.fileName();
            item->Catalog = category;
            item->Path = book.filePath() + u'/';
            item->ImagePath = picture;
            item->Text = book.fileName();
        }
    }
    return added;
}

} // namespace core

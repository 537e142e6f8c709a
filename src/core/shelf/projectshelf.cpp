/*
 * Prepares catalogue entries for display and guards the deletion of their folders. Categories are
 * sorted, entries filtered, captions shortened and missing pictures made from a blank one.
 * Deletion has two stages: CheckShelfDeletion only inspects paths and files, and DeleteShelfFolder
 * runs that check itself before it removes anything. The path rules compare text, so both sides
 * first go through folderPath to get the same form.
 */
#include "core/shelf/projectshelf.h"

#include "core/config/catalogxml.h"
#include "core/foldertree.h"
#include "core/orllog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>

namespace core {

QStringList SortCategories(const QStringList& categories)
{
    QStringList sorted;
    for (const QString& category : categories) {
        // The first spelling met is the one kept: Maps, atlas, MAPS gives atlas, Maps. Only the
        // blank test trims, so names that differ in outer spaces remain separate.
        if (category.trimmed().isEmpty() || sorted.contains(category, Qt::CaseInsensitive))
            continue;
        qsizetype at = sorted.size();
        // Walks back from the end past the larger names, which keeps the list sorted after each
        // insertion.
        while (at > 0 && QString::compare(sorted.at(at - 1), category, Qt::CaseInsensitive) > 0)
            --at;
        sorted.insert(at, category);
    }
    return sorted;
}

QList<TCatalogXmlItem*> FilterCatalog(const TCatalogXml& catalog, const QString& sort, const QString& category)
{
    // "All" lifts only the category condition; the entry's Sort still has to match.
    const bool all = category.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0;
    QList<TCatalogXmlItem*> items;
    for (int i = 0; i < catalog.Count(); ++i) {
        TCatalogXmlItem* item = catalog.Item(i);
        if (!item || item->Sort.compare(sort, Qt::CaseInsensitive) != 0)
            continue;
        if (all || item->Catalog.compare(category, Qt::CaseInsensitive) == 0)
            items << item;
    }
    return items;
}

QString FitTextToWidth(const QString& text, const QFontMetricsF& metrics, int limit)
{
    if (text.size() <= 4)
        return text;
    for (qsizetype length = 5; length <= text.size(); ++length) {
        // If the first 7 characters of abcdefgh are the first prefix too wide, the result is
        // abc..., one character shorter than that prefix.
        if (qRound(metrics.horizontalAdvance(text.left(length))) > limit)
            return text.left(length - 4) + QStringLiteral("...");
    }
    return text;
}

namespace {

QString folderPath(const QString& path)
{
    QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    // The closing slash makes prefix tests respect whole folder names: /data/ab/ is not a prefix
    // of /data/abc/, though /data/ab is one of /data/abc. An empty path comes out as "/".
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

// Whether the folder is one of the protected ones or holds one of them.
bool isProtected(const QString& folder, const QStringList& protectedFolders)
{
    if (folder == QLatin1String("/"))
        return true;
    for (const QString& kept : protectedFolders) {
        // The protected path is the one that must start with the folder, so /home/ is caught when
        // /home/ann/ is protected, while a folder inside /home/ann/ is not.
        if (!kept.isEmpty() && kept.startsWith(folder))
            return true;
    }
    return false;
}

bool holdsEntryFile(const QString& folder, const TCatalogXmlItem& item)
{
    QStringList names;
    const QString picture = QFileInfo(item.ImagePath).completeBaseName();
    for (const QString& name : { picture, item.Text }) {
        // Without the empty test a nameless entry would look for files called just ".jpg" and
        // ".pw".
        if (!name.isEmpty())
            names << name + QStringLiteral(".jpg") << name + QStringLiteral(".pw");
    }
    if (item.Sort.compare(QLatin1String("published"), Qt::CaseInsensitive) == 0)
        names << QStringLiteral("index.html");
    for (const QString& name : names) {
        // A name with a slash is skipped because it would lead the file test to another folder.
        if (!name.contains(QLatin1Char('/')) && QFileInfo(folder + name).isFile())
            return true;
    }
    return false;
}

} // namespace

QString ShelfPicture(const QString& imagePath, const QString& blank)
{
    const QFileInfo entry(imagePath);
    if (imagePath.isEmpty() || !entry.exists())
        return {};
    const QString picture = entry.absolutePath() + u'/' + entry.completeBaseName() + QStringLiteral(".jpg");
    // An existing picture is returned as it is and never replaced by the blank one.
    if (QFileInfo(picture).isFile())
        return picture;
    // Written whole or not at all: the copy is renamed into place.
    const QString part = picture + QStringLiteral(".part");
    // QFile::copy does not overwrite, so a part file left by an interrupted run would make each
    // later attempt fail.
    QFile::remove(part);
    if (!QFile::copy(blank, part) || !QFile::rename(part, picture)) {
        QFile::remove(part);
        WriteLog(QStringLiteral("shelf picture not made: ") + picture);
        return {};
    }
    return picture;
}

ShelfDeletion CheckShelfDeletion(const TCatalogXmlItem& item, const QString& userFolder, const QString& homeFolder)
{
    // A relative path would depend on the working directory of the moment, so it is refused before
    // the disk is looked at.
    if (item.Path.trimmed().isEmpty() || QDir::isRelativePath(QDir::fromNativeSeparators(item.Path)))
        return ShelfDeletion::Refused;
    const QString folder = folderPath(item.Path);
    const QFileInfo info(folder);
    if (!info.exists() && !info.isSymLink())
        return ShelfDeletion::Missing;
    const QString user = folderPath(userFolder);
    // Each protected folder is listed as given and with its links resolved, so that either
    // spelling of it is recognised. One that does not exist resolves to an empty path and becomes
    // "/", which matches nothing but the root.
    const QStringList kept { user, folderPath(homeFolder), folderPath(QFileInfo(userFolder).canonicalFilePath()),
        folderPath(QFileInfo(homeFolder).canonicalFilePath()) };
    const QString canonical = info.isSymLink() ? QString() : folderPath(info.canonicalFilePath());
    if (isProtected(folder, kept) || (!canonical.isEmpty() && isProtected(canonical, kept)))
        return ShelfDeletion::Refused;
    // With user folder /data/pw and Sort "project", /data/pw/project/Atlas/ is allowed here, but
    // /data/pw/project/ itself is not, since it holds all entries of that kind.
    const QString sortFolder = folderPath(user + item.Sort);
    if (!item.Sort.isEmpty() && !item.Sort.contains(QLatin1Char('/')) && folder.startsWith(sortFolder)
        && folder != sortFolder)
        return ShelfDeletion::Allowed;
    // Elsewhere the path proves nothing, so a file named after the entry has to be found in the
    // folder.
    return holdsEntryFile(folder, item) ? ShelfDeletion::Allowed : ShelfDeletion::Refused;
}

ShelfDeletion DeleteShelfFolder(const TCatalogXmlItem& item, const QString& userFolder, const QString& homeFolder)
{
    const ShelfDeletion check = CheckShelfDeletion(item, userFolder, homeFolder);
    if (check != ShelfDeletion::Allowed)
        return check;
    // Logged before the attempt, so the log shows it even when the deletion fails or is cut short.
    WriteLog(QStringLiteral("Del folder: ") + item.Path);
    // Leaves out the closing slash of folderPath, because POSIX systems resolve a link written
    // with one to its target.
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(item.Path));
    if (!DeleteFolderTree(folder)) {
        WriteLog(QStringLiteral("Cannot delete the folder ") + folder);
        return ShelfDeletion::Failed;
    }
    return ShelfDeletion::Allowed;
}

} // namespace core

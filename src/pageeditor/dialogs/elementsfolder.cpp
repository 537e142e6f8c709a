/*
 * Turns folders of stock elements into sorted lists and thumbnail groups, and maps a thumbnail to
 * the movie it stands for. The group scans and the movie list take their names from SortedEntries,
 * so they share one order and skip the same hidden names. Paths are built on the absolute folder,
 * so the results don't depend on a later change of the working directory.
 */
#include "pageeditor/dialogs/elementsfolder.h"

#include <QDir>
#include <QFileInfo>

namespace pageeditor {

QStringList SortedEntries(const QString& folder, bool folders, const QString& pattern)
{
    QDir dir(folder);
    // An empty pattern gives an empty filter list, which QDir takes as no filtering.
    const QStringList filters = pattern.isEmpty() ? QStringList() : QStringList { pattern };
    QStringList names = dir.entryList(filters, (folders ? QDir::Dirs : QDir::Files) | QDir::NoDotAndDotDot);
    names.erase(
        std::remove_if(names.begin(), names.end(), [](const QString& n) { return n.startsWith(u'.'); }), names.end());
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names equal but for case fall back to an exact comparison, which keeps the order fixed:
        // "Ab" comes before "ab".
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

TElementGroup ScanFolderGroup(const QString& folder, const QString& pattern, const QString& name, int id)
{
    TElementGroup group { name, id, {} };
    const QString base = QDir(folder).absolutePath() + u'/';
    // The caption loses just the last extension: "a.b.png" is shown as "a.b".
    for (const QString& file : SortedEntries(folder, false, pattern))
        group.items.append({ base + file, QFileInfo(file).completeBaseName() });
    return group;
}

QList<TElementGroup> ScanSubfolderGroups(const QString& folder, const QString& pattern, int firstId)
{
    QList<TElementGroup> groups;
    const QString base = QDir(folder).absolutePath() + u'/';
    // The group count before the append is the offset, so with firstId 10 three sub-folders get
    // 10, 11 and 12. A sub-folder without matching files still makes a group and uses up an id.
    for (const QString& sub : SortedEntries(folder, true))
        groups.append(ScanFolderGroup(base + sub, pattern, sub, firstId + int(groups.size())));
    return groups;
}

QString StyleMovieOf(const QString& thumbnail)
{
    const QFileInfo info(thumbnail);
    // Without an extension there is nothing to cut, so the ending is added with its dot; otherwise
    // the dot stays and the suffix alone is replaced.
    if (info.suffix().isEmpty())
        return thumbnail + QStringLiteral(".swf");
    return thumbnail.left(thumbnail.size() - info.suffix().size()) + QStringLiteral("swf");
}

QString GetDefaultItem(const QList<TElementGroup>& groups, const QString& ending, bool nameMode)
{
    for (const TElementGroup& group : groups) {
        for (const TElementItem& item : group.items) {
            const QFileInfo info(item.thumbnail);
            const QString stem = info.absolutePath() + u'/' + info.completeBaseName();
            const QString candidate = stem + ending;
            // With "_mini.swf" as ending, "/s/blue.png" is tested as "/s/blue_mini.swf". Name mode
            // then returns "/s/blue.swf", whose own existence is not tested here.
            if (QFileInfo::exists(candidate))
                return nameMode ? StyleMovieOf(item.thumbnail) : candidate;
        }
    }
    return {};
}

QStringList ListStyleMovies(const QString& folder)
{
    QStringList movies;
    const QString base = QDir(folder).absolutePath() + u'/';
    for (const QString& sub : SortedEntries(folder, true))
        for (const QString& file : SortedEntries(base + sub, false, QStringLiteral("*.swf")))
            if (!QFileInfo(file).completeBaseName().endsWith(QLatin1String("_mini"), Qt::CaseInsensitive))
                movies.append(base + sub + u'/' + file);
    return movies;
}

} // namespace pageeditor

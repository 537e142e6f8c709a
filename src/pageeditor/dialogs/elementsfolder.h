#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pageeditor {

// One thumbnail of a stock-element folder.
struct TElementItem {
    QString thumbnail; // full path
    QString caption; // base name
};

// A group of thumbnails: one sub-folder of a stock-element folder.
struct TElementGroup {
    QString name;
    int id = 0;
    QList<TElementItem> items;
};

// Sub-folders and files are listed by name with case ignored; names beginning with "." are skipped.
QStringList SortedEntries(const QString& folder, bool folders, const QString& pattern = QString());

// One group per sub-folder of folder (ids counted from firstId), holding its files matching pattern.
QList<TElementGroup> ScanSubfolderGroups(const QString& folder, const QString& pattern, int firstId = 0);
// One group of the folder's own files.
TElementGroup ScanFolderGroup(const QString& folder, const QString& pattern, const QString& name, int id = 0);

// The style movie a thumbnail stands for: its path with ".swf" for its extension.
QString StyleMovieOf(const QString& thumbnail);

// The first item whose candidate exists: the thumbnail with ending for its extension, or in name mode its
// folder + base name + ending (as "_mini.swf"), which then gives the item's ".swf". Empty when none.
QString GetDefaultItem(const QList<TElementGroup>& groups, const QString& ending, bool nameMode);

// The ".swf" files one level below folder, one per skin ("_mini" movies left out), sorted as above.
QStringList ListStyleMovies(const QString& folder);

} // namespace pageeditor

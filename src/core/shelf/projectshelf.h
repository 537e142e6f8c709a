#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QFontMetricsF;

namespace core {

class TCatalogXml;
class TCatalogXmlItem;

// The category list as the project manager offers it: sorted without regard to case, later repeats (any
// case) dropped.
QStringList SortCategories(const QStringList& categories);

// The entries of one view ("project", "published", ...) in one category; the category "All" (any case) and
// the comparisons ignore case.
QList<TCatalogXmlItem*> FilterCatalog(const TCatalogXml& catalog, const QString& sort, const QString& category);

// The text cut to fit a width: prefixes of 5, 6, ... characters are measured, and the first wider than the
// limit (rounded) gives its first (length - 4) characters and "...". Texts of 4 characters or fewer, and
// texts that fit, stay whole.
QString FitTextToWidth(const QString& text, const QFontMetricsF& metrics, int limit);

// The picture a shelf entry stands on the shelf with: its picture path with the extension ".jpg", made a
// copy of Blank when it is missing. Empty (nothing shown, nothing written) when the picture path itself names
// nothing or the copy cannot be made.
QString ShelfPicture(const QString& imagePath, const QString& blank);

enum class ShelfDeletion {
    Allowed, // the folder is a project's or a publication's and may go
    Missing, // nothing to delete: the shelf book goes, the entry stays
    Refused, // not a folder the program made: nothing is deleted
    Failed, // allowed, but the folder could not be removed entirely
};

// Whether a shelf entry's folder may be deleted: never the root, the home folder, the user data folder or a
// folder holding one of them; otherwise only a folder under <user data>/<sort>/ or one that holds the
// entry's <name>.jpg or <name>.pw (a publication its index.html), since promanager.xml is the user's to edit.
ShelfDeletion CheckShelfDeletion(const TCatalogXmlItem& item, const QString& userFolder, const QString& homeFolder);

// Deletes the entry's folder when CheckShelfDeletion allows it, never following a link out of it. Returns
// the check's answer, or Failed.
ShelfDeletion DeleteShelfFolder(const TCatalogXmlItem& item, const QString& userFolder, const QString& homeFolder);

} // namespace core

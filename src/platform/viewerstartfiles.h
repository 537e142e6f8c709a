#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// What the book viewer reads before its first spread, by path in the book: book.xml and the data files under
// these folders. A publication's files/start.js and the program's web view both hand exactly these to it.
inline QString ViewerStartBook() { return QStringLiteral("book.xml"); }
inline QStringList ViewerStartFolders() { return { QStringLiteral("files/data/"), QStringLiteral("files/langs/") }; }

// How the script that hands them over begins; an array of [path, text] pairs follows.
inline QString ViewerStartScriptHead() { return QStringLiteral("self.pagewingStartFiles = "); }

inline bool IsViewerStartFile(const QString& bookPath)
{
    if (bookPath == ViewerStartBook())
        return true;
    for (const QString& folder : ViewerStartFolders()) {
        if (bookPath.startsWith(folder))
            return true;
    }
    return false;
}

} // namespace platform

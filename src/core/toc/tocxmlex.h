#pragma once

#include "core/toc/content.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace core {

// The open project's table of contents: the entry tree and the file it belongs to. One instance at a time
// lives in the module (OpenTocHelper); it is used on the main thread. Import merges outlines into files
// directly (MergeOutlineInto) and never touches this tree.
class TTocXmlEx {
public:
    explicit TTocXmlEx(const QString& Path);

    Tcontent* Contents() const { return m_contents.get(); }
    QString Path() const { return m_path; }

    // Writes the tree to the file (replaced whole). Raises ModelError on failure.
    void Save();
    // MergeOutlineInto this object's file; the tree in memory is not changed.
    bool MergeOutline(const QString& OutlinePath, const QStringList& PageList, int Offset) const;
    // After book page Number (1-based) was deleted: its entries go, later pages move down one, the file is
    // saved. False (and the file untouched) when saving fails.
    bool RemovePage(int Number);

private:
    std::unique_ptr<Tcontent> m_contents;
    QString m_path;
};

// Replaces the module's contents object by an empty one for Path and saves it at once, so the file becomes
// an empty "contents" document. Raises ModelError when the file cannot be written.
TTocXmlEx* OpenTocHelper(const QString& Path);
void FreeTocHelper();
// Null when none is open.
TTocXmlEx* GlobalTocHelper();

// Merges an outline file (toc.xml format, source page numbers) into the contents file TocPath: an entry
// whose source page is in PageList (decimal texts, in import order) moves to Offset + its position in the
// list + 1; an entry whose page was not imported leads to its first remaining section, or is dropped with
// its subtree when none remains. The renumbered outline is written back to OutlinePath, then its top-level
// entries are appended to TocPath. False, and TocPath untouched, when the outline cannot be read or written.
bool MergeOutlineInto(const QString& TocPath, const QString& OutlinePath, const QStringList& PageList, int Offset);

// The two steps of the merge, on a tree: renumbering marks dropped entries with page -1, pruning removes them.
void RenumberContents(Tcontent& Entry, const QStringList& PageList, int Offset);
void PruneContents(Tcontent& Entry);

} // namespace core

/*
 * Keeps the open project's contents tree and merges imported outlines into contents files. Page
 * removal works on the tree in memory and then writes it out, while a merge goes from file to
 * file: the outline is loaded, renumbered, pruned and saved, and its entries are then appended.
 * Renumbering has to come before pruning, because it sets the -1 marks that pruning looks for.
 */
#include "core/toc/tocxmlex.h"

#include "core/bookhelpers/tocfiles.h"
#include "core/model/modelerror.h"
#include "core/orllog.h"

namespace core {

namespace {

std::unique_ptr<TTocXmlEx>& globalHelper()
{
    static std::unique_ptr<TTocXmlEx> helper;
    return helper;
}

void removeBookPage(Tcontent& entry, int number)
{
    // Runs backwards so that a deletion does not shift the entries still to be visited.
    for (int i = entry.Count() - 1; i >= 0; --i) {
        Tcontent* child = entry.GetItem(i);
        if (!child)
            continue;
        // Only an entry without sections is deleted. When page 3 goes, a heading on 3 keeps its
        // number and so leads to the former page 4, and an entry on 5 moves to 4. The test comes
        // before the recursion, so a heading that loses all its sections here stays.
        if (child->Count() == 0 && child->page() == number) {
            entry.Delete(i);
            continue;
        }
        if (child->page() > number)
            child->Setpage(child->page() - 1);
        removeBookPage(*child, number);
    }
}

} // namespace

TTocXmlEx::TTocXmlEx(const QString& Path)
    : m_contents(std::make_unique<Tcontent>())
    , m_path(Path)
{
}

void TTocXmlEx::Save() { m_contents->SaveToFile(m_path); }

bool TTocXmlEx::MergeOutline(const QString& OutlinePath, const QStringList& PageList, int Offset) const
{
    return MergeOutlineInto(m_path, OutlinePath, PageList, Offset);
}

bool TTocXmlEx::RemovePage(int Number)
{
    // The tree is changed before the save and is not rolled back, so it keeps the new numbers even
    // when this returns false.
    removeBookPage(*m_contents, Number);
    try {
        Save();
        return true;
    } catch (const ModelError& error) {
        WriteLog(QStringLiteral("contents not saved: %1").arg(error.message()));
        return false;
    }
}

TTocXmlEx* OpenTocHelper(const QString& Path)
{
    // Destroys the previous helper, so pointers obtained earlier from here or from GlobalTocHelper
    // become invalid.
    globalHelper() = std::make_unique<TTocXmlEx>(Path);
    globalHelper()->Save();
    return globalHelper().get();
}

void FreeTocHelper() { globalHelper().reset(); }

TTocXmlEx* GlobalTocHelper() { return globalHelper().get(); }

void RenumberContents(Tcontent& Entry, const QStringList& PageList, int Offset)
{
    for (int i = 0; i < Entry.Count(); ++i) {
        Tcontent* child = Entry.GetItem(i);
        if (!child)
            continue;
        // Sections go first, because a heading without an imported page takes over a section's new
        // number. With PageList "4", "7" and Offset 10, a section on 7 becomes 10 + 1 + 1 = 12,
        // one on 6 becomes -1, and their heading on 5 becomes 12.
        RenumberContents(*child, PageList, Offset);
        const int position = PageList.indexOf(QString::number(child->page()));
        if (position >= 0) {
            child->Setpage(Offset + position + 1);
            continue;
        }
        // A heading whose own page was not imported leads to its first section that was; with none it goes,
        // so that no entry points outside the imported pages.
        int first = -1;
        for (int n = 0; n < child->Count() && first < 0; ++n) {
            if (const Tcontent* section = child->GetItem(n); section && section->page() != -1)
                first = section->page();
        }
        child->Setpage(first);
    }
}

void PruneContents(Tcontent& Entry)
{
    for (int i = 0; i < Entry.Count();) {
        Tcontent* child = Entry.GetItem(i);
        if (child && child->page() == -1) {
            // The next entry moves into this index, so i stays. No section with a page is lost
            // with the heading, which gets -1 only when none of its sections has one.
            Entry.Delete(i);
            continue;
        }
        if (child)
            PruneContents(*child);
        ++i;
    }
}

bool MergeOutlineInto(const QString& TocPath, const QString& OutlinePath, const QStringList& PageList, int Offset)
{
    try {
        Tcontent outline;
        outline.LoadFromFile(OutlinePath);
        RenumberContents(outline, PageList, Offset);
        PruneContents(outline);
        outline.SaveToFile(OutlinePath);
    } catch (const ModelError& error) {
        WriteLog(QStringLiteral("outline not merged: %1").arg(error.message()));
        return false;
    }
    return AppendXmlChildren(TocPath, OutlinePath);
}

} // namespace core

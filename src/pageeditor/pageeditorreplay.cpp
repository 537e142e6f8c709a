// Replays undo steps on the book and the movie.
#include "pageeditor/pageeditorsession.h"

#include "core/book/action.h"
#include "core/book/book.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/orllog.h"
#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/resourcefiles.h"
#include "pageeditor/undokeeper.h"

namespace pageeditor {

// The pause stops the deletes, moves and modifications sent during replay from being recorded as
// new steps. The buttons are updated even when there was no step to undo.
void PageEditorSession::Undo()
{
    if (!m_book)
        return;
    PageEditorAdapter::RecordPause pause(m_adapter);
    if (const TMemento* step = m_adapter.undo().RestoreUndoStep())
        replay(*step, true);
    updateUndoButtons();
}

void PageEditorSession::Redo()
{
    if (!m_book)
        return;
    PageEditorAdapter::RecordPause pause(m_adapter);
    if (const TMemento* step = m_adapter.undo().RestoreRedoStep())
        replay(*step, false);
    updateUndoButtons();
}

// Applies one step in either direction. Redo reads the state the step itself stored; undo reads
// the state left by the step before it, which is on top of the undo list once RestoreUndoStep has
// returned.
void PageEditorSession::replay(const TMemento& step, bool undo)
{
    // The state before an undone step is what the step before it left.
    const TMemento* previous = undo ? m_adapter.undo().PeekUndoStep() : nullptr;
    // Without an earlier step there is no state to go back to, so nothing changes.
    if (undo && !previous)
        return;
    // Only a deletion step holds a page other than the one it left; the others are read in place.
    const std::unique_ptr<core::Tpage> afterDeletion
        = undo && previous->kind() == UndoKind::Delete ? previous->pageAfter() : nullptr;
    // A deletion's own page still holds the deleted element. If element 3 was deleted and the old
    // element 4 then edited as number 3, undoing the edit must read number 3 from the page after
    // the deletion. For redo this is null, and the cases below then use the step's page.
    const core::Tpage* before = afterDeletion ? afterDeletion.get() : undo ? &previous->page() : nullptr;
    const int ch = step.chapter();
    const int pg = step.pageIndex();
    const int element = step.element();
    m_bookChanged = true;
    switch (step.kind()) {
    // Only serves as the earlier state for the step after it.
    case UndoKind::Snapshot:
        break;
    case UndoKind::Properties:
        restoreElement(undo ? *before : step.page(), ch, pg, element, false, QString());
        break;
    case UndoKind::Resource:
        restoreElement(undo ? *before : step.page(), ch, pg, element, true, undo ? step.beforeText() : step.text());
        break;
    // A move from 2 to 5 has element 2 and second 5: undo moves 5 to 2, redo 2 to 5.
    case UndoKind::Move:
        if (undo)
            move(ch, pg, step.second(), element);
        else
            move(ch, pg, element, step.second());
        break;
    case UndoKind::Delete:
        if (undo) {
            reinsert(step.page(), ch, pg, element);
            // Must follow the reinsertion, as it looks the element up at its old index.
            splitActionText(ch, pg, element, step.text());
        } else {
            remove(ch, pg, element);
        }
        break;
    // The step's page was stored after the insertion, so redo finds the element in it.
    case UndoKind::Add:
        if (undo)
            remove(ch, pg, element);
        else
            reinsert(step.page(), ch, pg, element);
        break;
    case UndoKind::Action:
        restoreAction(undo ? *before : step.page(), ch, pg, element, undo ? step.beforeText() : step.text());
        break;
    case UndoKind::PageProperties:
        restorePageProperties(undo ? *before : step.page(), ch, pg);
        break;
    }
}

// Copies the stored element over the one at the same index in the book and returns the latter.
// Returns null, with a log entry, when either is absent, their classes differ or the index is 0,
// which restorePageProperties handles.
core::TBaseElem* PageEditorSession::assignBack(const core::Tpage& source, int chapter, int page, int element)
{
    core::Tpage* target = m_adapter.pageAt(chapter, page);
    const core::TBaseElem* from = element > 0 && element < source.Count() ? source.GetElement(element) : nullptr;
    core::TBaseElem* to = target && element < target->Count() ? target->GetElement(element) : nullptr;
    if (!from || !to || from->ClassType().name != to->ClassType().name) {
        core::WriteLog(QStringLiteral("Page editor: undo found no element %1 to restore").arg(element));
        return nullptr;
    }
    to->AssignFrom(*from);
    return to;
}

void PageEditorSession::restoreElement(
    const core::Tpage& source, int chapter, int page, int element, bool resourceChanged, const QString& resourceText)
{
    core::TBaseElem* to = assignBack(source, chapter, page, element);
    if (!to)
        return;
    // Comes before the request: it may change the file path that GetXml then sends, and a movie
    // told that the resource changed should find the restored file.
    writeResource(chapter, page, element, resourceText);
    // The movie shows another page, so the restored one is opened instead of sending a change for
    // an element it does not have.
    if (!isOpen(chapter, page)) {
        OpenPage(chapter, page, element, true);
        return;
    }
    m_adapter.SendModify(to->GetXml(), element, QString(), resourceChanged);
    m_extensions.LoadElementFrame(element);
}

// The whole element comes back (its action's kind, page, link... and its mouse-enter effect), then the
// working values the page copy does not hold; the movie shows nothing of an action, so it is not told.
void PageEditorSession::restoreAction(
    const core::Tpage& source, int chapter, int page, int element, const QString& workingValues)
{
    if (!assignBack(source, chapter, page, element))
        return;
    splitActionText(chapter, page, element, workingValues);
    if (!isOpen(chapter, page)) {
        OpenPage(chapter, page, element, true);
        return;
    }
    if (validElement(element))
        selectElement(element);
}

// The source is the history's page and is only read; the adapter inserts a copy. On the open page
// the movie gets the element too, and the lists are told only if that succeeds. On any other page
// the model is changed first, then the page is opened.
void PageEditorSession::reinsert(const core::Tpage& source, int chapter, int page, int element)
{
    const core::TBaseElem* from = element > 0 && element < source.Count() ? source.GetElement(element) : nullptr;
    if (!from)
        return;
    if (isOpen(chapter, page)) {
        QString error;
        if (m_adapter.ReinsertElement(*from, element, &error)) {
            m_extensions.ElementInserted(element);
            m_view.ElementListChanged(ElementListChange::Reinserted, element);
        } else {
            core::WriteLog(QStringLiteral("Page editor: re-insertion failed: %1").arg(error));
        }
        return;
    }
    if (m_adapter.ReinsertElementInModel(*from, chapter, element, page))
        OpenPage(chapter, page, element, true);
}

// Used for undoing an insertion and for redoing a deletion. On the open page the selection is
// dropped even when SendDelete refuses the index.
void PageEditorSession::remove(int chapter, int page, int element)
{
    if (isOpen(chapter, page)) {
        if (m_adapter.SendDelete(element)) {
            m_extensions.ElementDeleted(element);
            m_view.ElementListChanged(ElementListChange::Deleted, element);
        }
        unselectElement();
        return;
    }
    core::Tpage* target = m_adapter.pageAt(chapter, page);
    if (target && element > 0 && element < target->Count()) {
        target->Delete(element);
        // The element is gone, so -1 is passed instead of its index.
        OpenPage(chapter, page, -1, true);
    }
}

void PageEditorSession::move(int chapter, int page, int from, int to)
{
    if (isOpen(chapter, page)) {
        QString error;
        if (!m_adapter.SendMove(from, to, &error))
            core::WriteLog(QStringLiteral("Page editor: as_move failed: %1").arg(error));
        // Runs even after a failure, because SendMove may already have reordered the model when
        // the movie refuses.
        m_extensions.OutlineChanged();
        m_view.ElementListChanged(ElementListChange::Reordered, to);
        return;
    }
    core::Tpage* target = m_adapter.pageAt(chapter, page);
    if (target && from > 0 && to > 0 && from < target->Count() && to < target->Count()) {
        target->Move(from, to);
        OpenPage(chapter, page, to, true);
    }
}

// Restores the page's own fields and element 0, its image; the other elements are not touched.
void PageEditorSession::restorePageProperties(const core::Tpage& source, int chapter, int page)
{
    core::Tpage* target = m_adapter.pageAt(chapter, page);
    if (!target)
        return;
    // Must be compared before the next line overwrites the old orientation.
    const bool landscapeChanged = target->landscape() != source.landscape();
    target->Setlandscape(source.landscape());
    target->Setstiff(source.stiff());
    target->Setfoldfx(source.foldfx());
    target->Setshadows(source.shadows());
    target->Setbgcolor(source.bgcolor());
    target->Setwidth(source.width());
    target->Setheight(source.height());
    core::TBaseElem* image = target->Count() > 0 ? target->GetElement(0) : nullptr;
    const core::TBaseElem* sourceImage = source.Count() > 0 ? source.GetElement(0) : nullptr;
    if (image && sourceImage && image->ClassType().name == sourceImage->ClassType().name)
        image->AssignFrom(*sourceImage);
    m_view.SetCanvasBackground(target->bgcolor());
    // With the orientation unchanged on the open page, one modify request for element 0 is enough.
    // A changed orientation, another page or a missing image takes the full OpenPage instead.
    if (!landscapeChanged && isOpen(chapter, page) && image) {
        m_view.ShowSheet(EditorSheet::Page);
        m_adapter.SendModify(image->GetXml(), 0, QString(), true);
        m_extensions.LoadPageFrame();
        return;
    }
    OpenPage(chapter, page, 0, true);
}

// Writes a step's resource text back to the element's file and points the element at the path
// written. A playlist's text is its XML, a gallery's the joined list, hence the two writers. Empty
// text leaves the file as it is, and so does an element of any other class.
void PageEditorSession::writeResource(int chapter, int page, int element, const QString& text)
{
    core::Tpage* target = m_adapter.pageAt(chapter, page);
    core::TBaseElem* item = target && element > 0 && element < target->Count() ? target->GetElement(element) : nullptr;
    if (!item || text.isEmpty())
        return;
    // Only the element the step belongs to has its file rewritten; one outside the work folder is replaced.
    if (auto* sounds = dynamic_cast<core::Tsnds*>(item)) {
        const QString file = ResourceWritePath(sounds->src(), QStringLiteral("playlist.xml"));
        sounds->Setsrc(file);
        WriteXmlTextToFile(text, file);
    } else if (auto* gallery = dynamic_cast<core::Tgal*>(item)) {
        const QString file = ResourceWritePath(gallery->xml(), QStringLiteral("gallery.xml"));
        gallery->Setxml(file);
        WriteGalleryXml(text, file);
    }
}

// Puts saved working values back into the element's action. Empty text means none were saved and
// leaves the action alone; elements without an action are skipped.
void PageEditorSession::splitActionText(int chapter, int page, int element, const QString& text)
{
    core::Tpage* target = m_adapter.pageAt(chapter, page);
    auto* item = target && element > 0 && element < target->Count()
        ? dynamic_cast<core::TActionElem*>(target->GetElement(element))
        : nullptr;
    if (item && !text.isEmpty())
        SplitActionValues(text, *item->action());
}

} // namespace pageeditor

/*
 * Keeps a linear undo history of page copies, with an index at the current step. SavePageSnapshot
 * and SaveUndoStep both record through add, which drops the redo tail, and the oldest step when
 * the history is full. Undo and redo then move the index and hand out pointers to steps the
 * history still owns. Snapshots hold a starting state: stepping passes over them and they do not
 * count as undoable.
 */
#include "pageeditor/undokeeper.h"

#include "core/book/page.h"

namespace pageeditor {

std::unique_ptr<core::Tpage> ClonePage(const core::Tpage& page)
{
    auto copy = std::make_unique<core::Tpage>();
    copy->AssignFrom(page);
    // An empty handler keeps edits to the copy, such as the Delete in pageAfter, from notifying
    // anyone.
    copy->SetOnChange({});
    return copy;
}

TMemento::TMemento(const core::Tpage& page, UndoKind kind, int chapter, int pageIndex, int element, int second,
    QString text, QString beforeText)
    : m_page(ClonePage(page))
    , m_kind(kind)
    , m_chapter(chapter)
    , m_pageIndex(pageIndex)
    , m_element(element)
    , m_second(second)
    , m_text(std::move(text))
    , m_beforeText(std::move(beforeText))
{
}

std::unique_ptr<core::Tpage> TMemento::pageAfter() const
{
    auto copy = ClonePage(*m_page);
    // Element 0 and indexes past the end are not deleted; the result is then a plain copy.
    if (m_kind == UndoKind::Delete && m_element > 0 && m_element < copy->Count())
        copy->Delete(m_element);
    return copy;
}

void UndoKeeper::SavePageSnapshot(const core::Tpage& page, int chapter, int pageIndex, const QString& text)
{
    if (chapter == m_lastChapter && pageIndex == m_lastPage)
        return;
    SaveUndoStep(page, UndoKind::Snapshot, chapter, text, 0, 0, pageIndex);
}

void UndoKeeper::SaveUndoStep(const core::Tpage& page, UndoKind kind, int chapter, const QString& text, int second,
    int element, int pageIndex, const QString& beforeText)
{
    m_lastChapter = chapter;
    m_lastPage = pageIndex;
    // TMemento takes element before second, the reverse of this method's parameters.
    add(std::make_unique<TMemento>(page, kind, chapter, pageIndex, element, second, text, beforeText));
}

void UndoKeeper::add(std::unique_ptr<TMemento> step)
{
    if (count() > 1 && m_index < count() - 1)
        m_steps.erase(m_steps.begin() + (m_index + 1), m_steps.end());
    // With 301 steps held, the oldest goes and the new one lands at index 300.
    if (count() >= MaxSteps)
        m_steps.erase(m_steps.begin());
    m_steps.push_back(std::move(step));
    m_index = count() - 1;
    if (count() > 1 && m_undoChanged)
        m_undoChanged();
}

bool UndoKeeper::CanUndoStep() const
{
    for (int i = m_index; i > 0; --i) {
        if (step(i).kind() != UndoKind::Snapshot)
            return true;
    }
    return false;
}

bool UndoKeeper::CanRedoStep() const
{
    for (int i = m_index + 1; i < count(); ++i) {
        if (step(i).kind() != UndoKind::Snapshot)
            return true;
    }
    return false;
}

const TMemento* UndoKeeper::RestoreUndoStep()
{
    if (!CanUndoStep())
        return nullptr;
    // With Snapshot, Move, Snapshot, Add and index 3, the first undo returns Add and leaves 2; the
    // next skips the snapshot, returns Move and leaves 0, where CanUndoStep is false.
    while (step(m_index).kind() == UndoKind::Snapshot)
        --m_index;
    const TMemento* current = &step(m_index);
    --m_index;
    return current;
}

const TMemento* UndoKeeper::PeekUndoStep() const { return m_index >= 0 ? &step(m_index) : nullptr; }

const TMemento* UndoKeeper::RestoreRedoStep()
{
    if (!CanRedoStep())
        return nullptr;
    do
        ++m_index;
    while (step(m_index).kind() == UndoKind::Snapshot);
    return &step(m_index);
}

void UndoKeeper::ClearUndoHistory()
{
    m_steps.clear();
    m_index = -1;
    m_lastChapter = -1;
    m_lastPage = -1;
}

UndoKeeper& GlobalUndoKeeper()
{
    static UndoKeeper keeper;
    return keeper;
}

} // namespace pageeditor

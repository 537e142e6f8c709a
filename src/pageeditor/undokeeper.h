#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace core {
class Tpage;
}

namespace pageeditor {

// What one undo step records.
enum class UndoKind : quint8 {
    Snapshot = 0, // the page before its first change
    Properties = 1,
    Move = 2, // element = from, second = to
    Delete = 3, // the page before the deletion; text = the action's working values
    Add = 4, // text = the gallery list or playlist XML
    Action = 5, // text = the working values after, beforeText = before
    Resource = 6, // text = the resource text after, beforeText = before
    PageProperties = 7,
};

std::unique_ptr<core::Tpage> ClonePage(const core::Tpage& page);

// One recorded step: an owned page copy and the values that say how to replay it. Immutable.
class TMemento {
public:
    TMemento(const core::Tpage& page, UndoKind kind, int chapter, int pageIndex, int element, int second, QString text,
        QString beforeText);

    const core::Tpage& page() const { return *m_page; }
    // The page as the step left it: for a deletion, the page without the deleted element.
    std::unique_ptr<core::Tpage> pageAfter() const;
    UndoKind kind() const { return m_kind; }
    int chapter() const { return m_chapter; }
    int pageIndex() const { return m_pageIndex; }
    int element() const { return m_element; }
    int second() const { return m_second; }
    QString text() const { return m_text; }
    QString beforeText() const { return m_beforeText; }

private:
    std::unique_ptr<core::Tpage> m_page;
    UndoKind m_kind;
    int m_chapter;
    int m_pageIndex;
    int m_element;
    int m_second;
    QString m_text;
    QString m_beforeText;
};

// The undo history of the page editor: at most 301 steps (300 undos), a current index, and the page of the
// last recorded step, which decides when a new page snapshot is due.
class UndoKeeper {
public:
    static constexpr int MaxSteps = 301;

    // Called after a step is added to a history of more than one step (the editor enables Undo then).
    void SetUndoWindow(std::function<void()> undoChanged) { m_undoChanged = std::move(undoChanged); }

    // Records a snapshot only when (chapter, page) differs from the last recorded step's.
    void SavePageSnapshot(const core::Tpage& page, int chapter, int pageIndex, const QString& text = {});
    void SaveUndoStep(const core::Tpage& page, UndoKind kind, int chapter, const QString& text, int second, int element,
        int pageIndex, const QString& beforeText = {});

    // The step to undo (snapshots skipped), after which the current step is its predecessor; null when
    // nothing can be undone.
    const TMemento* RestoreUndoStep();
    // The current step without moving; null when the history is empty.
    const TMemento* PeekUndoStep() const;
    const TMemento* RestoreRedoStep();
    bool CanUndoStep() const;
    bool CanRedoStep() const;
    // Empties the history and forgets the last page, so the next change on any page is undoable.
    void ClearUndoHistory();

    int count() const { return int(m_steps.size()); }
    int index() const { return m_index; }
    const TMemento& step(int i) const { return *m_steps.at(size_t(i)); }

private:
    void add(std::unique_ptr<TMemento> step);

    std::vector<std::unique_ptr<TMemento>> m_steps;
    int m_index = -1;
    int m_lastChapter = -1;
    int m_lastPage = -1;
    std::function<void()> m_undoChanged;
};

// The editor's one history, alive from start-up to exit.
UndoKeeper& GlobalUndoKeeper();

} // namespace pageeditor

#pragma once

#include "pageeditor/pageeditorview.h"

#include <QRect>
#include <QString>

#include <functional>
#include <memory>

namespace core {
class TBaseElem;
class TBookEx;
class Tpage;
} // namespace core

namespace pageeditor {

class PageEditorAdapter;
class TMemento;

// One opening of the page editor on a book: the open page, the selected element, the tool lock and the
// replay of undo steps. It reacts to the movie's notifications and tells its view what to show. Indexes and
// numbers from the movie are checked; a bad one changes nothing and is logged. Main thread only.
class PageEditorSession {
public:
    PageEditorSession(PageEditorAdapter& adapter, PageEditorView& view, PageEditorExtensions& extensions);
    ~PageEditorSession();

    // The book and the page to start on; the undo history starts empty.
    void SetBook(core::TBookEx* book, const QString& workFolder, int globalPage);
    core::TBookEx* book() const { return m_book; }
    bool bookChanged() const { return m_bookChanged; }

    // Opens a page; `elementToSelect` is selected once the movie reports the page built; `sync` makes it the
    // current page of the thumbnails. False when the movie cannot be loaded (the view was told).
    bool OpenPage(int chapter, int page, int elementToSelect, bool sync);
    bool OpenGlobalPage(int globalIndex);
    int currentPage() const { return m_current; }
    int chapter() const;
    int page() const;
    int selected() const { return m_selected; }
    bool pageReady() const { return m_pageReady; }

    // The outline chose an element of the open page: the movie is asked to select it and its answer selects
    // it here. When the movie refuses, the element counts as selected with the tools showing.
    void SelectFromOutline(int element);

    // A notification from the movie (an invoke request).
    void HandleFlashCall(const QString& request);

    // Canvas input the host sees before the movie.
    void CanvasMouseDown(int x, int y, int controlWidth, int controlHeight);
    // Delete or numeric-pad decimal: deletes the selected element unless text is being typed.
    void DeleteSelected();
    void SetTextEditingProbe(std::function<bool()> probe) { m_textEditing = std::move(probe); }

    // Inserts a captured picture as an image at the rectangle of the screenshot tool.
    int InsertScreenshot(const QString& path, const QRect& rect);

    EditorTool lockedTool() const { return m_locked; }
    // Pressing a tool toggles it and unlocks the others.
    void PressTool(EditorTool tool);
    void UnlockTools();

    void Undo();
    void Redo();
    bool canUndo() const;
    bool canRedo() const;

    // Marks the book changed (the window reports it at close).
    void MarkChanged() { m_bookChanged = true; }
    // The end of the session: the history is cleared.
    void Close();

private:
    void pageLoaded();
    void insertWithTool(const QRect& rect);
    void selectInserted(int index);
    void selectElement(int index);
    void unselectElement();
    void modifyElement(const QStringList& args, bool ended);
    void textEdited(int index, const QString& text);
    bool validElement(int index) const;
    void updateUndoButtons();

    // Replay (pageeditorreplay.cpp).
    void replay(const TMemento& step, bool undo);
    void restoreElement(const core::Tpage& source, int chapter, int page, int element, bool resourceChanged,
        const QString& resourceText);
    void restoreAction(const core::Tpage& source, int chapter, int page, int element, const QString& workingValues);
    // The element of the open book takes the page copy's element back; nullptr (logged) when they differ.
    core::TBaseElem* assignBack(const core::Tpage& source, int chapter, int page, int element);
    void reinsert(const core::Tpage& source, int chapter, int page, int element);
    void remove(int chapter, int page, int element);
    void move(int chapter, int page, int from, int to);
    void restorePageProperties(const core::Tpage& source, int chapter, int page);
    void writeResource(int chapter, int page, int element, const QString& text);
    void splitActionText(int chapter, int page, int element, const QString& text);
    bool isOpen(int chapter, int page) const;

    PageEditorAdapter& m_adapter;
    PageEditorView& m_view;
    PageEditorExtensions& m_extensions;
    core::TBookEx* m_book = nullptr;
    int m_current = 0;
    int m_selected = -1;
    bool m_pageReady = false;
    bool m_dragCopied = false;
    std::unique_ptr<core::Tpage> m_dragCopy;
    EditorTool m_locked = EditorTool::None;
    bool m_bookChanged = false;
    std::function<bool()> m_textEditing;
};

} // namespace pageeditor

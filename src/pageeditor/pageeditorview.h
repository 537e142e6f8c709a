#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace pageeditor {

// The property sheets of the editor window.
enum class EditorSheet {
    Insert,
    DynamicTXT,
    TXT,
    Bubbles,
    Image,
    Gallery,
    Video,
    YouTube,
    Vimeo,
    Sound,
    SWF,
    Shape,
    Page
};

// The thirteen insertion tools, in the order a pending insertion tries them.
enum class EditorTool {
    None = -1,
    PlainTXT,
    DynamicTXT,
    Bubbles,
    Image,
    Gallery,
    Flickr,
    Screenshot,
    Video,
    YouTube,
    Vimeo,
    Music,
    SWF,
    Shape,
};
constexpr int EditorToolCount = 13;

// How the open page's list of elements changed.
enum class ElementListChange {
    Appended, // a tool added the last element
    Reinserted, // an undo or redo put an element back at its index
    Deleted,
    Reordered, // an element changed its layer; the index is where it went
};

// What the editing session asks of its window. The window owns the widgets; the session owns the state.
class PageEditorView {
public:
    virtual ~PageEditorView() = default;
    // The canvas takes input only while a page is ready.
    virtual void SetCanvasEnabled(bool enabled) = 0;
    virtual void SetUndoButtons(bool canUndo, bool canRedo) = 0;
    virtual void ShowSheet(EditorSheet sheet) = 0;
    virtual void ToolsChanged(EditorTool locked) = 0;
    virtual void SetCanvasBackground(qint64 argb) = 0;
    // The page size (CanvasWidth x CanvasHeight) or the zoom changed.
    virtual void LayoutCanvas() = 0;
    virtual void PageChanged(int globalIndex) = 0;
    virtual void SelectionChanged(int element) = 0;
    // A failure the user must see; `fatal` closes the editor afterwards.
    virtual void ShowMessage(const QString& text, bool fatal) = 0;
    // The screenshot tool inserts at `rect` once the user captured a picture (InsertScreenshot).
    virtual void StartScreenshot(const QRect& /*rect*/) { }
    // The open page's elements changed at `element` (the outline follows).
    virtual void ElementListChanged(ElementListChange /*change*/, int /*element*/) { }
};

// The pickers that the drop-downs beside the Insert sheet's tools open.
enum class InsertPicker { DynamicText, Bubble, Gallery, Shape, StockImage, StockSwf };

// Calls into the parts of the editor that other modules supply: property frames, the outline, inserters
// that need a dialog, the click-action editor. Every call does nothing by default.
class PageEditorExtensions {
public:
    virtual ~PageEditorExtensions() = default;
    virtual void LoadPageFrame() { }
    virtual void LoadElementFrame(int /*element*/) { }
    virtual void EditElement(int /*element*/) { }
    // A tool that needs a dialog or a picker to insert; true when it inserted.
    virtual bool InsertWithDialog(EditorTool /*tool*/, const QRect& /*rect*/) { return false; }
    virtual void ElementInserted(int /*element*/) { }
    virtual void ElementDeleted(int /*element*/) { }
    virtual void OutlineChanged() { }
    // Whether InsertWithDialog can insert: the tools that need a dialog are enabled only then.
    virtual bool InsertsWithDialogs() const { return false; }
    // A drop-down beside an Insert tool: opens its picker under the button, or closes it when open.
    virtual void ToggleInsertPicker(InsertPicker /*picker*/, QWidget* /*button*/) { }
    virtual void SetInsertPickerHover(InsertPicker /*picker*/, bool /*hover*/) { }
};

} // namespace pageeditor

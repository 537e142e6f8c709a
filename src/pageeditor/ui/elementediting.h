#pragma once

#include "pageeditor/elements/elementoperations.h"
#include "pageeditor/pageeditorview.h"
#include "pageeditor/ui/frames/framehost.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <memory>

namespace core {
class Taction;
class TBookEx;
class Teffmenter;
} // namespace core

namespace pageeditor {
class EditorDialogs;
class PageEditorAdapter;
} // namespace pageeditor

namespace pageeditor::ui {

class ElementFrames;
class TListFrm;
class TPageEditorfrm;

// The window's half of element editing: the property frames in their sheets, the tools that insert through a
// dialog, double-click editing, the click-action editor, the text effect chooser and the style pickers. The
// session calls it as its extensions, the frames as their host; every change goes through the element
// operations, and the frame is loaded again after it.
class ElementEditing : public QObject, public PageEditorExtensions, public FrameHost {
    Q_OBJECT
public:
    // elementsFolder: the program folder's stock elements (the pickers' trees).
    ElementEditing(PageEditorAdapter& adapter, EditorDialogs& dialogs, const QString& elementsFolder);
    ~ElementEditing() override;

    // Creates the frames in the window's sheets and the pickers, and takes each picker's default style
    // into the style globals. Once, before the window is shown.
    void Attach(TPageEditorfrm& window);

    // PageEditorExtensions
    void LoadPageFrame() override;
    void LoadElementFrame(int element) override;
    void EditElement(int element) override;
    bool InsertWithDialog(EditorTool tool, const QRect& rect) override;
    bool InsertsWithDialogs() const override { return true; }
    void ToggleInsertPicker(InsertPicker picker, QWidget* button) override;

    // FrameHost
    void ItemChosen(ChosenItem item, int detail) override;
    void ElementChanged(LayerCommand command) override;
    void ShowActionEditor() override;
    bool ShowTextEffectChooser(core::Ttxt& workingCopy) override;
    void ToggleStylePicker(StylePicker picker, QWidget* button, const QString& preselected) override;
    void SetStylePickerHover(StylePicker picker, bool hover) override;
    void SaveAndExit() override;

    // A pick of a picker (CM_STYLE_CHOSEN): the style global is set, then a tool locked or the style applied
    // to the selected element, by the sheet showing.
    void StyleChosen(int pickerKind, const QString& pick);
    // The click-action editor's OK (CM_ACTION_CHANGED) on the selected element.
    void ActionEdited(const core::Teffmenter& effect, const core::Taction& action);

    ElementFrames* frames() const { return m_frames.get(); }
    TListFrm* picker(int pickerKind) const;

protected:
    // The modal parts, replaced by tests. RunActionEditor calls ActionEdited on OK with a change.
    virtual void RunActionEditor(const core::Teffmenter& effect, const core::Taction& action);
    virtual bool RunTextEffectChooser(core::Ttxt& workingCopy);
    TPageEditorfrm* window() const;

private:
    EditContext context() { return { m_adapter, m_dialogs }; }
    void reloadFrame(int element);
    void createPickers();
    void takeDefaultStyles();
    void lockTool(EditorTool tool);
    // The style variant of the selected element's applier; false when the sheet has none.
    bool applyNewStyle(EditorSheet sheet);
    void applyText(int element, bool newStyle);

    PageEditorAdapter& m_adapter;
    EditorDialogs& m_dialogs;
    QString m_elementsFolder;
    QPointer<TPageEditorfrm> m_window;
    std::unique_ptr<ElementFrames> m_frames;
    std::array<TListFrm*, 9> m_pickers {};
};

// Opens the editor modally on a book with its frames, dialogs and pickers; true when the user changed it.
bool EditBookWithFrames(core::TBookEx& book, const QString& workFolder, int pageIndex, QWidget* parent = nullptr);

} // namespace pageeditor::ui

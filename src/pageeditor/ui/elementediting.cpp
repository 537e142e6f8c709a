/*
 * Builds the property frames and style pickers of the page editor window, loads the frames from
 * the open page or element, and runs the edits and inserts that need a dialog. Attach ties the
 * object to one window and has to come first: until then the load calls return without effect. The
 * pickers' default entries go into the shared style globals, which the insert pickers later read
 * back as their current entry. EditBookWithFrames puts the parts together and runs the window
 * modally.
 */
#include "pageeditor/ui/elementediting.h"

#include "core/book/baseelem.h"
#include "core/book/page.h"
#include "core/pathgetter.h"
#include "pageeditor/dialogs/elementsfolder.h"
#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/ui/editordialogsbinding.h"
#include "pageeditor/ui/elementframes.h"
#include "pageeditor/ui/pageeditorfrm.h"
#include "pageeditor/ui/pickers/listfrm.h"

#include <QDir>
#include <QFileInfo>

namespace pageeditor::ui {

ElementEditing::ElementEditing(PageEditorAdapter& adapter, EditorDialogs& dialogs, const QString& elementsFolder)
    : m_adapter(adapter)
    , m_dialogs(dialogs)
    , m_elementsFolder(elementsFolder)
{
}

// Defined here because unique_ptr needs the complete ElementFrames type to delete it, and the
// header only declares that class.
ElementEditing::~ElementEditing() = default;

void ElementEditing::Attach(TPageEditorfrm& window)
{
    m_window = &window;
    // The frames find their sheets through this QPointer, so a lookup after the window is
    // destroyed gives null instead of a dangling pointer.
    QPointer<TPageEditorfrm> owner(&window);
    m_frames = std::make_unique<ElementFrames>(
        *this, [owner](EditorSheet sheet) { return owner ? owner->sheet(sheet) : nullptr; });
    createPickers();
    takeDefaultStyles();
}

TPageEditorfrm* ElementEditing::window() const { return m_window; }

// Null for a kind outside the array, and for every slot until createPickers has filled it, so
// callers test the result.
TListFrm* ElementEditing::picker(int pickerKind) const
{
    return pickerKind >= 0 && pickerKind < int(m_pickers.size()) ? m_pickers.at(size_t(pickerKind)) : nullptr;
}

void ElementEditing::createPickers()
{
    for (int kind = pkBubble; kind <= pkStockSwf; ++kind) {
        auto* list = new TListFrm(kind, m_elementsFolder, m_window);
        list->setChosenHandler([this](int chosenKind, const QString& pick) { StyleChosen(chosenKind, pick); });
        m_pickers.at(size_t(kind)) = list;
    }
}

void ElementEditing::takeDefaultStyles()
{
    const auto defaultOf
        = [this](int kind) { return m_pickers.at(size_t(kind))->GetDefaultItem(QStringLiteral(".swf"), false); };
    // A file beside a picker's default item: the plain shape and the standard player live there.
    const auto beside = [](const QString& item, const QString& name) {
        // An empty default stays empty. Otherwise the name replaces the file part: a default of
        // "/e/s/a.swf" gives "/e/s/None.swf" for the shape.
        return item.isEmpty() ? QString() : QFileInfo(item).absolutePath() + u'/' + name;
    };
    BubbleStyle = defaultOf(pkBubble);
    DynamicTextStyle = defaultOf(pkDynamicText);
    GalleryStyle = defaultOf(pkGallery);
    ShapeStyle = beside(defaultOf(pkShape), QStringLiteral("None.swf"));
    VideoSkin = beside(defaultOf(pkVideoSkin), QStringLiteral("player01.swf"));
    SoundSkin = m_pickers.at(pkSoundSkin)->GetDefaultItem(QStringLiteral("_mini.swf"), true);
    ImageMask.clear();
    m_pickers.at(pkSoundSkin)->setCurrent(SoundSkin);
}

void ElementEditing::LoadPageFrame()
{
    const core::Tpage* page = m_adapter.openPage();
    if (!page || !m_frames || !m_adapter.book())
        return;
    m_frames->LoadPage(LoadPageValues(*m_adapter.book(), *page, m_adapter.chapter(), m_adapter.page()));
}

void ElementEditing::LoadElementFrame(int element)
{
    const core::Tpage* page = m_adapter.openPage();
    // Index 0 is refused and Count() is exclusive: with a Count() of 3, only elements 1 and 2
    // load.
    if (!page || !m_frames || element < 1 || element >= page->Count())
        return;
    const core::TBaseElem& chosen = *page->GetElement(element);
    m_frames->LoadElement(FrameKindOf(chosen), chosen);
}

void ElementEditing::reloadFrame(int element)
{
    if (element > 0)
        LoadElementFrame(element);
    else
        LoadPageFrame();
}

void ElementEditing::EditElement(int element)
{
    EditContext edit = context();
    // Qualified, since the plain name would find this member. A false result leaves the session
    // unmarked and the frame as it was.
    if (!pageeditor::EditElement(edit, element))
        return;
    if (m_window)
        m_window->session().MarkChanged();
    reloadFrame(element);
}

bool ElementEditing::InsertWithDialog(EditorTool tool, const QRect& rect)
{
    EditContext edit = context();
    return InsertWithTool(edit, tool, { rect.left(), rect.top(), rect.width(), rect.height() }) > 0;
}

void ElementEditing::ToggleStylePicker(StylePicker picker, QWidget* button, const QString& preselected)
{
    // Indexed by StylePicker, so both orders must stay in step: Bubble is 1 and finds pkBubble.
    static constexpr int kKinds[]
        = { pkDynamicText, pkBubble, pkImageMask, pkGallery, pkVideoSkin, pkSoundSkin, pkShape };
    TListFrm* list = this->picker(kKinds[int(picker)]);
    if (!list)
        return;
    // Only a hidden list is given a selection, because Toggle is about to close a visible one.
    if (!list->isVisible())
        list->setCurrent(preselected.isEmpty() ? QString() : StyleMovieOf(preselected));
    list->Toggle(button);
}

void ElementEditing::ToggleInsertPicker(InsertPicker picker, QWidget* button)
{
    struct Target {
        int kind;
        const QString* current;
    };
    // The table is built once but holds pointers, so each opening reads the global's value at that
    // moment.
    static const Target kTargets[]
        = { { pkDynamicText, &DynamicTextStyle }, { pkBubble, &BubbleStyle }, { pkGallery, &GalleryStyle },
              { pkShape, &ShapeStyle }, { pkStockImage, &StockImagePath }, { pkStockSwf, &StockSwfPath } };
    const Target& target = kTargets[int(picker)];
    TListFrm* list = this->picker(target.kind);
    if (!list)
        return;
    if (!list->isVisible())
        list->setCurrent(*target.current);
    list->Toggle(button);
}

// The pickers see a click on their own button themselves (it toggles them); nothing to remember here.
void ElementEditing::SetStylePickerHover(StylePicker, bool) { }

void ElementEditing::SaveAndExit()
{
    if (m_window)
        m_window->SaveAndExit();
}

bool EditBookWithFrames(core::TBookEx& book, const QString& workFolder, int pageIndex, QWidget* parent)
{
    EditorDialogsBinding dialogs;
    PageEditorAdapter& adapter = GlobalPageEditorAdapter();
    // The declaration order is also the lifetime: editor is given a pointer to editing and is
    // destroyed before it, and dialogs goes last.
    ElementEditing editing(adapter, dialogs, core::ExeFolder() + QStringLiteral("elements"));
    TPageEditorfrm editor(adapter, &editing, parent);
    dialogs.SetParent(&editor);
    // Attach comes before SetBook because LoadPageFrame and LoadElementFrame do nothing while
    // there are no frames.
    editing.Attach(editor);
    editor.SetBook(&book, workFolder, pageIndex);
    editor.showMaximized();
    editor.exec();
    return editor.bookChanged();
}

} // namespace pageeditor::ui

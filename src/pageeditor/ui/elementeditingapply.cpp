// What the frames, the pickers and the click-action editor ask of the window: each change goes to the
// selected element (or the open page) through its applier, and the frame shows the result.
#include "pageeditor/ui/elementediting.h"

#include "core/book/action.h"
#include "core/book/baseelem.h"
#include "core/book/effects.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/resourcefiles.h"
#include "pageeditor/ui/actioneditor/actionlistfrm.h"
#include "pageeditor/ui/elementframes.h"
#include "pageeditor/ui/pageeditorfrm.h"
#include "pageeditor/ui/pickers/listfrm.h"
#include "pageeditor/ui/texteffect/txteffectfrm.h"

namespace pageeditor::ui {

namespace {

core::TActionElem* actionElement(PageEditorAdapter& adapter, int index)
{
    core::Tpage* page = adapter.openPage();
    if (!page || index < 1 || index >= page->Count())
        return nullptr;
    return dynamic_cast<core::TActionElem*>(page->GetElement(index));
}

} // namespace

void ElementEditing::applyText(int element, bool newStyle)
{
    EditContext edit = context();
    ApplyTextFrame(edit, element, m_frames->textValues(), m_frames->workingCopy(), newStyle);
}

void ElementEditing::ItemChosen(ChosenItem item, int detail)
{
    if (!m_window || !m_frames || !m_adapter.openPage())
        return;
    PageEditorSession& session = m_window->session();
    const int element = session.selected();
    EditContext edit = context();
    if (item == ChosenItem::Page) {
        const bool reopen = ApplyPageFrame(edit, m_frames->pageValues());
        session.MarkChanged();
        if (detail == ChosenLandscape || reopen) {
            session.OpenPage(m_adapter.chapter(), m_adapter.page(), -1, false);
            return;
        }
        m_window->SetCanvasBackground(m_adapter.openPage()->bgcolor());
        LoadPageFrame();
        return;
    }
    if (element < 1 || element >= m_adapter.openPage()->Count())
        return;
    switch (item) {
    case ChosenItem::PlainText:
        if (detail == ChosenTextApply)
            applyText(element, false);
        m_adapter.SendStartEffect(element);
        break;
    case ChosenItem::DynamicText:
    case ChosenItem::Bubble:
        applyText(element, false);
        break;
    case ChosenItem::ImageOrGallery:
        if (detail == ChosenGallery)
            ApplyGalleryFrame(edit, element, m_frames->galleryValues());
        else if (detail == ChosenImage)
            ApplyImageFrame(edit, element, m_frames->imageValues());
        break;
    case ChosenItem::Media:
        switch (detail) {
        case ChosenVideo:
            ApplyVideoFrame(edit, element, m_frames->mediaValues());
            break;
        case ChosenMusic:
            ApplyMusicFrame(edit, element, m_frames->mediaValues());
            break;
        case ChosenYouTube:
            ApplyYouTubeFrame(edit, element, m_frames->onlineMediaValues());
            break;
        case ChosenVimeo:
            ApplyVimeoFrame(edit, element, m_frames->onlineMediaValues());
            break;
        case ChosenSwf:
            ApplySwfFrame(edit, element, m_frames->swfValues());
            break;
        default:
            return;
        }
        break;
    case ChosenItem::Shape:
        ApplyShapeFrame(edit, element, m_frames->shapeValues());
        break;
    default:
        return;
    }
    session.MarkChanged();
    reloadFrame(element);
}

void ElementEditing::ElementChanged(LayerCommand command)
{
    if (!m_window)
        return;
    const int element = m_window->session().selected();
    if (element < 1)
        return;
    const int moved = ChangeElementLayer(m_adapter, element, int(command));
    if (moved == element)
        return;
    m_window->session().MarkChanged();
    // The movie answers with de_select, which selects the element at its new place and loads its frame.
    if (moved > 0)
        m_adapter.SendSelect(moved);
}

void ElementEditing::ShowActionEditor()
{
    if (!m_window)
        return;
    const core::TActionElem* element = actionElement(m_adapter, m_window->session().selected());
    if (element)
        RunActionEditor(*element->effmenter(), *element->action());
}

void ElementEditing::RunActionEditor(const core::Teffmenter& effect, const core::Taction& action)
{
    ui::ShowActionEditor(
        effect, action, 1, ReadActionStyles(m_elementsFolder),
        [this](TActionListfrm& form) {
            core::Teffmenter newEffect;
            core::Taction newAction;
            form.CopyResultTo(newEffect, newAction);
            ActionEdited(newEffect, newAction);
        },
        m_window);
}

void ElementEditing::ActionEdited(const core::Teffmenter& effect, const core::Taction& action)
{
    if (!m_window)
        return;
    const int element = m_window->session().selected();
    if (!actionElement(m_adapter, element))
        return;
    EditContext edit = context();
    pageeditor::ActionChanged(edit, element, effect, action, JoinActionValues(&action));
    m_window->session().MarkChanged();
    // SelectElement: the movie answers with de_select and the frame shows the new action.
    if (!m_adapter.SendSelect(element))
        reloadFrame(element);
}

bool ElementEditing::ShowTextEffectChooser(core::Ttxt& workingCopy) { return RunTextEffectChooser(workingCopy); }

bool ElementEditing::RunTextEffectChooser(core::Ttxt& workingCopy)
{
    return ui::ShowTextEffectChooser(workingCopy, m_window);
}

void ElementEditing::lockTool(EditorTool tool)
{
    PageEditorSession& session = m_window->session();
    if (session.lockedTool() != tool)
        session.PressTool(tool);
}

bool ElementEditing::applyNewStyle(EditorSheet sheet)
{
    PageEditorSession& session = m_window->session();
    const int element = session.selected();
    if (!m_frames || !m_adapter.openPage() || element < 1 || element >= m_adapter.openPage()->Count())
        return false;
    EditContext edit = context();
    switch (sheet) {
    case EditorSheet::Bubbles:
    case EditorSheet::DynamicTXT:
        applyText(element, true);
        break;
    case EditorSheet::Shape:
        ApplyShapeFrame(edit, element, m_frames->shapeValues(), true);
        break;
    case EditorSheet::Gallery:
        ApplyGalleryFrame(edit, element, m_frames->galleryValues(), true);
        break;
    case EditorSheet::Video:
        ApplyVideoFrame(edit, element, m_frames->mediaValues(), true);
        break;
    case EditorSheet::Sound:
        ApplyMusicFrame(edit, element, m_frames->mediaValues(), true);
        break;
    case EditorSheet::Image:
        ApplyImageFrame(edit, element, m_frames->imageValues(), true);
        break;
    default:
        return false;
    }
    session.MarkChanged();
    reloadFrame(element);
    return true;
}

void ElementEditing::StyleChosen(int pickerKind, const QString& pick)
{
    if (!m_window)
        return;
    const EditorSheet shown = m_window->shownSheet();
    const bool tools = shown == EditorSheet::Insert;
    switch (pickerKind) {
    case pkBubble:
        BubbleStyle = pick;
        if (tools)
            lockTool(EditorTool::Bubbles);
        else if (shown == EditorSheet::Bubbles)
            applyNewStyle(shown);
        break;
    case pkShape:
        ShapeStyle = pick;
        if (tools)
            lockTool(EditorTool::Shape);
        else if (shown == EditorSheet::Shape)
            applyNewStyle(shown);
        break;
    case pkDynamicText:
        DynamicTextStyle = pick;
        if (tools)
            lockTool(EditorTool::DynamicTXT);
        else if (shown == EditorSheet::DynamicTXT)
            applyNewStyle(shown);
        break;
    case pkGallery:
        GalleryStyle = pick;
        if (shown == EditorSheet::Gallery)
            applyNewStyle(shown);
        else
            lockTool(EditorTool::Gallery);
        break;
    case pkVideoSkin:
        VideoSkin = pick;
        if (shown == EditorSheet::Video)
            applyNewStyle(shown);
        break;
    case pkSoundSkin:
        SoundSkin = pick;
        if (shown == EditorSheet::Sound)
            applyNewStyle(shown);
        break;
    case pkImageMask:
        ImageMask = pick;
        if (shown == EditorSheet::Image)
            applyNewStyle(shown);
        ImageMask.clear();
        break;
    case pkStockImage:
        // Locking a tool clears the stock picks: the pick is stored after.
        if (tools)
            lockTool(EditorTool::Image);
        StockImagePath = pick;
        break;
    case pkStockSwf:
        if (tools)
            lockTool(EditorTool::SWF);
        StockSwfPath = pick;
        break;
    default:
        break;
    }
}

} // namespace pageeditor::ui

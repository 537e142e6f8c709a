// What the frames, the pickers and the click-action editor ask of the window: each change goes to the
// selected element (or the open page) through its applier, and the frame shows the result.
#include "pageeditor/ui/elementediting.h"

#include "core/book/action.h"
#include "core/book/baseelem.h"
#include "core/book/effects.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "pageeditor/pageeditconfig.h"
#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/resourcefiles.h"
#include "pageeditor/ui/actioneditor/actionlistfrm.h"
#include "pageeditor/ui/elementframes.h"
#include "pageeditor/ui/pageeditorfrm.h"
#include "pageeditor/ui/pickers/listfrm.h"
#include "pageeditor/ui/texteffect/txteffectfrm.h"

#include <iterator>

namespace pageeditor::ui {

namespace {

// Null without an open page, for an index outside 1 to Count() - 1, and for an element that is not
// a TActionElem, so one test by the caller covers all three.
core::TActionElem* actionElement(PageEditorAdapter& adapter, int index)
{
    core::Tpage* page = adapter.openPage();
    if (!page || index < 1 || index >= page->Count())
        return nullptr;
    return dynamic_cast<core::TActionElem*>(page->GetElement(index));
}

} // namespace

// Hands the applier both the shown values and the frame's working copy. m_frames is used
// unchecked, so callers test it first, as ItemChosen and applyNewStyle do.
void ElementEditing::applyText(int element, bool newStyle)
{
    EditContext edit = context();
    ApplyTextFrame(edit, element, m_frames->textValues(), m_frames->workingCopy(), newStyle);
}

// The meaning of detail depends on item, because the ChosenDetail values overlap: 0 is ChosenVideo
// for Media, ChosenImage for ImageOrGallery and ChosenTextApply for PlainText. An element change
// ends with MarkChanged and a reload of the frame; an unknown item or media detail returns before
// both.
void ElementEditing::ItemChosen(ChosenItem item, int detail)
{
    if (!m_window || !m_frames || !m_adapter.openPage())
        return;
    PageEditorSession& session = m_window->session();
    const int element = session.selected();
    EditContext edit = context();
    // The page is handled before the element index is checked, since it needs no selection.
    if (item == ChosenItem::Page) {
        const bool reopen = ApplyPageFrame(edit, m_frames->pageValues());
        session.MarkChanged();
        // A landscape change, or an applier that returns true, opens the page again. Otherwise the
        // background and the frame are refreshed in place.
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
        // Sent for both text details, and after applyText, so the effect starts once the new
        // values are applied.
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
    // The same index back means the element did not move, for example 3 returned for element 3,
    // and the session stays unmarked.
    if (moved == element)
        return;
    m_window->session().MarkChanged();
    // The movie answers with de_select, which selects the element at its new place and loads its frame.
    if (moved > 0)
        m_adapter.SendSelect(moved);
}

// The editor gets the element's effect and action as const references; a change comes back only
// through ActionEdited.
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
    // Without a configuration the folders keep their default-constructed state.
    TActionFolders folders;
    if (TPageEditConfig* config = GlobalPageEditConfig())
        folders = { &config->ActionSWF, &config->ActionVideo, &config->ActionAudio, &config->ActionGAL };
    // Qualified with ui because the member of the same name hides the free function. The callback
    // has the form copy its result into two local objects and passes those to ActionEdited.
    ui::ShowActionEditor(
        effect, action, 1, ReadActionStyles(m_elementsFolder),
        [this](TActionListfrm& form) {
            core::Teffmenter newEffect;
            core::Taction newAction;
            form.CopyResultTo(newEffect, newAction);
            ActionEdited(newEffect, newAction);
        },
        m_window, folders);
}

void ElementEditing::ActionEdited(const core::Teffmenter& effect, const core::Taction& action)
{
    if (!m_window)
        return;
    // The selection is read and checked again here, so the result goes to the element selected at
    // this moment, and is dropped if that one cannot carry an action.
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

// A tool that is already locked is left alone, so a second pick for it does not press it again.
// Needs m_window, which StyleChosen has tested.
void ElementEditing::lockTool(EditorTool tool)
{
    PageEditorSession& session = m_window->session();
    if (session.lockedTool() != tool)
        session.PressTool(tool);
}

// Does for a picked style what ItemChosen does for an edited frame, but goes by the sheet and
// passes true as the appliers' last argument. Sheets not listed, such as Insert, return false with
// nothing applied or marked.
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

// What a pick does depends on the sheet showing. A bubble pick locks the Bubbles tool on the
// Insert sheet, restyles the selection on the Bubbles sheet, and is only stored on the Image
// sheet. A gallery pick would lock its tool on the Image sheet too, because its row sets
// lockOnAnySheet.
void ElementEditing::StyleChosen(int pickerKind, const QString& pick)
{
    // Per picker kind: its global, the tool it locks and where (Insert sheet only, or any sheet but its own),
    // and the sheet on which it restyles the selection.
    struct Reaction {
        QString* global;
        EditorTool tool;
        bool lockOnAnySheet;
        EditorSheet applyOn;
    };
    // The row number is the picker kind, so the rows must follow the order of the pk constants; a
    // kind past the last row is refused below.
    static const Reaction kReactions[] = {
        { &BubbleStyle, EditorTool::Bubbles, false, EditorSheet::Bubbles },
        { &ShapeStyle, EditorTool::Shape, false, EditorSheet::Shape },
        { &DynamicTextStyle, EditorTool::DynamicTXT, false, EditorSheet::DynamicTXT },
        { &GalleryStyle, EditorTool::Gallery, true, EditorSheet::Gallery },
        { &VideoSkin, EditorTool::None, false, EditorSheet::Video },
        { &SoundSkin, EditorTool::None, false, EditorSheet::Sound },
        { &ImageMask, EditorTool::None, false, EditorSheet::Image },
        { &StockImagePath, EditorTool::Image, false, EditorSheet::Insert },
        { &StockSwfPath, EditorTool::SWF, false, EditorSheet::Insert },
    };
    if (!m_window || pickerKind < 0 || pickerKind >= int(std::size(kReactions)))
        return;
    const Reaction& reaction = kReactions[pickerKind];
    const EditorSheet shown = m_window->shownSheet();
    // Insert in applyOn marks a stock picker, which has no selection to restyle: its pick can only
    // be stored and lock a tool.
    const bool apply = reaction.applyOn != EditorSheet::Insert && shown == reaction.applyOn;
    // Locking a tool clears the stock picks: the pick is stored after.
    if (!apply && reaction.tool != EditorTool::None && (reaction.lockOnAnySheet || shown == EditorSheet::Insert))
        lockTool(reaction.tool);
    *reaction.global = pick;
    // applyNewStyle is not given the pick, so the global has to be set before this call.
    if (apply)
        applyNewStyle(shown);
    // The mask is applied to the selection only, never kept for the next picture.
    if (pickerKind == pkImageMask)
        ImageMask.clear();
}

} // namespace pageeditor::ui

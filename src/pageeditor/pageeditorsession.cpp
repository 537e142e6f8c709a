/*
 * Runs the editing of one book: loads a page into a Flash movie, turns the movie's notifications
 * into changes of the page, and tells the view and the extensions what to refresh. SetBook has to
 * come before a page is opened. OpenPage only starts a load; the movie's de_xmlcomplete finishes
 * it in pageLoaded, and until then m_pageReady is false and other notifications are dropped.
 * Selection is usually a round trip: the session asks the movie, and its de_select answer updates
 * m_selected, the sheet and the frames.
 */
#include "pageeditor/pageeditorsession.h"

#include "core/book/book.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "core/flashparams.h"
#include "core/orllog.h"
#include "core/rounding.h"
#include "pageeditor/pageeditoradapter.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/pageindex.h"
#include "platform/swf/swfmovie.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace pageeditor {

namespace {

const QString kNoMovie = QStringLiteral("None.swf");
const QString kRole = QStringLiteral("pageeditor");

// The work-folder movie with the page's stage, written when it is missing or its stage is stale.
bool ensureMovie(const PageMovieChoice& choice)
{
    const platform::swf::SwfInfo info = platform::swf::InspectSwf(choice.movie);
    if (info.valid && info.stage == choice.stage && info.role == kRole)
        return true;
    return platform::swf::WriteRoleMovie(choice.movie, choice.stage, kRole);
}

EditorSheet sheetOf(const core::TBaseElem* element)
{
    if (!element)
        return EditorSheet::Insert;
    if (element->Is<core::Tdytxt>())
        return EditorSheet::DynamicTXT;
    if (element->Is<core::Tbutxt>())
        return EditorSheet::Bubbles;
    if (element->Is<core::Ttxt>())
        return EditorSheet::TXT;
    if (const auto* image = dynamic_cast<const core::Timg*>(element))
        return image->filetype() == 1 ? EditorSheet::SWF
            : image->filetype() == 2  ? EditorSheet::YouTube
                                      : EditorSheet::Image;
    if (element->Is<core::Tgal>())
        return EditorSheet::Gallery;
    if (element->Is<core::Tvim>())
        return EditorSheet::Vimeo;
    if (element->Is<core::Tvid>())
        return EditorSheet::Video;
    if (element->Is<core::Tsnds>())
        return EditorSheet::Sound;
    if (element->Is<core::Tarea>())
        return EditorSheet::Shape;
    return EditorSheet::Insert;
}

// A number from the movie ("." decimals whatever the locale); false for text or a non-finite value.
bool readNumber(const QString& text, double& value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

// Accepts only whole numbers from -1e6 to 1e6, which also keeps the int conversion in range. "3.0"
// gives 3, while "2.5" gives false and leaves `index` as it was.
bool readIndex(const QString& text, int& index)
{
    double value = 0;
    if (!readNumber(text, value) || value != std::floor(value) || std::abs(value) > 1e6)
        return false;
    index = int(value);
    return true;
}

// The inner clamp bounds the value before rounding, the outer one applies the caller's limits
// afterwards. With limits 1 and 5000, 0.2 rounds to 0 and comes back as 1.
int roundedIn(double value, int low, int high)
{
    return int(std::clamp<qint64>(core::RoundHalfEven(std::clamp(value, -1e9, 1e9)), low, high));
}

} // namespace

PageEditorSession::PageEditorSession(PageEditorAdapter& adapter, PageEditorView& view, PageEditorExtensions& extensions)
    : m_adapter(adapter)
    , m_view(view)
    , m_extensions(extensions)
{
}

PageEditorSession::~PageEditorSession() { Close(); }

void PageEditorSession::SetBook(core::TBookEx* book, const QString& workFolder, int globalPage)
{
    m_book = book;
    m_adapter.SetBook(book);
    SetPageEditorWorkFolder(workFolder);
    if (!PageEditorWorkFolder.isEmpty())
        QDir().mkpath(PageEditorWorkFolder);
    m_adapter.undo().ClearUndoHistory();
    m_adapter.undo().SetUndoWindow([this] { updateUndoButtons(); });
    // max(0, ...) keeps the upper bound from becoming -1 for a book without pages, since
    // std::clamp needs low <= high. Only the number is stored; no page is opened yet.
    m_current = book ? std::clamp(globalPage, 0, std::max(0, TotalPageCount(*book) - 1)) : 0;
    m_bookChanged = false;
}

// m_book marks an open session, so the destructor's call does nothing after an explicit Close, and
// HandleFlashCall ignores notifications that arrive later.
void PageEditorSession::Close()
{
    if (!m_book)
        return;
    // The callback goes first, so that clearing the history cannot call back into a session that
    // is closing.
    m_adapter.undo().SetUndoWindow({});
    m_adapter.undo().ClearUndoHistory();
    m_adapter.BindPageFlash(nullptr);
    m_book = nullptr;
    m_pageReady = false;
    m_dragCopy.reset();
}

int PageEditorSession::chapter() const { return m_adapter.chapter(); }
int PageEditorSession::page() const { return m_adapter.page(); }

bool PageEditorSession::isOpen(int chapter, int page) const
{
    return chapter == m_adapter.chapter() && page == m_adapter.page();
}

// m_current and the view move to the new page before the load, so they stay there even if OpenPage
// fails. `sync` is false because PageChanged has already been sent.
bool PageEditorSession::OpenGlobalPage(int globalIndex)
{
    int ch = -1;
    int pg = -1;
    if (!m_book || !SplitGlobalPageIndex(*m_book, globalIndex, ch, pg))
        return false;
    unselectElement();
    m_current = globalIndex;
    m_view.PageChanged(m_current);
    return OpenPage(ch, pg, -1, false);
}

// Resets the state of the previous page, then asks the chosen movie to load the new one. True
// means that the load was accepted, not that the page is built.
bool PageEditorSession::OpenPage(int chapter, int page, int elementToSelect, bool sync)
{
    const core::Tpage* target = m_book ? m_adapter.pageAt(chapter, page) : nullptr;
    if (!target) {
        core::WriteLog(QStringLiteral("Page editor: no page %1 in chapter %2").arg(page).arg(chapter));
        return false;
    }
    m_adapter.SetPageMovie(kNoMovie);
    const PageMovieChoice choice = ChoosePageMovie(*m_book, chapter, page, PageEditorWorkFolder);
    CanvasWidth = choice.stage.width();
    CanvasHeight = choice.stage.height();
    m_view.SetCanvasEnabled(false);
    m_pageReady = false;
    // A drag left unfinished on the previous page must not lend its copy to the first drag on this
    // one.
    m_dragCopied = false;
    m_selected = -1;
    m_view.SetUndoButtons(false, false);
    UnlockTools();
    m_view.SetCanvasBackground(target->bgcolor());
    m_view.LayoutCanvas();
    QString error;
    if (!ensureMovie(choice))
        error = QStringLiteral("it cannot be written");
    if (!error.isEmpty() || !m_adapter.SendLoadXml(choice.movie, chapter, page, &error)) {
        core::WriteLog(QStringLiteral("Page editor: movie %1 cannot be loaded: %2").arg(choice.movie, error));
        m_view.ShowMessage(QStringLiteral("The page editor movie %1 cannot be loaded: %2")
                               .arg(QFileInfo(choice.movie).fileName(), error),
            true);
        return false;
    }
    if (sync) {
        m_current = GlobalPageIndex(*m_book, chapter, page);
        m_view.PageChanged(m_current);
        if (elementToSelect != 0)
            m_view.SelectionChanged(-1);
    }
    // Kept as a request until pageLoaded reads it: -1 selects nothing, 0 shows the page sheet, and
    // a higher number is the element to select.
    m_selected = elementToSelect;
    return true;
}

// de_xmlcomplete is taken only while the page is not ready, so a repeated one does not run
// pageLoaded again. Once the page is ready, a name that matches no branch is ignored without a log
// line.
void PageEditorSession::HandleFlashCall(const QString& request)
{
    if (!m_book)
        return; // the editor is gone
    const core::TFlashParamParser parser(request);
    const QString name = parser.GetFunctionName();
    if (name == QLatin1String("de_xmlcomplete")) {
        if (!m_pageReady && m_adapter.openPage())
            pageLoaded();
        return;
    }
    if (!m_pageReady) {
        core::WriteLog(QStringLiteral("Page editor: %1 before the page was built, dropped").arg(name));
        return;
    }
    int index = -1;
    if (name == QLatin1String("de_select")) {
        // Zero and negative indexes are accepted and mean that nothing is selected; a positive one
        // must name an element of the open page.
        if (readIndex(parser.Argument(0), index) && (index <= 0 || validElement(index)))
            selectElement(index);
        else
            core::WriteLog(QStringLiteral("Page editor: de_select of a bad index %1").arg(parser.Argument(0)));
    } else if (name == QLatin1String("de_modify") || name == QLatin1String("de_resized")) {
        modifyElement(parser.Arguments(), name == QLatin1String("de_resized"));
    } else if (name == QLatin1String("de_txtmodify")) {
        if (readIndex(parser.Argument(0), index) && index != -1)
            textEdited(index, parser.Argument(1));
    } else if (name == QLatin1String("de_dclick")) {
        if (readIndex(parser.Argument(0), index) && validElement(index)) {
            m_selected = index;
            m_extensions.EditElement(index);
        }
    } else if (name == QLatin1String("de_unselect")) {
        unselectElement();
    } else if (name == QLatin1String("de_mouseup")) {
        double v[4];
        bool ok = true;
        // All four numbers must parse or nothing is inserted. Width and height are held to at
        // least 1, so 0 by 0 becomes 1 by 1.
        for (int i = 0; i < 4; ++i)
            ok = ok && readNumber(parser.Argument(i), v[i]);
        if (ok)
            insertWithTool(QRect(roundedIn(v[0], -20000, 20000), roundedIn(v[1], -20000, 20000),
                roundedIn(v[2], 1, 20000), roundedIn(v[3], 1, 20000)));
        // Comes after the insertion because it clears m_locked and the stock paths that
        // insertWithTool reads. It runs for bad numbers too, so the tool is released either way.
        UnlockTools();
    }
}

void PageEditorSession::pageLoaded()
{
    m_view.SetCanvasEnabled(true);
    updateUndoButtons();
    // Set before SendSelect, because a de_select that arrives while this is false would be
    // dropped.
    m_pageReady = true;
    m_extensions.LoadPageFrame();
    // A page opened for no element keeps the sheet the user had (the Insert tools after a page change).
    if (m_selected == -1)
        return;
    if (m_selected <= 0 || !validElement(m_selected)) {
        m_selected = -1;
        m_view.ShowSheet(EditorSheet::Page);
        m_view.SelectionChanged(-1);
    } else if (!m_adapter.SendSelect(m_selected)) {
        m_selected = -1;
    }
}

// Index 0 is refused: with a Count() of 4 the valid indexes are 1, 2 and 3. True also proves that
// a page is open, so callers can use openPage() without a null test.
bool PageEditorSession::validElement(int index) const
{
    const core::Tpage* page = m_adapter.openPage();
    return page && index >= 1 && index < page->Count();
}

void PageEditorSession::selectElement(int index)
{
    if (index <= 0) {
        m_selected = -1;
        m_view.ShowSheet(EditorSheet::Insert);
        m_extensions.LoadPageFrame();
        m_view.SelectionChanged(-1);
        return;
    }
    m_selected = index;
    m_extensions.LoadElementFrame(index);
    m_view.ShowSheet(sheetOf(m_adapter.openPage()->GetElement(index)));
    m_view.SelectionChanged(index);
}

void PageEditorSession::unselectElement()
{
    m_selected = -1;
    m_view.ShowSheet(EditorSheet::Insert);
    m_view.SelectionChanged(-1);
}

// Changes the element in m_selected; the index in the arguments is not read. Values 1 to 5 are
// left, top, width, height and rotation, 7 and 8 the scales. Each call updates the element, but
// only the closing de_resized records undo data and marks the book changed.
void PageEditorSession::modifyElement(const QStringList& args, bool ended)
{
    if (!validElement(m_selected))
        return;
    double v[9] = {};
    // All five are parsed before anything is written, so a bad one leaves the element as it was. A
    // missing one counts as bad, since QStringList::value gives an empty string past the end.
    for (int i : { 1, 2, 3, 4, 5 }) {
        if (!readNumber(args.value(i), v[i])) {
            core::WriteLog(QStringLiteral("Page editor: a move with a bad value %1 ignored").arg(args.value(i)));
            return;
        }
    }
    for (int i : { 7, 8 }) {
        if (!readNumber(args.value(i), v[i]) || v[i] == 0)
            v[i] = 1;
    }
    core::Tpage* page = m_adapter.openPage();
    // The page as it was before this drag: the first notification of a drag copies it.
    if (!m_dragCopied) {
        m_dragCopy = ClonePage(*page);
        m_dragCopied = true;
    }
    core::TBaseElem* element = page->GetElement(m_selected);
    element->Setleft(roundedIn(v[1], -5000, 5000));
    element->Settop(roundedIn(v[2], -5000, 5000));
    element->Setwidth(roundedIn(v[3], 1, 5000));
    element->Setheight(roundedIn(v[4], 1, 5000));
    // fmod keeps the sign and drops full turns: 725 becomes 5 and -450 becomes -90.
    element->Setrotation(int(core::RoundHalfEven(std::fmod(v[5], 360.0))));
    element->SetscaleX(v[7]);
    element->SetscaleY(v[8]);
    if (ended) {
        if (m_adapter.recordUndo()) {
            // The copy from before the drag is saved first, then the page as it is now, so a drag
            // of many de_modify calls makes one step.
            m_adapter.undo().SavePageSnapshot(*m_dragCopy, chapter(), this->page());
            m_adapter.undo().SaveUndoStep(
                *page, UndoKind::Properties, chapter(), QString(), 0, m_selected, this->page());
        }
        m_dragCopied = false;
        m_bookChanged = true;
        updateUndoButtons();
    }
    m_extensions.LoadElementFrame(m_selected);
}

void PageEditorSession::textEdited(int index, const QString& text)
{
    core::Tpage* page = m_adapter.openPage();
    auto* element = validElement(index) ? dynamic_cast<core::Ttxt*>(page->GetElement(index)) : nullptr;
    if (!element) {
        core::WriteLog(QStringLiteral("Page editor: text of a bad element %1 ignored").arg(index));
        return;
    }
    // The snapshot has to come before Setcontent and the undo step after it, or the old text would
    // be missing from the history.
    if (m_adapter.recordUndo())
        m_adapter.undo().SavePageSnapshot(*page, chapter(), this->page());
    element->Setcontent(text);
    if (m_adapter.recordUndo())
        m_adapter.undo().SaveUndoStep(*page, UndoKind::Properties, chapter(), QString(), 0, index, this->page());
    m_bookChanged = true;
    updateUndoButtons();
    m_extensions.LoadElementFrame(index);
}

void PageEditorSession::CanvasMouseDown(int x, int y, int controlWidth, int controlHeight)
{
    if (m_locked == EditorTool::None || controlWidth <= 0 || controlHeight <= 0)
        return;
    QString error;
    // Scales from the control to the stage: x = 150 in a control 300 wide over a stage 600 wide
    // becomes 300.
    if (!m_adapter.SendMouseDown(x * CanvasWidth / controlWidth, y * CanvasHeight / controlHeight, &error))
        core::WriteLog(QStringLiteral("Page editor: as_mousedown failed: %1").arg(error));
}

void PageEditorSession::DeleteSelected()
{
    if (!m_pageReady || m_selected <= 0 || (m_textEditing && m_textEditing()))
        return;
    const int index = m_selected;
    if (m_adapter.SendDelete(index)) {
        m_bookChanged = true;
        m_extensions.ElementDeleted(index);
        m_view.ElementListChanged(ElementListChange::Deleted, index);
    }
    // Nothing stays selected: a second Delete must not hit the element that moved into this index.
    unselectElement();
    updateUndoButtons();
}

// The lock is read before UnlockTools resets it: pressing the locked tool leaves none locked,
// pressing another switches to it. UnlockTools also empties the stock paths, so a path set before
// the press is lost.
void PageEditorSession::PressTool(EditorTool tool)
{
    const bool wasLocked = m_locked == tool;
    UnlockTools();
    if (!wasLocked && tool != EditorTool::None) {
        m_locked = tool;
        m_view.ToolsChanged(m_locked);
    }
}

void PageEditorSession::UnlockTools()
{
    StockImagePath.clear();
    StockSwfPath.clear();
    m_locked = EditorTool::None;
    m_view.ToolsChanged(m_locked);
}

// Second half of the screenshot tool, after insertWithTool has started the capture. A result of
// zero or less means that nothing was inserted, and then nothing is marked or reported.
int PageEditorSession::InsertScreenshot(const QString& path, const QRect& rect)
{
    const int index = m_adapter.AddImageElement({ rect.left(), rect.top(), rect.width(), rect.height() }, 0, path);
    if (index > 0) {
        m_bookChanged = true;
        m_extensions.ElementInserted(index);
        m_view.ElementListChanged(ElementListChange::Appended, index);
        updateUndoButtons();
        selectInserted(index);
    }
    return index;
}

// Without an existing stock file, the Image and SWF tools go on to InsertWithDialog. The
// screenshot and dialog branches leave `index` at -1, so the last block serves only shapes and
// stock files.
void PageEditorSession::insertWithTool(const QRect& rect)
{
    const EditorTool tool = m_locked;
    const ElementBox box { rect.left(), rect.top(), rect.width(), rect.height() };
    int index = -1;
    QString error;
    if (tool == EditorTool::Shape) {
        index = m_adapter.AddShapeElement(box, NewShapeValues(ShapeStyle), &error);
    } else if (tool == EditorTool::Image && QFileInfo::exists(StockImagePath)) {
        index = m_adapter.AddImageElement(box, 0, StockImagePath, &error);
    } else if (tool == EditorTool::SWF && QFileInfo::exists(StockSwfPath)) {
        index = m_adapter.AddImageElement(box, 1, StockSwfPath, &error);
    } else if (tool == EditorTool::Screenshot) {
        m_view.StartScreenshot(rect);
    } else if (tool != EditorTool::None && m_extensions.InsertWithDialog(tool, rect)) {
        m_bookChanged = true;
        // The inserters append.
        if (const core::Tpage* open = m_adapter.openPage()) {
            m_view.ElementListChanged(ElementListChange::Appended, open->Count() - 1);
            selectInserted(open->Count() - 1);
        }
    }
    if (!error.isEmpty())
        core::WriteLog(QStringLiteral("Page editor: insertion failed: %1").arg(error));
    if (index > 0) {
        m_bookChanged = true;
        m_extensions.ElementInserted(index);
        m_view.ElementListChanged(ElementListChange::Appended, index);
        updateUndoButtons();
        selectInserted(index);
    }
}

// The outline selects a new element's node: the canvas and the frames follow, or the element selected
// before would keep its handles beside the new one.
void PageEditorSession::selectInserted(int index) { SelectFromOutline(index); }

// After a successful SendSelect, m_selected changes only when de_select comes back. An element
// that is already selected or not valid is ignored.
void PageEditorSession::SelectFromOutline(int element)
{
    if (element == m_selected || !validElement(element))
        return;
    if (!m_pageReady) {
        m_selected = element; // selected once the page is built
        return;
    }
    if (m_adapter.SendSelect(element))
        return; // the movie answers with de_select
    QString error;
    if (!m_adapter.SendUnselect(&error))
        core::WriteLog(QStringLiteral("Page editor: as_unselect failed: %1").arg(error));
    m_selected = element;
    m_view.ShowSheet(EditorSheet::Insert);
}

bool PageEditorSession::canUndo() const { return m_book && m_adapter.undo().CanUndoStep(); }
bool PageEditorSession::canRedo() const { return m_book && m_adapter.undo().CanRedoStep(); }

void PageEditorSession::updateUndoButtons() { m_view.SetUndoButtons(canUndo(), canRedo()); }

} // namespace pageeditor

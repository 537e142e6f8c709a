/*
 * Edits the open page in the book model, asks the movie to make the same change and, while
 * recording is on, stores a step with the undo keeper. SendLoadXml chooses the chapter and page;
 * openPage looks that pair up again on each call, so adding, moving and deleting fail until a page
 * has been chosen. The public Add methods fill in an element and pass it to addElement, which
 * appends, sends and records it. Replay uses ReinsertElement, SendDelete and SendMove under a
 * RecordPause, so that the last two record nothing. All requests reach the movie through
 * SendRequest.
 */
#include "pageeditor/pageeditoradapter.h"

#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/book/playlist.h"
#include "core/book/textelems.h"
#include "core/colorutils.h"
#include "core/flashparams.h"
#include "core/model/modelerror.h"
#include "core/orllog.h"
#include "pageeditor/pagemovie.h"
#include "pageeditor/pageeditorutils.h"
#include "pageeditor/resourcefiles.h"

namespace pageeditor {

namespace {

// Builds a fresh C and assigns the element to it, so the caller owns an independent copy. C must
// match the element's class: CloneElementForRequest checks that before it picks the instance.
template <class C> ElementRequest cloneAs(const core::TBaseElem& element, const char* request)
{
    auto copy = std::make_unique<C>();
    copy->AssignFrom(element);
    // Done after AssignFrom, so the copy ends up with no change handler whatever the assignment
    // did.
    copy->SetOnChange({});
    // Elements without an action fail these casts and keep just what AssignFrom copied.
    const auto* source = dynamic_cast<const core::TActionElem*>(&element);
    auto* target = dynamic_cast<core::TActionElem*>(copy.get());
    if (source && target) {
        // Assignment leaves the working values behind.
        core::Taction& to = *target->action();
        const core::Taction& from = *source->action();
        to.SetMusic(from.Music());
        to.SetVideo(from.Video());
        to.SetSWF(from.SWF());
        to.SetGallery(from.Gallery());
        to.SetGalleryFile(from.GalleryFile());
        to.SetMusicGUI(from.MusicGUI());
        to.SetMusicXML(from.MusicXML());
        to.SetVideoGUI(from.VideoGUI());
    }
    return { std::move(copy), QString::fromLatin1(request) };
}

void setBox(core::TBaseElem& element, const ElementBox& box)
{
    element.Setleft(box.left);
    element.Settop(box.top);
    element.Setwidth(box.width);
    element.Setheight(box.height);
}

// Fills the fields shared by plain, dynamic and bubble text. With convertColour the colour goes
// from window order to RGB, so 0x8A5D38 is stored as 0x385D8A; without it the value is stored as
// given.
void setText(core::Ttxt& text, const TextValues& values, bool convertColour)
{
    // A negative size becomes 0; cast directly to quint32, -1 would turn into 4294967295.
    text.Setsize(quint32(std::max(values.size, 0)));
    text.Setbold(values.bold);
    text.Setitalic(values.italic);
    text.Setunderline(values.underline);
    text.Setselectable(values.selectable);
    text.Setcolor(convertColour ? qint64(core::BgrToRgb(quint32(values.color))) : values.color);
    text.Setfont(values.font);
    text.Setcontent(values.content);
    text.Setalign(values.align);
}

// Builds a request with the element's XML as first argument and, for an index of 0 or more, the
// index as second. The default -1 leaves the second argument out, which is how an element is
// appended.
QString request(const QString& name, const QString& xml, int index = -1)
{
    core::TFlashParamMerger merger(name);
    merger.AddString(xml);
    if (index >= 0)
        merger.AddNumber(QString::number(index));
    return merger.GetXml();
}

} // namespace

// Both colours are in window order, as AddShapeElement converts them: the fill 0xBD814F reaches
// the element as 0x4F81BD.
ShapeValues NewShapeValues(const QString& movie)
{
    ShapeValues values;
    values.movie = movie;
    values.bordercolor = 0x8A5D38;
    values.borderside = 4;
    values.borderalpha = 1.0;
    values.color = 0xBD814F;
    values.alpha = 1.0;
    return values;
}

// Tbutxt and Tdytxt are also Ttxt (setText accepts all three), so they are tested before it; the
// other way round, a test that accepts derived classes would turn a bubble into plain text. A
// class not listed gives a null copy and an empty request, which both reinsert methods check for.
ElementRequest CloneElementForRequest(const core::TBaseElem& element)
{
    if (element.Is<core::Tbutxt>())
        return cloneAs<core::Tbutxt>(element, "as_addbutxt");
    if (element.Is<core::Tdytxt>())
        return cloneAs<core::Tdytxt>(element, "as_adddytxt");
    if (element.Is<core::Ttxt>())
        return cloneAs<core::Ttxt>(element, "as_addtxt");
    if (element.Is<core::Timg>())
        return cloneAs<core::Timg>(element, "as_addimage");
    if (element.Is<core::Tsnds>())
        return cloneAs<core::Tsnds>(element, "as_addsnds");
    if (element.Is<core::Tvim>())
        return cloneAs<core::Tvim>(element, "as_addvimeo");
    if (element.Is<core::Tvid>())
        return cloneAs<core::Tvid>(element, "as_addvid");
    if (element.Is<core::Tgal>())
        return cloneAs<core::Tgal>(element, "as_addgal");
    if (element.Is<core::Tarea>())
        return cloneAs<core::Tarea>(element, "as_addshape");
    return {};
}

PageEditorAdapter::PageEditorAdapter(UndoKeeper& undo)
    : m_undo(undo)
{
}

// Remembers the flag before clearing it, so pauses can nest: an inner one puts back false and only
// the outermost restores true.
PageEditorAdapter::RecordPause::RecordPause(PageEditorAdapter& adapter)
    : m_adapter(adapter)
    , m_previous(adapter.m_recordUndo)
{
    adapter.m_recordUndo = false;
}

PageEditorAdapter::RecordPause::~RecordPause() { m_adapter.m_recordUndo = m_previous; }

// Null when there is no book or either index is out of range, which includes the initial -1 for
// both.
core::Tpage* PageEditorAdapter::pageAt(int chapter, int page) const
{
    if (!m_book || chapter < 0 || chapter >= m_book->Count())
        return nullptr;
    const core::Tchapter* ch = m_book->GetChapter(chapter);
    return ch && page >= 0 && page < ch->Count() ? ch->GetPage(page) : nullptr;
}

core::Tpage* PageEditorAdapter::openPage() const { return pageAt(m_chapter, m_page); }

void PageEditorAdapter::SetPageMovie(const QString& path)
{
    if (m_movie)
        m_movie->SetMovie(path);
}

// Writes to `error` only on failure, and accepts null for it. Without a bound movie the request
// fails and nothing is called.
bool PageEditorAdapter::SendRequest(const QString& request, QString* error)
{
    if (!m_movie) {
        if (error)
            *error = QStringLiteral("no movie is bound");
        return false;
    }
    QString reason;
    const bool ok = m_movie->CallFunction(request, &reason);
    if (!ok && error)
        *error = reason;
    return ok;
}

// Loads the movie file first, then sends it the XML of the page.
bool PageEditorAdapter::SendLoadXml(const QString& movie, int chapter, int page, QString* error)
{
    SetPageMovie(movie);
    // Set before the page is looked up, and kept on failure. After a bad index openPage therefore
    // returns null, and later edits cannot land on the page that was open before.
    m_chapter = chapter;
    m_page = page;
    const core::Tpage* open = openPage();
    if (!open) {
        if (error)
            *error = QStringLiteral("no page %1 in chapter %2").arg(page).arg(chapter);
        return false;
    }
    return SendRequest(request(QStringLiteral("as_loadxml"), open->GetXml()), error);
}

void PageEditorAdapter::logSwallowed(const QString& request, const QString& error) const
{
    core::WriteLog(QStringLiteral("Page editor: %1 failed: %2").arg(request, error));
}

// Common path of the Add methods: snapshot, append to the model, ask the movie, record. The
// resource text goes into the undo step only and is not sent to the movie.
int PageEditorAdapter::addElement(std::unique_ptr<core::TBaseElem> element, const QString& word,
    const QString& requestName, const QString& resourceText, QString* error)
{
    core::Tpage* page = openPage();
    if (!page) {
        if (error)
            *error = QStringLiteral("no page is open");
        return -1;
    }
    // Taken before the page changes, since undoing a step needs an earlier state to go back to.
    if (m_recordUndo)
        m_undo.SavePageSnapshot(*page, m_chapter, m_page);
    // The number is the count before the append: on a page holding elements 0 to 3 a new text is
    // captioned "txt 4".
    element->Setcaption(word + QLatin1Char(' ') + QString::number(page->Count()));
    // The XML must be read here, because the next line gives the element away to the page.
    const QString xml = element->GetXml();
    const int index = page->AddElement(std::move(element));
    if (index < 0) {
        if (error)
            *error = QStringLiteral("the page does not take this element");
        return -1;
    }
    if (!SendRequest(request(requestName, xml), error)) {
        // The movie has no such element: the model must not have one either.
        page->Delete(index);
        return -1;
    }
    // Recorded only once the movie has accepted, so the step's page already holds the element and
    // redo can take it from there.
    if (m_recordUndo)
        m_undo.SaveUndoStep(*page, UndoKind::Add, m_chapter, resourceText, 0, index, m_page);
    return index;
}

int PageEditorAdapter::AddTextElement(const ElementBox& box, const TextValues& values, QString* error)
{
    auto text = std::make_unique<core::Ttxt>();
    setBox(*text, box);
    setText(*text, values, true);
    return addElement(std::move(text), QStringLiteral("txt"), QStringLiteral("as_addtxt"), {}, error);
}

// Unlike the other two text kinds this one passes the colour through unconverted, and it also
// fills the second content.
int PageEditorAdapter::AddDynamicTextElement(const ElementBox& box, const TextValues& values, QString* error)
{
    auto text = std::make_unique<core::Tdytxt>();
    setBox(*text, box);
    setText(*text, values, false);
    text->Setsrc(values.style);
    text->Setsrcorg(values.style);
    text->Setcontent2(values.content2);
    return addElement(std::move(text), QStringLiteral("dytxt"), QStringLiteral("as_adddytxt"), {}, error);
}

// The style movie goes into both src and srcorg; `content2` of the values is not used here.
int PageEditorAdapter::AddBubbleTextElement(const ElementBox& box, const TextValues& values, QString* error)
{
    auto text = std::make_unique<core::Tbutxt>();
    setBox(*text, box);
    setText(*text, values, true);
    text->Setsrc(values.style);
    text->Setsrcorg(values.style);
    return addElement(std::move(text), QStringLiteral("butxt"), QStringLiteral("as_addbutxt"), {}, error);
}

// The file type selects the caption word: 1 is SWF, 2 youtube, 3 flickr, and any other value
// counts as a plain image. Type 2 also sets the element's yt flag. The source is stored in a child
// Tsrc that the image takes over.
int PageEditorAdapter::AddImageElement(const ElementBox& box, int fileType, const QString& source, QString* error)
{
    auto image = std::make_unique<core::Timg>();
    setBox(*image, box);
    auto src = std::make_unique<core::Tsrc>();
    src->Setnodevalue(source);
    image->AddSrc(std::move(src));
    image->Setfiletype(fileType);
    image->Setyt(fileType == 2);
    const QString word = fileType == 1 ? QStringLiteral("SWF")
        : fileType == 2                ? QStringLiteral("youtube")
        : fileType == 3                ? QStringLiteral("flickr")
                                       : QStringLiteral("image");
    return addElement(std::move(image), word, QStringLiteral("as_addimage"), {}, error);
}

// The element holds the path of the gallery file, while the joined list is kept only as the undo
// step's text, from which writeResource can write the file again.
int PageEditorAdapter::AddGalleryElement(
    const ElementBox& box, const QString& style, const QString& galleryFile, const QString& joinedList, QString* error)
{
    auto gallery = std::make_unique<core::Tgal>();
    setBox(*gallery, box);
    gallery->Setsrc(style);
    gallery->Setsrcorg(style);
    gallery->Setxml(galleryFile);
    return addElement(std::move(gallery), QStringLiteral("gallery"), QStringLiteral("as_addgal"), joinedList, error);
}

// The playlist file supplies the skin and the only-when-active flag. The XML text passed in is not
// parsed here; it becomes the text of the undo step.
int PageEditorAdapter::AddPlaylistElement(
    const ElementBox& box, const QString& playlistFile, const QString& playlistXml, QString* error)
{
    auto sounds = std::make_unique<core::Tsnds>();
    setBox(*sounds, box);
    sounds->Setsrc(playlistFile);
    core::Tplaylist playlist;
    try {
        playlist.LoadFromFile(playlistFile);
        sounds->Setsrcorg(playlist.skin());
        sounds->Setonlywhenactive(playlist.onlywhenactive());
    } catch (const core::ModelError& e) {
        core::WriteLog(QStringLiteral("Page editor: cannot read %1: %2").arg(playlistFile, e.message()));
    }
    return addElement(std::move(sounds), QStringLiteral("Music"), QStringLiteral("as_addsnds"), playlistXml, error);
}

// The skin is stored twice, as gui and as srcorg.
int PageEditorAdapter::AddVideoElement(const ElementBox& box, const VideoValues& values, QString* error)
{
    auto video = std::make_unique<core::Tvid>();
    setBox(*video, box);
    video->Setsrc(values.src);
    video->Setrestart(values.restart);
    video->Setonlywhenactive(values.onlywhenactive);
    video->Setloop(values.loop);
    video->Setgui(values.skin);
    video->Setsrcorg(values.skin);
    video->Setautoplay(values.autoplay);
    return addElement(std::move(video), QStringLiteral("Video"), QStringLiteral("as_addvid"), {}, error);
}

int PageEditorAdapter::AddVimeoElement(const ElementBox& box, const QString& source, QString* error)
{
    auto vimeo = std::make_unique<core::Tvim>();
    setBox(*vimeo, box);
    vimeo->Setsrc(source);
    return addElement(std::move(vimeo), QStringLiteral("Vimeo"), QStringLiteral("as_addvimeo"), {}, error);
}

int PageEditorAdapter::AddShapeElement(const ElementBox& box, const ShapeValues& values, QString* error)
{
    auto shape = std::make_unique<core::Tarea>();
    setBox(*shape, box);
    shape->Setsrc(values.movie);
    shape->Setsrcorg(values.movie);
    shape->Setbordercolor(core::BgrToRgb(values.bordercolor));
    shape->Setborderside(values.borderside);
    shape->Setborderalpha(values.borderalpha);
    shape->Setcolor(core::BgrToRgb(values.color));
    shape->Setalpha(values.alpha);
    return addElement(std::move(shape), QStringLiteral("Shape"), QStringLiteral("as_addshape"), {}, error);
}

// Puts a copy of an element back into the open page and the movie, leaving the caller's element,
// often one held by the history, untouched. If the movie refuses, the model insertion is taken
// back.
bool PageEditorAdapter::ReinsertElement(const core::TBaseElem& element, int index, QString* error)
{
    core::Tpage* page = openPage();
    ElementRequest clone = CloneElementForRequest(element);
    if (!page || !clone.copy) {
        if (error)
            *error = page ? QStringLiteral("the movie cannot create this element") : QStringLiteral("no page is open");
        return false;
    }
    const QString xml = clone.copy->GetXml();
    // An index outside 1..last appends. With elements 0 to 4 on the page, index 4 inserts before
    // the last one, whereas 5, the place of a deleted last element, appends. The request then
    // carries no index, so movie and model agree.
    const bool append = index > page->Count() - 1 || index < 1;
    const int at = append ? page->AddElement(std::move(clone.copy)) : page->InsertElement(index, std::move(clone.copy));
    if (at < 0)
        return false;
    if (!SendRequest(request(clone.request, xml, append ? -1 : index), error)) {
        page->Delete(at);
        return false;
    }
    return true;
}

// The same position rule as ReinsertElement, for a page that is not open: the movie is not told,
// and the caller opens the page afterwards.
bool PageEditorAdapter::ReinsertElementInModel(const core::TBaseElem& element, int chapter, int index, int page)
{
    core::Tpage* target = pageAt(chapter, page);
    ElementRequest clone = CloneElementForRequest(element);
    if (!target || !clone.copy)
        return false;
    if (index > target->Count() - 1 || index < 1)
        return target->AddElement(std::move(clone.copy)) >= 0;
    return target->InsertElement(index, std::move(clone.copy)) >= 0;
}

// Index 0 is refused, so the page's first element, the one restorePageProperties treats as its
// image, cannot be deleted here. If the movie fails, that is only logged: the model deletion
// stands and the result is still true.
bool PageEditorAdapter::SendDelete(int index)
{
    core::Tpage* page = openPage();
    if (!page || index < 1 || index > page->Count() - 1)
        return false;
    if (m_recordUndo) {
        m_undo.SavePageSnapshot(*page, m_chapter, m_page);
        const auto* element = dynamic_cast<const core::TActionElem*>(page->GetItem(index));
        // Recorded before the deletion, unlike Add and Move, so the step's page still holds the
        // element for undo to reinsert. The action's working values are saved as text because the
        // page copy lacks them.
        m_undo.SaveUndoStep(*page, UndoKind::Delete, m_chapter, JoinActionValues(element ? element->action() : nullptr),
            0, index, m_page);
    }
    page->Delete(index);
    QString error;
    core::TFlashParamMerger merger(QStringLiteral("as_delete"));
    merger.AddNumber(QString::number(index));
    if (!SendRequest(merger.GetXml(), &error))
        logSwallowed(QStringLiteral("as_delete"), error);
    return true;
}

// No snapshot is taken here: the caller has already changed the model, so an earlier state has to
// be in the history by then.
void PageEditorAdapter::SendModify(
    const QString& elementXml, int index, const QString& resourceText, bool resourceChanged, const QString& beforeText)
{
    core::TFlashParamMerger merger(QStringLiteral("as_modify"));
    merger.AddString(elementXml);
    merger.AddNumber(QString::number(index));
    // The flag is sent only when true; otherwise the request has just two arguments.
    if (resourceChanged)
        merger.AddBoolean(true);
    if (m_recordUndo) {
        if (const core::Tpage* page = openPage()) {
            // The index is tested first, so a change to element 0 counts as page properties even
            // when it comes with a resource text.
            const UndoKind kind = index <= 0 ? UndoKind::PageProperties
                : !resourceText.isEmpty()    ? UndoKind::Resource
                                             : UndoKind::Properties;
            m_undo.SaveUndoStep(*page, kind, m_chapter, resourceText, 0, index, m_page, beforeText);
        }
    }
    QString error;
    if (!SendRequest(merger.GetXml(), &error))
        logSwallowed(QStringLiteral("as_modify"), error);
}

bool PageEditorAdapter::SendMouseDown(int x, int y, QString* error)
{
    core::TFlashParamMerger merger(QStringLiteral("as_mousedown"));
    merger.AddNumber(QString::number(x));
    merger.AddNumber(QString::number(y));
    return SendRequest(merger.GetXml(), error);
}

// Both positions must lie in 1..last, which keeps element 0 in its place. The model moves before
// the movie is asked, and a refusal does not move it back, so the step is recorded either way.
bool PageEditorAdapter::SendMove(int from, int to, QString* error)
{
    core::Tpage* page = openPage();
    if (!page || from < 1 || to < 1 || from >= page->Count() || to >= page->Count()) {
        if (error)
            *error = QStringLiteral("no element to move from %1 to %2").arg(from).arg(to);
        return false;
    }
    if (m_recordUndo)
        m_undo.SavePageSnapshot(*page, m_chapter, m_page);
    page->Move(from, to);
    core::TFlashParamMerger merger(QStringLiteral("as_move"));
    merger.AddNumber(QString::number(from));
    merger.AddNumber(QString::number(to));
    const bool ok = SendRequest(merger.GetXml(), error);
    if (m_recordUndo)
        m_undo.SaveUndoStep(*page, UndoKind::Move, m_chapter, QString(), to, from, m_page);
    return ok;
}

// Failure shows only in the result; the reason is dropped.
bool PageEditorAdapter::SendSelect(int index)
{
    core::TFlashParamMerger merger(QStringLiteral("as_select"));
    merger.AddNumber(QString::number(index));
    return SendRequest(merger.GetXml());
}

void PageEditorAdapter::SendStartEffect(int index)
{
    core::TFlashParamMerger merger(QStringLiteral("as_starteffect"));
    merger.AddNumber(QString::number(index));
    QString error;
    if (!SendRequest(merger.GetXml(), &error))
        logSwallowed(QStringLiteral("as_starteffect"), error);
}

bool PageEditorAdapter::SendUnselect(QString* error)
{
    return SendRequest(core::TFlashParamMerger(QStringLiteral("as_unselect")).GetXml(), error);
}

// Built on the first call, after GlobalUndoKeeper() has returned. The adapter holds a reference to
// that keeper, which must outlive it.
PageEditorAdapter& GlobalPageEditorAdapter()
{
    static PageEditorAdapter adapter(GlobalUndoKeeper());
    return adapter;
}

} // namespace pageeditor

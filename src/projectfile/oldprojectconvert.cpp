/*
 * Turns the parsed objects of an old project into today's project and book. ConvertSettings fills
 * the project, its bookmarks and its playlist; ConvertPages then builds the pages through
 * convertElement, provides thumbnails, has ArrangeChapters share the pages out and fit the sizes,
 * and writes book.xml. ConvertSettings has to come first, because it stores the old page size,
 * which ArrangeChapters replaces with the fitted one. A project file that cannot be written ends
 * the conversion with a PackageError.
 */
#include "projectfile/oldprojectopener.h"

#include "core/book/action.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/playlist.h"
#include "core/book/textelems.h"
#include "core/bookhelpers/fitting.h"
#include "core/bookhelpers/pagemoves.h"
#include "core/bookhelpers/projectbook.h"
#include "core/jobsink.h"
#include "core/model/modelerror.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/oldformat/mbook.h"
#include "core/pagethumbnail.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/rounding.h"
#include "projectfile/packageerror.h"

#include <QFileInfo>

namespace projectfile {

namespace {

using core::OldObject;

QString str(const OldObject& o, const char* name) { return o.Str(QLatin1String(name)); }

// The old program's link area movie, stored as "elements\\Shape\\..." by a system that ignores case; the
// program folder spells the folder "shape". Missing, the element keeps the old spelling and draws as missing.
QString linkAreaMovie()
{
    // There is no leading slash: the fallback below joins this straight onto ExeFolder(), which
    // must end in one.
    static const QString relative = QStringLiteral("elements/Shape/Action Button/DZAN12.swf");
    const QString found = core::FindPathIgnoringCase(core::ExeFolder(), relative);
    if (found.isEmpty())
        core::WriteLog(QStringLiteral("Old project: the link area movie %1 is missing").arg(relative));
    return found.isEmpty() ? core::ExeFolder() + relative : found;
}
qint32 i32(const OldObject& o, const char* name) { return qint32(o.Int(QLatin1String(name))); }
double num(const OldObject& o, const char* name) { return o.Num(QLatin1String(name)); }
bool flag(const OldObject& o, const char* name) { return o.Bool(QLatin1String(name)); }

void placeElement(const OldObject& old, core::TBaseElem& element)
{
    element.Settop(i32(old, "top"));
    element.Setleft(i32(old, "left"));
    element.Setwidth(i32(old, "width"));
    element.Setheight(i32(old, "height"));
    element.SetscaleX(num(old, "scaleX"));
    element.SetscaleY(num(old, "scaleY"));
}

// The old link becomes the click action: a page, an address or a mail.
void convertLink(const OldObject& old, core::TActionElem& element)
{
    // The action numbers are 1 for a page, 2 for an address and 3 for a mail. Any other link type,
    // an empty one included, leaves the action as the new element came with it.
    const QString type = str(old, "linktype");
    core::Taction* action = element.action();
    if (type == QLatin1String("url")) {
        action->Setactionid(2);
        action->Seturl(str(old, "url"));
    } else if (type == QLatin1String("email")) {
        action->Setactionid(3);
        action->Setemail(str(old, "email"));
    } else if (type == QLatin1String("page")) {
        action->Setactionid(1);
        action->Setpage(i32(old, "page"));
    }
}

} // namespace

// Reads the settings and book objects, which must both be set before the call, as must the
// settings' background part: they are dereferenced unchecked.
void TProjectOpener::ConvertSettings()
{
    const OldObject& s = *m_settings;
    const OldObject& b = *m_book;
    core::TProject& p = m_project;
    p.SetProjectName(QString());
    p.SetUseMiniMode(flag(s, "minimode"));
    p.SetMiniWidth(i32(s, "miniwidth"));
    p.SetMiniHeight(i32(s, "miniheight"));
    p.SetPSW(str(s, "password"));
    p.SetUsePSW(flag(s, "usepassword"));
    p.SetStartPage(i32(s, "pwstart"));
    p.SetUseBackSound(flag(s, "bgsound"));
    // Only the last suffix goes, so a file "My.Book.xyz" gives the name "My.Book".
    p.SetDefaultName(QFileInfo(m_path).completeBaseName());
    const OldObject& bg = *s.Part(QStringLiteral("background"));
    core::TBackgd* backgd = p.Backgd();
    backgd->SetUseBackImg(flag(bg, "usefile"));
    backgd->SetBackColor1(bg.Int(QStringLiteral("color")));
    backgd->SetBackColor2(bg.Int(QStringLiteral("color2")));
    backgd->SetColorStyle(str(bg, "gradienttype"));
    backgd->SetImageStyle(str(bg, "filltype"));
    backgd->SetImagePath(insideWork(str(bg, "filename"), QStringLiteral("background picture")));
    // The old alpha is 0..1, the transparency is kept in tenths.
    backgd->SetTransParent(qint32(core::RoundHalfEven(num(bg, "alpha") * 10)));
    // A background picture wins over both colour styles: 0 is the picture, 2 the gradient, 1 the
    // plain colour. With no picture and usegradient set, the result is 2.
    backgd->SetAType(backgd->UseBackImg() ? 0 : flag(bg, "usegradient") ? 2 : 1);
    p.SetFoldLine(num(b, "foldfx"));
    p.SetDragArea(str(b, "dragarea"));
    p.SetIsCenterBook(flag(b, "centercovers"));
    p.SetIsAnimate(flag(b, "cornerhint"));
    // The old flag says left to right and the project's says right to left, hence the negation.
    p.SetIsRight2Left(!flag(b, "ltr"));
    p.SetUseFlipSound(flag(b, "pagesounds"));
    p.SetPageThick(num(b, "pagethickness"));
    // The old value is an opacity from 0 to 1, the new one a transparency in percent: 0.3 becomes
    // 70.
    p.SetRefTransparent(qint32(core::RoundHalfEven((1 - num(b, "reflectionalpha")) * 100)));
    p.SetUseReflection(flag(b, "reflection"));
    p.SetSpineColor(b.Int(QStringLiteral("spinecolor")));
    p.SetCurvature(num(b, "spinecurvature"));
    p.SetIsOpenBook(i32(b, "startpage"));
    p.SetIsAutoPlay(flag(b, "slidestart"));
    p.SetDurationPlay(num(b, "slidedelay"));
    p.SetIsRepeat(flag(b, "sliderepeat"));
    p.SetDownloadUrl(str(b, "download"));
    p.SetFlipSpeed(num(b, "dragspeed"));
    p.MyFont()->SetText(str(b, "title"));
    // The same "en" is given to each picture source in convertElement; the two have to agree for
    // the pictures to belong to the project's language.
    p.SetLangs(QStringLiteral("en"));
    p.SetBookLangs(str(b, "lang"));
    // The old project has one page size, which serves here for pages, covers and the book alike.
    // ArrangeChapters later puts the fitted size in all these places.
    p.SetPageWidth(i32(b, "pagewidth"));
    p.SetCoverWidth(i32(b, "pagewidth"));
    p.book()->Setpagewidth(i32(b, "pagewidth"));
    p.SetPageHeight(i32(b, "pageheight"));
    p.SetCoverHeight(i32(b, "pageheight"));
    p.book()->Setpageheight(i32(b, "pageheight"));
    // Comes after the setters above, so that it works from the converted values.
    core::ApplyProjectToBook(&p);
    for (const auto& old : *b.List(QStringLiteral("bookmarks"))) {
        core::Tbookmark* bookmark = p.Bookmarks()->AddBookmark();
        bookmark->Setcontent(str(*old, "title"));
        bookmark->Setcolor(quint32(old->Int(QStringLiteral("color"))));
        bookmark->Setpage(i32(*old, "page"));
    }
    p.SetSearchOrder(QStringLiteral("ltr"));
    // Only the first chapter's background sound is taken over. Without chapters, or with an empty
    // name, the playlist gets no track and sounds.xml is not written here.
    const auto& chapters = *b.List(QStringLiteral("Chapters"));
    const QString music = chapters.empty() ? QString() : str(*chapters.front(), "bgsound");
    if (!music.isEmpty()) {
        core::Tmusic* track = p.Playlist()->AddMusic();
        track->Setsrc(music);
        track->Setname(QFileInfo(music).completeBaseName());
        try {
            p.Playlist()->SaveToFile(core::GetSoundsXmlPath(true));
        } catch (const core::ModelError& error) {
            throw PackageError(QStringLiteral("sounds.xml cannot be written: ") + error.message(), "LANG_OPEN_FAILED");
        }
    }
}

// Chooses the new element by the old object's type name and hands ownership to the caller. Texts,
// pictures and areas also get their link converted; videos and sounds do not.
std::unique_ptr<core::TBaseElem> TProjectOpener::convertElement(const OldObject& old) const
{
    if (old.Is("TMTxt")) {
        auto txt = std::make_unique<core::Ttxt>();
        placeElement(old, *txt);
        txt->Setcontent(str(old, "content"));
        txt->Setselectable(flag(old, "selectable"));
        txt->Setbold(flag(old, "bold"));
        txt->Setcolor(old.Int(QStringLiteral("color")));
        txt->Setitalic(flag(old, "italic"));
        txt->Setunderline(flag(old, "underline"));
        convertLink(old, *txt);
        return txt;
    }
    // The old writer named every GIF picture "gif": it is a picture like the others.
    if (old.Is("TMImg") || old.Is("TMGif")) {
        auto img = std::make_unique<core::Timg>();
        placeElement(old, *img);
        const QString src = str(old, "src");
        if (flag(old, "yt")) {
            // The id is also the source a YouTube picture of today holds, which saving and publishing read.
            img->Setyt(true);
            img->Setid(src);
            // File type 2 marks the YouTube picture. ConvertPages makes thumbnails only for types
            // 0 and 4, so the id is not taken there for a picture file.
            img->Setfiletype(2);
            auto source = std::make_unique<core::Tsrc>();
            source->Setnodevalue(src);
            source->Setlang(QStringLiteral("en"));
            img->AddSrc(std::move(source));
        } else {
            auto source = std::make_unique<core::Tsrc>();
            source->Setnodevalue(src);
            source->Setlang(QStringLiteral("en"));
            img->AddSrc(std::move(source));
            // Lower-cased first, so "PHOTO.GIF" is recognised too and gets 4; "swf" gets 1 and
            // every other suffix 0.
            const QString suffix = QFileInfo(src).suffix().toLower();
            img->Setfiletype(suffix == QLatin1String("swf") ? 1 : suffix == QLatin1String("gif") ? 4 : 0);
        }
        convertLink(old, *img);
        return img;
    }
    if (old.Is("TMVid")) {
        auto vid = std::make_unique<core::Tvid>();
        placeElement(old, *vid);
        vid->Setsrc(str(old, "src"));
        vid->Setautoplay(flag(old, "autoplay"));
        vid->Setdelay(i32(old, "delay"));
        vid->Setgui(str(old, "gui"));
        vid->Setguicolor(old.Int(QStringLiteral("guicolor")));
        vid->Setfade(i32(old, "fade"));
        vid->Setloop(flag(old, "loop"));
        vid->Setnopause(flag(old, "nopause"));
        vid->Setonlywhenactive(flag(old, "onlywhenactive"));
        vid->Setrestart(flag(old, "restart"));
        vid->Setpreview(str(old, "preview"));
        return vid;
    }
    if (old.Is("TMSnd")) {
        auto snd = std::make_unique<core::Tsnds>();
        placeElement(old, *snd);
        snd->Setsrc(str(old, "src"));
        snd->Setrotation(i32(old, "rotation"));
        return snd;
    }
    if (old.Is("TMArea")) {
        auto area = std::make_unique<core::Tarea>();
        placeElement(old, *area);
        // The movie is the program's own for every area; nothing in the old object is consulted
        // for it.
        area->Setsrc(linkAreaMovie());
        area->Setcolor(quint32(old.Int(QStringLiteral("bgcolor"))));
        area->Setalpha(num(old, "alpha"));
        // The border copies the fill by reading it back from the new element, so these two lines
        // must stay below the calls that set colour and alpha.
        area->Setbordercolor(area->color());
        area->Setborderalpha(area->alpha());
        convertLink(old, *area);
        return area;
    }
    // An unknown type gives null, and ConvertPages leaves such an element out of the page.
    return nullptr;
}

// The playlist an old sound element may embed names its tracks and skins itself: those outside are dropped.
void TProjectOpener::confinePlaylist(const QString& file, const QString& what)
{
    // An empty path or a folder is no playlist, and neither is worth an attempt to load.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    // The file's kind is found by trying: loading a plain sound as a playlist throws, and the file
    // then stays as it was.
    try {
        core::Tplaylist list;
        list.LoadFromFile(file);
        list.Setskin(insideWork(list.skin(), what));
        list.Setminiskin(insideWork(list.miniskin(), what));
        for (int i = 0; i < list.Count(); ++i) {
            // Web addresses are kept, while other tracks go through insideWork. The list is
            // afterwards saved over its own file.
            if (core::Tmusic* track = list.GetMusic(i))
                track->Setsrc(core::IsUrl(track->src()) ? track->src() : insideWork(track->src(), what));
        }
        list.SaveToFile(file);
    } catch (const std::exception&) {
        // a sound file, not a playlist
    }
}

void TProjectOpener::ConvertPages()
{
    const int n = pageCount();
    core::TBookEx* book = m_project.book();
    book->Clear();
    // Makes one chapter for 1 or 2 pages, two for 3 or 4, three from 5 pages on, and none for an
    // empty book.
    for (int limit : { 0, 2, 4 })
        if (n > limit)
            book->AddChapter();
    forEachPage([&](OldObject& old, int index) {
        checkStop();
        // Every page goes into the last chapter for now; ArrangeChapters shares them out
        // afterwards. There is a last chapter only if pageCount() was above zero, so it must agree
        // with what forEachPage visits.
        core::Tpage* page = book->GetChapter(book->Count() - 1)->AddPage();
        for (const auto& element : *old.List(QStringLiteral("elem")))
            if (auto converted = convertElement(*element)) {
                // Has to happen before the element is moved into the page, since converted is
                // empty after that. The label counts pages from 1, the index from 0.
                if (auto* sounds = dynamic_cast<core::Tsnds*>(converted.get()))
                    confinePlaylist(sounds->src(), QStringLiteral("page %1: sound").arg(index + 1));
                page->AddElement(std::move(converted));
            }
        // A thumbnail is made again when it is missing: losing one is not worth a word.
        QString thumb = insideWork(old.Str(QStringLiteral("photoviewthumb")), QString());
        // The page list shows only pages with a thumbnail: one without gets it from its picture.
        const auto* picture = page->Count() ? dynamic_cast<core::Timg*>(page->GetElement(0)) : nullptr;
        // Only a picture of type 0 or 4 whose source is a real file can supply the missing
        // thumbnail; movies and YouTube ids are passed over.
        if (!QFileInfo::exists(thumb) && picture && picture->GetSrc(0)
            && (picture->filetype() == 0 || picture->filetype() == 4)
            && QFileInfo(picture->GetSrc(0)->nodevalue()).isFile()) {
            // The index is padded to four digits, so index 7 gives "page_0007.jpg". Whether the
            // writing worked is judged by the file being there; if it is not, the path is cleared.
            thumb = m_imagesLow + QStringLiteral("page_%1.jpg").arg(index, 4, 10, QLatin1Char('0'));
            core::WritePageThumbnail(picture->GetSrc(0)->nodevalue(), thumb);
            if (!QFileInfo::exists(thumb))
                thumb.clear();
        }
        // Sent for every page visited, even with an empty path, so the thumbnails stay in step
        // with the pages.
        m_sink.PageThumb(thumb);
    });
    // Must come before the book is written, or book.xml would hold the pages all in one chapter
    // and the unfitted sizes.
    ArrangeChapters();
    try {
        core::WriteBookXml(&m_project);
    } catch (const core::ModelError& error) {
        throw PackageError(QStringLiteral("book.xml cannot be written: ") + error.message(), "LANG_OPEN_FAILED");
    }
}

// Expects the state ConvertPages leaves: all pages in the last chapter and the chapters before it
// empty. A single chapter keeps its pages, and only the sizes are fitted.
void TProjectOpener::ArrangeChapters()
{
    core::TBookEx* book = m_project.book();
    const int chapters = book->Count();
    if (chapters == 0)
        return;
    if (chapters == 2) {
        for (int k = 0; k < 2; ++k)
            core::MovePageBetweenChapters(*book->GetChapter(0), *book->GetChapter(1), true);
    } else if (chapters == 3) {
        for (int k = 0; k < 2; ++k)
            core::MovePageBetweenChapters(*book->GetChapter(0), *book->GetChapter(2), true);
        // Follows both moves, so it works on what the last chapter still holds after them.
        core::MergeChapterPages(*book->GetChapter(1), *book->GetChapter(2));
    }
    // Starts from the old book's size, not from the project's, so the result does not depend on an
    // earlier fitting. It then replaces the size in the book, the pages and the covers.
    const QSize size = core::FitSizeInSquare(i32(*m_book, "pagewidth"), i32(*m_book, "pageheight"), 800);
    book->Setpagewidth(size.width());
    book->Setpageheight(size.height());
    book->Setabc(core::NumberToLetters(size.width(), size.height()));
    m_project.SetPageWidth(size.width());
    m_project.SetCoverWidth(size.width());
    m_project.SetPageHeight(size.height());
    m_project.SetCoverHeight(size.height());
    for (int i = 0; i < chapters; ++i) {
        core::Tchapter* chapter = book->GetChapter(i);
        // Only the middle one of three chapters counts as inner: index 1 of 3 does, index 1 of 2
        // does not.
        const bool inner = i % 2 == 1 && chapters > 2;
        chapter->Setpagewidth(inner ? m_project.PageWidth() : m_project.CoverWidth());
        chapter->Setpageheight(inner ? m_project.PageHeight() : m_project.CoverHeight());
        for (int k = 0; k < chapter->Count(); ++k) {
            core::Tpage* page = chapter->GetPage(k);
            auto* img = page && page->Count() > 0 ? dynamic_cast<core::Timg*>(page->GetElement(0)) : nullptr;
            // Only a sized picture on a sized page is refitted: a text first or an empty page keeps what it has.
            if (!img || img->width() <= 0 || img->height() <= 0 || chapter->pagewidth() <= 0
                || chapter->pageheight() <= 0)
                continue;
            // Copied first because both calls below need the original width and height; after
            // Setwidth the element no longer has its old width.
            const int w = img->width(), h = img->height();
            img->Setwidth(core::GetFittedWidth(w, h, chapter->pagewidth(), 1, chapter->pageheight()));
            img->Setheight(core::GetFittedHeight(w, h, chapter->pagewidth(), 1, chapter->pageheight()));
        }
    }
    m_project.SetTemplateGroup(QStringLiteral("float"));
    m_project.SetTemplateName(QStringLiteral("normal"));
}

} // namespace projectfile

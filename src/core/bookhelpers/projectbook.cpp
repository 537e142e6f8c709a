/*
 * Carries settings between a project and the book it holds, derives page flags from them and
 * writes the book to XML. ApplyProjectToBook sets the book's attributes first and then runs the
 * three page setters, which can also be called alone after a change. ApplyBookToProject goes the
 * other way and does not touch the pages. The state functions read the flags back from the pages
 * as off, on or mixed, and a mixed value given to the stiffness setter leaves the pages as they
 * are. Most functions walk the chapters in order and step over null chapters and pages.
 */
#include "core/bookhelpers/projectbook.h"

#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/rounding.h"

#include <functional>
#include <vector>

namespace core {

namespace {

// Rebuilds the target from nothing, so source and target must be different lists. Null entries are
// left out, which can make the target shorter.
void copyBookmarks(const Tbookmarks& source, Tbookmarks& target)
{
    target.Clear();
    for (int i = 0; i < source.Count(); ++i) {
        const Tbookmark* from = source.GetBookmark(i);
        Tbookmark* to = from ? target.AddBookmark() : nullptr;
        if (!to)
            continue;
        to->Settitle(from->title());
        to->Setpage(from->page());
        to->Setcolor(from->color());
    }
}

// The pages in reading order across the chapters. The pointers still belong to the book and are
// good only until its pages are deleted.
std::vector<Tpage*> allPages(const TProject& project)
{
    std::vector<Tpage*> pages;
    const TBook& book = *project.book();
    for (int c = 0; c < book.Count(); ++c) {
        if (const Tchapter* chapter = book.GetChapter(c))
            for (int p = 0; p < chapter->Count(); ++p)
                if (Tpage* page = chapter->GetPage(p))
                    pages.push_back(page);
    }
    return pages;
}

int innerPagesState(const TProject* project, const std::function<bool(const Tpage&)>& flag)
{
    if (!project)
        return 0;
    const std::vector<Tpage*> pages = allPages(*project);
    // Fewer than three pages leave nothing between the first and the last; from here on pages[1]
    // exists.
    if (pages.size() < 3)
        return 0;
    const bool first = flag(*pages[1]);
    // Compares against the first inner page and stops before the last page: with 6 pages it checks
    // 2 to 4 against 1.
    for (size_t i = 2; i + 1 < pages.size(); ++i)
        if (flag(*pages[i]) != first)
            return 2;
    return first ? 1 : 0;
}

void setStiff(Tchapter& chapter, qint32 rule)
{
    // A value such as 2 for mixed keeps what each page has, so stiffness set page by page
    // survives.
    if (rule != 0 && rule != 1)
        return;
    for (int p = 0; p < chapter.Count(); ++p)
        if (Tpage* page = chapter.GetPage(p))
            page->Setstiff(rule == 1);
}

} // namespace

qint64 BookBgColor(qint64 RgbColor, qint64 Transparency)
{
    // Transparency is held to 0 to 10, where 10 is fully transparent. The division drops the
    // fraction: 3 gives 7 * 255 / 10 = 178. The colour is masked so that its upper bits cannot run
    // into the alpha.
    const qint64 alpha = (10 - qBound(qint64(0), Transparency, qint64(10))) * 255 / 10;
    return (alpha << 24) | (RgbColor & 0xFFFFFF);
}

void MarkProjectChanged(TProject& Project) { Project.Change(); }

void ApplyProjectToBook(TProject* Project)
{
    if (!Project)
        return;
    const TProject& p = *Project;
    TBook& b = *Project->book();
    b.Settitle(p.MyFont()->Text());
    b.Setdragarea(p.DragArea());
    b.Setfoldfx(p.FoldLine());
    b.Setcentercovers(p.IsCenterBook());
    // One setting feeds both hint attributes; the way back reads only cornerhintonlyonce.
    b.Setcornerhint(p.IsAnimate());
    b.Setcornerhintonlyonce(p.IsAnimate());
    b.Setbgcolor(BookBgColor(p.PageBackColor(), p.PageTranColor()));
    b.Setbggradient(p.UseGradient());
    b.Setmaxloaded(p.Loaded());
    b.Setltr(!p.IsRight2Left());
    b.Setpagesounds(p.UseFlipSound());
    b.Setpagethickness(p.PageThick());
    b.Setreflection(p.UseReflection());
    b.Setreflectionfade(p.UseReflection());
    // The project holds transparency in percent, the book opacity as a fraction: 30 becomes 0.7.
    b.Setreflectionalpha(1 - p.RefTransparent() / 100.0);
    b.Setreflectionoffset(p.RefOffset());
    b.Setspinecolor(quint32(p.SpineColor()));
    b.Setspinecurvature(p.Curvature());
    b.Setedgeperspective(p.Edge());
    b.Setedgecolor(quint32(p.EdgeColor()));
    b.Setstartpage(p.IsOpenBook());
    b.Setzoomsnap(p.ZoomStep());
    b.Setsearchorder(p.SearchOrder());
    b.Setslidestart(p.IsAutoPlay());
    b.Setslidedelay(p.DurationPlay());
    b.Setsliderepeat(p.IsRepeat());
    b.Setdownload(p.DownloadUrl());
    b.Setminimode(p.UseMiniMode());
    b.Setminiwidth(p.MiniWidth());
    b.Setminiheight(p.MiniHeight());
    b.Setdragspeed(p.FlipSpeed());
    // With the password switched off the book gets an empty one, while the project's own text is
    // not changed here.
    b.Setpassword(p.UsePSW() ? p.PSW() : QString());
    b.Setpwstart(p.StartPage());
    b.Setlang(p.BookLangs());
    copyBookmarks(*p.Bookmarks(), *b.bookmarks());
    // Has to follow Setbgcolor above, because it copies the book's colour to the pages. The
    // turning and stiffness setters read the project directly.
    SetPagesBgColor(Project);
    SetPageTurningFlags(Project);
    SetPageStiffness(Project);
}

void ApplyBookToProject(TProject* Project)
{
    if (!Project)
        return;
    TProject& p = *Project;
    const TBook& b = *Project->book();
    p.SetFoldLine(b.foldfx());
    p.SetDragArea(b.dragarea());
    p.SetIsCenterBook(b.centercovers());
    p.SetIsAnimate(b.cornerhintonlyonce());
    p.SetIsRight2Left(!b.ltr());
    p.SetSearchOrder(b.searchorder());
    p.SetUseFlipSound(b.pagesounds());
    p.SetPageThick(b.pagethickness());
    p.SetUseReflection(b.reflectionfade());
    // The subtraction can end just beside a whole number, and a bare cast would cut 29.999 to 29.
    // An alpha of 0.7 comes back as 30.
    p.SetRefTransparent(qint32(RoundHalfEven((1 - b.reflectionalpha()) * 100)));
    p.SetSpineColor(b.spinecolor());
    p.SetCurvature(b.spinecurvature());
    p.SetEdge(b.edgeperspective());
    p.SetEdgeColor(b.edgecolor());
    p.SetIsOpenBook(b.startpage());
    p.SetIsAutoPlay(b.slidestart());
    p.SetDurationPlay(b.slidedelay());
    p.SetIsRepeat(b.sliderepeat());
    p.SetDownloadUrl(b.download());
    p.SetUseMiniMode(b.minimode());
    p.SetMiniWidth(b.miniwidth());
    p.SetMiniHeight(b.miniheight());
    p.SetZoomStep(b.zoomsnap());
    p.SetFlipSpeed(b.dragspeed());
    // Drops the alpha that BookBgColor put into the top byte, so the project gets the plain RGB
    // colour back.
    p.SetPageBackColor(b.bgcolor() & 0xFFFFFF);
    p.SetUseGradient(b.bggradient());
    p.SetRefOffset(b.reflectionoffset());
    p.SetLoaded(b.maxloaded());
    p.SetPSW(b.password());
    p.SetStartPage(b.pwstart());
    // Filled as a separate list and then handed over, so the project owns its bookmarks and shares
    // none with the book.
    auto bookmarks = std::make_unique<Tbookmarks>();
    copyBookmarks(*b.bookmarks(), *bookmarks);
    p.SetBookmarks(std::move(bookmarks));
}

void SetPagesBgColor(TProject* Project)
{
    if (!Project)
        return;
    for (Tpage* page : allPages(*Project))
        page->Setbgcolor(Project->book()->bgcolor());
}

void SetPageTurningFlags(TProject* Project)
{
    if (!Project)
        return;
    const TBook& book = *Project->book();
    const bool modeTwo = Project->IsOpenBook() == 2;
    for (int c = 0; c < book.Count(); ++c) {
        Tchapter* chapter = book.GetChapter(c);
        for (int p = 0; chapter && p < chapter->Count(); ++p) {
            Tpage* page = chapter->GetPage(p);
            if (!page)
                continue;
            // Outside mode 2 every page is enabled again, which takes back what an earlier mode 2
            // switched off.
            if (!modeTwo)
                page->Setturningenabled(true);
            else if (c == 0 && p < 2)
                page->Setturningenabled(p == 0);
            else if (c > 0)
                page->Setturningenabled(c != book.Count() - 1);
        }
    }
}

void SetPageStiffness(TProject* Project)
{
    if (!Project)
        return;
    const TBook& book = *Project->book();
    for (int c = 0; c < book.Count(); ++c) {
        // In a book with one chapter that chapter is both first and last, so the cover rule
        // governs all its pages and IsHardPage has no effect.
        if (Tchapter* chapter = book.GetChapter(c))
            setStiff(*chapter, c == 0 || c == book.Count() - 1 ? Project->IsHardCover() : Project->IsHardPage());
    }
}

int GetPagesLandscapeState(const TProject* Project)
{
    return innerPagesState(Project, [](const Tpage& page) { return page.landscape(); });
}

int GetInnerPagesStiffState(const TProject* Project)
{
    return innerPagesState(Project, [](const Tpage& page) { return page.stiff(); });
}

// Every page the cover rule governs counts (all pages of the first and the last chapter), not only the first
// and the last page: a page of a cover chapter made hard on its own must read as mixed, or the next
// SetPageStiffness would undo it.
int GetCoverStiffState(const TProject* Project)
{
    if (!Project || Project->book()->Count() == 0)
        return 0;
    const TBook& book = *Project->book();
    std::vector<int> chapters = { 0 };
    // A single chapter is listed once, since it is its own last chapter.
    if (book.Count() > 1)
        chapters.push_back(book.Count() - 1);
    std::vector<const Tpage*> covered;
    for (const int c : chapters) {
        const Tchapter* chapter = book.GetChapter(c);
        for (int p = 0; chapter && p < chapter->Count(); ++p)
            if (const Tpage* page = chapter->GetPage(p))
                covered.push_back(page);
    }
    if (covered.empty())
        return 0;
    const bool first = covered.front()->stiff();
    for (const Tpage* page : covered)
        if (page->stiff() != first)
            return 2;
    return first ? 1 : 0;
}

void WriteBookXml(TProject* Project)
{
    if (!Project)
        return;
    // Any value other than 0 takes the single chapter form, not just 1.
    if (Project->IsLandScape() != 0)
        SaveBookAsSingleChapter(Project, QString());
    else
        Project->book()->SaveToFile(GetBookXmlPath(true));
}

void SaveBookAsSingleChapter(const TProject* Project, const QString& FileName)
{
    if (!Project)
        return;
    TBookEx copy;
    // AssignFrom comes first to bring the book's attributes along; the chapters it brings are then
    // cleared to make room for the single one.
    copy.AssignFrom(*Project->book());
    copy.Clear();
    Tchapter* single = copy.AddChapter();
    for (const Tpage* page : allPages(*Project)) {
        // Each page is cloned because the originals stay with the project's book, which must not
        // change.
        auto pageCopy = std::make_unique<Tpage>();
        pageCopy->AssignFrom(*page);
        single->AppendPage(std::move(pageCopy));
    }
    copy.SaveToFile(FileName.isEmpty() ? GetBookXmlPath(true) : FileName);
}

} // namespace core

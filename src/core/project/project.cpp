/*
 * Describes a project's values in one table and gives TProject the few methods that the table does
 * not cover. StaticClass ties each name to a member, with its type and, for plain values, its
 * writing and notification rules. The constructor sets up the root name and the book's starting
 * plug-in list before anything can be loaded into the object. The page count is worked out from
 * the book's chapters on request, so there is no stored count to keep in step. SetIntroText and
 * SetLogo act on their members directly: the first always notifies, the second first checks
 * whether there is anything to replace.
 */
#include "core/project/project.h"

#include "core/model/classbuilder.h"

namespace core {

namespace {

using P = TProject;
// The notification rule shared by the plain values in the table. Three of them, IsQuick, QuickFile
// and ProjectName, are entered without it and so leave the rule to ClassBuilder. Object entries
// such as book and Logo take neither this nor a writing rule.
constexpr Notify Changes = Notify::ListIfChanged;

} // namespace

// Nothing is left out of project.xml. IntroText is no model value and so has no entry.
const ClassInfo& TProject::StaticClass()
{
    // Built on the first call and shared by all projects, so it holds member pointers and no
    // values of any one project. The method chosen has to fit the member and not its name:
    // IsHardCover, IsHardPage, IsLandScape and IsOpenBook are int32 entries although they read
    // like booleans, and the colours are int64. The quoted names belong to the stored form, so odd
    // spellings such as "IsFastene" and "Backgd", and the small "book", must stay for saved
    // projects to be understood. A new plain value needs WrittenAlways(), as the others have, to
    // keep the rule above.
    static const ClassInfo info = ClassBuilder<P, TBaseProj>("TProject")
                                      .object("book", &P::m_book)
                                      .boolean("IsQuick", &P::m_IsQuick, WrittenAlways())
                                      .string("QuickFile", &P::m_QuickFile, WrittenAlways())
                                      .string("ProjectName", &P::m_ProjectName, WrittenAlways())
                                      .string("DefaultName", &P::m_DefaultName, WrittenAlways(), Changes)
                                      .ansiString("SearchOrder", &P::m_SearchOrder, WrittenAlways(), Changes)
                                      .object("MyFont", &P::m_MyFont)
                                      .string("Google", &P::m_Google, WrittenAlways(), Changes)
                                      .boolean("UseMiniMode", &P::m_UseMiniMode, WrittenAlways(), Changes)
                                      .boolean("UsePSW", &P::m_UsePSW, WrittenAlways(), Changes)
                                      .int32("MiniWidth", &P::m_MiniWidth, WrittenAlways(), Changes)
                                      .int32("MiniHeight", &P::m_MiniHeight, WrittenAlways(), Changes)
                                      .ansiString("PSW", &P::m_PSW, WrittenAlways(), Changes)
                                      .int32("StartPage", &P::m_StartPage, WrittenAlways(), Changes)
                                      .object("Backgd", &P::m_Backgd)
                                      .boolean("UseFlipSound", &P::m_UseFlipSound, WrittenAlways(), Changes)
                                      .boolean("UseBackSound", &P::m_UseBackSound, WrittenAlways(), Changes)
                                      .boolean("UseSingleSound", &P::m_UseSingleSound, WrittenAlways(), Changes)
                                      .string("BackSoundPath", &P::m_BackSoundPath, WrittenAlways(), Changes)
                                      .boolean("IsRight2Left", &P::m_IsRight2Left, WrittenAlways(), Changes)
                                      .boolean("IsFastene", &P::m_IsFastene, WrittenAlways(), Changes)
                                      .int32("IsHardCover", &P::m_IsHardCover, WrittenAlways(), Changes)
                                      .int32("IsHardPage", &P::m_IsHardPage, WrittenAlways(), Changes)
                                      .boolean("IsAnimate", &P::m_IsAnimate, WrittenAlways(), Changes)
                                      .boolean("IsCenterBook", &P::m_IsCenterBook, WrittenAlways(), Changes)
                                      .int32("IsLandScape", &P::m_IsLandScape, WrittenAlways(), Changes)
                                      .int32("IsOpenBook", &P::m_IsOpenBook, WrittenAlways(), Changes)
                                      .ansiString("DragArea", &P::m_DragArea, WrittenAlways(), Changes)
                                      .real("FlipSpeed", &P::m_FlipSpeed, WrittenAlways(), Changes)
                                      .real("PageThick", &P::m_PageThick, WrittenAlways(), Changes)
                                      .int64("SpineColor", &P::m_SpineColor, WrittenAlways(), Changes)
                                      .real("Curvature", &P::m_Curvature, WrittenAlways(), Changes)
                                      .int64("PageBackColor", &P::m_PageBackColor, WrittenAlways(), Changes)
                                      .int64("PageTranColor", &P::m_PageTranColor, WrittenAlways(), Changes)
                                      .real("FoldLine", &P::m_FoldLine, WrittenAlways(), Changes)
                                      .int32("Loaded", &P::m_Loaded, WrittenAlways(), Changes)
                                      .ansiString("ZoomStep", &P::m_ZoomStep, WrittenAlways(), Changes)
                                      .boolean("UseReflection", &P::m_UseReflection, WrittenAlways(), Changes)
                                      .int32("RefTransparent", &P::m_RefTransparent, WrittenAlways(), Changes)
                                      .real("RefOffset", &P::m_RefOffset, WrittenAlways(), Changes)
                                      .boolean("IsAutoPlay", &P::m_IsAutoPlay, WrittenAlways(), Changes)
                                      .boolean("IsRepeat", &P::m_IsRepeat, WrittenAlways(), Changes)
                                      .real("DurationPlay", &P::m_DurationPlay, WrittenAlways(), Changes)
                                      .object("Logo", &P::m_Logo)
                                      .string("Preloader", &P::m_Preloader, WrittenAlways(), Changes)
                                      .string("LoadText", &P::m_LoadText, WrittenAlways(), Changes)
                                      .string("PowerBy", &P::m_PowerBy, WrittenAlways(), Changes)
                                      .string("NavigationStyle", &P::m_NavigationStyle, WrittenAlways(), Changes)
                                      .string("ButtonStyle", &P::m_ButtonStyle, WrittenAlways(), Changes)
                                      .boolean("ShowCover", &P::m_ShowCover, WrittenAlways(), Changes)
                                      .boolean("ShowPreNext", &P::m_ShowPreNext, WrittenAlways(), Changes)
                                      .boolean("ShowPlayStop", &P::m_ShowPlayStop, WrittenAlways(), Changes)
                                      .boolean("ShowScreen", &P::m_ShowScreen, WrittenAlways(), Changes)
                                      .boolean("ShowToc", &P::m_ShowToc, WrittenAlways(), Changes)
                                      .boolean("ShowZoom", &P::m_ShowZoom, WrittenAlways(), Changes)
                                      .boolean("ShowBookmark", &P::m_ShowBookmark, WrittenAlways(), Changes)
                                      .boolean("ShowDownload", &P::m_ShowDownload, WrittenAlways(), Changes)
                                      .string("DownloadUrl", &P::m_DownloadUrl, WrittenAlways(), Changes)
                                      .boolean("ShowText", &P::m_ShowText, WrittenAlways(), Changes)
                                      .boolean("ShowSlider", &P::m_ShowSlider, WrittenAlways(), Changes)
                                      .boolean("ShowShare", &P::m_ShowShare, WrittenAlways(), Changes)
                                      .boolean("ShowPrint", &P::m_ShowPrint, WrittenAlways(), Changes)
                                      .boolean("ShowZoomBar", &P::m_ShowZoomBar, WrittenAlways(), Changes)
                                      .boolean("ShowSearch", &P::m_ShowSearch, WrittenAlways(), Changes)
                                      .boolean("ShowSearchBox", &P::m_ShowSearchBox, WrittenAlways(), Changes)
                                      .boolean("ShowMusic", &P::m_ShowMusic, WrittenAlways(), Changes)
                                      .boolean("ShowThumbnail", &P::m_ShowThumbnail, WrittenAlways(), Changes)
                                      .boolean("ShowExit", &P::m_ShowExit, WrittenAlways(), Changes)
                                      .boolean("ShowBookCase", &P::m_ShowBookCase, WrittenAlways(), Changes)
                                      .real("ButtonScale", &P::m_ButtonScale, WrittenAlways(), Changes)
                                      .string("IntroMovie", &P::m_IntroMovie, WrittenAlways(), Changes)
                                      .string("IntroEffect", &P::m_IntroEffect, WrittenAlways(), Changes)
                                      .object("FontObj", &P::m_FontObj)
                                      .string("Scene", &P::m_Scene, WrittenAlways(), Changes)
                                      .object("Bookmarks", &P::m_Bookmarks)
                                      .boolean("ShowAbout", &P::m_ShowAbout, WrittenAlways(), Changes)
                                      .boolean("ShowDraw", &P::m_ShowDraw, WrittenAlways(), Changes)
                                      .boolean("ShowLang", &P::m_ShowLang, WrittenAlways(), Changes)
                                      .boolean("UseGradient", &P::m_UseGradient, WrittenAlways(), Changes)
                                      .real("Edge", &P::m_Edge, WrittenAlways(), Changes)
                                      .int64("EdgeColor", &P::m_EdgeColor, WrittenAlways(), Changes)
                                      .ansiString("TemplateGroup", &P::m_TemplateGroup, WrittenAlways(), Changes)
                                      .ansiString("TemplateName", &P::m_TemplateName, WrittenAlways(), Changes)
                                      .string("ExeTitle", &P::m_ExeTitle, WrittenAlways(), Changes)
                                      .string("HtmlTitle", &P::m_HtmlTitle, WrittenAlways(), Changes)
                                      .string("HtmlKeywords", &P::m_HtmlKeywords, WrittenAlways(), Changes)
                                      .string("HtmlDescription", &P::m_HtmlDescription, WrittenAlways(), Changes)
                                      .string("HtmlScript", &P::m_HtmlScript, WrittenAlways(), Changes)
                                      .object("Playlist", &P::m_Playlist)
                                      .object("BookCase", &P::m_BookCase)
                                      .int32("PageWidth", &P::m_PageWidth, WrittenAlways(), Changes)
                                      .int32("PageHeight", &P::m_PageHeight, WrittenAlways(), Changes)
                                      .int32("CoverWidth", &P::m_CoverWidth, WrittenAlways(), Changes)
                                      .int32("CoverHeight", &P::m_CoverHeight, WrittenAlways(), Changes)
                                      .ansiString("Langs", &P::m_Langs, WrittenAlways(), Changes)
                                      .ansiString("LangHints", &P::m_LangHints, WrittenAlways(), Changes)
                                      .ansiString("BookLangs", &P::m_BookLangs, WrittenAlways(), Changes)
                                      .build();
    // The reference stays valid after the call, because the table is a static and not a local
    // copy.
    return info;
}

// The parent goes straight to the base class. m_book must exist by the time the body runs, since
// the plug-in list is set through it.
TProject::TProject(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    // Separate from the "TProject" given to ClassBuilder: renaming the class does not rename the
    // root, nor the other way round.
    SetRootName(QStringLiteral("leafwright"));
    // The project's parts are named members listed in StaticClass, such as book and Playlist,
    // rather than items of a list.
    m_NoItems = true;
    // One string made of three joined literals. The comma closing the first and second pieces is
    // needed: without the one after "print", the names would run together as "printthumbnails".
    // Some commas are followed by a space and some are not, so code that splits the list has to
    // trim: "index, titles" cut at the comma gives " titles".
    m_book->Setplugins(QStringLiteral("navigationbar, keyboardnavigation, links, password, pdflinks, anchors, index, "
                                      "titles, search, gestures, draw, tuio, slideshow,javascript,swfaddress,print,"
                                      "thumbnails,bookmarks,select,musicplayers, toc, share, about, bookcase"));
}

// Adds up the item counts of the book's chapters: chapters with 10, 0 and 5 items give 15. Only
// direct items count, so a list nested inside a chapter would add one and not its own length. An
// empty book gives 0.
int TProject::GetPageCount() const
{
    int count = 0;
    for (int i = 0; i < m_book->Count(); ++i) {
        // The cast gives null for an item that is not a list, and the condition then skips it, so
        // something other than a chapter may stand in the book without changing the count.
        if (const auto* chapter = dynamic_cast<const TBaseObjList*>(m_book->GetItem(i)))
            count += chapter->Count();
    }
    return count;
}

// Does not compare with the old text, so setting the same text again notifies again. The table has
// no entry for this value, so code that goes by StaticClass does not see it.
void TProject::SetIntroText(const QStringList& value)
{
    m_IntroText = value;
    // Comes after the assignment, so that a listener reading the text gets the new one.
    NotifyListChanged();
}

// Takes ownership of the logo; the caller's pointer is empty after moving it in.
void TProject::SetLogo(std::unique_ptr<TLogo> value)
{
    // Compares addresses, not contents: a new logo that looks just like the present one still
    // replaces it. As two owners do not hold the same object, the case met here is null given
    // while there is no logo.
    if (value == m_Logo)
        return;
    // A plain move into m_Logo would destroy the old logo and store the new one, but do nothing
    // else, so the exchange is left to replace(). `value` must not be used after this.
    replace(m_Logo, std::move(value));
}

} // namespace core

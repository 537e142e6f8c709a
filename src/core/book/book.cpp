/*
 * Maps the book-wide settings to the attributes of the book element and gives a new book its
 * starting content. The table in TBook::StaticClass() pairs each member with the text at which its
 * attribute is omitted, while the initial values themselves stand in the class declaration. The
 * constructor names the root element, makes chapters the items of the book and puts one box into
 * the background. TBookEx reuses all of this under its own class name.
 */
#include "core/book/book.h"

#include "core/model/classbuilder.h"

namespace core {

namespace {

using B = TBook;

} // namespace

// Where a "written unless" text differs from the value at creation (bgcolor, asulextension, priorities, sndpath,
// thumbloadtext), a new book writes the attribute.
const ClassInfo& TBook::StaticClass()
{
    // The omitted values are given as texts, for numbers and booleans as well, and are kept apart
    // from the initial values in the class. Changing only one of the two changes what a new book
    // writes: foldfx starts at 0.5 and is omitted at "0.5", so with a start of 0.6 each new book
    // would carry the attribute. bgcolor needs int64 because 4291611852 is beyond the largest
    // int32, 2147483647. dragspeed is the one entry bound to a getter and a setter instead of a
    // member, so a value set through the table gets the same correction as one set by code: 0
    // becomes 0.25.
    static const ClassInfo info
        = ClassBuilder<B, TBaseProj>("TBook")
              .ansiString("title", &B::m_title, WrittenUnless(""))
              .ansiString("plugins", &B::m_plugins, WrittenAlways())
              .int32("pagewidth", &B::m_pagewidth, WrittenAlways())
              .int32("pageheight", &B::m_pageheight, WrittenAlways())
              .ansiString("errorlevel", &B::m_errorlevel, WrittenUnless("NONE"))
              .int64("bgcolor", &B::m_bgcolor, WrittenUnless("4291611852"))
              .ansiString("searchindex", &B::m_searchindex, WrittenUnless(""))
              .real("stiffskew", &B::m_stiffskew, WrittenAlways())
              .real("foldfx", &B::m_foldfx, WrittenUnless("0.5"))
              .ansiString("guipath", &B::m_guipath, WrittenAlways())
              .ansiString("asulextension", &B::m_asulextension, WrittenUnless("asul"))
              .boolean("bggradient", &B::m_bggradient, WrittenUnless("true"))
              .boolean("centercovers", &B::m_centercovers, WrittenUnless("true"))
              .boolean("cornerhint", &B::m_cornerhint, WrittenUnless("true"))
              .boolean("cornerhintonlyonce", &B::m_cornerhintonlyonce, WrittenUnless("true"))
              .boolean("fadein", &B::m_fadein, WrittenUnless("false"))
              .boolean("elementsfadein", &B::m_elementsfadein, WrittenUnless("true"))
              .boolean("handcursor", &B::m_handcursor, WrittenUnless("false"))
              .boolean("ignoresyslang", &B::m_ignoresyslang, WrittenUnless("false"))
              .ansiString("lang", &B::m_lang, WrittenUnless("en"))
              .ansiString("langpath", &B::m_langpath, WrittenAlways())
              .ansiString("flagpath", &B::m_flagpath, WrittenAlways())
              .boolean("ltr", &B::m_ltr, WrittenUnless("true"))
              .boolean("navbarbehindbook", &B::m_navbarbehindbook, WrittenUnless("false"))
              .boolean("pagesounds", &B::m_pagesounds, WrittenUnless("true"))
              .real("pagethickness", &B::m_pagethickness, WrittenUnless("0.1"))
              .ansiString("pluginpath", &B::m_pluginpath, WrittenAlways())
              .ansiString("priorities", &B::m_priorities, WrittenUnless("vid(20); snd(15); area(5); nav(5); txt(5)"))
              .boolean("reflection", &B::m_reflection, WrittenUnless("false"))
              .real("reflectionalpha", &B::m_reflectionalpha, WrittenUnless("0.25"))
              .boolean("reflectionfade", &B::m_reflectionfade, WrittenUnless("false"))
              .real("reflectionoffset", &B::m_reflectionoffset, WrittenUnless("0"))
              .boolean("reflectionskip", &B::m_reflectionskip, WrittenUnless("false"))
              .real("shadows", &B::m_shadows, WrittenUnless("0.25"))
              .ansiString("sndpath", &B::m_sndpath, WrittenUnless("snd/"))
              .real("dragspeed", &B::dragspeed, &B::Setdragspeed, WrittenUnless("0.25"))
              .ansiString("dragarea", &B::m_dragarea, WrittenUnless("top,middle,bottom"))
              .ansiString("password", &B::m_password, WrittenAlways())
              .int32("pwstart", &B::m_pwstart, WrittenAlways())
              .uint32("spinecolor", &B::m_spinecolor, WrittenUnless("13421772"))
              .real("spinecurvature", &B::m_spinecurvature, WrittenUnless("-0.5"))
              .real("edgeperspective", &B::m_edgeperspective, WrittenUnless("1"))
              .uint32("edgecolor", &B::m_edgecolor, WrittenUnless("13421772"))
              .int32("startpage", &B::m_startpage, WrittenUnless("1"))
              .ansiString("thumbloadtext", &B::m_thumbloadtext, WrittenUnless("?"))
              .boolean("zoomdoubleclick", &B::m_zoomdoubleclick, WrittenUnless("false"))
              .real("zoommaxscale", &B::m_zoommaxscale, WrittenAlways())
              .real("zoomminscale", &B::m_zoomminscale, WrittenAlways())
              .ansiString("zoomsnap", &B::m_zoomsnap, WrittenAlways())
              .ansiString("zoomstep", &B::m_zoomstep, WrittenAlways())
              .boolean("slidestart", &B::m_slidestart, WrittenAlways())
              .real("slidedelay", &B::m_slidedelay, WrittenAlways())
              .boolean("sliderepeat", &B::m_sliderepeat, WrittenAlways())
              .int32("maxloaded", &B::m_maxloaded, WrittenUnless("22"))
              .ansiString("toc", &B::m_toc, WrittenAlways())
              .ansiString("bookcase", &B::m_bookcase, WrittenAlways())
              .ansiString("download", &B::m_download, WrittenAlways())
              .ansiString("searchorder", &B::m_searchorder, WrittenUnless("ltr"))
              .boolean("minimode", &B::m_minimode, WrittenAlways())
              .int32("miniwidth", &B::m_miniwidth, WrittenAlways())
              .int32("miniheight", &B::m_miniheight, WrittenAlways())
              .object("background", &B::m_background)
              .object("bookmarks", &B::m_bookmarks)
              .ansiString("layout", &B::m_layout, WrittenAlways())
              .ansiString("buttoncfg", &B::m_buttoncfg, WrittenAlways())
              .ansiString("about", &B::m_about, WrittenAlways())
              .ansiString("abc", &B::m_abc, WrittenAlways())
              .build();
    return info;
}

TBook::TBook(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    // The root name is set here once for TBook and TBookEx, as the latter inherits this
    // constructor.
    SetRootName(QStringLiteral("book"));
    // Both the item class and the item kind are set to Tchapter, whereas Tchapter, TBookcase and
    // Tbookmarks set the kind alone. Keep the two equal, because AddChapter() and GetChapter()
    // work with Tchapter only.
    m_ItemClass = &Tchapter::StaticClass();
    m_ItemKind = &Tchapter::StaticClass();
    // Each new book gets this box, so code that fills a background after construction finds one
    // item in it already and has to allow for that.
    auto box = std::make_unique<TAsulbox>();
    // Four terms are expected, and the page height comes before the page width. As pw and ph are
    // names and not numbers, the box need not be changed when pagewidth and pageheight, both still
    // 0 here, are set later.
    box->Setanchors(QStringLiteral("0,0,ph,pw"));
    // The background object is a member, so it exists before the constructor body runs and can be
    // used here. The move hands the box over; the local pointer must not be used afterwards.
    m_background->AddBox(std::move(box));
}

const ClassInfo& TBookEx::StaticClass()
{
    // No field is added: the table extends that of TBook, so both classes have the same
    // attributes. A setting added to TBook reaches project files without a change here.
    static const ClassInfo info = ClassBuilder<TBookEx, TBook>("TBookEx").build();
    return info;
}

} // namespace core

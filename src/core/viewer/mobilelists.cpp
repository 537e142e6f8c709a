/*
 * Describes the mobile viewer's list files and their entries. A root sets the name of its top
 * element and, in m_ItemKind, the class of its entries; AddNewItem then appends an entry from
 * code. Pages and search text have separate root and entry classes, while buttons, videos, texts
 * and hotlinks use one class for both and take their place on the page from TBaseMobile.
 */
#include "core/viewer/mobilelists.h"

#include "core/model/baseproj.h"
#include "core/model/addnew.h"
#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& TMpage::StaticClass()
{
    // The three picture strings are written even when empty, so each page element has the same set
    // of attributes.
    static const ClassInfo info = ClassBuilder<TMpage, TBaseObjList>("TMpage")
                                      .int32("id", &TMpage::id, WrittenAlways())
                                      .boolean("shadow", &TMpage::shadow, WrittenAlways())
                                      .string("source", &TMpage::source, WrittenAlways())
                                      .string("medium", &TMpage::medium, WrittenAlways())
                                      .string("thumb", &TMpage::thumb, WrittenAlways())
                                      .build();
    return info;
}

TMpage::TMpage(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

const ClassInfo& TMpages::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TMpages, TMBase>("TMpages")
                                      .boolean("preload", &TMpages::preload, WrittenAlways())
                                      .string("ab", &TMpages::ab, WrittenAlways())
                                      .build();
    return info;
}

TMpages::TMpages(TBaseObj* AParent)
    : TMBase(AParent)
{
    SetRootName(QStringLiteral("pages"));
    // The entry class is given as the address of its description. StaticClass returns a
    // function-local static, so the pointer stays valid until the program ends.
    m_ItemKind = &TMpage::StaticClass();
}

// The class named here has to agree with m_ItemKind, so that pages added in code and pages read
// from the file are of one type.
TMpage* TMpages::AddPage() { return AddNewItem<TMpage>(*this); }

const ClassInfo& TMsearchtext::StaticClass()
{
    // The table is empty because the text itself is held by TBaseCData.
    static const ClassInfo info = ClassBuilder<TMsearchtext, TBaseCData>("TMsearchtext").build();
    return info;
}

TMsearchtext::TMsearchtext(TBaseObj* AParent)
    : TBaseCData(AParent)
{
}

const ClassInfo& TMsearchpage::StaticClass()
{
    // The page number is an attribute, while the text is a nested element of its own, since CDATA
    // cannot stand in an attribute.
    static const ClassInfo info = ClassBuilder<TMsearchpage, TBaseObjList>("TMsearchpage")
                                      .int32("pageNumber", &TMsearchpage::pageNumber, WrittenAlways())
                                      .object("text", &TMsearchpage::text)
                                      .build();
    return info;
}

// The text object is created with the page, so a page without words still has one and callers can
// fill it directly.
TMsearchpage::TMsearchpage(TBaseObj* AParent)
    : TBaseObjList(AParent)
    , text(CreateOwned<TMsearchtext>(this))
{
    // The entry is called page in search.xml although its class is TMsearchpage; TMpage is already
    // the entry class of pages.xml.
    SetElementName(QStringLiteral("page"));
    m_NoItems = true;
}

const ClassInfo& TMeBook::StaticClass()
{
    // The search file's root adds no attributes of its own; it only carries its pages.
    static const ClassInfo info = ClassBuilder<TMeBook, TMBase>("TMeBook").build();
    return info;
}

TMeBook::TMeBook(TBaseObj* AParent)
    : TMBase(AParent)
{
    SetRootName(QStringLiteral("eBook"));
    m_ItemKind = &TMsearchpage::StaticClass();
}

TMsearchpage* TMeBook::AddPage() { return AddNewItem<TMsearchpage>(*this); }

const ClassInfo& TMbutton::StaticClass()
{
    // The drawing values from shape on are left out at their defaults, so a plain picture button
    // ends at destination. Mind that borderAlpha is the odd one: it is left out at 1 and not at 0,
    // so a fully transparent border with 0 is still written.
    static const ClassInfo info = ClassBuilder<TMbutton, TBaseMobile>("TMbutton")
                                      .string("rollover", &TMbutton::rollover, WrittenAlways())
                                      .int32("popupHeight", &TMbutton::popupHeight, WrittenAlways())
                                      .string("image", &TMbutton::image, WrittenAlways())
                                      .string("rolloverText", &TMbutton::rolloverText, WrittenAlways())
                                      .string("destination", &TMbutton::destination, WrittenAlways())
                                      .string("shape", &TMbutton::shape, WrittenUnless(QString()))
                                      .uint32("shapeColor", &TMbutton::shapeColor, WrittenUnless("0"))
                                      .int32("borderSide", &TMbutton::borderSide, WrittenUnless("0"))
                                      .uint32("borderColor", &TMbutton::borderColor, WrittenUnless("0"))
                                      .real("borderAlpha", &TMbutton::borderAlpha, WrittenUnless("1"))
                                      .string("mask", &TMbutton::mask, WrittenUnless(QString()))
                                      .build();
    return info;
}

// Root and entries both run this constructor, so an entry also carries the root name and item
// kind. This does not recurse, because only the address of the class description is stored and no
// further button is created.
TMbutton::TMbutton(TBaseObj* AParent)
    : TBaseMobile(AParent)
{
    SetRootName(QStringLiteral("buttons"));
    m_ItemKind = &TMbutton::StaticClass();
}

const ClassInfo& TMvideo::StaticClass()
{
    // The two sources are each left out when empty, so a video with only a url has no youtubeId.
    // The four flags are written even when false, unlike the page flags of TMbasebutton.
    static const ClassInfo info = ClassBuilder<TMvideo, TBaseMobile>("TMvideo")
                                      .string("youtubeId", &TMvideo::youtubeId, WrittenUnless(QString()))
                                      .string("url", &TMvideo::url, WrittenUnless(QString()))
                                      .boolean("autoPlay", &TMvideo::autoPlay, WrittenAlways())
                                      .boolean("autoRepeat", &TMvideo::autoRepeat, WrittenAlways())
                                      .boolean("showControl", &TMvideo::showControl, WrittenAlways())
                                      .boolean("stopWhenFlip", &TMvideo::stopWhenFlip, WrittenAlways())
                                      .build();
    return info;
}

// One class serves as root and entry, as with TMbutton.
TMvideo::TMvideo(TBaseObj* AParent)
    : TBaseMobile(AParent)
{
    SetRootName(QStringLiteral("videos"));
    m_ItemKind = &TMvideo::StaticClass();
}

const ClassInfo& TMtext::StaticClass()
{
    // The last four values belong to bubbles and dynamic texts. A plain text leaves them empty and
    // is written without them; a white bubble, whose colour is "", has bubble but no bubbleColor.
    static const ClassInfo info = ClassBuilder<TMtext, TBaseMobile>("TMtext")
                                      .string("content", &TMtext::content, WrittenAlways())
                                      .string("target", &TMtext::target, WrittenAlways())
                                      .uint32("color", &TMtext::color, WrittenAlways())
                                      .uint32("fontColor", &TMtext::fontColor, WrittenAlways())
                                      .int32("fontSize", &TMtext::fontSize, WrittenAlways())
                                      .string("fontName", &TMtext::fontName, WrittenAlways())
                                      .string("destination", &TMtext::destination, WrittenAlways())
                                      .string("bubble", &TMtext::bubble, WrittenUnless(QString()))
                                      .string("bubbleColor", &TMtext::bubbleColor, WrittenUnless(QString()))
                                      .string("dynamic", &TMtext::dynamic, WrittenUnless(QString()))
                                      .string("content2", &TMtext::content2, WrittenUnless(QString()))
                                      .build();
    return info;
}

// The entries are again of the root's own class, so AddText on the root gives another TMtext.
TMtext::TMtext(TBaseObj* AParent)
    : TBaseMobile(AParent)
{
    SetRootName(QStringLiteral("texts"));
    m_ItemKind = &TMtext::StaticClass();
}

const ClassInfo& TMhotlink::StaticClass()
{
    // opacity is a real number but rolloverOpacity a whole one, so the second cannot hold a
    // fraction.
    static const ClassInfo info = ClassBuilder<TMhotlink, TBaseMobile>("TMhotlink")
                                      .uint32("color", &TMhotlink::color, WrittenAlways())
                                      .uint32("fontColor", &TMhotlink::fontColor, WrittenAlways())
                                      .int32("fontSize", &TMhotlink::fontSize, WrittenAlways())
                                      .real("opacity", &TMhotlink::opacity, WrittenAlways())
                                      .int32("rolloverOpacity", &TMhotlink::rolloverOpacity, WrittenAlways())
                                      .string("rolloverText", &TMhotlink::rolloverText, WrittenAlways())
                                      .uint32("rolloverColor", &TMhotlink::rolloverColor, WrittenAlways())
                                      .string("destination", &TMhotlink::destination, WrittenAlways())
                                      .build();
    return info;
}

// Sets up the same shared root and entry class as the lists above, which lets the entries of a
// hotlinks file be read as TMhotlink.
TMhotlink::TMhotlink(TBaseObj* AParent)
    : TBaseMobile(AParent)
{
    SetRootName(QStringLiteral("hotlinks"));
    m_ItemKind = &TMhotlink::StaticClass();
}

const ClassInfo& TMbookLogo::StaticClass()
{
    // No attributes are registered here beyond those of TBaseObjList.
    static const ClassInfo info = ClassBuilder<TMbookLogo, TBaseObjList>("TMbookLogo").build();
    return info;
}

TMbookLogo::TMbookLogo(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

} // namespace core

/*
 * Defines the root object of the viewer's layout. The class table ties each property name to a
 * member, and the constructor creates the object behind each pointer, so the parts exist before
 * anything is loaded into them.
 */
#include "core/viewer/layout.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& TKlayout::StaticClass()
{
    // A new part needs a row here as well as a member and a CreateOwned in the constructor; with
    // the row missing, the table does not know the part.
    static const ClassInfo info = ClassBuilder<TKlayout, TBaseProj>("TKlayout")
                                      .ansiString("name", &TKlayout::name, WrittenAlways())
                                      .ansiString("category", &TKlayout::category, WrittenAlways())
                                      .object("megazine", &TKlayout::megazine)
                                      .object("navigation", &TKlayout::navigation)
                                      .object("thumbnails", &TKlayout::thumbnails)
                                      .object("toc", &TKlayout::toc)
                                      .object("search", &TKlayout::search)
                                      .object("bookmarks", &TKlayout::bookmarks)
                                      .object("bookcase", &TKlayout::bookcase)
                                      .object("anchorsinfo", &TKlayout::anchorsinfo)
                                      .object("floatanchors", &TKlayout::floatanchors)
                                      .object("brand", &TKlayout::brand)
                                      .build();
    return info;
}

// The parts receive this object as parent while it is still being built; its TBaseProj base is
// complete by then.
TKlayout::TKlayout(TBaseObj* AParent)
    : TBaseProj(AParent)
    , megazine(CreateOwned<TKmegazine>(this))
    , navigation(CreateOwned<TKnavigation>(this))
    , thumbnails(CreateOwned<TKthumbnails>(this))
    , toc(CreateOwned<TKtoc>(this))
    , search(CreateOwned<TKsearch>(this))
    , bookmarks(CreateOwned<TKbookmarks>(this))
    , bookcase(CreateOwned<TKbookcase>(this))
    , anchorsinfo(CreateOwned<TKanchorsinfo>(this))
    , floatanchors(CreateOwned<TKfloatanchors>(this))
    , brand(CreateOwned<TKbrand>(this))
{
    // The root element is named "layout", unlike the class.
    SetRootName(QStringLiteral("layout"));
    // The children are the fixed properties above, not list entries, although the base is a list.
    m_NoItems = true;
    m_ItemPrefix = QStringLiteral("TK");
}

} // namespace core

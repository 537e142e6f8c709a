/*
 * Defines the class tables and constructors of the layout's containers. Each container follows one
 * pattern: StaticClass lists the parts by name, the constructor creates them with the container as
 * parent, and a shared macro marks it as having no list items. The table and the constructor have
 * to name the same parts. Four panels of equal shape are generated by a macro over a template,
 * while the others are written out.
 */
#include "core/viewer/layoutpanels.h"

#include "core/model/baseproj.h"
#include "core/model/classbuilder.h"

namespace core {

namespace {

// The parts of a scrolling panel, in write order.
template <class T> ClassInfo PanelInfo(const char* name)
{
    // One template serves the panels because their members have the same names; &T::content takes
    // on the type that each class gives to content.
    return ClassBuilder<T, TBaseObjList>(name)
        .object("btn_up", &T::btn_up)
        .object("btn_down", &T::btn_down)
        .object("contents", &T::contents)
        .object("content", &T::content)
        .build();
}

} // namespace

// Expands to two statements with the last semicolon left to the user, which suits a constructor
// body but not an if without braces. They are assignments because a constructor cannot initialise
// members of its base in its own initialiser list.
#define PAGEWING_LAYOUT_CONTAINER()                                                                                    \
    m_NoItems = true;                                                                                                  \
    m_ItemPrefix = QStringLiteral("TK")

const ClassInfo& TKbutton::StaticClass()
{
    // The strings are the names of the child elements, so renaming one changes the file format
    // even if the member keeps its name.
    static const ClassInfo info = ClassBuilder<TKbutton, TBaseObjList>("TKbutton")
                                      .object("up", &TKbutton::up)
                                      .object("over", &TKbutton::over)
                                      .object("down", &TKbutton::down)
                                      .build();
    return info;
}

// The unique_ptr members own the parts, which are destroyed with the button; the parent passed to
// them is the button itself.
TKbutton::TKbutton(TBaseObj* AParent)
    : TBaseObjList(AParent)
    , up(CreateOwned<TKup>(this))
    , over(CreateOwned<TKover>(this))
    , down(CreateOwned<TKdown>(this))
{
    PAGEWING_LAYOUT_CONTAINER();
}

const ClassInfo& TKcontent::StaticClass()
{
    // Naming TKbutton as the base is all this table does: it adds no property of its own, and the
    // states are those of TKbutton.
    static const ClassInfo info = ClassBuilder<TKcontent, TKbutton>("TKcontent").build();
    return info;
}

const ClassInfo& TKtogglebutton::StaticClass()
{
    // Only two states here, so the class stands beside TKbutton and does not derive from it: over
    // and down would have no counterpart.
    static const ClassInfo info = ClassBuilder<TKtogglebutton, TBaseObjList>("TKtogglebutton")
                                      .object("up", &TKtogglebutton::up)
                                      .object("toggle", &TKtogglebutton::toggle)
                                      .build();
    return info;
}

TKtogglebutton::TKtogglebutton(TBaseObj* AParent)
    : TBaseObjList(AParent)
    , up(CreateOwned<TKup>(this))
    , toggle(CreateOwned<TKtoggle>(this))
{
    PAGEWING_LAYOUT_CONTAINER();
}

const ClassInfo& TKtoc::StaticClass()
{
    // Holds just the box, without scroll buttons or entry button; PanelInfo would not compile for
    // it, as it takes the address of all four members.
    static const ClassInfo info
        = ClassBuilder<TKtoc, TBaseObjList>("TKtoc").object("contents", &TKtoc::contents).build();
    return info;
}

TKtoc::TKtoc(TBaseObj* AParent)
    : TBaseObjList(AParent)
    , contents(CreateOwned<TKbox>(this))
{
    PAGEWING_LAYOUT_CONTAINER();
}

// Generates both definitions of one panel. PAGEWING_LAYOUT_PANEL(TKsearch, TKbutton), for example,
// gives a table named "TKsearch", since #Class turns the argument into a string, and a constructor
// whose content is a TKbutton. The member names are fixed in the macro and have to agree with the
// class macro in the header and with PanelInfo; a part added to the panels must be added in all
// three places.
#define PAGEWING_LAYOUT_PANEL(Class, Content)                                                                          \
    const ClassInfo& Class::StaticClass()                                                                              \
    {                                                                                                                  \
        static const ClassInfo info = PanelInfo<Class>(#Class);                                                        \
        return info;                                                                                                   \
    }                                                                                                                  \
                                                                                                                       \
    Class::Class(TBaseObj* AParent)                                                                                    \
        : TBaseObjList(AParent)                                                                                        \
        , btn_up(CreateOwned<TKbox>(this))                                                                             \
        , btn_down(CreateOwned<TKbox>(this))                                                                           \
        , contents(CreateOwned<TKbox>(this))                                                                           \
        , content(CreateOwned<Content>(this))                                                                          \
    {                                                                                                                  \
        PAGEWING_LAYOUT_CONTAINER();                                                                                   \
    }

// The second argument has to be the content type the header declares for the class. Only the
// thumbnails use a toggle button for their entries.
PAGEWING_LAYOUT_PANEL(TKthumbnails, TKtogglebutton)
PAGEWING_LAYOUT_PANEL(TKsearch, TKbutton)
PAGEWING_LAYOUT_PANEL(TKbookmarks, TKbutton)
PAGEWING_LAYOUT_PANEL(TKbookcase, TKbutton)

const ClassInfo& TKmegazine::StaticClass()
{
    // The spelling "megazine" is part of the file's names here, while TKfloatanchors has a
    // separate property spelled "magazine"; the two must not be unified.
    static const ClassInfo info = ClassBuilder<TKmegazine, TBaseObjList>("TKmegazine")
                                      .object("title", &TKmegazine::title)
                                      .object("megazinebg", &TKmegazine::megazinebg)
                                      .build();
    return info;
}

// This title is a separate object from the one in TKnavigation, so a change to one does not show
// in the other.
TKmegazine::TKmegazine(TBaseObj* AParent)
    : TBaseObjList(AParent)
    , title(CreateOwned<TKtitle>(this))
    , megazinebg(CreateOwned<TKmegazinebg>(this))
{
    PAGEWING_LAYOUT_CONTAINER();
}

const ClassInfo& TKnavigation::StaticClass()
{
    // The parts differ in kind: the two bars carry the full set of background properties,
    // navbutton only a width and a height.
    static const ClassInfo info = ClassBuilder<TKnavigation, TBaseObjList>("TKnavigation")
                                      .object("title", &TKnavigation::title)
                                      .object("navbottombar", &TKnavigation::navbottombar)
                                      .object("navtopbar", &TKnavigation::navtopbar)
                                      .object("navbutton", &TKnavigation::navbutton)
                                      .build();
    return info;
}

TKnavigation::TKnavigation(TBaseObj* AParent)
    : TBaseObjList(AParent)
    , title(CreateOwned<TKtitle>(this))
    , navbottombar(CreateOwned<TKnavbottombar>(this))
    , navtopbar(CreateOwned<TKnavtopbar>(this))
    , navbutton(CreateOwned<TKnavbutton>(this))
{
    PAGEWING_LAYOUT_CONTAINER();
}

const ClassInfo& TKfloatanchors::StaticClass()
{
    // The four parts are of classes that rename TKanchors, so each one carries the same three
    // texts and they differ by name alone.
    static const ClassInfo info = ClassBuilder<TKfloatanchors, TBaseObjList>("TKfloatanchors")
                                      .object("magazine", &TKfloatanchors::magazine)
                                      .object("innerbg", &TKfloatanchors::innerbg)
                                      .object("topbar", &TKfloatanchors::topbar)
                                      .object("bottombar", &TKfloatanchors::bottombar)
                                      .build();
    return info;
}

// Initialisers run in the order in which the header declares the members, whatever the order
// written here; the two lists are kept alike.
TKfloatanchors::TKfloatanchors(TBaseObj* AParent)
    : TBaseObjList(AParent)
    , magazine(CreateOwned<TKmagazine>(this))
    , innerbg(CreateOwned<TKinnerbg>(this))
    , topbar(CreateOwned<TKtopbar>(this))
    , bottombar(CreateOwned<TKbottombar>(this))
{
    PAGEWING_LAYOUT_CONTAINER();
}

const ClassInfo& TKanchorsinfo::StaticClass()
{
    // Its single part extends TKanchors by one more text, "bottom".
    static const ClassInfo info = ClassBuilder<TKanchorsinfo, TBaseObjList>("TKanchorsinfo")
                                      .object("mzanchors", &TKanchorsinfo::mzanchors)
                                      .build();
    return info;
}

TKanchorsinfo::TKanchorsinfo(TBaseObj* AParent)
    : TBaseObjList(AParent)
    , mzanchors(CreateOwned<TKmzanchors>(this))
{
    PAGEWING_LAYOUT_CONTAINER();
}

} // namespace core

/*
 * Defines the class tables of the layout's simple parts, which hold plain values and no child
 * objects. A few real classes carry the properties: box, background, title, anchors, brand and
 * navigation button. Many others only give one of them a new class name, through a macro. For each
 * property a table fixes the name, the value type and the rule for writing it, so these tables
 * decide what the layout file looks like.
 */
#include "core/viewer/layoutparts.h"

#include "core/model/classbuilder.h"

// The table of a class that only renames its base.
#define PAGEWING_LAYOUT_ALIAS_TABLE(Class, Base)                                                                       \
    const ClassInfo& Class::StaticClass()                                                                              \
    {                                                                                                                  \
        static const ClassInfo info = ClassBuilder<Class, Base>(#Class).build();                                       \
        return info;                                                                                                   \
    }

namespace core {

const ClassInfo& TKbox::StaticClass()
{
    // WrittenAlways keeps the property in the output whatever its value, so a box without a
    // background still shows that it has none.
    static const ClassInfo info
        = ClassBuilder<TKbox, TBaseObjList>("TKbox").string("background", &TKbox::background, WrittenAlways()).build();
    return info;
}

TKbox::TKbox(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

// Each line gives a table with a new name and the base's properties: TKup becomes a class "TKup"
// based on TKbox with no row of its own. A property added to TKbox therefore reaches all of these.
PAGEWING_LAYOUT_ALIAS_TABLE(TKup, TKbox)
PAGEWING_LAYOUT_ALIAS_TABLE(TKover, TKbox)
PAGEWING_LAYOUT_ALIAS_TABLE(TKdown, TKbox)
PAGEWING_LAYOUT_ALIAS_TABLE(TKtoggle, TKbox)
PAGEWING_LAYOUT_ALIAS_TABLE(TKbtn_up, TKbox)
PAGEWING_LAYOUT_ALIAS_TABLE(TKbtn_down, TKbox)
PAGEWING_LAYOUT_ALIAS_TABLE(TKcontents, TKbox)

const ClassInfo& TKbackground::StaticClass()
{
    // WrittenUnless names the value that is left out on writing, as text even for numbers and
    // booleans: a background with alpha 1 and width 0 is written without both. That value has to
    // equal what a new object starts with, or a property left out would read back as something
    // else. Only "background" is written in every case.
    static const ClassInfo info
        = ClassBuilder<TKbackground, TBaseObjList>("TKbackground")
              .ansiString("anchors", &TKbackground::anchors, WrittenUnless(QStringLiteral("0,0,pw,ph")))
              .string("background", &TKbackground::background, WrittenAlways())
              .ansiString("scale9grid", &TKbackground::scale9grid, WrittenUnless(QString()))
              .boolean("backgroundrepeat", &TKbackground::backgroundrepeat, WrittenUnless(QStringLiteral("false")))
              .real("alpha", &TKbackground::alpha, WrittenUnless(QStringLiteral("1")))
              .int32("width", &TKbackground::width, WrittenUnless(QStringLiteral("0")))
              .int32("height", &TKbackground::height, WrittenUnless(QStringLiteral("0")))
              .build();
    return info;
}

TKbackground::TKbackground(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

// These share the rules above, so a bar at its default anchors is also written without them.
PAGEWING_LAYOUT_ALIAS_TABLE(TKmegazinebg, TKbackground)
PAGEWING_LAYOUT_ALIAS_TABLE(TKnavbottombar, TKbackground)
PAGEWING_LAYOUT_ALIAS_TABLE(TKnavtopbar, TKbackground)

const ClassInfo& TKnavbutton::StaticClass()
{
    // Width and height are real numbers here, while the properties of the same names in
    // TKbackground and TKbrand are integers.
    static const ClassInfo info = ClassBuilder<TKnavbutton, TBaseObjList>("TKnavbutton")
                                      .real("width", &TKnavbutton::width, WrittenAlways())
                                      .real("height", &TKnavbutton::height, WrittenAlways())
                                      .build();
    return info;
}

TKnavbutton::TKnavbutton(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

const ClassInfo& TKtitle::StaticClass()
{
    // Nothing is left out for being a default, so a written title states its whole style. The
    // colour is an unsigned 32-bit number, not a text.
    static const ClassInfo info = ClassBuilder<TKtitle, TBaseObjList>("TKtitle")
                                      .uint32("color", &TKtitle::color, WrittenAlways())
                                      .string("font", &TKtitle::font, WrittenAlways())
                                      .int32("size", &TKtitle::size, WrittenAlways())
                                      .boolean("bold", &TKtitle::bold, WrittenAlways())
                                      .boolean("underline", &TKtitle::underline, WrittenAlways())
                                      .boolean("italic", &TKtitle::italic, WrittenAlways())
                                      .string("url", &TKtitle::url, WrittenAlways())
                                      .build();
    return info;
}

TKtitle::TKtitle(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

const ClassInfo& TKanchors::StaticClass()
{
    // The anchors stay texts and are not checked here, so a malformed one passes through this
    // class unnoticed.
    static const ClassInfo info = ClassBuilder<TKanchors, TBaseObjList>("TKanchors")
                                      .ansiString("normal", &TKanchors::normal, WrittenAlways())
                                      .ansiString("left", &TKanchors::left, WrittenAlways())
                                      .ansiString("leftmini", &TKanchors::leftmini, WrittenAlways())
                                      .build();
    return info;
}

TKanchors::TKanchors(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

// The parts of TKfloatanchors: separate class names over the same three texts.
PAGEWING_LAYOUT_ALIAS_TABLE(TKmagazine, TKanchors)
PAGEWING_LAYOUT_ALIAS_TABLE(TKinnerbg, TKanchors)
PAGEWING_LAYOUT_ALIAS_TABLE(TKtopbar, TKanchors)
PAGEWING_LAYOUT_ALIAS_TABLE(TKbottombar, TKanchors)

const ClassInfo& TKmzanchors::StaticClass()
{
    // The second template argument has to be the real C++ base. With TKanchors there, the row for
    // "bottom" comes on top of the three inherited ones.
    static const ClassInfo info = ClassBuilder<TKmzanchors, TKanchors>("TKmzanchors")
                                      .ansiString("bottom", &TKmzanchors::bottom, WrittenAlways())
                                      .build();
    return info;
}

// Passes the parent through TKanchors, which hands it on to TBaseObjList.
TKmzanchors::TKmzanchors(TBaseObj* AParent)
    : TKanchors(AParent)
{
}

const ClassInfo& TKbrand::StaticClass()
{
    // Shares several property names with TKbackground but not its rules: alpha, anchors, width and
    // height are written here even at their defaults. That is why it has a table of its own and is
    // not based on TKbackground.
    static const ClassInfo info = ClassBuilder<TKbrand, TBaseObjList>("TKbrand")
                                      .real("alpha", &TKbrand::alpha, WrittenAlways())
                                      .string("background", &TKbrand::background, WrittenAlways())
                                      .ansiString("anchors", &TKbrand::anchors, WrittenAlways())
                                      .string("url", &TKbrand::url, WrittenAlways())
                                      .ansiString("target", &TKbrand::target, WrittenAlways())
                                      .int32("width", &TKbrand::width, WrittenAlways())
                                      .int32("height", &TKbrand::height, WrittenAlways())
                                      .build();
    return info;
}

TKbrand::TKbrand(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

} // namespace core

/*
 * Describes the boxes that make up a background and the two lists that hold them. TAsulbox
 * registers all the attributes; the button, text and toggle button tables only extend it under
 * another class name. The constructors of TAsulbox and Tpagebackground then tell the list base
 * which items they take and which class name prefix those share.
 */
#include "core/book/asulbox.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& TAsulbox::StaticClass()
{
    // A new box writes its name alone: width and height are 0, alpha is 1, and anchors and
    // background are blank, which are the values left out here.
    static const ClassInfo info = ClassBuilder<TAsulbox, TBaseObjList>("TAsulbox")
                                      .ansiString("name", &TAsulbox::m_name, WrittenAlways())
                                      .ansiString("anchors", &TAsulbox::m_anchors, WrittenUnlessBlank())
                                      .int32("width", &TAsulbox::m_width, WrittenUnless("0"))
                                      .int32("height", &TAsulbox::m_height, WrittenUnless("0"))
                                      .ansiString("background", &TAsulbox::m_background, WrittenUnlessBlank())
                                      .real("alpha", &TAsulbox::m_alpha, WrittenUnless("1"))
                                      .build();
    return info;
}

TAsulbox::TAsulbox(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
    // The prefix is the part of the class name that the element name lacks: TAsulbox gives "box"
    // and TAsultogglebutton gives "togglebutton". A new kind of box therefore needs a class name
    // that begins with TAsul.
    m_ItemPrefix = QStringLiteral("TAsul");
    m_ItemKind = &TAsulbox::StaticClass();
}

const ClassInfo& TAsulbutton::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TAsulbutton, TAsulbox>("TAsulbutton").build();
    return info;
}

const ClassInfo& TAsultext::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TAsultext, TAsulbox>("TAsultext").build();
    return info;
}

const ClassInfo& TAsultogglebutton::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TAsultogglebutton, TAsulbox>("TAsultogglebutton").build();
    return info;
}

const ClassInfo& Tpagebackground::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Tpagebackground, TBaseObjList>("Tpagebackground").build();
    return info;
}

Tpagebackground::Tpagebackground(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
    // Repeated from TAsulbox because a page background derives from TBaseObjList directly, so the
    // box constructor never runs for it. Tbackground inherits this constructor and with it both
    // settings.
    m_ItemPrefix = QStringLiteral("TAsul");
    m_ItemKind = &TAsulbox::StaticClass();
}

const ClassInfo& Tbackground::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Tbackground, Tpagebackground>("Tbackground").build();
    return info;
}

} // namespace core

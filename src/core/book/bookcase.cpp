/*
 * Registers the entries of the bookcase and sets up the list that holds them. A bookcase has no
 * attributes of its own, only its root name and its items.
 */
#include "core/book/bookcase.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& Titem::StaticClass()
{
    // All four attributes are written even when empty, so each entry in the file has the same set.
    static const ClassInfo info = ClassBuilder<Titem, TBaseObjList>("Titem")
                                      .ansiString("title", &Titem::m_title, WrittenAlways())
                                      .ansiString("url", &Titem::m_url, WrittenAlways())
                                      .ansiString("target", &Titem::m_target, WrittenAlways())
                                      .ansiString("thumbnail", &Titem::m_thumbnail, WrittenAlways())
                                      .build();
    return info;
}

const ClassInfo& TBookcase::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TBookcase, TBaseProj>("TBookcase").build();
    return info;
}

TBookcase::TBookcase(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    SetRootName(QStringLiteral("bookcase"));
    // Tells the list base that the items are of class Titem, the type that AddItem() creates and
    // GetItem() returns.
    m_ItemKind = &Titem::StaticClass();
}

Titem* TBookcase::AddItem() { return AddNewItem<Titem>(*this); }

} // namespace core

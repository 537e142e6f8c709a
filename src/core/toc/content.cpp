/*
 * Registers the fields and root name of a contents entry; the item kind is the class's own
 * descriptor, so an entry holds entries of the same class.
 */
#include "core/toc/content.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& Tcontent::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Tcontent, TBaseProj>("Tcontent")
                                      .int32("page", &Tcontent::m_page, WrittenAlways())
                                      .ansiString("title", &Tcontent::m_title, WrittenAlways())
                                      .build();
    return info;
}

Tcontent::Tcontent(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    SetRootName(QStringLiteral("contents"));
    m_ItemKind = &Tcontent::StaticClass();
}

} // namespace core

/*
 * Registers the page size and background sound of a chapter and makes pages its items.
 */
#include "core/book/chapter.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& Tchapter::StaticClass()
{
    // A new chapter has size 0 by 0 and no sound, and so writes none of these attributes.
    static const ClassInfo info = ClassBuilder<Tchapter, TBaseObjList>("Tchapter")
                                      .int32("pagewidth", &Tchapter::m_pagewidth, WrittenUnless("0"))
                                      .int32("pageheight", &Tchapter::m_pageheight, WrittenUnless("0"))
                                      .ansiString("bgsound", &Tchapter::m_bgsound, WrittenUnless(""))
                                      .build();
    return info;
}

Tchapter::Tchapter(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
    m_ItemKind = &Tpage::StaticClass();
}

} // namespace core

/*
 * Declares nodevalue as a string property that is written always, and marks each object as having
 * no items through m_NoItems.
 */
#include "core/model/basecdata.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& TBaseCData::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TBaseCData, TBaseObjList>("TBaseCData")
                                      .string("nodevalue", &TBaseCData::m_nodevalue, WrittenAlways())
                                      .build();
    return info;
}

TBaseCData::TBaseCData(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
    m_NoItems = true;
}

} // namespace core

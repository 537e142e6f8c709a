/*
 * Gives the model layer the field table and root name of a list document and of its entries. The
 * list's constructor also names the entries' class as its item class, the type Button() asks for.
 */
#include "core/templates/templateinfo.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& TButtonInfo::StaticClass()
{
    // Built on the first call only; later calls return the same object, so its address can be
    // kept, as the list's constructor below does.
    static const ClassInfo info = ClassBuilder<TButtonInfo, TBaseProj>("TButtonInfo")
                                      .ansiString("value", &TButtonInfo::value, WrittenAlways())
                                      .int32("width", &TButtonInfo::width, WrittenAlways())
                                      .int32("height", &TButtonInfo::height, WrittenAlways())
                                      .ansiString("ext", &TButtonInfo::ext, WrittenAlways())
                                      .build();
    return info;
}

TButtonInfo::TButtonInfo(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    SetRootName(QStringLiteral("ButtonInfo"));
    m_NoItems = true;
}

const ClassInfo& TTemplateInfo::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TTemplateInfo, TBaseProj>("TTemplateInfo").build();
    return info;
}

TTemplateInfo::TTemplateInfo(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    SetRootName(QStringLiteral("TemplateInfo"));
    m_ItemClass = &TButtonInfo::StaticClass();
    m_ItemKind = &TButtonInfo::StaticClass();
}

} // namespace core

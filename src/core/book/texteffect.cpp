/*
 * Describes the text-effect catalogue: a root that owns two lists, one for entering and one for
 * leaving, both holding TKeffect items.
 */
#include "core/book/texteffect.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& TKeffects::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TKeffects, TBaseObjList>("TKeffects").build();
    return info;
}

TKeffects::TKeffects(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
    // The prefix bridges element and class names: "effect" in the file stands for the class
    // TKeffect.
    m_ItemPrefix = QStringLiteral("TK");
    m_ItemKind = &TKeffect::StaticClass();
}

const ClassInfo& TKenters::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TKenters, TKeffects>("TKenters").build();
    return info;
}

const ClassInfo& TKleaves::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TKleaves, TKeffects>("TKleaves").build();
    return info;
}

const ClassInfo& TKtexteffect::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TKtexteffect, TBaseProj>("TKtexteffect")
                                      .object("enters", &TKtexteffect::m_enters)
                                      .object("leaves", &TKtexteffect::m_leaves)
                                      .build();
    return info;
}

TKtexteffect::TKtexteffect(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    SetRootName(QStringLiteral("texteffect"));
    // The root has no items of its own; its content is the two owned lists, bound as objects
    // above.
    m_NoItems = true;
    m_ItemPrefix = QStringLiteral("TK");
}

} // namespace core

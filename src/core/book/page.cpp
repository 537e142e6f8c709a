/*
 * Describes pages and decides what they may hold. The landscape flag and the element name change
 * together in Setlandscape, which field access and the Tspreadpage constructor both go through.
 */
#include "core/book/page.h"

#include "core/book/mediaelems.h"
#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& Tpage::StaticClass()
{
    // landscape is bound to its getter and setter, not to the member, so that setting it by name
    // also renames the element. bgcolor needs 64 bits: 4291611852 is beyond the qint32 range.
    static const ClassInfo info
        = ClassBuilder<Tpage, TBaseObjList>("Tpage")
              .int64("bgcolor", &Tpage::m_bgcolor, WrittenUnless("4291611852"))
              .int32("width", &Tpage::m_width, WrittenUnless("0"))
              .int32("height", &Tpage::m_height, WrittenUnless("0"))
              .boolean("stiff", &Tpage::m_stiff, WrittenUnless("false"))
              .real("stiffskew", &Tpage::m_stiffskew, WrittenAlways())
              .boolean("landscape", &Tpage::landscape, &Tpage::Setlandscape, WrittenUnless("false"))
              .real("shadows", &Tpage::m_shadows, WrittenUnless("0.25"))
              .real("foldfx", &Tpage::m_foldfx, WrittenUnless("0.5"))
              .boolean("turningenabled", &Tpage::m_turningenabled, WrittenUnless("true"))
              .build();
    return info;
}

Tpage::Tpage(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
    m_ItemKind = &TBaseElem::StaticClass();
}

// Tlnk does not derive from TBaseElem, so the item kind alone would not cover it.
bool Tpage::AcceptsKind(const TBaseObj& item) const { return TBaseObjList::AcceptsKind(item) || item.Is<Tlnk>(); }

void Tpage::Setlandscape(bool value)
{
    m_landscape = value;
    SetElementName(value ? QStringLiteral("spreadpage") : QString());
}

const ClassInfo& Tspreadpage::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Tspreadpage, Tpage>("Tspreadpage").build();
    return info;
}

Tspreadpage::Tspreadpage(TBaseObj* AParent)
    : Tpage(AParent)
{
    // Uses the setter so that the name follows the flag.
    Setlandscape(true);
}

} // namespace core
